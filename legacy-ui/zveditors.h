#pragma once

#include "component/kzv_spinfloat.h"
#include "legacy/zvtypes.h"

#include <QLineEdit>
#include <cstdint>

// An edit whose text alignment is a property (centred by default).
class TZvAlignEdit : public QLineEdit {
public:
    explicit TZvAlignEdit(QWidget* aParent = nullptr);
    // Copies the alignment.
    void Assign(const TZvAlignEdit& aSource);

    TAlignment Alignment() const { return fAlignment; }
    void SetAlignment(TAlignment aValue);

private:
    TAlignment fAlignment = TAlignment::taCenter;
};

// The legacy dialogs' spin edit: the component's float spin edit, except that
// a value of 0 shows "0", whole numbers are 32-bit and Assign copies the text.
// Separators come from the widget's locale, so a dialog may set its own.
class TZvSpinEditFloat : public TKZVSpinEditFloat {
public:
    explicit TZvSpinEditFloat(QWidget* aParent = nullptr);
    // Increment, Digits, Precision and the text; not the limits.
    void Assign(const TZvSpinEditFloat& aSource);

    // 0 shows "0" whatever the decimals and the limits.
    void SetValue(double aValue) override;
    // Saturated at the 32-bit limits.
    int32_t AsInteger() const;
    void SetAsInteger(int32_t aValue);

    // The legacy names of the key check and the steps.
    bool AcceptsChar(QChar aKey) const { return IsValidChar(aKey); }
    void StepUp() { UpClick(); }
    void StepDown() { DownClick(); }

protected:
    // The text's number truncated ("7.9" is 7), held within 32 bits; 0 when it is no number.
    int64_t TextAsInteger() const override;
    int64_t CheckIntValue(int64_t aValue) const override;
};
