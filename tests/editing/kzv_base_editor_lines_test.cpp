/*
 * Plays tool picks and presses on an editor host and checks what trimming, extending, joining and
 * equidistant copying leave on the label. The larger tests are tables: each case builds its items
 * on a fresh host, plays its presses and compares the label, reduced by Shapes to types and
 * points, with an expected list. That comparison runs in item order, so the order in which a case
 * builds its items is part of the expectation. The smaller tests follow the editor state, the
 * action and the selection from press to press. Coordinates are in micrometres, so 5000 is 5 mm.
 */
#include "core/kzv_base_2ditem.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_base_sector.h"
#include "tests/editing/editor_host.h"

#include <functional>
#include <gtest/gtest.h>

using enum TKZVEdAction;
using enum TKZVEdState;
using enum TKZVItemType;
using enum TKZVChangeCode;

namespace {

// The items of a label as type and points, for comparing a whole label.
struct TShape {
    TKZVItemType Type;
    TKZVPtoA Points;
    // Compares type and points exactly, with no tolerance, so expected values must be the whole
    // micrometres the editor stores.
    bool operator==(const TShape&) const = default;
};

// Item numbers start at 1, hence the inclusive upper bound. A dimension is cut to its first two
// points so that its remaining points do not take part in the comparison.
std::vector<TShape> Shapes(const TEditorHost& h) {
    std::vector<TShape> shapes;
    for (int32_t i = 1; i <= h.label.ItemsCount(); ++i) {
        TKZVPtoA points = PointsOf(*h.Item(i));
        if (h.Item(i)->ItemType() == itDim) points.resize(2);  // the measured points
        shapes.push_back({h.Item(i)->ItemType(), points});
    }
    return shapes;
}

// Lets a failed EXPECT_EQ print readable shapes instead of raw bytes. It has to stay in the
// namespace of TShape, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const TShape& s) {
    os << static_cast<int>(s.Type) << ":";
    for (const TKZVPto& p : s.Points) os << " (" << p.bX << "," << p.bY << ")";
    return os;
}

// The reference circle of the trims: centre (50, 30) mm, radius 10 mm,
// picked at (42929, 37071) on its outline.
void Circle(TEditorHost& h) { h.label.AddBaseCircle(50000, 30000, 10000); }

}  // namespace

// For trim and extend the script presses the reference, ends the picking of references with a
// right press, then presses the target. A join takes its two lines with two presses and no right
// press between them.
TEST(EditorLines, LineEditsCutGrowAndJoinOnlyWhereTheyShould) {
    struct Case {
        const char* name;
        std::function<void(TEditorHost&)> build;  // the reference is the first item
        TKZVEdAction action;
        std::vector<THostStep> script;  // after the tool is picked
        std::vector<TShape> after;
    };
    // Returns a builder instead of drawing at once, because the host does not exist until the case
    // runs. The ends are captured by value, as the builder outlives this call.
    const auto line = [](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        return [=](TEditorHost& h) { h.Line(x1, y1, x2, y2); };
    };
    // Runs a before b, so a's item becomes item 1, the reference, and b's becomes item 2.
    const auto two = [](std::function<void(TEditorHost&)> a, std::function<void(TEditorHost&)> b) {
        return [=](TEditorHost& h) {
            a(h);
            b(h);
        };
    };
    // The pressed side is what a trim removes and what a join keeps. At the tangent, the line at y
    // 20000 touches the circle at x 50000; the press at 65000 removes 50000 to 70000. In the
    // vertical join the lines meet at y 30000; the press at 45000 keeps 30000 to 50000. For
    // extend, "nearer" means nearer to the reference, not to the press: the press at 20000 is
    // closer to the end at 10000, yet the end at 40000 moves to 50000.
    const Case cases[] = {
        {"trim against itself",
         line(30000, 30000, 70000, 30000),
         eaTrim,
         {Press(40000, 30000), Right(0, 0), Press(40000, 30000)},
         {{itLine, {{30000, 30000}, {70000, 30000}}}}},
        {"trim at a tangent cuts the pressed side",
         two(Circle, line(30000, 20000, 70000, 20000)),
         eaTrim,
         {Press(42929, 37071), Right(0, 0), Press(65000, 20000)},
         {{itCircle, {{40000, 20000}, {60000, 40000}}}, {itLine, {{30000, 20000}, {50000, 20000}}}}},
        {"two crossings pressed inside cut the inside out",
         two(Circle, line(30000, 30000, 70000, 30000)),
         eaTrim,
         {Press(42929, 37071), Right(0, 0), Press(50000, 30000)},
         {{itCircle, {{40000, 20000}, {60000, 40000}}},
          {itLine, {{60000, 30000}, {70000, 30000}}},
          {itLine, {{30000, 30000}, {40000, 30000}}}}},
        {"two crossings pressed outside change nothing",
         two(Circle, line(30000, 30000, 70000, 30000)),
         eaTrim,
         {Press(42929, 37071), Right(0, 0), Press(35000, 30000)},
         {{itCircle, {{40000, 20000}, {60000, 40000}}}, {itLine, {{30000, 30000}, {70000, 30000}}}}},
        {"an end inside moves onto the circle and adds no line",
         two(Circle, line(50000, 30000, 70000, 30000)),
         eaTrim,
         {Press(42929, 37071), Right(0, 0), Press(55000, 30000)},
         {{itCircle, {{40000, 20000}, {60000, 40000}}}, {itLine, {{60000, 30000}, {70000, 30000}}}}},
        {"a horizontal target loses the pressed side",
         two(line(50000, 10000, 50000, 50000), line(30000, 30000, 70000, 30000)),
         eaTrim,
         {Press(50000, 15000), Right(0, 0), Press(60000, 30000)},
         {{itLine, {{50000, 10000}, {50000, 50000}}}, {itLine, {{30000, 30000}, {50000, 30000}}}}},
        {"a vertical target loses the pressed side",
         two(line(30000, 30000, 70000, 30000), line(50000, 10000, 50000, 50000)),
         eaTrim,
         {Press(35000, 30000), Right(0, 0), Press(50000, 15000)},
         {{itLine, {{30000, 30000}, {70000, 30000}}}, {itLine, {{50000, 30000}, {50000, 50000}}}}},
        {"a target that only touches the reference keeps its length",
         two(line(50000, 10000, 50000, 50000), line(50000, 30000, 70000, 30000)),
         eaTrim,
         {Press(50000, 15000), Right(0, 0), Press(60000, 30000)},
         {{itLine, {{50000, 10000}, {50000, 50000}}}, {itLine, {{50000, 30000}, {70000, 30000}}}}},
        {"extend moves the nearer end onto the reference",
         two(line(50000, 10000, 50000, 50000), line(10000, 30000, 40000, 30000)),
         eaExtend,
         {Press(50000, 15000), Right(0, 0), Press(20000, 30000)},
         {{itLine, {{50000, 10000}, {50000, 50000}}}, {itLine, {{10000, 30000}, {50000, 30000}}}}},
        {"extend of a crossing line changes nothing",
         two(line(50000, 10000, 50000, 50000), line(40000, 30000, 60000, 30000)),
         eaExtend,
         {Press(50000, 15000), Right(0, 0), Press(45000, 30000)},
         {{itLine, {{50000, 10000}, {50000, 50000}}}, {itLine, {{40000, 30000}, {60000, 30000}}}}},
        {"a join of parallel lines changes nothing",
         two(line(10000, 10000, 40000, 10000), line(10000, 30000, 40000, 30000)),
         eaJoin,
         {Press(20000, 10000), Press(20000, 30000)},
         {{itLine, {{10000, 10000}, {40000, 10000}}}, {itLine, {{10000, 30000}, {40000, 30000}}}}},
        {"a join keeps the pressed side of a vertical line",
         two(line(50000, 10000, 50000, 50000), line(10000, 30000, 40000, 30000)),
         eaJoin,
         {Press(50000, 45000), Press(20000, 30000)},
         {{itLine, {{50000, 30000}, {50000, 50000}}}, {itLine, {{10000, 30000}, {50000, 30000}}}}},
        {"a join keeps the other side when pressed there",
         two(line(50000, 10000, 50000, 50000), line(10000, 30000, 40000, 30000)),
         eaJoin,
         {Press(50000, 15000), Press(20000, 30000)},
         {{itLine, {{50000, 10000}, {50000, 30000}}}, {itLine, {{10000, 30000}, {50000, 30000}}}}},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        c.build(h);
        h.Play({Tool(c.action)});
        h.Play(c.script);
        // Comparing the whole label also catches a stray extra line or a changed reference, not
        // just a wrong target.
        EXPECT_EQ(Shapes(h), c.after) << c.name;
        // Cases that change nothing must also leave the update state and close their undo group,
        // or later edits would run inside them.
        EXPECT_FALSE(h.label.HasState(TKZorvekState::lsUpdating)) << c.name;
        EXPECT_FALSE(h.label.UndoGroupOpen()) << c.name;
    }
}

// The same right press does two jobs, depending on the state: the first ends the picking of
// references and moves on to edExtend, the second leaves the action and drops the selection.
TEST(EditorLines, TrimAndExtendStayForMoreTargetsUntilTheRightPress) {
    TEditorHost h;
    h.Line(50000, 10000, 50000, 50000);
    TKZVBaseItem* a = h.Line(10000, 20000, 40000, 20000);
    TKZVBaseItem* b = h.Line(10000, 40000, 40000, 40000);
    h.Play({Tool(eaExtend), Press(50000, 15000)});
    EXPECT_EQ(h.label.EditorState(), edPickNextRef);
    h.Play({Right(0, 0)});
    EXPECT_EQ(h.label.EditorState(), edExtend);
    // Two targets in a row without another reference press: both lines end at x 40000 and must
    // reach the reference at x 50000.
    h.Play({Press(20000, 20000), Press(20000, 40000)});
    EXPECT_EQ(a->GetPoint(2).bX, 50000);
    EXPECT_EQ(b->GetPoint(2).bX, 50000);
    EXPECT_EQ(h.label.Action(), eaExtend);
    EXPECT_EQ(h.label.SelectionCount(), 1) << "the reference stays";
    h.Play({Right(0, 0)});
    EXPECT_EQ(h.label.Action(), eaSelection);
    EXPECT_EQ(h.label.SelectionCount(), 0);
}

TEST(EditorLines, AJoinEndsTheActionAndClearsTheSelection) {
    TEditorHost h;
    h.Line(50000, 10000, 50000, 50000);
    h.Line(10000, 30000, 40000, 30000);
    h.Play({Tool(eaJoin), Press(50000, 45000)});
    EXPECT_EQ(h.label.EditorState(), edSecondRef);
    // Clears the codes heard so far, so the count of ccAction below belongs to the joining press
    // alone.
    h.Forget();
    h.Play({Press(20000, 30000)});
    EXPECT_EQ(h.label.Action(), eaSelection);
    EXPECT_EQ(h.label.SelectionCount(), 0);
    EXPECT_EQ(h.Heard(ccAction), 1);
}

// The rectangle's corner points (20000, 10000) and (50000, 50000) would, read as a line, cross y
// 30000 at x 35000. A trim that took it as a reference would cut the target there, while the real
// reference at x 80000 does not reach the target. So an unchanged target shows that the rectangle
// was passed over.
TEST(EditorLines, AnItemSelectedBeforeTheEditCountsOnlyWhenTheActionPicksItsType) {
    TEditorHost h;
    TKZVBaseItem* rect = h.label.AddBaseRectangle(20000, 10000, 30000, 40000);  // its diagonal crosses the target
    h.Line(80000, 10000, 80000, 50000);
    TKZVBaseItem* target = h.Line(10000, 30000, 60000, 30000);
    h.label.SetSelection(rect, TKZVItemState::isSelected);
    h.Play({Tool(eaTrim), Press(80000, 15000), Right(0, 0), Press(15000, 30000)});
    EXPECT_EQ(PointsOf(*target), (TKZVPtoA{{10000, 30000}, {60000, 30000}}));
    h.Play({Right(0, 0), Tool(eaJoin)});
    // Selected after the tool this time, so the join starts with a rectangle in the selection and
    // must still pair the two pressed lines.
    h.label.SetSelection(rect, TKZVItemState::isSelected);
    h.Play({Press(80000, 15000), Press(15000, 30000)});
    EXPECT_EQ(PointsOf(*rect), (TKZVPtoA{{20000, 10000}, {50000, 50000}}));
    EXPECT_EQ(PointsOf(*target), (TKZVPtoA{{10000, 30000}, {80000, 30000}})) << "joined to the line";
}

// Both lines pass through the circle's centre, so one press there hits both. Each loses its middle
// part and leaves two outer pieces: one circle and four lines.
TEST(EditorLines, ApplyingAtACrossingOfTwoLinesEditsBoth) {
    TEditorHost h;
    Circle(h);
    h.Line(30000, 20000, 70000, 40000);
    h.Line(30000, 40000, 70000, 20000);
    h.Play({Tool(eaTrim), Press(42929, 37071), Right(0, 0), Press(50000, 30000)});
    // An assertion that stops the test, because the loop below reads items 2 to 5.
    ASSERT_EQ(h.label.ItemsCount(), 5) << "each line split in two";
    for (int32_t i = 2; i <= 5; ++i) {
        const TKZVPto p = h.Item(i)->GetPoint(1), q = h.Item(i)->GetPoint(2);
        // The cuts do not fall on whole micrometres: the circle meets each line about 8944 to
        // either side of x 50000. The check therefore looks for an original end at 30000 or 70000
        // instead of exact cut points.
        const bool outerEnd = p.bX == 30000 || p.bX == 70000 || q.bX == 30000 || q.bX == 70000;
        EXPECT_TRUE(outerEnd) << i;
        // An end at x 50000 would mean that the lines had been cut at each other and not at the
        // circle.
        EXPECT_FALSE(p.bX == 50000 || q.bX == 50000) << i << ": the inside is gone";
    }
}

TEST(EditorLines, EquidistantCopiesGoToTheSideOfThePress) {
    struct Case {
        const char* name;
        std::function<TKZVBaseItem*(TEditorHost&)> build;
        bool preselect;     // selected before the action, or picked as reference
        TKZVPto reference;  // the press that picks it
        TKZVPto side;       // the press that makes the copy
        std::vector<TShape> copies;
    };
    // With a distance of 5 mm, the press chooses the side but not how far the copy goes: the line
    // at y 20000 pressed at y 30000 is copied to y 25000. Circles and sectors change their radius
    // from 10000 to 15000 or 5000. The small rectangle is 8000 wide and an inset takes 5000 from
    // both sides, which would leave a width of -2000, so no copy is made.
    const Case cases[] = {
        {"rectangle, pressed inside: inset",
         [](TEditorHost& h) { return h.label.AddBaseRectangle(20000, 20000, 40000, 30000); },
         false,
         {20000, 30000},
         {40000, 35000},
         {{itRectangle, {{25000, 25000}, {55000, 45000}}}}},
        {"rectangle, pressed outside: outset",
         [](TEditorHost& h) { return h.label.AddBaseRectangle(20000, 20000, 40000, 30000); },
         false,
         {20000, 30000},
         {10000, 35000},
         {{itRectangle, {{15000, 15000}, {65000, 55000}}}}},
        {"rectangle too small to inset: nothing",
         [](TEditorHost& h) { return h.label.AddBaseRectangle(20000, 20000, 8000, 30000); },
         false,
         {20000, 30000},
         {24000, 35000},
         {}},
        {"circle, pressed outside: larger",
         [](TEditorHost& h) { return h.label.AddBaseCircle(50000, 30000, 10000); },
         false,
         {42929, 37071},
         {75000, 30000},
         {{itCircle, {{35000, 15000}, {65000, 45000}}}}},
        {"circle, pressed inside: smaller",
         [](TEditorHost& h) { return h.label.AddBaseCircle(50000, 30000, 10000); },
         false,
         {42929, 37071},
         {52000, 30000},
         {{itCircle, {{45000, 25000}, {55000, 35000}}}}},
        {"sector selected before",
         [](TEditorHost& h) { return h.label.AddBaseSector(50000, 30000, 10000, 30, 90); },
         true,
         {},
         {75000, 30000},
         {{itSector, {{35000, 15000}, {65000, 45000}}}}},
        {"line",
         [](TEditorHost& h) { return h.Line(10000, 20000, 40000, 20000); },
         false,
         {20000, 20000},
         {20000, 30000},
         {{itLine, {{10000, 25000}, {40000, 25000}}}}},
        {"polyline",
         [](TEditorHost& h) {
             // The numbers are x, y pairs: three points with a corner at (40000, 20000). A copy on
             // the outer side moves that corner on both axes, to (45000, 15000), so the two
             // segments still meet.
             return h.label.AddBasePolyLine({10000, 20000, 40000, 20000, 40000, 50000});
         },
         false,
         {20000, 20000},
         {20000, 10000},
         {{itPolyLine, {{10000, 15000}, {45000, 15000}, {45000, 50000}}}}},
        {"arrow line: nothing",
         [](TEditorHost& h) { return h.label.AddBaseArrowLine(10000, 20000, 40000, 20000); },
         true,
         {},
         {20000, 30000},
         {}},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        TKZVBaseItem* ref = c.build(h);
        if (c.preselect) {
            h.Line(5000, 55000, 20000, 55000);  // a reference picked after the selected item
            h.label.SetSelection(ref, TKZVItemState::isSelected);
        }
        // Taken after the extra line is drawn, so the expected list includes that line and a copy
        // of it would show up as a difference.
        const std::vector<TShape> before = Shapes(h);
        // With a preselected item the press lands on the extra line, yet the expected copy is of
        // the selected item.
        const TKZVPto pick = c.preselect ? TKZVPto{10000, 55000} : c.reference;
        h.Play({Tool(eaEquidist), Press(pick.bX, pick.bY)});
        EXPECT_EQ(h.label.EditorState(), edPick1Distance) << c.name;
        h.Play({Press(1000, 1000), Press(6000, 1000)});  // a distance of 5 mm
        EXPECT_EQ(h.label.EditorState(), edPickSide) << c.name;
        h.Forget();
        h.Play({Press(c.side.bX, c.side.bY)});
        std::vector<TShape> expected = before;
        expected.insert(expected.end(), c.copies.begin(), c.copies.end());
        EXPECT_EQ(Shapes(h), expected) << c.name;
        EXPECT_EQ(h.label.Action(), eaSelection) << c.name;
        EXPECT_EQ(h.label.SelectionCount(), 0) << c.name;
        EXPECT_EQ(h.Heard(ccAction), 1) << c.name;
        // Without a copy the last item is one that was there before, so the checks below would say
        // nothing about copying.
        if (c.copies.empty()) continue;
        EXPECT_EQ(h.LastItem()->Layer(), ref->Layer()) << c.name;
        EXPECT_EQ(h.LastItem()->BasePenWidth(), ref->BasePenWidth()) << c.name;
        // Shapes sees a sector as type and points, so its angles need a check of their own.
        if (auto* sector = dynamic_cast<TKZVBaseSector*>(h.LastItem())) {
            EXPECT_EQ(sector->StartAngle(), 30) << c.name;
            EXPECT_EQ(sector->SweepAngle(), 90) << c.name;
        }
    }
}

// Sets the state by hand, skipping the reference and distance presses that normally lead to
// edPickSide, so the press arrives with nothing to copy. It must neither throw nor add an item.
TEST(EditorLines, AnEquidistantPressWithoutASelectionDoesNothing) {
    TEditorHost h;
    h.Play({Tool(eaEquidist)});
    TEdActions::SetState(edPickSide, h.label.EditInfo());
    EXPECT_NO_THROW(h.Play({Press(5000, 5000)}));
    EXPECT_EQ(h.label.ItemsCount(), 0);
}
