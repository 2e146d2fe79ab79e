#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvinspector_painted.h"
#include "legacy/zvlayout.h"
#include "legacy/zvlayout_colrow.h"
#include "legacy/zvrect.h"
#include "legacy/zvtext.h"
#include "tests/legacy-ui/legacy_host_fixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// Host code may free anything from any event the designer fires. Each
// gesture (a drag, a key or a command, an inspector field's edit, an undo or
// a redo) is played in the example host once for each firing of each event
// it fires, that firing answered by host code that deletes the selection,
// clears the label or has the inspector read its rows anew. The gesture ends
// cleanly; the editor, the label and the inspector agree; undo and redo walk
// the history.

namespace {

// An event set to call aAct, then the host's own handler, which reads the
// event's arguments.
template <typename E>
void Answer(E& aEvent, const std::function<void()>& aAct) {
    E own = aEvent;
    aEvent = [own, aAct](auto&&... aArgs) {
        aAct();
        if (own) own(aArgs...);
    };
}

struct THook {
    const char* Name;
    void (*Set)(TLegacyHost& aHost, const std::function<void()>& aAct);
};

// Every event of the label, the editor and the inspector that a gesture
// fires, each set on the host's aOwner and named as its member.
#define HOST_EVENT(aOwner, aEvent)                                                                      \
    THook {                                                                                             \
#aEvent, [](TLegacyHost & h, const std::function <void()>& a) { Answer(h.aOwner().aEvent, a); } \
    }
const THook kHooks[] = {
    HOST_EVENT(Lab, OnUndoRedoEvent),      HOST_EVENT(Lab, OnGetFontListEvent),  HOST_EVENT(Editor, OnSelect),
    HOST_EVENT(Editor, OnSelectChange),    HOST_EVENT(Editor, OnChangeDrawTool), HOST_EVENT(Editor, OnLabelMouseDown),
    HOST_EVENT(Editor, OnLabelMouseMove),  HOST_EVENT(Editor, OnLabelMouseUp),   HOST_EVENT(Editor, OnRightMouse),
    HOST_EVENT(Editor, OnBeforeInsert),    HOST_EVENT(Editor, OnSelectDblClick), HOST_EVENT(Inspector, OnFloatEdit),
    HOST_EVENT(Inspector, OnGetListNames),
};
#undef HOST_EVENT

struct TAction {
    const char* Name;
    // Whether it clears the undo history.
    bool Clears;
    void (*Act)(TLegacyHost& aHost);
};

// clang-format off
const TAction kActions[] = {
    {"the host removes each selected element", false, [](TLegacyHost& h) {
        for (const uint32_t serial : SelectedSerials(h.Editor()))
            h.Lab().RemoveElement(h.Lab().ElementBySerial(serial), true, true);
    }},
    {"the editor deletes the selection", false, [](TLegacyHost& h) { h.Editor().DeleteSelection(); }},
    {"the label is cleared",             true,  [](TLegacyHost& h) { h.Lab().Clear(); }},
    {"a new label",                      true,  [](TLegacyHost& h) { h.Lab().NewLabel(); }},
    {"the inspector reads its rows anew", false, [](TLegacyHost& h) { h.Inspector().Inspect(); }},
};
// clang-format on

// The example host, active, on a label of two boxes (A selected, B), a text,
// a value list and a layout of two columns, with an empty history and
// unmodified. The host answers the font and value list questions and a
// number field's step itself.
struct THostEventsFixture : TLegacyHostFixture {
    THostEventsFixture() {
        Host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Host));
        Editor().ShowEditorAfterInsert = false;
        Editor().ShowEditorDblClick = false;
        Editor().SelectionAfterInsert = true;
        Lab().OnGetFontListEvent = [](TZVCustomLab&, QStringList& aNames) { aNames = {"Arial", "Verdana"}; };
        Host.Inspector().OnGetListNames = [](TZVCustomInspector&, QStringList& aNames) {
            aNames = {"Sizes", "Colours"};
        };
        Host.Inspector().OnFloatEdit = [](TZVCustomInspector&, const QByteArray& aName, double& aIncrement, double&,
                                          double&) {
            if (aName == "Y1") aIncrement = 0.5;
        };
        A = Box(1000, 1000, 3000, 2000);
        B = Box(5000, 2500, 7000, 4000);
        TZVText& text = Lab().Add(std::make_unique<TZVText>(Lab()));
        text.SetPoint1(1000, 3500);
        T = text.Serial;
        TZVListText& list = Lab().Add(std::make_unique<TZVListText>(Lab()));
        list.SetPoint1(5000, 800);
        L = list.Serial;
        TZVLayout& layout = Lab().Add(std::make_unique<TZVLayout>(Lab()));
        layout.SetPoint1(7400, 2600);
        layout.SetPoint2(9600, 4600);
        layout.SetColCount(2);
        Grid = layout.Serial;
        Lab().ClearUndoRedo();
        Lab().SetModified(false);
        Editor().PaintEle = Editor().PaintSel = true;
        Editor().BackLab()->repaint();
        Select(A);
        Start = File();
    }

    uint32_t Box(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) {
        TZVRect& box = Lab().Add(std::make_unique<TZVRect>(Lab()));
        box.SetTransparent(false);
        box.SetPoint1(aX1, aY1);
        box.SetPoint2(aX2, aY2);
        return box.Serial;
    }
    QPoint Mid(uint32_t aSerial) { return Middle(*Lab().ElementBySerial(aSerial)); }
    void Select(uint32_t aSerial) {
        Mouse.Click(Mid(aSerial));
        ASSERT_EQ(Editor().SelectedCount(), 1);
        ASSERT_EQ(Editor().GetSelected(1)->Serial, aSerial);
    }

    // A drag of the selection from its middle, moved twice and held.
    void DragStart() {
        DragAt = Mid(A);
        Mouse.Press(DragAt);
        for (const int dx : {20, 40}) Mouse.Move(DragAt + QPoint(dx, 0));
        DragAt += QPoint(40, 0);
    }
    void DragEnd() { Mouse.Release(DragAt); }

    int Row(const char* aName) {
        const std::vector<TZvProp>& rows = Host.Inspector().Props();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Name == aName) return int(i);
        return -1;
    }
    // Row aName made active, as a click on its name does, and its field.
    QWidget* Open(const char* aName) {
        const int row = Row(aName);
        if (row < 0) return nullptr;
        Host.Inspector().SelectRow(row);
        return Host.Inspector().InplaceEditor();
    }
    // Keys into the inspector's field, whichever it is at each key, over
    // what it holds; none once it has none.
    void Type(const char* aText) {
        const auto key = [this](Qt::Key aKey, Qt::KeyboardModifiers aShift = {}) {
            if (QWidget* field = Host.Inspector().InplaceEditor()) QTest::keyClick(field, aKey, aShift);
        };
        key(Qt::Key_Home);
        key(Qt::Key_End, Qt::ShiftModifier);
        for (const char* c = aText; *c; ++c)
            if (QWidget* field = Host.Inspector().InplaceEditor()) QTest::keyClick(field, *c);
    }
    void FieldKey(Qt::Key aKey) {
        if (QWidget* field = Host.Inspector().InplaceEditor()) QTest::keyClick(field, aKey);
    }
    void FocusField() {
        if (QWidget* field = Host.Inspector().InplaceEditor()) field->setFocus();
    }

    // The editor, the label and the inspector agree, and no gesture is under way.
    void ExpectAgreement() {
        const TZVBackLab& surface = *Editor().BackLab();
        EXPECT_FALSE(surface.Drag) << "a drag is still under way";
        EXPECT_FALSE(surface.Drawing) << "a band is still under way";
        for (int32_t i = 1; i <= Editor().SelectedCount(); ++i) {
            TZVElement* element = Editor().GetSelected(i);
            // A divider is its layout's.
            const auto* divider = dynamic_cast<const TZVColRowBase*>(element);
            const TZVElement* listed = divider ? divider->Layout() : element;
            ASSERT_NE(listed, nullptr);
            ASSERT_EQ(Lab().ElementBySerial(listed->Serial), listed) << "a selected element the label lacks";
            EXPECT_TRUE(element->IsSelected());
        }
        const TZVInspector& inspector = Host.Inspector();
        if (Editor().SelectedCount() == 0) {
            EXPECT_TRUE(inspector.Props().empty()) << "rows of a selection gone";
        }
        if (QWidget* field = inspector.InplaceEditor()) {
            EXPECT_GE(inspector.ActiveRow(), 0) << "a field without its row";
            EXPECT_TRUE(field->isEnabled());
        }
        const QList<QWidget*> fields =
            inspector.findChildren<QWidget*>(QRegularExpression("^Inplace"), Qt::FindDirectChildrenOnly);
        const auto shown = std::ranges::count_if(fields, [](const QWidget* w) { return w->isVisible(); });
        EXPECT_LE(shown, 1) << "a second field shows";
    }

    // Ctrl+Z down the whole history gives back the label as it started,
    // unless the history was cleared; Ctrl+Y up it and Ctrl+Z back to where
    // the gesture left it give back the label as it left it.
    void ExpectTheHistoryWalks(bool aCleared) {
        const QByteArray end = File();
        const int32_t undo = Lab().UndoCount(), redo = Lab().RedoCount();
        for (int32_t i = 0; i < undo; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Lab().UndoCount(), 0);
        if (!aCleared) {
            EXPECT_TRUE(File() == Start) << "undoing every step does not give back the label";
        }
        for (int32_t i = 0; i < undo + redo; ++i) Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Lab().RedoCount(), 0);
        for (int32_t i = 0; i < redo; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(File() == end) << "undo and redo do not come back to the label the gesture left";
        ExpectAgreement();
    }

    uint32_t A = 0, B = 0, T = 0, L = 0, Grid = 0;
    QPoint DragAt;
    QByteArray Start;
};

struct TEventGesture {
    const char* Name;
    // What comes before the events are answered; may be none.
    std::function<void(THostEventsFixture&)> Before;
    std::function<void(THostEventsFixture&)> Play;
    // The events it fires, by name.
    std::vector<std::string> Fires;
    // Actions not played, by name.
    std::vector<std::string> Without = {};
};

// How often aGesture fires each event, answered by nothing but a count.
std::map<std::string, int> EventsFired(const TEventGesture& aGesture) {
    THostEventsFixture f;
    if (aGesture.Before) aGesture.Before(f);
    std::map<std::string, int> fired;
    bool counting = true;
    for (const THook& hook : kHooks) {
        const std::string name = hook.Name;
        hook.Set(f.Host, [&fired, &counting, name] {
            if (counting) ++fired[name];
        });
    }
    aGesture.Play(f);
    counting = false;
    return fired;
}

// Each firing of each event of each gesture answered by each action.
void PlayAnswered(const std::vector<TEventGesture>& aGestures) {
    for (const TEventGesture& gesture : aGestures) {
        SCOPED_TRACE(gesture.Name);
        const std::map<std::string, int> fired = EventsFired(gesture);
        std::vector<std::string> names, fires = gesture.Fires;
        for (const auto& [name, count] : fired) names.push_back(name);
        std::ranges::sort(fires);
        ASSERT_EQ(names, fires) << "the gesture fires other events than its row says";
        for (const auto& [hooked, count] : fired) {
            const std::string& event = hooked;  // a lambda takes no structured binding in clang 14
            const THook& hook = *std::ranges::find_if(kHooks, [&](const THook& h) { return h.Name == event; });
            for (int firing = 1; firing <= count; ++firing) {
                for (const TAction& action : kActions) {
                    if (std::ranges::find(gesture.Without, action.Name) != gesture.Without.end()) continue;
                    SCOPED_TRACE(event + " #" + std::to_string(firing) + ": " + action.Name);
                    THostEventsFixture f;
                    if (gesture.Before) gesture.Before(f);
                    bool answering = true, acted = false;
                    int firings = 0;
                    hook.Set(f.Host, [&] {
                        if (!answering || ++firings != firing) return;
                        acted = true;
                        action.Act(f.Host);
                    });
                    gesture.Play(f);
                    answering = false;
                    ASSERT_TRUE(acted) << "the event never came";
                    f.ExpectAgreement();
                    f.ExpectTheHistoryWalks(action.Clears);
                }
            }
        }
    }
}

using F = THostEventsFixture;
using TPlay = std::function<void(F&)>;

// aMiddle played while a drag of the selection is held: the drag's events,
// with aMore.
TPlay DuringADrag(const TPlay& aMiddle) {
    return [aMiddle](F& f) {
        f.DragStart();
        aMiddle(f);
        f.DragEnd();
    };
}
std::vector<std::string> Dragged(std::vector<std::string> aMore = {"OnUndoRedoEvent"}) {
    aMore.insert(aMore.end(), {"OnLabelMouseDown", "OnLabelMouseMove", "OnLabelMouseUp"});
    return aMore;
}

// A key in the editor frame, which the host's window answers when the editor does not.
TPlay Key(Qt::Key aKey, Qt::KeyboardModifiers aShift = {}) {
    return [aKey, aShift](F& f) { f.Key(aKey, aShift); };
}

}  // namespace

TEST(ZVHostEvents, ADragEndsCleanlyWhateverHostCodeFreesInItsEvents) {
    const std::vector<TEventGesture> gestures = {
        {"a drag of the selection", nullptr, DuringADrag([](F&) {}), Dragged()},
        {"a drag escaped", nullptr, DuringADrag(Key(Qt::Key_Escape)), Dragged({})},
        {"a handle dragged", nullptr,
         [](F& f) {
             const QPoint handle = HandleCentre(f.Editor().BackLab()->R[1]);
             f.Mouse.Drag(handle, handle + QPoint(30, 0));
         },
         Dragged()},
        {"a layout's divider dragged", [](F& f) { f.Editor().Select(f.Lab().ElementBySerial(f.Grid)); },
         [](F& f) {
             f.Editor().BackLab()->repaint();
             const auto* layout = static_cast<const TZVLayout*>(f.Lab().ElementBySerial(f.Grid));
             const QPoint at(layout->GetColumn(1)->PosX, f.Mid(f.Grid).y());
             f.Mouse.Drag(at, at - QPoint(12, 0));
         },
         Dragged({"OnSelect", "OnSelectChange", "OnUndoRedoEvent"})},
        {"a press that selects another element",
         nullptr,
         [](F& f) { f.Mouse.Click(f.Mid(f.B)); },
         {"OnLabelMouseDown", "OnSelect", "OnSelectChange", "OnLabelMouseUp"}},
        {"a band that selects", nullptr, [](F& f) { f.Mouse.Drag(f.At(4500, 2200), f.At(7500, 4500)); },
         Dragged({"OnSelect", "OnSelectChange"})},
        {"a rectangle drawn with its tool", [](F& f) { f.Click("ToolRect"); },
         [](F& f) { f.Mouse.Drag(f.At(4000, 500), f.At(4800, 1500)); },
         Dragged({"OnBeforeInsert", "OnSelect", "OnSelectChange", "OnUndoRedoEvent", "OnChangeDrawTool"})},
        // The image is selected before its step is recorded: a deletion of
        // the selection then would record the deletion of an element no step
        // created yet, so it is left out here.
        {"an image drawn with its tool",
         [](F& f) { f.Click("ToolImage"); },
         [](F& f) { f.Mouse.Drag(f.At(4000, 500), f.At(4800, 1500)); },
         Dragged({"OnBeforeInsert", "OnSelect", "OnSelectChange", "OnUndoRedoEvent", "OnChangeDrawTool"}),
         {"the host removes each selected element", "the editor deletes the selection"}},
        {"a text placed with its tool",
         [](F& f) { f.Click("ToolText"); },
         [](F& f) { f.Mouse.Click(f.At(7500, 1000)); },
         {"OnLabelMouseDown", "OnLabelMouseUp", "OnBeforeInsert", "OnSelect", "OnSelectChange", "OnUndoRedoEvent",
          "OnChangeDrawTool"}},
        {"a right click off the selection",
         nullptr,
         [](F& f) {
             f.Mouse.Press(f.At(9000, 4500), {}, Qt::RightButton);
             f.Mouse.Release(f.At(9000, 4500), {}, Qt::RightButton);
         },
         {"OnLabelMouseDown", "OnSelectChange", "OnRightMouse", "OnLabelMouseUp"}},
        {"a double click on the selection",
         nullptr,
         [](F& f) {
             const QPoint at = f.Mid(f.A);
             f.Mouse.Click(at);
             QTest::mouseDClick(f.Editor().BackLab(), Qt::LeftButton, {}, at);
             f.Mouse.Release(at);
         },
         {"OnLabelMouseDown", "OnLabelMouseUp", "OnSelectDblClick"}},
    };
    PlayAnswered(gestures);
}

TEST(ZVHostEvents, AKeyOrACommandEndsCleanlyWhateverHostCodeFreesInItsEvents) {
    const TPlay copied = Key(Qt::Key_C, Qt::ControlModifier);
    const TPlay pasted = Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    const TPlay sentBack = [](F& f) { f.Editor().SelecSendToBack(); };
    const TPlay removed = [](F& f) { f.Lab().RemoveElement(f.Lab().ElementBySerial(f.A), true, true); };
    const std::vector<std::string> deleted = {"OnUndoRedoEvent", "OnSelectChange"};
    const std::vector<TEventGesture> gestures = {
        {"Ctrl+Right", nullptr, Key(Qt::Key_Right, Qt::ControlModifier), {"OnUndoRedoEvent"}},
        {"Shift+Down", nullptr, Key(Qt::Key_Down, Qt::ShiftModifier), {"OnUndoRedoEvent"}},
        {"Delete", nullptr, Key(Qt::Key_Delete), deleted},
        {"Delete of two elements", [](F& f) { f.Mouse.Click(f.Mid(f.B), Qt::ShiftModifier); }, Key(Qt::Key_Delete),
         deleted},
        {"Ctrl+X", nullptr, Key(Qt::Key_X, Qt::ControlModifier), deleted},
        {"Ctrl+Shift+V", copied, pasted, {"OnUndoRedoEvent"}},
        {"sent to the back", nullptr, sentBack, {"OnUndoRedoEvent"}},
        {"removed by host code", nullptr, removed, deleted},
        {"Ctrl+Right during a drag", nullptr, DuringADrag(Key(Qt::Key_Right, Qt::ControlModifier)), Dragged()},
        {"Shift+Down during a drag", nullptr, DuringADrag(Key(Qt::Key_Down, Qt::ShiftModifier)), Dragged()},
        {"Delete during a drag", nullptr, DuringADrag(Key(Qt::Key_Delete)), Dragged(deleted)},
        {"Ctrl+Shift+V during a drag", copied, DuringADrag(pasted), Dragged()},
        {"sent to the back during a drag", nullptr, DuringADrag(sentBack), Dragged()},
        {"removed by host code during a drag", nullptr, DuringADrag(removed), Dragged(deleted)},
        {"centred during a drag", nullptr, DuringADrag([](F& f) { f.Editor().CenterPosHorz(); }), Dragged()},
    };
    PlayAnswered(gestures);
}

TEST(ZVHostEvents, AnInspectorFieldEndsCleanlyWhateverHostCodeFreesInItsEvents) {
    const std::vector<std::string> typed = {"OnFloatEdit", "OnUndoRedoEvent"};
    // Y1's field opened, with aFocused given the focus (which a drag would
    // lose), "3" typed into it, then aThen.
    const auto typing = [](const TPlay& aThen, bool aFocused = false) {
        return [aThen, aFocused](F& f) {
            f.Open("Y1");
            if (aFocused) f.FocusField();
            f.Type("3");
            aThen(f);
        };
    };
    const auto fieldKey = [](Qt::Key aKey) { return [aKey](F& f) { f.FieldKey(aKey); }; };
    const auto checked = [](F& f) {
        f.Open("Ellipse");
        QTest::keyClick(&f.Host.Inspector(), Qt::Key_Space);
    };
    const auto chosen = [](const char* aRow) {
        return [aRow](F& f) {
            f.Open(aRow);
            f.FieldKey(Qt::Key_Down);
        };
    };
    const std::vector<TEventGesture> gestures = {
        {"a number typed", nullptr, typing([](F&) {}), typed},
        {"a number typed, Enter", nullptr, typing(fieldKey(Qt::Key_Return)), typed},
        {"a number typed, Tab", nullptr, typing(fieldKey(Qt::Key_Tab), true), typed},
        {"a number typed, Escape", nullptr, typing(fieldKey(Qt::Key_Escape)), typed},
        {"a number typed, the focus lost", nullptr, typing([](F& f) { f.Editor().setFocus(); }, true), typed},
        {"a number typed back to its value, Enter", nullptr, typing([](F& f) {
             f.Type("10");
             f.FieldKey(Qt::Key_Return);
         }),
         typed},
        {"a number typed during a drag", nullptr, DuringADrag(typing([](F&) {})), Dragged(typed)},
        {"a number typed and escaped during a drag", nullptr, DuringADrag(typing(fieldKey(Qt::Key_Escape))),
         Dragged(typed)},
        {"a check box", nullptr, checked, {"OnUndoRedoEvent"}},
        {"a check box during a drag", nullptr, DuringADrag(checked), Dragged()},
        {"a font chosen from its list",
         [](F& f) { f.Select(f.T); },
         chosen("FontName"),
         {"OnGetFontListEvent", "OnUndoRedoEvent"}},
        {"a value list chosen from its list",
         [](F& f) { f.Select(f.L); },
         chosen("NameList"),
         {"OnGetListNames", "OnUndoRedoEvent"}},
    };
    PlayAnswered(gestures);
}

TEST(ZVHostEvents, AnUndoOrARedoEndsCleanlyWhateverHostCodeFreesInItsEvents) {
    const TPlay moved = Key(Qt::Key_Right, Qt::ControlModifier);
    const TPlay undo = Key(Qt::Key_Z, Qt::ControlModifier);
    const TPlay redo = Key(Qt::Key_Y, Qt::ControlModifier);
    const TPlay movedAndUndone = [moved, undo](F& f) {
        moved(f);
        undo(f);
    };
    const std::vector<TEventGesture> gestures = {
        {"Ctrl+Z", moved, undo, {"OnUndoRedoEvent"}},
        {"Ctrl+Y", movedAndUndone, redo, {"OnUndoRedoEvent"}},
        {"Ctrl+Z of the selected element's insertion",
         [](F& f) { f.Draw("ToolRect", 4000, 500, 4800, 1500); },
         undo,
         {"OnUndoRedoEvent", "OnSelectChange"}},
        {"Ctrl+Z of a deletion", Key(Qt::Key_Delete), undo, {"OnUndoRedoEvent"}},
        {"Ctrl+Z during a drag", moved, DuringADrag(undo), Dragged()},
        {"Ctrl+Y during a drag", movedAndUndone, DuringADrag(redo), Dragged()},
    };
    PlayAnswered(gestures);
}
