#include "core/kzv_base_data.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_itemtypes.h"
#include "items/kzv_base_text.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"
#include "tests/editing/inspector_cells.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Host code that edits while the button is down joins the drag's step. A
// redo then may put back the drag's own moves, never that edit: the file the
// edit made stays in the label or in its history.

namespace {

using enum TKZVMoveType;

// A rectangle, a text bound to the field "=Total" with the data linked, and
// two nodes joined by a link that keeps its route.
struct TJoinScene {
    TKZVBaseItem* Box = nullptr;
    TKZVBaseText* Total = nullptr;
    TKZVBaseItem* From = nullptr;
    TKZVBaseItem* Link = nullptr;

    explicit TJoinScene(TKZorvek& aLabel) {
        aLabel.Data()->SetLinkData(true);
        aLabel.BeginUpdate(true);  // measured as the editor's items are
        Box = aLabel.AddBaseRectangle(10000, 10000, 10000, 5000);
        Total = static_cast<TKZVBaseText*>(aLabel.AddBaseText(40000, 10000));
        Total->SetData(TKZVFillType::ftField, QStringLiteral("~=Total"), QStringLiteral("0.00"));
        From = aLabel.AddBaseFlow(10000, 35000, 12000, 8000, TKZVFlowType::ftProcess);
        const TKZVBaseItem* to = aLabel.AddBaseFlow(60000, 45000, 12000, 8000, TKZVFlowType::ftProcess);
        Link = aLabel.AddBasePolyLink(From->InID(), to->InID(), 7, 15, TKZLinkType::ltPolyline, {40000, 39000});
        aLabel.EndUpdate();
    }
};

// A drag of the selection from the middle of an item, with a step to redo.
struct THeldDrag {
    TKZVPto At;
    QByteArray Start;  // the file before the drag
    QByteArray Moved;  // after its first moves, the button still down
};

// A colour of aItem's undone leaves a step to redo; then the selection is
// dragged from the middle of aItem, and the button stays down. aHandle
// presses as on a handle of the move kind that drags the whole selection;
// aArm runs before the press.
void HoldDrag(TEditorHost& h, TKZVBaseItem& aItem, bool aHandle, THeldDrag& aDrag,
              const std::function<void()>& aArm = {}) {
    const TKZVPto at = MiddleOf(aItem);
    h.label.Clear({TKZVClear::cleUndoRedo}, false);
    aItem.SetColor(aItem.Color() ^ 0x0000FFu);
    h.label.Undo();
    ASSERT_FALSE(h.label.IsRedoEmpty()) << "a step to redo";
    if (aArm) aArm();
    aDrag = {at, h.label.SaveBinary(), {}};
    h.Play({aHandle ? Handle(mtObjects, 0, at.bX, at.bY) : Press(at.bX, at.bY), Drag(at.bX + 1000, at.bY + 500),
            Drag(at.bX + 2000, at.bY + 1500)});
    aDrag.Moved = h.label.SaveBinary();
    ASSERT_TRUE(h.label.UndoGroupOpen()) << "the button is down";
}

// The redo with the button down, the rest of the drag and its release;
// whether the history then reaches aEdited.
bool RedoReaches(TEditorHost& h, const THeldDrag& aDrag, const QByteArray& aEdited) {
    h.label.Redo();
    h.Play({Drag(aDrag.At.bX + 4000, aDrag.At.bY + 2500), Release(aDrag.At.bX + 4000, aDrag.At.bY + 2500)});
    return HistoryReaches(h.label, aEdited);
}

class DragRedo : public TEditingTest {};

}  // namespace

TEST_F(DragRedo, ARedoWhileTheButtonIsDownKeepsEverySetterOfHostCodeThatJoinedTheDrag) {
    struct Case {
        const char* name;
        TKZVBaseItem& (*dragged)(TJoinScene&);
        std::function<void(TKZorvek&, TJoinScene&)> edit;
    };
    const auto inBracket = [](TKZorvek& aLabel, const std::function<void()>& aSetter) {
        aLabel.BeginUpdate(true);
        aSetter();
        aLabel.EndUpdate();
    };
    const auto box = [](TJoinScene& s) -> TKZVBaseItem& { return *s.Box; };
    const auto text = [](TJoinScene& s) -> TKZVBaseItem& { return *s.Total; };
    const auto node = [](TJoinScene& s) -> TKZVBaseItem& { return *s.From; };
    const Case cases[] = {
        {"SetText over the bound text it drags", text,
         [&](TKZorvek& l, TJoinScene& s) { inBracket(l, [&] { s.Total->SetText(QStringLiteral("Lot 7")); }); }},
        {"SetText over a bound text beside the drag", box,
         [&](TKZorvek& l, TJoinScene& s) { inBracket(l, [&] { s.Total->SetText(QStringLiteral("Lot 7")); }); }},
        {"a link's MoveSize while its node is dragged", node,
         [](TKZorvek&, TJoinScene& s) { s.Link->MoveSize(TKZVMoveOpt::moAll, true, 0, 3000, 0, 0); }},
        {"MoveSelection of what the drag moves", box, [](TKZorvek& l, TJoinScene&) { l.MoveSelection(1, 0, true); }},
        {"MoveSize of a side of what the drag moves", box,
         [](TKZorvek& l, TJoinScene&) { l.MoveSize(2, TKZVMoveOpt::moBottom, true); }},
        {"a colour of what the drag moves", box,
         [](TKZorvek&, TJoinScene& s) { s.Box->SetColor(s.Box->Color() ^ 0x00FF00u); }},
        {"a delete of what the drag moves", box, [](TKZorvek& l, TJoinScene&) { l.DeleteSelection(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorHost h;
        TJoinScene scene(h.label);
        TKZVBaseItem& dragged = c.dragged(scene);
        SelectItems(h.label, {&dragged});
        THeldDrag drag;
        ASSERT_NO_FATAL_FAILURE(HoldDrag(h, dragged, false, drag));
        ASSERT_NE(drag.Moved, drag.Start) << "the drag has moved";
        c.edit(h.label, scene);
        const QByteArray edited = h.label.SaveBinary();
        ASSERT_NE(edited, drag.Moved) << "the edit changed the file";
        EXPECT_TRUE(RedoReaches(h, drag, edited)) << "the edit is lost";
    }
}

// The inspector writes a cell back through UpdateProp; many cells record the
// item whole, as a drag's link routes do.
TEST_F(DragRedo, ARedoWhileTheButtonIsDownKeepsEveryInspectorCellThatJoinedTheDrag) {
    QTemporaryDir dir;
    TEditorHost h;
    FillEveryItemDrawing(h.label, dir);
    int joined = 0;
    QStringList lost;
    const size_t classes = ForEachCell(h.label, [&](TKZVBaseItem& item, const TKZVCellKey& key) {
        int index = 0;
        const TJson rows = RowsOf(item);
        const TJson row = *FindCell(rows, key, index);
        THeldDrag drag;
        ASSERT_NO_FATAL_FAILURE(HoldDrag(h, item, true, drag));
        auto* link = dynamic_cast<IKZVLinkEnds*>(&item);
        const bool follows = link && !KZVKeepsRoute(*link);  // a link routed from its ends stays with them
        ASSERT_TRUE(follows || drag.Moved != drag.Start) << "item " << item.InID() << " dragged";
        for (const bool down : {false, true}) {
            EditOf(h.label, item, key, OtherValue(row, index, dir.filePath(QStringLiteral("logo.png")), down));
            if (h.label.SaveBinary() != drag.Moved) break;
        }
        const QByteArray edited = h.label.SaveBinary();
        const bool reached = RedoReaches(h, drag, edited);
        if (edited == drag.Moved) return;  // a cell that changes no byte has nothing to lose
        ++joined;
        if (!reached)
            lost << KZVItemTypeName(static_cast<int32_t>(item.ItemType())) + QLatin1Char(' ') +
                        QString::fromUtf8(KZVJson::Dump(TJson(key), -1));
    });
    EXPECT_EQ(classes, 28u);
    EXPECT_GT(joined, 400) << "cells that changed the file while the button was down";
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " of " << joined << " edits lost:\n"
                                << lost.join(QLatin1Char('\n')).toStdString();
}

namespace {

// A host view that runs its edit once, the first time it is told aCode.
class THostView : public IKZObserver {
public:
    THostView(TKZVChangeCode aCode, std::function<void()> aEdit) : fCode(aCode), fEdit(std::move(aEdit)) {}
    uint8_t ObserverKind() override { return 0; }
    void Update(TKZVChangeCode aChange, const TKZChangeValue&) override {
        if (aChange != fCode || !fEdit) return;
        std::exchange(fEdit, {})();
    }

private:
    TKZVChangeCode fCode;
    std::function<void()> fEdit;
};

}  // namespace

// Host code the label calls while the drag moves (a view told of the move,
// the undo event of the drag's own record) edits as host code does between
// moves: its edit joins the drag's step, and a redo keeps it.
TEST_F(DragRedo, ARedoWhileTheButtonIsDownKeepsAnEditOfHostCodeTheLabelCalledDuringAMove) {
    struct Case {
        const char* name;
        std::optional<TKZVChangeCode> told;  // else the undo event
        bool grid;                           // the move: to a grid crossing, else by the pointer
    };
    const Case cases[] = {
        {"a view told of the repaint of a pointer move", TKZVChangeCode::ccRepaint, false},
        {"a view told of a move to a grid crossing", TKZVChangeCode::ccEditing, true},
        {"the undo event of a pointer move", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorHost h;
        TJoinScene scene(h.label);
        SelectItems(h.label, {scene.Box});
        bool edited = false;
        const auto edit = [&] {
            edited = true;
            scene.Total->SetText(QStringLiteral("Lot 7"));
        };
        std::optional<THostView> view;
        const auto arm = [&] {
            if (c.told) {
                view.emplace(*c.told, edit);
                h.label.Attach(*view);
            } else {
                h.label.OnUndoRedoEvent = [&, once = true](void*, bool, bool) mutable {
                    if (std::exchange(once, false)) edit();
                };
            }
        };
        // The pointer's moves are those of the held drag; a move to a grid
        // crossing comes after them.
        THeldDrag drag;
        ASSERT_NO_FATAL_FAILURE(HoldDrag(h, *scene.Box, false, drag, c.grid ? std::function<void()>() : arm));
        if (c.grid) {
            arm();
            ASSERT_TRUE(h.editor.MoveGridEditor(drag.At.bX + 12000, drag.At.bY + 4000, 1000, 1000));
        }
        if (view) h.label.Detach(*view);
        h.label.OnUndoRedoEvent = nullptr;
        ASSERT_TRUE(edited) << "the label called the host during the move";
        ASSERT_TRUE(h.label.UndoGroupOpen()) << "the button is down";
        const QByteArray after = h.label.SaveBinary();
        ASSERT_EQ(scene.Total->Text(), QStringLiteral("Lot 7"));
        EXPECT_TRUE(RedoReaches(h, drag, after)) << "the edit is lost";
    }
}

namespace {

// An item of the scene a drag moves, named.
struct TDragged {
    const char* name;
    TKZVBaseItem* TKindsScene::*item;
};

// A step to redo (the second node's colour, undone), then a drag of the
// selection as on a handle that drags it whole, the button left down; the
// file before the drag and the one the redo gives.
struct TDownDrag {
    TKZVPto At;
    int64_t Grid = -1;
    QByteArray Before;
    QByteArray Redone;
};

void DragDown(TEditorHost& h, TKindsScene& s, TKZVBaseItem& aDragged, bool aGrid, TDownDrag& aDrag) {
    SelectItems(h.label, {&aDragged});
    h.label.Clear({TKZVClear::cleUndoRedo}, false);
    s.To->SetColor(s.To->Color() ^ 0x00FF00u);
    aDrag.Redone = h.label.SaveBinary();
    h.label.Undo();
    ASSERT_FALSE(h.label.IsRedoEmpty()) << "a step to redo";
    aDrag.Before = h.label.SaveBinary();
    aDrag.At = MiddleOf(aDragged);
    aDrag.Grid = aGrid ? 2500 : -1;
    const TKZVPto at = aDrag.At;
    h.Play({Handle(mtObjects, 0, at.bX, at.bY), Drag(at.bX + 1000, at.bY + 500, aDrag.Grid, aDrag.Grid),
            Drag(at.bX + 3000, at.bY + 1500, aDrag.Grid, aDrag.Grid)});
    ASSERT_TRUE(h.label.UndoGroupOpen()) << "the button is down";
    ASSERT_NE(h.label.SaveBinary(), aDrag.Before) << "the drag has moved";
}

// The rest of the drag and its release.
void ReleaseDrag(TEditorHost& h, const TDownDrag& aDrag) {
    const TKZVPto at = aDrag.At;
    h.Play({Drag(at.bX + 5000, at.bY + 2500, aDrag.Grid, aDrag.Grid), Release(at.bX + 5000, at.bY + 2500)});
}

}  // namespace

// An edit host code makes with recording off while the button is down, on
// the item the drag moves or on a link the drag routes, records nothing: a
// redo then puts back the drag's own moves and leaves the edit, which every
// state undo and redo reach holds.
TEST_F(DragRedo, AnEditWithRecordingOffStaysThroughARedoWhileTheButtonIsDown) {
    struct Case {
        const char* name;
        TKZVBaseItem* TKindsScene::*dragged;
        TKZVBaseItem* TKindsScene::*edited;
    };
    const Case cases[] = {
        {"a rectangle dragged", &TKindsScene::Box, &TKindsScene::Box},
        {"a text dragged", &TKindsScene::Total, &TKindsScene::Total},
        {"a barcode dragged", &TKindsScene::Bars, &TKindsScene::Bars},
        {"a paragraph dragged", &TKindsScene::Memo, &TKindsScene::Memo},
        {"a polyline link dragged", &TKindsScene::Route, &TKindsScene::Route},
        {"a step link whose node is dragged", &TKindsScene::From, &TKindsScene::Steps},
        {"a polyline link whose node is dragged", &TKindsScene::From, &TKindsScene::Route},
    };
    struct Edit {
        const char* name;
        void (*apply)(TKZVBaseItem&);
        bool (*holds)(const TKZVBaseItem&);
    };
    const Edit edits[] = {
        {"SetID", [](TKZVBaseItem& i) { i.SetID(QStringLiteral("Kept")); },
         [](const TKZVBaseItem& i) { return i.ID() == QStringLiteral("Kept"); }},
        {"SetColor with recording off", [](TKZVBaseItem& i) { i.SetColor(0xFF123456); },
         [](const TKZVBaseItem& i) { return i.Color() == 0xFF123456; }},
    };
    for (const Case& c : cases)
        for (const Edit& e : edits)
            for (const bool grid : {false, true}) {
                SCOPED_TRACE(std::string(e.name) + " on " + c.name + (grid ? " on the grid" : ""));
                TEditorHost h;
                TKindsScene scene(h.label);
                TKZVBaseItem& edited = *(scene.*c.edited);
                const int32_t id = edited.InID();
                TDownDrag drag;
                ASSERT_NO_FATAL_FAILURE(DragDown(h, scene, *(scene.*c.dragged), grid, drag));
                ASSERT_FALSE(e.holds(edited));
                const int32_t commands = h.label.UndoCount();
                const TKZorvekOptions recording = h.label.Options();
                TKZorvekOptions off = recording;
                off.Exclude(TKZorvekOption::loUndoRedo);
                h.label.SetOptions(off);
                e.apply(edited);
                h.label.SetOptions(recording);
                ASSERT_TRUE(e.holds(edited));
                ASSERT_EQ(h.label.UndoCount(), commands) << "the edit records nothing";

                h.label.Redo();
                EXPECT_TRUE(e.holds(edited)) << "the redo with the button down kept the edit";
                ReleaseDrag(h, drag);
                for (const QByteArray& file : HistoryFiles(h.label)) {
                    TKZorvek read;
                    read.LoadBinary(file);
                    const TKZVBaseItem* item = read.SearchItem(id, false);
                    ASSERT_NE(item, nullptr);
                    EXPECT_TRUE(e.holds(*item)) << "a state of the history holds the edit";
                }
            }
}

// A redo while the button is down puts back the drag's own moves whole: a
// link that follows a dragged node comes back routed from where its node
// comes back, not from where the drag had taken it.
TEST_F(DragRedo, ARedoWhileTheButtonIsDownPutsBackTheLinksThatFollowADraggedNode) {
    const TDragged dragged[] = {
        {"the node a step link and a polyline link start at", &TKindsScene::From},
        {"the node both links end at", &TKindsScene::To},
        {"a rectangle", &TKindsScene::Box},
    };
    for (const TDragged& d : dragged)
        for (const bool grid : {false, true}) {
            SCOPED_TRACE(std::string(d.name) + (grid ? " on the grid" : ""));
            TEditorHost h;
            TKindsScene scene(h.label);
            const std::string route = Record(*scene.Steps);
            TDownDrag drag;
            ASSERT_NO_FATAL_FAILURE(DragDown(h, scene, *(scene.*d.item), grid, drag));
            ASSERT_EQ(Record(*scene.Steps) != route, d.item != &TKindsScene::Box) << "the drag routed the link";

            h.label.Redo();
            EXPECT_EQ(Parting(h.label.SaveBinary(), drag.Redone), "") << "the drag put back and the step redone";
            EXPECT_EQ(Record(*scene.Steps), route) << "the step link routed from its ends";
        }
}

// A host group that records nothing while the button is down ends nothing:
// the drag's step goes on, and a redo puts back the drag's own moves and
// redoes the step it kept aside.
TEST_F(DragRedo, AnEmptyHostGroupWhileTheButtonIsDownEndsNothing) {
    struct Group {
        const char* name;
        void (*play)(TKZorvek&, TKindsScene&);
    };
    const Group groups[] = {
        {"BeginUndoGroup and EndUndoGroup",
         [](TKZorvek& l, TKindsScene&) {
             l.BeginUndoGroup();
             l.EndUndoGroup();
         }},
        {"two empty groups, one after the other",
         [](TKZorvek& l, TKindsScene&) {
             l.BeginUndoGroup();
             l.EndUndoGroup();
             l.BeginUndoGroup();
             l.EndUndoGroup();
         }},
        {"a group whose setter changes nothing",
         [](TKZorvek& l, TKindsScene& s) {
             l.BeginUndoGroup();
             s.Box->SetColor(s.Box->Color());
             l.EndUndoGroup();
         }},
    };
    const TDragged dragged[] = {
        {"a rectangle", &TKindsScene::Box},
        {"a polyline link", &TKindsScene::Route},
        {"a node with its links", &TKindsScene::From},
    };
    for (const Group& g : groups)
        for (const TDragged& d : dragged) {
            SCOPED_TRACE(std::string(g.name) + " while " + d.name + " is dragged");
            TEditorHost h;
            TKindsScene scene(h.label);
            TDownDrag drag;
            ASSERT_NO_FATAL_FAILURE(DragDown(h, scene, *(scene.*d.item), false, drag));
            const int32_t commands = h.label.UndoCount();
            g.play(h.label, scene);
            ASSERT_EQ(h.label.UndoCount(), commands) << "the group records nothing";

            h.label.Redo();
            EXPECT_EQ(Parting(h.label.SaveBinary(), drag.Redone), "") << "the drag put back and the step redone";
            EXPECT_TRUE(h.label.IsRedoEmpty());
            ReleaseDrag(h, drag);
            EXPECT_EQ(Parting(h.label.SaveBinary(), drag.Redone), "") << "the rest of the drag moves nothing";
            const std::vector<QByteArray> history = HistoryFiles(h.label);
            ASSERT_EQ(history.size(), 2u) << "nothing lost";
            EXPECT_EQ(Parting(history[0], drag.Before), "");
            EXPECT_EQ(Parting(history[1], drag.Redone), "");
        }
}
