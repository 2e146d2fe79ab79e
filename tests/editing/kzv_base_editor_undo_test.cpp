/*
 * Checks that a gesture or an operation makes one undo step, and that undo and redo give back the
 * label exactly. Tables of named cases drive the tests: each case builds a scene, prepares a
 * selection or a tool, calls Forget so that the set-up leaves nothing to undo, and then plays the
 * steps under test. The first tests compare item records around Undo and Redo; those of the
 * EditorFiles fixture mostly hand the steps to ExpectOneStep or compare saved files. Items are
 * addressed by their number in the label, so the order in which a scene adds them matters.
 */
#include "core/kzv_itemtypes.h"
#include "editing/kzv_boxlayer.h"
#include "items/kzv_base_text.h"
#include "platform/binary_stream.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using enum TKZVEdAction;
using enum TKZVMoveType;

namespace {

// Items the gestures work on: a rectangle, a circle, an ellipse, a polyline,
// two lines that cross a vertical reference line and a line through the circle.
void Scene(TEditorHost& h) {
    // The order of these calls gives the items their numbers, which the gestures below use. A new
    // item belongs at the end, and it also shifts the numbers that FlowScene gives to what it
    // adds.
    h.label.AddBaseRectangle(10000, 10000, 10000, 5000);                  // 1
    h.label.AddBaseCircle(50000, 30000, 10000);                           // 2
    h.label.AddBaseEllipse(80000, 15000, 8000, 4000);                     // 3
    h.label.AddBasePolyLine({10000, 40000, 20000, 50000, 30000, 40000});  // 4
    h.Line(70000, 30000, 70000, 58000);                                   // 5: reference
    h.Line(75000, 40000, 95000, 40000);                                   // 6
    // It enters the circle at x 40000 and leaves it at 60000. A trim at (50000, 30000) takes out
    // that middle part and leaves two pieces, 30000 to 40000 and 60000 to 65000.
    h.Line(30000, 30000, 65000, 30000);                                   // 7: through the circle
}

void Select(TEditorHost& h, int32_t aItem) { h.label.SetSelection(h.Item(aItem), TKZVItemState::isSelected); }

// One gesture of a host: what sets it up (not part of it) and its events.
struct TGesture {
    const char* name;
    std::function<void(TEditorHost&)> prepare;
    std::vector<THostStep> steps;
};

// A gesture of every kind on Scene. The items aWith join the selection of
// the moves that take several items, so that their links follow.
std::vector<TGesture> Gestures(std::vector<int32_t> aWith) {
    // The closures run after this function has returned, so they hold copies of the item numbers
    // and of aWith.
    const auto select = [](int32_t aItem) { return [=](TEditorHost& h) { Select(h, aItem); }; };
    const auto along = [aWith](int32_t aItem) {
        return [=](TEditorHost& h) {
            Select(h, aItem);
            for (int32_t i : aWith) h.label.AddToSelection(h.Item(i));
            // The selection is built by direct calls and not by a press, so its links and handles
            // are brought up to date here, after the last item has joined.
            h.label.CollectSelectionLinks();
            h.label.UpdateSelPoints();
        };
    };
    // A drag's offset is its last point less its press: (15100, 13700) less (11000, 11000) moves
    // the rectangle by (4100, 2700). The second pair of numbers in a drag or a key is the grid.
    // The handle resize goes from (24000, 21000) to (6000, 7000), past the rectangle's opposite
    // corner at (10000, 10000), so the undo also covers a shape turned over.
    return {
        {"a creation", [](TEditorHost& h) { h.Play({Tool(eaRectangle)}); }, {Press(60000, 50000), Press(40000, 45000)}},
        {"a figure",
         [](TEditorHost& h) { h.Play({Tool(eaPolygon)}); },
         {Press(1000, 1000), Press(9000, 1000), Press(5000, 8000), Enter()}},
        {"a drag", along(1), {Press(11000, 11000), Drag(12000, 11500), Drag(15100, 13700), Release(15100, 13700)}},
        {"a drag on the grid",
         along(1),
         {Press(11000, 11000), Drag(12600, 11500, 1000, 1000), Drag(14000, 12900, 1000, 1000), Release(0, 0)}},
        {"a keyboard move", along(1), {Key(-1, 1)}},
        {"a keyboard grid step", along(4), {Key(1, 1, 3000, 3000)}},
        {"a handle resize",
         along(1),
         {Handle(mtSE, 1, 20000, 15000), Drag(24000, 21000), Drag(6000, 7000), Release(0, 0)}},
        {"a radius drag",
         select(2),
         {Handle(mtRadio, 2, 60000, 30000), Drag(63000, 30000), Drag(64777, 31111), Release(0, 0)}},
        {"an ellipse radius", select(3), {Handle(mtRadioY, 2, 80000, 11000), Drag(80000, 9000), Release(0, 0)}},
        {"a point drag",
         select(4),
         {Handle(mtPolyPoint, 2, 20000, 50000), Drag(22000, 52000), Drag(23456, 54321), Release(0, 0)}},
        {"a vertex", select(4), {Right(15000, 45000)}},
        {"a trim that splits",
         [](TEditorHost& h) {
             h.Play({Tool(eaTrim), Press(42929, 37071), Right(0, 0)});
         },
         {Press(50000, 30000)}},
        {"an extend",
         [](TEditorHost& h) {
             h.Play({Tool(eaExtend), Press(70000, 50000), Right(0, 0)});
         },
         {Press(90000, 40000)}},
        {"a join",
         [](TEditorHost& h) {
             // No right click here: the join takes its first line from this press and its second
             // from the gesture's press.
             h.Play({Tool(eaJoin), Press(70000, 50000)});
         },
         {Press(90000, 40000)}},
        {"an offset copy",
         [](TEditorHost& h) {
             // The first press picks the left side of the rectangle and the next two lie 2000
             // apart. The gesture is then the last press alone, inside the rectangle, which makes
             // the copy.
             h.Play({Tool(eaEquidist), Press(10000, 12000), Press(0, 0), Press(2000, 0)});
         },
         {Press(15000, 12000)}},
    };
}

}  // namespace

TEST(EditorUndo, EachGestureIsOneStepThatUndoesAndRedoesExactly) {
    // With an empty list no other item joins the selection. The scene has no links, so these are
    // the gestures in their simplest form.
    for (const TGesture& c : Gestures({})) {
        TEditorHost h;
        Scene(h);
        c.prepare(h);
        // Called after the preparation, so that choosing a tool or picking references cannot count
        // as a step.
        h.Forget();
        const auto before = ItemRecords(h.label);
        h.Play(c.steps);
        const auto after = ItemRecords(h.label);
        // Without this check a gesture that misses its target would pass, as undoing nothing also
        // gives back the same records.
        EXPECT_NE(after, before) << c.name << ": the gesture changed something";
        EXPECT_FALSE(h.label.UndoGroupOpen()) << c.name;
        h.label.Undo();
        EXPECT_EQ(ItemRecords(h.label), before) << c.name;
        // One Undo has emptied the list, which shows that the drags and presses of the gesture
        // were gathered into a single step.
        EXPECT_TRUE(h.label.IsUndoEmpty()) << c.name << ": one step";
        h.label.Redo();
        EXPECT_EQ(ItemRecords(h.label), after) << c.name;
        EXPECT_TRUE(h.label.IsRedoEmpty()) << c.name;
    }
}

TEST(EditorUndo, TwoDragsOfOneItemAreTwoSteps) {
    TEditorHost h;
    Scene(h);
    Select(h, 1);
    h.Forget();
    const auto start = ItemRecords(h.label);
    h.Play({Press(11000, 11000), Drag(13000, 12000), Release(13000, 12000)});
    const auto first = ItemRecords(h.label);
    // The press is where the first drag ended, on the same item, still selected. Even so the two
    // drags must not merge: each Undo goes back by one of them.
    h.Play({Press(13000, 12000), Drag(16000, 12000), Release(16000, 12000)});
    const auto second = ItemRecords(h.label);
    h.label.Undo();
    EXPECT_EQ(ItemRecords(h.label), first);
    h.label.Undo();
    EXPECT_EQ(ItemRecords(h.label), start);
    h.label.Redo();
    EXPECT_EQ(ItemRecords(h.label), first);
    h.label.Redo();
    EXPECT_EQ(ItemRecords(h.label), second);
}

TEST(EditorUndo, ADragOfSeveralItemsIsOneStep) {
    TEditorHost h;
    Scene(h);
    // The later press at (11000, 11000) falls on the rectangle, which is part of this selection,
    // so all four items are dragged.
    for (int32_t i : {1, 2, 3, 4}) h.label.AddToSelection(h.Item(i));
    h.Forget();
    const auto start = ItemRecords(h.label);
    // Three moves of four items could leave twelve changes on the undo list. One Undo has to take
    // back all of them.
    h.Play({Press(11000, 11000), Drag(11100, 11000), Drag(11200, 11100), Drag(11300, 11200), Release(0, 0)});
    h.label.Undo();
    EXPECT_EQ(ItemRecords(h.label), start);
    EXPECT_TRUE(h.label.IsUndoEmpty());
}

TEST(EditorUndo, ADragWhoseReleaseNeverCameEndsAtTheNextPress) {
    TEditorHost h;
    Scene(h);
    Select(h, 1);
    h.Forget();
    const auto start = ItemRecords(h.label);
    h.Play({Press(11000, 11000), Drag(13000, 12000)});  // no release
    const auto dragged = ItemRecords(h.label);
    // The point is the top of the circle, 10000 above its centre. This press has to close the step
    // left open by the drag; otherwise the key's move would join it and the first Undo below would
    // take back both.
    h.Play({Press(50000, 20000), Key(1, 0)});  // selects the circle, moves it
    h.label.Undo();
    EXPECT_EQ(ItemRecords(h.label), dragged);
    h.label.Undo();
    EXPECT_EQ(ItemRecords(h.label), start);
}

namespace {

// A drag of the rectangle of Scene, selected, whose button is down after
// Down (the drag has moved), and the moves and the release that follow.
struct TDownCase {
    const char* name;
    // The steps are cut in two so that a test can call Undo or Redo between them, with the button
    // still down.
    std::vector<THostStep> down;
    std::vector<THostStep> rest;
};

// Scene with aItem selected and nothing to undo.
void SceneWith(TEditorHost& h, int32_t aItem) {
    // Forget comes last, because the adding of the items would otherwise be left on the undo list.
    Scene(h);
    Select(h, aItem);
    h.Forget();
}

// Each case works on the rectangle, item 1, which must be selected before the steps are played.
// The handle case starts at its lower right corner, (20000, 15000). In each, the last drag of the
// second part goes further than the first part did, so a drag still alive would show in the
// records.
const TDownCase kDownCases[] = {
    {"a drag", {Press(11000, 11000), Drag(12000, 11500), Drag(13000, 12500)}, {Drag(16000, 14000), Release(0, 0)}},
    {"a drag on the grid",
     {Press(11000, 11000), Drag(12600, 11500, 1000, 1000), Drag(14000, 12900, 1000, 1000)},
     {Drag(17000, 14000, 1000, 1000), Release(0, 0)}},
    {"a handle drag",
     {Handle(mtSE, 1, 20000, 15000), Drag(24000, 21000), Drag(26000, 22000)},
     {Drag(30000, 25000), Release(0, 0)}},
};

}  // namespace

// The order is two key moves, two undos, half a drag, then a redo. The redo has to drop the
// unfinished drag first, since the first key move was recorded from the label as it stood before
// the drag.
TEST(EditorUndo, ARedoWhileTheButtonIsDownPutsTheDragBackRedoesAndKeepsTheRestOfTheRedoList) {
    for (const TDownCase& c : kDownCases) {
        TEditorHost h;
        SceneWith(h, 1);
        const auto start = ItemRecords(h.label);
        // Each key press is a step of its own, so the two undos below leave two entries to redo:
        // one for the redo in mid-drag, one to show that the rest of the list survives.
        h.Play({Key(1, 0)});
        const auto first = ItemRecords(h.label);
        h.Play({Key(1, 0)});
        const auto second = ItemRecords(h.label);
        h.label.Undo();
        h.label.Undo();
        ASSERT_EQ(ItemRecords(h.label), start) << c.name;
        ASSERT_FALSE(h.label.IsRedoEmpty()) << c.name << ": two steps to redo";
        h.Play(c.down);
        ASSERT_NE(ItemRecords(h.label), start) << c.name << ": the drag has moved";
        h.label.Redo();
        EXPECT_EQ(ItemRecords(h.label), first) << c.name << ": the drag put back, the first key redone";
        // The button was never released, so these are the moves the host still sends. They find no
        // drag to continue and must open no new step either.
        h.Play(c.rest);
        EXPECT_EQ(ItemRecords(h.label), first) << c.name << ": the moves after the redo drag nothing";
        EXPECT_FALSE(h.label.UndoGroupOpen()) << c.name;
        ASSERT_FALSE(h.label.IsRedoEmpty()) << c.name << ": the second key still to redo";
        h.label.Redo();
        EXPECT_EQ(ItemRecords(h.label), second) << c.name;
        EXPECT_TRUE(h.label.IsRedoEmpty()) << c.name;
        // Two undos for the two key moves reach the start and empty the list, so the abandoned
        // drag has left nothing in between.
        h.label.Undo();
        h.label.Undo();
        EXPECT_EQ(ItemRecords(h.label), start) << c.name;
        EXPECT_TRUE(h.label.IsUndoEmpty()) << c.name << ": the drag left no step";
    }
}

// An undo treats the open drag differently from a redo: it closes the drag as a finished step and
// then undoes that step, so a redo can bring the drag back.
TEST(EditorUndo, AnUndoWhileTheButtonIsDownEndsTheDragAsItsReleaseWouldAndTheMovesAfterItDragNothing) {
    for (const TDownCase& c : kDownCases) {
        TEditorHost h;
        // The circle is selected first, so the earlier step and the drag belong to different
        // items, and undoing one cannot be taken for undoing the other.
        SceneWith(h, 2);
        const auto start = ItemRecords(h.label);
        h.Play({Key(1, 0)});  // a step before the drag, of the circle
        const auto first = ItemRecords(h.label);
        Select(h, 1);
        h.Play(c.down);
        const auto dragged = ItemRecords(h.label);
        ASSERT_NE(dragged, first) << c.name << ": the drag has moved";
        h.label.Undo();
        EXPECT_EQ(ItemRecords(h.label), first) << c.name << ": the drag's step undone";
        h.Play(c.rest);
        EXPECT_EQ(ItemRecords(h.label), first) << c.name << ": the moves after the undo drag nothing";
        EXPECT_FALSE(h.label.UndoGroupOpen()) << c.name;
        h.label.Redo();
        // The redo gives the position at the time of the undo and not that of the later moves,
        // which were ignored.
        EXPECT_EQ(ItemRecords(h.label), dragged) << c.name << ": the drag up to the undo is one step";
        EXPECT_TRUE(h.label.IsRedoEmpty()) << c.name;
        h.label.Undo();
        h.label.Undo();
        EXPECT_EQ(ItemRecords(h.label), start) << c.name;
        EXPECT_TRUE(h.label.IsUndoEmpty()) << c.name;
    }
}

// The host hears of a paste as of any step: through the undo event.
TEST(EditorUndo, APasteIsOneStepThatRaisesTheUndoEvent) {
    TEditorHost h;
    Scene(h);
    for (int32_t i : {1, 4}) h.label.AddToSelection(h.Item(i));
    // The copy is made before Forget and the paste after it, so the paste is the one step that can
    // raise events here.
    h.label.CopySelection();
    h.Forget();
    std::vector<std::pair<bool, bool>> events;  // undo empty, redo empty
    // Both flags say that a list is empty: (false, true) after the paste means that there is
    // something to undo and nothing to redo.
    h.label.OnUndoRedoEvent = [&](void*, bool aUndo, bool aRedo) { events.emplace_back(aUndo, aRedo); };
    h.Play({Paste()});
    EXPECT_EQ(h.label.ItemsCount(), 9);
    // Reading the last event of an empty list is undefined, so the test stops here if none came.
    // Just the last one is compared, as one step may raise several.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), std::make_pair(false, true));
    events.clear();
    h.label.Undo();
    EXPECT_EQ(h.label.ItemsCount(), 7);
    EXPECT_TRUE(h.label.IsUndoEmpty());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), std::make_pair(true, false));
}

// Modified follows the page set-up alone: a paste leaves it as it found it,
// a read of a file clears it.
TEST(EditorUndo, APasteLeavesModifiedAsItFoundItAndAReadClearsIt) {
    struct Case {
        const char* name;
        std::function<void(TEditorHost&)> first, then;
        // What Modified must give after both actions.
        bool modified;
    };
    // Changes the page set-up, which marks the label as modified.
    const auto resize = [](TEditorHost& h) { h.label.Measure().SetLabelSizeMM(120, 80); };
    // The label reads back its own save, so the items stay the same and the read is what clears
    // the mark.
    const auto read = [](TEditorHost& h) { h.label.LoadBinary(h.label.SaveBinary()); };
    const auto paste = [](TEditorHost& h) {
        h.Play({Paste()});
        // One rectangle plus its copy. A paste that did nothing would leave the mark alone too and
        // prove nothing.
        EXPECT_EQ(h.label.ItemsCount(), 2) << "pasted";
    };
    const Case cases[] = {
        {"a size change, then a paste", resize, paste, true},
        {"a label just read, then a paste", read, paste, false},
        {"a size change, then a read", resize, read, false},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        h.label.AddBaseRectangle(10000, 10000, 10000, 5000);
        c.first(h);
        // The item is fetched after the first action, since a read puts new items in the label.
        // Copying before the second action gives the paste its content.
        h.label.SetSelection(h.Item(1), TKZVItemState::isSelected);
        h.label.CopySelection();
        c.then(h);
        EXPECT_EQ(h.label.Modified(), c.modified) << c.name;
    }
}

TEST(EditorUndo, ALabelSavedAfterScriptedEditsReopensEqual) {
    TEditorHost h;
    Scene(h);
    h.Play({Tool(eaRectangle), Press(60000, 50000), Press(40000, 45000), Tool(eaTrim), Press(42929, 37071), Right(0, 0),
            Press(50000, 30000), Right(0, 0), Press(11000, 11000), Press(11000, 11000), Drag(14000, 13000),
            Release(14000, 13000), Tool(eaBezier), Press(1000, 1000), Press(9000, 5000), Enter()});
    const QByteArray binary = h.label.SaveBinary();
    TKZorvek reopened;
    reopened.LoadBinary(binary);
    // A second save is compared with the first, byte for byte, and the item records then compare
    // the reopened label with the edited one. The JSON text goes through the same two checks.
    EXPECT_EQ(reopened.SaveBinary(), binary);
    EXPECT_EQ(ItemRecords(reopened), ItemRecords(h.label));
    const QByteArray json = h.label.JsonText(false);
    TKZorvek fromJson;
    fromJson.LoadJson(json);
    EXPECT_EQ(fromJson.JsonText(false), json);
    EXPECT_EQ(ItemRecords(fromJson), ItemRecords(h.label));
}

namespace {

// Scene as a drawing, and in its free corners three flowchart nodes joined
// by links of four routes, an arc, a text and the title block.
constexpr int32_t kFlowA = 8, kFlowB = 9, kFlowC = 10, kArcLink = 14, kArc = 15, kText = 16;

// Scene fills numbers 1 to 7, the nodes take 8 to 10, the links 11 to 14, the arc 15 and the text
// 16, which is what the constants above say. The links are given the nodes' internal IDs; these
// equal the item numbers because the label was filled in order.
void FlowScene(TEditorHost& h) {
    h.label.SetEditorMode(TKZVEditorMode::emDrawing);
    Scene(h);
    h.label.BeginUpdate(true);  // measured as the editor's items are
    h.label.AddBaseFlow(25000, 2000, 10000, 6000, TKZVFlowType::ftProcess);
    h.label.AddBaseFlow(45000, 2000, 10000, 6000, TKZVFlowType::ftDecision);
    h.label.AddBaseFlow(25000, 12000, 10000, 5000, TKZVFlowType::ftProcess);
    h.label.AddBaseLink(kFlowA, kFlowB, 5, 13, TKZLinkType::ltStepLineTwoPto);
    h.label.AddBaseLink(kFlowA, kFlowC, 9, 1, TKZLinkType::ltLeftRightTopBottom);
    h.label.AddBaseLink(kFlowB, kFlowC, 9, 5, TKZLinkType::ltRoundCorner);
    h.label.AddBaseLink(kFlowA, kFlowB, 1, 5, TKZLinkType::ltArc);
    h.label.AddBaseArc(2000, 52000, 5000, 49000, 8000, 52000);
    static_cast<TKZVBaseText*>(h.label.AddBaseText(40000, 50000))->SetText(QStringLiteral("Lot"));
    h.label.EndUpdate();
    // Set before the title block is filled, so that the block is built with this title.
    h.label.Measure().SetTitle(QStringLiteral("Pump"));
    FillBoxLayer(h.label, true);
}

// The gestures only this scene has.
std::vector<TGesture> FlowGestures() {
    const auto select = [](int32_t aItem) { return [=](TEditorHost& h) { Select(h, aItem); }; };
    // Adds the items in the order given, such as 6, 1, 4, so a deletion also meets a selection
    // that does not follow the order of the label.
    const auto several = [](std::vector<int32_t> aItems) {
        return [=](TEditorHost& h) {
            h.label.ClearSelection(false);
            for (int32_t i : aItems) h.label.AddToSelection(h.Item(i));
            h.label.UpdateSelPoints();
        };
    };
    // When a link is drawn, the two numbers of a press are a node's internal ID and a place on
    // that node, not coordinates: Press(kFlowB, 9) starts at node 9. Where the first item is
    // deleted, each later one moves down by a number, and the undo has to put it back in front of
    // them.
    return {
        {"a deletion of the first item", select(1), {Delete()}},
        {"a deletion of items apart", several({6, 1, 4}), {Delete()}},
        {"a node deleted with its links", select(kFlowA), {Delete()}},
        {"a paste of two nodes with their link",
         [=](TEditorHost& h) {
             // Item 11 is the link from the first node to the second, so the copy holds both of
             // its ends. It is made in the preparation, which leaves the paste as the whole
             // gesture.
             several({kFlowA, 11, kFlowB})(h);
             h.label.CopySelection();
         },
         {Paste()}},
        {"a paste of a link without its nodes",
         [=](TEditorHost& h) {
             // Item 12 links the first node to the third, and neither is copied. The rectangle
             // goes with it, so the paste has an item that needs no other.
             several({12, 1})(h);
             h.label.CopySelection();
         },
         {Paste()}},
        {"a text", [](TEditorHost& h) { h.Play({Tool(eaText)}); }, {Press(60000, 50000)}},
        {"a node drag", select(kFlowB), {Press(50000, 5000), Drag(53000, 9000), Release(53000, 9000)}},
        {"a link",
         [](TEditorHost& h) { h.editor.LinkAction(TKZLinkType::ltStepLineTwoPto); },
         {Press(kFlowB, 9), Press(kFlowC, 13)}},
        {"a node",
         [](TEditorHost& h) { h.editor.FlowAction(TKZVFlowType::ftDecision); },
         {Press(60000, 2000), Press(68000, 8000)}},
        {"an arc point drag",
         select(kArc),
         {Handle(mtArc, 2, 5000, 49000), Drag(5500, 47000), Drag(6000, 46000), Release(0, 0)}},
        {"a link curve drag", select(kArcLink), {Handle(mtLinkCurve, 1, 40000, 0), Drag(40000, 1000), Release(0, 0)}},
        {"an east edge drag of every item in the order of the label",
         [](TEditorHost& h) {
             // Takes all sixteen items, the links as well as the nodes they join, so a link is
             // both a selected item and one that follows its ends.
             for (int32_t i = 1; i <= kText; ++i) h.label.AddToSelection(h.Item(i));
             h.label.CollectSelectionLinks();
             h.label.UpdateSelPoints();
         },
         {Handle(mtE, 1, 60000, 30000), Drag(63000, 30000), Drag(67000, 30000), Release(0, 0)}},
        {"an east edge drag with the join tool on",
         [](TEditorHost& h) {
             h.Play({Tool(eaJoin), Press(70000, 50000)});
         },
         {Handle(mtE, 1, 70000, 44000), Drag(72000, 44000), Drag(74000, 45000), Release(0, 0)}},
    };
}

// The arrangement operations and the title block's, on their selection.
struct TArrangement {
    const char* name;
    // Item numbers in FlowScene; an empty list is for the title block operations, which need no
    // selection.
    std::vector<int32_t> selection;
    std::function<void(TEditorHost&)> run;
};

std::vector<TArrangement> Operations() {
    // Holds four items: the rectangle of Scene and the three nodes. As the nodes carry all four
    // links, each arrangement also has routes to restore.
    const std::vector<int32_t> three{1, kFlowA, kFlowB, kFlowC};
    // Turns an editor method without arguments into a closure that runs it on the host of the
    // moment, since each case has a host of its own.
    const auto editor = [](void (TKZVEditor::*aOperation)()) {
        return [=](TEditorHost& h) { (h.editor.*aOperation)(); };
    };
    // The same for the methods that take a gap. The table passes 2 for a fixed gap and -1 for an
    // even distribution.
    const auto space = [](void (TKZVEditor::*aOperation)(float), float aGap) {
        return [=](TEditorHost& h) { (h.editor.*aOperation)(aGap); };
    };
    const auto align = [](TKZVObjectAlign aType) { return [=](TEditorHost& h) { h.editor.AlignObjects(aType); }; };
    return {
        {"a left turn", three, editor(&TKZVEditor::RotateLeft)},
        {"a right turn", three, editor(&TKZVEditor::RotateRight)},
        {"the same height", three, editor(&TKZVEditor::SameHeight)},
        {"the same width", three, editor(&TKZVEditor::SameWidth)},
        {"a horizontal gap", three, space(&TKZVEditor::SpaceHorizontal, 2)},
        {"a horizontal distribution", three, space(&TKZVEditor::SpaceHorizontal, -1)},
        {"a vertical gap", three, space(&TKZVEditor::SpaceVertical, 2)},
        {"a vertical distribution", three, space(&TKZVEditor::SpaceVertical, -1)},
        {"left edges", three, align(TKZVObjectAlign::oaLeft)},
        {"top edges", three, align(TKZVObjectAlign::oaTop)},
        {"right edges", three, align(TKZVObjectAlign::oaRight)},
        {"bottom edges", three, align(TKZVObjectAlign::oaBottom)},
        {"a title block rebuilt", {}, [](TEditorHost& h) { FillBoxLayer(h.label, true); }},
        {"a title block refreshed", {}, [](TEditorHost& h) { FillBoxLayer(h.label, false); }},
    };
}

class EditorFiles : public TEditingTest {};

}  // namespace

TEST_F(EditorFiles, EveryGestureOnAFlowchartDrawingUndoesAndRedoesToTheFilesBytes) {
    // The first node joins the moves that take several items, so its links 11, 12 and 14 have to
    // follow and come back with the undo. Link 13 joins the other two nodes.
    std::vector<TGesture> gestures = Gestures({kFlowA});
    for (TGesture& g : FlowGestures()) gestures.push_back(std::move(g));
    for (const TGesture& g : gestures) {
        // Each gesture gets a new scene, because the item numbers hold just until something is
        // added or deleted.
        TEditorHost h;
        FlowScene(h);
        g.prepare(h);
        h.Forget();
        ExpectOneStep(h.label, g.name, [&] { h.Play(g.steps); });
    }
}

TEST_F(EditorFiles, EveryArrangementOnAFlowchartDrawingUndoesAndRedoesToTheFilesBytes) {
    for (const TKZVEditorMode mode : {TKZVEditorMode::emDrawing, TKZVEditorMode::emLabelling}) {
        for (const TArrangement& o : Operations()) {
            TEditorHost h;
            FlowScene(h);
            // FlowScene switches to drawing mode itself, so the mode under test is set after it.
            // With two modes and fourteen operations the test makes 28 runs.
            h.label.SetEditorMode(mode);
            // The block was built with another title, so the refresh has a text to change and
            // makes a step.
            h.label.Measure().SetTitle(QStringLiteral("Pump house"));  // for the refresh
            h.label.ClearSelection(false);
            for (int32_t i : o.selection) h.label.AddToSelection(h.Item(i));
            h.label.CollectSelectionLinks();
            h.label.UpdateSelPoints();
            h.Forget();
            ExpectOneStep(h.label, o.name, [&] { o.run(h); });
        }
    }
}

// Two nodes and then their link selected by clicks, and moved by each
// gesture that moves a selection: the undo gives back the link's route with
// the nodes, byte for byte.
TEST_F(EditorFiles, AMoveOfASelectionThatHoldsALinkUndoesAndRedoesToTheFilesBytes) {
    struct Case {
        const char* name;
        std::function<void(TEditorHost&)> gesture;
    };
    // Wraps plain steps, so that they share a type with the inspector edit, which calls the label
    // directly instead of playing steps.
    const auto play = [](std::vector<THostStep> aSteps) { return [=](TEditorHost& h) { h.Play(aSteps); }; };
    const Case cases[] = {
        {"a drag", play({Press(30000, 30000), Drag(34000, 33000), Drag(37000, 36000), Release(37000, 36000)})},
        {"an arrow key", play({Key(0, 1)})},
        {"a handle drag",
         play({Handle(mtSE, 1, 140000, 80000), Drag(143000, 84000), Drag(145000, 87000), Release(0, 0)})},
        {"an inspector edit of the position",
         [](TEditorHost& h) {
             EditCell(h.label, TKZVInsProp::ipFloat, 1, static_cast<int32_t>(TKZVInsTypeBase::iyTwoPoint), 2,
                      R"({"ext": 22.4})");
         }},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        FillLinkedNodes(h.label);
        h.Play({Press(30000, 30000), Press(120000, 70000, Qt::ShiftModifier), Press(80000, 50000, Qt::ShiftModifier)});
        // Stops the case if one of the three clicks missed, since the moves below are about a
        // selection that includes the link.
        ASSERT_EQ(h.label.SelectionCount(), 3) << c.name;
        h.Forget();
        // The third item must be a link: a cast to a reference throws if it is not, instead of
        // giving a null pointer.
        auto& link = dynamic_cast<IKZVLinkEnds&>(*h.Item(3));
        // Copied before the gesture, to be compared with the route's first point after it.
        const TKZVPto bend = link.GetLinkPoint(1);
        ExpectOneStep(h.label, c.name, [&] {
            c.gesture(h);
            // Checked inside the closure, while the gesture is still done. A link that stayed in
            // place would also pass the undo checks.
            EXPECT_NE(link.GetLinkPoint(1), bend) << "the route followed";
        });
    }
}

// The every-item drawing whose every second item holds the internal ID of the one before.
QByteArray SharedIDsFile(const QTemporaryDir& aDir) {
    TKZorvek source;
    FillEveryItemDrawing(source, aDir);
    // The IDs are changed in the saved bytes, as the label itself hands out a different ID to each
    // item.
    QByteArray file = source.SaveBinary();
    for (int32_t i = 2; i <= source.ItemsCount(); i += 2) {
        TBinaryWriter record;
        source.GetItem(i)->WriteData(record);
        TBinaryWriter shared;
        shared.WriteInt32(source.GetItem(i - 1)->InID());
        // Finds the item by its whole record, which must stand in the file exactly as WriteData
        // gives it. Items with an odd number are never patched and those with an even one just
        // once, so each record is still in its first form when it is searched for.
        const qsizetype at = file.indexOf(record.Data());
        // Four bytes replace four bytes, so the file keeps its length and the later records their
        // places. Item 2 gets the ID of item 1, item 4 that of item 3, and so on.
        file.replace(at + 4, 4, shared.Data());  // after the type code
    }
    return file;
}

TEST_F(EditorFiles, ItemsOfAFileThatShareAnInternalIDEachComeBackOnceAfterTheirDeletionsAreUndoneAndRedone) {
    QTemporaryDir dir;
    const QByteArray file = SharedIDsFile(dir);
    TEditorHost h;
    h.label.LoadBinary(file);
    std::set<int32_t> ids;
    for (int32_t i = 1; i <= h.label.ItemsCount(); ++i) ids.insert(h.Item(i)->InID());
    // A set drops duplicates, so equal sizes mean that the read gave each item an ID of its own.
    EXPECT_EQ(ids.size(), static_cast<size_t>(h.label.ItemsCount()));
    // The odd numbers are the items whose ID was repeated by the next one. Reading must renumber
    // the second of the pair and leave the first.
    for (int32_t i = 1; i <= h.label.ItemsCount(); i += 2) EXPECT_EQ(h.Item(i)->InID(), i) << "the first keeps it";

    const QByteArray read = h.label.SaveBinary();
    EXPECT_EQ(Parting(ReadBack(read), read), "");
    const int32_t count = h.label.ItemsCount();
    // Goes by the number of items left and not by a counter, because deleting a node takes its
    // links with it and one pass may remove several items.
    while (h.label.ItemsCount() > 0) {
        Select(h, 1);
        h.label.DeleteSelection();
    }
    const QByteArray deleted = h.label.SaveBinary();
    while (!h.label.IsUndoEmpty()) h.label.Undo();
    EXPECT_EQ(h.label.ItemsCount(), count);
    // A second label read from the same bytes shows what the items were before the deletions,
    // without using any item that went through the undo.
    TKZorvek again;
    again.LoadBinary(read);
    EXPECT_EQ(ItemRecords(h.label), ItemRecords(again));
    while (!h.label.IsRedoEmpty()) h.label.Redo();
    EXPECT_EQ(Parting(h.label.SaveBinary(), deleted), "");
}

// A handle drag of the east edge of an item of every class, made while the
// join tool is still on, as a host lets a user do.
TEST_F(EditorFiles, AnEastEdgeDragOfAnItemOfEveryClassUndoesAndRedoesToTheFilesBytes) {
    QTemporaryDir dir;
    std::set<TKZVItemType> seen;
    // A new drawing is filled for each item number, because the drag of the last one has changed
    // its label. The loop ends at the first number past the last item.
    for (int32_t n = 1;; ++n) {
        TEditorHost h;
        FillEveryItemDrawing(h.label, dir);
        if (n > h.label.ItemsCount()) break;
        TKZVBaseItem& item = *h.Item(n);
        // The first item of a type is tested and later ones are skipped. A type joins the set
        // here, before its drag.
        if (!seen.insert(item.ItemType()).second) continue;
        Select(h, n);
        h.label.CollectSelectionLinks();
        // The tool is switched on after the selection and before Forget, so the step under test
        // holds the drag alone.
        h.Play({Tool(eaJoin)});
        h.Forget();
        const TKZVRect r = item.BoundsRect();
        // The handle sits halfway down the right edge of the bounds. For an edge at 50000 the drag
        // goes to 53000 and then 55000, and the last move also slips 1000 down.
        const int64_t y = (r.Top + r.Bottom) / 2;
        ExpectOneStep(h.label, qPrintable(KZVItemTypeName(static_cast<int32_t>(item.ItemType()))), [&] {
            h.Play(
                {Handle(mtE, 1, r.Right, y), Drag(r.Right + 3000, y), Drag(r.Right + 5000, y + 1000), Release(0, 0)});
        });
    }
    // Guards the coverage: if the drawing loses a class, or gains one, this number no longer fits.
    EXPECT_EQ(seen.size(), 28u);
}

// A code's second point follows from its first and its symbol's size: after
// the undo and the redo of a drag of its first point it is where a read of
// the file puts it.
TEST_F(EditorFiles, AFirstPointDragOfEachCodeUndoesAndRedoesToWhatAReadOfTheFileMakes) {
    QTemporaryDir dir;
    using enum TKZVItemType;
    for (const TKZVItemType type : {itBarcode, itPDF417, itDataMatrix, itQRCode}) {
        TEditorHost h;
        FillEveryItemDrawing(h.label, dir);
        TKZVBaseItem& code = *FirstOf(h.label, type);
        h.label.SetSelection(&code, TKZVItemState::isSelected);
        h.Forget();
        const TKZVPto p = code.GetPoint(1);
        // Saves the label as it stands and reads it into a second one, then compares the second
        // points. It is handed to ExpectOneStep as its last argument, to be run on the label
        // during the checks.
        const auto asRead = [&] {
            TKZorvek read;
            read.LoadBinary(h.label.SaveBinary());
            EXPECT_EQ(code.GetPoint(2), FirstOf(read, type)->GetPoint(2)) << "second point";
        };
        ExpectOneStep(
            h.label, qPrintable(KZVItemTypeName(static_cast<int32_t>(type))),
            [&] {
                h.Play({Handle(mtPoint, 1, p.bX, p.bY), Drag(p.bX + 3000, p.bY + 2000), Drag(p.bX + 5000, p.bY + 4000),
                        Release(0, 0)});
                // The first point must end exactly at the last drag, 5000 right and 4000 down,
                // which also shows that the handle was hit.
                EXPECT_EQ(code.GetPoint(1), (TKZVPto{p.bX + 5000, p.bY + 4000}));
            },
            asRead);
    }
}

// A dimension made with the tool keeps its text gap at (0, 0) while its
// style sets no gap; a keyboard move, by a step or by grid steps, leaves it
// measured, as a read of the file after it does.
TEST_F(EditorFiles, AKeyboardMoveOfADimensionMadeWithTheToolUndoesAndRedoesToTheFilesBytes) {
    struct Case {
        const char* name;
        THostStep key;
    };
    const Case cases[] = {
        {"a step", Key(1, 1)},
        {"grid steps right and up", Key(1, -1, 1000, 1000)},
        {"grid steps left and down", Key(-1, 1, 3000, 3000)},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        h.label.SetEditorMode(TKZVEditorMode::emDrawing);
        h.Play({Tool(eaDim), Press(10000, 20000), Press(40000, 20000), Press(25000, 30000), Tool(eaSelection)});
        ASSERT_EQ(h.LastItem()->ItemType(), TKZVItemType::itDim);
        h.label.SetSelection(h.LastItem(), TKZVItemState::isSelected);
        h.Forget();
        ExpectOneStep(h.label, c.name, [&] {
            h.Play({c.key});
            // Asked inside the closure, right after the key, when the step must already be on the
            // undo list.
            EXPECT_FALSE(h.label.IsUndoEmpty()) << "moved";
        });
    }
}

namespace {

// Makes the items of aTypes (the first of each, or the second with a
// repeated type) the selection; none keeps the selection.
void SelectTypes(TEditorHost& h, std::vector<TKZVItemType> aTypes) {
    // Lets a session step work on what the step before it left selected, such as the copies of a
    // paste.
    if (aTypes.empty()) return;
    h.label.ClearSelection(false);
    std::map<TKZVItemType, int> seen;
    for (int32_t i = 1; i <= h.label.ItemsCount(); ++i) {
        TKZVBaseItem* item = h.Item(i);
        const auto wanted = std::count(aTypes.begin(), aTypes.end(), item->ItemType());
        // The count before the increment is the number of items of this type already passed. For
        // two nodes and a link, wanted is 2 for nodes: the first two have counts 0 and 1 and are
        // taken, the third has 2 and is not. A type that is not asked for has wanted 0 and never
        // passes.
        if (seen[item->ItemType()]++ < wanted) h.label.AddToSelection(item);
    }
    h.label.UpdateSelPoints();
}

// A drag of the first point of the one selected item.
std::vector<THostStep> FirstPointDrag(TEditorHost& h) {
    // Read when the step is about to be played, so the drag starts at the point's present place
    // even if earlier steps moved the item.
    const TKZVPto p = h.label.GetSelection(1)->GetPoint(1);
    return {Handle(mtPoint, 1, p.bX, p.bY), Drag(p.bX + 4000, p.bY + 3000), Release(0, 0)};
}

}  // namespace

// Steps that take items out and put them back, one after the other: each
// undo gives back the file before its step, each redo the file after it.
TEST_F(EditorFiles, ASessionOfDeletionsPastesAndDragsUndoesAndRedoesStepByStepToEachFile) {
    using enum TKZVItemType;
    struct TSessionStep {
        const char* name;
        std::vector<TKZVItemType> selection;
        bool copy;  // the selection copied first
        // A function and not a list, because some steps depend on where the items are when their
        // turn comes.
        std::function<std::vector<THostStep>(TEditorHost&)> steps;
    };
    const auto keys = [](std::vector<THostStep> aSteps) { return [=](TEditorHost&) { return aSteps; }; };
    // All the rows run on one label, so their order matters: the deletions change which item is
    // the first of its type for later rows, and the row without types deletes what the paste just
    // before it left selected.
    const TSessionStep session[] = {
        {"a barcode's first point dragged", {itBarcode}, false, FirstPointDrag},
        {"items apart deleted", {itRectangle, itTable, itPolygon}, false, keys({Delete()})},
        {"a node pasted", {itFlow}, true, keys({Paste()})},
        {"two nodes pasted with their link", {itFlow, itFlow, itLink}, true, keys({Paste()})},
        {"a dimension moved by grid steps", {itDim}, false, keys({Key(1, 1, 1000, 1000)})},
        {"a node deleted with its links", {itFlow}, false, keys({Delete()})},
        {"a QR Code's first point dragged", {itQRCode}, false, FirstPointDrag},
        {"a line and a circle pasted", {itLine, itCircle}, true, keys({Paste()})},
        {"the pasted copies deleted", {}, false, keys({Delete()})},
        {"a PDF417 symbol and a Data Matrix moved", {itPDF417, itDataMatrix}, false, keys({Key(-1, 0)})},
    };
    QTemporaryDir dir;
    TEditorHost h;
    FillEveryItemDrawing(h.label, dir);
    h.Forget();
    // Entry 0 is the label before any step and entry n the label after step n, so ten steps make
    // eleven files.
    std::vector<QByteArray> files{h.label.SaveBinary()};
    for (const TSessionStep& s : session) {
        SCOPED_TRACE(s.name);
        SelectTypes(h, s.selection);
        if (s.copy) h.label.CopySelection();
        const int32_t commands = h.label.UndoCount();
        h.Play(s.steps(h));
        // The count must grow with each step, or the undos below would get out of line with the
        // files.
        EXPECT_GT(h.label.UndoCount(), commands) << "a step";
        files.push_back(h.label.SaveBinary());
        EXPECT_EQ(Parting(ReadBack(files.back()), files.back()), "") << "read";
    }
    // Undoing step n has to give file n - 1, and the step's name stands at n - 1 in the session.
    // The loop stops before n reaches 0, as the unsigned n - 1 would wrap there.
    for (size_t n = files.size() - 1; n > 0; --n) {
        h.label.Undo();
        EXPECT_EQ(Parting(h.label.SaveBinary(), files[n - 1]), "") << "undo of " << session[n - 1].name;
    }
    EXPECT_TRUE(h.label.IsUndoEmpty());
    for (size_t n = 1; n < files.size(); ++n) {
        h.label.Redo();
        EXPECT_EQ(Parting(h.label.SaveBinary(), files[n]), "") << "redo of " << session[n - 1].name;
    }
    EXPECT_TRUE(h.label.IsRedoEmpty());
}

// The every-item drawing's dimension measures from (0, 200) to (50, 200) mm,
// its lines above, on the side of its point 8. A drag of its second point up
// to the left in small steps keeps them on their side; one far down takes
// them across. The undo and the redo give back the side each file has.
TEST_F(EditorFiles, ADragOfADimensionUndoesAndRedoesToTheFilesBytes) {
    using enum TKZVItemType;
    std::vector<THostStep> turn{Handle(mtPoint, 2, 50000, 200000)};
    // Ten equal moves take the point from (50000, 200000) to (26140, 176720). The dimension turns
    // a little with each, and ends about 35000 long instead of 50000.
    for (int64_t i = 1; i <= 10; ++i) turn.push_back(Drag(50000 - 2386 * i, 200000 - 2328 * i));
    turn.push_back(Release(0, 0));
    struct Case {
        const char* name;
        bool others;  // a rectangle and a line selected after it
        std::vector<THostStep> steps;
    };
    const Case cases[] = {
        {"a drag of it alone",
         false,
         {Press(25000, 196500), Drag(27000, 198000), Drag(29000, 201000), Release(29000, 201000)}},
        {"its second point turned alone", false, turn},
        {"its first point dragged alone",
         false,
         {Handle(mtPoint, 1, 0, 200000), Drag(2000, 205000), Drag(3000, 206000), Release(0, 0)}},
        {"its second point turned with two other items", true, turn},
        {"its second point dragged down with two other items",
         true,
         {Handle(mtPoint, 2, 50000, 200000), Drag(52000, 215000), Drag(53000, 216000), Release(0, 0)}},
        {"a handle resize of it with two other items",
         true,
         {Handle(mtSE, 1, 50000, 200000), Drag(52000, 205000), Drag(55000, 209000), Release(0, 0)}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        TEditorHost h;
        FillEveryItemDrawing(h.label, dir);
        TKZVBaseItem& dim = *FirstOf(h.label, itDim);
        // The dimension comes first in the larger selection. The other two items bring in the
        // moves that several items share, which may take another path than that of a single one.
        if (c.others)
            SelectItems(h.label, {&dim, FirstOf(h.label, itRectangle), FirstOf(h.label, itLine)});
        else
            SelectItems(h.label, {&dim});
        h.Forget();
        const TKZVPtoA start = PointsOf(dim);
        ExpectOneStep(h.label, c.name, [&] {
            h.Play(c.steps);
            // The points are compared inside the closure, so a drag that missed its handle fails
            // here instead of passing as a step that changed nothing.
            EXPECT_NE(PointsOf(dim), start) << "moved";
        });
    }
}

namespace {

// A process node (10, 10)-(20, 16) mm and a decision node (40, 30)-(50, 36)
// mm drawn with their tools: items 1 and 2.
void DrawTwoNodes(TEditorHost& h) {
    // The tool is chosen again for each node, and two presses give its opposite corners. The order
    // matters, as the tests refer to the nodes by number.
    h.editor.FlowAction(TKZVFlowType::ftProcess);
    h.Play({Press(10000, 10000), Press(20000, 16000)});
    h.editor.FlowAction(TKZVFlowType::ftDecision);
    h.Play({Press(40000, 30000), Press(50000, 36000)});
}

}  // namespace

// A link with corners is made by its ends' and its route's presses, on a
// label as drawn or turned a quarter first.
TEST_F(EditorFiles, APolylineLinkDrawnBetweenNodesIsOneStepWhoseUndoGivesBackTheLabel) {
    struct Case {
        const char* name;
        void (TKZVEditor::*turn)();  // none: as drawn
        // The presses between the two ends. The corners at (30000, 13000) and (30000, 33000) lie
        // level with the middles of the two nodes, which span 10000 to 16000 and 30000 to 36000 in
        // height.
        std::vector<THostStep> route;
    };
    const Case cases[] = {
        {"straight", nullptr, {}},
        {"with corners", nullptr, {Press(30000, 13000), Press(30000, 33000)}},
        {"with corners on a label turned left", &TKZVEditor::RotateLeft, {Press(30000, 13000), Press(30000, 33000)}},
        {"with corners on a label turned right", &TKZVEditor::RotateRight, {Press(13000, 30000)}},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        DrawTwoNodes(h);
        // Turning the label is itself a change, so it comes before Forget, like the drawing of the
        // nodes and the choice of the link tool.
        if (c.turn) (h.editor.*c.turn)();
        h.editor.LinkAction(TKZLinkType::ltPolyline);
        h.Forget();
        // The anchor under a node's top left corner, or the middle of its top side.
        const auto anchor = [&](int32_t aItem, bool aMiddle) {
            // The corners are read from the node each time, since a turned label has moved them.
            // For the second node as drawn, the middle of the top side is at (45000, 30000).
            const TKZVPto a = h.Item(aItem)->GetPoint(1), b = h.Item(aItem)->GetPoint(2);
            TKZLink link;
            EXPECT_TRUE(h.editor.SearchLink(aMiddle ? (a.bX + b.bX) / 2 : a.bX, a.bY, link)) << c.name;
            // Makes sure that the anchor found belongs to the node asked for, before its ID is
            // used for a press.
            EXPECT_EQ(link.ID, h.Item(aItem)->InID()) << c.name;
            return link;
        };
        ExpectOneStep(h.label, c.name, [&] {
            const TKZLink from = anchor(1, false);
            h.Play({Press(from.ID, from.PosFrom)});
            h.Play(c.route);
            // Puts the tool in the state of a pointer over the target, so that the next press ends
            // the link.
            TEdActions::SetState(TKZVEdState::edEnd, h.label.EditInfo());  // the pointer rests on the target
            const TKZLink to = anchor(2, true);
            h.Play({Press(to.ID, to.PosTo)});
            // A failed assertion leaves just this closure, but that is enough to keep the last
            // item from being read as a link.
            ASSERT_EQ(h.label.ItemsCount(), 3);
            EXPECT_EQ(h.LastItem()->ItemType(), TKZVItemType::itLink);
        });
    }
}

// A hand's presses slip: each comes with a drag before its release. After a
// polyline's point was dragged, its move kind stays, and the slips of a poly
// link's presses or of a press that selects a node must drag no point.
TEST_F(EditorFiles, PressesThatSlipAfterAPointDragMoveNothingAndAPolyLinkStaysOneStep) {
    const auto slipping = [](std::vector<THostStep> aPresses) {
        std::vector<THostStep> steps;
        for (const THostStep& p : aPresses) {
            steps.push_back(p);
            // The slip is 300 to the right and 200 down, and the release comes at the same place,
            // so each press becomes a short but complete drag.
            steps.push_back(Drag(p.X + 300, p.Y + 200));
            steps.push_back(Release(p.X + 300, p.Y + 200));
        }
        return steps;
    };
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a poly link" : "a node selected");
        TEditorHost h;
        DrawTwoNodes(h);
        TKZVBaseItem* poly = h.label.AddBasePolyLine({60000, 10000, 70000, 20000, 80000, 10000});
        SelectItems(h.label, {poly});
        // Drags the middle point of the polyline by (2000, 2000). What matters is what this leaves
        // behind: the move kind outlives the release.
        h.Play({Handle(TKZVMoveType::mtPolyPoint, 2, 70000, 20000), Drag(72000, 22000), Release(72000, 22000)});
        // The test depends on the leftover move kind, so it stops if the kind has been reset.
        ASSERT_EQ(TEdActions::EdMoveType(), TKZVMoveType::mtPolyPoint);
        h.Forget();
        const QByteArray before = h.label.SaveBinary();
        if (!link) {
            // The press is at the centre of the first node. Its slip must select the node and do
            // no more: the file stays the same and there is nothing to undo.
            h.Play(slipping({Press(15000, 13000)}));
            EXPECT_TRUE(h.label.IsSelected(h.Item(1)));
            EXPECT_EQ(Parting(h.label.SaveBinary(), before), "");
            EXPECT_TRUE(h.label.IsUndoEmpty());
            continue;
        }
        h.editor.LinkAction(TKZLinkType::ltPolyline);
        ExpectOneStep(h.label, "a poly link", [&] {
            TKZLink from, to;
            ASSERT_TRUE(h.editor.SearchLink(10000, 10000, from));
            h.Play(slipping({Press(from.ID, from.PosFrom), Press(30000, 13000), Press(30000, 33000)}));
            // Set between the corner presses and the last one, so that the corners are taken as
            // part of the route and the final press as its end.
            TEdActions::SetState(TKZVEdState::edEnd, h.label.EditInfo());  // the pointer rests on the target
            ASSERT_TRUE(h.editor.SearchLink(45000, 30000, to));
            h.Play(slipping({Press(to.ID, to.PosTo)}));
            // Two nodes, the polyline and the new link.
            ASSERT_EQ(h.label.ItemsCount(), 4);
            EXPECT_EQ(h.LastItem()->ItemType(), TKZVItemType::itLink);
        });
        // After ExpectOneStep the link is back on the label, so one more undo has to remove it
        // together with whatever the slips could have moved.
        h.label.Undo();
        EXPECT_EQ(Parting(h.label.SaveBinary(), before), "") << "the label before the link";
    }
}

// Host code's edit while the button is down joins the drag's step; a redo
// then keeps that step whole, the edit with it, instead of putting it back.
TEST(EditorUndo, ARedoWhileTheButtonIsDownKeepsAnEditThatJoinedTheDrag) {
    for (const TDownCase& c : kDownCases) {
        TEditorHost h;
        SceneWith(h, 1);
        // A key move, undone at once, gives the redo in mid-drag something to act on.
        h.Play({Key(1, 0)});
        h.label.Undo();
        ASSERT_FALSE(h.label.IsRedoEmpty()) << c.name;
        h.Play(c.down);
        TKZVBaseItem& item = *h.label.GetItem(1);
        // Flipping the eight green bits always gives a colour different from the present one,
        // whatever that is.
        const TAlphaColor colour = item.Color() ^ 0x00FF00u;
        // The edit goes straight to the item while the drag's step is still open, and so becomes
        // part of it. Putting the drag back would now lose an edit that was not made with the
        // mouse.
        item.SetColor(colour);
        h.label.Redo();
        h.Play(c.rest);
        EXPECT_EQ(item.Color(), colour) << c.name << ": the edit stays";
        // The step that holds the drag and the edit is still there to undo.
        EXPECT_FALSE(h.label.IsUndoEmpty()) << c.name;
    }
}
