/*
 * Shows the list values in an editable combo box and returns whatever text stands in it, listed or
 * typed.
 */
#include "legacy-ui/prlist.h"

#include "component/kzv_control.h"
#include "legacy/zvtext.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QFrame>

TPropList::TPropList(QWidget* aParent) : TZVIntroForm(324, aParent), CBList(KZVControl<QComboBox>(PanInput, "CBList")) {
    CBList->setEditable(true);
    CBList->setInsertPolicy(QComboBox::NoInsert);
    PlaceInput(CBList, 300);
}

void TPropList::IniList(const QStringList& ListValues, const QString& SelValue) {
    IniForm(FList ? AnsiToString(FList->NameList()) : QString());
    CBList->clear();
    CBList->addItems(ListValues);
    // addItems makes the first item current, so the index is set even when it is -1, which empties
    // the box.
    CBList->setCurrentIndex(static_cast<int>(ListValues.indexOf(SelValue)));
}

QString TPropList::SelectedText() const { return CBList->currentText(); }
