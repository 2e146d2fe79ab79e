/*
 * Checks the exact paths, pens and fills that the shape items send to the device, on the screen
 * and on paper. A test builds an item from base coordinates in thousandths of a millimetre,
 * renders it with DrawnLines or PrintedLines, and compares the recorder's text dump or its raw
 * paths. Both helpers clear the shared recorder first, so Paths() and Entries() describe the
 * latest rendering only. Terminators are compared with one drawn alone by ExpectedTerm, which
 * spares the tests from spelling out arrow shapes.
 */
#include "component/kzv_vcl_arc.h"
#include "component/kzv_vcl_bezier.h"
#include "component/kzv_vcl_circle.h"
#include "component/kzv_vcl_ellipse.h"
#include "component/kzv_vcl_line.h"
#include "component/kzv_vcl_point.h"
#include "component/kzv_vcl_polygon.h"
#include "component/kzv_vcl_polyline.h"
#include "component/kzv_vcl_rectangle.h"
#include "component/kzv_vcl_sector.h"
#include "tests/component/renderer_fixture.h"

#include <cmath>
#include <numbers>

namespace {

// At 254 dpi one millimetre is 10 pixels.
class ShapeRenderers : public RendererTest {
protected:
    // The extra arguments go to the item's constructor ahead of the closing false. The bounds are
    // calculated once both corners are set.
    template <class T, class... Args>
    T& Boxed(int64_t x1, int64_t y1, int64_t x2, int64_t y2, Args&&... args) {
        auto& item = *label.NewItem<T>(std::forward<Args>(args)..., false);
        item.SetBase(1, x1, y1);
        item.SetBase(2, x2, y2);
        item.CalcBounds();
        return item;
    }
    // The state is set on each call, because an earlier PrintedLines leaves the draw context in
    // its print state. Empty parts are dropped, so an item that draws nothing gives an empty list
    // and not one empty line.
    QStringList DrawnLines(TKZVBaseItem& aItem) {
        rec.Clear();
        drw.SetState(TKZVDrawState::dsLabel);
        aItem.Draw(drw);
        return rec.Dump().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList PrintedLines(TKZVBaseItem& aItem) {
        rec.Clear();
        Printing();
        aItem.Print(drw);
        return rec.Dump().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// The terminator an end shows, drawn alone along the angle.
QPainterPath ExpectedTerm(TKZVDraw& aLike, TKZVTermType aType, QPointF aTip, double aAngle) {
    TFixedTextMeasurer measurer;
    // A recorder of its own keeps this drawing out of the entries the caller is about to compare.
    // The draw context takes over the caller's resolution so that the sizes agree.
    TRecordingDevicePainter alone(measurer);
    TKZVDraw other;
    SetUpRecordingDraw(other, alone, aLike.Dpix());
    // The leading 2 matches the SetSizeFrom(2) in the tests that call this; a test with another
    // size would need it passed in.
    other.DrawSkiaTerminator(aType, 0, 0, 2 * other.MMyToPto() / 2, float(aTip.x()), float(aTip.y()), float(aAngle), 0,
                             8, true);
    // The path is returned by value, as the recorder ends with this function.
    return alone.Entries().back().Path;
}

void ExpectSamePath(const QPainterPath& aDrawn, const QPainterPath& aExpected) {
    // The counts must agree before the loop, which indexes both paths by the first one's count. A
    // failure here leaves only this helper, and the calling test goes on.
    ASSERT_EQ(aDrawn.elementCount(), aExpected.elementCount());
    for (int i = 0; i < aDrawn.elementCount(); ++i) {
        EXPECT_NEAR(aDrawn.elementAt(i).x, aExpected.elementAt(i).x, 1e-3) << i;
        EXPECT_NEAR(aDrawn.elementAt(i).y, aExpected.elementAt(i).y, 1e-3) << i;
    }
}

TEST_F(ShapeRenderers, PointIsACircleOneMillimetreAcrossAndDoesNotPrint) {
    auto& point = *label.NewItem<TKZVPoint>(false);
    point.SetBase(1, 10000, 10000);
    DrawnLines(point);
    ASSERT_EQ(Paths().size(), 1u);
    // One millimetre is 10 pixels, so the circle reaches 5 to each side of (100, 100).
    EXPECT_EQ(Paths()[0]->Path.boundingRect(), QRectF(95, 95, 10, 10));
    EXPECT_TRUE(PrintedLines(point).isEmpty());
}

TEST_F(ShapeRenderers, ADashedLinePrintsMillimetreDashesAndLeavesThePenSolid) {
    auto& line = Boxed<TKZVLine>(10000, 10000, 30000, 12000);
    line.SetLineType(TKZLineType::ii21);
    line.SetPenWidth(0.5f);
    EXPECT_EQ(
        DrawnLines(line),
        QStringList{QStringLiteral("path M100,100 L300,120 | stroke w=5 #ff000000 cap=0 join=0 dash=4,2@0.2 aa")});
    // 2 mm dashes and 1 mm gaps over a 0.5 mm pen.
    EXPECT_EQ(PrintedLines(line),
              QStringList{QStringLiteral("path M100,100 L300,120 | stroke w=5 #ff000000 cap=0 join=0 dash=4,2@0")});
    // The draw context is shared by later drawings, which would come out dashed if the pattern
    // stayed set.
    EXPECT_TRUE(drw.aP.Dash.empty());
}

TEST_F(ShapeRenderers, PolyLinesOfOnePointShowNothing) {
    auto& line = *label.NewItem<TKZVPolyLine>(1, false);
    line.SetBase(1, 10000, 10000);
    // The arrow is set so that the empty result covers the terminator as well as the line; a
    // single point gives it no direction.
    line.SetFromType(TKZVTermType::ttFillArrow);
    EXPECT_TRUE(DrawnLines(line).isEmpty());
    EXPECT_TRUE(PrintedLines(line).isEmpty());
}

TEST_F(ShapeRenderers, APolyLineArrowPointsAwayFromTheNextPoint) {
    auto& line = *label.NewItem<TKZVPolyLine>(3, false);
    line.SetBase(1, 10000, 10000);
    line.SetBase(2, 30000, 10000);
    line.SetBase(3, 30000, 30000);
    line.SetFromType(TKZVTermType::ttFillArrow);
    line.SetToType(TKZVTermType::ttNone);
    line.SetFromColor(0xFF00FF00);
    line.SetSizeFrom(2);
    for (bool print : {false, true}) {
        SCOPED_TRACE(print);
        const QStringList lines = print ? PrintedLines(line) : DrawnLines(line);
        // The line, then the arrow filled and outlined.
        ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("path M100,100 L300,100 L300,300 |")));
        EXPECT_TRUE(lines[1].contains(QStringLiteral("fill")) && lines[1].contains(QStringLiteral("#ff00ff00")));
        const QPainterPath arrow = rec.Entries()[1].Path;
        // The next point lies to the right of the first, so the arrow at (100, 100) points left,
        // at an angle of pi.
        ExpectSamePath(arrow, ExpectedTerm(drw, TKZVTermType::ttFillArrow, {100, 100}, std::numbers::pi));
    }
}

TEST_F(ShapeRenderers, ArcTerminatorsFollowTheTangentBothWays) {
    struct Case {
        // The ends stay the same and only the middle point moves to the other side, which reverses
        // the arc's direction.
        int64_t throughY;
    } cases[] = {{70000}, {30000}};
    for (const Case& c : cases) {
        auto& arc = *label.NewItem<TKZVArc>(70000, 50000, 50000, c.throughY, 30000, 50000, false);
        arc.SetFromType(TKZVTermType::ttArrow);
        arc.SetToType(TKZVTermType::ttNone);
        arc.SetSizeFrom(2);
        arc.CalcBounds();
        SCOPED_TRACE(arc.ClockWise());
        const TKZVPto start = arc.GetPto(1);
        ASSERT_EQ(start, TKZVPto::DefineBase(70000, 50000));
        // The arrow points away from the curve, and y grows downwards. An arc that leaves (700,
        // 500) down towards (500, 700) needs an arrow pointing up, at -90 degrees; the opposite
        // arc needs +90.
        const double angle = arc.ClockWise() ? -std::numbers::pi / 2 : std::numbers::pi / 2;
        for (bool print : {false, true}) {
            SCOPED_TRACE(print);
            const QStringList lines = print ? PrintedLines(arc) : DrawnLines(arc);
            ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
            const QPainterPath expected = ExpectedTerm(drw, TKZVTermType::ttArrow, {700, 500}, angle);
            ExpectSamePath(rec.Entries()[1].Path, expected);
            // The arc runs from the start point through the middle point.
            const QPainterPath& curve = rec.Entries()[0].Path;
            EXPECT_NEAR(curve.elementAt(0).x, 700, 1e-3);
            // The middle point is halfway along this half circle. Base units divided by 100 are
            // pixels, so 70000 is expected at y = 700.
            EXPECT_NEAR(curve.pointAtPercent(0.5).y(), double(c.throughY) / 100, 0.5);
        }
        // Each case makes a new arc, so the old one is taken off the label first.
        label.ReleaseItem(arc);
    }
}

TEST_F(ShapeRenderers, BezierCurves) {
    auto curve = [this](int32_t n, bool filled, float pen) -> TKZVBezier& {
        auto& b = *label.NewItem<TKZVBezier>(n, false);
        // Seven x values allow for n up to 7. Odd points lie at y = 10 mm and even ones at 30 mm.
        const int64_t xs[] = {10000, 10000, 30000, 30000, 30000, 50000, 50000};
        for (int32_t i = 1; i <= n; ++i) b.SetBase(i, xs[i - 1], i % 2 ? 10000 : 30000);
        b.SetFilled(filled);
        b.SetBackColor(0xFF0000FF);
        b.SetPenWidth(pen);
        // Both ends get a terminator in every curve, so the filled case shows that they are left
        // out and not merely unset.
        b.SetFromType(TKZVTermType::ttCircle);
        b.SetToType(TKZVTermType::ttCircle);
        return b;
    };
    // Filled: the back colour, then a round-capped outline; no terminators on either path.
    TKZVBezier& filled = curve(4, true, 0.2f);
    EXPECT_EQ(DrawnLines(filled).join(QLatin1Char('\n')).toStdString(),
              std::string("path M100,100 C100,300 300,100 300,300 L100,100 | fill #ff0000ff aa\n"
                          "path M100,100 C100,300 300,100 300,300 L100,100 | stroke w=2 #ff000000 cap=1 join=0 aa"));
    EXPECT_EQ(PrintedLines(filled).size(), 2);
    // Without a pen only the terminators show.
    TKZVBezier& bare = curve(4, false, 0);
    for (bool print : {false, true}) {
        const QStringList lines = print ? PrintedLines(bare) : DrawnLines(bare);
        ASSERT_EQ(lines.size(), 2);
        // With no curve recorded, the two entries are the circles around the first point and the
        // fourth, which is the end of the segment.
        EXPECT_EQ(rec.Entries()[0].Path.boundingRect().center(), QPointF(100, 100));
        EXPECT_EQ(rec.Entries()[1].Path.boundingRect().center(), QPointF(300, 300));
    }
    // Six points: the one complete segment only.
    TKZVBezier& partial = curve(6, false, 0.2f);
    partial.SetFromType(TKZVTermType::ttNone);
    partial.SetToType(TKZVTermType::ttNone);
    // Only the text before the bar is compared, which leaves the pen out. value(0) gives an empty
    // string if nothing was drawn, so the check fails without reading past the list.
    for (bool print : {false, true})
        EXPECT_EQ((print ? PrintedLines(partial) : DrawnLines(partial)).value(0).section(QLatin1Char('|'), 0, 0),
                  QStringLiteral("path M100,100 C100,300 300,100 300,300 "));
}

TEST_F(ShapeRenderers, RectanglesFillThenOutline) {
    auto& rect = Boxed<TKZVRectangle>(10000, 10000, 50000, 30000);
    rect.SetPenWidth(0.4f);
    rect.SetFilled(true);
    // A transparent fill: on the screen only the outline, inset; on paper both, on the edge.
    rect.SetBackColor(0x00FFFFFF);
    // The pen is 4 pixels wide and the outline moves in by half of it, from 100 to 102 and from
    // 500 to 498, so that the stroke stays inside the box.
    EXPECT_EQ(DrawnLines(rect),
              QStringList{QStringLiteral("path M102,102 L498,102 L498,298 L102,298 L102,102 | stroke w=4 #ff000000 "
                                         "cap=0 join=0 aa")});
    EXPECT_EQ(PrintedLines(rect),
              (QStringList{QStringLiteral("path M100,100 L500,100 L500,300 L100,300 L100,100 | fill #00ffffff"),
                           QStringLiteral("path M100,100 L500,100 L500,300 L100,300 L100,100 | stroke w=4 #ff000000 "
                                          "cap=0 join=0")}));
    // A visible fill without a pen: the fill alone.
    rect.SetBackColor(0xFFFF0000);
    rect.SetPenWidth(0);
    // Without a pen there is no inset, and the fill covers the whole box from 100 to 500.
    EXPECT_EQ(DrawnLines(rect),
              QStringList{QStringLiteral("path M100,100 L500,100 L500,300 L100,300 L100,100 | fill #ffff0000 aa")});
    EXPECT_EQ(PrintedLines(rect).size(), 1);
    // Corners of 2 mm: quarter arcs in 4 mm squares on paper.
    rect.SetRadio(2);
    rect.SetPenWidth(0.2f);
    PrintedLines(rect);
    ASSERT_EQ(Paths().size(), 2u);
    // The fill comes first, so the second path is the outline. On paper it has no inset and its
    // bounds are the item's box.
    const QPainterPath& rounded = Paths()[1]->Path;
    EXPECT_EQ(rounded.boundingRect(), QRectF(100, 100, 400, 200));
    EXPECT_NEAR(rounded.elementAt(0).x, 100, 1e-3);
    // The path starts on the left edge where the corner ends: 2 mm, or 20 pixels, below the top at
    // 100.
    EXPECT_NEAR(rounded.elementAt(0).y, 120, 1e-3);
}

TEST_F(ShapeRenderers, PolygonsWithoutPenOrFillShowNothing) {
    auto& polygon = *label.NewItem<TKZVPolygon>(3, false);
    polygon.SetBase(1, 10000, 10000);
    polygon.SetBase(2, 30000, 10000);
    polygon.SetBase(3, 20000, 30000);
    polygon.SetPenWidth(0);
    polygon.SetFilled(false);
    EXPECT_TRUE(DrawnLines(polygon).isEmpty());
    EXPECT_TRUE(PrintedLines(polygon).isEmpty());
    // A thin pen alone is enough to show the polygon, and its path returns to the first point.
    polygon.SetPenWidth(0.1f);
    EXPECT_EQ(DrawnLines(polygon),
              QStringList{QStringLiteral("path M100,100 L300,100 L200,300 L100,100 | stroke w=1 #ff000000 cap=0 "
                                         "join=0 aa")});
}

TEST_F(ShapeRenderers, CirclesAndEllipsesAreDrawnAlike) {
    auto& circle = Boxed<TKZVCircle>(10000, 10000, 30000, 30000);
    auto& ellipse = Boxed<TKZVEllipse>(10000, 10000, 30000, 30000);
    // Both items get the same fill and pen, so any difference in the dumps must come from the
    // shape itself.
    for (TKZV2DItem* item : {static_cast<TKZV2DItem*>(&circle), static_cast<TKZV2DItem*>(&ellipse)}) {
        item->SetFilled(true);
        item->SetBackColor(0xFF00FF00);
        item->SetPenWidth(0.3f);
    }
    // The whole dump is compared, so order, colours and pens must match as well as the outlines.
    EXPECT_EQ(DrawnLines(circle), DrawnLines(ellipse));
    EXPECT_EQ(PrintedLines(circle), PrintedLines(ellipse));
    EXPECT_EQ(PrintedLines(circle).size(), 2);
    // The recorder still holds the circle printed on the line before; its first entry is the fill.
    EXPECT_EQ(rec.Entries()[0].Path.boundingRect(), QRectF(100, 100, 200, 200));
}

TEST_F(ShapeRenderers, SectorsStartAfterTheQuarterTurns) {
    struct Case {
        TKZVAngle angle;
        float start, sweep;
        // The quarter turn is taken off the start angle: 30 - 90 = -60, and 0 - 180 = -180.
        double drawnFrom;  // degrees, clockwise on the device
    } cases[] = {{TKZVAngle::ag0, 0, 90, 0}, {TKZVAngle::ag90, 30, 90, -60}, {TKZVAngle::ag180, 0, 45, -180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawnFrom);
        auto& sector = Boxed<TKZVSector>(10000, 10000, 50000, 50000);
        sector.SetAngle(c.angle);
        sector.SetStartAngle(c.start);
        sector.SetSweepAngle(c.sweep);
        sector.SetFilled(false);
        sector.SetPenWidth(0.1f);
        for (bool print : {false, true}) {
            SCOPED_TRACE(print);
            print ? PrintedLines(sector) : DrawnLines(sector);
            ASSERT_EQ(Paths().size(), 1u);
            const QPainterPath& path = Paths()[0]->Path;
            // The path begins at the middle of the box, (300, 300), and its next element is the
            // start of the curve, 200 pixels out.
            EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(300, 300));
            // For the 90 degree case the curve runs from -60 to 30 degrees, so it starts near
            // (400, 126.8) and ends near (473.2, 400).
            const double a = c.drawnFrom * std::numbers::pi / 180, b = (c.drawnFrom + c.sweep) * std::numbers::pi / 180;
            EXPECT_NEAR(path.elementAt(1).x, 300 + 200 * std::cos(a), 0.05);
            EXPECT_NEAR(path.elementAt(1).y, 300 + 200 * std::sin(a), 0.05);
            // The last element is the line back to the middle, so the end of the curve is the one
            // before it.
            const QPointF last = path.elementAt(path.elementCount() - 2);
            EXPECT_NEAR(last.x(), 300 + 200 * std::cos(b), 0.05);
            EXPECT_NEAR(last.y(), 300 + 200 * std::sin(b), 0.05);
        }
        label.ReleaseItem(sector);
    }
    // A full turn is the circle in the item box.
    auto& full = Boxed<TKZVSector>(10000, 10000, 50000, 50000);
    full.SetStartAngle(0);
    full.SetSweepAngle(360);
    auto& circle = Boxed<TKZVCircle>(10000, 10000, 50000, 50000);
    // Equal dumps also show that a full turn has no lines to the middle, unlike the sectors above.
    EXPECT_EQ(DrawnLines(full), DrawnLines(circle));
    EXPECT_EQ(PrintedLines(full), PrintedLines(circle));
}

}  // namespace
