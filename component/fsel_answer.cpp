/*
 * Builds a small fixed-size dialog that asks one question and keeps its answer in a number editor
 * or in a pair of date and time editors. The constructor places the widgets and wires the buttons
 * to accept and reject. An Ini call then supplies the translated texts, the question and the
 * current answer, and belongs before the dialog is shown. The Ans methods read the editors
 * directly, so the caller picks the one that matches the type it asked for.
 */
#include "component/fsel_answer.h"

#include "component/kzv_spinfloat.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_msg.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <limits>

TfSelAnswer::TfSelAnswer(QWidget* aParent)
    : QDialog(aParent),
      labQuestion(new QLabel(this)),
      butOK(new QPushButton(this)),
      butCancel(new QPushButton(this)),
      seNumber(new TKZVSpinEditFloat(this)),
      DTDate(new QDateEdit(this)),
      DTHora(new QTimeEdit(this)) {
    setFixedSize(254, 119);
    labQuestion->setObjectName("labQuestion");
    labQuestion->setWordWrap(true);
    labQuestion->setGeometry(8, 6, 238, 34);
    seNumber->setObjectName("seNumber");
    seNumber->setGeometry(8, 46, 120, 24);
    seNumber->SetIncrement(0.5);
    seNumber->SetDigits(2);
    // Answers may be negative and have no upper limit.
    seNumber->SetMinValue(std::numeric_limits<double>::lowest());
    seNumber->SetMaxValue(std::numeric_limits<double>::lowest());
    DTDate->setObjectName("DTDate");
    DTDate->setCalendarPopup(true);
    DTDate->setGeometry(8, 46, 120, 24);
    // The date editor has the same rectangle as the number editor, so it stays hidden until a date
    // is asked.
    DTDate->hide();
    DTHora->setObjectName("DTHora");
    // The seconds must be in the format, because a time section that is not displayed cannot be
    // edited.
    DTHora->setDisplayFormat("HH:mm:ss");
    DTHora->setGeometry(134, 46, 112, 24);
    DTHora->hide();
    butOK->setObjectName("butOK");
    butOK->setGeometry(90, 86, 75, 25);
    butOK->setDefault(true);
    butCancel->setObjectName("butCancel");
    butCancel->setGeometry(171, 86, 75, 25);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfSelAnswer::Ini(const TKZAskField& aFld) {
    // Picks the answer member that goes with the type and hands it on as a double; a text question
    // has no number, so 0 is passed.
    switch (aFld.AskType) {
        case TKZVAskType::atInteger: Ini(aFld.Question, aFld.AskType, aFld.AnsInt); break;
        case TKZVAskType::atNumber: Ini(aFld.Question, aFld.AskType, aFld.AnsNumber); break;
        case TKZVAskType::atDateTime: Ini(aFld.Question, aFld.AskType, aFld.AnsDateTime); break;
        case TKZVAskType::atText: Ini(aFld.Question, aFld.AskType, 0); break;
    }
}

void TfSelAnswer::Ini(const QString& aQuestion, TKZVAskType aType, double aValue) {
    setWindowTitle(TKZVMsg::GetPropValue("Answer"));
    butOK->setText(TKZVMsg::GetDialogsValue("Ok"));
    butCancel->setText(TKZVMsg::GetDialogsValue("Cancel"));
    labQuestion->setText(aQuestion);
    switch (aType) {
        case TKZVAskType::atInteger:
            // Replaces the two decimals set in the constructor, so that a whole number is edited
            // without a fraction.
            seNumber->SetDigits(0);
            seNumber->SetAsInteger(KZVTruncToInt64(aValue));
            break;
        case TKZVAskType::atNumber:
            seNumber->SetDigits(2);
            seNumber->SetValue(aValue);
            break;
        case TKZVAskType::atDateTime: {
            // The number editor must give up its place before the date editor is shown there.
            seNumber->hide();
            const QDateTime answer = DateTimeToQDateTime(aValue);
            DTDate->setDate(answer.date());
            DTHora->setTime(answer.time());
            DTDate->show();
            DTHora->show();
            break;
        }
        case TKZVAskType::atText: break;
    }
}

// The editor holds a double, so 2.9 gives 2 and -2.9 gives -2.
int64_t TfSelAnswer::AnsInteger() const { return KZVTruncToInt64(seNumber->Value()); }

double TfSelAnswer::AnsNumber() const { return seNumber->Value(); }

TDateTime TfSelAnswer::AnsDateTime() const {
    const QDate day = DTDate->date();
    const QTime time = DTHora->time();
    // Milliseconds are not passed on: 10:15:30.750 comes back as 10:15:30.
    return EncodeDateTime(day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second());
}
