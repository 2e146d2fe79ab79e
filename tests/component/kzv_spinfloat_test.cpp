/*
 * Checks a spin edit for decimal numbers by setting its text, sending keys and clicking its
 * buttons, then reading back the text, the parsed value, the caret and the beep count. Most tests
 * hold a scoped locale while the edit lives, because separators and grouping follow it. Two rules
 * run through the cases: equal limits leave just the lower one in force, and reading typed text
 * applies no limit, which takes effect when a value is set or the field is left.
 */
#include "component/kzv_spinfloat.h"

#include "platform/ui_services.h"
#include "tests/component/on_screen.h"
#include "tests/component/scoped_locale.h"

#include <QDialog>
#include <QFocusEvent>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <limits>

namespace {

// "1.234,50": comma decimals, point thousands, euro currency.
QLocale GermanLocale() { return QLocale(QLocale::German, QLocale::Germany); }

int Beeps() { return DefaultUIServices().Beeps(); }

// A fresh edit has two decimals, a step of 0.5 and a lower limit of 0. The -3 is accepted as text
// and becomes 0,00 once the focus is lost.
TEST(KZVSpinEditFloat, NewEditShowsZeroStepsByHalfAndHoldsTheLowerLimitOnExit) {
    const TScopedLocale locale(GermanLocale());
    TKZVSpinEditFloat edit;
    EXPECT_EQ(edit.text(), "0,00");
    edit.UpClick();
    EXPECT_EQ(edit.text(), "0,50");
    edit.setText("-3");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(edit.text(), "0,00");
}

TEST(KZVSpinEditFloat, ParsesTheLocaleNumber) {
    struct Case {
        QLocale locale;
        const char* text;
        double value;
    };
    // Currency signs and spaces around the number are skipped. An opening parenthesis makes it
    // negative with or without the closing one, so (7 gives -7. Text without a number gives the
    // lower limit.
    const Case cases[] = {
        {GermanLocale(), "1.234,50", 1234.5},
        {GermanLocale(), "1.234,50 €", 1234.5},
        {GermanLocale(), "€€ 12,5", 12.5},
        {GermanLocale(), "(1.234,50)", -1234.5},
        {GermanLocale(), "(7", -7},
        {GermanLocale(), "abc", -9},
        {GermanLocale(), "", -9},
        {QLocale::c(), "1,234.50", 1234.5},
        {QLocale::c(), "(1,234.50)", -1234.5},
        {QLocale::c(), " 3.25 ", 3.25},
        {QLocale::c(), "abc", -9},
    };
    for (const Case& c : cases) {
        const TScopedLocale locale(c.locale);
        TKZVSpinEditFloat edit;
        // -9 marks a failed parse, since no readable case yields it. The -1234.5 lies below it and
        // still comes back unchanged.
        edit.SetMinValue(-9);
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(edit.Value(), c.value) << c.text;
    }
}

TEST(KZVSpinEditFloat, ShowsTheValueWithinTheLimits) {
    struct Case {
        QLocale locale;
        double min, max;
        int digits;
        double value;
        const char* shown;
    };
    // Between 1 and 10, 12 shows as 10 and -4 as 1. With both limits at 5 the upper one is off: 12
    // stays and 2 is raised to 5.
    const Case cases[] = {
        {GermanLocale(), 1, 10, 2, 12, "10,00"},
        {GermanLocale(), 1, 10, 2, -4, "1,00"},
        {GermanLocale(), 5, 5, 2, 12, "12,00"},
        {GermanLocale(), 5, 5, 2, 2, "5,00"},
        {GermanLocale(), 0, 0, 2, 1234567.891, "1.234.567,89"},
        {GermanLocale(), 0, 0, 0, 7.6, "8"},
        {QLocale::c(), 1, 10, 2, 12, "10.00"},
        {QLocale::c(), 5, 5, 2, 2, "5.00"},
        {QLocale::c(), 0, 0, 3, 1234.5, "1,234.500"},
        {QLocale::c(), 0, 0, 0, 7.6, "8"},
    };
    for (const Case& c : cases) {
        const TScopedLocale locale(c.locale);
        TKZVSpinEditFloat edit;
        edit.SetMinValue(c.min);
        edit.SetMaxValue(c.max);
        edit.SetDigits(c.digits);
        edit.SetValue(c.value);
        EXPECT_EQ(edit.text(), c.shown) << c.value;
    }
}

// Setting 0 digits also resets the step to 1. A value set by code is rounded, 7.6 to 8, so the
// next step up gives 9.
TEST(KZVSpinEditFloat, DigitsAreClampedAndWholeNumbersStepByOne) {
    const TScopedLocale locale(QLocale::c());
    TKZVSpinEditFloat edit;
    edit.SetDigits(20);
    EXPECT_EQ(edit.Digits(), 12);
    EXPECT_EQ(edit.text(), "0.000000000000");
    edit.SetDigits(0);
    EXPECT_EQ(edit.Increment(), 1);
    EXPECT_EQ(edit.text(), "0");
    edit.SetValue(7.6);
    EXPECT_EQ(edit.AsInteger(), 8);
    edit.UpClick();
    EXPECT_EQ(edit.text(), "9");
    edit.SetDigits(2);
    // The integer accessors need 0 digits: with two decimals, reading gives 0 and writing 5 leaves
    // a plain 0 as text.
    EXPECT_EQ(edit.AsInteger(), 0);
    edit.SetAsInteger(5);
    EXPECT_EQ(edit.text(), "0");
}

// Typed text is truncated toward zero, unlike a value given to SetValue, which is rounded.
// Unreadable or empty text gives the default lower limit, 0.
TEST(KZVSpinEditFloat, AWholeNumberTypedWithDecimalsKeepsItsWholePart) {
    const TScopedLocale locale(QLocale::c());
    const std::pair<const char*, int64_t> cases[] = {{"7.9", 7}, {"-7.9", -7}, {"12", 12}, {"abc", 0}, {"", 0}};
    for (const auto& [typed, value] : cases) {
        TKZVSpinEditFloat edit;
        edit.SetDigits(0);
        edit.setText(typed);
        EXPECT_EQ(edit.AsInteger(), value) << typed;
    }
}

TEST(KZVSpinEditFloat, WholeNumbersSaturateAtTheLimitsOfTheRange) {
    const TScopedLocale locale(QLocale::c());
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    TKZVSpinEditFloat edit;
    edit.SetDigits(0);
    // Equal limits switch the upper one off, and -1e300 lies far below the int64_t range, so
    // neither limit interferes with the range ends.
    edit.SetMinValue(-1e300);
    edit.SetMaxValue(-1e300);
    edit.SetAsInteger(kMax);
    // The largest int64_t has no exact double; the nearest is 2^63, one past the range. A step
    // computed in double must therefore be held at the end before it is cast.
    edit.UpClick();
    EXPECT_EQ(edit.AsInteger(), kMax);
    edit.SetAsInteger(std::numeric_limits<int64_t>::min());
    edit.DownClick();
    EXPECT_EQ(edit.AsInteger(), std::numeric_limits<int64_t>::min());
    edit.SetMinValue(1e30);
    edit.SetMaxValue(1e30);
    edit.SetAsInteger(0);
    EXPECT_EQ(edit.AsInteger(), kMax);
    EXPECT_EQ(KZVTruncToInt64(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(KZVTruncToInt64(-2.9), -2);
}

// Types aKey into an edit showing aText with the caret at aCaret.
struct TKeyCase {
    const char* text;
    int caret;
    Qt::Key key;
    // A non-zero character is typed; with 0 the key field is sent instead.
    char typed;
    const char* after;
    int caretAfter;
    int beeps;
};

void RunKeyCases(const TKeyCase* aCases, size_t aCount, bool aEditorEnabled) {
    const TScopedLocale locale(GermanLocale());
    for (size_t i = 0; i < aCount; ++i) {
        const TKeyCase& c = aCases[i];
        TKZVSpinEditFloat edit;
        edit.SetEditorEnabled(aEditorEnabled);
        // Setting the text moves the caret to the end, so the caret must be placed afterwards.
        edit.setText(QString::fromUtf8(c.text));
        edit.setCursorPosition(c.caret);
        const int before = Beeps();
        if (c.typed)
            QTest::keyClick(&edit, c.typed);
        else
            QTest::keyClick(&edit, c.key);
        EXPECT_EQ(edit.text(), c.after) << i;
        EXPECT_EQ(edit.cursorPosition(), c.caretAfter) << i;
        EXPECT_EQ(Beeps() - before, c.beeps) << i;
    }
}

TEST(KZVSpinEditFloat, TypingFollowsTheDecimals) {
    // The caret decides what a key does. Backspace just behind the comma, at 2 in 1,25, moves to 1
    // and keeps the comma, while at 4 it deletes the 5. Deleting the last whole digit is allowed
    // and leaves ,25.
    const TKeyCase cases[] = {
        {"12", 2, Qt::Key_unknown, '.', "12,", 3, 0},        // the point types the separator
        {"12,50", 1, Qt::Key_unknown, '.', "12,50", 3, 0},   // a second one moves behind it
        {"1,25", 4, Qt::Key_unknown, '7', "1,25", 4, 1},     // all decimals typed
        {"1,25", 2, Qt::Key_unknown, '7', "1,75", 3, 0},     // overwrites the next decimal
        {"12,50", 1, Qt::Key_unknown, '3', "132,50", 2, 0},  // inserts before the separator
        {"0", 1, Qt::Key_unknown, '5', "5", 1, 0},           // the leading zero is replaced
        {"1,25", 4, Qt::Key_unknown, 'a', "1,25", 4, 1},     // letters beep
        {"12", 0, Qt::Key_unknown, '-', "-12", 1, 0},
        {"1,25", 1, Qt::Key_Delete, 0, "1,25", 2, 0},  // steps over the separator
        {"1,25", 2, Qt::Key_Backspace, 0, "1,25", 1, 0},
        {"1,25", 4, Qt::Key_Backspace, 0, "1,2", 3, 0},
        {"1,25", 0, Qt::Key_Delete, 0, ",25", 0, 0},
    };
    RunKeyCases(cases, std::size(cases), true);
}

TEST(KZVSpinEditFloat, ADisabledEditorRefusesTypingButTheButtonsStep) {
    const TKeyCase cases[] = {
        {"1,00", 4, Qt::Key_unknown, '5', "1,00", 4, 1},
        {"1,00", 4, Qt::Key_Backspace, 0, "1,00", 4, 1},
    };
    RunKeyCases(cases, std::size(cases), false);
    const TScopedLocale locale(GermanLocale());
    TKZVSpinEditFloat edit;
    edit.SetEditorEnabled(false);
    // Two steps up and one down by 0.5 give 0,50; the arrow key then reaches 1,00, so stepping by
    // key works with the editor disabled too.
    edit.Button()->UpButton()->click();
    edit.Button()->UpButton()->click();
    edit.Button()->DownButton()->click();
    EXPECT_EQ(edit.text(), "0,50");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "1,00");
}

TEST(KZVSpinEditFloat, EnterClicksTheDefaultButtonAndKeepsTheFocus) {
    QDialog dialog;
    auto* edit = new TKZVSpinEditFloat(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setGeometry(0, 40, 80, 24);
    ok->setDefault(true);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&clicks] { ++clicks; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    const int before = Beeps();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Beeps(), before);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), edit->text());

    // Without a default button Enter has nothing to click and beeps once. The first Enter added no
    // beep, so the old count still serves as the base.
    ok->setDefault(false);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Beeps(), before + 1);
}

TEST(KZVSpinEditFloat, AssignCopiesTheFormatAndValueButNotTheLimits) {
    const TScopedLocale locale(QLocale::c());
    TKZVSpinEditFloat source;
    source.SetIncrement(2);
    source.SetDigits(3);
    source.SetValue(4.25);
    // This limit stays with the source; the target keeps its own 0.
    source.SetMinValue(1);
    TKZVSpinEditFloat target;
    target.Assign(source);
    EXPECT_EQ(target.Increment(), 2);
    EXPECT_EQ(target.text(), "4.250");
    EXPECT_EQ(target.MinValue(), 0);
}

TEST(KZVSpinEditFloat, OnScreenShowsTheNumberBesideItsButtons) {
    const TScopedLocale locale(QLocale::c());
    SKIP_UNLESS_ON_SCREEN();
    QWidget window;
    window.resize(140, 40);
    TKZVSpinEditFloat edit(&window);
    edit.setGeometry(8, 8, 100, 24);
    // The default lower limit of 0 would replace the negative value, so it is moved down first.
    edit.SetMinValue(-100000);
    edit.SetValue(-12345.75);
    TOnScreenShot shot(window);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    // Between the number and the buttons the edit shows its base colour.
    const QColor base = edit.palette().color(QPalette::Base);
    const QPoint gap(edit.Button()->x() - 4, edit.height() / 2);
    shot.ExpectColor(edit, gap, base);
    edit.Button()->UpButton()->click();
    shot.Grab();
    EXPECT_EQ(edit.text(), "-12,345.25");
    shot.ExpectTextsFit();
    shot.ExpectColor(edit, gap, base);
}

}  // namespace
