/*
 * Builds flow chart nodes and links on a label and checks their layout and the paths and glyphs
 * they draw, on the screen and on paper. The first test uses a fixed text measurer and a save and
 * load round trip, while the drawing tests render an item into a recorder and inspect the entries
 * in drawing order. Positions are set in micrometres and recorded at 254 dpi, so 100 micrometres
 * are one pixel and 1 mm is 10. Items must be measured with CalcSize after their last change,
 * since the drawing uses the geometry computed there.
 */
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_flow.h"
#include "component/kzv_vcl_link.h"
#include "component/kzv_vcl_point.h"
#include "component/kzv_vcl_types_calc.h"
#include "platform/text_measurer.h"
#include "tests/component/renderer_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// The measurer is shared through a static setting of TKZVCalc. TearDown clears it before fMeasurer
// is destroyed, so no later test can reach a dead object.
class FlowRenderers : public ::testing::Test {
protected:
    void SetUp() override { TKZVCalc::SetMeasurer(&fMeasurer); }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }
    TFixedTextMeasurer fMeasurer;
};

// The box is 40 mm wide and 20 mm high with its top at 10 mm. Nodes at 10000 and 80000 thus leave
// a gap of 30 mm, from 50 to 80 mm, for the link between them.
TKZVFlow& Node(TKZorvek& aLabel, int64_t aX, const QString& aText) {
    auto& node = *aLabel.NewItem<TKZVFlow>(false);
    node.SetBase(1, aX, 10000);
    node.SetBase(2, aX + 40000, 30000);
    node.SetFlowType(TKZVFlowType::ftProcess);
    node.SetText(aText);
    node.CalcBounds();
    return node;
}

}  // namespace

// Nodes lay their text out in their shape and links route between them, also when read from a file.
TEST_F(FlowRenderers, ALoadedChartIsMeasuredAndRouted) {
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emFlowChart);
    const TKZVFlow& from = Node(label, 10000, QStringLiteral("Start\r\nhere"));
    const TKZVFlow& to = Node(label, 80000, QStringLiteral("End"));
    auto& link = *label.NewItem<TKZVLink>(false);
    link.SetLinkType(TKZLinkType::ltStepLineTwoPto);
    // Links refer to their nodes by InID, so both nodes must exist before the link is set up, and
    // the route is computed once both ends are known.
    link.SetFromID(from.InID());
    link.SetToID(to.InID());
    link.CalcSize(0);

    TKZorvek read;
    // Nothing is measured by hand after loading, so the lines and the route checked below must
    // come from LoadBinary itself.
    read.LoadBinary(label.SaveBinary());
    ASSERT_EQ(read.ItemsCount(), 3);
    const auto* node = dynamic_cast<const TKZVFlow*>(read.GetItem(1));
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->Lines().size(), 2u);
    EXPECT_EQ(node->LineSize(), node->BaseFontHeight());
    EXPECT_EQ(node->Lines()[0].txT, 7);  // "Start" and its break
    // Items are counted from 1 and keep their order, so the link made last is item 3.
    const auto* routed = dynamic_cast<const TKZVLink*>(read.GetItem(3));
    ASSERT_NE(routed, nullptr);
    // The original link serves as the reference: the loaded one must reach the same route and
    // bounds from the saved data.
    EXPECT_EQ(routed->LinkPoints(), link.LinkPoints());
    EXPECT_EQ(read.GetItem(3)->BoundsRect(), link.BoundsRect());
}

namespace {

// Nodes from (10, 10) to (40, 30) mm: 300 x 200 pixels at 254 dpi.
class FlowDrawing : public RendererTest {
protected:
    // The fill colour is set so that a filled path can be told from an outline by its paint.
    // CalcSize comes last because type, text and box all feed the layout.
    TKZVFlow& NewNode(TKZVFlowType aType, const QString& aText = {}) {
        auto& node = *label.NewItem<TKZVFlow>(false);
        node.SetBase(1, 10000, 10000);
        node.SetBase(2, 40000, 30000);
        node.SetFlowType(aType);
        node.SetText(aText);
        node.SetFilled(true);
        node.SetBackColor(0xFFFFFF00);
        node.SetPenWidth(0.2f);
        node.CalcSize(0);
        return node;
    }
};

TEST_F(FlowDrawing, EveryShapeFillsThenOutlinesWithinItsBox) {
    // Walks the enum by value up to ftEnd, so a type inserted before ftEnd is tested too, while
    // one added after it is not.
    for (int t = 0; t <= int(TKZVFlowType::ftEnd); ++t) {
        TKZVFlow& node = NewNode(TKZVFlowType(t));
        for (bool print : {false, true}) {
            SCOPED_TRACE(std::to_string(t) + (print ? " printed" : " drawn"));
            Render(node, print);
            const auto paths = Paths();
            const bool predefined = TKZVFlowType(t) == TKZVFlowType::ftPredefined;
            // A predefined process on paper adds its inner lines as a third path; on the screen
            // they come without a path of their own.
            ASSERT_EQ(paths.size(), predefined && print ? 3u : 2u);
            EXPECT_EQ(paths[0]->Paint.Style, TPaintStyle::psFill);
            EXPECT_EQ(paths[0]->Paint.Color, 0xFFFFFF00u);
            EXPECT_EQ(paths[1]->Paint.Style, TPaintStyle::psStroke);
            // The rectangle of the control points is used, not that of the curve, because it
            // includes controls lying outside the shape. The area allowed below reaches 20 pixels
            // above the box and 60 below it.
            const QRectF bounds = paths[0]->Path.controlPointRect();
            // Wave and lid controls pass the box by a quarter of the height at most.
            EXPECT_TRUE(QRectF(100, 80, 300, 280).contains(bounds))
                << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height();
            EXPECT_NEAR(bounds.left(), 100, 0.5);
            EXPECT_NEAR(bounds.right(), 400, 0.5);
        }
        label.ReleaseItem(node);
    }
}

TEST_F(FlowDrawing, ScreenWavesAreQuadraticAndPrintedOnesCubic) {
    TKZVFlow& node = NewNode(TKZVFlowType::ftDocument);
    // From (100, 300): on the screen through (175, 333.3) as a quadratic, on paper with control (175, 350).
    struct Case {
        bool print;
        QPointF control;
        // QPainterPath stores a quadratic as a cubic whose first control lies two thirds of the
        // way to the quadratic's own. From (100, 300) towards (175, 333.3) that is (150, 322.2).
        // The first screen wave ends at half the width, x = 250, while the printed curve spans the
        // full 300 pixels to x = 400.
        QPointF end;
    } cases[] = {{false, {100 + 75 * 2.0 / 3, 300 + 200.0 / 6 * 2 / 3}, {250, 300}}, {true, {175, 350}, {400, 300}}};
    for (const Case& c : cases) {
        Render(node, c.print);
        const QPainterPath& path = Paths()[0]->Path;
        // Element 0 is the start, 1 and 2 are the controls of the first cubic and 3 is its end.
        EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(100, 300));
        EXPECT_NEAR(path.elementAt(1).x, c.control.x(), 1e-3);
        EXPECT_NEAR(path.elementAt(1).y, c.control.y(), 1e-3);
        EXPECT_EQ(QPointF(path.elementAt(3)), c.end);
    }
}

TEST_F(FlowDrawing, APredefinedProcessPrintsItsInnerLinesWithoutAPen) {
    TKZVFlow& node = NewNode(TKZVFlowType::ftPredefined);
    node.SetPenWidth(0);
    Render(node, false);
    // Without a pen the screen shows the fill alone. On paper the fill is followed by the inner
    // lines, which get a width of 1 although the pen width is 0.
    EXPECT_EQ(Paths().size(), 1u);
    Render(node, true);
    ASSERT_EQ(Paths().size(), 2u);
    EXPECT_EQ(Paths()[1]->Paint.Width, 1);
    // The inner lines stand 20 pixels inside the box on both sides, at 120 and 380 of 100 to 400,
    // over its full height.
    EXPECT_EQ(Paths()[1]->Path.boundingRect(), QRectF(120, 100, 260, 200));
}

TEST_F(FlowDrawing, TheTextKeepsItsPaddingOnPaper) {
    TKZVFlow& node = NewNode(TKZVFlowType::ftProcess, QStringLiteral("Go"));
    node.SetPaddingX(2);
    node.SetPaddingY(3);
    node.CalcSize(0);
    ASSERT_EQ(node.Lines().size(), 1u);
    const TKZVTxtInf& line = node.Lines()[0];
    Render(node, false);
    ASSERT_EQ(Glyphs().size(), 1u);
    // The position is copied out before the next Render, which replaces the recorded entries.
    const QPointF drawn = Glyphs()[0]->Transform.map(Glyphs()[0]->At);
    Render(node, true);
    ASSERT_EQ(Glyphs().size(), 1u);
    const TPaintEntry& printed = *Glyphs()[0];
    // A glyph run is placed by its baseline, so the ascent of the same font is taken off to get
    // the top of the line.
    const double ascent = std::abs(DeviceFontMetrics(measurer, printed.Font).Ascent);
    // Point 1, the padding (20, 30 pixels), the line's place.
    EXPECT_EQ(printed.Transform.map(printed.At) - QPointF(0, ascent),
              QPointF(100 + 20 + std::lround(line.bX / 100.0), 100 + 30 + std::lround(line.bY / 100.0)));
    // The screen position may have a fraction, hence the tolerance, while the printed one is
    // compared with whole pixels.
    EXPECT_NEAR(drawn.x(), 120 + line.bX / 100.0, 0.5);
}

}  // namespace

namespace {

// Links between two points, from (20, 20) mm to (60, y) mm.
class LinkDrawing : public RendererTest {
protected:
    // The ends are bare points joined by their IDs. A circle at the start and an arrow at the end
    // make the two ends distinguishable in the recorded paths. CalcSize comes last, as the route
    // depends on the type and both IDs.
    TKZVLink& Link(TKZLinkType aType, int64_t aToY) {
        label.SetEditorMode(TKZVEditorMode::emFlowChart);
        auto& from = *label.NewItem<TKZVPoint>(false);
        from.SetBase(1, 20000, 20000);
        auto& to = *label.NewItem<TKZVPoint>(false);
        to.SetBase(1, 60000, aToY);
        auto& link = *label.NewItem<TKZVLink>(false);
        link.SetLinkType(aType);
        link.SetFromID(from.InID());
        link.SetToID(to.InID());
        link.SetFromType(TKZVTermType::ttFillCircle);
        link.SetToType(TKZVTermType::ttFillArrow);
        link.CalcSize(0);
        return link;
    }
};

TEST_F(LinkDrawing, EveryLinkTypeShowsItsRouteAndBothEnds) {
    for (int t = 0; t <= int(TKZLinkType::ltRoundCorner); ++t) {
        TKZVLink& link = Link(TKZLinkType(t), 40000);
        for (bool print : {false, true}) {
            SCOPED_TRACE(std::to_string(t) + (print ? " printed" : " drawn"));
            Render(link, print);
            const auto paths = Paths();
            // The route, then each end filled and outlined.
            ASSERT_EQ(paths.size(), 5u);
            const QPainterPath& route = paths[0]->Path;
            EXPECT_EQ(paths[0]->Paint.Style, TPaintStyle::psStroke);
            const QPointF start = route.pointAtPercent(0), end = route.pointAtPercent(1);
            // The arc is left out of the check of the end points; its shape has a test of its own
            // below.
            if (TKZLinkType(t) != TKZLinkType::ltArc) {
                EXPECT_NEAR(start.x(), 200, 0.5);
                EXPECT_NEAR(start.y(), 200, 0.5);
                EXPECT_NEAR(end.x(), 600, 0.5);
                EXPECT_NEAR(end.y(), 400, 0.5);
            }
            // Paths 1 and 2 belong to the circle at the start, 3 and 4 to the arrow at the end.
            EXPECT_EQ(paths[1]->Path.boundingRect().center(), QPointF(200, 200));
            EXPECT_EQ(paths[3]->Paint.Style, TPaintStyle::psFill);
        }
    }
}

TEST_F(LinkDrawing, AnLRouteOnOneHeightIsStraightAndItsArrowFollowsIt) {
    TKZVLink& link = Link(TKZLinkType::ltLeftRightTopBottom, 20000);
    // Both ends lie at 20 mm, so the route needs no corner and consists of a start and one line.
    // The arrow must then take its direction from that line.
    EXPECT_EQ(link.NumLinkPoints(), 0);
    for (bool print : {false, true}) {
        SCOPED_TRACE(print);
        Render(link, print);
        const auto paths = Paths();
        ASSERT_EQ(paths.size(), 5u);
        EXPECT_EQ(paths[0]->Path.elementCount(), 2);
        // The arrow at (600, 200) points right: symmetric about the line, behind the tip.
        const QRectF arrow = paths[3]->Path.boundingRect();
        EXPECT_NEAR(arrow.center().y(), 200, 1e-3);
        EXPECT_NEAR(arrow.right(), 600, 1e-3);
        EXPECT_LT(arrow.left(), 600);
    }
}

TEST_F(LinkDrawing, ArcLinksOverAHalfTurnKeepTheirLongWay) {
    TKZVLink& link = Link(TKZLinkType::ltArc, 20000);
    // Through a point 30 mm below the chord of 40 mm: more than a half circle.
    link.SetLinkPoint(1, 40, 50);
    link.CalcSize(0);
    EXPECT_GT(std::abs(link.Sweep()), std::numbers::pi);
    for (bool print : {false, true}) {
        SCOPED_TRACE(print);
        Render(link, print);
        const QRectF arc = Paths()[0]->Path.boundingRect();
        EXPECT_NEAR(arc.bottom(), 500, 0.5);
        // The long way spans the full diameter, 43.3 mm or 433 pixels. The short way would be no
        // wider than the chord of 400 and would not reach down to 500.
        EXPECT_GT(arc.width(), 400);
    }
}

}  // namespace
