/*
 * Drives the two dialogs TfListVal and TfListAsk through their named controls and checks what ends
 * up in the label's data. A test usually queues the answers to coming prompts in a
 * TKZVDialogScript, fills a label, binds the dialog to its data with Ini, clicks or types, then
 * compares controls and data. Grid edits of value lists reach the data late, when the dialog
 * closes or moves to another list, while the question dialog writes a control's change at once.
 * Lists and questions are numbered from 1 in the data, but from 0 in the combo boxes.
 */
#include "component/kzv_vcl.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_vallist.h"
#include "editing/kzv_listask.h"
#include "editing/kzv_listval.h"
#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"
#include "tests/editing/kzv_dialog_script.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A label with value lists of these names and values.
void ListValAdd(TKZorvek& aLabel, const QString& aName, const QStringList& aValues) {
    // The count right after the add is the index of the new list, so a name that added nothing
    // would send the values to the list before it.
    aLabel.Data()->AddListVal(aName);
    aLabel.Data()->GetListVal(aLabel.Data()->NumListVal())->AssignValues(aValues);
}

// Reads the grid's first column from top to bottom. A row without an item reads as an empty
// string, so a result of one empty string means one blank row, not an empty grid.
QStringList ListValGrid(const TfListVal& aDialog) {
    QStringList cells;
    for (int row = 0; row < ControlByName<TKZVDialogGrid>(aDialog, "sgValues")->rowCount(); ++row) {
        const QTableWidgetItem* item = ControlByName<TKZVDialogGrid>(aDialog, "sgValues")->item(row, 0);
        cells.append(item ? item->text() : QString());
    }
    return cells;
}

QStringList ListValNames(const TKZorvek& aLabel) {
    QStringList names;
    for (int i = 1; i <= aLabel.Data()->NumListVal(); ++i) names.append(aLabel.Data()->GetListVal(i)->Name());
    return names;
}

// Types aText into the grid's cell, as the user does in its editor.
void ListValType(TfListVal& aDialog, int aRow, const QString& aText) {
    ControlByName<TKZVDialogGrid>(aDialog, "sgValues")->setCurrentCell(aRow, 0);
    // Making the cell current may already have opened an editor; editItem runs where none is open.
    if (!ControlByName<TKZVDialogGrid>(aDialog, "sgValues")->Editor())
        ControlByName<TKZVDialogGrid>(aDialog, "sgValues")
            ->editItem(ControlByName<TKZVDialogGrid>(aDialog, "sgValues")->item(aRow, 0));
    auto* editor = qobject_cast<QLineEdit*>(ControlByName<TKZVDialogGrid>(aDialog, "sgValues")->Editor());
    // A failed ASSERT leaves this helper alone; the calling test runs on.
    ASSERT_NE(editor, nullptr);
    // The typed text replaces the old one, so typing XL over L gives XL and not LXL. No Enter
    // follows: the text is left in the open editor, and the caller's next step has to take it
    // over.
    editor->selectAll();
    QTest::keyClicks(editor, aText);
}

// Without a list the combo box stands at -1, yet the grid keeps one blank row. Neither adding a
// value nor closing may turn that row into a list.
TEST(TfListVal, WithoutListsOneEmptyRowAndAddingAValueDoesNothing) {
    TKZVDialogScript script;
    TKZorvek label;
    TfListVal dialog;
    dialog.Ini(*label.Data());
    dialog.show();
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbListVal")->currentIndex(), -1);
    EXPECT_EQ(ListValGrid(dialog), QStringList{""});
    ControlByName<QPushButton>(dialog, "butAddVal")->click();
    EXPECT_EQ(ListValGrid(dialog), QStringList{""});
    dialog.close();
    EXPECT_EQ(label.Data()->NumListVal(), 0);
    EXPECT_EQ(dialog.windowTitle(), "List of values");
    EXPECT_EQ(ControlByName<QPushButton>(dialog, "butAdd")->text(), "Add (Ctrl + Ins)");
    EXPECT_EQ(ControlByName<QPushButton>(dialog, "butAddVal")->text(), "Add (Ins)");
}

TEST(TfListVal, ValuesTypedIntoTheGridAreStoredOnClose) {
    // The one queued answer is the list name that the click on butAdd asks for.
    TKZVDialogScript script({TUIAnswer::Ok(QString("Sizes"))});
    TKZorvek label;
    TfListVal dialog;
    dialog.Ini(*label.Data());
    dialog.show();
    ControlByName<QPushButton>(dialog, "butAdd")->click();
    EXPECT_EQ(script.Services.Questions(), QStringList{"List name"});
    ASSERT_EQ(ListValNames(label), QStringList{"Sizes"});
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbListVal")->currentText(), "Sizes");
    ControlByName<QPushButton>(dialog, "butAddVal")->click();
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgValues")->rowCount(), 1) << "the empty row is used";
    ListValType(dialog, 0, "S");
    // Row 0 now holds S, if only in its open editor, so this add appends row 1 and moves there
    // instead of using row 0 again.
    ControlByName<QPushButton>(dialog, "butAddVal")->click();
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgValues")->currentRow(), 1);
    ListValType(dialog, 1, "M");
    // M is still in the editor here, so closing has to take over the open edit before it stores
    // the rows.
    dialog.close();
    EXPECT_EQ(label.Data()->GetListVal(1)->Values(), (QStringList{"S", "M"}));
}

TEST(TfListVal, ANewListStartsWithOneEmptyRowUnmodified) {
    TKZVDialogScript script({TUIAnswer::Ok(QString("Colours"))});
    TKZorvek label;
    ListValAdd(label, "Sizes", {"S", "M", "L"});
    TfListVal dialog;
    dialog.Ini(*label.Data());
    dialog.show();
    EXPECT_EQ(ListValGrid(dialog), (QStringList{"S", "M", "L"}));
    ListValType(dialog, 2, "XL");
    // XL is still being edited when the new list is made; it has to reach Sizes before the grid is
    // emptied for Colours.
    ControlByName<QPushButton>(dialog, "butAdd")->click();
    EXPECT_EQ(ListValGrid(dialog), QStringList{""});
    dialog.close();
    EXPECT_EQ(label.Data()->GetListVal(1)->Values(), (QStringList{"S", "M", "XL"}));
    // The blank row of an untouched new list is no value, so nothing is stored. After a deletion
    // the same looking grid stores one empty value.
    EXPECT_EQ(label.Data()->GetListVal(2)->Values(), QStringList{});
}

TEST(TfListVal, DeletingTheLastValueStoresOneEmptyValue) {
    TKZVDialogScript script;
    TKZorvek label;
    ListValAdd(label, "Sizes", {"S", "M"});
    TfListVal dialog;
    dialog.Ini(*label.Data());
    dialog.show();
    // The current cell picks the row to delete. After the first click M moves up to row 0, and the
    // second click deletes it without a new selection.
    ControlByName<TKZVDialogGrid>(dialog, "sgValues")->setCurrentCell(0, 0);
    ControlByName<QPushButton>(dialog, "butDeleteVal")->click();
    EXPECT_EQ(ListValGrid(dialog), QStringList{"M"});
    ControlByName<QPushButton>(dialog, "butDeleteVal")->click();
    EXPECT_EQ(ListValGrid(dialog), QStringList{""});
    dialog.close();
    // The deletions changed the list, so the blank row left in the grid is stored as a value.
    EXPECT_EQ(label.Data()->GetListVal(1)->Values(), QStringList{""});
}

TEST(TfListVal, ShowingAnotherListStoresTheShownOne) {
    TKZVDialogScript script;
    TKZorvek label;
    ListValAdd(label, "Sizes", {"S"});
    ListValAdd(label, "Colours", {"Red", "Blue"});
    TfListVal dialog;
    dialog.Ini(*label.Data());
    dialog.show();
    ListValType(dialog, 0, "XS");
    // Setting the index from code emits the same change signal as a user's choice. The data is
    // compared while the dialog is still open, so the switch itself must have stored XS.
    ControlByName<QComboBox>(dialog, "cbListVal")->setCurrentIndex(1);
    EXPECT_EQ(ListValGrid(dialog), (QStringList{"Red", "Blue"}));
    EXPECT_EQ(label.Data()->GetListVal(1)->Values(), QStringList{"XS"});
}

// The list before the deleted one is shown next, or the new first one if there is none before:
// with A, B, C and index 2 shown, index 1 follows; with A, B and index 0 shown, B moves to index
// 0. With no list left the index is -1.
TEST(TfListVal, DeletingAListSelectsTheOneBeforeOrEmptiesTheGrid) {
    struct Case {
        const char* name;
        // A list gets its own name with 1 and 2 added as values, so B1 and B2 in the grid prove
        // that B is the list shown.
        QStringList lists;
        int shown;
        bool confirmed;
        QStringList left;
        int selected;
        QStringList grid;
    };
    const Case cases[] = {
        {"the only list", {"A"}, 0, true, {}, -1, {""}},
        {"a later list", {"A", "B", "C"}, 2, true, {"A", "B"}, 1, {"B1", "B2"}},
        {"the first of two", {"A", "B"}, 0, true, {"B"}, 0, {"B1", "B2"}},
        {"declined", {"A", "B"}, 1, false, {"A", "B"}, 1, {"B1", "B2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZVDialogScript script({c.confirmed ? TUIAnswer::Yes() : TUIAnswer::Cancel()});
        TKZorvek label;
        for (const QString& name : c.lists) ListValAdd(label, name, {name + "1", name + "2"});
        TfListVal dialog;
        dialog.Ini(*label.Data());
        dialog.show();
        ControlByName<QComboBox>(dialog, "cbListVal")->setCurrentIndex(c.shown);
        ControlByName<QPushButton>(dialog, "butDelete")->click();
        // The question comes in the declined case too; the answer decides whether the list goes.
        EXPECT_EQ(script.Services.Questions(), QStringList{"Delete selected list?"});
        EXPECT_EQ(ListValNames(label), c.left);
        EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbListVal")->count(), c.left.size());
        EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbListVal")->currentIndex(), c.selected);
        EXPECT_EQ(ListValGrid(dialog), c.grid);
        dialog.close();
        // Closing stores the shown grid, which must not bring a deleted list back.
        EXPECT_EQ(ListValNames(label), c.left);
    }
}

TEST(TfListVal, ATakenOrEmptyNameAddsNothing) {
    TKZVDialogScript script({TUIAnswer::Ok(QString("Sizes")), TUIAnswer::Ok(QString()), TUIAnswer::Cancel(),
                             TUIAnswer::Ok(QString("sizes"))});
    TKZorvek label;
    ListValAdd(label, "Sizes", {"S"});
    TfListVal dialog;
    dialog.Ini(*label.Data());
    // The clicks use up one answer each: a taken name, an empty name, a cancelled prompt.
    for (int i = 0; i < 3; ++i) ControlByName<QPushButton>(dialog, "butAdd")->click();
    EXPECT_EQ(ListValNames(label), QStringList{"Sizes"});
    // One message for three attempts: the taken name is reported, the empty and the cancelled one
    // pass silently.
    EXPECT_EQ(script.Services.Messages(), QStringList{"The name is already assigned"});
    ControlByName<QPushButton>(dialog, "butAdd")->click();
    EXPECT_EQ(ListValNames(label), (QStringList{"Sizes", "sizes"})) << "names differing in case are two";
}

TEST(TfListVal, InsAddsAValueAndCtrlInsAList) {
    TKZVDialogScript script({TUIAnswer::Ok(QString("Sizes"))});
    TKZorvek label;
    TfListVal dialog;
    dialog.Ini(*label.Data());
    dialog.show();
    // Key events need the window to be active, so the test stops here if it does not become so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(ControlByName<QComboBox>(dialog, "cbListVal"), Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(ListValNames(label), QStringList{"Sizes"});
    ListValType(dialog, 0, "S");
    QTest::keyClick(ControlByName<TKZVDialogGrid>(dialog, "sgValues"), Qt::Key_Insert);
    // Two rows show that S counted as a used row while in its editor; a blank row would have been
    // used again and the count left at 1.
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgValues")->rowCount(), 2);
}

TEST(TfListAsk, AddedQuestionsShowTheirOwnTypeAndEachControlWritesItsField) {
    TKZVDialogScript script({TUIAnswer::Ok(QString("Count")), TUIAnswer::Ok(QString("count"))});
    TKZorvek label;
    TfListAsk dialog;
    dialog.Ini(*label.Data());
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbType")->currentIndex(), -1);
    ControlByName<QPushButton>(dialog, "butAdd")->click();
    EXPECT_EQ(script.Services.Questions(), QStringList{"Question name"});
    ASSERT_EQ(label.Data()->NumQuestions(), 1);
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbListAsk")->currentText(), "Count");
    // The enum value serves as the combo box index, so the entries of cbType must keep the order
    // of TKZVAskType.
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbType")->currentIndex(), int(TKZVAskType::atText));
    QTest::keyClicks(ControlByName<QPlainTextEdit>(dialog, "memQuest"), "How many?");
    // Refers to the field inside the data, so the dialog's writes show without closing it. It is
    // not read after the second question is added.
    const TKZAskField& count = *label.Data()->GetAskField(1);
    EXPECT_EQ(count.Question, "How many?");
    EXPECT_EQ(count.AskType, TKZVAskType::atText);
    ControlByName<QComboBox>(dialog, "cbType")->setCurrentIndex(int(TKZVAskType::atInteger));
    EXPECT_EQ(count.AskType, TKZVAskType::atInteger);
    EXPECT_EQ(count.Question, "How many?");

    ControlByName<QPushButton>(dialog, "butAdd")->click();
    ASSERT_EQ(label.Data()->NumQuestions(), 2) << "names differing in case are two";
    EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "memQuest")->toPlainText(), "");
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbType")->currentIndex(), int(TKZVAskType::atText));
    ControlByName<QComboBox>(dialog, "cbListAsk")->setCurrentIndex(0);
    EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "memQuest")->toPlainText(), "How many?");
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbType")->currentIndex(), int(TKZVAskType::atInteger));
    // Going back to question 1 sets cbType to integer from code; that change must not be written
    // to question 2, which was shown before.
    EXPECT_EQ(label.Data()->GetAskField(2)->AskType, TKZVAskType::atText);
}

TEST(TfListAsk, DeletingAQuestionSelectsTheOneBeforeOrClears) {
    struct Case {
        const char* name;
        int count;
        int shown;
        int left;
        int selected;
        QString question;
    };
    const Case cases[] = {
        {"the only question", 1, 0, 0, -1, ""},
        {"a later question", 3, 2, 2, 1, "Q1?"},
        {"the first of two", 2, 0, 1, 0, "Q1?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZVDialogScript script({TUIAnswer::Yes()});
        TKZorvek label;
        for (int i = 0; i < c.count; ++i) {
            // Names count from 0 and fields from 1: Q0 is field 1 with the text Q0?. Deleting Q0
            // of two therefore leaves Q1? on show.
            label.Data()->AddAskVal(QString("Q%1").arg(i));
            label.Data()->GetAskField(i + 1)->Question = QString("Q%1?").arg(i);
        }
        TfListAsk dialog;
        dialog.Ini(*label.Data());
        ControlByName<QComboBox>(dialog, "cbListAsk")->setCurrentIndex(c.shown);
        ControlByName<QPushButton>(dialog, "butDelete")->click();
        EXPECT_EQ(script.Services.Questions(), QStringList{"Delete selected question?"});
        EXPECT_EQ(label.Data()->NumQuestions(), c.left);
        EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbListAsk")->currentIndex(), c.selected);
        EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "memQuest")->toPlainText(), c.question);
    }
}

TEST(TfListAsk, InsAddsAQuestionAndATakenNameIsRefused) {
    TKZVDialogScript script({TUIAnswer::Ok(QString("Q")), TUIAnswer::Ok(QString("Q"))});
    TKZorvek label;
    TfListAsk dialog;
    dialog.Ini(*label.Data());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(ControlByName<QComboBox>(dialog, "cbListAsk"), Qt::Key_Insert);
    // The second queued Q meets the question that the Ins key has just added.
    ControlByName<QPushButton>(dialog, "butAdd")->click();
    EXPECT_EQ(label.Data()->NumQuestions(), 1);
    EXPECT_EQ(script.Services.Messages(), QStringList{"The name is already assigned"});
}

TEST(TfListVal, OnScreenShowsListsAndQuestions) {
    SKIP_UNLESS_ON_SCREEN();
    TKZorvek label;
    ListValAdd(label, "Pallet sizes", {"Euro 1200 x 800", "Industrial 1200 x 1000"});
    label.Data()->AddAskVal("Boxes");
    label.Data()->GetAskField(1)->Question = "How many boxes go on one pallet?";
    label.Data()->GetAskField(1)->AskType = TKZVAskType::atDateTime;
    TfListVal values;
    values.Ini(*label.Data());
    {
        // The inner scope ends this shot before its dialog is closed and the next one is opened.
        TOnScreenShot shot(values);
        shot.ExpectControlsInside();
        shot.ExpectTextsFit();
        // The expected colour comes from the grid's own palette, so the check holds under any
        // desktop theme.
        shot.ExpectColor(*ControlByName<TKZVDialogGrid>(values, "sgValues")->viewport(), {100, 40},
                         ControlByName<TKZVDialogGrid>(values, "sgValues")->palette().color(QPalette::Base));
    }
    values.close();
    TfListAsk questions;
    questions.Ini(*label.Data());
    TOnScreenShot shot(questions);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
}

}  // namespace
