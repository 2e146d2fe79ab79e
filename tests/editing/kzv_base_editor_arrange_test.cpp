/*
 * Checks the editor's arrangement commands: quarter turns, equal sizes, spacing and alignment,
 * along with the layer order of items. The commands work on the label's current selection, so the
 * tests fill it first, then compare item corners in micrometres, item records or the saved label.
 * Selection order matters for sizes and alignment, where the first suitable item is the reference;
 * spacing goes by position instead. Gaps are given in millimetres, and -1 asks for even spacing.
 * The tests that walk a table of cases mostly build a new label and editor per case, so that one
 * case cannot lean on another.
 */
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "editing/kzv_base_editor.h"
#include "items/kzv_libsymbol.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The corners of an item spanned by points 1 and 2, in micrometres.
struct Span {
    int64_t x1, y1, x2, y2;
    // Lets EXPECT_EQ compare whole spans, also inside vectors and pairs.
    bool operator==(const Span&) const = default;
};

Span SpanOf(const TKZVBaseItem& aItem) {
    return {aItem.GetPoint(1).bX, aItem.GetPoint(1).bY, aItem.GetPoint(2).bX, aItem.GetPoint(2).bY};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Span;
// without it a failed comparison would print raw bytes.
void PrintTo(const Span& s, std::ostream* os) { *os << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2; }

// A labelling label of 200 x 120 mm with its editor.
class Arrange : public TEditingTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before the label gets its size.
        TEditingTest::SetUp();
        fLabel.Measure().SetLabelSizeMM(200, 120);
    }
    // Takes two corners, as Span does, and hands the label a corner with width and height, so
    // expected spans can be written in the same form as the input.
    TKZVBaseItem* Rect(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        return fLabel.AddBaseRectangle(x1, y1, x2 - x1, y2 - y1);
    }
    void Select(std::initializer_list<TKZVBaseItem*> aItems) { SelectItems(fLabel, aItems); }
    std::vector<std::string> Records() const {
        std::vector<std::string> records;
        // Items are numbered from 1, so the loop runs up to and including ItemsCount.
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i) records.push_back(Record(*fLabel.GetItem(i)));
        return records;
    }

    TKZorvek fLabel;
    // Bound to fLabel, so it must be declared after it: members are built in this order and
    // destroyed in reverse, and the editor never outlives its label.
    TKZVEditor fEditor{fLabel};
};

}  // namespace

TEST_F(Arrange, ATurnOutsideLabellingDoesNothing) {
    fLabel.SetEditorMode(TKZVEditorMode::emDrawing);
    Rect(10000, 20000, 30000, 25000);
    const auto records = Records();
    // The item records alone would not show exchanged sides, so the label's width is compared as
    // well.
    const int64_t width = fLabel.Measure().GetSize(TKZVMeasureType::mtLabelWidth, false);
    fEditor.RotateLeft();
    fEditor.RotateRight();
    EXPECT_EQ(Records(), records);
    EXPECT_EQ(fLabel.Measure().GetSize(TKZVMeasureType::mtLabelWidth, false), width);
}

TEST_F(Arrange, ATurnLeftExchangesTheSidesAndALeftThenARightTurnRestoreEverything) {
    TKZVBaseItem* rect = Rect(10000, 20000, 30000, 25000);
    fLabel.AddBaseLine(0, 0, 50000, 10000);
    fLabel.AddBaseCircle(100000, 60000, 5000);
    fLabel.AddBaseText(40000, 40000);
    const auto records = Records();
    const auto size = [&](TKZVMeasureType t) { return fLabel.Measure().GetSize(t, false); };
    using enum TKZVMeasureType;
    // Kept as paper width, paper height, label width, label height; after one turn the pairs are
    // swapped, hence the indexes 1, 0, 3, 2 below.
    const std::vector<int64_t> sides{size(mtPaperWidth), size(mtPaperHeight), size(mtLabelWidth), size(mtLabelHeight)};

    fEditor.RotateLeft();
    EXPECT_EQ((std::vector<int64_t>{size(mtPaperWidth), size(mtPaperHeight), size(mtLabelWidth), size(mtLabelHeight)}),
              (std::vector<int64_t>{sides[1], sides[0], sides[3], sides[2]}));
    // (x, y) turns to (y, 200 mm - x); the corners are ordered again
    EXPECT_EQ(SpanOf(*rect), (Span{20000, 170000, 25000, 190000}));
    // The turn is kept in the item's angle too, not in its corners alone: (10000, 20000) went to
    // (20000, 190000) and (30000, 25000) to (25000, 170000).
    EXPECT_EQ(rect->Angle(), TKZVAngle::ag90);

    fEditor.RotateRight();
    EXPECT_EQ((std::vector<int64_t>{size(mtPaperWidth), size(mtPaperHeight), size(mtLabelWidth), size(mtLabelHeight)}),
              sides);
    EXPECT_EQ(Records(), records);
}

// A command recorded before a turn would write unturned points into the
// turned label: the turn is undone first.
TEST_F(Arrange, ATurnIsOneStepThatIsUndoneBeforeAnyEarlierEdit) {
    TKZVBaseItem* rect = Rect(10000, 20000, 30000, 25000);
    const Span made = SpanOf(*rect);
    // The earlier edit: a step of its own, which the second undo below takes back.
    rect->MoveSize(TKZVMoveOpt::moAll, true, 5000, 0, 0, 0);
    const Span moved = SpanOf(*rect);
    const QByteArray before = fLabel.SaveBinary();
    fEditor.RotateLeft();
    const QByteArray turned = fLabel.SaveBinary();
    fLabel.Undo();
    EXPECT_EQ(fLabel.SaveBinary(), before);
    // The rectangle is looked up again after an undo, so the check does not depend on the pointer
    // from before it.
    EXPECT_EQ(SpanOf(*FirstOf(fLabel, TKZVItemType::itRectangle)), moved);
    fLabel.Undo();
    EXPECT_EQ(SpanOf(*FirstOf(fLabel, TKZVItemType::itRectangle)), made);
    // The first redo repeats the move and the second the turn; the saved bytes must match, so the
    // redone turn has to work from the moved corners.
    fLabel.Redo();
    fLabel.Redo();
    EXPECT_EQ(fLabel.SaveBinary(), turned);
}

TEST_F(Arrange, SameHeightTakesTheFirstItemWithASizeAndKeepsCirclesRound) {
    TKZVBaseItem* bezier = fLabel.AddBaseBezier({0, 0, 5000, 5000, 10000, 5000, 15000, 0});
    TKZVBaseItem* rect = Rect(20000, 10000, 30000, 18000);
    TKZVBaseItem* circle = fLabel.AddBaseCircle(60000, 60000, 5000);
    TKZVBaseItem* other = Rect(40000, 10000, 45000, 12000);
    const Span curve = SpanOf(*bezier);
    // The curve comes first but gives no size, so the reference is the rectangle, 8000 high and
    // 10000 wide. The items keep their upper left corner and change the opposite one.
    Select({bezier, rect, circle, other});
    fEditor.SameHeight();
    EXPECT_EQ(SpanOf(*bezier), curve);
    EXPECT_EQ(SpanOf(*rect), (Span{20000, 10000, 30000, 18000}));
    EXPECT_EQ(SpanOf(*circle), (Span{55000, 55000, 63000, 63000}));  // as wide as high
    EXPECT_EQ(SpanOf(*other), (Span{40000, 10000, 45000, 18000}));

    fEditor.SameWidth();  // 10 mm from the rectangle
    // The circle was cut to 8000 both ways by the step before; the new width of 10000 must again
    // change its height with it.
    EXPECT_EQ(SpanOf(*circle), (Span{55000, 55000, 65000, 65000}));
    EXPECT_EQ(SpanOf(*other), (Span{40000, 10000, 50000, 18000}));
}

TEST_F(Arrange, HorizontalSpacingNeedsThreeItemsAndPlacesThemByTheGap) {
    struct Case {
        const char* name;
        float gap;
        // The expected places of the second and third rectangle; A has no field because it stays
        // at 10..20 mm in every case.
        Span b, c;
    };
    // A 10..20, B 25..40, C 50.001..55.001: gaps of 5 and 10.001 mm
    for (const Case& c : {Case{"touching", 0, {20000, 0, 35000, 5000}, {35000, 0, 40000, 5000}},
                          Case{"2 mm", 2, {22000, 0, 37000, 5000}, {39000, 0, 44000, 5000}},
                          // 12 mm back from A's end would start B before A: B starts with A
                          Case{"12 mm back", -12, {10000, 0, 25000, 5000}, {13000, 0, 18000, 5000}},
                          Case{"even, 7.5005 mm cut to 7.5", -1, {27500, 0, 42500, 5000}, {50001, 0, 55001, 5000}}}) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        label.Measure().SetLabelSizeMM(200, 120);
        TKZVEditor editor{label};
        TKZVBaseItem* a = label.AddBaseRectangle(10000, 0, 10000, 5000);
        TKZVBaseItem* b = label.AddBaseRectangle(25000, 0, 15000, 5000);
        TKZVBaseItem* last = label.AddBaseRectangle(50001, 0, 5000, 5000);
        // Selected with the rightmost item first, so the result can only be right if the command
        // orders the items by position.
        SelectItems(label, {last, a, b});
        editor.SpaceHorizontal(c.gap);
        EXPECT_EQ(SpanOf(*a), (Span{10000, 0, 20000, 5000}));
        EXPECT_EQ(SpanOf(*b), c.b);
        EXPECT_EQ(SpanOf(*last), c.c);
        EXPECT_EQ(label.GetSelection(1), a);  // the selection in the order of the items
        EXPECT_EQ(label.GetSelection(3), last);

        SelectItems(label, {a, b});
        const auto before = std::pair{SpanOf(*a), SpanOf(*b)};
        editor.SpaceHorizontal(c.gap);
        EXPECT_EQ((std::pair{SpanOf(*a), SpanOf(*b)}), before);
    }
}

TEST_F(Arrange, VerticalSpacingPlacesTwoItemsAndLeavesOverlappingOnesToEvenSpacing) {
    TKZVBaseItem* a = Rect(0, 10000, 5000, 20000);
    TKZVBaseItem* b = Rect(0, 30000, 5000, 40000);
    Select({b, a});
    // Only B moves, although it was selected first: A lies higher and ends at 20000, which is
    // where B now starts.
    fEditor.SpaceVertical(0);
    EXPECT_EQ(SpanOf(*b), (Span{0, 20000, 5000, 30000}));

    TKZVBaseItem* c = Rect(10000, 10000, 15000, 20000);
    TKZVBaseItem* d = Rect(10000, 15000, 15000, 25000);
    TKZVBaseItem* e = Rect(10000, 18000, 15000, 30000);
    // C ends at 20000 and E already starts at 18000, so the room between the outer items is
    // negative even before D's height of 10000 is taken off. Even spacing must then leave the
    // records unchanged.
    Select({c, d, e});
    const auto records = Records();
    fEditor.SpaceVertical(-1);
    EXPECT_EQ(Records(), records);
}

// Even spacing shares the room between the outer items less the overlaps of
// the others, so that every gap comes out alike; items that leave no room
// stay where they are.
TEST_F(Arrange, EvenSpacingSharesTheRoomLessTheOverlaps) {
    struct Case {
        const char* name;
        // 0 spaces across, 1 down; the spans of the second case are those of the first with x and
        // y exchanged.
        int axis;
        Span a, b, c;  // b is placed, a and c stay
        // Where b is expected. In the case without room this equals b: A ends at 30000 and C
        // starts at 40000, which leaves 10000 for an item 35000 wide.
        Span placed;
    };
    // A 10..30, B 25..35 (5 over A), C 60..80: 30 of room between A and C less B's 10, gaps of 10
    const Case cases[] = {
        {"across",
         0,
         {10000, 0, 30000, 5000},
         {25000, 10000, 35000, 15000},
         {60000, 20000, 80000, 25000},
         {40000, 10000, 50000, 15000}},
        {"down",
         1,
         {0, 10000, 5000, 30000},
         {10000, 25000, 15000, 35000},
         {20000, 60000, 25000, 80000},
         {10000, 40000, 15000, 50000}},
        {"across without room",
         0,
         {10000, 0, 30000, 5000},
         {15000, 10000, 50000, 15000},
         {40000, 20000, 60000, 25000},
         {15000, 10000, 50000, 15000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        label.Measure().SetLabelSizeMM(200, 120);
        TKZVEditor editor{label};
        const auto rect = [&](const Span& s) { return label.AddBaseRectangle(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1); };
        TKZVBaseItem* a = rect(c.a);
        TKZVBaseItem* b = rect(c.b);
        TKZVBaseItem* last = rect(c.c);
        SelectItems(label, {a, b, last});
        c.axis == 0 ? editor.SpaceHorizontal(-1) : editor.SpaceVertical(-1);
        EXPECT_EQ(SpanOf(*a), c.a);
        EXPECT_EQ(SpanOf(*b), c.placed);
        EXPECT_EQ(SpanOf(*last), c.c);
    }
}

// Slanted lines, polylines, arcs and links take no part; a vertical line is
// spaced horizontally, and a symbol by its bounds.
TEST_F(Arrange, ItemsWithoutTheAxisStayWhereTheyAre) {
    auto symbol =
        TKZVLibSymbol::AddSymbol(QStringLiteral("Box"), QStringLiteral("shapes"), QString(), TKZVUnits::unMM, 0, 0);
    // Drawn in millimetres, so the placed symbol must come out 10000 micrometres wide, which the
    // extent check below relies on.
    symbol->Rectangle(0, 0, 10, 10);
    fLabel.AddSymbol(std::move(symbol), false);
    TKZVBaseItem* a = Rect(0, 0, 10000, 5000);
    TKZVBaseItem* slanted = fLabel.AddBaseLine(0, 50000, 20000, 60000);
    TKZVBaseItem* poly = fLabel.AddBasePolyLine({0, 70000, 10000, 75000, 20000, 70000});
    TKZVBaseItem* arc = fLabel.AddBaseArc(50000, 80000, 10000, 0.0f, 1.5f);
    TKZVBaseItem* from = fLabel.AddBaseFlow(100000, 80000, 20000, 10000, TKZVFlowType::ftProcess);
    TKZVBaseItem* to = fLabel.AddBaseFlow(150000, 80000, 20000, 10000, TKZVFlowType::ftProcess);
    // The link refers to its two nodes by their ids. The nodes are left out of the selection, so
    // the link's ends have no reason to move.
    TKZVBaseItem* link = fLabel.AddBaseLink(from->InID(), to->InID(), 1, 1, TKZLinkType::ltDirLine);
    // Both ends have the same x, so across it counts as an item of no width: with a gap of 1 mm it
    // goes to 11000, and the next item starts at 12000.
    TKZVBaseItem* upright = fLabel.AddBaseLine(30000, 0, 30000, 10000);
    TKZVBaseItem* sym = fLabel.AddBaseSymbol(50000, 0);
    const std::vector<TKZVBaseItem*> staying{slanted, poly, arc, link};
    std::vector<std::string> before;
    for (TKZVBaseItem* item : staying) before.push_back(Record(*item));
    // The selection mixes items that take part with ones that do not, in no order of position, and
    // puts the leftmost rectangle last.
    Select({sym, slanted, poly, upright, arc, link, a});
    fEditor.SpaceHorizontal(1);
    EXPECT_EQ(SpanOf(*upright), (Span{11000, 0, 11000, 10000}));
    int64_t lo = 0, hi = 0;
    // The symbol is measured by its extent along axis 0, the horizontal one, instead of by points
    // 1 and 2.
    ASSERT_TRUE(sym->AxisExtent(0, lo, hi));
    EXPECT_EQ(lo, 12000);
    EXPECT_EQ(hi, 22000);  // ten millimetres wide
    std::vector<std::string> after;
    for (TKZVBaseItem* item : staying) after.push_back(Record(*item));
    EXPECT_EQ(after, before);
}

// The items that take part are ordered among themselves alone, so that any
// order of a mixed selection places them alike.
TEST_F(Arrange, AMixedSelectionIsPlacedAlikeFromEveryStartingOrder) {
    // Must start sorted: std::next_permutation returns false once it wraps round to the sorted
    // order, so a later start would skip orders.
    std::vector<int> order{0, 1, 2, 3, 4};
    std::vector<std::vector<Span>> results;
    do {
        // The commands move the items, so every order needs a label with the items at their first
        // places.
        TKZorvek label;
        label.Measure().SetLabelSizeMM(200, 120);
        TKZVEditor editor{label};
        std::vector<TKZVBaseItem*> items{
            label.AddBaseRectangle(40000, 0, 10000, 5000), label.AddBaseLine(0, 30000, 20000, 40000),
            label.AddBaseRectangle(5000, 10000, 20000, 5000), label.AddBaseLine(90000, 20000, 90000, 28000),
            label.AddBasePolyLine({0, 50000, 10000, 55000, 20000, 50000})};
        // Emptied first, so that the selection holds the items in exactly the order of this
        // permutation.
        label.ClearSelection(false);
        for (int i : order) label.AddToSelection(items[static_cast<size_t>(i)]);
        editor.SpaceHorizontal(-1);
        editor.SpaceVertical(3);
        std::vector<Span> spans;
        for (TKZVBaseItem* item : items) spans.push_back(SpanOf(*item));
        results.push_back(spans);
    } while (std::next_permutation(order.begin(), order.end()));
    // Comparing with the first result only shows that the orders agree; the fixed spans below show
    // that what they agree on is right.
    for (const auto& r : results) EXPECT_EQ(r, results.front());
    // across: 5..25, 40..50 and the upright line at 90, even gaps of 27.5 mm;
    // down: 0..5 and 10..15, 3 mm apart
    EXPECT_EQ(results.front()[0], (Span{52500, 0, 62500, 5000}));
    // Evenly across, this one is the left outer item and keeps its x; down, it starts 3000 below
    // the first rectangle's end at 5000.
    EXPECT_EQ(results.front()[2], (Span{5000, 8000, 25000, 13000}));
    // 5! orders, which confirms that the loop went through them all.
    EXPECT_EQ(results.size(), 120u);
}

TEST_F(Arrange, AligningMovesEveryItemAfterTheFirstToItsEdge) {
    TKZVBaseItem* a = Rect(10000, 10000, 30000, 20000);
    TKZVBaseItem* b = Rect(50000, 40000, 55000, 45000);
    TKZVBaseItem* c = Rect(0, 60000, 20000, 80000);
    // A single selected item is its own reference and must not move.
    Select({a});
    fEditor.AlignObjects(TKZVObjectAlign::oaRight);
    EXPECT_EQ(SpanOf(*a), (Span{10000, 10000, 30000, 20000}));
    struct Case {
        TKZVObjectAlign align;
        Span b, c;
    };
    // The rectangles are made once, so the cases build on each other and their order counts. Left
    // changes only x, and Top then starts from those x values. At Right, C stays because it is
    // 20000 wide, just like A; at Bottom its height of 20000 puts its top at 0.
    for (const Case& k : {Case{TKZVObjectAlign::oaLeft, {10000, 40000, 15000, 45000}, {10000, 60000, 30000, 80000}},
                          Case{TKZVObjectAlign::oaTop, {10000, 10000, 15000, 15000}, {10000, 10000, 30000, 30000}},
                          Case{TKZVObjectAlign::oaRight, {25000, 10000, 30000, 15000}, {10000, 10000, 30000, 30000}},
                          Case{TKZVObjectAlign::oaBottom, {25000, 15000, 30000, 20000}, {10000, 0, 30000, 20000}}}) {
        SCOPED_TRACE(static_cast<int>(k.align));
        Select({a, b, c});
        fEditor.AlignObjects(k.align);
        EXPECT_EQ(SpanOf(*a), (Span{10000, 10000, 30000, 20000}));
        EXPECT_EQ(SpanOf(*b), k.b);
        EXPECT_EQ(SpanOf(*c), k.c);
    }
}

TEST_F(Arrange, EachOperationUndoesAndRedoesInOneStep) {
    // The lambdas capture nothing, so they convert to plain function pointers.
    const std::pair<const char*, void (*)(TKZVEditor&)> operations[] = {
        {"SameHeight", [](TKZVEditor& e) { e.SameHeight(); }},
        {"SameWidth", [](TKZVEditor& e) { e.SameWidth(); }},
        {"SpaceHorizontal", [](TKZVEditor& e) { e.SpaceHorizontal(1); }},
        {"SpaceVertical", [](TKZVEditor& e) { e.SpaceVertical(-1); }},
        {"AlignObjects", [](TKZVEditor& e) { e.AlignObjects(TKZVObjectAlign::oaBottom); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        TKZorvek label;
        label.Measure().SetLabelSizeMM(200, 120);
        TKZVEditor editor{label};
        // Chosen so that each operation has something to change. Spaced down evenly, for example,
        // the room from 20000 to 70000 less the circle's 16000 leaves gaps of 17000, and the
        // circle moves from 32000 to 37000.
        TKZVBaseItem* a = label.AddBaseRectangle(10000, 10000, 20000, 10000);
        TKZVBaseItem* b = label.AddBaseCircle(60000, 40000, 8000);
        TKZVBaseItem* c = label.AddBaseRectangle(90000, 70000, 5000, 30000);
        SelectItems(label, {a, b, c});
        std::vector<Span> before{SpanOf(*a), SpanOf(*b), SpanOf(*c)};
        // Making the items may have recorded steps already, so the count is taken just before the
        // operation.
        const int32_t steps = label.UndoCount();
        operation(editor);
        const std::vector<Span> done{SpanOf(*a), SpanOf(*b), SpanOf(*c)};
        // Without a change here, the undo below would take back something older and the comparison
        // would mean nothing.
        EXPECT_NE(done, before);
        label.Undo();
        EXPECT_EQ((std::vector<Span>{SpanOf(*a), SpanOf(*b), SpanOf(*c)}), before);
        // Back at the earlier count after one undo: the operation, though it changes several
        // items, was a single step.
        EXPECT_EQ(label.UndoCount(), steps);
        label.Redo();
        EXPECT_EQ((std::vector<Span>{SpanOf(*a), SpanOf(*b), SpanOf(*c)}), done);
    }
}

// Items of one layer compare equal: sorting by layer keeps their order.
TEST_F(Arrange, SortingByLayerKeepsTheOrderOfTheItemsOfOneLayer) {
    TKZVLayer& top = fLabel.AddLayer();
    TKZVBaseItem* high = Rect(0, 0, 1000, 1000);
    // The first item made goes to the added layer, so it has to pass the three others to end up
    // last.
    high->SetLayer(&top);
    TKZVBaseItem* a = Rect(0, 0, 2000, 2000);
    TKZVBaseItem* b = Rect(0, 0, 3000, 3000);
    TKZVBaseItem* c = Rect(0, 0, 4000, 4000);
    fLabel.SetLayerZOrder(true);
    const std::vector<TKZVBaseItem*> order{fLabel.GetItem(1), fLabel.GetItem(2), fLabel.GetItem(3), fLabel.GetItem(4)};
    // The items of the lower layer must keep the order they were made in; a sort that is not
    // stable could exchange them.
    EXPECT_EQ(order, (std::vector<TKZVBaseItem*>{a, b, c, high}));
}

// A code item takes its size from its symbol: no arrangement and no handle
// stretches it, and what is saved reads back the same.
TEST_F(Arrange, TheSizesOfASelectionLeaveTheCodeItemsTheirSize) {
    using enum TKZVMoveType;
    struct Case {
        const char* name;
        bool codeFirst;  // a code item is the reference, else a rectangle
        // A std::function, since the handle gestures capture which handle they pull and a plain
        // function pointer could not hold that.
        std::function<void(TEditorHost&)> run;
    };
    const auto handle = [](TKZVMoveType aMove) {
        // The drag goes 7000 across and 4000 down, so a side handle has movement along its own
        // axis and a corner handle along both. The inner lambda copies aMove because it is called
        // after the outer one has returned.
        return [=](TEditorHost& h) { h.Play({Handle(aMove, 1, 20000, 20000), Drag(27000, 24000), Release(0, 0)}); };
    };
    const Case cases[] = {
        {"the same height", false, [](TEditorHost& h) { h.editor.SameHeight(); }},
        {"the same width", false, [](TEditorHost& h) { h.editor.SameWidth(); }},
        {"the same height as a code", true, [](TEditorHost& h) { h.editor.SameHeight(); }},
        {"the same width as a code", true, [](TEditorHost& h) { h.editor.SameWidth(); }},
        {"the north-west handle", false, handle(mtNW)},
        {"the north handle", false, handle(mtN)},
        {"the north-east handle", false, handle(mtNE)},
        {"the west handle", false, handle(mtW)},
        {"the east handle", false, handle(mtE)},
        {"the south-west handle", false, handle(mtSW)},
        {"the south handle", false, handle(mtS)},
        {"the south-east handle", false, handle(mtSE)},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        h.label.Measure().SetLabelSizeMM(200, 120);
        h.label.BeginUpdate(true);  // measured as the editor's items are
        // Much taller than the codes and narrower than it is high, so as the reference it would
        // visibly stretch them if they followed.
        TKZVBaseItem* tall = h.label.AddBaseRectangle(10000, 10000, 10000, 70000);
        const std::vector<TKZVBaseItem*> codes{
            h.label.AddBaseBarcode(30000, 10000, "123456", TKZVBarType::btCODE39),
            h.label.AddBasePDF417(30000, 50000, "PDF417"),
            h.label.AddBaseDataMatrix(120000, 10000, "DataMatrix"),
            h.label.AddBaseQRCode(120000, 50000, QStringLiteral("QRCode")),
        };
        TKZVBaseItem* small = h.label.AddBaseRectangle(60000, 90000, 5000, 5000);
        h.label.EndUpdate();
        h.label.ClearSelection(false);
        // The item selected first is the reference. Left out here, the rectangle gives that place
        // to the first code, the barcode.
        if (!c.codeFirst) h.label.AddToSelection(tall);
        for (TKZVBaseItem* code : codes) h.label.AddToSelection(code);
        h.label.AddToSelection(small);
        h.label.UpdateSelPoints();
        h.Forget();
        // Reads the points anew at each call, as width and height: the codes may change place, but
        // not size.
        const auto sizes = [&] {
            std::vector<std::pair<int64_t, int64_t>> s;
            for (TKZVBaseItem* code : codes)
                s.emplace_back(code->GetPoint(2).bX - code->GetPoint(1).bX,
                               code->GetPoint(2).bY - code->GetPoint(1).bY);
            return s;
        };
        const auto before = sizes();
        const Span made = SpanOf(*small);
        ExpectOneStep(h.label, c.name, [&] { c.run(h); });
        EXPECT_EQ(sizes(), before) << c.name;
        // Guards against an empty pass: if the command did nothing at all, the codes would keep
        // their size too.
        EXPECT_NE(SpanOf(*small), made) << c.name << ": the rectangle is sized";
    }
}

namespace {

// A selection made on a fresh 200 x 120 mm label, in selection order.
using TSelectionMaker = std::vector<TKZVBaseItem*> (*)(TKZorvek&);

struct TSelectionCase {
    const char* Name;
    TSelectionMaker Make;
};

// Items apart, of other sizes; a mixed selection with items that lay out by
// their size, a circle and linked nodes; items that overlap.
const TSelectionCase kArrangedSelections[] = {
    {"rectangles apart",
     [](TKZorvek& l) {
         return std::vector{l.AddBaseRectangle(10000, 10000, 20000, 10000),
                            l.AddBaseRectangle(50000, 40000, 5000, 5000),
                            l.AddBaseRectangle(90000, 70000, 5000, 30000)};
     }},
    {"a mixed selection",
     [](TKZorvek& l) {
         TKZVBaseItem* para = l.AddBaseParagraph(10000, 10000, 30000, 15000);
         // The cast is to a reference, so an item without the text interface throws std::bad_cast
         // instead of giving a null pointer.
         dynamic_cast<IKZVText&>(*para).SetText(QStringLiteral("Lot"));  // one line, upright and turned
         TKZVBaseItem* from = l.AddBaseFlow(60000, 20000, 20000, 10000, TKZVFlowType::ftProcess);
         TKZVBaseItem* to = l.AddBaseFlow(120000, 70000, 25000, 12000, TKZVFlowType::ftProcess);
         // The paragraph comes first, which makes it the reference for sizes and alignment; the
         // arrow line comes last and takes the colour change in the test below.
         return std::vector{para,
                            l.AddBaseCircle(100000, 40000, 6000),
                            from,
                            to,
                            l.AddBaseLink(from->InID(), to->InID(), 1, 1, TKZLinkType::ltDirLine),
                            l.AddBaseArrowLine(20000, 90000, 60000, 100000)};
     }},
    {"rectangles that overlap",
     [](TKZorvek& l) {
         // The first two overlap by 5 mm on both axes: 10..30 and 25..35 across, 10..20 and 15..25
         // down.
         return std::vector{l.AddBaseRectangle(10000, 10000, 20000, 10000),
                            l.AddBaseRectangle(25000, 15000, 10000, 10000),
                            l.AddBaseRectangle(60000, 50000, 20000, 5000)};
     }},
};

}  // namespace

// Every arrangement command but the quarter turns finds the selection as its
// first press left it: pressed again it records no step, keeps the redo list
// and Modified, and changes no byte. A quarter turn pressed again turns
// again, one step that its undo takes back.
TEST_F(Arrange, AnArrangementCommandPressedAgainRecordsNothing) {
    struct Case {
        const char* Name;
        void (*Press)(TKZVEditor&);
        // Set for the quarter turns, which act on the label as it stands and so have no finished
        // state to find again.
        bool Again;  // a second press changes the label again
    };
    // A gap of -8 mm goes back farther than the 5 mm square is wide. Among the rectangles apart,
    // the square would lie at 22..27 across and plain subtraction would start the third at 19,
    // ahead of it; a second press would then find another order.
    const Case cases[] = {
        {"same height", [](TKZVEditor& e) { e.SameHeight(); }, false},
        {"same width", [](TKZVEditor& e) { e.SameWidth(); }, false},
        {"space across evenly", [](TKZVEditor& e) { e.SpaceHorizontal(-1); }, false},
        {"space across touching", [](TKZVEditor& e) { e.SpaceHorizontal(0); }, false},
        {"space across at 2 mm", [](TKZVEditor& e) { e.SpaceHorizontal(2); }, false},
        {"space across at -3 mm", [](TKZVEditor& e) { e.SpaceHorizontal(-3); }, false},
        {"space across at -8 mm", [](TKZVEditor& e) { e.SpaceHorizontal(-8); }, false},
        {"space down evenly", [](TKZVEditor& e) { e.SpaceVertical(-1); }, false},
        {"space down touching", [](TKZVEditor& e) { e.SpaceVertical(0); }, false},
        {"space down at 3 mm", [](TKZVEditor& e) { e.SpaceVertical(3); }, false},
        {"space down at -3 mm", [](TKZVEditor& e) { e.SpaceVertical(-3); }, false},
        {"space down at -8 mm", [](TKZVEditor& e) { e.SpaceVertical(-8); }, false},
        {"align left", [](TKZVEditor& e) { e.AlignObjects(TKZVObjectAlign::oaLeft); }, false},
        {"align top", [](TKZVEditor& e) { e.AlignObjects(TKZVObjectAlign::oaTop); }, false},
        {"align right", [](TKZVEditor& e) { e.AlignObjects(TKZVObjectAlign::oaRight); }, false},
        {"align bottom", [](TKZVEditor& e) { e.AlignObjects(TKZVObjectAlign::oaBottom); }, false},
        {"turn left", [](TKZVEditor& e) { e.RotateLeft(); }, true},
        {"turn right", [](TKZVEditor& e) { e.RotateRight(); }, true},
    };
    // Three selections with 18 commands each, every pair on its own label.
    for (const TSelectionCase& s : kArrangedSelections)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " on " + s.Name);
            TKZorvek label;
            label.Measure().SetLabelSizeMM(200, 120);
            TKZVEditor editor{label};
            label.BeginUpdate(true);  // measured as the editor's items are
            const std::vector<TKZVBaseItem*> items = s.Make(label);
            label.EndUpdate();
            label.ClearSelection(false);
            for (TKZVBaseItem* item : items) label.AddToSelection(item);
            label.UpdateSelPoints();
            const TLabelFiles made = Files(label);
            c.Press(editor);
            const TLabelFiles pressed = Files(label);
            // If the first press changed nothing, a second one that changes nothing would prove
            // nothing, so the test stops here.
            ASSERT_NE(Parting(pressed, made), "") << "the first press changes the label";
            // A step to redo that no arrangement touches.
            items.back()->SetColor(0xFF0000FF);
            // Undoing the colour leaves one step on the redo list and the label as the first press
            // left it, which the next two checks make sure of before the second press.
            label.Undo();
            ASSERT_FALSE(label.IsRedoEmpty());
            ASSERT_EQ(Parting(label, pressed), "");
            // Cleared so that Modified below tells of the second press alone; the first press, the
            // colour and its undo came before.
            label.ClearModified();
            const int32_t steps = label.UndoCount();
            c.Press(editor);
            if (c.Again) {
                EXPECT_NE(Parting(label, pressed), "") << "turned again";
                // Only a higher count is asked for here; that it was one step shows when a single
                // undo brings back the pressed state.
                EXPECT_GT(label.UndoCount(), steps);
                EXPECT_TRUE(label.IsRedoEmpty()) << "a new step drops the redo list";
                label.Undo();
                EXPECT_EQ(Parting(label, pressed), "") << "the undo of the second turn";
                continue;
            }
            EXPECT_EQ(label.UndoCount(), steps) << "no step";
            EXPECT_EQ(Parting(label, pressed), "") << "no byte changed";
            EXPECT_FALSE(label.Modified());
            EXPECT_FALSE(label.IsRedoEmpty()) << "the redo list kept";
            // With nothing to redo the failure is already reported, and the colour check would
            // only add a second one.
            if (label.IsRedoEmpty()) continue;
            label.Redo();
            // Shows that the kept redo entry is still the colour step and can be applied, not
            // merely that the list has something in it.
            EXPECT_EQ(items.back()->Color(), 0xFF0000FF) << "the step to redo is the colour";
        }
}
