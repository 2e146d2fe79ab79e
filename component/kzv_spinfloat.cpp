/*
 * A line edit for numbers with two arrow buttons laid over its right end. The text itself holds
 * the value: reading parses it by the widget's locale, writing clamps and formats it again. Digits
 * above zero select the floating path (Value, SetValue); zero selects the 64-bit integer path
 * (AsInteger, SetAsInteger), whose arithmetic saturates instead of wrapping. Arrow keys and
 * buttons meet in Step, while typed keys pass a filter that overtypes decimals. Typed text may lie
 * outside the bounds until focus leaves the field.
 */
#include "component/kzv_spinfloat.h"

#include "platform/format.h"
#include "platform/ui_services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

// Cuts toward zero, so -2.7 gives -2. The range tests come first because casting an out-of-range
// double to an integer is undefined behaviour.
int64_t KZVTruncToInt64(double aValue) {
    if (std::isnan(aValue)) return 0;
    // 2^63 is exact as a double; anything from there on is out of range.
    constexpr double kLimit = 9223372036854775808.0;
    if (aValue >= kLimit) return std::numeric_limits<int64_t>::max();
    if (aValue <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(aValue);
}

int64_t KZVAddInt64(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands share a sign, so the sign of b alone tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

TZvUpDown::TZvUpDown(QWidget* aParent) : QWidget(aParent), fUp(new QToolButton(this)), fDown(new QToolButton(this)) {
    fUp->setArrowType(Qt::UpArrow);
    fDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {fUp, fDown}) {
        // Without a focus policy the buttons leave the focus where it is; the edit claims it
        // itself in its click handler.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        QObject::connect(button, &QToolButton::clicked, this, [this, button] {
            if (fOnClick) fOnClick(button == fUp);
        });
    }
    setFixedWidth(ButtonWidth());
}

int TZvUpDown::ButtonWidth() { return std::min(16, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent)); }

void TZvUpDown::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    const int upper = height() / 2;
    fUp->setGeometry(0, 0, width(), upper);
    fDown->setGeometry(0, upper, width(), height() - upper);
}

TKZVSpinEditFloat::TKZVSpinEditFloat(QWidget* aParent) : QLineEdit(aParent), fButton(new TZvUpDown(this)) {
    fButton->SetOnClick([this](bool aUp) {
        if ((focusPolicy() & Qt::TabFocus) && isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
        if (aUp)
            UpClick();
        else
            DownClick();
    });
    // Keeps the text from running under the buttons, which resizeEvent places over this margin.
    setTextMargins(0, 0, TZvUpDown::ButtonWidth(), 0);
    setText(QStringLiteral("0") + DecimalSeparator() + QStringLiteral("00"));
}

// The bounds are not copied, so the value is clamped to this edit's own. It goes last, to be
// formatted with the digits and precision just taken over.
void TKZVSpinEditFloat::Assign(const TKZVSpinEditFloat& aSource) {
    SetIncrement(aSource.Increment());
    SetDigits(aSource.Digits());
    SetPrecision(aSource.Precision());
    SetValue(aSource.Value());
}

QChar TKZVSpinEditFloat::DecimalSeparator() const {
    const QString separator = locale().decimalPoint();
    return separator.isEmpty() ? QChar('.') : separator.front();
}

// Text that is no number, the empty text included, reads as the lower bound.
double TKZVSpinEditFloat::Value() const { return ParseText().value_or(fMinValue); }

// Strips what formatting may have added before the locale parses the rest. Parentheses mean a
// negative amount: with a comma as decimal point and a period for groups, "(1.234,50)" becomes
// "1234,50" and yields -1234.5.
std::optional<double> TKZVSpinEditFloat::ParseText() const {
    const QLocale locale = this->locale();
    QString t = text();
    const QString currency = locale.currencySymbol();
    if (!currency.isEmpty())
        while (t.contains(currency)) t.remove(t.indexOf(currency), currency.size());
    t.remove(QChar(' '));
    const QString thousands = locale.groupSeparator();
    if (!thousands.isEmpty()) t.remove(thousands);
    bool negative = false;
    if (t.contains('(')) {
        negative = true;
        t.remove(t.indexOf('('), 1);
        if (t.contains(')')) t.remove(t.indexOf(')'), 1);
    }
    bool ok = false;
    const double value = locale.toDouble(t, &ok);
    if (!ok) return std::nullopt;
    return negative ? -value : value;
}

void TKZVSpinEditFloat::SetValue(double aValue) { ShowValue(aValue); }

void TKZVSpinEditFloat::ShowValue(double aValue) {
    const double held = CheckValue(aValue);
    if (fDigits > 0) {
        // Precision counts significant digits, fDigits decimals. With 4 and 2, 1234.567 is first
        // rounded to 1235 and then shown with two zero decimals.
        const double rounded = QString::number(held, 'g', std::max(1, fPrecision)).toDouble();
        QLocale locale = this->locale();
        // Group separators are forced on here; ParseText removes them again.
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        setText(locale.toString(rounded, 'f', fDigits));
    } else {
        setText(FormatFloat(QStringLiteral("0"), held));
    }
}

// Integers count only without decimals: with fDigits above zero this reads 0, and SetAsInteger
// writes a plain "0" whatever it is given.
int64_t TKZVSpinEditFloat::AsInteger() const { return fDigits > 0 ? 0 : TextAsInteger(); }

// A whole number typed with decimals keeps its whole part; no number is 0.
int64_t TKZVSpinEditFloat::TextAsInteger() const {
    const std::optional<double> value = ParseText();
    return value ? KZVTruncToInt64(*value) : 0;
}

void TKZVSpinEditFloat::SetAsInteger(int64_t aValue) {
    setText(fDigits > 0 ? QStringLiteral("0") : QString::number(CheckIntValue(aValue)));
}

void TKZVSpinEditFloat::SetDigits(int aValue) {
    if (aValue == fDigits) return;
    fDigits = std::clamp(aValue, 0, 12);
    // Step cuts the increment to a whole number in integer mode, so one of 0.5 would not move the
    // value.
    if (fDigits == 0 && fIncrement < 1) fIncrement = 1;
    Reformat();
}

void TKZVSpinEditFloat::SetPrecision(int aValue) {
    if (aValue == fPrecision) return;
    fPrecision = aValue;
    Reformat();
}

// The lower bound applies in every case; equal bounds lift only the upper one. With both at 0, -5
// becomes 0 but 500 stays.
double TKZVSpinEditFloat::CheckValue(double aValue) const {
    if (aValue < fMinValue) return fMinValue;
    if (fMaxValue != fMinValue && aValue > fMaxValue) return fMaxValue;
    return aValue;
}

int64_t TKZVSpinEditFloat::CheckIntValue(int64_t aValue) const {
    const int64_t low = KZVTruncToInt64(fMinValue);
    if (aValue < low) return low;
    if (fMaxValue != fMinValue) return std::min(aValue, KZVTruncToInt64(fMaxValue));
    return aValue;
}

// Starts from the shown text, so digits lost to earlier rounding do not return when the precision
// grows. Going from two decimals to none cuts "3.70" to "3".
void TKZVSpinEditFloat::Reformat() {
    if (fDigits > 0)
        ShowValue(Value());
    else
        SetAsInteger(AsInteger());
}

void TKZVSpinEditFloat::UpClick() { Step(1); }

void TKZVSpinEditFloat::DownClick() { Step(-1); }

void TKZVSpinEditFloat::Step(int aSign) {
    if (isReadOnly())
        UIServices().Beep();
    else if (fDigits > 0)
        SetValue(Value() + aSign * fIncrement);
    else
        SetAsInteger(KZVAddInt64(AsInteger(), KZVTruncToInt64(aSign * std::trunc(fIncrement))));
}

bool TKZVSpinEditFloat::IsValidChar(QChar aKey) const {
    const bool control = aKey.unicode() < 32 && aKey.unicode() != 13;
    const bool valid =
        aKey == '+' || aKey == '-' || (aKey >= '0' && aKey <= '9') || aKey == DecimalSeparator() || control;
    // With the editor disabled only control characters other than backspace pass, so digits are
    // refused.
    if (!fEditorEnabled) return valid && control && aKey.unicode() != 8;
    return valid;
}

// Prepares for a typed character: a partial selection is dropped with the caret at its end, while
// a full one becomes zero with the caret in front, where PrepareTyping overwrites the leading 0.
// Typing 5 over a selected "12.34" thus gives "5.00" when decimals are on.
void TKZVSpinEditFloat::ResetSelection() {
    if (!hasSelectedText()) return;
    if (selectedText().compare(text(), Qt::CaseInsensitive) != 0) {
        setCursorPosition(selectionEnd());
        return;
    }
    // The interim zero is not announced to listeners; the insert that follows is.
    const QSignalBlocker blocker(this);
    setText(fDigits > 0 ? QStringLiteral("0") + DecimalSeparator() + QStringLiteral("00") : QStringLiteral("0"));
    setCursorPosition(0);
}

bool TKZVSpinEditFloat::PressDefaultButtons() {
    QWidget* form = window();
    if (form == this) return false;
    const int start = selectionStart();
    const int length = selectedText().size();
    const int caret = cursorPosition();
    bool pressed = false;
    for (QPushButton* button : form->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (!button->isDefault()) continue;
        // Moving the focus first lets focusOutEvent clamp and reformat the text before the
        // button's handlers read it.
        button->setFocus(Qt::OtherFocusReason);
        button->click();
        pressed = true;
    }
    if (!pressed) return false;
    setFocus(Qt::OtherFocusReason);
    if (fAutoSelect)
        selectAll();
    else if (start >= 0)
        setSelection(start, length);
    else
        setCursorPosition(caret);
    return true;
}

// Returns false when the key is already dealt with and nothing may be inserted. p is the position
// just after the separator, or 0 without one.
bool TKZVSpinEditFloat::PrepareTyping(QChar aKey) {
    const int p = text().indexOf(DecimalSeparator()) + 1;
    if (aKey == DecimalSeparator()) {
        if (hasSelectedText()) setCursorPosition(cursorPosition());
        if (p > 0) {
            setCursorPosition(p);
            return false;
        }
        return true;
    }
    ResetSelection();
    const int caret = cursorPosition();
    if (caret <= 1 && text().startsWith('0')) {
        setSelection(0, 1);
        return true;
    }
    // Decimals are overtyped to keep their count. In "12.34" with two digits p is 3: a caret at 3
    // selects the "3" for replacement, one at 5 beeps, and one at 2 inserts normally.
    if (fDigits > 0 && p > 0) {
        if (caret == p + fDigits) {
            UIServices().Beep();
            return false;
        }
        if (caret >= p) setSelection(caret, 1);
    }
    return true;
}

void TKZVSpinEditFloat::keyPressEvent(QKeyEvent* aEvent) {
    const int key = aEvent->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        key == Qt::Key_Up ? UpClick() : DownClick();
        aEvent->accept();
        return;
    }
    if (isReadOnly() || aEvent->matches(QKeySequence::Copy)) {
        QLineEdit::keyPressEvent(aEvent);
        return;
    }
    if (aEvent->matches(QKeySequence::Paste) || aEvent->matches(QKeySequence::Cut)) {
        // Pasted text skips the character filter; it is parsed only when the value is next read.
        if (fEditorEnabled) QLineEdit::keyPressEvent(aEvent);
        return;
    }
    const int caret = cursorPosition();
    const QChar separator = DecimalSeparator();
    // Delete and Backspace step over the separator instead of removing it, so the whole and
    // decimal parts never run together.
    if (key == Qt::Key_Delete && !hasSelectedText() && caret < text().size() && text().at(caret) == separator) {
        cursorForward(false);
        return;
    }
    if (key == Qt::Key_Backspace) {
        if (!fEditorEnabled) {
            UIServices().Beep();
            return;
        }
        if (!hasSelectedText() && caret > 0 && text().at(caret - 1) == separator) {
            cursorBackward(false);
            return;
        }
        QLineEdit::keyPressEvent(aEvent);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!PressDefaultButtons()) UIServices().Beep();
        // Accepting keeps the key from a parent dialog, which would otherwise press its default
        // button too.
        aEvent->accept();
        return;
    }
    const QString typed = aEvent->text();
    if (typed.isEmpty() || typed.front().unicode() < 32 || typed.front() == QChar(127)) {
        if (key == Qt::Key_Delete && !fEditorEnabled) return;
        QLineEdit::keyPressEvent(aEvent);
        return;
    }
    QChar ch = typed.front();
    // A period stands for the locale's separator, whichever that is.
    if (ch == '.') ch = separator;
    if (ch != '-') {
        if (!IsValidChar(ch)) {
            UIServices().Beep();
            return;
        }
        if (!PrepareTyping(ch)) return;
    }
    insert(QString(ch));
}

void TKZVSpinEditFloat::focusInEvent(QFocusEvent* aEvent) {
    QLineEdit::focusInEvent(aEvent);
    fFocused = true;
    // During a left click the mouse places the caret, so selecting everything is left to other
    // ways of gaining focus.
    if (fAutoSelect && !(QApplication::mouseButtons() & Qt::LeftButton)) selectAll();
}

void TKZVSpinEditFloat::focusOutEvent(QFocusEvent* aEvent) {
    fFocused = false;
    // Normalises the text before the base class emits editingFinished, so its listeners read a
    // clamped value.
    if (fDigits > 0)
        SetValue(CheckValue(Value()));
    else
        SetAsInteger(AsInteger());
    QLineEdit::focusOutEvent(aEvent);
}

void TKZVSpinEditFloat::resizeEvent(QResizeEvent* aEvent) {
    QLineEdit::resizeEvent(aEvent);
    fButton->setGeometry(width() - fButton->width(), 0, fButton->width(), height());
}
