/*
 * Exercises the geometry of label items on a test label of 60 x 35 mm: bounds, turning, moving,
 * hit tests, snapping, spacing and parallel copies. Coordinates are whole micrometres, points are
 * numbered from 1, and some calls take millimetres instead. Most of the tests place points with
 * SetPoints, make one call and look at the points, the bounds or the pending move. Several calls
 * change their arguments in place, so the order of calls within a test matters. The last test
 * shows that an item's Shape, not its type code, chooses the rules.
 */
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "tests/core/test_label.h"

#include <gtest/gtest.h>
#include <string>

TEST(KZVItemGeometry, BoundsFollowThePoints) {
    TTestLabel label;
    TTestItem& poly = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    poly.SetPointCount(3);
    SetPoints(poly, {{5000, 100}, {8000, 1000}, {6000, 300}});
    EXPECT_EQ(poly.BoundsRect(), TKZVRect::Create(5000, 100, 8000, 1000));
    // The bounds are worked out anew and do not just grow: the right side drops from 8000 to 2000
    // along with the points.
    SetPoints(poly, {{1000, 100}, {2000, 1000}, {1500, 300}});
    EXPECT_EQ(poly.BoundsRect().Right, 2000);

    TTestItem& arrow = *label.NewItem<TTestItem>(TKZVItemType::itArrowLine);
    // For this type the first two points decide. The bounds ignore (9000, 9000) and (0, 0), and
    // they are ordered although the first point is the larger one.
    SetPoints(arrow, {{3000, 4000}, {1000, 2000}, {9000, 9000}, {0, 0}});
    EXPECT_EQ(arrow.BoundsRect(), TKZVRect::Create(1000, 2000, 3000, 4000));

    TTestItem& empty = *label.NewItem<TTestItem>(TKZVItemType::itBezier);
    empty.CalcBounds();
    // An item whose points were not set has no real extent and gets this fixed rectangle.
    EXPECT_EQ(empty.BoundsRect(), TKZVRect::Create(-1, -1, 0, 0));
}

TEST(KZVItemGeometry, FourLeftTurnsWithTheLabelBringEverythingBack) {
    TTestLabel label;
    TTestRect& rect = *label.NewItem<TTestRect>();
    SetPoints(rect, {{1000, 2000}, {5000, 9000}});
    for (int i = 0; i < 4; ++i) {
        const float w = label.Measure().Width();
        // The label's sides are swapped before the item is turned, here and in the two turns
        // below. Width and height differ, so the points can come back only if the turn uses the
        // right one each time.
        label.Measure().SetLabelSizeMM(label.Measure().Height(), w);
        rect.RotateLeft();
        // The angle counts quarter turns and wraps around: 1, 2, 3 and then 0 again.
        EXPECT_EQ(rect.Angle(), static_cast<TKZVAngle>((i + 1) % 4));
    }
    EXPECT_EQ(rect.GetPoint(1), (TKZVPto{1000, 2000}));
    EXPECT_EQ(rect.GetPoint(2), (TKZVPto{5000, 9000}));

    label.Measure().SetLabelSizeMM(35, 60);
    rect.RotateLeft();
    label.Measure().SetLabelSizeMM(60, 35);
    rect.RotateRight();
    EXPECT_EQ(rect.GetPoint(1), (TKZVPto{1000, 2000}));
    EXPECT_EQ(rect.Angle(), TKZVAngle::ag0);
}

TEST(KZVItemGeometry, KeyboardEdgeMovesShiftOnlyTheSecondPoint) {
    TTestLabel label;
    TTestRect& rect = *label.NewItem<TTestRect>();
    SetPoints(rect, {{1000, 1000}, {10000, 10000}});
    // The steps are millimetres, and an edge move uses just the one along its own axis: moLeft
    // takes 2 mm from the second point's X and ignores the 3. moBottom below adds 3 mm to Y and
    // ignores the 2.
    rect.Move(2, 3, TKZVMoveOpt::moLeft);
    EXPECT_EQ(rect.GetPoint(1), (TKZVPto{1000, 1000}));
    EXPECT_EQ(rect.GetPoint(2), (TKZVPto{8000, 10000}));
    rect.Move(2, 3, TKZVMoveOpt::moBottom);
    EXPECT_EQ(rect.GetPoint(2), (TKZVPto{8000, 13000}));
    // moAll shifts both points by 1000, from (1000, 1000) and (8000, 13000) to the bounds checked
    // next.
    rect.Move(1, 1, TKZVMoveOpt::moAll);
    EXPECT_EQ(rect.BoundsRect(), TKZVRect::Create(2000, 2000, 9000, 14000));
}

TEST(KZVItemGeometry, HandleMovesSnapTheFirstPointToTheGridOrSetTargets) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    SetPoints(line, {{1000, 500}, {3000, 700}});
    // In a whole move the last two values are the grid. Point 1 would land on 1150 and snaps to
    // 1200; point 2 follows by the same 200 and keeps its distance instead of snapping itself. A
    // grid of 0 leaves that axis alone.
    line.MoveSize(TKZVMoveOpt::moAll, true, 150, 0, 100, 0);
    EXPECT_EQ(line.GetPoint(1), (TKZVPto{1200, 500}));
    EXPECT_EQ(line.GetPoint(2), (TKZVPto{3200, 700}));
    // The move has put its own command on the undo stack.
    EXPECT_EQ(label.UndoTop()->Kind(), TKZVElePosCmd::kKind);

    // For a single handle the last two values are targets, and -1 means none: X moves by the
    // offset to 3210, while Y goes straight to 5000 and its offset of 20 is ignored.
    line.MoveSize(TKZVMoveOpt::moBotRight, true, 10, 20, -1, 5000);
    EXPECT_EQ(line.GetPoint(2), (TKZVPto{3210, 5000}));
    EXPECT_EQ(line.BoundsRect(), TKZVRect::Create(1200, 500, 3210, 5000));
    line.MoveSize(TKZVMoveOpt::moTopLeft, false, 0, 0, 100, 200);
    EXPECT_EQ(line.GetPoint(1), (TKZVPto{100, 200}));
}

TEST(KZVItemGeometry, MovesStopAtTheLabelEdges) {
    TTestLabel label;  // 60 x 35 mm
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    struct Case {
        int64_t x, dx, expected;
    };
    // A move is shortened to what still fits. From 59800 there are 200 left to the right edge at
    // 60000, on the edge itself 0, and from 300 at most 300 to the left. CheckMove and
    // ClampToLabel must agree.
    for (const Case& c : {Case{59800, 500, 200}, Case{60000, 500, 0}, Case{300, -500, -300}, Case{300, -200, -200}}) {
        SetPoints(line, {{c.x, 1000}, {c.x, 2000}});
        int64_t dx = c.dx, dy = 0;
        line.CheckMove(dx, dy, TKZVMoveOpt::moAll);
        EXPECT_EQ(dx, c.expected) << c.x << " " << c.dx;
        int64_t bx = c.dx, by = 0;
        line.ClampToLabel(bx, by);
        EXPECT_EQ(bx, c.expected);
    }
    // The variant for millimetres: the rightmost point is at 58000, so 5 mm shrink to 2.
    float fx = 5, fy = 0;
    SetPoints(line, {{58000, 1000}, {0, 2000}});
    line.CheckMoveUnits(fx, fy);
    EXPECT_FLOAT_EQ(fx, 2);

    TTestRect& rect = *label.NewItem<TTestRect>();
    SetPoints(rect, {{1000, 1000}, {59000, 2000}});
    int64_t dx = 5000, dy = 0;
    // Just the edge being dragged is tested. The left side has room for 5000, so dx passes
    // unchanged into the next call, where the right side at 59000 leaves 1000.
    rect.CheckMove(dx, dy, TKZVMoveOpt::moLeft);
    EXPECT_EQ(dx, 5000);
    rect.CheckMove(dx, dy, TKZVMoveOpt::moRight);
    EXPECT_EQ(dx, 1000);
}

TEST(KZVItemGeometry, HitTestLimitsAreInclusiveBelowAndExclusiveAbove) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    SetPoints(line, {{1000, 5000}, {9000, 5000}});
    // The tolerance of 300 widens the line's box to a range from 4700 up to, but not including,
    // 5300.
    EXPECT_TRUE(line.IsPointIn(300, 5000, 4700));
    EXPECT_FALSE(line.IsPointIn(300, 5000, 5300));
    EXPECT_TRUE(line.IsPointIn(300, 700, 5000));

    TTestRect& rect = *label.NewItem<TTestRect>();
    SetPoints(rect, {{1000, 1000}, {2000, 2000}});
    EXPECT_TRUE(rect.IsPointIn(300, 1000, 1000));
    EXPECT_FALSE(rect.IsPointIn(300, 2000, 1500));
    // A rectangle gets no tolerance: 900 is within 300 of the left side and still misses.
    EXPECT_FALSE(rect.IsPointIn(300, 900, 1500));
    // With false, the item has to lie wholly inside, where touching sides count and one micrometre
    // less fails. With true, an overlap is enough.
    EXPECT_TRUE(rect.IsInRect(TKZVRect::Create(1000, 1000, 2000, 2000), false));
    EXPECT_FALSE(rect.IsInRect(TKZVRect::Create(1001, 1000, 2000, 2000), false));
    EXPECT_TRUE(rect.IsInRect(TKZVRect::Create(1500, 1500, 3000, 3000), true));
}

TEST(KZVItemGeometry, SegmentsAreHitNearTheSegmentNotItsExtension) {
    TTestLabel label;
    TTestItem& poly = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    poly.SetPointCount(3);
    SetPoints(poly, {{0, 0}, {10000, 0}, {10000, 10000}});
    // Has the same points as the polyline, so any difference in the results comes from the segment
    // that closes the polygon.
    TTestItem& gon = *label.NewItem<TTestItem>(TKZVItemType::itPolygon);
    gon.SetPointCount(3);
    SetPoints(gon, {{0, 0}, {10000, 0}, {10000, 10000}});
    TTestItem& dot = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    dot.SetPointCount(2);
    SetPoints(dot, {{5000, 5000}, {5000, 5000}});
    struct Case {
        TTestItem* item;
        int64_t x, y;
        int32_t expected;
    };
    const Case cases[] = {
        {&poly, 5000, 150, 1},    // beside the first segment
        {&poly, 10150, 5000, 2},  // beside the second
        {&poly, 20000, 50, -1},   // near the first segment's extension only
        {&poly, -3000, 0, -1},    // on the extension, before the start
        {&poly, 5000, 5050, -1},  // where a closing segment would be
        {&gon, 5000, 5050, 3},    // the polygon's closing segment
        {&dot, 5150, 5000, 1},    // a zero-length segment is its point
        {&dot, 5300, 5000, -1},
    };
    // The result is the number of the segment hit, counted from 1, or -1. With a tolerance of 200,
    // a distance of 150 is a hit, and 300 from the single point is not.
    for (const Case& c : cases) EXPECT_EQ(c.item->SegmentAt(200, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(KZVItemGeometry, SnapsPickTheFirstNearCandidate) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    SetPoints(line, {{1000, 1000}, {1100, 1000}});
    TKZVRef ref;
    // The position is 50 away from both ends, and the first one wins.
    EXPECT_TRUE(line.SnapPoint(300, TKZVSnap::snEnd, 1050, 1000, ref));
    EXPECT_EQ(ref.bX, 1000);
    // The middle between 1000 and 1100 lies exactly on the position, so a tolerance of 10 is
    // enough. A line offers no centre to snap to.
    EXPECT_TRUE(line.SnapPoint(10, TKZVSnap::snMiddle, 1050, 1000, ref));
    EXPECT_EQ(ref.bX, 1050);
    EXPECT_FALSE(line.SnapPoint(300, TKZVSnap::snCenter, 1050, 1000, ref));
    TTestRect& rect = *label.NewItem<TTestRect>();
    EXPECT_FALSE(rect.SnapPoint(300, TKZVSnap::snEnd, 0, 0, ref));
}

TEST(KZVItemGeometry, PointItemTestsAndLinks) {
    TTestLabel label;
    TTestPoint& point = *label.NewItem<TTestPoint>();
    SetPoints(point, {{10000, 10000}});
    // A point item has a box that reaches 500 to each side of its position.
    EXPECT_EQ(point.BoundsRect(), TKZVRect::Create(9500, 9500, 10500, 10500));
    EXPECT_FALSE(point.IsPointIn(300, 10300, 10000));
    EXPECT_TRUE(point.IsPointIn(300, 10299, 10000));
    TKZVRef ref;
    // Snapping includes the limit, whereas the hit test above excludes it: a distance of 300 snaps
    // but does not hit.
    EXPECT_TRUE(point.SnapPoint(300, TKZVSnap::snPoint, 10300, 10000, ref));
    EXPECT_FALSE(point.SnapPoint(300, TKZVSnap::snEnd, 10000, 10000, ref));
    TKZLink link;
    // A link is found up to 1000 away on each axis, the limit included. At 1001 the call returns
    // false and leaves the link argument as it was.
    EXPECT_TRUE(point.CheckLink(11000, 9000, link));
    EXPECT_EQ(link.ID, point.InID());
    EXPECT_EQ(link.bX, 10000);
    EXPECT_EQ(link.PosFrom, 0);
    EXPECT_TRUE(link.draw);
    TKZLink untouched;
    EXPECT_FALSE(point.CheckLink(11001, 10000, untouched));
    EXPECT_EQ(untouched.ID, 0);
    TKZVInpectorBaseTypes base{TKZVInsTypeBase::iyID, TKZVInsTypeBase::iyBorder, TKZVInsTypeBase::iy1D};
    TKZVInpectorTypes props;
    // CheckProp takes entries out of the set it is given: the border is removed for a point item,
    // and the other two stay.
    point.CheckProp(base, props);
    EXPECT_EQ(base, (TKZVInpectorBaseTypes{TKZVInsTypeBase::iyID, TKZVInsTypeBase::iy1D}));
}

TEST(KZVItemGeometry, AreaSizeMovesTheSecondPoint) {
    TTestLabel label;
    TTestRect& rect = *label.NewItem<TTestRect>();
    SetPoints(rect, {{0, 0}, {10000, 20000}});
    // Width and height are given in millimetres and move the second point, while the first stays
    // in place. SetBaseWidth below takes micrometres.
    rect.SetWidth(30);
    EXPECT_EQ(rect.GetPoint(2), (TKZVPto{30000, 20000}));
    rect.SetHeight(5);
    EXPECT_EQ(rect.GetPoint(2), (TKZVPto{30000, 5000}));
    EXPECT_FLOAT_EQ(rect.Width(), 30);
    rect.SetBaseWidth(4000);
    EXPECT_EQ(rect.GetBaseWidth(), 4000);
    TTestRect& code = *label.NewItem<TTestRect>(false, TKZVItemType::itBarcode);
    SetPoints(code, {{0, 0}, {10000, 20000}});
    // The width of a barcode item cannot be set this way; the call leaves its points alone.
    code.SetWidth(30);
    EXPECT_EQ(code.GetPoint(2), (TKZVPto{10000, 20000}));
}

TEST(KZVItemGeometry, BoxesPointsAndSpacing) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    SetPoints(line, {{1000, 2000}, {3000, 2000}});
    // 0.101 mm is 101 µm, and half of it counts as 50 on each side, so the box runs from 950 to
    // 3050.
    line.SetPenWidth(0.101f);
    // -1 stands for a box that is still empty. Taken as a coordinate, it would have remained the
    // smallest X.
    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    line.UnionBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 950);
    EXPECT_EQ(maxX, 3050);
    EXPECT_EQ(minY, 1950);
    EXPECT_EQ(line.SpacingAxes(), 2);
    int64_t lo = 0, hi = 0;
    // The extent on axis 0 comes from the points alone: it ends at 3000, without the half pen
    // width that UnionBounds adds.
    EXPECT_TRUE(line.AxisExtent(0, lo, hi));
    EXPECT_EQ(hi, 3000);
    // A line cannot lose one of its two points. In the polyline below, 0 and 4 lie outside the
    // numbers 1 to 3, and deleting point 2 moves the last point into its place.
    EXPECT_FALSE(line.DeletePoint(1));

    TTestItem& poly = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    poly.SetPointCount(3);
    SetPoints(poly, {{1, 1}, {2, 2}, {3, 3}});
    EXPECT_FALSE(poly.DeletePoint(0));
    EXPECT_FALSE(poly.DeletePoint(4));
    EXPECT_TRUE(poly.DeletePoint(2));
    EXPECT_EQ(poly.GetPoint(2), (TKZVPto{3, 3}));
    EXPECT_EQ(poly.SpacingAxes(), 0);
}

TEST(KZVItemGeometry, GridAndTargetMovesArePending) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    SetPoints(line, {{1040, 2000}, {3000, 3000}});
    // Going forward on a grid of 100, X moves 60 to reach 1100. Y is already on a line of its grid
    // and goes back a whole step.
    line.GridMoveDelta(100, 1000, true, false);
    EXPECT_EQ(line.PendingMoveX(), 60);
    EXPECT_EQ(line.PendingMoveY(), -1000);
    // The point itself has not moved yet: the way to 2500 is measured from 2000 and replaces the
    // earlier pending value. Without any distance to go, the result is false.
    EXPECT_TRUE(line.MoveDeltaTo(1040, 2500));
    EXPECT_EQ(line.PendingMoveY(), 500);
    EXPECT_FALSE(line.MoveDeltaTo(1040, 2000));
    // The edge still belongs to the label: 35000 stays, and 60001 is one past the width and is
    // replaced by -1.
    int64_t x = 60001, y = 35000;
    line.MarkOutside(x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 35000);
}

// The move to the next grid line ahead of point 1 in the direction asked, a
// whole step from a line; toward an edge the item lies past or touches, none.
TEST(KZVItemGeometry, AGridMoveGoesToTheNextLineAheadOfPointOne) {
    struct Case {
        bool vertical;
        int64_t at;  // point 1's coordinate on that axis
        bool forward;
        int64_t move;
    };
    // The grid is 1000 throughout. From 1040 the next line ahead is 2000, a move of 960, and the
    // one behind is 1000, a move of -40. From -1500 the way forward leads to -1000 and not to the
    // edge, and going back from -500 or 0 gives no move.
    const Case cases[] = {
        {false, 1040, true, 960}, {false, 1040, false, -40},  {false, 1960, true, 40},    {false, 1960, false, -960},
        {false, 1500, true, 500}, {false, 1500, false, -500}, {false, 2000, true, 1000},  {false, 2000, false, -1000},
        {false, -500, true, 500}, {false, -1500, true, 500},  {false, -500, false, 0},    {false, 0, false, 0},
        {true, 10500, true, 500}, {true, 10300, false, -300}, {true, 10700, false, -700}, {true, -300, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vertical ? "Y " : "X ") + std::to_string(c.at) + (c.forward ? " forward" : " back"));
        TTestLabel label;
        TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
        if (c.vertical)
            SetPoints(line, {{20000, c.at}, {23000, c.at + 1000}});
        else
            SetPoints(line, {{c.at, 20000}, {c.at + 3000, 21000}});
        // Guards the table itself: the item must lie past an edge exactly in the rows with a
        // negative coordinate.
        ASSERT_EQ(line.BoundsRect().Left < 0 || line.BoundsRect().Top < 0, c.at < 0) << "past the edge";
        // A step of 0 switches the other axis off, which the last check confirms.
        line.GridMoveDelta(c.vertical ? 0 : 1000, c.vertical ? 1000 : 0, c.forward, c.forward);
        EXPECT_EQ(c.vertical ? line.PendingMoveY() : line.PendingMoveX(), c.move);
        EXPECT_EQ(c.vertical ? line.PendingMoveX() : line.PendingMoveY(), 0) << "the axis without a step";
    }
}

TEST(KZVItemGeometry, ParallelCopyLiesOnTheReferenceSide) {
    TTestLabel label;
    TTestItem& poly = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    poly.SetPointCount(3);
    SetPoints(poly, {{0, 0}, {10000, 0}, {10000, 10000}});
    TKZVPtoA out;
    // The last two numbers are a reference point. It lies inside the bend, so the copy moves 1000
    // towards it: the first segment to Y 1000, the second to X 9000. The middle point is where the
    // shifted segments cross, which shortens both.
    poly.OffsetPoints(false, out, 1000, 5000, 4000);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], (TKZVPto{0, 1000}));
    EXPECT_EQ(out[1], (TKZVPto{9000, 1000}));
    EXPECT_EQ(out[2], (TKZVPto{9000, 10000}));
}

// The geometry asks the class, not the type code: a rectangle whose class
// declares a segment shape is hit, snapped and spaced as a line.
TEST(KZVItemGeometry, TheShapeTheClassDeclaresDecides) {
    // Keeps the type code of a rectangle and overrides nothing but Shape, so any difference from
    // TTestRect below comes from the declared shape.
    class TSegmentRect : public TTestItem {
    public:
        explicit TSegmentRect(TKZVBaseLabel& aOwner) : TTestItem(aOwner, TKZVItemType::itRectangle) {}
        TKZVShapes Shape() const override {
            return {TKZVShape::shThin, TKZVShape::shSegment, TKZVShape::shKeepsCorners};
        }
    };
    TTestLabel label;
    TSegmentRect& item = *label.NewItem<TSegmentRect>();
    TTestRect& rect = *label.NewItem<TTestRect>();
    for (TKZVBaseItem* i : {static_cast<TKZVBaseItem*>(&item), static_cast<TKZVBaseItem*>(&rect)})
        SetPoints(*i, {{5000, 9000}, {1000, 5000}});
    // X lies 50 beyond the right side at 5000. The segment's box is widened by the tolerance of
    // 100 and takes it; the rectangle's is not.
    EXPECT_TRUE(item.IsPointIn(100, 5050, 7000));
    EXPECT_FALSE(rect.IsPointIn(100, 5050, 7000));
    // The segment slopes and gives no spacing axis, unlike the horizontal line tested earlier,
    // which gives 2.
    EXPECT_EQ(item.SpacingAxes(), 0);
    EXPECT_EQ(rect.SpacingAxes(), 3);
    // Both items start with the larger corner first. The shape that keeps its corners is left as
    // it is, while the rectangle gets its smallest corner as point 1.
    item.OrderCorners();
    rect.OrderCorners();
    EXPECT_EQ(item.GetPoint(1), (TKZVPto{5000, 9000}));
    EXPECT_EQ(rect.GetPoint(1), (TKZVPto{1000, 5000}));
}
