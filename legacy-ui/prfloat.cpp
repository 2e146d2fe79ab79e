/*
 * Wraps a decimal spin edit that IniEditor loads and Valor reads back.
 */
#include "legacy-ui/prfloat.h"

#include "component/kzv_control.h"
#include "legacy-ui/zveditors.h"

#include <QFrame>

TFIntroFloat::TFIntroFloat(QWidget* aParent)
    : TZVIntroForm(264, aParent), EdFloat(KZVControl<TZvSpinEditFloat>(PanInput, "EdFloat")) {
    EdFloat->SetDigits(2);
    EdFloat->SetPrecision(9);
    EdFloat->SetIncrement(1);
    PlaceInput(EdFloat, 121);
}

void TFIntroFloat::IniEditor(const QString& ATitle, double AValue, int16_t Decimals) {
    IniForm(ATitle);
    // Replaces the 2 digits set by the constructor, which hold only until the first call.
    EdFloat->SetDigits(Decimals);
    EdFloat->SetValue(AValue);
}

double TFIntroFloat::Valor() const { return EdFloat->Value(); }
