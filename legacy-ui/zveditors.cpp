/*
 * Two edit fields for dialogs: a line edit that keeps its alignment as a property, and a spin edit
 * that narrows its base class to 32-bit whole numbers and shows zero as a bare "0".
 */
#include "legacy-ui/zveditors.h"

#include <algorithm>
#include <limits>

namespace {

// Out-of-range values stop at the nearest limit instead of wrapping: 3000000000 becomes
// 2147483647.
int64_t SaturateInt32(int64_t aValue) {
    return std::clamp<int64_t>(aValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

}  // namespace

// Applies the default at once, as a QLineEdit starts out left aligned.
TZvAlignEdit::TZvAlignEdit(QWidget* aParent) : QLineEdit(aParent) { SetAlignment(fAlignment); }

void TZvAlignEdit::Assign(const TZvAlignEdit& aSource) { SetAlignment(aSource.Alignment()); }

void TZvAlignEdit::SetAlignment(TAlignment aValue) {
    fAlignment = aValue;
    switch (aValue) {
        case TAlignment::taLeftJustify: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
        case TAlignment::taRightJustify: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
        case TAlignment::taCenter: setAlignment(Qt::AlignCenter); break;
    }
}

TZvSpinEditFloat::TZvSpinEditFloat(QWidget* aParent) : TKZVSpinEditFloat(aParent) {}

void TZvSpinEditFloat::Assign(const TZvSpinEditFloat& aSource) {
    SetIncrement(aSource.Increment());
    SetDigits(aSource.Digits());
    SetPrecision(aSource.Precision());
    // The text is copied as it stands, without going through SetValue, so it is not formatted
    // anew.
    setText(aSource.text());
}

void TZvSpinEditFloat::SetValue(double aValue) {
    if (aValue == 0)
        setText(QStringLiteral("0"));
    else
        TKZVSpinEditFloat::SetValue(aValue);
}

int32_t TZvSpinEditFloat::AsInteger() const { return static_cast<int32_t>(TKZVSpinEditFloat::AsInteger()); }

void TZvSpinEditFloat::SetAsInteger(int32_t aValue) { TKZVSpinEditFloat::SetAsInteger(aValue); }

int64_t TZvSpinEditFloat::TextAsInteger() const { return SaturateInt32(TKZVSpinEditFloat::TextAsInteger()); }

int64_t TZvSpinEditFloat::CheckIntValue(int64_t aValue) const {
    // The base class's check comes first; its result is then held within 32 bits.
    return SaturateInt32(TKZVSpinEditFloat::CheckIntValue(aValue));
}
