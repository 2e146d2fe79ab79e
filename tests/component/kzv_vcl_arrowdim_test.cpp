/*
 * Draws arrow lines and dimensions into a recording renderer, once as on screen and once as on
 * paper, and reads the result back from the recorded paths and glyphs. The fixture builds a
 * captioned line and turns two-point paths into text that can be compared. The tests check where a
 * caption breaks its line, which way an upright caption runs, and which colours and smoothing
 * dimensions get. The recording must be cleared between two passes, or the second would also see
 * the entries of the first.
 */
#include "component/kzv_vcl_arrowline.h"
#include "component/kzv_vcl_dim.h"
#include "core/kzv_base_dimstyle.h"
#include "tests/component/renderer_fixture.h"

namespace {

class LineCaptions : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        label.SetEditorMode(TKZVEditorMode::emDrawing);
    }
    // Builds a level line without heads, so that the line itself is what Segments finds. CalcSize
    // comes last because the points read later depend on the text and its position. Base values
    // are a hundred times the drawn ones: 10000, 20000 is drawn at 100,200.
    TKZVArrowLine& Arrow(const QString& aText, TKZVTextPos aPos) {
        auto& line = *label.NewItem<TKZVArrowLine>(false);
        line.SetBase(1, 10000, 20000);
        line.SetBase(2, 60000, 20000);
        line.SetTextMeasure(false);
        line.SetText(aText);
        line.SetTextPos(aPos);
        line.SetFromType(TKZVTermType::ttNone);
        line.SetToType(TKZVTermType::ttNone);
        line.CalcSize(0);
        return line;
    }
    // The drawn segments as "x1,y1-x2,y2".
    QStringList Segments() const {
        // A path of two elements is one move and one line; longer outlines are left out.
        QStringList found;
        for (const TPaintEntry* e : Paths())
            if (e->Path.elementCount() == 2)
                found << QStringLiteral("%1,%2-%3,%4")
                             .arg(e->Path.elementAt(0).x)
                             .arg(e->Path.elementAt(0).y)
                             .arg(e->Path.elementAt(1).x)
                             .arg(e->Path.elementAt(1).y);
        return found;
    }
};

TEST_F(LineCaptions, TheCaptionInterruptsTheLineOnlyWhereItsPositionSays) {
    struct Case {
        const char* text;
        TKZVTextPos pos;
        bool gap;
    } cases[] = {{"", TKZVTextPos::tpMiddleRemove, false},
                 {"AB", TKZVTextPos::tpAbove, false},
                 {"AB", TKZVTextPos::tpMiddle, false},
                 {"AB", TKZVTextPos::tpMiddleRemove, true},
                 {"AB", TKZVTextPos::tpHorz, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + QString::number(int(c.pos)).toStdString());
        TKZVArrowLine& line = Arrow(QString::fromLatin1(c.text), c.pos);
        for (bool print : {false, true}) {
            SCOPED_TRACE(print);
            // On paper in whole pixels.
            auto at = [&](int32_t i) {
                // Points 3 and 4 are the two ends of the gap, so a broken line runs from 100,200
                // to point 3 and from point 4 to 600,200.
                const TKZVPto p = line.GetPoint(i);
                return QStringLiteral("%1,200").arg(print ? double(p.PrintX(drw)) : double(p.DrawX(drw)));
            };
            const QStringList expected =
                c.gap ? QStringList{QStringLiteral("100,200-") + at(3), at(4) + QStringLiteral("-600,200")}
                      : QStringList{QStringLiteral("100,200-600,200")};
            rec.Clear();
            drw.SetState(print ? TKZVDrawState::dsPrint : TKZVDrawState::dsLabel);
            print ? line.Print(drw) : line.Draw(drw);
            EXPECT_EQ(Segments().join(' ').toStdString(), expected.join(' ').toStdString());
            EXPECT_EQ(Glyphs().size(), c.text[0] ? 1u : 0u);
        }
        // The line goes before the next case adds its own; the reference must not be used after
        // this.
        label.ReleaseItem(line);
    }
}

TEST_F(LineCaptions, AnUprightCaptionTurnsOnBothPaths) {
    TKZVArrowLine& line = Arrow(QStringLiteral("AB"), TKZVTextPos::tpVert);
    line.Draw(drw);
    ASSERT_EQ(Glyphs().size(), 1u);
    // Subtracting the mapped origin removes the shift and leaves the direction. A text step of 1
    // to the right becomes 0,-1, which is upward because y grows downward.
    EXPECT_EQ(Glyphs()[0]->Transform.map(QPointF(1, 0)) - Glyphs()[0]->Transform.map(QPointF()), QPointF(0, -1));
    EXPECT_EQ(Glyphs()[0]->At, QPointF());
    rec.Clear();
    Printing();
    line.Print(drw);
    ASSERT_EQ(Glyphs().size(), 1u);
    const QPointF along = Glyphs()[0]->Transform.map(QPointF(1, 0)) - Glyphs()[0]->Transform.map(QPointF());
    // The paper transform involves rounding, so the direction is compared with a tolerance here
    // and not exactly as above.
    EXPECT_NEAR(along.x(), 0, 1e-6);
    EXPECT_NEAR(along.y(), -1, 1e-6);
}

// On screen a head is filled with the fill colour and outlined in the head colour. On paper the
// fill takes the head colour and the outline the dimension colour. Three different colours are set
// so that a mix-up shows.
TEST_F(LineCaptions, DimensionHeadsTakeTheirPaperColours) {
    auto& dim = *label.NewItem<TKZVDim>(false);
    dim.SetBase(1, 10000, 10000);
    dim.SetBase(2, 40000, 10000);
    TKZVDimStyle& style = *dim.DimStyle();
    style.SetHeadType(TKZVTermType::ttFillArrow);
    style.SetHeadColor(0xFFFF0000);
    style.SetFillColor(0xFF0000FF);
    style.SetDimColor(0xFF00FF00);
    dim.CalcSize(0);
    struct Fill {
        uint32_t fill, outline;
    };
    auto heads = [this]() {
        std::vector<Fill> found;
        const auto paths = Paths();
        // A head is recorded as a filled path followed by its outline, so each fill is paired with
        // the path after it. The bound i + 1 keeps that access inside the list and also holds for
        // an empty one.
        for (size_t i = 0; i + 1 < paths.size(); ++i)
            if (paths[i]->Paint.Style == TPaintStyle::psFill)
                found.push_back({paths[i]->Paint.Color, paths[i + 1]->Paint.Color});
        return found;
    };
    dim.Draw(drw);
    auto drawn = heads();
    ASSERT_EQ(drawn.size(), 2u);
    for (const Fill& f : drawn) {
        EXPECT_EQ(f.fill, 0xFF0000FFu);
        EXPECT_EQ(f.outline, 0xFFFF0000u);
    }
    rec.Clear();
    Printing();
    dim.Print(drw);
    auto printed = heads();
    ASSERT_EQ(printed.size(), 2u);
    for (const Fill& f : printed) {
        EXPECT_EQ(f.fill, 0xFFFF0000u);
        EXPECT_EQ(f.outline, 0xFF00FF00u);
    }
}

TEST_F(LineCaptions, OnlyAlignedOrPreviewedDimensionsAreSmoothed) {
    // A level dimension, with both ends at 10000, is drawn unsmoothed on the label and smoothed in
    // the preview; an end at 30000 slants it and smooths it on the label too.
    struct Case {
        int64_t y2;
        TKZVDrawState state;
        bool smooth;
    } cases[] = {{10000, TKZVDrawState::dsLabel, false},
                 {10000, TKZVDrawState::dsPreview, true},
                 {30000, TKZVDrawState::dsLabel, true}};
    for (const Case& c : cases) {
        auto& dim = *label.NewItem<TKZVDim>(c.y2 == 10000 ? TKZDimType::dmtHorz : TKZDimType::dmtAligned, false);
        dim.SetBase(1, 10000, 10000);
        dim.SetBase(2, 40000, c.y2);
        dim.CalcSize(0);
        rec.Clear();
        drw.SetState(c.state);
        dim.Draw(drw);
        const auto paths = Paths();
        // Stops the test before the loop reads entries that are not there.
        ASSERT_GE(paths.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(paths[i]->Paint.AntiAlias, c.smooth) << c.y2 << " " << i;
        label.ReleaseItem(dim);
    }
}

}  // namespace
