#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"
#include "tests/editing/inspector_cells.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Host code may delete anything from any call the label makes to it: the
// label's events and its observers' notices. Each gesture calls host code
// only where it holds nothing of the label, so that it ends cleanly whatever
// host code did, and the label's history still replays.

namespace {

using enum TKZVMoveType;

constexpr int64_t kGrid = 2500;

// Where a press takes an item: a link's first route point lies on it.
TKZVPto PressOn(TKZVBaseItem& aItem) {
    if (auto* link = dynamic_cast<IKZVLinkEnds*>(&aItem)) return link->GetLinkPoint(1);
    return MiddleOf(aItem);
}

// What a gesture moves: one item, alone or with the node the links end at.
struct TTarget {
    const char* Name;
    TKZVBaseItem* TKindsScene::*Item;
    bool WithNode;
};

// The host code the label calls, as a host writes it: each event and each
// observer's notice has a name; the armed one runs aAct while the gesture
// plays, a few times at most, and not inside its own run.
class THostCode {
public:
    explicit THostCode(TEditorHost& aHost) : fHost(aHost) {
        TKZorvek& label = aHost.label;
        label.OnUndoRedoEvent = [this](void*, bool, bool) { Called("OnUndoRedoEvent"); };
        label.OnSelectItem = [this](void*, TKZVBaseItem*) { Called("OnSelectItem"); };
        label.OnUnSelectItem = [this](void*, TKZVBaseItem*) { Called("OnUnSelectItem"); };
        label.OnInfoMsg = [this](void*, const QString&, const QString&) { Called("OnInfoMsg"); };
        for (TObserver& observer : fObservers) label.Attach(observer);
        fHeard.clear();  // what attaching told
    }
    ~THostCode() {
        for (TObserver& observer : fObservers) fHost.label.Detach(observer);
        fHost.label.OnUndoRedoEvent = nullptr;
        fHost.label.OnSelectItem = nullptr;
        fHost.label.OnUnSelectItem = nullptr;
        fHost.label.OnInfoMsg = nullptr;
    }
    THostCode(const THostCode&) = delete;
    THostCode& operator=(const THostCode&) = delete;

    void Arm(const std::string& aCall, std::function<void()> aAct) {
        fArmed = aCall;
        fAct = std::move(aAct);
        fActs = 0;
    }
    void Disarm() { fArmed.clear(); }
    const std::set<std::string>& Heard() const { return fHeard; }
    int Acts() const { return fActs; }

private:
    static constexpr int kMostActs = 4;

    class TObserver : public IKZObserver {
    public:
        TObserver(THostCode& aHost, uint8_t aKind) : fHost(aHost), fKind(aKind) {}
        uint8_t ObserverKind() override { return fKind; }
        void Update(TKZVChangeCode aChange, const TKZChangeValue&) override {
            fHost.Called("observer " + std::to_string(fKind) + " told " + std::to_string(static_cast<int>(aChange)));
        }

    private:
        THostCode& fHost;
        uint8_t fKind;
    };

    void Called(const std::string& aCall) {
        fHeard.insert(aCall);
        if (aCall != fArmed || fActing || fActs >= kMostActs) return;
        fActing = true;
        ++fActs;
        fAct();
        fActing = false;
    }

    TEditorHost& fHost;
    TObserver fObservers[3] = {{*this, 0}, {*this, 1}, {*this, 2}};
    std::set<std::string> fHeard;
    std::string fArmed;
    std::function<void()> fAct;
    bool fActing = false;
    int fActs = 0;
};

// A gesture on a target, after what readies it.
using TPlay = std::function<void(TEditorHost&, TKindsScene&, const TTarget&)>;
struct THostCallGesture {
    const char* Name;
    TPlay Ready;
    TPlay Play;
};

void SelectTarget(TEditorHost& h, TKindsScene& s, const TTarget& t) {
    if (t.WithNode)
        SelectItems(h.label, {s.*t.Item, s.From});
    else
        SelectItems(h.label, {s.*t.Item});
}

// A step that waits to be redone, so that a drag's first record ends the
// redo list, and a node selected that the drag's first press unselects.
void StepToRedo(TEditorHost& h, TKindsScene& s, const TTarget&) {
    s.Box->SetColor(s.Box->Color() ^ 0x00FF00u);
    h.label.Undo();
    ASSERT_FALSE(h.label.IsRedoEmpty()) << "a step to redo";
    SelectItems(h.label, {s.To});
}

// A press that selects the target alone, Shift and a press that adds the
// node, a press that starts the move, two steps and the release.
void DragOf(TEditorHost& h, TKindsScene& s, const TTarget& t, bool aGrid) {
    const TKZVPto at = PressOn(*(s.*t.Item));
    const TKZVPto node = MiddleOf(*s.From);
    const int64_t g = aGrid ? kGrid : -1;
    h.Play({Tool(TKZVEdAction::eaSelection), Press(at.bX, at.bY)});
    if (t.WithNode) h.Play({Press(node.bX, node.bY, Qt::ShiftModifier)});
    h.Play({Press(at.bX, at.bY), Drag(at.bX + 1000, at.bY + 500, g, g), Drag(at.bX + 2500, at.bY + 1500, g, g),
            Release(at.bX + 2500, at.bY + 1500)});
}

// The first colour cell of the target's rows.
TKZVCellKey ColourCell(TKZVBaseItem& aItem) {
    for (const auto& [key, row] : CellsOf(aItem))
        if (std::get<2>(key) == static_cast<int64_t>(TKZVInsProp::ipColor)) return key;
    ADD_FAILURE() << "no colour cell";
    return {};
}

// A move of the selection by the label, a step to undo; undone, a step to redo.
void AStepMoved(TEditorHost& h, TKindsScene& s, const TTarget& t) {
    SelectTarget(h, s, t);
    ASSERT_TRUE(h.label.MoveSelection(1, 1, true));
}
void AStepMovedAndUndone(TEditorHost& h, TKindsScene& s, const TTarget& t) {
    AStepMoved(h, s, t);
    h.label.Undo();
}

const std::vector<THostCallGesture>& Gestures() {
    static const std::vector<THostCallGesture> gestures = {
        {"a drag", StepToRedo, [](TEditorHost& h, TKindsScene& s, const TTarget& t) { DragOf(h, s, t, false); }},
        {"a drag on the grid", StepToRedo,
         [](TEditorHost& h, TKindsScene& s, const TTarget& t) { DragOf(h, s, t, true); }},
        {"an arrow key", SelectTarget, [](TEditorHost& h, TKindsScene&, const TTarget&) { h.Step(Key(1, 0)); }},
        {"an arrow key on the grid", SelectTarget,
         [](TEditorHost& h, TKindsScene&, const TTarget&) { h.Step(Key(1, 1, kGrid, kGrid)); }},
        {"an inspector cell", SelectTarget,
         [](TEditorHost& h, TKindsScene& s, const TTarget& t) {
             TKZVBaseItem& item = *(s.*t.Item);
             const TKZVCellKey key = ColourCell(item);
             int index = 0;
             const TJson rows = RowsOf(item);
             const TJson* row = FindCell(rows, key, index);
             ASSERT_NE(row, nullptr);
             const TJson value = OtherValue(*row, index, QString(), false);
             EditOf(h.label, item, key, value);
         }},
        {"an undo", AStepMoved, [](TEditorHost& h, TKindsScene&, const TTarget&) { h.label.Undo(); }},
        {"a redo", AStepMovedAndUndone, [](TEditorHost& h, TKindsScene&, const TTarget&) { h.label.Redo(); }},
    };
    return gestures;
}

// What host code does when it is called.
struct THostAct {
    const char* Name;
    std::function<void(TEditorHost&)> Act;
};

const std::vector<THostAct>& Acts() {
    static const std::vector<THostAct> acts = {
        {"deletes the selection", [](TEditorHost& h) { h.label.DeleteSelection(); }},
        {"clears the label", [](TEditorHost& h) { h.label.Clear({TKZVClear::cleAll}, true); }},
        {"re-inspects the selection",
         [](TEditorHost& h) {
             for (int32_t i = 1; i <= h.label.SelectionCount(); ++i) RowsOf(*h.label.GetSelection(i));
             for (int32_t i = 1; i <= h.label.SelPointCount(); ++i) h.label.GetSelPoint(i);
         }},
    };
    return acts;
}

const TTarget kTargets[] = {
    {"a rectangle", &TKindsScene::Box, false},
    {"a text", &TKindsScene::Total, false},
    {"a barcode", &TKindsScene::Bars, false},
    {"a paragraph", &TKindsScene::Memo, false},
    {"a link", &TKindsScene::Route, false},
    {"a rectangle with a node", &TKindsScene::Box, true},
    {"a text with a node", &TKindsScene::Total, true},
    {"a barcode with a node", &TKindsScene::Bars, true},
    {"a paragraph with a node", &TKindsScene::Memo, true},
    {"a link with a node", &TKindsScene::Route, true},
};

// The label after the gesture: nothing left open or to measure, a selection
// of its own items, a file that reads back, and a history that replays and
// comes back to it.
void ExpectSound(TEditorHost& h) {
    TKZorvek& label = h.label;
    EXPECT_EQ(label.PendingCount(), 0) << "an item left to measure";
    EXPECT_FALSE(label.UndoGroupOpen());
    EXPECT_NE(label.Action(), TKZVEdAction::eaMove) << "the gesture ended";
    for (int32_t i = 1; i <= label.SelectionCount(); ++i) {
        bool held = false;
        for (int32_t n = 1; n <= label.ItemsCount(); ++n) held = held || label.GetItem(n) == label.GetSelection(i);
        EXPECT_TRUE(held) << "selected item " << i << " is the label's";
    }
    const QByteArray now = label.SaveBinary();
    EXPECT_EQ(Parting(ReadBack(now), now), "") << "read back";
    const std::vector<QByteArray> history = HistoryFiles(label);
    EXPECT_NE(std::find(history.begin(), history.end(), now), history.end()) << "the history reaches the label";
    EXPECT_EQ(Parting(label.SaveBinary(), now), "") << "back where the history was walked from";
    for (const QByteArray& file : history) EXPECT_EQ(Parting(ReadBack(file), file), "") << "a file of the history";
}

class HostCalls : public TEditingTest {};

}  // namespace

// Every call to host code that a drag, an arrow key, an inspector cell, an
// undo and a redo make, on each kind of item alone and with a node whose
// links follow: host code that deletes the selection, clears the label or
// reads the selection's rows anew in it leaves a gesture that ends cleanly.
TEST_F(HostCalls, AGestureEndsCleanlyWhateverHostCodeDoesInACallOfIt) {
    for (const THostCallGesture& gesture : Gestures()) {
        for (const TTarget& target : kTargets) {
            SCOPED_TRACE(std::string(gesture.Name) + " of " + target.Name);
            std::set<std::string> calls;
            {
                TEditorHost h;
                TKindsScene scene(h.label);
                h.Forget();
                ASSERT_NO_FATAL_FAILURE(gesture.Ready(h, scene, target));
                THostCode host(h);
                ASSERT_NO_FATAL_FAILURE(gesture.Play(h, scene, target));
                calls = host.Heard();
            }
            ASSERT_TRUE(calls.count("OnUndoRedoEvent")) << "the gesture records";
            if (std::string(gesture.Name).starts_with("a drag")) {
                ASSERT_TRUE(calls.count("OnUnSelectItem") && calls.count("OnSelectItem") && calls.count("OnInfoMsg"))
                    << "the drag's presses select";
            }
            ASSERT_TRUE(calls.count("observer 0 told 5")) << "the view is told to repaint";
            for (const std::string& call : calls) {
                for (const THostAct& act : Acts()) {
                    SCOPED_TRACE("host code that " + std::string(act.Name) + " in " + call);
                    TEditorHost h;
                    TKindsScene scene(h.label);
                    h.Forget();
                    ASSERT_NO_FATAL_FAILURE(gesture.Ready(h, scene, target));
                    THostCode host(h);
                    host.Arm(call, [&] { act.Act(h); });
                    EXPECT_NO_THROW(gesture.Play(h, scene, target));
                    EXPECT_GT(host.Acts(), 0) << "host code ran";
                    host.Disarm();
                    ExpectSound(h);
                }
            }
        }
    }
}
