/*
 * Exercises link items that join two other items on a label: how the route is computed from type,
 * ends and sides, then moved, undone, hit-tested, saved, pasted and drawn as SVG. The helpers
 * place two ends on a bench label, bind a link to them by ID and have its route or size computed,
 * and the tests then compare routes, bounds, records or SVG text. A route holds just the points
 * between the ends, which come from the bound items, so a link needs both its ID lookups and a
 * recalculation before its geometry means anything. Coordinates are thousandths of a millimetre
 * with y growing downwards, and the side numbers 3, 7, 11 and 15 stand for top, right, bottom and
 * left.
 */
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_settings.h"
#include "core/kzv_utils_svg.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using enum TKZLinkType;
using TXY = std::pair<int64_t, int64_t>;
using TRoute = std::vector<TXY>;

// Turns the stored route into plain integer pairs so that one EXPECT_EQ can compare and print a
// whole route. The two ends are not part of it, so a straight link gives an empty list.
TRoute RouteOf(const TKZVBaseLink& aLink) {
    TRoute route;
    for (const TKZVPto& p : aLink.LinkPoints()) route.emplace_back(p.bX, p.bY);
    return route;
}

TTestPoint& NewPoint(TBenchLabel& aLabel, TXY aAt) {
    auto& point = *aLabel.NewItem<TTestPoint>();
    SetPoints(point, {aAt});
    return point;
}

// A link between two point items, as the item factory makes it.
TFakeLink& NewLink(TBenchLabel& aLabel, TKZLinkType aType, TXY aFrom, TXY aTo, int16_t F = 0, int16_t T = 0) {
    // In a fresh label the two points become items 1 and 2 and the link item 3. Tests that call
    // this after making other items must shift those positions, as the unbound text test does with
    // item 4.
    const int32_t from = NewPoint(aLabel, aFrom).InID();
    const int32_t to = NewPoint(aLabel, aTo).InID();
    auto& link = *aLabel.NewItem<TFakeLink>();
    link.SetLinkType(aType);
    link.SetFromID(from);
    link.SetToID(to);
    link.SetFromIndex(F);
    link.SetToIndex(T);
    // The route comes last because it depends on the type, on both ends and on both side numbers
    // set above.
    link.CalcLinkPoints(true);
    return link;
}

// A link between two nodes, (10, 10)-(30, 20) and (50, 40)-(70, 50) mm, measured.
TFakeLink& LinkTwoNodes(TBenchLabel& aLabel, TKZLinkType aType, int16_t F, int16_t T) {
    // The creation order fixes the positions: From node 1, To node 2, link 3. Tests reach the
    // items by these numbers through GetItem, so a new item has to be made after them.
    TFakeFlow& a = *aLabel.NewItem<TFakeFlow>();
    SetPoints(a, {{10000, 10000}, {30000, 20000}});
    TFakeFlow& b = *aLabel.NewItem<TFakeFlow>();
    SetPoints(b, {{50000, 40000}, {70000, 50000}});
    auto& link = *aLabel.NewItem<TFakeLink>();
    link.SetLinkType(aType);
    link.SetFromID(a.InID());
    link.SetToID(b.InID());
    link.SetFromIndex(F);
    link.SetToIndex(T);
    // These two types keep a route point of their own instead of deriving it wholly from the ends.
    // Point 1 goes to (45, 5) mm, above both nodes, so the link clearly leaves the straight line
    // between them.
    if (aType == ltArc || aType == ltPolyline) link.SetBasePoint(1, 45000, 5000, false);
    link.CalcSize(2);
    return link;
}

TEST(FlowLink, ANewLinkIsAStraightLineWithoutTerminators) {
    TBenchLabel label;
    // The colour is set before the link is made, so both terminator colours checked below show
    // what a new link takes from the label's settings.
    label.Settings().SetFillTermColor(0xFF123456);
    TFakeLink& link = *label.NewItem<TFakeLink>();
    EXPECT_EQ(link.LinkType(), ltDirLine);
    EXPECT_EQ(link.NumLinkPoints(), 0);
    EXPECT_EQ(link.FromType(), TKZVTermType::ttNone);
    EXPECT_EQ(link.ToType(), TKZVTermType::ttNone);
    EXPECT_EQ(link.FromColor(), 0xFF123456u);
    EXPECT_EQ(link.ToColor(), 0xFF123456u);
    EXPECT_EQ(link.LineType(), TKZLineType::iiSolid);
}

// Walks one link through several types to show what each change does to the stored points. Round
// corners hold 14 points, a polyline keeps however many it finds, an arc holds one and a curve
// none.
TEST(FlowLink, TheLinkTypeSizesTheRoute) {
    TBenchLabel label;
    TFakeLink& link = *label.NewItem<TFakeLink>();
    link.SetLinkType(ltRoundCorner);
    EXPECT_EQ(RouteOf(link), TRoute(14, TXY{0, 0}));
    link.SetBasePoint(2, 700, 800, false);
    link.SetLinkType(ltPolyline);
    ASSERT_EQ(link.NumLinkPoints(), 14);
    // Route points are numbered from 1, so point 2 set above is element 1 here. It survives the
    // change to a polyline.
    EXPECT_EQ(RouteOf(link)[1], TXY(700, 800));
    link.SetLinkType(ltArc);
    EXPECT_EQ(RouteOf(link), TRoute({{0, 0}}));
    link.SetLinkType(ltCurve);
    EXPECT_EQ(link.NumLinkPoints(), 0);
    // A negative side number is stored as 0. With the route now empty, setting point 1 reports
    // false and reading it gives a default point instead of failing.
    link.SetFromIndex(-3);
    EXPECT_EQ(link.FromIndex(), 0);
    EXPECT_FALSE(link.SetBasePoint(1, 1, 1, false));
    EXPECT_EQ(link.GetLinkPoint(1), TKZVPto{});
}

TEST(FlowLink, EndsBindByInternalIDAndNeverRaise) {
    TBenchLabel label;
    TTestPoint& a = NewPoint(label, {1000, 1000});
    auto& text = *label.NewItem<TFakeText>();
    TFakeLink& link = *label.NewItem<TFakeLink>();
    link.SetFromID(a.InID());
    // The cast converts to the interface part of the point item, the same pointer type that
    // FromEnd returns, so the two addresses can be compared.
    EXPECT_EQ(link.FromEnd(), static_cast<IKZVLink*>(&a));
    link.SetToID(99);  // names no item
    EXPECT_EQ(link.ToEnd(), nullptr);
    EXPECT_NO_THROW(link.SetToID(text.InID()));  // an item that cannot be an end
    EXPECT_EQ(link.ToEnd(), nullptr);
    // The ID is kept although no end is bound. Saving and a later relink rely on that, so a failed
    // lookup must not reset it.
    EXPECT_EQ(link.ToID(), text.InID());
}

// A record read on its own carries the IDs but binds no ends. The setter therefore has to look the
// item up even when the ID is unchanged; an early return for equal values would leave the link
// unbound.
TEST(FlowLink, SettingTheSameIDBindsAnEndLeftUnboundByAReader) {
    TBenchLabel label;
    TFakeLink& made = NewLink(label, ltDirLine, {0, 0}, {10000, 0});
    TFakeLink& read = ReadItemBinary<TFakeLink>(label, BinaryOfItem(made));
    EXPECT_EQ(read.FromEnd(), nullptr);
    read.SetFromID(made.FromID());
    EXPECT_NE(read.FromEnd(), nullptr);
}

TEST(FlowLink, UndoOfTheLineTypeAndOfARoutePoint) {
    TBenchLabel label;
    TFakeLink& link = NewLink(label, ltArc, {0, 10000}, {20000, 10000});
    // Making the link may leave undo steps behind. Emptying the list first makes the count of 1
    // below belong to the line type alone.
    label.Clear({TKZVClear::cleUndoRedo}, false);
    link.SetLineType(TKZLineType::ii44);
    ASSERT_EQ(label.UndoCount(), 1);
    label.Undo();
    EXPECT_EQ(link.LineType(), TKZLineType::iiSolid);
    label.Redo();
    EXPECT_EQ(link.LineType(), TKZLineType::ii44);
    // The editor records a route point before it drags it.
    const TRoute before = RouteOf(link);
    // The command has to be added before the point changes, since it is the old route that Undo
    // must bring back. Added afterwards, it would record (10000, 0) as the state to return to.
    TKZVBasePosCmd::AddCommand(link, TKZVBasePosCmd::kRouteKind, 1);
    link.SetBasePoint(1, 10000, 0, true);
    label.Undo();
    EXPECT_EQ(RouteOf(link), before);
    label.Redo();
    EXPECT_EQ(RouteOf(link), TRoute({{10000, 0}}));
    EXPECT_EQ(link.Radio(), 10000);  // the arc follows the restored point
}

// Routing

TEST(FlowLink, RoutesOfTheRoutedTypes) {
    // F and T are the side numbers of the From and To ends, 0 meaning no position. The route lists
    // only the expected points between the ends, and an empty one means the link is drawn straight
    // from end to end or needs no stored points.
    struct Case {
        const char* name;
        TKZLinkType type;
        TXY from, to;
        int16_t F, T;
        TRoute route;
    };
    // Steps between facing sides bend halfway: right to left from x 10000 to 30000 turns at 20000,
    // and 0 to 10001 turns at 5000 because the half is cut to a whole number. Equal sides go 5000
    // beyond the outer end: top to top at 10000 and 30000 runs at y 5000, bottom to bottom at
    // 35000. A vertical side meeting a horizontal one needs a single corner, such as (0, 30000)
    // for top to left.
    const Case cases[] = {
        {"right, then down", ltLeftRightTopBottom, {0, 0}, {20000, 10000}, 0, 0, {{20000, 0}}},
        {"level ends", ltLeftRightTopBottom, {0, 0}, {20000, 0}, 0, 0, {}},
        {"down, then right", ltTopBottomLeftRight, {0, 0}, {20000, 10000}, 0, 0, {{0, 10000}}},
        {"arc a gap above the lower end", ltArc, {0, 10000}, {20000, 0}, 0, 0, {{10000, 5000}}},
        {"top to top", ltStepLineTwoPto, {0, 10000}, {20000, 30000}, 3, 3, {{0, 5000}, {20000, 5000}}},
        {"right to left", ltStepLineTwoPto, {10000, 0}, {30000, 20000}, 7, 15, {{20000, 0}, {20000, 20000}}},
        {"right to left, level", ltStepLineTwoPto, {10000, 0}, {30000, 0}, 7, 15, {}},
        {"no positions", ltStepLineTwoPto, {0, 0}, {10001, 5000}, 0, 0, {{5000, 0}, {5000, 5000}}},
        {"bottom to bottom", ltStepLineTwoPto, {0, 10000}, {20000, 30000}, 11, 11, {{0, 35000}, {20000, 35000}}},
        {"top to left", ltStepLineTwoPto, {0, 10000}, {20000, 30000}, 3, 15, {{0, 30000}}},
        {"top to bottom", ltStepLineTwoPto, {0, 30000}, {20000, 10000}, 3, 11, {{0, 20000}, {20000, 20000}}},
        {"right to top", ltStepLineTwoPto, {0, 10000}, {20000, 30000}, 7, 3, {{20000, 10000}}},
        {"bottom to top", ltStepLineTwoPto, {0, 10000}, {20000, 30000}, 11, 3, {{0, 20000}, {20000, 20000}}},
        {"top to right", ltStepLineTwoPto, {0, 10000}, {20000, 30000}, 3, 7, {{0, 30000}}},
        {"straight", ltDirLine, {0, 0}, {20000, 10000}, 0, 0, {}},
        {"curve", ltCurve, {0, 0}, {20000, 10000}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        EXPECT_EQ(RouteOf(NewLink(label, c.type, c.from, c.to, c.F, c.T)), c.route) << c.name;
    }
}

// No step rule covers a From end on the left side (15), so a recalculation leaves the stored point
// alone. The point (123, 456) is one that no rule would produce, which makes an unwanted
// recalculation visible.
TEST(FlowLink, AStepFromTheLeftSideKeepsItsRoute) {
    TBenchLabel label;
    TFakeLink& link = NewLink(label, ltStepLineTwoPto, {0, 0}, {20000, 10000}, 15, 7);
    ASSERT_EQ(link.NumLinkPoints(), 1);
    link.SetBasePoint(1, 123, 456, false);
    link.CalcLinkPoints(true);
    EXPECT_EQ(RouteOf(link), TRoute({{123, 456}}));
}

TEST(FlowLink, RoundCornersTurnIntoTheToEndFromItsSide) {
    TBenchLabel label;
    TFakeLink& link = NewLink(label, ltRoundCorner, {0, 0}, {60000, 30000});
    // With the two ends these 14 points make 16, which is one start and three more for each of
    // five cubics. The bends sit around the middle column x = 30000, and the first and last three
    // points are 3000 apart along the level runs at y 0 and y 30000.
    const TRoute expected = {{3000, 0},      {6000, 0},      {9000, 0},      {29000, 375},   {29250, 500},
                             {30000, 12000}, {30000, 13500}, {30000, 16500}, {30000, 18000}, {30750, 29500},
                             {31000, 29625}, {51000, 30000}, {54000, 30000}, {57000, 30000}};
    EXPECT_EQ(RouteOf(link), expected);
    // Mirrored ends give the route turned half about the middle.
    TFakeLink& back = NewLink(label, ltRoundCorner, {60000, 30000}, {0, 0});
    TRoute mirrored;
    // The order stays the same, because point k of the swapped link is point k of the first one
    // turned about (30000, 15000): (3000, 0) becomes (57000, 30000).
    for (const auto& [x, y] : expected) mirrored.emplace_back(60000 - x, 30000 - y);
    EXPECT_EQ(RouteOf(back), mirrored);
}

TEST(FlowLink, TheRendererRecomputesTheRouteAndTheArcAfterAMove) {
    TBenchLabel label;
    TFakeLink& link = NewLink(label, ltLeftRightTopBottom, {0, 0}, {20000, 10000});
    auto& to = static_cast<TTestPoint&>(*label.SearchItem(link.ToID(), false));
    SetPoints(to, {{30000, 20000}});
    // The corner takes its x from the To end and its y from the From end, so after the end is
    // placed at (30000, 20000) this call has to turn the old corner (20000, 0) into (30000, 0).
    link.CalcSize(2);
    EXPECT_EQ(RouteOf(link), TRoute({{30000, 0}}));
    EXPECT_EQ(link.BoundsRect(), TKZVRect::Create(0, 0, 30000, 20000));

    TFakeLink& arc = NewLink(label, ltArc, {0, 10000}, {20000, 10000});
    arc.SetBasePoint(1, 10000, 0, true);  // the circle of radius 10000 about (10000, 10000)
    // Centre and radius are right straight after the point is set, with no CalcSize in between.
    // The two ends and the new point all lie 10000 from (10000, 10000).
    EXPECT_EQ(std::pair(arc.Cx(), arc.Cy()), TXY(10000, 10000));
    EXPECT_EQ(arc.Radio(), 10000);
}

// A move of the whole link takes the route it keeps along, as far as its own
// point went (a grid step included), and records it; a routed link's route
// is left to its ends.
TEST(FlowLink, AMoveOfTheWholeLinkCarriesTheRouteItKeeps) {
    struct Case {
        const char* name;
        TKZLinkType type;
        int64_t grid;    // 0: none
        TXY byMoveSize;  // how far the route goes by 3 mm right and 2 mm up
        TXY byMove;
    };
    // On the grid, point 1 would go from (10000, 27500) to (13000, 25500) and snaps to (15000,
    // 25000), a shift of (5000, -2500). The whole route takes that one shift, so point 2 goes from
    // (20000, 25000) to (25000, 22500) and is not snapped itself. Move takes no grid, so its
    // column holds the plain shift. The step expects no shift because its ends stay where they
    // are.
    const Case cases[] = {
        {"a polyline", ltPolyline, 0, {3000, -2000}, {3000, -2000}},
        {"a polyline on a 5 mm grid", ltPolyline, 5000, {5000, -2500}, {3000, -2000}},  // (10, 27.5) to (15, 25)
        {"an arc", ltArc, 0, {3000, -2000}, {3000, -2000}},
        {"a step", ltStepLineTwoPto, 0, {0, 0}, {0, 0}},
    };
    const auto moved = [](const TRoute& aRoute, TXY aBy) {
        TRoute route = aRoute;
        for (auto& [x, y] : route) x += aBy.first, y += aBy.second;
        return route;
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        TFakeLink& link = NewLink(label, c.type, {0, 30000}, {40000, 20000});
        if (c.type == ltPolyline) {
            // Both points lie on the straight line between the ends, which falls 10000 over 40000:
            // y is 25000 at x 20000 and 27500 at x 10000. The second one hits the leg from the
            // From end and so becomes point 1, the one the grid case is worked out from.
            ASSERT_TRUE(link.InsertPoint(20000, 25000, 100)) << c.name;
            ASSERT_TRUE(link.InsertPoint(10000, 27500, 100)) << c.name;
        }
        // Drops the steps left by building the link, so that the Undo below meets the move and
        // nothing older.
        label.Clear({TKZVClear::cleUndoRedo}, false);
        const TRoute before = RouteOf(link);
        link.MoveSize(TKZVMoveOpt::moAll, true, 3000, -2000, c.grid, c.grid);
        EXPECT_EQ(RouteOf(link), moved(before, c.byMoveSize)) << c.name;
        label.Undo();
        EXPECT_EQ(RouteOf(link), before) << c.name << ": undone";
        // Starts again from the undone route. The arguments are millimetres here, so 3 and -2 mean
        // the same 3000 and -2000 as above.
        link.Move(3, -2, TKZVMoveOpt::moAll);
        EXPECT_EQ(RouteOf(link), moved(before, c.byMove)) << c.name << ": in the display unit";
    }
}

// Outside a group too, a move of a link that keeps its route is one step:
// one undo gives back its points and its route.
TEST(FlowLink, AMoveOfTheWholeLinkIsOneUndoStep) {
    // These are the two types whose route is carried along by a move, so both the link's own
    // points and its route have to come back from a single step.
    for (const TKZLinkType type : {ltPolyline, ltArc}) {
        SCOPED_TRACE(static_cast<int>(type));
        TBenchLabel label;
        TFakeLink& link = LinkTwoNodes(label, type, 1, 3);
        label.Clear({TKZVClear::cleUndoRedo}, false);
        const QByteArray before = KZVItemSnapshot(link);
        link.MoveSize(TKZVMoveOpt::moAll, true, 3000, -2000, 0, 0);
        const QByteArray moved = KZVItemSnapshot(link);
        // Without a visible change the comparison after Undo would pass even if nothing had been
        // recorded.
        ASSERT_NE(moved, before);
        label.Undo();
        EXPECT_EQ(KZVItemSnapshot(link), before);
        // An empty list after one Undo proves that the points and the route were not recorded as
        // two steps.
        EXPECT_TRUE(label.IsUndoEmpty()) << "one step";
        label.Redo();
        EXPECT_EQ(KZVItemSnapshot(link), moved);
    }
}

TEST(FlowLink, ArrowsOfRoutedLinksPointIntoTheSideOfTheirEnd) {
    TBenchLabel label;
    for (TKZLinkType type : {ltStepLineTwoPto, ltCurve, ltLeftRightTopBottom}) {
        TFakeLink& link = NewLink(label, type, {0, 0}, {10000, 10000}, 0, 3);
        TKZVBase w1, w2;
        // Whatever the neighbouring point, an end on the top side (3) points downwards.
        for (TKZVBase neighbour : {TKZVBase{0, 0}, TKZVBase{20000, 10000}}) {
            ASSERT_TRUE(link.CalcArrow({10000, 10000}, neighbour, 1500, 3, w1, w2));
            // 1500 x cos(3 pi / 8) = 574, 1500 x sin(3 pi / 8) = 1386
            EXPECT_EQ(std::pair(w1.X, w1.Y), TXY(9426, 8614)) << static_cast<int>(type);
            EXPECT_EQ(std::pair(w2.X, w2.Y), TXY(10574, 8614)) << static_cast<int>(type);
        }
        // A size of 0 leaves no wings to compute, which is reported as false.
        EXPECT_FALSE(link.CalcArrow({10000, 10000}, {0, 0}, 0, 3, w1, w2));
    }
    // A straight link's arrow follows the line from the neighbouring point.
    TFakeLink& line = NewLink(label, ltDirLine, {0, 0}, {10000, 0});
    TKZVBase w1, w2;
    ASSERT_TRUE(line.CalcArrow({10000, 0}, {0, 0}, 1500, 3, w1, w2));
    // The wings lie 1386 back along the line and 574 to either side, so x is 10000 - 1386 = 8614.
    // Side 3 is passed here too but has no effect on a straight link; on the routed types above it
    // decides the direction.
    EXPECT_EQ(std::pair(w1.X, w1.Y), TXY(8614, 574));
    EXPECT_EQ(std::pair(w2.X, w2.Y), TXY(8614, -574));
}

TEST(FlowLink, ACurveDependsOnItsEndsOnly) {
    TBenchLabel label;
    TFakeLink& link = NewLink(label, ltCurve, {10000, 10000}, {50000, 30000}, 3, 11);
    TKZVBase a, b;
    // For top to bottom the controls sit at half height, straight above or below their ends: y is
    // (10000 + 30000) / 2 = 20000. The horizontal S further down uses half the width instead, x =
    // (10000 + 50000) / 2 = 30000.
    link.CurveControls(a, b);  // a vertical S from the top to the bottom side
    EXPECT_EQ(std::pair(a.X, a.Y), TXY(10000, 20000));
    link.SetToIndex(3);  // the rule leaves top to top open: the horizontal S
    link.CurveControls(a, b);
    EXPECT_EQ(std::pair(a.X, a.Y), TXY(30000, 10000));
    EXPECT_EQ(std::pair(b.X, b.Y), TXY(30000, 30000));
    // The copy starts unbound and gets nothing but its two ends back. Equal SVG then shows that a
    // curve needs no stored points, neither in the record nor from a recalculation.
    TFakeLink& read = ReadItemBinary<TFakeLink>(label, BinaryOfItem(link));
    read.SetFromID(link.FromID());
    read.SetToID(link.ToID());
    EXPECT_EQ(SvgOf(read), SvgOf(link));
}

// Hit tests

TEST(FlowLink, HitTestsFollowTheDrawnLine) {
    struct Case {
        const char* name;
        int64_t x, y;
        bool hit;
    };
    // The tolerance is 500 for every case, so a point 300 beside a leg is a hit and one 600 beside
    // it is not. The grown bounds reject points beyond an end: a line ending at x 10000 reaches to
    // 10500, so 11000 is out.
    const auto check = [](TFakeLink& aLink, std::initializer_list<Case> aCases) {
        for (const Case& c : aCases) EXPECT_EQ(aLink.IsPointIn(500, c.x, c.y), c.hit) << c.name;
    };
    TBenchLabel label;
    // Legs (0, 0)-(10000, 0), (10000, 0)-(10000, 10000), (10000, 10000)-(20000, 10000).
    check(NewLink(label, ltStepLineTwoPto, {0, 0}, {20000, 10000}), {{"first leg", 5000, 300, true},
                                                                     {"middle leg", 10300, 5000, true},
                                                                     {"last leg", 15000, 9700, true},
                                                                     {"empty lower left corner", 2000, 9800, false},
                                                                     {"empty upper right corner", 18000, 200, false}});
    check(NewLink(label, ltDirLine, {0, 0}, {10000, 0}), {{"on a horizontal line", 5000, 300, true},
                                                          {"beside it", 5000, 600, false},
                                                          {"outside the grown bounds", 11000, 0, false}});
    // The second of the five drawn cubics, (L3, L4, L5, L6), at t = 1/2: its points summed 1, 3, 3, 1 over 8.
    TFakeLink& round = NewLink(label, ltRoundCorner, {0, 0}, {60000, 30000});
    const TRoute r = RouteOf(round);
    // Element 2 of the list is L3, as the route numbers start at 1. With (9000, 0), (29000, 375),
    // (29250, 500) and (30000, 12000) the sums are 213750 and 14625, which give the point (26718,
    // 1828) after the division by 8.
    const int64_t mx = (r[2].first + 3 * r[3].first + 3 * r[4].first + r[5].first) / 8;
    const int64_t my = (r[2].second + 3 * r[3].second + 3 * r[4].second + r[5].second) / 8;
    check(round, {{"on the drawn curve", mx, my, true}, {"far from it", 15000, 25000, false}});
    // The controls are (10000, 0) and (10000, 10000), so halfway along the curve x is (30000 +
    // 30000 + 20000) / 8 = 10000 and y is (30000 + 10000) / 8 = 5000.
    check(NewLink(label, ltCurve, {0, 0}, {20000, 10000}),
          {{"middle of the S", 10000, 5000, true}, {"off the S", 3000, 8000, false}});
    TFakeLink& arc = NewLink(label, ltArc, {0, 10000}, {20000, 10000});
    arc.SetBasePoint(1, 10000, 0, true);
    // The circle has its centre at (10000, 10000) and radius 10000. The first point is 200 inside
    // its top; the second is 9000 away from the line, since an arc is hit on its stroke and not in
    // its inside.
    check(arc, {{"top of the arc", 10000, 200, true}, {"centre", 10000, 9000, false}});
}

// Both ends coincide, so the leg has no direction to project a point on. The distance to the
// shared point decides instead: 300 is within the tolerance of 500 and 600 is not.
TEST(FlowLink, LegsWithoutLengthAreHitAtTheirPoint) {
    TBenchLabel label;
    TFakeLink& link = NewLink(label, ltDirLine, {5000, 5000}, {5000, 5000});
    EXPECT_TRUE(link.IsPointIn(500, 5300, 5000));
    EXPECT_FALSE(link.IsPointIn(500, 5600, 5000));
}

TEST(FlowLink, APolylineTakesANewPointOnTheLegHit) {
    TBenchLabel label;
    TFakeLink& link = NewLink(label, ltArc, {0, 0}, {20000, 0});
    // Going through an arc is what gives the polyline one point to start from, because the change
    // of type keeps it.
    link.SetLinkType(ltPolyline);
    link.SetBasePoint(1, 10000, 10000, false);
    ASSERT_TRUE(link.InsertPoint(15000, 5000, 100));  // on the leg to the To end
    ASSERT_TRUE(link.InsertPoint(5000, 5000, 100));   // on the leg from the From end
    EXPECT_EQ(RouteOf(link), TRoute({{5000, 5000}, {10000, 10000}, {15000, 5000}}));
    // The first leg runs along y = x, and (5000, 9000) lies about 2828 from it, far over the
    // tolerance of 100. The straight link below refuses even a point exactly on its line, as it
    // holds no route.
    EXPECT_FALSE(link.InsertPoint(5000, 9000, 100));
    link.SetLinkType(ltDirLine);
    EXPECT_FALSE(link.InsertPoint(10000, 0, 100));
}

TEST(FlowLink, QuarterTurnsTurnTheRoute) {
    TBenchLabel label;
    TFakeLink& link = *label.NewItem<TFakeLink>();
    link.SetLinkType(ltArc);
    link.SetBasePoint(1, 10000, 20000, false);
    const auto w = static_cast<int64_t>(label.Measure().GetSize(TKZVMeasureType::mtLabelWidth, true));
    const auto h = static_cast<int64_t>(label.Measure().GetSize(TKZVMeasureType::mtLabelHeight, true));
    link.RotateLeft();
    // A left turn takes (x, y) to (y, h - x), so (10000, 20000) becomes (20000, h - 10000). The
    // right turn takes (x, y) to (w - y, x). Turning one item does not swap the label's width and
    // height, so the two turns cancel out only when w equals h.
    EXPECT_EQ(RouteOf(link), TRoute({{20000, h - 10000}}));
    link.RotateRight();
    EXPECT_EQ(RouteOf(link), TRoute({{w - (h - 10000), 20000}}));
}

// Records and loading

TEST(FlowLink, LinksOfEveryTypeLoadRelinkedWithTheirBounds) {
    for (TKZLinkType type : {ltDirLine, ltLeftRightTopBottom, ltTopBottomLeftRight, ltStepLineTwoPto, ltArc, ltCurve,
                             ltPolyline, ltRoundCorner}) {
        TBenchLabel label;
        TFakeLink& link = LinkTwoNodes(label, type, 7, 3);
        link.SetToType(TKZVTermType::ttFillArrow);
        const TKZVRect bounds = link.BoundsRect();
        // An unmeasured link would make the comparison of bounds below pass with two empty
        // rectangles.
        ASSERT_FALSE(bounds.IsEmpty()) << static_cast<int>(type);

        const QByteArray binary = label.SaveBinary();
        const QString json = label.GetJsonString(false);
        TBenchLabel fromBinary, fromJson;
        fromBinary.LoadBinary(binary);
        fromJson.LoadJson(json.toUtf8());
        // Saving again right after loading must give the same bytes and the same text, so
        // relinking the ends and finding the bounds must not alter any stored value.
        EXPECT_EQ(fromBinary.SaveBinary(), binary) << static_cast<int>(type);
        EXPECT_EQ(fromJson.GetJsonString(false), json) << static_cast<int>(type);
        for (TBenchLabel* loaded : {&fromBinary, &fromJson}) {
            auto& read = static_cast<TFakeLink&>(*loaded->GetItem(3));
            EXPECT_NE(read.FromEnd(), nullptr);
            EXPECT_NE(read.ToEnd(), nullptr);
            EXPECT_EQ(read.BoundsRect(), bounds) << static_cast<int>(type);
            EXPECT_EQ(SvgOf(read), SvgOf(link)) << static_cast<int>(type);
        }
        // Deleting an end takes the link with it.
        fromBinary.DeleteItem(fromBinary.GetItem(2), true);
        // Item 2 is the To node. With it and the link gone, the From node alone is left.
        EXPECT_EQ(fromBinary.ItemsCount(), 1);
    }
}

TEST(FlowLink, ALabelWithALinkToAMissingItemSavesLoadsExportsAndIsHit) {
    TBenchLabel label;
    TTestPoint& a = NewPoint(label, {1000, 1000});
    auto& link = *label.NewItem<TFakeLink>();
    link.SetLinkType(ltStepLineTwoPto);
    link.SetFromID(a.InID());
    // No item has this ID, so the link has one bound end and cannot be drawn or hit, not even at
    // the From point itself. Every later step has to cope with the null end, and the arrow set
    // below must not be drawn either.
    link.SetToID(77);
    link.SetFromType(TKZVTermType::ttArrow);
    link.CalcSize(2);
    EXPECT_EQ(SvgOf(link), QString());
    EXPECT_FALSE(link.IsPointIn(500, 1000, 1000));

    TBenchLabel fromBinary, fromJson;
    fromBinary.LoadBinary(label.SaveBinary());
    fromJson.LoadJson(label.GetJsonString(false).toUtf8());
    for (TBenchLabel* loaded : {&fromBinary, &fromJson}) {
        ASSERT_EQ(loaded->ItemsCount(), 2);
        auto& read = static_cast<TFakeLink&>(*loaded->GetItem(2));
        EXPECT_EQ(read.ToID(), 77);  // kept for a later relink
        EXPECT_EQ(read.ToEnd(), nullptr);
        EXPECT_FALSE(read.IsPointIn(500, 1000, 1000));
        EXPECT_TRUE(IsWellFormedXml(loaded->SVG(TKZVExportSVG::svCurUnitNoMed, 1, true)));
        // The record of the loaded link equals the original one, so the unresolved ID, the
        // terminator and the route all survive the round trip.
        EXPECT_EQ(BinaryOfItem(read), BinaryOfItem(link));
    }
}

TEST(FlowLink, ALinkToAnItemThatCannotBeAnEndLoadsUnbound) {
    TBenchLabel label;
    const int32_t text = label.NewItem<TFakeText>()->InID();
    TFakeLink& link = NewLink(label, ltDirLine, {0, 0}, {10000, 0});
    link.SetToID(text);
    TBenchLabel fromBinary, fromJson;
    EXPECT_NO_THROW(fromBinary.LoadBinary(label.SaveBinary()));
    EXPECT_NO_THROW(fromJson.LoadJson(label.GetJsonString(false).toUtf8()));
    for (TBenchLabel* loaded : {&fromBinary, &fromJson}) {
        // The text, the two points and the link, in that order, which puts the link at position 4.
        // Its To ID does name an item, but one that offers no link interface, so loading has to
        // leave the end null without raising.
        ASSERT_EQ(loaded->ItemsCount(), 4);
        auto& read = static_cast<TFakeLink&>(*loaded->GetItem(4));
        EXPECT_NE(read.FromEnd(), nullptr);
        EXPECT_EQ(read.ToEnd(), nullptr);
        EXPECT_EQ(read.ToID(), text);
    }
}

// The text of the node at a link's end; "unbound" when the end is not bound to a node.
QString EndText(IKZVLink* aEnd) {
    // dynamic_cast gives null for a null end as well as for an end that is no node, so both read
    // as "unbound".
    const auto* node = dynamic_cast<TKZVBaseFlow*>(aEnd);
    return node ? node->Text() : QStringLiteral("unbound");
}

// Nodes in a zigzag, each linked to the next, then links to a missing item and to a text.
TEST(FlowLink, AChainOfLinksOpensWithEveryLinkOnItsOwnNodes) {
    TBenchLabel label;
    int32_t first = 0, before = 0;
    for (int64_t i = 0; i < 12; ++i) {
        TFakeFlow& node = *label.NewItem<TFakeFlow>();
        // Nodes are 10 mm wide and 8 mm high, 15 mm apart, in three rows 25 mm apart. No two share
        // a place, so a link bound to the wrong node gets different bounds.
        SetPoints(node, {{10000 + i * 15000, 10000 + (i % 3) * 25000}, {20000 + i * 15000, 18000 + (i % 3) * 25000}});
        node.SetText(QStringLiteral("node %1").arg(i));
        // 0 marks that there is no earlier node yet. Each later node is linked as soon as it
        // exists, so nodes and links alternate in the saved label and the loader meets ends among
        // links.
        if (before != 0) {
            auto& link = *label.NewItem<TFakeLink>();
            link.SetLinkType(i % 2 ? ltStepLineTwoPto : ltCurve);
            link.SetFromID(before);
            link.SetToID(node.InID());
            link.SetFromIndex(6);
            link.SetToIndex(static_cast<int16_t>(i));
            link.CalcSize(2);
        } else {
            first = node.InID();
        }
        before = node.InID();
    }
    TFakeText& text = *label.NewItem<TFakeText>();
    text.SetText(QStringLiteral("not a node"));
    text.CalcSize(0);
    for (const int32_t to : {9999, text.InID()}) {
        auto& link = *label.NewItem<TFakeLink>();
        link.SetFromID(first);
        link.SetToID(to);
        link.CalcSize(2);
    }
    const QByteArray binary = label.SaveBinary();
    const QByteArray json = label.JsonText(false);
    TBenchLabel fromBinary, fromJson;
    fromBinary.LoadBinary(binary);
    fromJson.LoadJson(json);
    EXPECT_EQ(fromBinary.SaveBinary(), binary);
    EXPECT_EQ(fromJson.JsonText(false), json);
    for (TBenchLabel* opened : {&fromBinary, &fromJson}) {
        ASSERT_EQ(opened->ItemsCount(), label.ItemsCount());
        int links = 0;
        for (int32_t k = 1; k <= label.ItemsCount(); ++k) {
            auto* source = dynamic_cast<TFakeLink*>(label.GetItem(k));
            if (!source) continue;
            ++links;
            // The same position must hold a link again. A cast to a reference throws when it does
            // not, which fails the test at once.
            auto& read = dynamic_cast<TFakeLink&>(*opened->GetItem(k));
            EXPECT_EQ(read.FromID(), source->FromID()) << k;
            EXPECT_EQ(read.ToID(), source->ToID()) << k;
            // Each node has its own text, so equal texts mean the link found its own node in the
            // opened label; a check for non-null would accept any node.
            EXPECT_EQ(EndText(read.FromEnd()), EndText(source->FromEnd())) << k;
            EXPECT_EQ(EndText(read.ToEnd()), EndText(source->ToEnd())) << k;
            EXPECT_EQ(RouteOf(read), RouteOf(*source)) << k;
            const TKZVRect opening = read.BoundsRect();
            EXPECT_EQ(opening, source->BoundsRect()) << k;
            read.CalcBounds();
            EXPECT_EQ(read.BoundsRect(), opening) << k << ": the bounds the open found are those of its ends";
        }
        // Eleven links between twelve nodes and the two with an unusable To end. The count also
        // shows that the loop above did compare links.
        EXPECT_EQ(links, 13);
    }
    // The last two items are the links to 9999 and to the text, so the one before the last is the
    // link whose ID names no item.
    auto& toMissing = static_cast<TFakeLink&>(*fromBinary.GetItem(fromBinary.ItemsCount() - 1));
    EXPECT_EQ(EndText(toMissing.ToEnd()), QStringLiteral("unbound"));
    EXPECT_EQ(EndText(toMissing.FromEnd()), QStringLiteral("node 0"));
}

// The ends a paste binds anew are those every later lookup finds: the first of two items of one ID.
TEST(FlowLink, APasteRelinksToItsNodeBesideARecordReadUnderTheNodesID) {
    TBenchLabel label;
    TFakeLink& link = LinkTwoNodes(label, ltDirLine, 7, 3);
    const TKZVRect bounds = link.BoundsRect();
    TKZVBaseItem& from = *label.GetItem(1);
    // The From node's record read again far away, as host code may read a record: it takes a new ID.
    auto& twin = ReadItemBinary<TFakeFlow>(label, BinaryOfItem(static_cast<TFakeFlow&>(from)));
    // The twin goes far from both nodes so that a link bound to it by mistake would stretch its
    // bounds, which are compared after the paste.
    SetPoints(twin, {{150000, 150000}, {170000, 160000}});
    ASSERT_NE(twin.InID(), from.InID());
    ASSERT_EQ(label.GetItem(4), &twin);
    // Only the To node is copied. The link itself is not pasted, yet the paste relinks ends, and
    // this one has to stay on its first node.
    label.AddToSelection(label.GetItem(2));
    label.CopySelection();
    label.PasteFromMemCopy();
    ASSERT_EQ(label.ItemsCount(), 5);
    EXPECT_EQ(link.BoundsRect(), bounds);
    EXPECT_EQ(link.FromEnd(), dynamic_cast<IKZVLink*>(&from));
}

TEST(FlowLink, DamagedRouteCountsAreRefused) {
    TBenchLabel source;
    const QByteArray good = BinaryOfItem(NewLink(source, ltArc, {0, 0}, {20000, 0}));
    // The record ends with a two-byte point count followed by 16 bytes for each point. An arc has
    // one point, so the count starts 18 bytes before the end.
    const qsizetype count = good.size() - 2 - 16;
    for (const char* bad : {"ffff", "0200", "ff7f"}) {
        TBenchLabel label;
        // The replacement works on a copy, so each round damages a good record afresh. None of the
        // three counts matches the single point that follows it.
        EXPECT_THROW(ReadRecord(label, QByteArray(good).replace(count, 2, QByteArray::fromHex(bad))), EReadError)
            << bad;
        // The reader must not leave a half-read item in the label after throwing.
        EXPECT_EQ(label.ItemsCount(), 0);
    }
}

// SVG

TEST(FlowLinkSvg, LinesPolylinesCurvesAndArcs) {
    struct Case {
        const char* name;
        TKZLinkType type;
        TXY from, to;
        const char* svg;
    };
    // Two ends on one level leave the right-then-down type without a corner, so it is written as a
    // line and not as a polyline. The step bends at x = (10 + 30) / 2 = 20, and the curve has both
    // controls at x = (10 + 50) / 2 = 30.
    const Case cases[] = {
        {"straight",
         ltDirLine,
         {10000, 10000},
         {40000, 30000},
         R"(<line x1="10" y1="10" x2="40" y2="30"  stroke="#000000" stroke-width="0.1"/>)"},
        {"right and down, level ends",
         ltLeftRightTopBottom,
         {10000, 10000},
         {40000, 10000},
         R"(<line x1="10" y1="10" x2="40" y2="10"  stroke="#000000" stroke-width="0.1"/>)"},
        {"step",
         ltStepLineTwoPto,
         {10000, 10000},
         {30000, 20000},
         R"(<polyline points="10,10 20,10 20,20 30,20"  stroke="#000000" fill="none" stroke-width="0.1"/>)"},
        {"curve",
         ltCurve,
         {10000, 10000},
         {50000, 30000},
         R"(<path d="M 10,10 C30 10 30 30 50,30"  stroke="#000000" stroke-width="0.1" fill="transparent"/>)"},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        EXPECT_EQ(SvgText(NewLink(label, c.type, c.from, c.to)), c.svg) << c.name;
    }
}

TEST(FlowLinkSvg, AnArcOverHalfATurnTakesTheLargeArc) {
    TBenchLabel label;
    // The circle of radius 12500 about (10000, 17500), through the ends and below them.
    TFakeLink& arc = NewLink(label, ltArc, {0, 10000}, {20000, 10000});
    arc.SetBasePoint(1, 10000, 30000, true);
    // Seen from the centre, half the chord is 10000 against a radius of 12500, about 53 degrees.
    // The way through the bottom therefore covers about 254 degrees and needs the large-arc flag.
    // The sign of the sweep gives only the direction, hence the absolute value.
    ASSERT_GT(std::abs(arc.Sweep()), std::numbers::pi);
    // The ends lie on the circle at single-precision angles: the first X is a hair off 0.
    EXPECT_EQ(SvgText(arc), R"(<path d="M 0.00,10 A 12.50,12.50 0 1,0 20,10"  stroke="#000000" fill="none" )"
                            R"(stroke-width="0.1"/>)");
    // This point lies on the same circle, 17500 - 12500 = 5000, so radius and ends stay as they
    // were and only the two flags tell the small arc from the large one.
    arc.SetBasePoint(1, 10000, 5000, true);  // above: the small arc
    ASSERT_LT(std::abs(arc.Sweep()), std::numbers::pi);
    EXPECT_NE(SvgText(arc).find(" 0 0,1 "), std::string::npos) << SvgText(arc);
}

TEST(FlowLinkSvg, TheFromArrowOfAStepFollowsItsFirstLeg) {
    TBenchLabel label;
    label.Settings().SetTermColor(0xFF00FF00);
    TFakeLink& link = NewLink(label, ltStepLineTwoPto, {10000, 10000}, {30000, 20000});
    link.SetFromType(TKZVTermType::ttFillArrow);
    link.SetColor(0xFFFF0000);
    const QStringList svg = SvgOf(link).split(u'\n');
    // The line comes first and the From terminator second; the To end has none.
    ASSERT_EQ(svg.size(), 2);
    QString along, across;
    const float size = label.Settings().TermSize();
    // The expected arrow is aimed at (20, 10), the first route point. The second call aims at the
    // To end (30, 20) instead, to prove that the two directions give different text and the
    // comparison can tell them apart.
    KZVSvgTerminator(TKZVTermType::ttFillArrow, TKZVExportSVG::svCurUnitNoMed, 0xFF00FF00, 10, 10, 20, 10, 0.1f, 1,
                     size, link.FromColor(), 8, false, along);
    KZVSvgTerminator(TKZVTermType::ttFillArrow, TKZVExportSVG::svCurUnitNoMed, 0xFF00FF00, 10, 10, 30, 20, 0.1f, 1,
                     size, link.FromColor(), 8, false, across);
    EXPECT_EQ(svg[1], along);  // stroked with the label's terminator colour
    EXPECT_NE(svg[1], across);
    // On an arc the terminator takes the link's colour.
    TFakeLink& arc = NewLink(label, ltArc, {0, 10000}, {20000, 10000});
    arc.SetColor(0xFFFF0000);
    arc.SetToType(TKZVTermType::ttFillArrow);
    arc.CalcSize(2);
    const QStringList arcSvg = SvgOf(arc).split(u'\n');
    ASSERT_EQ(arcSvg.size(), 2);
    EXPECT_TRUE(arcSvg[1].contains(QStringLiteral("stroke=\"#FF0000\""))) << arcSvg[1].toStdString();
}

TEST(FlowLinkSvg, ARoundCornerLinkWithoutRouteWritesItsTerminatorsOnly) {
    TBenchLabel label;
    TFakeLink& made = NewLink(label, ltRoundCorner, {0, 0}, {60000, 30000});
    made.SetFromType(TKZVTermType::ttCircle);
    const QStringList svg = SvgOf(made).split(u'\n');
    ASSERT_EQ(svg.size(), 2);
    EXPECT_TRUE(svg[0].startsWith(QStringLiteral("<path d=\"M 0,0 C 3,0 6,0 9,0 ")));
    EXPECT_TRUE(
        svg[0].endsWith(QStringLiteral(" 57,30 60,30\"  stroke=\"#000000\" fill=\"none\" stroke-width=\"0.1\" "
                                       "stroke-linecap=\"round\" />")))
        << svg[0].toStdString();
    QByteArray record = BinaryOfItem(made);
    // Cuts off the point count and the 14 points of 16 bytes, then writes a count of zero. The
    // result is a valid record of a round-corner link that has no route.
    record.chop(2 + 14 * 16);
    record.append(QByteArray::fromHex("0000"));
    TFakeLink& read = ReadItemBinary<TFakeLink>(label, record);
    // Binding the ends does not compute a route, so the curve stays out and the circle at the From
    // end is all that is written, without an empty line in front of it.
    read.SetFromID(made.FromID());
    read.SetToID(made.ToID());
    EXPECT_EQ(SvgOf(read), svg[1]);
}

TEST(FlowLinkSvg, AnInchLabelWritesTheNumbersOfAMillimetreOne) {
    for (TKZLinkType type :
         {ltDirLine, ltLeftRightTopBottom, ltTopBottomLeftRight, ltStepLineTwoPto, ltArc, ltCurve, ltRoundCorner}) {
        TBenchLabel mm, inch(TKZVUnits::unINCH);
        TFakeLink& a = NewLink(mm, type, {10000, 10000}, {40000, 30000}, 7, 15);
        TFakeLink& b = NewLink(inch, type, {10000, 10000}, {40000, 30000}, 7, 15);
        for (TFakeLink* link : {&a, &b}) {
            link->SetFromType(TKZVTermType::ttFillArrow);
            link->SetToType(TKZVTermType::ttSquare);
            // Measured after the terminators are set. Both labels hold the same stored
            // coordinates, so any difference in the text could come only from the unit of the
            // label.
            link->CalcSize(2);
        }
        EXPECT_EQ(SvgText(a), SvgText(b)) << static_cast<int>(type);
    }
}

TEST(FlowLink, APastedLinkJoinsThePastedNodes) {
    TBenchLabel label;
    TFakeFlow& a = *label.NewItem<TFakeFlow>();
    SetPoints(a, {{10000, 10000}, {30000, 20000}});
    TFakeFlow& b = *label.NewItem<TFakeFlow>();
    SetPoints(b, {{50000, 40000}, {70000, 50000}});
    auto& link = *label.NewItem<TFakeLink>();
    link.SetLinkType(ltStepLineTwoPto);
    link.SetFromID(a.InID());
    link.SetToID(b.InID());
    link.SetFromIndex(7);
    link.SetToIndex(15);
    link.CalcSize(2);
    // The casts give the list one element type, which the compiler cannot deduce from nodes and a
    // link together.
    for (TKZVBaseItem* item :
         {static_cast<TKZVBaseItem*>(&a), static_cast<TKZVBaseItem*>(&b), static_cast<TKZVBaseItem*>(&link)})
        label.AddToSelection(item);
    label.CopySelection();
    label.PasteFromMemCopy();
    ASSERT_EQ(label.ItemsCount(), 6);
    auto& pasted = static_cast<TFakeLink&>(*label.GetItem(6));
    // The copies follow the originals in the same order, so the nodes are items 4 and 5 and the
    // link is item 6. Its IDs must name the copies; kept unchanged they would tie it to the
    // original nodes.
    EXPECT_EQ(pasted.FromID(), label.GetItem(4)->InID());
    EXPECT_EQ(pasted.ToID(), label.GetItem(5)->InID());
    const int64_t step = label.BaseMoveInc();
    TKZVRect moved = link.BoundsRect();
    // A paste shifts the copies by the label's step on both axes. Since ends and route go the same
    // way, the bounds and each route point differ from the original by exactly that step.
    moved.Offset(step, step);
    EXPECT_EQ(pasted.BoundsRect(), moved);
    TRoute route;
    for (const auto& [x, y] : RouteOf(link)) route.emplace_back(x + step, y + step);
    EXPECT_EQ(RouteOf(pasted), route);
}

}  // namespace
