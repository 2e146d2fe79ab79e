/*
 * Fills and handles the dialog's data controls: the source list, the fields that can repeat a
 * record, and a grid of the CSV fields with their types. FillDataSources rebuilds all three from
 * the label's data and runs again after CSV or JSON data is stored; the repeat list depends on the
 * chosen source, so it is filled after it. One combo box serves as the editor of the grid's type
 * cells, with a delegate that shows, places and hides it. Value lists and questions are edited in
 * the drafts instead.
 */
#include "component/kzv_dialog_kit.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_data.h"
#include "core/kzv_msg.h"
#include "editing/kzv_dialogs.h"
#include "editing/kzv_edjson.h"
#include "editing/kzv_labelling.h"
#include "editing/kzv_labelling_drafts.h"
#include "editing/kzv_listask.h"
#include "editing/kzv_listval.h"
#include "platform/string_list.h"
#include "platform/ui_services.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <array>

namespace {

// The list texts of the field types, by TKZVFieldType.
constexpr std::array<const char*, 8> kLabellingFieldTypeKeys{"String", "Boolean", "Integer", "Int64",
                                                             "Float",  "String",  "Img64",   "ImgBlob"};

// The enum value is the index, so the table has to keep the order of TKZVFieldType; values 0 and 5
// share one text.
QString LabellingFieldTypeText(TKZVFieldType aType) {
    return TKZVMsg::GetListValue(kLabellingFieldTypeKeys[size_t(aType)]);
}

// This caption both finds the CSV source among the datasets and tells whether it is the selected
// one, so the two uses must agree.
QString LabellingCsvCaption() { return TKZVMsg::GetDialogsValue("CsvFile"); }

}  // namespace

// Lays the type list over the type cell it edits. A choice is written by
// the dialog; leaving the list keeps the type the cell shows.
class TfLabellingFieldTypes : public QStyledItemDelegate {
public:
    explicit TfLabellingFieldTypes(TfLabelling& aDialog) : QStyledItemDelegate(&aDialog), fDialog(aDialog) {}

    // Hands out the dialog's one combo box rather than a new editor, so the parent argument is not
    // needed. Null for column 0 means that field names get no editor.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex& aIndex) const override {
        return aIndex.column() == 1 ? fDialog.cbFieldTypes : nullptr;
    }
    void setEditorData(QWidget*, const QModelIndex& aIndex) const override {
        const QScopedValueRollback intro(fDialog.fIntro, true);
        fDialog.cbFieldTypes->setCurrentIndex(fDialog.cbFieldTypes->findText(aIndex.data().toString()));
    }
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* aEditor, const QStyleOptionViewItem& aOption,
                              const QModelIndex&) const override {
        // Moves the list one pixel right and down without resizing it: a cell at x 220 and 140
        // wide gives x 221, still 140 wide.
        aEditor->setGeometry(aOption.rect.adjusted(1, 1, 1, 1));
    }
    // Qt's default would delete the editor; this one is used again for the next cell, so it is
    // only hidden.
    void destroyEditor(QWidget* aEditor, const QModelIndex&) const override { aEditor->hide(); }

private:
    TfLabelling& fDialog;
};

// The type list lives on the grid's viewport: it goes while the grid is whole.
TfLabelling::~TfLabelling() { delete cbFieldTypes; }

void TfLabelling::BuildFieldGrid() {
    sgFields = KZVControl<TKZVDialogGrid>(TabData, "sgFields", 8, 235, 380, 165);
    sgFields->setColumnCount(2);
    sgFields->horizontalHeader()->hide();
    sgFields->verticalHeader()->hide();
    sgFields->setSelectionMode(QAbstractItemView::SingleSelection);
    sgFields->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::EditKeyPressed);
    // The grid does not take ownership of its delegate; the dialog, as its parent, does.
    fFieldTypes = new TfLabellingFieldTypes(*this);
    sgFields->setItemDelegate(fFieldTypes);
    sgFields->installEventFilter(this);
    // As a child of the viewport the list shares the coordinates of the cell rectangles the
    // delegate receives, so the grid must exist first.
    cbFieldTypes = new QComboBox(sgFields->viewport());
    cbFieldTypes->setObjectName("cbFieldTypes");
    cbFieldTypes->hide();
    sgFields->verticalHeader()->setDefaultSectionSize(cbFieldTypes->sizeHint().height());
}

void TfLabelling::ConnectData() {
    connect(cbData, &QComboBox::currentIndexChanged, this, [this] {
        if (fIntro) return;
        FillRepeatFields();
        // A field of another source cannot repeat this one's records.
        if (cbFieldRepeat->currentIndex() < 0) cbFieldRepeat->setCurrentIndex(0);
    });
    connect(actBrowseCsv, &QAction::triggered, this, &TfLabelling::BrowseCsv);
    connect(butCheckCsv, &QPushButton::clicked, this, &TfLabelling::butCheckCsvClick);
    connect(butJson, &QPushButton::clicked, this, &TfLabelling::butJsonClick);
    connect(butListVal, &QPushButton::clicked, this, &TfLabelling::butListValClick);
    connect(butAskList, &QPushButton::clicked, this, &TfLabelling::butAskListClick);
    // activated comes from a user's choice, even of the entry already shown, and not from
    // setCurrentIndex.
    connect(cbFieldTypes, &QComboBox::activated, this, [this](int aType) {
        if (!fIntro) FieldTypeChosen(sgFields->currentRow(), aType);
    });
    // Only the type column is chosen; a click on it opens the type list.
    connect(sgFields, &QTableWidget::currentCellChanged, this, [this](int aRow, int aCol) {
        // This fires the signal once more with column 1, where the condition fails and the chain
        // ends.
        if (aRow >= 0 && aCol == 0) sgFields->setCurrentCell(aRow, 1);
    });
    connect(sgFields, &QTableWidget::cellClicked, this, [this](int aRow, int aCol) {
        if (aCol == 1) sgFields->editItem(sgFields->item(aRow, aCol));
    });
}

// Data. The source and repeat lists begin with an empty entry, "none".

void TfLabelling::FillDataSources() {
    const QScopedValueRollback intro(fIntro, true);
    const TKZVData& data = *fLabel->Data();
    cbData->clear();
    cbData->addItem(QString());
    for (const auto& source : data.Datasets()) cbData->addItem(source->Caption());
    // Case is ignored; a stored source that is not in the list leaves nothing selected (-1).
    cbData->setCurrentIndex(cbData->findText(data.DataSel(), Qt::MatchFixedString));
    FillRepeatFields();
    FillCsvFields();
}

// Offers only the integer fields of the source shown in cbData: with Name as text and Qty as
// ftInt, the list holds the empty entry and Qty. A stored repeat field that is not among them
// leaves index -1.
void TfLabelling::FillRepeatFields() {
    const QScopedValueRollback intro(fIntro, true);
    const TKZVData& data = *fLabel->Data();
    cbFieldRepeat->clear();
    cbFieldRepeat->addItem(QString());
    if (const TKZVDatasetItem* source = data.GetDataset(cbData->currentText()))
        for (const auto& field : source->Fields())
            if (field->FieldType() == TKZVFieldType::ftInt) cbFieldRepeat->addItem(field->Caption());
    cbFieldRepeat->setCurrentIndex(cbFieldRepeat->findText(data.FieldRepeat(), Qt::MatchFixedString));
}

void TfLabelling::FillCsvFields() {
    const QScopedValueRollback intro(fIntro, true);
    // Comes before the rows are removed, since the type list may still lie over one of their
    // cells.
    sgFields->CommitEditor();
    sgFields->setRowCount(0);
    sgFields->setColumnWidth(0, 220);
    sgFields->setColumnWidth(1, 140);
    const TKZVDatasetItem* source = fLabel->Data()->GetDataset(LabellingCsvCaption());
    if (!source) return;
    sgFields->setRowCount(source->Fields().Count());
    int row = 0;
    // Grid row r shows field r, counted from 0; FieldTypeChosen relies on this when it passes the
    // row on as the field's index.
    for (const auto& field : source->Fields()) {
        auto* name = new QTableWidgetItem(field->Caption());
        name->setFlags(Qt::ItemIsEnabled);
        sgFields->setItem(row, 0, name);
        auto* type = new QTableWidgetItem(LabellingFieldTypeText(field->FieldType()));
        type->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        sgFields->setItem(row, 1, type);
        ++row;
    }
}

// The list index is cast straight to TKZVFieldType, so cbFieldTypes must hold its entries in enum
// order. A negative row or index means there is nothing to write.
void TfLabelling::FieldTypeChosen(int aRow, int aType) {
    if (aRow < 0 || aType < 0) return;
    KZVGuard([&] {
        sgFields->item(aRow, 1)->setText(cbFieldTypes->itemText(aType));
        fLabel->Data()->SetCsvField(aRow, TKZVFieldType(aType));
        // The view reacts to this signal by ending the edit, which reaches destroyEditor and hides
        // the list.
        emit fFieldTypes->closeEditor(cbFieldTypes);
        sgFields->setFocus();
        // A new type can add the field to the repeat list or remove it, as only integer fields are
        // offered there.
        if (SameText(fLabel->Data()->DataSel(), LabellingCsvCaption())) FillRepeatFields();
    });
}

void TfLabelling::BrowseCsv() {
    const QString file = UIServices().OpenFile(QStringLiteral("*.csv"), QStringLiteral("CSV Files|*.csv"));
    // An empty name leaves the path as it was. The file is not read here but when the check button
    // is pressed.
    if (!file.isEmpty()) butEdCsvFile->setText(file);
}

void TfLabelling::butCheckCsvClick() {
    KZVGuard([this] {
        // Separator values are one above the list index: the first entry (0) gives 1, and no
        // selection (-1) gives 0. Quotes use the index itself, with -1 raised to 0.
        const auto separator = TKZVCsvSep(std::max(cbSeparator->currentIndex() + 1, 0));
        const auto quote = TKZVCsvQuote(std::max(cbQuotes->currentIndex(), 0));
        if (fLabel->Data()->SetCsvData(butEdCsvFile->text(), ckHeader->isChecked(), separator, quote))
            FillDataSources();
    });
}

// Stored when it differs in any way, case included, from the data's own text.
void TfLabelling::butJsonClick() {
    KZVGuard([this] {
        TKZVData& data = *fLabel->Data();
        TFJsonData dialog(this);
        dialog.IniDialog(data.Json());
        if (KZVShowModal(dialog) != QDialog::Accepted) return;
        const QString text = dialog.Json();
        // Valid stored JSON is compacted first, so that its spacing alone does not count as a
        // change: { "a": 1 } is compared as {"a":1}. Text that is not valid is compared as it
        // stands.
        const QString current = IsValidJsonText(data.Json()) ? CompactJsonText(data.Json()) : data.Json();
        if (text == current) return;
        data.SetJson(text);
        // New JSON can change the sources and their fields, so the lists are built again from the
        // data.
        FillDataSources();
    });
}

void TfLabelling::butListValClick() {
    KZVGuard([this] {
        TfListVal dialog(this);
        // The dialog works on the drafts' lists, the same object butAskListClick passes on, so the
        // label itself is not written here.
        dialog.Ini(fDrafts->Lists());
        KZVShowModal(dialog);
    });
}

void TfLabelling::butAskListClick() {
    KZVGuard([this] {
        TfListAsk dialog(this);
        dialog.Ini(fDrafts->Lists());
        KZVShowModal(dialog);
    });
}
