/*
 * Checks TKZVPolyText in its text, barcode and QR modes, on screen and in print. A test makes an
 * item with NewPoly, adds elements, sets paddings or alignment and calls CalcSize before it
 * paints. The record then gives glyph starts and module paths to compare with sums worked out from
 * the fixed font metrics. The last test goes further: it renders the record to a picture and lets
 * ZXing decode it.
 */
#include "component/kzv_vcl_polytext.h"
#include "items/kzv_data_poly.h"
#include "tests/component/code_image.h"
#include "tests/component/renderer_fixture.h"

namespace {

using ZXing::BarcodeFormat;

// 10 pixels per millimetre; the poly text at (10, 20) mm. A 10 mm run is a
// 90 px font with the fixed metrics: 45 px per character, an 80 px ascent and
// a 100 px line.
class PolyRenderer : public RendererTest {
protected:
    TKZVPolyText& NewPoly(TKZVPolyType aType = TKZVPolyType::poText) {
        auto& poly = *label.NewItem<TKZVPolyText>(false);
        // Both corners are the same point, so the item has no extent until CalcSize measures its
        // content.
        poly.SetBase(1, 10000, 20000);
        poly.SetBase(2, 10000, 20000);
        poly.SetPolyType(aType);
        poly.SetPenWidth(0.2f);
        return poly;
    }
    std::vector<double> RunStarts() const {
        std::vector<double> starts;
        // At is in the glyph's own coordinates and the transform takes it to pixels, so the result
        // does not depend on how a painter splits the offset between the two.
        for (const TPaintEntry* g : Glyphs()) starts.push_back(g->Transform.map(g->At).x());
        return starts;
    }
};

TEST_F(PolyRenderer, RunsStandSideBySideOnBothPaths) {
    TKZVPolyText& poly = NewPoly();
    poly.AddElement(QStringLiteral("AB"), {}).SetFontHeight(10);
    poly.AddElement(QStringLiteral("CDE"), {}).SetFontHeight(5);
    poly.AddElement(QStringLiteral("F"), {}).SetFontHeight(10);
    poly.SetPaddingX(1);
    poly.CalcSize(0);
    poly.Draw(drw);
    // Starts at 110, 200 and 267.5 px: the item's 100 px and 10 px of padding, then two characters
    // of 45 px, then three of 22.5 px in the half-size run.
    const std::vector<double> expected{100 + 10, 100 + 10 + 90, 100 + 10 + 90 + 67.5};
    auto starts = RunStarts();
    ASSERT_EQ(starts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(starts[i], expected[i], 1e-3) << i;
    rec.Clear();
    Printing();
    poly.Print(drw);
    starts = RunStarts();
    ASSERT_EQ(starts.size(), 3u);
    // Printed fonts are whole pixels: the 45 px font stays 45 px.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(starts[i], expected[i], 1e-3) << i;
}

TEST_F(PolyRenderer, BoundRunsWidenThePrintedBoxToTheirValues) {
    TKZVPolyText& poly = NewPoly();
    poly.SetData(QStringLiteral("¬"));
    poly.AddElement(QStringLiteral("AB"), {}).SetFontHeight(10);
    poly.AddElement(QStringLiteral("X"), {}).SetFontHeight(10);
    // Items count from 1, so this binds the second run. CalcSize runs before the records are
    // linked, so it is left to Print to widen the box for the value, to 20 + 90 + 225 = 335 px.
    poly.GetItem(2)->SetField(QStringLiteral("{v"));
    poly.SetPaddingX(1);
    poly.CalcSize(0);
    LinkRecords(QStringLiteral(R"({"r": [{"v": "VALUE"}]})"));
    label.IncludeState(TKZorvekState::lsPrint);
    Printing();
    poly.Print(drw);
    const auto paths = Paths();
    ASSERT_FALSE(paths.empty());
    // 20 px of paddings, two characters measured and five printed.
    EXPECT_DOUBLE_EQ(paths[0]->Path.boundingRect().width(), 20 + 2 * 45 + 5 * 45);
    ASSERT_EQ(Glyphs().size(), 2u);
    EXPECT_EQ(Glyphs()[1]->Text, QStringLiteral("VALUE"));
}

TEST_F(PolyRenderer, CentredAndBottomRunsRiseByTheirHeightAndPaddings) {
    struct Case {
        TKZVVertAlign Align;
        double Baseline;  // from the run's top
    } cases[] = {
        {TKZVVertAlign::vaTop, 80},
        {TKZVVertAlign::vaCenter, 80 - 50 - 20},
        {TKZVVertAlign::vaBottom, 80 - 100 - 40},
    };
    for (const Case& c : cases) {
        TKZVPolyText& poly = NewPoly();
        poly.AddElement(QStringLiteral("AB"), {}).SetFontHeight(10);
        poly.SetPaddingY(2);
        poly.SetVertAlign(c.Align);
        poly.CalcSize(0);
        rec.Clear();
        poly.Draw(drw);
        const auto glyphs = Glyphs();
        ASSERT_EQ(glyphs.size(), 1u);
        // Less the item's top at 200 px and the 20 px padding, the baseline is 80 at the top, 10
        // when centred (half the 100 px line and one padding higher) and -60 at the bottom (the
        // whole line and both paddings higher).
        EXPECT_NEAR(glyphs[0]->Transform.map(glyphs[0]->At).y() - 200 - 20, c.Baseline, 1e-3) << int(c.Align);
        label.ReleaseItem(poly);
    }
}

TEST_F(PolyRenderer, AQrPrintsAtItsOwnLabelWithThePaddingsOnce) {
    TKZVPolyText& poly = NewPoly(TKZVPolyType::poQR);
    poly.AddElement(QStringLiteral("HELLO"), {});
    poly.SetPaddingX(1);
    poly.SetPaddingY(2);
    poly.CalcSize(0);
    const int32_t n = poly.Modules().Rows;
    ASSERT_GT(n, 0);
    // This offset places the label on the sheet; the item's own 100 and 200 px have to come on top
    // of it.
    drw.SetDX(1000);
    drw.SetDY(500);
    Printing();
    poly.Print(drw);
    const auto paths = Paths();
    ASSERT_GT(paths.size(), 2u);
    const QRectF box = paths[0]->Path.boundingRect();
    EXPECT_DOUBLE_EQ(box.left(), 1000 + 100);
    EXPECT_DOUBLE_EQ(box.top(), 500 + 200);
    EXPECT_NEAR(box.height(), (poly.BarHeight() * n + 2 * 2) * 10, 1);
    EXPECT_NEAR(box.width(), (poly.BarWidth() * n + 2 * 1) * 10, 1);
    // Modules start inside the paddings.
    QRectF modules;
    // The first two paths come before the modules and are skipped. A null rectangle takes no part
    // in a union, so starting from one adds no corner at the origin.
    for (size_t i = 2; i < paths.size(); ++i) modules |= paths[i]->Transform.map(paths[i]->Path).boundingRect();
    EXPECT_NEAR(modules.left(), 1000 + 100 + 10, 1e-3);
    EXPECT_NEAR(modules.top(), 500 + 200 + 20, 1e-3);
}

TEST_F(PolyRenderer, AnInvalidBarcodePrintsNothing) {
    TKZVPolyText& poly = NewPoly(TKZVPolyType::poBarcode);
    poly.SetCodeType(TKZVBarType::btEAN13);
    poly.AddElement(QStringLiteral("NOT DIGITS"), {});
    poly.CalcSize(0);
    Printing();
    poly.Print(drw);
    EXPECT_TRUE(rec.Entries().empty());
}

TEST_F(PolyRenderer, ZXingReadsTheBarcodeAndQrModes) {
    // The barcode case sets no code type, so it also relies on Code 39 being the default; its text
    // keeps to the capitals, digits and hyphen which that code can hold.
    struct Case {
        TKZVPolyType Type;
        BarcodeFormat Format;
        const char* Text;
    } cases[] = {
        {TKZVPolyType::poBarcode, BarcodeFormat::Code39, "POLY-39"},
        {TKZVPolyType::poQR, BarcodeFormat::QRCode, "poly text"},
    };
    for (const Case& c : cases) {
        for (bool paper : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Text << paper);
            TKZVPolyText& poly = NewPoly(c.Type);
            poly.SetPenWidth(0);
            poly.AddElement(QString::fromLatin1(c.Text), {}).SetFontHeight(3);
            // At 10 px per millimetre a bar of 0.4 mm is 4 px wide in the picture to decode.
            poly.SetBarWidth(0.4f);
            poly.CalcSize(0);
            rec.Clear();
            drw.SetState(paper ? TKZVDrawState::dsPrint : TKZVDrawState::dsPDF);
            paper ? poly.Print(drw) : poly.Draw(drw);
            EXPECT_EQ(DecodeImage(rec.Render({800, 800}, measurer), c.Format), c.Text);
            label.ReleaseItem(poly);
        }
    }
}

}  // namespace
