/*
 * Checks the numeric spin edit and the aligned edit by setting properties or sending keys and
 * focus events, then reading back the text, number, caret and beeps. What an edit shows depends on
 * three things together: the locale in force, the number of decimals and the limits. So the tests
 * set the locale before they build an edit, and decimals and limits before they give it a value.
 * Tests that count beeps also build the dialog script before the edit.
 */
#include "legacy-ui/prfloat.h"
#include "legacy-ui/zveditors.h"
#include "tests/component/dialog_helpers.h"
#include "tests/component/scoped_locale.h"

#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <limits>

namespace {

// "1.234,50": comma decimals, point thousands.
QLocale SpinGermanLocale() { return QLocale(QLocale::German, QLocale::Germany); }

// The edit loses the focus, as when the user leaves it.
void LeaveEdit(QWidget& aEdit) {
    // Sent straight to the edit, so leaving can be tested on an edit that was never shown or
    // focused.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&aEdit, &out);
}

// With a minimum of 1 the component turns 0 into 1.00, while the legacy edit shows a bare "0".
// Only zero is exempt: -4 is raised to 1.00 by both.
TEST(TZvSpinEditFloat, ZeroShowsAsZeroWhateverTheDecimalsAndLimits) {
    struct Case {
        QLocale locale;
        double value;
        const char* legacy;
        const char* component;
    };
    const Case cases[] = {
        {SpinGermanLocale(), 0, "0", "1,00"},           {SpinGermanLocale(), 2.5, "2,50", "2,50"},
        {SpinGermanLocale(), -4, "1,00", "1,00"},       {QLocale::c(), 0, "0", "1.00"},
        {QLocale::c(), 1234.5, "1,234.50", "1,234.50"},
    };
    for (const Case& c : cases) {
        // Declared before the edits, so they are built, used and destroyed under this locale.
        const TScopedLocale locale(c.locale);
        TZvSpinEditFloat legacy;
        TKZVSpinEditFloat component;
        // Both edits are set through the base class pointer, so the legacy zero must hold for
        // callers that know only the base.
        for (TKZVSpinEditFloat* edit : {static_cast<TKZVSpinEditFloat*>(&legacy), &component}) {
            edit->SetMinValue(1);
            edit->SetMaxValue(10000);
            edit->SetValue(c.value);
        }
        EXPECT_EQ(legacy.text(), c.legacy) << c.value;
        EXPECT_EQ(component.text(), c.component) << c.value;
    }
    // Digits re-shows 0 with its decimals; stepping down to 0 shows "0".
    const TScopedLocale locale(QLocale::c());
    TZvSpinEditFloat edit;
    edit.SetValue(0);
    edit.SetDigits(3);
    EXPECT_EQ(edit.text(), "0.000");
    // The step is 0.5 when no increment is set, so one step down from 0.5 lands exactly on 0.
    edit.SetValue(0.5);
    edit.DownClick();
    EXPECT_EQ(edit.text(), "0");
}

TEST(TZvSpinEditFloat, WholeNumbersAreThirtyTwoBitsAndSaturate) {
    const TScopedLocale locale(QLocale::c());
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    TZvSpinEditFloat edit;
    edit.SetDigits(0);
    // The maximum equals the minimum here, yet larger numbers such as -12 are expected back, so
    // such a maximum holds nothing down. The minimum still counts.
    edit.SetMinValue(std::numeric_limits<double>::lowest());
    edit.SetMaxValue(std::numeric_limits<double>::lowest());
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {{"99999999999", kMax}, {"-99999999999", kMin}, {"2147483647", kMax}, {"-12", -12}};
    for (const Case& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(edit.AsInteger(), c.value) << c.text;
    }
    edit.SetAsInteger(kMax);
    // One step past either end must stay at that end instead of wrapping round to the opposite
    // sign.
    edit.UpClick();
    EXPECT_EQ(edit.text(), "2147483647");
    edit.SetAsInteger(kMin);
    edit.DownClick();
    EXPECT_EQ(edit.text(), "-2147483648");
    edit.SetMinValue(1e12);
    edit.SetMaxValue(1e12);
    // 0 is raised to the minimum of 1e12, which is beyond 32 bits and therefore shows as
    // 2147483647.
    edit.SetAsInteger(0);
    EXPECT_EQ(edit.text(), "2147483647");
}

// The fraction is cut towards zero, so -7.9 gives -7 and not -8. Text that is no number, or empty,
// counts as 0. In German "1.234" is 1234, as its point groups thousands, and it is shown again
// without the point.
TEST(TZvSpinEditFloat, LeavingAWholeNumberKeepsItsWholePart) {
    struct Case {
        QLocale locale;
        const char* text;
        const char* shown;
        int32_t value;
    };
    const Case cases[] = {
        {QLocale::c(), "7.9", "7", 7}, {QLocale::c(), "-7.9", "-7", -7},    {QLocale::c(), "abc", "0", 0},
        {QLocale::c(), "", "0", 0},    {SpinGermanLocale(), "7,9", "7", 7}, {SpinGermanLocale(), "1.234", "1234", 1234},
    };
    for (const Case& c : cases) {
        const TScopedLocale locale(c.locale);
        TZvSpinEditFloat edit;
        edit.SetDigits(0);
        edit.SetMinValue(-100);
        edit.SetMaxValue(-100);
        edit.setText(c.text);
        // Read before the focus leaves: the number is already whole while the text still has its
        // fraction.
        EXPECT_EQ(edit.AsInteger(), c.value) << c.text;
        LeaveEdit(edit);
        EXPECT_EQ(edit.text(), c.shown) << c.text;
    }
}

TEST(TZvSpinEditFloat, AssignCopiesTheTextButNotTheLimits) {
    const TScopedLocale locale(QLocale::c());
    TZvSpinEditFloat source;
    source.SetIncrement(2);
    source.SetDigits(3);
    source.SetMinValue(1);
    source.setText("12.3");
    TZvSpinEditFloat target;
    target.Assign(source);
    EXPECT_EQ(target.Increment(), 2);
    EXPECT_EQ(target.Digits(), 3);
    // The text goes over as it stands; the value formatted anew with 3 decimals would read
    // "12.300".
    EXPECT_EQ(target.text(), "12.3");
    EXPECT_EQ(target.MinValue(), 0);
}

TEST(TZvSpinEditFloat, ADialogWithItsOwnLocaleReadsItsSeparators) {
    const TScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    QDialog dialog;
    // The edit has no locale of its own, so Qt hands it the one of its parent. The edit without a
    // parent keeps the default locale.
    dialog.setLocale(SpinGermanLocale());
    TZvSpinEditFloat inDialog(&dialog);
    TZvSpinEditFloat outside;
    EXPECT_EQ(inDialog.text(), "0,00");
    EXPECT_EQ(outside.text(), "0.00");
    inDialog.setText("1,5");
    outside.setText("1.5");
    EXPECT_DOUBLE_EQ(inDialog.Value(), 1.5);
    EXPECT_DOUBLE_EQ(outside.Value(), 1.5);
    inDialog.SetValue(1234.5);
    EXPECT_EQ(inDialog.text(), "1.234,50");
    // The dialog's locale must not leak into the application default.
    EXPECT_EQ(QLocale().language(), QLocale::English);
}

// In the German locale a typed point becomes the comma, so "12" turns into "12,". Backspace behind
// the separator only moves the caret, from 2 to 1, as Delete does in front of it. Refused
// characters leave text and caret alone and beep once.
TEST(TZvSpinEditFloat, KeysFollowTheDecimals) {
    struct Case {
        const char* text;
        int caret;
        Qt::Key key;
        char typed;
        const char* after;
        int caretAfter;
        int beeps;
    };
    const Case cases[] = {
        {"1,25", 4, Qt::Key_unknown, '7', "1,25", 4, 1},  // a third decimal is dropped
        {"1,25", 2, Qt::Key_unknown, '7', "1,75", 3, 0},  // overwrites the next decimal
        {"1,25", 1, Qt::Key_Delete, 0, "1,25", 2, 0},     // steps over the separator
        {"1,25", 2, Qt::Key_Backspace, 0, "1,25", 1, 0}, {"12", 2, Qt::Key_unknown, '.', "12,", 3, 0},
        {"1,25", 4, Qt::Key_unknown, 'x', "1,25", 4, 1},
    };
    const TScopedLocale locale(SpinGermanLocale());
    for (const Case& c : cases) {
        // A new script for each case starts the beep count at 0.
        TKZVDialogScript ui;
        TZvSpinEditFloat edit;
        edit.setText(c.text);
        edit.setCursorPosition(c.caret);
        if (c.typed)
            QTest::keyClick(&edit, c.typed);
        else
            QTest::keyClick(&edit, c.key);
        EXPECT_EQ(edit.text(), c.after) << c.text << " " << c.caret;
        EXPECT_EQ(edit.cursorPosition(), c.caretAfter) << c.text << " " << c.caret;
        EXPECT_EQ(ui.Services.Beeps(), c.beeps) << c.text << " " << c.caret;
    }
}

TEST(TZvSpinEditFloat, EnterInTheNumberFormClicksOK) {
    const TScopedLocale locale(QLocale::c());
    TKZVDialogScript ui;
    TFIntroFloat form;
    form.IniEditor("Units", 3, 0);
    const int result = RunShown(form, [&] {
        form.EdFloat->setFocus();
        // The typed text must replace what the edit showed on opening. Enter then cuts 7.9 to 7
        // before the form closes, so the text and Valor agree.
        QTest::keyClicks(form.EdFloat, "7.9");
        QTest::keyClick(form.EdFloat, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(form.EdFloat->text(), "7");
    EXPECT_EQ(form.Valor(), 7);
    EXPECT_EQ(ui.Services.Beeps(), 0);
}

TEST(TZvSpinEditFloat, StepsAndTheKeyCheckByTheirLegacyNames) {
    const TScopedLocale locale(QLocale::c());
    TKZVDialogScript ui;
    TZvSpinEditFloat edit;
    edit.SetValue(1.5);
    edit.StepUp();
    EXPECT_EQ(edit.text(), "2.00");
    edit.StepDown();
    edit.StepDown();
    EXPECT_EQ(edit.text(), "1.00");
    struct Case {
        QChar key;
        bool typing;  // EditorEnabled on
        bool locked;  // EditorEnabled off
    };
    // With EditorEnabled off even backspace is refused, as it would change the text; of these keys
    // only character 3 still passes.
    const Case cases[] = {{'7', true, false},   {'.', true, false},  {'-', true, false},    {'x', false, false},
                          {'\r', false, false}, {'\b', true, false}, {QChar(3), true, true}};
    for (const Case& c : cases) {
        edit.SetEditorEnabled(true);
        EXPECT_EQ(edit.AcceptsChar(c.key), c.typing) << int(c.key.unicode());
        edit.SetEditorEnabled(false);
        EXPECT_EQ(edit.AcceptsChar(c.key), c.locked) << int(c.key.unicode());
    }
    edit.setReadOnly(true);
    edit.StepUp();
    EXPECT_EQ(edit.text(), "1.00");
    // One beep in all: it belongs to the step on the read-only edit, so the steps and key checks
    // before it were silent.
    EXPECT_EQ(ui.Services.Beeps(), 1);
}

TEST(TZvAlignEdit, AlignmentIsAPropertyThatAssignCopies) {
    TZvAlignEdit source;
    EXPECT_EQ(source.alignment(), Qt::AlignCenter);
    source.SetAlignment(TAlignment::taRightJustify);
    TZvAlignEdit target;
    target.Assign(source);
    EXPECT_EQ(target.Alignment(), TAlignment::taRightJustify);
    // The horizontal choice keeps the vertical centring. A new edit is centred, so the right
    // alignment can only have come from Assign.
    EXPECT_EQ(target.alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace
