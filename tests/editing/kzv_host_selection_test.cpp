#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A host keeps the label's selection as OnSelectItem and OnUnSelectItem tell
// it. Whatever takes a selected item out of the label, the host hears it
// leave the selection, named by a pointer it may still read, so that what it
// keeps is the label's selection once the call has ended.

namespace {

// The host: the selection as its events told it. Each event reads the item
// it names (a sanitized build stops on a freed one), and OnSelectItem names
// an item of the label; the armed host code runs once, in the event it was
// armed for.
class TSelectionMirror {
public:
    explicit TSelectionMirror(TKZorvek& aLabel) : fLabel(aLabel) {
        aLabel.OnSelectItem = [this](void*, TKZVBaseItem* aItem) {
            Read(*aItem);
            if (!LabelHasItem(fLabel, aItem)) ++fStrangers;
            fKept.push_back(aItem);
            Run(fOnSelect, aItem);
        };
        aLabel.OnUnSelectItem = [this](void*, TKZVBaseItem* aItem) {
            Read(*aItem);
            if (const auto it = std::find(fKept.begin(), fKept.end(), aItem); it != fKept.end()) fKept.erase(it);
            Run(fOnUnselect, aItem);
        };
        aLabel.OnUndoRedoEvent = [this](void*, bool, bool) { Run(fOnUndoRedo, nullptr); };
    }
    ~TSelectionMirror() {
        fLabel.OnSelectItem = nullptr;
        fLabel.OnUnSelectItem = nullptr;
        fLabel.OnUndoRedoEvent = nullptr;
    }
    TSelectionMirror(const TSelectionMirror&) = delete;
    TSelectionMirror& operator=(const TSelectionMirror&) = delete;

    using TAct = std::function<void(TKZVBaseItem*)>;
    TAct fOnSelect, fOnUnselect, fOnUndoRedo;

    std::vector<TKZVBaseItem*> Kept() const { return Sorted(fKept); }
    int Strangers() const { return fStrangers; }

    static std::vector<TKZVBaseItem*> Sorted(std::vector<TKZVBaseItem*> aItems) {
        std::sort(aItems.begin(), aItems.end());
        return aItems;
    }

private:
    void Read(const TKZVBaseItem& aItem) { fRead += static_cast<int>(aItem.ItemType()); }
    static void Run(TAct& aAct, TKZVBaseItem* aItem) {
        if (aAct) std::exchange(aAct, nullptr)(aItem);
    }

    TKZorvek& fLabel;
    std::vector<TKZVBaseItem*> fKept;
    int fRead = 0;
    int fStrangers = 0;
};

std::vector<TKZVBaseItem*> LabelSelection(const TKZorvek& aLabel) {
    std::vector<TKZVBaseItem*> items;
    for (int32_t i = 1; i <= aLabel.SelectionCount(); ++i) items.push_back(aLabel.GetSelection(i));
    return TSelectionMirror::Sorted(items);
}

// A case: what it selects and readies, with the host listening, and the call
// that takes selected items out.
using TLeavingPlay = std::function<void(TEditorHost&, TKindsScene&, TSelectionMirror&)>;
struct TLeaving {
    const char* Name;
    TLeavingPlay Ready;
    TLeavingPlay Play;
};

void SelectBoxAndText(TEditorHost& h, TKindsScene& s, TSelectionMirror&) { SelectItems(h.label, {s.Box, s.Total}); }

const std::vector<TLeaving>& Leavings() {
    static const std::vector<TLeaving> cases = {
        {"Delete", SelectBoxAndText, [](TEditorHost& h, TKindsScene&, TSelectionMirror&) { h.Step(Delete()); }},
        {"Cut", SelectBoxAndText,
         [](TEditorHost& h, TKindsScene&, TSelectionMirror&) {
             h.label.BeginUndoGroup();
             h.label.CopySelection();
             h.label.DeleteSelection();
             h.label.EndUndoGroup();
         }},
        {"DeleteItem", SelectBoxAndText,
         [](TEditorHost& h, TKindsScene& s, TSelectionMirror&) { h.label.DeleteItem(s.Box, true); }},
        {"DeleteItem of a node, with its selected link",
         [](TEditorHost& h, TKindsScene& s, TSelectionMirror&) {
             SelectItems(h.label, {s.From, s.Route, s.Box});
         },
         [](TEditorHost& h, TKindsScene& s, TSelectionMirror&) { h.label.DeleteItem(s.From, true); }},
        {"an undo of a creation",
         [](TEditorHost& h, TKindsScene&, TSelectionMirror&) {
             h.Forget();
             h.label.SetSelection(h.label.AddBaseRectangle(60000, 10000, 8000, 6000), TKZVItemState::isSelected);
             ASSERT_EQ(h.label.UndoCount(), 1) << "the creation is the step to undo";
         },
         [](TEditorHost& h, TKindsScene&, TSelectionMirror&) { h.label.Undo(); }},
        {"a paste",
         [](TEditorHost& h, TKindsScene& s, TSelectionMirror&) {
             SelectItems(h.label, {s.Box});
             h.label.CopySelection();
         },
         [](TEditorHost& h, TKindsScene&, TSelectionMirror&) { h.Step(Paste()); }},
        {"an undo of a paste",
         [](TEditorHost& h, TKindsScene& s, TSelectionMirror&) {
             SelectItems(h.label, {s.Box, s.Total});
             h.label.CopySelection();
             h.Step(Paste());
         },
         [](TEditorHost& h, TKindsScene&, TSelectionMirror&) { h.label.Undo(); }},
        {"a redo of a delete",
         [](TEditorHost& h, TKindsScene& s, TSelectionMirror&) {
             SelectItems(h.label, {s.Box});
             h.Step(Delete());
             h.label.Undo();
             TKZVBaseItem* back = FirstOf(h.label, TKZVItemType::itRectangle);
             ASSERT_NE(back, nullptr) << "the undo brought the rectangle back";
             SelectItems(h.label, {back, s.Total});
         },
         [](TEditorHost& h, TKindsScene&, TSelectionMirror&) { h.label.Redo(); }},
        {"host code that deletes the item it is told is selected", nullptr,
         [](TEditorHost& h, TKindsScene& s, TSelectionMirror& m) {
             m.fOnSelect = [&h](TKZVBaseItem* aItem) { h.label.DeleteItem(aItem, true); };
             h.label.SetSelection(s.Box, TKZVItemState::isSelected);
         }},
        {"host code that deletes the selection as a move ends", SelectBoxAndText,
         [](TEditorHost& h, TKindsScene&, TSelectionMirror& m) {
             m.fOnUndoRedo = [&h](TKZVBaseItem*) { h.label.DeleteSelection(); };
             ASSERT_TRUE(h.label.MoveSelection(1, 1, true));
         }},
        {"host code that clears the label as it is told of a selection", nullptr,
         [](TEditorHost& h, TKindsScene& s, TSelectionMirror& m) {
             m.fOnSelect = [&h](TKZVBaseItem*) { h.label.Clear({TKZVClear::cleAll}, true); };
             h.label.SetSelection(s.Box, TKZVItemState::isSelected);
         }},
        {"host code that clears the label as it is told of a paste's first item",
         [](TEditorHost& h, TKindsScene& s, TSelectionMirror&) {
             SelectItems(h.label, {s.Box, s.Total});
             h.label.CopySelection();
         },
         [](TEditorHost& h, TKindsScene&, TSelectionMirror& m) {
             m.fOnSelect = [&h](TKZVBaseItem*) { h.label.Clear({TKZVClear::cleAll}, true); };
             h.Step(Paste());
         }},
        {"host code that selects again an item it is told left", SelectBoxAndText,
         [](TEditorHost& h, TKindsScene&, TSelectionMirror& m) {
             m.fOnUnselect = [&h](TKZVBaseItem* aItem) { h.label.SetSelection(aItem, TKZVItemState::isSelected); };
             h.Step(Delete());
         }},
        {"host code that adds to the selection an item it is told left", SelectBoxAndText,
         [](TEditorHost& h, TKindsScene&, TSelectionMirror& m) {
             m.fOnUnselect = [&h](TKZVBaseItem* aItem) { h.label.AddToSelection(aItem); };
             h.Step(Delete());
         }},
        {"Clear", SelectBoxAndText,
         [](TEditorHost& h, TKindsScene&, TSelectionMirror&) { h.label.Clear({TKZVClear::cleAll}, true); }},
        {"a load", SelectBoxAndText,
         [](TEditorHost& h, TKindsScene&, TSelectionMirror&) { h.label.LoadBinary(h.label.SaveBinary()); }},
    };
    return cases;
}

class HostSelection : public TEditingTest {};

}  // namespace

// Delete, Cut, DeleteItem, an undo of a creation or a paste, a redo of a
// delete, host code's deletes, Clear and a load: the host's selection, kept
// from the label's events alone, is the label's selection afterwards.
TEST_F(HostSelection, AHostThatKeepsTheSelectionFromEventsKeepsTheLabelsWhenSelectedItemsLeave) {
    for (const TLeaving& leaving : Leavings()) {
        SCOPED_TRACE(leaving.Name);
        TEditorHost h;
        TKindsScene scene(h.label);
        h.Forget();
        TSelectionMirror host(h.label);
        if (leaving.Ready) {
            ASSERT_NO_FATAL_FAILURE(leaving.Ready(h, scene, host));
        }
        const std::vector<TKZVBaseItem*> before = LabelSelection(h.label);
        ASSERT_EQ(host.Kept(), before) << "the host heard the selection";
        ASSERT_NO_FATAL_FAILURE(leaving.Play(h, scene, host));
        EXPECT_EQ(host.Kept(), LabelSelection(h.label));
        EXPECT_EQ(host.Strangers(), 0) << "OnSelectItem named an item that left";
        for (TKZVBaseItem* item : LabelSelection(h.label))
            EXPECT_TRUE(LabelHasItem(h.label, item)) << "a selected item";
    }
}

// Host code told that a node left the selection as a read replaced it
// deletes that node: the node read in its place, under the same internal ID,
// keeps its links, and the label is the file read.
TEST_F(HostSelection, HostCodeThatDeletesAnItemThatLeftChangesNothing) {
    TEditorHost h;
    TKindsScene scene(h.label);
    const QByteArray file = h.label.SaveBinary();
    TSelectionMirror host(h.label);
    SelectItems(h.label, {scene.From});
    ASSERT_EQ(host.Kept(), LabelSelection(h.label)) << "the host heard the selection";
    int told = 0;
    host.fOnUnselect = [&](TKZVBaseItem* aItem) {
        ++told;
        h.label.DeleteItem(aItem, true);
    };
    h.label.LoadBinary(file);
    EXPECT_EQ(told, 1) << "the node left the selection";
    EXPECT_EQ(h.label.SaveBinary(), file);
    EXPECT_EQ(host.Kept(), LabelSelection(h.label));
}
