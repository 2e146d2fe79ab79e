/*
 * Lets the user pick one value of a value list from a drop-down that takes no free text. The first
 * Ini gathers the values from the label's handler or the list itself and passes them to the
 * second, which fills the widgets; Text then reads the selection.
 */
#include "component/fsel_list_text.h"

#include "component/kzv_vcl.h"
#include "core/kzv_base_vallist.h"
#include "core/kzv_msg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TfSelListText::TfSelListText(QWidget* aParent)
    : QDialog(aParent), labTitle(new QLabel(this)), cbListVal(new QComboBox(this)), butOK(new QPushButton(this)) {
    setFixedSize(248, 95);
    labTitle->setObjectName("labTitle");
    QFont bold = labTitle->font();
    bold.setBold(true);
    labTitle->setFont(bold);
    labTitle->setGeometry(8, 8, 232, 17);
    cbListVal->setObjectName("cbListVal");
    cbListVal->setEditable(false);
    cbListVal->setFont(QFont("Segoe UI", 10));
    cbListVal->setGeometry(8, 28, 232, 25);
    butOK->setObjectName("butOK");
    butOK->setGeometry(165, 62, 75, 25);
    butOK->setDefault(true);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfSelListText::Ini(TKZorvek& aLabel, const TKZValList& aList) {
    QStringList values;
    bool fill = false;
    // The handler must set fill to true for its values to count; otherwise whatever it put in them
    // is replaced by the list's own.
    if (aLabel.OnGetListValues()) aLabel.OnGetListValues()(&aLabel, aList.Name(), values, fill);
    if (!fill) values = aList.Values();
    Ini(aList.Name(), values, aList.AnsText);
}

void TfSelListText::Ini(const QString& aName, const QStringList& aValues, const QString& aAnswer) {
    cbListVal->clear();
    cbListVal->addItems(aValues);
    const int index = aValues.indexOf(aAnswer);
    // With values A and B, the answer B selects 1 and an unknown C selects 0; an empty list
    // selects -1, and Text is then empty.
    cbListVal->setCurrentIndex(index >= 0 ? index : (aValues.isEmpty() ? -1 : 0));
    labTitle->setText(aName);
    setWindowTitle(TKZVMsg::GetDialogsValue("SelectText"));
    butOK->setText(TKZVMsg::GetDialogsValue("Ok"));
}

QString TfSelListText::Text() const { return cbListVal->currentText(); }
