/*
 * Tests TZVLayout on a label: how spans divide its box, how elements join, move between and leave
 * its cells, and how it is picked and drawn. Most tests use TLayoutBench, whose painting editor
 * draws the elements on every update, so frames are current and a stale member pointer would be
 * used. An element joins a cell when SetEleAlign anchors it, which also moves it. The undo tests
 * compare file bytes together with seats, because a file match alone would not show whether the
 * layout's list was rebuilt.
 */
#include "legacy/zvlayout.h"
#include "legacy/zvrect.h"
#include "platform/canvas_recording.h"
#include "platform/text_measurer.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_table.h"
#include "tests/legacy/test_lab.h"

#include <gtest/gtest.h>

namespace {

// A surface of 2000 x 1000 pixels, ten hundredths a pixel, that paints every
// element on its canvas when it updates, as a design surface does.
class TPaintingEditor : public TFakeEditor {
public:
    // The editor registers itself with the lab, so it must be destroyed while the lab is still
    // alive.
    explicit TPaintingEditor(TZVCustomLab& aLab) : fLab(aLab) {
        Width = 2000;
        Height = 1000;
        Canvas = &fCanvas;
        aLab.SetEditor(this);
    }
    ~TPaintingEditor() override { fLab.SetEditor(nullptr); }
    void UpdateEditor(bool aInspect) override {
        TFakeEditor::UpdateEditor(aInspect);
        // Elements are numbered from 1 and painted from the last to the first.
        for (int32_t i = fLab.ElementCount(); i >= 1; --i)
            fLab.GetElement(i)->Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    }

private:
    TZVCustomLab& fLab;
    // Declared ahead of the canvas, which takes it in its initialiser.
    TFixedTextMeasurer fMeasurer;
    TRecordingCanvas fCanvas{fMeasurer, {2000, 1000}};
};

// A layout 10000 x 5000 at the origin of a label on a painting surface.
struct TLayoutBench {
    TLayoutBench() {
        Lab.CheckBounds = false;
        // 200 x 100 mm is 20000 x 10000 hundredths, which on 2000 x 1000 pixels gives ten
        // hundredths a pixel.
        Lab.Measure().SetLabelSizeMM(200, 100);
        Layout.P1 = {0, 0};
        Layout.P2 = {10000, 5000};
        // Paints once so that the layout has been drawn before a member looks for its cell.
        Editor.UpdateEditor(false);
    }
    // A rectangle placed by its corners, drawn once so that the surface knows it.
    TZVRect& Member(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) {
        TZVRect& rect = Lab.Add(std::make_unique<TZVRect>(Lab));
        rect.P1 = {aX1, aY1};
        rect.P2 = {aX2, aY2};
        rect.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
        // Comes last, after the points are set and drawn: it picks the cell from where the element
        // stands and then moves it to that cell's corner. The returned element is therefore
        // usually no longer at the corners passed in.
        rect.SetEleAlign(TZVEleAlign::eaLeftTop);
        return rect;
    }
    // Stops at the first missing divider. The last column has none, so n columns give n - 1 spans.
    std::vector<int32_t> Spans() const {
        std::vector<int32_t> spans;
        for (int32_t no = 1; Layout.GetColumn(no); ++no) spans.push_back(Layout.GetColumn(no)->Span());
        return spans;
    }

    // The order matters: the layout and the editor are built from the lab, and on the way out the
    // editor goes first and can still detach itself.
    TTestLab Lab;
    TZVLayout& Layout = Lab.Add(std::make_unique<TZVLayout>(Lab));
    TPaintingEditor Editor{Lab};
};

}  // namespace

TEST(ZVLayout, NewLayoutIsOneCell) {
    TLayoutBench b;
    EXPECT_EQ(b.Layout.ColCount(), 1);
    EXPECT_EQ(b.Layout.RowCount(), 1);
    EXPECT_TRUE(b.Layout.EqualCols());
    EXPECT_TRUE(b.Layout.EqualRows());
    EXPECT_EQ(b.Layout.LayoutNumber(), 1);
    EXPECT_EQ(b.Layout.ID(), QByteArray("Layout1"));
    EXPECT_EQ(b.Layout.CellRect(0, 0), (TZVIntRect{0, 0, 10000, 5000}));
}

TEST(ZVLayout, EqualColumnsShareTheWidthAndTheLastTakesTheRest) {
    TLayoutBench b;
    b.Layout.SetColCount(3);
    // 10000 / 3 is cut to 3333, and the last column takes the remaining 3334.
    EXPECT_EQ(b.Spans(), (std::vector<int32_t>{3333, 3333}));
    EXPECT_EQ(b.Layout.CellRect(2, 0), (TZVIntRect{6666, 0, 10000, 5000}));
    b.Layout.SetRowCount(2);
    EXPECT_EQ(b.Layout.CellRect(1, 1), (TZVIntRect{3333, 2500, 6666, 5000}));
}

TEST(ZVLayout, GrowingUnequalColumnsSpreadsTheWidthAndTheOldSpans) {
    TLayoutBench b;
    b.Layout.SetEqualCols(false);
    b.Layout.SetColCount(3);
    b.Layout.GetColumn(1)->SetSpanStored(2000);
    b.Layout.GetColumn(2)->SetSpanStored(3000);
    b.Layout.SetColCount(4);
    // The old dividers keep 2000 and 3000. The new one gets the layout's width plus the sum of the
    // old spans, divided by the new count: 15000 / 4 = 3750. That leaves 10000 - 8750 = 1250 for
    // the last column.
    EXPECT_EQ(b.Spans(), (std::vector<int32_t>{2000, 3000, (10000 + 5000) / 4}));
}

TEST(ZVLayout, ZeroNegativeOrSameCountChangesNothing) {
    TLayoutBench b;
    b.Layout.SetColCount(3);
    const int32_t undo = b.Lab.UndoCount();
    for (int32_t count : {0, -2, 3}) {
        b.Layout.SetColCount(count);
        // The rows still number 1, so 1 is their unchanged count when 3 is the columns'.
        b.Layout.SetRowCount(count == 3 ? 1 : count);
    }
    EXPECT_EQ(b.Layout.ColCount(), 3);
    EXPECT_EQ(b.Layout.RowCount(), 1);
    EXPECT_EQ(b.Lab.UndoCount(), undo);
}

TEST(ZVLayout, DraggingADividerKeepsTheLaterOnesInPlace) {
    TLayoutBench b;
    b.Layout.P2 = {12000, 5000};
    b.Layout.SetColCount(4);
    ASSERT_EQ(b.Spans(), (std::vector<int32_t>{3000, 3000, 3000}));
    const int32_t undo = b.Lab.UndoCount();
    // Divider indexes count from 0 here, unlike GetColumn. The 500 added to the first span is
    // taken from the second, so the second line stays at 3500 + 2500 = 6000 and the third at 9000.
    b.Layout.SetColWidth(3500, 0);
    EXPECT_EQ(b.Spans(), (std::vector<int32_t>{3500, 2500, 3000}));
    EXPECT_FALSE(b.Layout.EqualCols());
    EXPECT_EQ(b.Lab.UndoCount(), undo + 1);
    // Setting the width it already has must not add a step.
    b.Layout.SetColWidth(3500, 0);
    b.Layout.SetColWidth(100, 3);  // no such divider
    EXPECT_EQ(b.Lab.UndoCount(), undo + 1);
    b.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(b.Spans(), (std::vector<int32_t>{3000, 3000, 3000}));
    // The drag also turned EqualCols off, and the same single step has to turn it back on.
    EXPECT_TRUE(b.Layout.EqualCols());
}

TEST(ZVLayout, MembersAreAttachedToTheirCellAndPlaced) {
    TLayoutBench b;
    b.Layout.SetColCount(2);
    b.Layout.SetRowCount(2);
    // The cells are 5000 x 2500, so (6000, 3000) lies in the second column and row. Anchoring
    // moves it to that cell's corner, (5000, 2500), and keeps its size of 1000 x 500.
    TZVRect& rect = b.Member(6000, 3000, 7000, 3500);
    EXPECT_EQ(rect.IDLayout, 1);
    EXPECT_EQ(rect.ColLayout, 1);
    EXPECT_EQ(rect.RowLayout, 1);
    EXPECT_EQ(b.Layout.Elements(), (std::vector<TZVElement*>{&rect}));
    EXPECT_EQ(rect.P1, (TZVIntPoint{5000, 2500}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{6000, 3000}));
    rect.SetEleAlign(TZVEleAlign::eaNone);
    EXPECT_TRUE(b.Layout.Elements().empty());
    EXPECT_EQ(rect.IDLayout, 0);
}

// Without a designer nothing is drawn: a member is anchored in the cell its
// points stand in, not in the one a frame never drawn would give, and placed there.
TEST(ZVLayout, WithoutADesignerAMemberIsAnchoredInTheCellItStandsIn) {
    struct Case {
        TZVIntPoint P1, P2;
        uint16_t Col, Row;
        TZVIntPoint Placed;
    };
    // An empty frame sits at the origin and would point to the first cell, so the first three
    // cases tell the two ways apart. In the last one both agree.
    const Case cases[] = {
        {{6000, 3000}, {7000, 3500}, 1, 1, {5000, 2500}},
        {{6000, 1000}, {7000, 1500}, 1, 0, {5000, 0}},
        {{1000, 3000}, {2000, 3500}, 0, 1, {0, 2500}},
        {{1000, 1000}, {2000, 1500}, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Col << ", " << c.Row);
        TTestLab lab;
        lab.CheckBounds = false;
        lab.Measure().SetLabelSizeMM(200, 100);
        TZVLayout& layout = lab.Add(std::make_unique<TZVLayout>(lab));
        layout.P1 = {0, 0};
        layout.P2 = {10000, 5000};
        layout.SetColCount(2);
        layout.SetRowCount(2);
        TZVRect& rect = lab.Add(std::make_unique<TZVRect>(lab));
        rect.P1 = c.P1;
        rect.P2 = c.P2;
        ASSERT_EQ(lab.Editor(), nullptr);
        // Makes sure the element was not drawn on the way, which would hide the case under test.
        ASSERT_EQ(rect.Frame, TZVIntRect{}) << "drawn";

        rect.SetEleAlign(TZVEleAlign::eaLeftTop);
        EXPECT_EQ(layout.Elements(), (std::vector<TZVElement*>{&rect}));
        EXPECT_EQ(rect.IDLayout, layout.LayoutNumber());
        EXPECT_EQ(rect.ColLayout, c.Col);
        EXPECT_EQ(rect.RowLayout, c.Row);
        EXPECT_EQ(rect.P1, c.Placed);
    }
}

TEST(ZVLayout, LoweringTheCountDetachesTheLastColumnsMembers) {
    TLayoutBench b;
    b.Layout.SetColCount(3);
    TZVRect& first = b.Member(100, 100, 600, 600);
    // The third column starts at 6666, so an element at 7000 belongs to it.
    TZVRect& last = b.Member(7000, 100, 7500, 600);
    ASSERT_EQ(last.ColLayout, 2);
    b.Layout.SetColCount(2);
    EXPECT_EQ(last.EleAlign(), TZVEleAlign::eaNone);
    EXPECT_EQ(last.IDLayout, 0);
    EXPECT_EQ(b.Layout.Elements(), (std::vector<TZVElement*>{&first}));
    EXPECT_EQ(first.EleAlign(), TZVEleAlign::eaLeftTop);
}

TEST(ZVLayout, RemovingAColumnRenumbersTheLaterCellsAndFreesItsDivider) {
    struct Case {
        int32_t Removed;  // 1-based
        std::vector<int32_t> Spans;
    };
    // The columns are equal, so whichever one goes, the two left are 5000 wide.
    const Case cases[] = {{2, {5000}}, {1, {5000}}, {3, {5000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Removed);
        TLayoutBench b;
        b.Layout.SetColCount(3);
        std::vector<TZVRect*> members;
        // The columns start at 0, 3333 and 6666, so each gets one member.
        for (int32_t x : {100, 3500, 7000}) members.push_back(&b.Member(x, 100, x + 500, 600));
        // Selects the divider at the left of the removed column, or the one at its right for the
        // first column. That divider is destroyed by the removal, so the selection must let go of
        // it.
        b.Editor.Selection = {b.Layout.GetColumn(c.Removed == 1 ? 1 : c.Removed - 1)};
        b.Layout.RemoveColumn(c.Removed);
        EXPECT_TRUE(b.Editor.Selection.empty());
        EXPECT_EQ(b.Layout.ColCount(), 2);
        EXPECT_EQ(b.Spans(), c.Spans);
        EXPECT_EQ(b.Layout.GetColumn(1)->Index(), 0);
        for (int32_t i = 0; i < 3; ++i) {
            TZVRect& m = *members[size_t(i)];
            if (i == c.Removed - 1) {
                EXPECT_EQ(m.IDLayout, 0);
                EXPECT_EQ(m.EleAlign(), TZVEleAlign::eaNone);
                continue;
            }
            // Members left of the removed column keep their number and those to the right go down
            // by one: with column 2 removed, member 2 moves from column 2 to column 1.
            EXPECT_EQ(m.ColLayout, i < c.Removed - 1 ? i : i - 1);
            const TZVIntRect cell = b.Layout.CellRect(m.ColLayout, m.RowLayout);
            EXPECT_EQ(m.P1, (TZVIntPoint{cell.Left, cell.Top}));
        }
        EXPECT_EQ(b.Layout.Elements().size(), 2u);
    }
}

TEST(ZVLayout, RemovedMemberLeavesItsLayoutWithoutASurface) {
    TLayoutBench b;
    TZVRect& rect = b.Member(100, 100, 600, 600);
    ASSERT_EQ(b.Layout.Elements().size(), 1u);
    // With the surface detached, the layout's list has to be kept right by the removal itself, not
    // by a repaint.
    b.Lab.SetEditor(nullptr);
    EXPECT_TRUE(b.Lab.RemoveElement(&rect, false, false));
    EXPECT_TRUE(b.Layout.Elements().empty());
    // Goes over the layout's members, so an entry left behind for the removed element would be
    // used here.
    b.Layout.RealignElements();
    b.Lab.SetEditor(&b.Editor);
}

TEST(ZVLayout, RemovedLayoutReleasesItsMembers) {
    TLayoutBench b;
    TZVRect& rect = b.Member(100, 100, 600, 600);
    EXPECT_TRUE(b.Lab.RemoveElement(&b.Layout, false, false));
    // The layout must not be touched after its removal; the member stays in the lab and can still
    // be read.
    EXPECT_EQ(rect.IDLayout, 0);
    EXPECT_EQ(rect.EleAlign(), TZVEleAlign::eaNone);
}

namespace {

// Where an element sits: its layout's number and cell, and whether that
// layout holds it.
struct TSeat {
    int32_t Layout;
    uint16_t Col;
    uint16_t Row;
    bool Held;
    friend bool operator==(const TSeat&, const TSeat&) = default;
};

// Looks elements up by serial because a pointer would not survive a delete. A missing element
// gives layout -1, which keeps it apart from 0, an element that is in no layout.
std::vector<TSeat> SeatsOf(const TZVCustomLab& aLab, const std::vector<uint32_t>& aSerials) {
    std::vector<TSeat> seats;
    for (uint32_t serial : aSerials) {
        const TZVElement* e = aLab.ElementBySerial(serial);
        if (!e) {
            seats.push_back({-1, 0, 0, false});
            continue;
        }
        // A failed lookup stays null through the cast, so such an element counts as not held.
        const auto* layout = dynamic_cast<const TZVLayout*>(aLab.FindLayout(e->IDLayout));
        const bool held = layout && std::ranges::find(layout->Elements(), e) != layout->Elements().end();
        seats.push_back({e->IDLayout, e->ColLayout, e->RowLayout, held});
    }
    return seats;
}

// The label's file and the seats of its elements aSerials.
struct TSeated {
    QByteArray File;
    std::vector<TSeat> Seats;
};

TSeated SeatedOf(TZVCustomLab& aLab, const std::vector<uint32_t>& aSerials) {
    return {ZVFileBytes(aLab), SeatsOf(aLab, aSerials)};
}

// The newest step undone gives back aBefore, redone aAfter.
void ExpectUndoRedoSeats(TZVCustomLab& aLab, const std::vector<uint32_t>& aSerials, const TSeated& aBefore,
                         const TSeated& aAfter) {
    // The step under test must be the newest one. The lab is left in the redone state.
    aLab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(ZVFileBytes(aLab), aBefore.File) << "the undo does not give back the file";
    EXPECT_EQ(SeatsOf(aLab, aSerials), aBefore.Seats) << "the undo does not give back the cells";
    aLab.UndoRedo(TZVURAction::urRedo);
    EXPECT_EQ(ZVFileBytes(aLab), aAfter.File) << "the redo does not give back the change";
    EXPECT_EQ(SeatsOf(aLab, aSerials), aAfter.Seats) << "the redo does not give back the cells";
}

}  // namespace

// Host calls that let members of a layout go, with recording on: each is one
// step, which holds them; its undo gives back the file with every member in
// its cell again, its redo the file and the seats after.
TEST(ZVLayout, AHostCallThatLetsMembersGoIsOneStepThatGivesThemBack) {
    struct Case {
        const char* Name;
        // The lambdas below capture nothing, which is what lets them convert to a plain function
        // pointer.
        void (*Call)(TLayoutBench&, TZVRect& aFirst);
    };
    const Case cases[] = {
        {"the layout removed", [](TLayoutBench& b, TZVRect&) { b.Lab.RemoveElement(&b.Layout, false, true); }},
        {"a member removed", [](TLayoutBench& b, TZVRect& aFirst) { b.Lab.RemoveElement(&aFirst, false, true); }},
        {"one column left", [](TLayoutBench& b, TZVRect&) { b.Layout.SetColCount(1); }},
        {"one row left", [](TLayoutBench& b, TZVRect&) { b.Layout.SetRowCount(1); }},
        {"the first column removed", [](TLayoutBench& b, TZVRect&) { b.Layout.RemoveColumn(1); }},
        {"the last column removed", [](TLayoutBench& b, TZVRect&) { b.Layout.RemoveColumn(3); }},
        {"the middle row removed", [](TLayoutBench& b, TZVRect&) { b.Layout.RemoveRow(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLayoutBench b;
        b.Layout.SetColCount(3);
        b.Layout.SetRowCount(3);
        // One member in each cell of the diagonal.
        std::vector<TZVRect*> members;
        // The cells are 3333 x 1666, so adding one cell's size per step puts the members at (500,
        // 300), (3833, 1966) and (7166, 3632), one in each diagonal cell.
        for (int32_t i = 0; i < 3; ++i)
            members.push_back(&b.Member(500 + 3333 * i, 300 + 1666 * i, 800 + 3333 * i, 600 + 1666 * i));
        // The layout's own serial is included, so the case that removes it also checks that it
        // goes and comes back.
        std::vector<uint32_t> serials{b.Layout.Serial};
        for (const TZVRect* m : members) serials.push_back(m->Serial);
        for (uint16_t i = 0; i < 3; ++i)
            ASSERT_EQ(SeatsOf(b.Lab, {members[i]->Serial}),
                      (std::vector<TSeat>{{b.Layout.LayoutNumber(), i, i, true}}));
        const TSeated before = SeatedOf(b.Lab, serials);
        const int32_t steps = b.Lab.UndoCount();

        // The call may delete the layout or the first member, so from here on elements are reached
        // by serial.
        c.Call(b, *members[0]);
        EXPECT_EQ(b.Lab.UndoCount(), steps + 1);
        const TSeated after = SeatedOf(b.Lab, serials);
        // A call that changed nothing would make the undo comparison below pass without proving
        // anything.
        ASSERT_NE(after.File, before.File);
        ExpectUndoRedoSeats(b.Lab, serials, before, after);
    }
}

// Whatever takes a member out of its cell takes it off its layout's list, so
// that its delete leaves no freed member for the layout to draw. A call that
// records a step gives back the file and the member in its cell on undo, and
// takes it out again on redo.
TEST(ZVLayout, AMemberTakenOutOfItsCellIsOffItsLayoutsListWhenDeleted) {
    struct Case {
        const char* Name;
        void (*Prepare)(TZVRect& aMember);  // before the file compared on undo; may be null
        void (*Call)(TZVRect& aMember);
        // Whether the call records an undo step of its own. The nudge and the border change do
        // not, so for them the undo comparison is left out.
        bool Step;
    };
    // Below both layouts, which end at y = 5000.
    const auto off = [](TZVRect& aMember) {
        aMember.SetPoint1(12500, 7000);
        aMember.SetPoint2(13000, 7500);
    };
    // Inside the second layout, which spans 12000 to 18000 across and 0 to 5000 down.
    const auto onOther = [](TZVRect& aMember) {
        aMember.SetPoint1(12500, 1000);
        aMember.SetPoint2(13000, 1500);
    };
    const auto anchorAgain = [](TZVRect& aMember) { aMember.SetEleAlign(TZVEleAlign::eaCenterCenter); };
    const Case cases[] = {
        {"aligned to the top guide", nullptr, [](TZVRect& m) { m.AlignPos(TZVAlignPos::epTop, 0, true); }, true},
        {"aligned to the left guide", nullptr, [](TZVRect& m) { m.AlignPos(TZVAlignPos::epLeft, 0, true); }, true},
        {"aligned to the first's top", nullptr, [](TZVRect& m) { m.AlignPos(TZVAlignPos::epFirstTop, 100, true); },
         true},
        {"anchored again off every layout", off, anchorAgain, true},
        {"anchored again in another layout", onOther, anchorAgain, true},
        {"nudged", nullptr, [](TZVRect& m) { m.Nudge(0, 100); }, false},
        {"given a border", nullptr,
         [](TZVRect& m) {
             const TZVIntRect r = m.Border();
             // Moves the border by 10 both ways without changing its size.
             m.SetBorder({r.Left + 10, r.Top + 10, r.Right + 10, r.Bottom + 10});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLayoutBench b;
        b.Layout.SetColCount(2);
        b.Layout.SetRowCount(2);
        TZVLayout& other = b.Lab.Add(std::make_unique<TZVLayout>(b.Lab));
        other.P1 = {12000, 0};
        other.P2 = {18000, 5000};
        TZVRect& member = b.Member(6000, 3000, 7000, 3500);
        // Moving the points alone does not free the member: the check on the seat below expects it
        // still in cell (1, 1) of the first layout. The anchoring call is what has to move it out.
        if (c.Prepare) c.Prepare(member);
        b.Editor.UpdateEditor(false);
        const std::vector<uint32_t> serials{member.Serial};
        const TSeated before = SeatedOf(b.Lab, serials);
        ASSERT_EQ(before.Seats, (std::vector<TSeat>{{b.Layout.LayoutNumber(), 1, 1, true}}));
        const int32_t steps = b.Lab.UndoCount();

        c.Call(member);
        EXPECT_EQ(b.Lab.UndoCount(), steps + (c.Step ? 1 : 0));
        // Not deleted while the layout lists it: the layout would draw it freed.
        if (!b.Layout.Elements().empty()) {
            ADD_FAILURE() << "the layout keeps a member out of its cell";
            continue;
        }
        const TSeated after = SeatedOf(b.Lab, serials);
        // The layout named and the layout's list must agree: an element in no layout is held by
        // none, and one anchored in the second layout must be on that layout's list.
        EXPECT_EQ(after.Seats[0].Held, after.Seats[0].Layout != 0) << "a layout it names does not hold it";
        if (c.Step) ExpectUndoRedoSeats(b.Lab, serials, before, after);

        // The surface paints every layout and its members as the delete updates it.
        EXPECT_TRUE(b.Lab.RemoveElement(&member, true, true));
        EXPECT_TRUE(b.Layout.Elements().empty());
        EXPECT_TRUE(other.Elements().empty());
    }
}

TEST(ZVLayout, PickedOnItsFrameOnly) {
    TLayoutBench b;
    b.Layout.SetPenWidth(0.5f);  // 50 hundredths, 5 pixels
    // The layout covers 1000 x 500 pixels. (2, 50) lies within the 5 pixels of the left edge,
    // (500, 250) is the middle, and x = 1000 is where the right edge ends.
    EXPECT_TRUE(b.Layout.PointInObject({2, 50}));
    EXPECT_FALSE(b.Layout.PointInObject({500, 250}));
    EXPECT_FALSE(b.Layout.PointInObject({1000, 250}));
    // Without a pen there is no frame to hit, so a point in the middle picks the layout.
    b.Layout.SetPenWidth(0);
    EXPECT_TRUE(b.Layout.PointInObject({500, 250}));
}

TEST(ZVLayout, SelectedDividerSelectsTheLayout) {
    TLayoutBench b;
    b.Layout.SetRowCount(2);
    EXPECT_FALSE(b.Layout.IsSelected());
    // The layout is not selected itself; it reports the state of its divider.
    b.Layout.GetRow(1)->SetIsSelected(true);
    EXPECT_TRUE(b.Layout.IsSelected());
}

TEST(ZVLayout, UndoOfTheCountRebuildsTheDividers) {
    TLayoutBench b;
    b.Layout.SetColCount(3);
    // The undo must go back to the two dividers of three columns, not to the single column at the
    // start.
    b.Layout.SetColCount(5);
    b.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(b.Layout.ColCount(), 3);
    b.Lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_EQ(b.Layout.ColCount(), 5);
}

TEST(ZVLayout, MembershipIsRebuiltOnlyOnADesignSurface) {
    fixture::Layout layout;
    layout.Record = fixture::Points(0, 0, 10000, 5000);
    // One divider at 5000 makes two columns, so the rectangle at x = 6000 falls in the second,
    // column 1.
    layout.Columns = {{fixture::Points(0, 0, 0, 0), 5000}};
    fixture::Common rect = fixture::Points(6000, 1000, 7000, 2000);
    rect.EleAlign = uint8_t(TZVEleAlign::eaLeftTop);
    fixture::Writer w = fixture::Document(2810);
    w.I32(3);
    // The rectangle is written ahead of the layouts, so its cell cannot be found while it is being
    // read itself.
    w.Rect(rect, 0, false, 0);
    fixture::ElementRecord(w, layout);
    fixture::ElementRecord(w, layout);  // covers it too, but comes later

    TTestLab migrated;
    ASSERT_EQ(LoadErrorOf(migrated, w.Bytes()), QString());
    // With no editor the load leaves the member where the file put it and joins it to nothing.
    EXPECT_TRUE(static_cast<TZVLayout*>(migrated.GetElement(2))->Elements().empty());
    EXPECT_EQ(migrated.GetElement(1)->IDLayout, 0);
    EXPECT_EQ(migrated.GetElement(1)->P1, (TZVIntPoint{6000, 1000}));

    TTestLab designed;
    designed.CheckBounds = false;
    // Declared after the lab, so it detaches before the lab is destroyed.
    TPaintingEditor editor(designed);
    ASSERT_EQ(LoadErrorOf(designed, w.Bytes()), QString());
    auto& loaded = *static_cast<TZVLayout*>(designed.GetElement(2));
    TZVElement& member = *designed.GetElement(1);
    EXPECT_EQ(loaded.Elements(), (std::vector<TZVElement*>{&member}));
    EXPECT_EQ(member.IDLayout, loaded.LayoutNumber());
    EXPECT_EQ(member.ColLayout, 1);
    // Placed again by its anchor: the label is other than the file, and says so.
    EXPECT_EQ(member.P1, (TZVIntPoint{5000, 0}));
    EXPECT_TRUE(designed.Modified());
    // Both layouts cover the rectangle; the earlier one takes it and the later one stays empty.
    EXPECT_TRUE(static_cast<TZVLayout*>(designed.GetElement(3))->Elements().empty());
}

TEST(ZVLayout, DrawsItsDividersFrameAndMembers) {
    TLayoutBench b;
    b.Layout.SetEqualCols(false);
    b.Layout.SetColCount(3);
    b.Layout.GetColumn(1)->SetSpanStored(4000);
    // 4000 + 7000 = 11000 lies past the width of 10000, so this divider's line is expected in
    // neither drawing.
    b.Layout.GetColumn(2)->SetSpanStored(7000);  // falls beyond the right edge
    b.Layout.SetRowCount(2);
    b.Layout.GetRow(1)->SetPrint(false);
    b.Layout.SetPenWidth(0.2f);
    b.Layout.SetTransparent(false);
    b.Member(100, 100, 600, 600);
    TFixedTextMeasurer measurer;
    for (TZVDrawType type : {TZVDrawType::tdPreview, TZVDrawType::tdOpenDialog}) {
        SCOPED_TRACE(int(type));
        // Opened anew for each drawing type, so each list holds the operations of one drawing.
        b.Lab.OpenMetaCanvas(measurer, {2000, 1000});
        b.Layout.Draw({10, 20}, type, TZVFillType::ftNone);
        std::vector<TCanvasOp> ops;
        std::vector<std::vector<TCanvasPoint>> lines;
        for (const TDisplayEntry& e : b.Lab.CloseMetaCanvas().List.Entries) {
            ops.push_back(e.Primitive.Op);
            if (e.Primitive.Op == TCanvasOp::coLine) lines.push_back(e.Primitive.Points);
        }
        const bool printing = type == TZVDrawType::tdPreview;
        // Background only on screen, the row divider only where it prints, one
        // column divider inside, the frame, then the member.
        std::vector<TCanvasOp> expected;
        if (!printing) expected = {TCanvasOp::coFillRect, TCanvasOp::coLine};
        // The two rectangles are the layout's frame and then its member, which the layout draws
        // itself.
        expected.insert(expected.end(), {TCanvasOp::coLine, TCanvasOp::coRectangle, TCanvasOp::coRectangle});
        EXPECT_EQ(ops, expected);
        // The offset (10, 20) is added to the layout's own positions: x is 10 + 4000, and y runs
        // from 20 to 5020. The pen of 20 hundredths shortens the line at both ends, so it stops at
        // the frame's inner edge.
        EXPECT_EQ(lines.back(), (std::vector<TCanvasPoint>{{4010, 20 + 20}, {4010, 5020 - 20}}));
        if (!printing) {
            // The row divider stands at 2500 + 20 = 2520. It does not print, so it is looked for
            // just in the screen drawing.
            EXPECT_EQ(lines.front(), (std::vector<TCanvasPoint>{{10 + 20, 2520}, {10010 - 20, 2520}}));
        }
    }
    b.Editor.UpdateEditor(false);
    // PosX is in pixels of the editor's surface: 4000 / 10 = 400, and 11000 / 10 = 1100 for the
    // divider beyond the edge.
    EXPECT_EQ(b.Layout.GetColumn(1)->PosX, 400);  // also where the line is not drawn
    EXPECT_EQ(b.Layout.GetColumn(2)->PosX, 1100);
}
