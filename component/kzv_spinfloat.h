#pragma once

#include <QLineEdit>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QToolButton;

// Saturating conversions of the spin edit's whole-number mode: truncated toward
// zero and held within the 64-bit range (NaN gives 0).
int64_t KZVTruncToInt64(double aValue);
int64_t KZVAddInt64(int64_t a, int64_t b);

// The small vertical up-down button of the spin edit.
class TZvUpDown : public QWidget {
public:
    explicit TZvUpDown(QWidget* aParent);

    QToolButton* UpButton() const { return fUp; }
    QToolButton* DownButton() const { return fDown; }
    // The system's vertical scroll bar width, at most 16 pixels.
    static int ButtonWidth();

    // Called with true for the upper arrow.
    void SetOnClick(std::function<void(bool aUp)> aValue) { fOnClick = std::move(aValue); }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QToolButton* fUp;
    QToolButton* fDown;
    std::function<void(bool)> fOnClick;
};

// A single-line edit of a decimal number in the user's locale, with up and down
// buttons, limits and a fixed count of decimals; Digits 0 makes it a whole-number edit.
class TKZVSpinEditFloat : public QLineEdit {
public:
    // Lifecycle
    explicit TKZVSpinEditFloat(QWidget* aParent = nullptr);
    // Increment, Digits, Precision and then Value; not the limits nor EditorEnabled.
    void Assign(const TKZVSpinEditFloat& aSource);

    // Properties
    double Value() const;
    virtual void SetValue(double aValue);
    int64_t AsInteger() const;
    void SetAsInteger(int64_t aValue);
    int Digits() const { return fDigits; }
    void SetDigits(int aValue);
    int Precision() const { return fPrecision; }
    void SetPrecision(int aValue);
    double Increment() const { return fIncrement; }
    void SetIncrement(double aValue) { fIncrement = aValue; }
    double MinValue() const { return fMinValue; }
    void SetMinValue(double aValue) { fMinValue = aValue; }
    // Equal to MinValue: no upper limit.
    double MaxValue() const { return fMaxValue; }
    void SetMaxValue(double aValue) { fMaxValue = aValue; }
    bool EditorEnabled() const { return fEditorEnabled; }
    void SetEditorEnabled(bool aValue) { fEditorEnabled = aValue; }
    bool AutoSelect() const { return fAutoSelect; }
    void SetAutoSelect(bool aValue) { fAutoSelect = aValue; }
    bool Focused() const { return fFocused; }
    TZvUpDown* Button() const { return fButton; }

    // Operations
    virtual bool IsValidChar(QChar aKey) const;
    virtual void UpClick();
    virtual void DownClick();

protected:
    // The text as a number, without the limits; nothing when it is none.
    std::optional<double> ParseText() const;
    // Whole-number mode: the text as a whole number, and a whole number held within the limits.
    virtual int64_t TextAsInteger() const;
    virtual int64_t CheckIntValue(int64_t aValue) const;

    void keyPressEvent(QKeyEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QChar DecimalSeparator() const;
    double CheckValue(double aValue) const;
    void ShowValue(double aValue);
    void Reformat();
    // Value or AsInteger plus aSign times the increment; a read-only edit beeps.
    void Step(int aSign);
    void ResetSelection();
    // Enter: presses the default buttons of the window; false when there is none.
    bool PressDefaultButtons();
    // A printable key that passed IsValidChar; false when it is dropped.
    bool PrepareTyping(QChar aKey);

    int fPrecision = 9;
    int fDigits = 2;
    double fMinValue = 0;
    double fMaxValue = 0;
    double fIncrement = 0.5;
    TZvUpDown* fButton;
    bool fEditorEnabled = true;
    bool fFocused = false;
    bool fAutoSelect = true;
};
