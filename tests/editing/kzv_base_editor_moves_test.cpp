#include "core/kzv_capabilities.h"
#include "items/kzv_base_arc.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

using enum TKZVEdAction;
using enum TKZVEdState;
using enum TKZVMoveType;
using enum TKZVChangeCode;

namespace {

// A rectangle from (x, y), 10 mm by 5 mm.
TKZVBaseItem* Box(TEditorHost& h, int64_t x, int64_t y) { return h.label.AddBaseRectangle(x, y, 10000, 5000); }

TKZVPtoA Moved(const TKZVPtoA& aPoints, int64_t dx, int64_t dy) {
    TKZVPtoA moved = aPoints;
    for (TKZVPto& p : moved) p = {p.bX + dx, p.bY + dy};
    return moved;
}

}  // namespace

TEST(EditorMoves, ADragMovesTheSelectionAndItsReleaseEndsTheMove) {
    TEditorHost h;
    TKZVBaseItem* a = Box(h, 10000, 10000);
    const TKZVPtoA start = PointsOf(*a);
    h.Play({Press(12000, 12000)});  // selects
    h.Play({Press(12000, 12000)});  // on the selection: a move starts
    EXPECT_EQ(h.label.Action(), eaMove);
    EXPECT_EQ(TEdActions::EdMoveType(), mtObjects);
    EXPECT_EQ(h.Heard(ccPointSelect), 1) << "code 18";
    h.Forget();
    h.Play({Drag(13000, 12500), Drag(15000, 14000), Drag(17000, 15000), Release(17000, 15000)});
    EXPECT_EQ(PointsOf(*a), Moved(start, 5000, 3000));
    EXPECT_EQ(h.InspectorHeard(ccParaBinding), 1) << "code 12: the move ended";
    EXPECT_EQ(h.label.Action(), eaSelection);
    EXPECT_EQ(h.view.Codes.back(), static_cast<int>(ccAction));
    EXPECT_FALSE(h.label.UndoGroupOpen());
}

// A text's move, which a host sets for a text, drags as a move does; its
// release opens the text for typing.
TEST(EditorMoves, ADragDuringATextsMoveMovesTheText) {
    TEditorHost h;
    TKZVBaseItem* text = h.label.AddBaseText(10000, 10000);
    h.label.SetSelection(text, TKZVItemState::isSelected);
    const TKZVPtoA start = PointsOf(*text);
    TEdActions::SetMove(mtText, 0, h.label.EditInfo());
    h.Play({Tool(eaMoveText), Press(11000, 11000)});
    ASSERT_EQ(h.label.Action(), eaMoveText);
    h.Play({Drag(13000, 12000), Drag(15000, 14000), Release(15000, 14000)});
    EXPECT_EQ(PointsOf(*text), Moved(start, 4000, 3000));
    EXPECT_EQ(h.label.Action(), eaEdText);
}

TEST(EditorMoves, ADragStopsAtTheLabelEdge) {
    TEditorHost h;
    TKZVBaseItem* a = Box(h, 85000, 10000);
    h.Play({Press(86000, 11000), Press(86000, 11000), Drag(96000, 11000), Release(96000, 11000)});
    EXPECT_EQ(a->GetPoint(2).bX, 100000);
}

// The caption gap's points of an arrow line without a caption stay at the
// origin: only its ends keep it on the label.
TEST(EditorMoves, AnArrowLineWithoutACaptionIsDraggedLeftAndUp) {
    TEditorHost h;
    h.label.BeginUpdate(true);  // measured as the editor's items are
    TKZVBaseItem* arrow = h.label.AddBaseArrowLine(20000, 10000, 60000, 30000);
    h.label.EndUpdate();
    h.Play({Press(40000, 20000), Press(40000, 20000), Drag(37000, 18000), Drag(35000, 15000), Release(35000, 15000)});
    EXPECT_EQ(arrow->GetPoint(1), (TKZVPto{15000, 5000}));
    EXPECT_EQ(arrow->GetPoint(2), (TKZVPto{55000, 25000}));
    h.Play({Press(35000, 15000), Drag(0, 0), Release(0, 0)});
    EXPECT_EQ(arrow->GetPoint(1), (TKZVPto{0, 0})) << "as far as the label's edge";
}

// A link's own point rests at the origin: its route alone keeps it on the
// label, so a selection that holds it moves and sizes every way.
TEST(EditorMoves, ASelectionThatHoldsALinkMovesLeftAndUpAndShrinksFromItsEastEdge) {
    struct Case {
        const char* name;
        std::vector<THostStep> steps;
        TKZVPtoA first, second;  // the nodes' points after the move
    };
    const int64_t step = TEditorHost().label.BaseMoveInc();
    const Case cases[] = {
        {"left by an arrow key",
         {Key(-1, 0)},
         {{20000 - step, 20000}, {60000 - step, 40000}},
         {{100000 - step, 60000}, {140000 - step, 80000}}},
        {"up by a drag",
         {Press(30000, 30000), Drag(30000, 27000), Drag(30000, 25000), Release(30000, 25000)},
         {{20000, 15000}, {60000, 35000}},
         {{100000, 55000}, {140000, 75000}}},
        {"shrunk from its east edge",
         {Handle(mtE, 1, 140000, 70000), Drag(135000, 70000), Drag(130000, 70000), Release(0, 0)},
         {{20000, 20000}, {50000, 40000}},
         {{100000, 60000}, {130000, 80000}}},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        FillLinkedNodes(h.label);
        h.Play({Press(5000, 5000), Release(150000, 95000)});  // a band around all three
        ASSERT_EQ(h.label.SelectionCount(), 3) << c.name;
        h.Play(c.steps);
        EXPECT_EQ(PointsOf(*h.Item(1)), c.first) << c.name;
        EXPECT_EQ(PointsOf(*h.Item(2)), c.second) << c.name;
        auto& link = dynamic_cast<IKZVLinkEnds&>(*h.Item(3));
        const int64_t middle = (c.first[1].bX + c.second[0].bX) / 2;
        EXPECT_EQ(link.GetLinkPoint(1).bX, middle) << c.name << ": the link follows";
    }
}

// The label's own move, in the display unit, keeps the link by its route too.
TEST(EditorMoves, TheLabelsMoveOfASelectionThatHoldsALinkGoesLeftAndUp) {
    struct Case {
        const char* name;
        float dx, dy;  // mm
        TKZVPto firstCorner;
    };
    const Case cases[] = {{"left", -5, 0, {15000, 20000}}, {"up", 0, -5, {20000, 15000}}};
    for (const Case& c : cases) {
        TEditorHost h;
        FillLinkedNodes(h.label);
        h.Play({Press(5000, 5000), Release(150000, 95000)});
        ASSERT_EQ(h.label.SelectionCount(), 3) << c.name;
        EXPECT_TRUE(h.label.MoveSelection(c.dx, c.dy, true)) << c.name;
        EXPECT_EQ(h.Item(1)->GetPoint(1), c.firstCorner) << c.name;
    }
}

namespace {

// A box from P1 to P2 (micrometres) with one side past an edge of the 100 x 60 mm label.
struct TPastBox {
    TKZVPto P1, P2;
};
const TPastBox kPastRight{{60000, 20000}, {105000, 30000}};
const TPastBox kPastLeft{{-5000, 20000}, {40000, 30000}};
const TPastBox kPastTop{{20000, -5000}, {40000, 20000}};
const TPastBox kPastBottom{{20000, 40000}, {40000, 65000}};

// An item that spans the box, of a kind whose editor moves clamp in a way of
// their own: a rectangle by ClampResize, a polyline by ClampToLabel, a line
// point by point. The premise asserted: it lies past the edge.
struct TEdgeItem {
    const char* name;
    TKZVBaseItem* (*make)(TEditorHost&, const TKZVPto&, const TKZVPto&);
};

constexpr TEdgeItem kEdgeItems[] = {
    {"rectangle", [](TEditorHost& h, const TKZVPto& a,
                     const TKZVPto& b) { return h.label.AddBaseRectangle(a.bX, a.bY, b.bX - a.bX, b.bY - a.bY); }},
    // Its first point at the far corner, as a host's point setter leaves it.
    {"rectangle from its far corner",
     [](TEditorHost& h, const TKZVPto& a, const TKZVPto& b) {
         TKZVBaseItem* box = h.label.AddBaseRectangle(a.bX, a.bY, b.bX - a.bX, b.bY - a.bY);
         box->SetPoint(1, b);
         box->SetPoint(2, a);
         return box;
     }},
    {"polyline",
     [](TEditorHost& h, const TKZVPto& a, const TKZVPto& b) {
         return h.label.AddBasePolyLine({a.bX, a.bY, b.bX, b.bY, a.bX, b.bY});
     }},
    {"line", [](TEditorHost& h, const TKZVPto& a, const TKZVPto& b) { return h.Line(a.bX, a.bY, b.bX, b.bY); }},
};

// The item of aKind over aBox, selected alone, with no history.
TKZVBaseItem* SelectedPastTheEdge(TEditorHost& h, const TEdgeItem& aKind, const TPastBox& aBox) {
    TKZVBaseItem* item = aKind.make(h, aBox.P1, aBox.P2);
    h.label.SetSelection(item, TKZVItemState::isSelected);
    h.Forget();
    return item;
}

void ExpectPastTheEdge(const TKZVBaseItem& aItem, const TPastBox& aBox) {
    const TKZVRect r = aItem.BoundsRect();
    ASSERT_EQ(r, TKZVRect::Create(aBox.P1.bX, aBox.P1.bY, aBox.P2.bX, aBox.P2.bY));
    ASSERT_TRUE(r.Left < 0 || r.Top < 0 || r.Right > 100000 || r.Bottom > 60000);
}

// A move of the selected item by (dx, dy) steps of Unit micrometres, from the
// item's centre, which lies on the label. A key moves along one axis only.
struct TEdgeGesture {
    const char* name;
    int64_t unit;
    bool oneAxis;
    void (*play)(TEditorHost&, const TKZVPto& aCentre, int dx, int dy);
};

}  // namespace

// A move toward an edge that the item already lies past moves nothing along
// that axis, and records nothing when nothing moves; the other axis and a
// move back toward the label go as asked.
TEST(EditorMoves, AMoveTowardAnEdgeAlreadyPassedMovesNothingAlongThatAxis) {
    const TEdgeGesture gestures[] = {
        {"the label's MoveSelection", 5000, false,
         [](TEditorHost& h, const TKZVPto&, int dx, int dy) {
             h.label.MoveSelection(5.0f * static_cast<float>(dx), 5.0f * static_cast<float>(dy), true);
         }},
        {"an arrow key", TEditorHost().label.BaseMoveInc(), true,
         [](TEditorHost& h, const TKZVPto&, int dx, int dy) { h.Play({Key(dx, dy)}); }},
        {"an arrow key on the grid", 1000, true,
         [](TEditorHost& h, const TKZVPto&, int dx, int dy) { h.Play({Key(dx, dy, 1000, 1000)}); }},
        {"a drag", 5000, false,
         [](TEditorHost& h, const TKZVPto& c, int dx, int dy) {
             const int64_t x = c.bX + dx * 5000, y = c.bY + dy * 5000;
             h.Play({Press(c.bX, c.bY), Drag(x, y), Release(x, y)});
         }},
    };
    struct Case {
        const char* name;
        TPastBox box;
        int dx, dy;  // the move asked, in steps
        int ex, ey;  // the move made
    };
    const Case cases[] = {
        {"right, past the right edge", kPastRight, 1, 0, 0, 0},
        {"right and down, past the right edge", kPastRight, 1, 1, 0, 1},
        {"left, back from past the right edge", kPastRight, -1, 0, -1, 0},
        {"left, past the left edge", kPastLeft, -1, 0, 0, 0},
        {"left and up, past the left edge", kPastLeft, -1, -1, 0, -1},
        {"right, back from past the left edge", kPastLeft, 1, 0, 1, 0},
        {"up, past the top edge", kPastTop, 0, -1, 0, 0},
        {"up and right, past the top edge", kPastTop, 1, -1, 1, 0},
        {"down, back from past the top edge", kPastTop, 0, 1, 0, 1},
        {"down, past the bottom edge", kPastBottom, 0, 1, 0, 0},
        {"down and left, past the bottom edge", kPastBottom, -1, 1, -1, 0},
        {"up, back from past the bottom edge", kPastBottom, 0, -1, 0, -1},
    };
    for (const TEdgeGesture& g : gestures)
        for (const TEdgeItem& kind : kEdgeItems)
            for (const Case& c : cases) {
                if (g.oneAxis && c.dx != 0 && c.dy != 0) continue;
                SCOPED_TRACE(std::string(g.name) + ", " + kind.name + ": " + c.name);
                TEditorHost h;
                TKZVBaseItem* item = SelectedPastTheEdge(h, kind, c.box);
                ASSERT_NO_FATAL_FAILURE(ExpectPastTheEdge(*item, c.box));
                const TKZVPtoA start = PointsOf(*item);
                const TKZVPto centre{(c.box.P1.bX + c.box.P2.bX) / 2, (c.box.P1.bY + c.box.P2.bY) / 2};
                ExpectOneStep(h.label, g.name, [&] { g.play(h, centre, c.dx, c.dy); });
                EXPECT_EQ(PointsOf(*item), Moved(start, c.ex * g.unit, c.ey * g.unit));
                EXPECT_EQ(h.label.IsUndoEmpty(), c.ex == 0 && c.ey == 0) << "a step exactly when it moves";
            }
}

// A handle on a side of a box past the label's edge, dragged further out,
// leaves the side where it is; dragged in, it goes as dragged (ClampResize).
TEST(EditorMoves, AHandlePastTheEdgeGoesNoFurtherOutAndStillComesIn) {
    struct Case {
        const char* name;
        TKZVMoveType handle;
        TPastBox box;
        TKZVPto press;
        int64_t dx, dy;
        TKZVPto p1, p2;  // the box sized
    };
    const TKZVPto r1 = kPastRight.P1, r2 = kPastRight.P2, l1 = kPastLeft.P1, l2 = kPastLeft.P2;
    const TKZVPto t1 = kPastTop.P1, t2 = kPastTop.P2, b1 = kPastBottom.P1, b2 = kPastBottom.P2;
    const Case cases[] = {
        {"E out", mtE, kPastRight, {105000, 25000}, 5000, 0, r1, r2},
        {"E in", mtE, kPastRight, {105000, 25000}, -8000, 0, r1, {97000, 30000}},
        {"W out", mtW, kPastLeft, {-5000, 25000}, -5000, 0, l1, l2},
        {"W in", mtW, kPastLeft, {-5000, 25000}, 8000, 0, {3000, 20000}, l2},
        {"N out", mtN, kPastTop, {30000, -5000}, 0, -5000, t1, t2},
        {"N in", mtN, kPastTop, {30000, -5000}, 0, 8000, {20000, 3000}, t2},
        {"S out", mtS, kPastBottom, {30000, 65000}, 0, 5000, b1, b2},
        {"S in", mtS, kPastBottom, {30000, 65000}, 0, -8000, b1, {40000, 57000}},
        {"SE out, and down", mtSE, kPastRight, r2, 5000, 4000, r1, {105000, 34000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorHost h;
        TKZVBaseItem* box = SelectedPastTheEdge(h, kEdgeItems[0], c.box);
        ASSERT_NO_FATAL_FAILURE(ExpectPastTheEdge(*box, c.box));
        const int64_t x = c.press.bX + c.dx, y = c.press.bY + c.dy;
        ExpectOneStep(h.label, c.name, [&] {
            h.Play({Handle(c.handle, 1, c.press.bX, c.press.bY), Drag(x, y), Release(x, y)});
        });
        EXPECT_EQ(PointsOf(*box), (TKZVPtoA{c.p1, c.p2}));
        EXPECT_EQ(h.label.IsUndoEmpty(), c.p1 == c.box.P1 && c.p2 == c.box.P2) << "a step exactly when it sizes";
    }
}

TEST(EditorMoves, KeyboardMovesStepByTheMoveIncrement) {
    TEditorHost h;
    TKZVBaseItem* a = Box(h, 10000, 10000);
    h.label.SetSelection(a, TKZVItemState::isSelected);
    const TKZVPtoA start = PointsOf(*a);
    h.Forget();
    h.Play({Key(1, 0), Key(0, -1)});
    const int64_t step = h.label.BaseMoveInc();
    EXPECT_EQ(PointsOf(*a), Moved(start, step, -step));
    EXPECT_EQ(h.Heard(ccEditing), 2);
    EXPECT_EQ(h.label.UndoCount(), 2) << "each key is a step of its own";
}

TEST(EditorMoves, AKeyboardGridStepTakesTheFirstItemsMoveAndAStepZeroAxisStays) {
    struct Case {
        const char* name;
        int dx;
        std::vector<TKZVPto> firsts;  // the items' first points
        int64_t moveX;
    };
    const Case cases[] = {
        {"both off the grid", 1, {{1200, 1000}, {2300, 1500}}, 800},
        {"the first on the grid: a whole step forward", 1, {{3000, 1000}, {2300, 1500}}, 1000},
        {"both on the grid, leftwards", -1, {{3000, 1000}, {2000, 1500}}, -1000},
        {"one at the right edge", 1, {{90000, 1000}, {2300, 1500}}, 0},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        std::vector<TKZVBaseItem*> items;
        for (const TKZVPto& p : c.firsts) items.push_back(Box(h, p.bX, p.bY));
        for (TKZVBaseItem* item : items) h.label.AddToSelection(item);
        std::vector<TKZVPtoA> start;
        for (TKZVBaseItem* item : items) start.push_back(PointsOf(*item));
        h.Play({Key(c.dx, 1, 1000, 0)});
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(PointsOf(*items[i]), Moved(start[i], c.moveX, 0)) << c.name;
    }
}

// With both grid steps, an arrow key moves along its own axis alone.
TEST(EditorMoves, AKeyboardGridStepMovesAlongTheKeysAxisAlone) {
    struct Case {
        const char* name;
        int dx, dy;
        TKZVPto first, moved;
    };
    const Case cases[] = {
        {"down, on the grid", 0, 1, {10000, 10000}, {10000, 12000}},
        {"down, off the grid", 0, 1, {10300, 10000}, {10300, 12000}},
        {"up, off the grid", 0, -1, {10300, 10500}, {10300, 10000}},
        {"right, on the grid", 1, 0, {10000, 10000}, {12000, 10000}},
        {"left, off the grid", -1, 0, {10300, 10500}, {10000, 10500}},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        TKZVBaseItem* box = Box(h, c.first.bX, c.first.bY);
        h.label.SetSelection(box, TKZVItemState::isSelected);
        h.Play({Key(c.dx, c.dy, 2000, 2000)});
        EXPECT_EQ(box->GetPoint(1), c.moved) << c.name;
    }
}

namespace {

// How far a box lies past the edges of the 100 x 60 mm label, all four summed.
int64_t PastTheLabelBy(const TKZVRect& r) {
    return std::max<int64_t>(-r.Left, 0) + std::max<int64_t>(-r.Top, 0) + std::max<int64_t>(r.Right - 100000, 0) +
           std::max<int64_t>(r.Bottom - 60000, 0);
}

// Two boxes from the first points given, selected in that order, with no history.
std::array<TKZVBaseItem*, 2> SelectedBoxes(TEditorHost& h, const TKZVPto& aFirst, const TKZVPto& aOther) {
    const std::array<TKZVBaseItem*, 2> boxes{Box(h, aFirst.bX, aFirst.bY), Box(h, aOther.bX, aOther.bY)};
    for (TKZVBaseItem* box : boxes) h.label.AddToSelection(box);
    h.Forget();
    return boxes;
}

}  // namespace

// Ctrl+arrow on a 2 mm grid moves the selection as one, by the move that
// takes the first item's first point to the next grid line ahead, as far as
// every item allows: never against the arrow, never past an edge from the
// label, never further past. Modified stays as found; a press that moves
// nothing records nothing and keeps the redo list.
TEST(EditorMoves, AGridKeyMovesTheSelectionAsOneToTheNextLineAheadAndStopsAtTheEdge) {
    constexpr int64_t kGrid = 2000;
    struct Case {
        const char* name;
        int dx, dy;                 // the arrow
        TKZVPto first, other;       // the boxes' first points, each 10 by 5 mm
        bool firstPast, otherPast;  // the premise: the box lies past an edge
        int64_t move;               // along the arrow's axis, both boxes
    };
    const Case cases[] = {
        {"right, both off the grid", 1, 0, {1200, 1000}, {2300, 7500}, false, false, 800},
        {"left, both off the grid", -1, 0, {11300, 10000}, {20900, 20000}, false, false, -1300},
        {"down, both off the grid", 0, 1, {10300, 10600}, {20000, 21500}, false, false, 1400},
        {"up, both off the grid", 0, -1, {10000, 10700}, {20000, 21500}, false, false, -700},
        {"right, the other nearer a line behind", 1, 0, {10300, 10000}, {21900, 20000}, false, false, 1700},
        {"down, the first on a line: the next one", 0, 1, {10000, 10000}, {20000, 21500}, false, false, 2000},
        {"up, both on lines", 0, -1, {10000, 10000}, {20000, 20000}, false, false, -2000},
        {"left, the first 0.5 mm from the left edge", -1, 0, {500, 10000}, {3000, 20000}, false, false, -500},
        {"left, the other 0.5 mm from the left edge", -1, 0, {3000, 20000}, {500, 10000}, false, false, -500},
        {"up, the first 0.5 mm from the top edge", 0, -1, {10000, 500}, {20000, 3000}, false, false, -500},
        {"up, the other 0.5 mm from the top edge", 0, -1, {20000, 3000}, {10000, 500}, false, false, -500},
        {"left, the other past the left edge", -1, 0, {3000, 20000}, {-500, 10000}, false, true, 0},
        {"up, the other past the top edge", 0, -1, {20000, 3000}, {10000, -500}, false, true, 0},
        {"left, the first past the left edge", -1, 0, {-500, 10000}, {3000, 20000}, true, false, 0},
        {"up, the first past the top edge", 0, -1, {10000, -500}, {20000, 3000}, true, false, 0},
        {"right, back from past the left edge", 1, 0, {-500, 10000}, {3000, 20000}, true, false, 500},
        {"down, back from past the top edge", 0, 1, {20000, -2500}, {10000, 10600}, true, false, 500},
        {"right, the other 0.5 mm from the right edge", 1, 0, {10300, 10000}, {89500, 20000}, false, false, 500},
        {"down, the other 0.2 mm from the bottom edge", 0, 1, {10000, 10300}, {20000, 54800}, false, false, 200},
        {"right, the other on the right edge", 1, 0, {10300, 10000}, {90000, 20000}, false, false, 0},
        {"down, the other past the bottom edge", 0, 1, {10000, 10300}, {20000, 56000}, false, true, 0},
        {"up, back from past the bottom edge", 0, -1, {10000, 10300}, {20000, 56000}, false, true, -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorHost h;
        const std::array<TKZVBaseItem*, 2> boxes = SelectedBoxes(h, c.first, c.other);
        // A step undone, for the redo list a press that moves nothing keeps.
        boxes[0]->MoveSize(TKZVMoveOpt::moAll, true, 1000, 1000, -1, -1);
        h.label.Undo();
        // Modified follows the page set-up alone; found set in every other case.
        const bool found = (&c - cases) % 2 != 0;
        if (found)
            h.label.SetModified();
        else
            h.label.ClearModified();
        h.view.Codes.clear();
        ASSERT_TRUE(h.label.IsUndoEmpty());
        ASSERT_FALSE(h.label.IsRedoEmpty());
        ASSERT_EQ(PastTheLabelBy(boxes[0]->BoundsRect()) > 0, c.firstPast);
        ASSERT_EQ(PastTheLabelBy(boxes[1]->BoundsRect()) > 0, c.otherPast);
        const TKZVPtoA start[] = {PointsOf(*boxes[0]), PointsOf(*boxes[1])};
        const TKZVRect bounds[] = {boxes[0]->BoundsRect(), boxes[1]->BoundsRect()};
        bool redoKept = false, modified = false;
        int heard = 0;
        ExpectOneStep(h.label, c.name, [&] {
            h.Play({Key(c.dx, c.dy, kGrid, kGrid)});
            redoKept = !h.label.IsRedoEmpty();
            modified = h.label.Modified();
            heard = h.Heard(ccEditing);
        });
        for (size_t i = 0; i < 2; ++i) {
            const TKZVPto at = boxes[i]->GetPoint(1);
            const int64_t along = c.dx != 0 ? at.bX - start[i][0].bX : at.bY - start[i][0].bY;
            EXPECT_GE(along * (c.dx + c.dy), 0) << "box " << i << " moved against the arrow by " << along;
            EXPECT_LE(PastTheLabelBy(boxes[i]->BoundsRect()), PastTheLabelBy(bounds[i]))
                << "box " << i << " went past an edge or further past";
            EXPECT_EQ(PointsOf(*boxes[i]), Moved(start[i], c.dx != 0 ? c.move : 0, c.dy != 0 ? c.move : 0))
                << "box " << i << " moved by " << along << ", not with the selection by " << c.move;
        }
        const bool moves = c.move != 0;
        EXPECT_EQ(h.label.IsUndoEmpty(), !moves) << "a step exactly when it moves";
        EXPECT_EQ(redoKept, !moves) << "the redo list";
        EXPECT_EQ(modified, found) << "Modified as found";
        EXPECT_EQ(heard, moves ? 1 : 0) << "the editing code";
    }
}

TEST(EditorMoves, MoveGridEditorSnapsTheSelectionToTheNearestCrossing) {
    TEditorHost h;
    TKZVBaseItem* a = Box(h, 10300, 10200);
    TKZVBaseItem* b = Box(h, 5000, 3000);
    h.label.AddToSelection(a);
    h.label.AddToSelection(b);
    h.Forget();
    // the crossing (21000, 14000); the smaller pending move per axis is a's
    EXPECT_TRUE(h.editor.MoveGridEditor(20600, 14400, 1000, 1000));
    EXPECT_EQ(a->GetPoint(1), (TKZVPto{21000, 14000}));
    EXPECT_EQ(b->GetPoint(1), (TKZVPto{15700, 6800})) << "by the same move";
    EXPECT_EQ(h.Heard(ccEditing), 1);
    EXPECT_FALSE(h.editor.MoveGridEditor(21000, 14000, 1000, 1000)) << "already there";
}

// The first item's first point goes to the crossing; the others move with it
// as far as each allows, none past an edge or further past.
TEST(EditorMoves, MoveGridEditorMovesTheSelectionAsOneAsFarAsEveryItemAllows) {
    struct Case {
        const char* name;
        TKZVPto first, other;  // the boxes' first points, each 10 by 5 mm
        bool otherPast;        // the premise: the other box lies past an edge
        TKZVPto cursor;        // on a 1 mm grid
        TKZVPto move;          // both boxes
    };
    const Case cases[] = {
        {"the other beyond the crossing", {10000, 10000}, {30000, 10000}, false, {20300, 10200}, {10000, 0}},
        {"the other 5 mm from the right edge", {10000, 10000}, {85000, 30000}, false, {20300, 10200}, {5000, 0}},
        {"the other past the left edge", {30000, 20000}, {-500, 10000}, true, {20300, 20200}, {0, 0}},
        {"back from past the left edge", {10000, 20000}, {-500, 10000}, true, {12300, 20200}, {2000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorHost h;
        const std::array<TKZVBaseItem*, 2> boxes = SelectedBoxes(h, c.first, c.other);
        ASSERT_EQ(PastTheLabelBy(boxes[0]->BoundsRect()), 0);
        ASSERT_EQ(PastTheLabelBy(boxes[1]->BoundsRect()) > 0, c.otherPast);
        const TKZVPtoA start[] = {PointsOf(*boxes[0]), PointsOf(*boxes[1])};
        const bool moves = c.move != TKZVPto{0, 0};
        ExpectOneStep(h.label, c.name,
                      [&] { EXPECT_EQ(h.editor.MoveGridEditor(c.cursor.bX, c.cursor.bY, 1000, 1000), moves); });
        for (size_t i = 0; i < 2; ++i) {
            const TKZVPto at = boxes[i]->GetPoint(1);
            EXPECT_EQ(PointsOf(*boxes[i]), Moved(start[i], c.move.bX, c.move.bY))
                << "box " << i << " moved by " << at.bX - start[i][0].bX << ", " << at.bY - start[i][0].bY;
        }
        EXPECT_EQ(h.label.IsUndoEmpty(), !moves) << "a step exactly when it moves";
    }
}

namespace {

enum class TDragShape { dgBox, dgLine, dgArc };

// How far the points lie from the nearest edge of the 100 x 60 mm label, inside or past it.
int64_t FromTheNearestEdge(const TKZVPtoA& aPoints) {
    int64_t nearest = std::numeric_limits<int64_t>::max();
    for (const TKZVPto& p : aPoints)
        for (const int64_t d : {p.bX, p.bY, 100000 - p.bX, 60000 - p.bY}) nearest = std::min(nearest, std::abs(d));
    return nearest;
}

}  // namespace

// A drag on the grid takes each item's first point to the next line ahead as
// far as the label's edge allows: the edge stops it, off the grid if need
// be, and no point moves against the pointer, nor from the label or further
// past it.
TEST(EditorMoves, AGridDragStopsAtTheLabelEdgeAndNeverTurnsBack) {
    using enum TDragShape;
    struct Case {
        const char* name;
        TDragShape shape;
        int64_t grid;
        TKZVPto by, move;  // the pointer's move; every point's
        bool past;         // the premise: its bounds lie past an edge
        TKZVPtoA at;       // a box's corner (10 by 5 mm), a line's ends, an arc's three points
    };
    // Each lies within a step of an edge, 0.5 mm or less inside or 1 to 1.5 mm past;
    // an arc's circle reaches past the edge, its points do not.
    const TKZVPtoA leftArc{{4500, 26536}, {5964, 32000}, {4500, 33464}};
    const TKZVPtoA topArc{{33464, 4500}, {32000, 5964}, {26536, 4500}};
    const Case cases[] = {
        {"box 0.5 mm from the right edge", dgBox, 3000, {500, 0}, {500, 0}, false, {{89500, 10000}}},
        {"box 0.5 mm from the right edge", dgBox, 2000, {500, 0}, {500, 0}, false, {{89500, 20000}}},
        {"box 0.3 mm from the bottom edge", dgBox, 3000, {0, 200}, {0, 300}, false, {{10000, 54700}}},
        {"box 0.5 mm from the bottom edge", dgBox, 2000, {0, 500}, {0, 500}, false, {{20000, 54500}}},
        {"line leftwards to the left edge", dgLine, 3000, {-300, 0}, {-500, 0}, false, {{10500, 20000}, {500, 20000}}},
        {"line leftwards to the left edge", dgLine, 2000, {-300, 0}, {-500, 0}, false, {{11500, 30000}, {500, 30000}}},
        {"line upwards to the top edge", dgLine, 3000, {0, -300}, {0, -500}, false, {{20000, 10500}, {20000, 500}}},
        {"line upwards to the top edge", dgLine, 2000, {0, -300}, {0, -500}, false, {{30000, 11500}, {30000, 500}}},
        {"box past the left edge, onto it", dgBox, 2000, {500, 0}, {1000, 0}, true, {{-1000, 10000}}},
        {"box past the top edge, onto it", dgBox, 3000, {0, 500}, {0, 1000}, true, {{10000, -1000}}},
        {"arc whose circle is past the left edge", dgArc, 3000, {-500, 0}, {0, 0}, true, leftArc},
        {"arc whose circle is past the left edge", dgArc, 2000, {-500, 0}, {0, 0}, true, leftArc},
        {"arc whose circle is past the top edge", dgArc, 3000, {0, -500}, {0, 0}, true, topArc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on a grid of " + std::to_string(c.grid));
        TEditorHost h;
        const TKZVPtoA& p = c.at;
        TKZVBaseItem* item = c.shape == dgBox ? Box(h, p[0].bX, p[0].bY)
                             : c.shape == dgLine
                                 ? h.label.AddBaseLine(p[0].bX, p[0].bY, p[1].bX, p[1].bY)
                                 : h.label.AddBaseArc(p[0].bX, p[0].bY, p[1].bX, p[1].bY, p[2].bX, p[2].bY);
        SelectItems(h.label, {item});
        h.Forget();
        const TKZVPtoA start = PointsOf(*item);
        const int64_t past = PastTheLabelBy(item->BoundsRect());
        ASSERT_LT(FromTheNearestEdge(start), c.grid) << "the item lies within a step of an edge";
        ASSERT_EQ(past > 0, c.past);
        const TKZVPto at = c.shape == dgArc ? p[1] : MiddleOf(*item);
        h.Play({Press(at.bX, at.bY)});
        ASSERT_EQ(h.label.Action(), eaMove) << "the press is on the item";
        ExpectOneStep(h.label, c.name, [&] {
            h.Play({Drag(at.bX + c.by.bX, at.bY + c.by.bY, c.grid, c.grid), Release(at.bX + c.by.bX, at.bY + c.by.bY)});
        });
        const TKZVPtoA end = PointsOf(*item);
        for (size_t i = 0; i < end.size(); ++i) {
            EXPECT_GE((end[i].bX - start[i].bX) * c.by.bX, 0) << "point " << i + 1 << " moved against the pointer";
            EXPECT_GE((end[i].bY - start[i].bY) * c.by.bY, 0) << "point " << i + 1 << " moved against the pointer";
        }
        EXPECT_LE(PastTheLabelBy(item->BoundsRect()), past) << "from the label or further past";
        EXPECT_EQ(end, Moved(start, c.move.bX, c.move.bY))
            << "moved by " << end[0].bX - start[0].bX << ", " << end[0].bY - start[0].bY;
    }
}

// An arrow key on the grid goes by the rule of a drag on the grid: it takes
// no arc whose circle lies past the left or top edge further past it, though
// the arc's own three points would stay on the label.
TEST(EditorMoves, AGridKeyTakesAnArcNoFurtherPastTheEdgeThanADragDoes) {
    struct Case {
        const char* name;
        TKZVPtoA at;  // the arc's three points
        int dx, dy;
    };
    const Case cases[] = {
        {"left, its circle past the left edge", {{4500, 26536}, {5964, 32000}, {4500, 33464}}, -1, 0},
        {"up, its circle past the top edge", {{33464, 4500}, {32000, 5964}, {26536, 4500}}, 0, -1},
    };
    for (const Case& c : cases)
        for (const int64_t grid : {2000, 3000}) {
            SCOPED_TRACE(std::string(c.name) + " on a grid of " + std::to_string(grid));
            TEditorHost h;
            const TKZVPtoA& p = c.at;
            TKZVBaseItem* arc = h.label.AddBaseArc(p[0].bX, p[0].bY, p[1].bX, p[1].bY, p[2].bX, p[2].bY);
            SelectItems(h.label, {arc});
            h.Forget();
            const TKZVPtoA start = PointsOf(*arc);
            const int64_t past = PastTheLabelBy(arc->BoundsRect());
            ASSERT_GT(past, 0) << "the circle lies past the edge";
            h.Play({Key(c.dx, c.dy, grid, grid)});
            EXPECT_EQ(PointsOf(*arc), start)
                << "moved by " << arc->GetPoint(1).bX - start[0].bX << ", " << arc->GetPoint(1).bY - start[0].bY;
            EXPECT_LE(PastTheLabelBy(arc->BoundsRect()), past) << "further past";
            EXPECT_TRUE(h.label.IsUndoEmpty()) << "no step";
        }
}

TEST(EditorMoves, RadiusDragsKeepTheCircleOnTheLabelAtEveryEdge) {
    struct Case {
        TKZVPto centre;
        TKZVPto cursor;
        int64_t radius;
    };
    const Case cases[] = {
        {{20000, 30000}, {-30000, 30000}, 20000},  // left
        {{80000, 30000}, {150000, 30000}, 20000},  // right
        {{50000, 10000}, {50000, -40000}, 10000},  // top
        {{50000, 50000}, {50000, 110000}, 10000},  // bottom
        {{50000, 30000}, {53000, 34000}, 5000},    // inside: as dragged
        {{50000, 30000}, {53000, 34000}, 5000},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        TKZVBaseItem* circle = h.label.AddBaseCircle(c.centre.bX, c.centre.bY, 2000);
        h.label.SetSelection(circle, TKZVItemState::isSelected);
        h.Play({Handle(mtRadio, 2, c.centre.bX + 2000, c.centre.bY), Drag(c.cursor.bX, c.cursor.bY),
                Release(c.cursor.bX, c.cursor.bY)});
        const int64_t r = c.radius;
        EXPECT_EQ(PointsOf(*circle), (TKZVPtoA{{c.centre.bX - r, c.centre.bY - r}, {c.centre.bX + r, c.centre.bY + r}}))
            << c.centre.bX << "," << c.centre.bY;
    }
}

TEST(EditorMoves, ARadiusDragOnTheGridTakesTheSnappedCursor) {
    TEditorHost h;
    TKZVBaseItem* circle = h.label.AddBaseCircle(50000, 30000, 2000);
    h.label.SetSelection(circle, TKZVItemState::isSelected);
    h.Play({Handle(mtRadio, 2, 52000, 30000), Drag(56300, 30100, 56000, 30000)});
    EXPECT_EQ(circle->GetPoint(2), (TKZVPto{56000, 36000}));
}

TEST(EditorMoves, AnEllipseRadiusDragKeepsTheOtherRadius) {
    TEditorHost h;
    TKZVBaseItem* ellipse = h.label.AddBaseEllipse(50000, 30000, 10000, 5000);
    h.label.SetSelection(ellipse, TKZVItemState::isSelected);
    h.Play({Handle(mtRadioX, 2, 60000, 30000), Drag(64000, 31000), Release(64000, 31000)});
    EXPECT_EQ(PointsOf(*ellipse), (TKZVPtoA{{36000, 25000}, {64000, 35000}}));
    h.Play({Handle(mtRadioY, 2, 50000, 25000), Drag(51000, 22000), Release(51000, 22000)});
    EXPECT_EQ(PointsOf(*ellipse), (TKZVPtoA{{36000, 22000}, {64000, 38000}}));
}

TEST(EditorMoves, APointDraggedOutsideTheLabelKeepsThatCoordinate) {
    TEditorHost h;
    TKZVBaseItem* poly = h.label.AddBasePolyLine({10000, 10000, 20000, 20000, 30000, 10000});
    h.label.SetSelection(poly, TKZVItemState::isSelected);
    h.Play({Handle(mtPolyPoint, 2, 20000, 20000), Drag(150000, 25000)});
    EXPECT_EQ(poly->GetPoint(2), (TKZVPto{20000, 25000}));
    h.Play({Drag(40000, -5000)});
    EXPECT_EQ(poly->GetPoint(2), (TKZVPto{40000, 25000}));
    h.Play({Drag(40000, 55000, 40000, 56000)});  // grid-snapped: taken as it is
    EXPECT_EQ(poly->GetPoint(2), (TKZVPto{40000, 56000}));
    h.Forget();
    h.Play({Release(40000, 55000)});
    EXPECT_EQ(h.InspectorHeard(ccPointMove), 1);
    EXPECT_EQ(h.label.Action(), eaSelection);
    EXPECT_EQ(TEdActions::EdMoveType(), mtPolyPoint) << "the move kind stays";
}

TEST(EditorMoves, AHandleDragResizesAndTheReleaseOrdersTheCorners) {
    TEditorHost h;
    TKZVBaseItem* a = Box(h, 10000, 10000);
    h.label.SetSelection(a, TKZVItemState::isSelected);
    h.Play({Handle(mtSE, 1, 20000, 15000), Drag(25000, 18000)});
    EXPECT_EQ(PointsOf(*a), (TKZVPtoA{{10000, 10000}, {25000, 18000}}));
    h.Play({Drag(5000, 8000), Release(5000, 8000)});  // past the opposite corner
    EXPECT_EQ(PointsOf(*a), (TKZVPtoA{{5000, 8000}, {10000, 10000}}));
    h.Play({Handle(mtE, 1, 10000, 9000), Drag(12000, 30000, 14000, -1), Release(12000, 30000)});
    EXPECT_EQ(PointsOf(*a), (TKZVPtoA{{5000, 8000}, {14000, 10000}})) << "the E handle to its target X only";
}

TEST(EditorMoves, AnArcPointFollowsTheDrag) {
    TEditorHost h;
    auto* arc = dynamic_cast<TKZVBaseArc*>(h.label.AddBaseArc(10000, 20000, 20000, 10000, 30000, 20000));
    ASSERT_NE(arc, nullptr);
    h.label.SetSelection(arc, TKZVItemState::isSelected);
    h.Play({Handle(mtArc, 2, 20000, 10000), Drag(20000, 5000), Release(20000, 5000)});
    EXPECT_EQ(arc->GetPto(2), (TKZVPto{20000, 5000}));
}

// An arc shows the three points it runs through as its handles (one, its
// middle point, fixed, when other items are selected too); the drag of an end
// moves that end and keeps the other, in one step whose undo gives the file back.
TEST(EditorMoves, AnArcsHandlesAreItsThreePointsAndADragMovesOne) {
    struct THandleAt {
        float x, y;  // millimetres
        TKZVSelType type;
        int16_t pos;
    };
    const auto expectHandle = [](TEditorHost& h, int32_t aIndex, TKZVBaseItem* aArc, const THandleAt& aAt) {
        const TKZSelectionValue v = h.label.GetSelPoint(aIndex);
        EXPECT_NEAR(v.X1, aAt.x, 0.001) << aIndex;
        EXPECT_NEAR(v.Y1, aAt.y, 0.001) << aIndex;
        EXPECT_EQ(v.SelType, aAt.type) << aIndex;
        EXPECT_EQ(v.Pos, aAt.pos) << aIndex;
        EXPECT_EQ(v.Item, aArc) << aIndex;
    };
    using enum TKZVSelType;
    TEditorHost h;
    auto* arc = dynamic_cast<TKZVBaseArc*>(h.label.AddBaseArc(20000, 30000, 35000, 15000, 50000, 30000));
    ASSERT_NE(arc, nullptr);
    TKZVBaseItem* box = Box(h, 70000, 40000);
    h.label.SetSelection(arc, TKZVItemState::isSelected);
    ASSERT_EQ(h.label.SelPointCount(), 3);
    expectHandle(h, 1, arc, {20, 30, stArc, 1});
    expectHandle(h, 2, arc, {35, 15, stArc, 2});
    expectHandle(h, 3, arc, {50, 30, stArc, 3});
    h.label.AddToSelection(box);
    h.label.UpdateSelPoints();
    ASSERT_EQ(h.label.SelPointCount(), 1 + 4);
    expectHandle(h, 1, arc, {35, 15, stFixedPoint, 1});

    h.label.SetSelection(arc, TKZVItemState::isSelected);
    h.Forget();
    const QByteArray before = h.label.SaveBinary();
    const TKZSelectionValue end = h.label.GetSelPoint(3);
    h.Play({Handle(mtArc, end.Pos, 50000, 30000), Drag(49000, 32000), Drag(48000, 34000), Release(48000, 34000)});
    ASSERT_EQ(h.label.SelPointCount(), 3);
    expectHandle(h, 1, arc, {20, 30, stArc, 1});
    expectHandle(h, 3, arc, {48, 34, stArc, 3});
    h.label.Undo();
    EXPECT_TRUE(h.label.IsUndoEmpty()) << "one step";
    EXPECT_EQ(h.label.SaveBinary().toHex().toStdString(), before.toHex().toStdString());
}

TEST(EditorMoves, MovesWithoutASelectionDoNothing) {
    struct Case {
        const char* name;
        std::vector<THostStep> script;
    };
    const Case cases[] = {
        {"keyboard grid", {Key(1, 0, 1000, 1000)}},
        {"keyboard", {Key(1, 0)}},
        {"radius", {Handle(mtRadio, 2, 0, 0), Drag(5000, 5000)}},
        {"radius X", {Handle(mtRadioX, 2, 0, 0), Drag(5000, 5000)}},
        {"link curve", {Handle(mtLinkCurve, 1, 0, 0), Drag(5000, 5000)}},
        {"point", {Handle(mtPoint, 1, 0, 0), Drag(5000, 5000)}},
        {"arc", {Handle(mtArc, 1, 0, 0), Drag(5000, 5000)}},
        {"handle", {Handle(mtSE, 1, 0, 0), Drag(5000, 5000)}},
        {"objects", {Handle(mtObjects, 0, 0, 0), Drag(5000, 5000)}},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        Box(h, 10000, 10000);
        h.Forget();
        EXPECT_NO_THROW(h.Play(c.script)) << c.name;
        EXPECT_EQ(h.Heard(ccEditing), 0) << c.name;
        EXPECT_TRUE(h.label.IsUndoEmpty()) << c.name;
        h.Play({Release(5000, 5000)});
        EXPECT_FALSE(h.label.UndoGroupOpen()) << c.name;
    }
    TEditorHost h;
    EXPECT_FALSE(h.editor.MoveGridEditor(5000, 5000, 1000, 1000));
}

TEST(EditorMoves, NoDisplacementIsNoMove) {
    TEditorHost h;
    TKZVBaseItem* a = Box(h, 10000, 10000);
    h.label.SetSelection(a, TKZVItemState::isSelected);
    TEdActions::SetMove(mtObjects, 0, h.label.EditInfo());
    h.Forget();
    h.editor.MoveEditor(0, 0, 1000, 1000, false);
    h.editor.MoveEditor(0, 0, 1000, 1000, true);
    EXPECT_TRUE(h.view.Codes.empty());
    EXPECT_EQ(a->GetPoint(1), (TKZVPto{10000, 10000}));
}

TEST(EditorMoves, ALinkCurveFollowsTheDragAndUndoesInOneStep) {
    TEditorHost h;
    TKZVBaseItem* from = h.label.AddBasePoint(10000, 10000);
    TKZVBaseItem* to = h.label.AddBasePoint(60000, 40000);
    TKZVBaseItem* link = h.label.AddBaseLink(from->InID(), to->InID(), 0, 0, TKZLinkType::ltArc);
    auto* ends = dynamic_cast<IKZVLinkEnds*>(link);
    ASSERT_NE(ends, nullptr);
    ASSERT_GE(ends->NumLinkPoints(), 1);
    h.label.SetSelection(link, TKZVItemState::isSelected);
    h.Forget();
    const TKZVPto before = ends->GetLinkPoint(1);
    h.Play({Handle(mtLinkCurve, 1, before.bX, before.bY), Drag(30000, 5000), Drag(31000, 4000), Release(0, 0)});
    EXPECT_EQ(ends->GetLinkPoint(1), (TKZVPto{31000, 4000}));
    EXPECT_EQ(h.InspectorHeard(ccParaBinding), 0) << "a curve drag ends without code 12";
    h.label.Undo();
    EXPECT_EQ(ends->GetLinkPoint(1), before);
    EXPECT_TRUE(h.label.IsUndoEmpty());
}
