#pragma once

#include "core/kzv_types.h"
#include "platform/format.h"

#include <QDialog>
#include <cstdint>

class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class TKZAskField;
class TKZVSpinEditFloat;

// Asks one question answered by a whole number, a number or a date and time.
class TfSelAnswer : public QDialog {
public:
    explicit TfSelAnswer(QWidget* aParent = nullptr);

    // Shows the question and the editor of its type with the current answer.
    void Ini(const TKZAskField& aFld);
    // The same for aQuestion of aType, whose answer aValue is the whole number,
    // the number or the date and time.
    void Ini(const QString& aQuestion, TKZVAskType aType, double aValue);
    // The number truncated toward zero, held within the 64-bit range.
    int64_t AnsInteger() const;
    double AnsNumber() const;
    // The picked day at the picked time, to the second.
    TDateTime AnsDateTime() const;

    QLabel* labQuestion;
    QPushButton* butOK;
    QPushButton* butCancel;
    TKZVSpinEditFloat* seNumber;
    QDateEdit* DTDate;
    QTimeEdit* DTHora;
};
