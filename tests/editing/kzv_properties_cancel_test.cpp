/*
 * Checks that edits made in the labelling properties dialog reach the label only when that dialog
 * ends with OK. PropsCancelMake builds a label with one counter, one value list and one question,
 * and a table of cases then adds, edits or deletes one of them, either with the dialog's own
 * controls or in a second dialog opened from it. Each case runs for Cancel, Escape and OK, on an
 * unmarked and on a marked label. The steps that drive the dialogs and the answers to their
 * prompts are queued before EditProperties is called, because the dialogs open and close within
 * that call.
 */
#include "component/kzv_vcl.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_vallist.h"
#include "core/kzv_capabilities.h"
#include "editing/kzv_labelling.h"
#include "editing/kzv_vcl_dialogs.h"
#include "tests/component/control_by_name.h"
#include "tests/component/scoped_locale.h"
#include "tests/editing/gesture_check.h"
#include "tests/editing/kzv_dialog_script.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using TPropsCancelStep = TModalSteps::TStep;

// A labelling label with counter "Lot", value list "Colours" and question
// "Code", a text bound to each (the data linked, so that a deletion unbinds
// it), and no undo history.
void PropsCancelMake(TKZorvek& aLabel) {
    aLabel.SetEditorMode(TKZVEditorMode::emLabelling);
    TKZVCounter& lot = TKZVCounter::Create(aLabel);
    lot.Name = QStringLiteral("Lot");
    lot.SetNumTo(50);
    TKZVData& data = *aLabel.Data();
    data.SetLinkData(true);
    data.AddListVal(QStringLiteral("Colours"));
    data.GetListVal(1)->AssignValues({QStringLiteral("Red"), QStringLiteral("Blue")});
    data.AddAskVal(QStringLiteral("Code"));
    data.GetAskField(1)->Question = QStringLiteral("Which code?");
    int64_t y = 10000;
    // The first character says what the text is bound to: @ a counter, = a value list, ? a
    // question. One text for each, at y 10000, 20000 and 30000.
    for (const char* field : {"@Lot", "=Colours", "?Code"}) {
        auto* text = dynamic_cast<IKZVData*>(aLabel.AddBaseText(10000, y));
        // A failed ASSERT returns from this helper only, and the test goes on; its own check for
        // three bound texts then stops it.
        ASSERT_NE(text, nullptr);
        text->SetData(TKZVFillType::ftNone, QString::fromLatin1(field), QString());
        y += 10000;
    }
    // Stays last, so that the steps recorded by the lines above are dropped too.
    aLabel.Clear({TKZVClear::cleUndoRedo}, false);
}

// The texts bound to the counter, the list and the question.
int PropsCancelBound(TKZorvek& aLabel) {
    // Items count from 1. A text whose field was deleted has an empty FillName, so one deletion
    // takes the count from 3 to 2.
    int bound = 0;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        if (auto* text = dynamic_cast<IKZVData*>(aLabel.GetItem(i)); text && !text->FillName().isEmpty()) ++bound;
    return bound;
}

// The cast to a reference throws if the step meets a dialog of another type, so a step never acts
// on the wrong one. The action is copied into the step, which runs after this call has returned.
TPropsCancelStep PropsCancelOnLabelling(const std::function<void(TfLabelling&)>& aAct) {
    return [aAct](QDialog& aDialog) { aAct(dynamic_cast<TfLabelling&>(aDialog)); };
}

// The list or question dialog's Add, then what aThen does there; then closed.
TPropsCancelStep PropsCancelAdd(const std::function<void(QDialog&)>& aThen) {
    // The name that Add prompts for comes from the case's scripted answer, so when click() returns
    // the entry exists and aThen can fill it in. The dialog is closed the same way in every run:
    // whether the entry is kept depends on how the properties dialog ends.
    return [aThen](QDialog& aDialog) {
        ControlByName<QPushButton>(aDialog, "butAdd")->click();
        aThen(aDialog);
        aDialog.close();
    };
}

// Picks no row first, so it relies on the dialog opening with an entry current; the label holds
// exactly one. The confirmation takes the case's scripted Yes.
TPropsCancelStep PropsCancelDelete() {
    return [](QDialog& aDialog) {
        ControlByName<QPushButton>(aDialog, "butDelete")->click();
        aDialog.close();
    };
}

// How the dialog closes.
enum class TPropsCancelEnd { Cancel, Escape, Ok };

void PropsCancelClose(TfLabelling& aDialog, TPropsCancelEnd aEnd) {
    switch (aEnd) {
        case TPropsCancelEnd::Cancel: aDialog.butCancel->click(); break;
        case TPropsCancelEnd::Escape: {
            // The key goes to the focused widget, as a typed one would, so a control that
            // swallowed Escape would show up here. With no focus, or focus outside this dialog, it
            // goes to the dialog itself.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && aDialog.isAncestorOf(focus) ? focus : &aDialog, Qt::Key_Escape);
            break;
        }
        case TPropsCancelEnd::Ok: aDialog.butOK->click(); break;
    }
    EXPECT_FALSE(aDialog.isVisible()) << "the key or button closed the dialog";
}

// Each edit of the counters, value lists or questions, then Cancel or Escape:
// the label, its file, Modified and its undo history stay as they were; then
// OK: the edit is written, marks the label and records no undo step.
TEST(EditingOperations, ThePropertiesDialogsCancelGivesBackCountersListsAndQuestions) {
    // Keeps the run independent of the locale of the machine.
    const TScopedLocale locale(QLocale::c());
    struct Case {
        const char* name;
        std::optional<TUIAnswer> answer;  // the name asked or the deletion confirmed
        std::function<void(TfLabelling&)> act;
        std::deque<TPropsCancelStep> nested;     // the list or question dialog
        std::function<bool(TKZorvek&)> written;  // what OK leaves in the label
    };
    const Case cases[] = {
        {"a counter edited",
         std::nullopt,
         [](TfLabelling& d) {
             // List rows count from 0 and the label's counters from 1, so row 0 is GetCounter(1).
             d.ListBoxCounters->setCurrentRow(0);
             d.edTextBefore->setText("L-");
             // Saving the counter is still an edit inside the dialog; Cancel and Escape must give
             // it back as well.
             d.butSaveCounter->click();
         },
         {},
         [](TKZorvek& l) { return l.CounterCount() == 1 && l.GetCounter(1)->TextBefore == "L-"; }},
        {"a counter added",
         TUIAnswer::Ok(QString("Batch")),
         [](TfLabelling& d) { d.butAddCounter->click(); },
         {},
         [](TKZorvek& l) { return l.CounterCount() == 2 && l.GetCounter(2)->Name == "Batch"; }},
        {"a counter deleted",
         TUIAnswer::Yes(),
         [](TfLabelling& d) {
             d.ListBoxCounters->setCurrentRow(0);
             d.butDeleteCounter->click();
         },
         {},
         [](TKZorvek& l) { return l.CounterCount() == 0 && PropsCancelBound(l) == 2; }},
        {"a value list added",
         TUIAnswer::Ok(QString("Sizes")),
         [](TfLabelling& d) { d.butListVal->click(); },
         {PropsCancelAdd([](QDialog&) {})},
         [](TKZorvek& l) { return l.Data()->NumListVal() == 2 && l.Data()->GetListVal(2)->Name() == "Sizes"; }},
        {"a value list deleted",
         TUIAnswer::Yes(),
         [](TfLabelling& d) { d.butListVal->click(); },
         {PropsCancelDelete()},
         [](TKZorvek& l) { return l.Data()->NumListVal() == 0 && PropsCancelBound(l) == 2; }},
        {"a question added",
         TUIAnswer::Ok(QString("Weight")),
         [](TfLabelling& d) { d.butAskList->click(); },
         {PropsCancelAdd([](QDialog& aList) {
             // The scripted answer only names the question; its wording is typed here, and that
             // wording is what the check after OK looks for.
             QTest::keyClicks(ControlByName<QPlainTextEdit>(aList, "memQuest"), "Net weight?");
         })},
         [](TKZorvek& l) {
             return l.Data()->NumQuestions() == 2 && l.Data()->GetAskField(2)->Question == "Net weight?";
         }},
        {"a question deleted",
         TUIAnswer::Yes(),
         [](TfLabelling& d) { d.butAskList->click(); },
         {PropsCancelDelete()},
         [](TKZorvek& l) { return l.Data()->NumQuestions() == 0 && PropsCancelBound(l) == 2; }},
    };
    using enum TPropsCancelEnd;
    // Seven cases, three ends and two marks make 42 runs, each on a label of its own, so nothing
    // carries over from one run to the next.
    for (const Case& c : cases)
        for (const TPropsCancelEnd end : {Cancel, Escape, Ok})
            for (const bool modified : {false, true}) {
                SCOPED_TRACE(std::string(c.name) +
                             (end == Cancel   ? ", Cancel"
                              : end == Escape ? ", Escape"
                                              : ", OK") +
                             (modified ? ", modified" : ""));
                TKZorvek label;
                PropsCancelMake(label);
                if (modified)
                    label.SetModified();
                else
                    label.ClearModified();
                const TLabelFiles saved = Files(label);
                const int32_t steps = label.UndoCount();
                ASSERT_EQ(label.CounterCount(), 1);
                ASSERT_EQ(label.Data()->NumListVal(), 1);
                ASSERT_EQ(label.Data()->NumQuestions(), 1);
                ASSERT_EQ(PropsCancelBound(label), 3);
                // If the result were there before the edit, the check after OK would prove
                // nothing.
                ASSERT_FALSE(c.written(label));
                TKZVDialogScript script;
                // The counter edit prompts for nothing, so it queues no answer; the ScriptLeft
                // check below fails if a queued one was not used.
                if (c.answer) script.Services.Script({*c.answer});
                // The properties dialog comes first in the queue and ends last: c.act opens the
                // nested dialog, whose step runs and closes it, and only then does
                // PropsCancelClose run.
                std::deque<TPropsCancelStep> dialogs = {PropsCancelOnLabelling([&](TfLabelling& d) {
                    c.act(d);
                    PropsCancelClose(d, end);
                })};
                dialogs.insert(dialogs.end(), c.nested.begin(), c.nested.end());
                const size_t shown = dialogs.size();
                {
                    const TModalSteps user(dialogs);
                    EditProperties(label);
                    // One dialog for the counter cases, two for the lists and questions. A nested
                    // dialog that never opened would leave the count at 1.
                    EXPECT_EQ(user.Seen().size(), qsizetype(shown));
                }
                EXPECT_EQ(script.Services.ScriptLeft(), 0u);
                EXPECT_EQ(label.UndoCount(), steps) << "no undo step";
                if (end == Ok) {
                    EXPECT_TRUE(c.written(label));
                    // Holds for the runs that began unmarked too: OK has to set the mark itself.
                    EXPECT_TRUE(label.Modified());
                    // Parting gives an empty text when nothing differs, so this demands that the
                    // edit shows in the label's files.
                    EXPECT_NE(Parting(label, saved), "");
                } else {
                    EXPECT_EQ(Parting(label, saved), "");
                    // Cancelling neither sets the mark nor clears one that was there before the
                    // dialog.
                    EXPECT_EQ(label.Modified(), modified);
                    EXPECT_EQ(PropsCancelBound(label), 3);
                }
            }
}

}  // namespace
