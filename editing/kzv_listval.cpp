/*
 * Lets the user edit named value lists through a one-column grid that buffers the values of one
 * list at a time. Choosing a list loads its values into the grid; edits only set fModified, and
 * StoreValues writes the whole column back to the list fIdx names. Any move to another list must
 * therefore store first and change fIdx afterwards. fIntro marks changes made by code, so that
 * they neither count as edits nor trigger a switch.
 */
#include "editing/kzv_listval.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_vallist.h"
#include "core/kzv_msg.h"
#include "editing/kzv_dialogs.h"
#include "platform/ui_services.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>

void DeleteGridRow(QTableWidget& aGrid, int aIndex) {
    if (aIndex < 0 || aIndex >= aGrid.rowCount()) return;
    if (aGrid.rowCount() < 2) {
        // setItem deletes the item it replaces. One row stays so that there is still a cell to
        // type in.
        for (int col = 0; col < aGrid.columnCount(); ++col) aGrid.setItem(aIndex, col, new QTableWidgetItem(QString()));
        return;
    }
    aGrid.removeRow(aIndex);
}

namespace {

constexpr TKZVControlText kListValTexts[] = {
    {"", TKZVTextKind::Dialogs, "ValList"},
    {"butAdd", TKZVTextKind::Dialogs, "Add", "", " (Ctrl + Ins)"},
    {"butDelete", TKZVTextKind::Dialogs, "Delete"},
    {"butAddVal", TKZVTextKind::Dialogs, "Add", "", " (Ins)"},
    {"butDeleteVal", TKZVTextKind::Dialogs, "Delete"},
};

}  // namespace

TfListVal::TfListVal(QWidget* aParent)
    : QDialog(aParent),
      cbListVal(KZVControl<QComboBox>(this, "cbListVal", 8, 8, 226, 24)),
      butAdd(KZVControl<QPushButton>(this, "butAdd", 8, 38, 110, 25)),
      butDelete(KZVControl<QPushButton>(this, "butDelete", 124, 38, 110, 25)),
      sgValues(new TKZVDialogGrid(1, 1, this)),
      butAddVal(KZVControl<QPushButton>(this, "butAddVal", 8, 363, 110, 25)),
      butDeleteVal(KZVControl<QPushButton>(this, "butDeleteVal", 124, 363, 110, 25)) {
    setFixedSize(242, 396);
    sgValues->setObjectName("sgValues");
    sgValues->setGeometry(8, 70, 226, 286);
    sgValues->horizontalHeader()->hide();
    sgValues->verticalHeader()->hide();
    sgValues->setColumnWidth(0, 200);
    sgValues->verticalHeader()->setDefaultSectionSize(24);
    sgValues->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgValues->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps Enter, which is also used while editing cells, from clicking one of these buttons.
    for (QPushButton* button : {butAdd, butDelete, butAddVal, butDeleteVal}) button->setAutoDefault(false);
    connect(butAdd, &QPushButton::clicked, this, &TfListVal::butAddClick);
    connect(butDelete, &QPushButton::clicked, this, &TfListVal::butDeleteClick);
    connect(butAddVal, &QPushButton::clicked, this, &TfListVal::butAddValClick);
    connect(butDeleteVal, &QPushButton::clicked, this, &TfListVal::butDeleteValClick);
    connect(cbListVal, &QComboBox::currentIndexChanged, this, &TfListVal::cbListValChange);
    connect(sgValues, &QTableWidget::cellChanged, this, &TfListVal::sgValuesSetEditText);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), this), &QShortcut::activated, this,
            &TfListVal::butAddClick);
    connect(new QShortcut(QKeySequence(Qt::Key_Insert), this), &QShortcut::activated, this, &TfListVal::butAddValClick);
    // Gives the grid its one empty cell before Ini has run.
    ClearValues();
}

void TfListVal::Ini(TKZVData& aData) {
    fData = &aData;
    fIdx = -1;
    {
        const QScopedValueRollback intro(fIntro, true);
        LoadTexts();
        cbListVal->clear();
        // Lists count from 1 in the data and from 0 in the combo, hence the + 1 wherever fIdx is
        // passed on.
        for (int i = 1; i <= aData.NumListVal(); ++i) cbListVal->addItem(aData.GetListVal(i)->Name());
        cbListVal->setCurrentIndex(aData.NumListVal() > 0 ? 0 : -1);
    }
    fIdx = cbListVal->currentIndex();
    ShowValues();
}

void TfListVal::LoadTexts() { KZVSetCaptions(*this, KZVCaptions(kListValTexts)); }

void TfListVal::ShowValues() {
    if (fIdx < 0) return;
    const QStringList values = fData->GetListVal(fIdx + 1)->Values();
    const QScopedValueRollback intro(fIntro, true);
    // An empty list still gets one row; five values get five rows.
    sgValues->setRowCount(std::max<int>(1, int(values.size())));
    // Matters for the empty list, whose only row the loop below never reaches; otherwise the loop
    // replaces this item.
    sgValues->setItem(0, 0, new QTableWidgetItem(QString()));
    for (int row = 0; row < values.size(); ++row) sgValues->setItem(row, 0, new QTableWidgetItem(values[row]));
    fModified = false;
}

void TfListVal::StoreValues() {
    // Must precede the test of fModified: text still in an open cell editor reaches the grid only
    // here, and the cellChanged it causes is what sets the flag.
    sgValues->CommitEditor();
    if (fIdx < 0 || !fModified) return;
    QStringList values;
    for (int row = 0; row < sgValues->rowCount(); ++row) {
        const QTableWidgetItem* item = sgValues->item(row, 0);
        // A cell without an item counts as an empty string, so the number of values passed on
        // equals the number of rows.
        values.append(item ? item->text() : QString());
    }
    fData->GetListVal(fIdx + 1)->AssignValues(values);
}

void TfListVal::ClearValues() {
    const QScopedValueRollback intro(fIntro, true);
    sgValues->setRowCount(1);
    sgValues->setItem(0, 0, new QTableWidgetItem(QString()));
    fModified = false;
}

void TfListVal::cbListValChange() {
    if (fIntro || cbListVal->currentIndex() == fIdx) return;
    // fIdx still names the list being left; storing after the next line would write its values
    // into the newly chosen list.
    StoreValues();
    fIdx = cbListVal->currentIndex();
    ShowValues();
}

void TfListVal::butAddClick() {
    if (!fData) return;
    TKZVData& data = *fData;
    const QString name = KZVAskNewName(TKZVMsg::GetDialogsValue("NameList"),
                                       [&](const QString& aName) { return data.NameListExists(aName); });
    if (name.isEmpty()) return;
    KZVGuard([&] {
        if (!data.AddListVal(name)) return;
        // Stores the list shown so far while fIdx still points at it. This happens only once the
        // new list was accepted, so a refusal leaves grid and flag alone.
        StoreValues();
        {
            const QScopedValueRollback intro(fIntro, true);
            cbListVal->addItem(name);
            cbListVal->setCurrentIndex(cbListVal->count() - 1);
        }
        fIdx = cbListVal->currentIndex();
        // The new list has no values to load, and clearing also resets fModified.
        ClearValues();
        sgValues->setCurrentCell(0, 0);
    });
}

void TfListVal::butDeleteClick() {
    if (fIdx < 0 || !UIServices().Confirm(TKZVMsg::GetActionsValue("DeleteList"))) return;
    KZVGuard([this] {
        if (!fData->DeleteList(fIdx + 1)) return;
        {
            const QScopedValueRollback intro(fIntro, true);
            // Closes an open editor under fIntro, so that text typed for the deleted list is not
            // taken for an edit.
            sgValues->CommitEditor();
            KZVRemoveName(*cbListVal, fIdx);
            // ShowValues returns at once when no list is left, so the grid is emptied here.
            if (cbListVal->count() == 0) ClearValues();
        }
        fModified = false;
        // Serves twice: it differs from every combo index, which makes the handler reload, and
        // being negative it makes StoreValues skip the list that is gone.
        fIdx = -2;
        cbListValChange();
    });
}

void TfListVal::butAddValClick() {
    if (fIdx < 0) return;
    sgValues->CommitEditor();
    const QTableWidgetItem* only = sgValues->item(0, 0);
    int row = 0;
    // A single blank row is reused instead of adding another. With one row holding "A", row
    // becomes 1 and a new line is inserted below it.
    if (sgValues->rowCount() != 1 || (only && !only->text().isEmpty())) {
        row = sgValues->rowCount();
        const QScopedValueRollback intro(fIntro, true);
        sgValues->insertRow(row);
        sgValues->setItem(row, 0, new QTableWidgetItem(QString()));
    }
    sgValues->setCurrentCell(row, 0);
    sgValues->setFocus();
    // With all edit triggers on, setCurrentCell may already have opened an editor; a second
    // request is made only if none is open.
    if (!sgValues->Editor()) sgValues->editItem(sgValues->item(row, 0));
    fModified = true;
}

void TfListVal::butDeleteValClick() {
    const int row = sgValues->currentRow();
    if (row < 0) return;
    sgValues->CommitEditor();
    {
        const QScopedValueRollback intro(fIntro, true);
        DeleteGridRow(*sgValues, row);
    }
    // Removing a row emits no cellChanged, and emptying the last one runs under fIntro, so the
    // flag is set by hand.
    fModified = true;
}

void TfListVal::sgValuesSetEditText() {
    if (!fIntro) fModified = true;
}

void TfListVal::done(int aResult) {
    // accept, reject and closing the window all pass through done, so pending edits are stored
    // even when the dialog is left with Esc.
    StoreValues();
    QDialog::done(aResult);
}
