/*
 * Checks the paths and texts that TKZVPackage paints, as a flat rectangle when the height is zero
 * and as a box otherwise, on screen and in print. Package builds an item with fixed sizes and
 * measures it, Render paints it into the fixture's record, and Paths and Texts read that record
 * back. The last test takes the user's route through AddBasePackage instead and makes no CalcSize
 * call of its own.
 */
#include "component/kzv_vcl_package.h"
#include "tests/component/renderer_fixture.h"

namespace {

// A package from (10, 10) to (70, 50) mm.
class PackageRenderer : public RendererTest {
protected:
    // The item stays with the label and the caller gets a reference. CalcSize comes last, as it
    // has to measure what the setters before it have fixed.
    TKZVPackage& Package(TKZVPackageStyle aStyle, float aHeight) {
        auto& package = *label.NewItem<TKZVPackage>(false);
        package.SetBase(1, 10000, 10000);
        package.SetBase(2, 70000, 50000);
        package.SetStyle(aStyle);
        package.SetSizeWidth(300);
        package.SetSizeLength(200);
        package.SetSizeHeight(aHeight);
        package.SetFilled(false);
        package.SetPenWidth(0.2f);
        package.CalcSize(0);
        return package;
    }
    QStringList Texts() const {
        QStringList texts;
        for (const TPaintEntry* e : Glyphs()) texts << e->Text;
        return texts;
    }
};

TEST_F(PackageRenderer, AFlatPackageShowsItsRectangleAndTwoCaptions) {
    TKZVPackage& package = Package(TKZVPackageStyle::psWireFrameNoDim, 0);
    for (bool print : {false, true}) {
        SCOPED_TRACE(print);
        Render(package, print);
        // The frame, then the flat rectangle.
        const auto paths = Paths();
        ASSERT_EQ(paths.size(), 2u);
        const QRectF flat = paths[1]->Path.boundingRect();
        // The drawing keeps the proportion of the sizes: 300 / 200 = 1.5, with a little slack.
        EXPECT_NEAR(flat.width() / flat.height(), 1.5, 0.02);
        // Wider than tall: the larger value under it, the smaller at its side.
        EXPECT_EQ(Texts(), (QStringList{QStringLiteral("300 mm"), QStringLiteral("200 mm")}));
        const auto glyphs = Glyphs();
        EXPECT_TRUE(glyphs[0]->Transform.isIdentity() || glyphs[0]->Transform.isTranslating());
    }
}

TEST_F(PackageRenderer, ABoxDrawsItsEdgesOrFacesAndItsList) {
    // Paths are the frame plus nine edges, the ones seen of a box's twelve, or the frame plus six
    // faces. Texts are three captions, one per size, and with the list six more: three names and
    // three values.
    struct Case {
        TKZVPackageStyle style;
        size_t paths;
        int texts;
    } cases[] = {{TKZVPackageStyle::psWireFrameNoDim, 1 + 9, 3},
                 {TKZVPackageStyle::psWireFrameDim, 1 + 9, 3 + 6},
                 {TKZVPackageStyle::poSolidNoDim, 1 + 6, 3},
                 {TKZVPackageStyle::poSolidDim, 1 + 6, 3 + 6}};
    for (const Case& c : cases) {
        TKZVPackage& package = Package(c.style, 100);
        for (bool print : {false, true}) {
            SCOPED_TRACE(std::to_string(int(c.style)) + (print ? " printed" : " drawn"));
            Render(package, print);
            EXPECT_EQ(Paths().size(), c.paths);
            EXPECT_EQ(Texts().size(), c.texts);
            EXPECT_TRUE(Texts().contains(QStringLiteral("100 mm")));
        }
        label.ReleaseItem(package);
    }
}

// A package the user adds is measured as it joins the label: its list reads
// line under line, each name above its value.
TEST_F(PackageRenderer, APackageAddedByTheUserListsItsLinesOneUnderAnother) {
    label.BeginUpdate(true);
    TKZVBaseItem& package = *label.AddBasePackage(10000, 10000, 60000, 40000);
    label.EndUpdate();
    Render(package, false);
    std::vector<double> baselines;
    for (const TPaintEntry* e : Glyphs()) baselines.push_back(e->Transform.map(e->At).y());
    const auto list = Texts().indexOf(QStringLiteral("width"));  // after the two captions
    // This has to hold before the loop runs: were the name not found, list would be -1 and the
    // loop would read baselines out of range. The spelling of the third text must match what the
    // item paints.
    ASSERT_EQ(Texts().mid(list, 4), (QStringList{QStringLiteral("width"), QStringLiteral("50 mm"),
                                                 QStringLiteral("lenght"), QStringLiteral("40 mm")}));
    for (auto k = list + 1; k < list + 4; ++k)
        EXPECT_GT(baselines[size_t(k)], baselines[size_t(k) - 1] + 10) << k;  // a line is over 1 mm
}

}  // namespace
