#pragma once

#include "legacy-ui/prform.h"
#include "platform/format.h"

class QDateEdit;

// Asks for the day answering a question bound to a date or time field.
class TFIntroDate : public TZVIntroForm {
public:
    explicit TFIntroDate(QWidget* aParent = nullptr);

    // The picker shows AValue's day.
    void IniEditor(const QString& ATitle, TDateTime AValue);
    // Midnight of the chosen day.
    TDateTime Fecha() const;

private:
    QDateEdit* DTDate;
};
