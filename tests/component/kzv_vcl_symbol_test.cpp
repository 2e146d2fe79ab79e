/*
 * Draws library symbols by the screen and the print route and checks the paint entries that a
 * recorder collects. A helper builds a symbol from a callback, hands it to the label and places an
 * item that refers to it; the tests then call Draw or Print and read the recorder. Recorded path
 * points are in pixels before the item's transform, so 10 mm reads as 100 whatever the origin or
 * scale. Entries pile up from call to call, so the recorder is cleared before a further drawing is
 * counted.
 */
#include "component/kzv_vcl_symbol.h"
#include "core/kzv_base_layer.h"
#include "items/kzv_libsymbol.h"
#include "items/kzv_symshape.h"
#include "tests/component/renderer_fixture.h"

#include <functional>

namespace {

// 10 pixels per millimetre; the symbol's origin at (10, 20) mm.
class SymbolRenderer : public RendererTest {
protected:
    TKZVSymbol& NewSymbol(const std::function<void(TKZVLibSymbol&)>& aBuild, float aScale = 1) {
        auto symbol =
            TKZVLibSymbol::AddSymbol(QStringLiteral("S%1").arg(++fCount), QString(), QString(), TKZVUnits::unMM, 0, 0);
        aBuild(*symbol);
        // The pointer is taken before the move below, which leaves the local owner empty; the item
        // needs it afterwards.
        TKZVLibSymbol* raw = symbol.get();
        label.AddSymbol(std::move(symbol), true);
        auto& item = *label.NewItem<TKZVSymbol>(false);
        item.SetBase(1, 10000, 20000);
        item.SetScale(aScale);
        item.SetSymbol(raw);
        return item;
    }
    // For drawings that must leave exactly one entry. The result refers into the recorder's list,
    // so read it before the next Clear.
    const TPaintEntry& Only() const {
        EXPECT_EQ(rec.Entries().size(), 1u);
        return rec.Entries().front();
    }
    int fCount = 0;
};

TEST_F(SymbolRenderer, AnUnscaledPenKeepsItsWidthOnTheScreenOnly) {
    struct Case {
        bool ScalePen;
        bool Paper;
        double PageWidth;  // pixels on the page
    } cases[] = {{false, false, 5}, {true, false, 10}, {false, true, 10}, {true, true, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ScalePen << c.Paper);
        TKZVSymbol& item =
            NewSymbol([&](TKZVLibSymbol& s) { s.LineWidth(0.5f).ScalePen(c.ScalePen).Line(0, 0, 10, 0); }, 2);
        rec.Clear();
        drw.SetState(c.Paper ? TKZVDrawState::dsPrint : TKZVDrawState::dsLabel);
        c.Paper ? item.Print(drw) : item.Draw(drw);
        const TPaintEntry& line = Only();
        EXPECT_EQ(line.Transform.m11(), 2);
        // The recorded width is the one before the transform, so it is multiplied by the scale: an
        // unscaled 0.5 mm pen is recorded as 2.5 and shows as 5 pixels, a scaled one as 5 and
        // shows as 10.
        EXPECT_NEAR(line.Paint.Width * line.Transform.m11(), c.PageWidth, 1e-4);
        EXPECT_EQ(line.Path.elementAt(1).x, 100);  // 10 mm before the scale
        // Only the item is released here; the next case adds another library symbol under a fresh
        // number from the counter.
        label.ReleaseItem(item);
    }
    // The canvas is left as found.
    EXPECT_TRUE(rec.Transform().isIdentity());
}

TEST_F(SymbolRenderer, AnOpenPathJoinsLinesPolylinesAndArcsOnTheScreen) {
    TKZVSymbol& item = NewSymbol([](TKZVLibSymbol& s) {
        s.Filled(true).BackColor(0xFF00FF00).LineWidth(0.2f).Path(true);
        s.Line(0, 0, 10, 0).Polyline({10, 5, 20, 5}).Arc(20, 5, 25, 10, 20, 15).Path(false);
    });
    item.Draw(drw);
    auto paths = Paths();
    ASSERT_EQ(paths.size(), 2u);  // the figure filled, then outlined
    EXPECT_EQ(paths[0]->Paint.Style, TPaintStyle::psFill);
    EXPECT_EQ(paths[0]->Paint.Color, 0xFF00FF00u);
    EXPECT_EQ(paths[1]->Paint.Style, TPaintStyle::psStroke);
    EXPECT_EQ(paths[0]->Path, paths[1]->Path);
    const QPainterPath& figure = paths[0]->Path;
    // A move between the pieces would start a second subpath, so a single one proves that they
    // were joined.
    EXPECT_EQ(figure.toSubpathPolygons().size(), 1);
    EXPECT_EQ(figure.elementAt(0).type, QPainterPath::MoveToElement);
    EXPECT_EQ(QPointF(figure.elementAt(0)), QPointF(0, 0));
    EXPECT_EQ(QPointF(figure.elementAt(1)), QPointF(100, 0));
    EXPECT_EQ(QPointF(figure.elementAt(2)), QPointF(100, 50));  // the polyline joins at its first point
    EXPECT_EQ(QPointF(figure.elementAt(3)), QPointF(200, 50));
    // The lines reach no further than x = 200, so anything beyond that comes from the arc.
    EXPECT_GT(figure.boundingRect().right(), 200);  // the arc's bulge
    // On paper only the line makes the figure; the polyline and the arc stand apart.
    rec.Clear();
    Printing();
    item.Print(drw);
    paths = Paths();
    // The polyline and the arc are recorded ahead of the figure, which is painted only after them.
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0]->Path.boundingRect(), QRectF(100, 50, 100, 0));  // the open polyline
    EXPECT_EQ(paths[0]->Paint.Style, TPaintStyle::psStroke);
    EXPECT_EQ(paths[1]->Paint.Style, TPaintStyle::psStroke);  // the arc
    EXPECT_EQ(paths[1]->Path.boundingRect().left(), 200);
    EXPECT_EQ(paths[2]->Paint.Style, TPaintStyle::psFill);  // the figure of the line, closed
    // Closing a single line runs back over it, so the box keeps no height.
    EXPECT_EQ(paths[2]->Path.boundingRect(), QRectF(0, 0, 100, 0));
}

TEST_F(SymbolRenderer, ACentredTextAtNinetyDegreesStaysOnItsAnchor) {
    TKZVSymbol& item = NewSymbol([](TKZVLibSymbol& s) {
        s.FontHeight(10).Text(5, 5, QStringLiteral("Ab"), TKZVHorzAlign::haCenter, TKZVVertAlign::vaCenter, 90);
    });
    item.Draw(drw);
    const TPaintEntry& text = Only();
    ASSERT_EQ(text.Kind, TPaintEntry::TKind::pkGlyphs);
    // The centre of the glyph run's box maps back onto the anchor.
    const float width = DeviceTextWidth(measurer, text.Font, text.Text);
    const TDeviceFontMetrics m = DeviceFontMetrics(measurer, text.Font);
    // The run is placed by its baseline: with an ascent of 8 and a descent of 2 the centre lies at
    // -8 + 5, 3 above it.
    const QPointF centre(text.At.x() + width / 2, text.At.y() - m.Ascent + (m.Ascent + m.Descent) / 2);
    const QPointF onPage = text.Transform.map(centre);
    EXPECT_NEAR(onPage.x(), 100 + 50, 1e-3);
    EXPECT_NEAR(onPage.y(), 200 + 50, 1e-3);
    // This term is the change of y for a step along the text; y grows downwards, so -1 means up
    // the page.
    EXPECT_NEAR(text.Transform.m12(), -1, 1e-6);  // reads upwards
}

TEST_F(SymbolRenderer, NoSymbolDrawsNothingAndLeavesTheTransform) {
    auto& item = *label.NewItem<TKZVSymbol>(false);
    item.SetBase(1, 10000, 20000);
    // A shift other than identity shows whether the caller's transform is kept or merely reset.
    rec.Translate(7, 8);
    item.Draw(drw);
    Printing();
    item.Print(drw);
    EXPECT_TRUE(rec.Entries().empty());
    EXPECT_EQ(rec.Transform(), QTransform::fromTranslate(7, 8));
}

TEST_F(SymbolRenderer, LinkMarksOnlyWhenAskedForAndNeverOnPaper) {
    TKZVSymbol& item = NewSymbol([](TKZVLibSymbol& s) { s.LinkPoint(5, 5); });
    item.Draw(drw);
    EXPECT_TRUE(rec.Entries().empty());
    drw.aDrawLinkPto = true;
    drw.aLinkPoint = 0xFFFF00FF;
    item.Draw(drw);
    const TPaintEntry& mark = Only();
    EXPECT_EQ(mark.Paint.Color, 0xFFFF00FFu);
    // The mark reaches 10 pixels to each side of its point at 5 mm, which is pixel 50.
    EXPECT_EQ(mark.Path.boundingRect(), QRectF(40, 40, 20, 20));
    rec.Clear();
    Printing();
    // The link flag is still on here, so the empty result comes from the print route itself.
    item.Print(drw);
    EXPECT_TRUE(rec.Entries().empty());
}

TEST_F(SymbolRenderer, ABezierOfAMalformedCountNeverOverrunsItsPoints) {
    TKZVSymbol& item = NewSymbol([](TKZVLibSymbol& s) {
        // Six points are a start and five more; each curve takes three, so the second is one
        // short.
        s.Bezier({0, 0, 10, 0, 10, 10, 20, 10, 30, 10, 40, 0}, false);
    });
    item.Draw(drw);
    // The screen reads the missing third point of the second group as the origin.
    const QPainterPath& screen = Only().Path;
    // Qt stores a cubic as three elements: 1 + 3 + 3 on the screen, 1 + 3 on paper.
    EXPECT_EQ(screen.elementCount(), 7);
    EXPECT_EQ(QPointF(screen.elementAt(6)), QPointF(0, 0));
    rec.Clear();
    Printing();
    item.Print(drw);
    const QPainterPath& paper = Only().Path;
    EXPECT_EQ(paper.elementCount(), 4);  // the whole group only
    EXPECT_EQ(QPointF(paper.elementAt(3)), QPointF(200, 100));
}

TEST_F(SymbolRenderer, TheLayerGivesTheStartingStyle) {
    TKZVLayer& layer = label.ActiveLayer();
    // With filling off each circle leaves one stroke, hence two paths below.
    layer.SetFill(false);
    layer.SetColor(0xFF123456);
    layer.SetPenWidth(0.3f);
    // The colour set between the circles applies only to the second; the first shows what the
    // layer gave.
    TKZVSymbol& item = NewSymbol([](TKZVLibSymbol& s) { s.Circle(5, 5, 2).ForeColor(0xFF00FF00).Circle(5, 5, 3); });
    item.Draw(drw);
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0]->Paint.Color, 0xFF123456u);
    EXPECT_EQ(paths[0]->Paint.Width, 3);
    EXPECT_EQ(paths[1]->Paint.Color, 0xFF00FF00u);
}

}  // namespace
