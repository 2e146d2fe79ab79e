#pragma once

#include "legacy-ui/prform.h"

#include <cstdint>

class TZvSpinEditFloat;

// Asks for the number answering a question bound to a numeric field.
class TFIntroFloat : public TZVIntroForm {
public:
    explicit TFIntroFloat(QWidget* aParent = nullptr);

    // Decimals 0 asks for a whole number.
    void IniEditor(const QString& ATitle, double AValue, int16_t Decimals);
    double Valor() const;

private:
    TZvSpinEditFloat* EdFloat;
};
