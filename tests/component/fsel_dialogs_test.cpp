/*
 * Each test puts a list value or a question into a fresh TKZorvek label, loads it into a dialog
 * with Ini() and compares the widgets and the answer accessors with the expected values. The list
 * dialog takes its choices from the list itself or from the label's handler, and the answer dialog
 * chooses its input widgets by the question's type. The dialogs work on data held by the label, so
 * the label is declared before the dialog and outlives it. The OnScreen tests also check the drawn
 * picture: controls inside the window, texts that fit and sampled colours.
 */
#include "component/fsel_answer.h"
#include "component/fsel_list_text.h"
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_vallist.h"
#include "tests/component/on_screen.h"
#include "tests/component/scoped_locale.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <limits>

namespace {

TKZValList& AddList(TKZorvek& aLabel, const QStringList& aValues, const QString& aAnswer) {
    aLabel.Data()->AddListVal("Size");
    // The entry just added is the last one, and GetListVal() counts from one, so the count itself
    // is its index. The reference points into the label's data and must not outlive the label.
    TKZValList& list = *aLabel.Data()->GetListVal(aLabel.Data()->NumListVal());
    list.AssignValues(aValues);
    list.AnsText = aAnswer;
    return list;
}

TEST(TfSelListText, SelectsTheAnswerOrElseTheFirstValue) {
    struct Case {
        QStringList values;
        QString answer;
        int index;
        QString text;
    };
    // "XL" is missing from the list, so the choice falls back to index 0. "m" falls back too,
    // which shows that the match respects case. An empty list has nothing to fall back to and
    // gives index -1 with an empty text.
    const Case cases[] = {
        {{"S", "M", "L"}, "M", 1, "M"},
        {{"S", "M", "L"}, "XL", 0, "S"},
        {{"S", "M", "L"}, "m", 0, "S"},
        {{}, "M", -1, ""},
    };
    for (const Case& c : cases) {
        TKZorvek label;
        const TKZValList& list = AddList(label, c.values, c.answer);
        TfSelListText dialog;
        dialog.Ini(label, list);
        EXPECT_EQ(dialog.cbListVal->count(), c.values.size());
        EXPECT_EQ(dialog.cbListVal->currentIndex(), c.index) << c.answer.toStdString();
        EXPECT_EQ(dialog.Text(), c.text);
        EXPECT_EQ(dialog.windowTitle(), "Select Text");
    }
}

TEST(TfSelListText, AHandlerFillsTheChoices) {
    TKZorvek label;
    const TKZValList& list = AddList(label, {"S", "M"}, "Blue");
    QString asked;
    void* sender = nullptr;
    // The handler is given the label as sender, the name of the list, a string list to fill and a
    // flag that says whether the filled list counts.
    label.SetOnGetListValues([&](void* aSender, const QString& aName, QStringList& aValues, bool& aFill) {
        sender = aSender;
        asked = aName;
        aValues << "Red"
                << "Blue";
        aFill = true;
    });
    TfSelListText dialog;
    dialog.Ini(label, list);
    EXPECT_EQ(sender, &label);
    EXPECT_EQ(asked, "Size");
    // Two entries mean that the handler's values replace "S" and "M"; appended to them they would
    // make four. As both lists have two entries, it is the text "Blue" that tells which one is in
    // use.
    EXPECT_EQ(dialog.cbListVal->count(), 2);
    EXPECT_EQ(dialog.Text(), "Blue");
    dialog.butOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(TfSelListText, AHandlerThatDoesNotFillLeavesTheListValues) {
    TKZorvek label;
    const TKZValList& list = AddList(label, {"S", "M"}, "");
    // The flag is left as it came, so the added value is dropped and the list's own two entries
    // stay. The empty answer matches neither of them, and the first, "S", is selected.
    label.SetOnGetListValues([](void*, const QString&, QStringList& aValues, bool&) { aValues << "ignored"; });
    TfSelListText dialog;
    dialog.Ini(label, list);
    EXPECT_EQ(dialog.cbListVal->count(), 2);
    EXPECT_EQ(dialog.Text(), "S");
}

TKZAskField& AddQuestion(TKZorvek& aLabel, TKZVAskType aType) {
    aLabel.Data()->AddAskVal("Q");
    // Questions count from one like the list values, so the count is the index of the new one.
    TKZAskField& field = *aLabel.Data()->GetAskField(aLabel.Data()->NumQuestions());
    field.AskType = aType;
    field.Question = "How many?";
    return field;
}

TEST(TfSelAnswer, IntegerAnswersAreTruncatedTowardZero) {
    // The expected and the typed texts use a decimal point, so the locale is fixed for the length
    // of the test.
    const TScopedLocale locale(QLocale::c());
    struct Case {
        const char* typed;
        int64_t answer;
    };
    // -2.5 gives -2, where rounding down would give -3. 1e300 is far beyond 64 bits and has to
    // stop at the largest int64_t instead of overflowing.
    const Case cases[] = {{"7.9", 7}, {"-2.5", -2}, {"0.4", 0}, {"1e300", std::numeric_limits<int64_t>::max()}};
    for (const Case& c : cases) {
        TKZorvek label;
        TKZAskField& field = AddQuestion(label, TKZVAskType::atInteger);
        field.AnsInt = 42;
        TfSelAnswer dialog;
        dialog.Ini(field);
        EXPECT_EQ(dialog.seNumber->Digits(), 0);
        EXPECT_EQ(dialog.seNumber->text(), "42");
        EXPECT_EQ(dialog.labQuestion->text(), "How many?");
        // The text is set without Enter or a change of focus, so AnsInteger() has to work from the
        // text as it stands in the field.
        dialog.seNumber->setText(c.typed);
        EXPECT_EQ(dialog.AnsInteger(), c.answer) << c.typed;
    }
}

TEST(TfSelAnswer, NumberAnswersKeepTheirSign) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    TKZAskField& field = AddQuestion(label, TKZVAskType::atNumber);
    field.AnsNumber = -1.25;
    TfSelAnswer dialog;
    dialog.Ini(field);
    EXPECT_EQ(dialog.seNumber->text(), "-1.25");
    EXPECT_DOUBLE_EQ(dialog.AnsNumber(), -1.25);
    EXPECT_EQ(dialog.windowTitle(), "Answer");
}

TEST(TfSelAnswer, DateTimeAnswersJoinThePickersToTheSecond) {
    TKZorvek label;
    TKZAskField& field = AddQuestion(label, TKZVAskType::atDateTime);
    field.AnsDateTime = EncodeDateTime(2020, 5, 6, 7, 8, 9, 600);
    TfSelAnswer dialog;
    dialog.Ini(field);
    // isHidden() is used because the dialog is never shown here: isVisible() would be false for
    // its children whichever widgets Ini() picked.
    EXPECT_TRUE(dialog.seNumber->isHidden());
    EXPECT_FALSE(dialog.DTDate->isHidden());
    EXPECT_FALSE(dialog.DTHora->isHidden());
    EXPECT_EQ(dialog.DTDate->date(), QDate(2020, 5, 6));
    dialog.DTDate->setDate(QDate(2024, 3, 1));
    // The picker is given 600 ms, but the joined answer must end in 30.000: the fraction is cut
    // off, not rounded up to 31 seconds.
    dialog.DTHora->setTime(QTime(13, 45, 30, 600));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", dialog.AnsDateTime()), "2024-03-01 13:45:30.000");
    dialog.butCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The edit fields show the palette's base colour beside their text.
void ExpectEditBase(const TOnScreenShot& aShot, const QWidget& aEdit) {
    // The sample lies at half the width, three pixels below the top edge. Text or a frame reaching
    // that point would change the colour found.
    aShot.ExpectColor(aEdit, QPoint(aEdit.width() / 2, 3), aEdit.palette().color(QPalette::Base));
}

TEST(TfSelListText, OnScreenShowsTheListNameAndTheLongestValue) {
    SKIP_UNLESS_ON_SCREEN();
    TKZorvek label;
    // The longest value is also the answer, so it is the text shown in the box when the fit is
    // checked.
    const TKZValList& list = AddList(label, {"Small", "Extra large"}, "Extra large");
    TfSelListText dialog;
    dialog.Ini(label, list);
    TOnScreenShot shot(dialog);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    shot.ExpectColor(dialog, QPoint(2, dialog.height() - 2), dialog.palette().color(QPalette::Window));
}

TEST(TfSelAnswer, OnScreenShowsEachKindOfQuestion) {
    const TScopedLocale locale(QLocale::c());
    SKIP_UNLESS_ON_SCREEN();
    for (const TKZVAskType type : {TKZVAskType::atInteger, TKZVAskType::atNumber, TKZVAskType::atDateTime}) {
        SCOPED_TRACE(int(type));
        TKZorvek label;
        TKZAskField& field = AddQuestion(label, type);
        field.Question = "How many boxes go on one pallet?";
        // The three answers are filled in whatever the type is; the long signed numbers make the
        // fit check demanding.
        field.AnsInt = -1234567;
        field.AnsNumber = -12345.75;
        field.AnsDateTime = EncodeDateTime(2024, 12, 31, 23, 59, 58);
        TfSelAnswer dialog;
        dialog.Ini(field);
        TOnScreenShot shot(dialog);
        shot.ExpectControlsInside();
        shot.ExpectTextsFit();
        // The number field is hidden for a date question, so the time picker is sampled instead.
        // Both branches are cast to QWidget& because the conditional operator needs a common type.
        ExpectEditBase(shot, type == TKZVAskType::atDateTime ? static_cast<QWidget&>(*dialog.DTHora)
                                                             : static_cast<QWidget&>(*dialog.seNumber));
    }
}

}  // namespace
