/*
 * Picks the columns of a data grid from a label's dataset and serves the dataset to Qt as a
 * read-only table. ZVGridColumns builds pairs of field index and title, Show takes them over
 * together with the dataset, and the view's later calls translate a table column to a field
 * through fColumns. The model keeps a plain pointer to the dataset, so Show must be called with
 * null or another dataset before that one is destroyed.
 */
#include "legacy-ui/zvabprop_grid.h"

#include "legacy/zvbaselab.h"
#include "platform/dataset.h"

#include <QFont>

namespace {

// Fields a grid leaves out unless asked to draw them.
bool GridExcluded(TFieldType aType) {
    using enum TFieldType;
    return aType == ftBlob || aType == ftMemo || aType == ftGraphic || aType == ftFmtMemo || aType == ftWideMemo ||
           aType == ftStream || aType == ftObject;
}

}  // namespace

std::vector<TZVGridColumn> ZVGridColumns(const TZVCustomLab& aLab, int aIdx) {
    std::vector<TZVGridColumn> columns;
    const TDataSet* dataSet = aLab.DataSet();
    if (!dataSet) return columns;
    const auto shown = [&aLab](const TField& aField) {
        return aLab.GridNotDrawFields || !GridExcluded(aField.DataType());
    };
    const TZVDatasets& definitions = aLab.Datasets();
    // An aIdx outside the definitions, such as -1, is no error: it falls through to the loop over
    // all the fields.
    if (aIdx >= 0 && aIdx < definitions.Count() && definitions.Items(aIdx).Fields().Count() > 0) {
        for (const auto& item : definitions.Items(aIdx).Fields()) {
            const TField& field = dataSet->FieldByName(item->Name());
            if (shown(field)) columns.push_back({field.Index(), item->Caption});
        }
        return columns;
    }
    for (int f = 0; f < dataSet->FieldCount(); ++f)
        if (shown(dataSet->Fields(f))) columns.push_back({f, dataSet->Fields(f).DisplayLabel()});
    return columns;
}

void TZVDataGridModel::Show(TDataSet* aDataSet, std::vector<TZVGridColumn> aColumns) {
    // Both members change inside one reset, so a view cannot pair the new dataset with the old
    // column indexes.
    beginResetModel();
    fDataSet = aDataSet;
    fColumns = std::move(aColumns);
    endResetModel();
}

int TZVDataGridModel::FieldOf(int aColumn) const {
    return aColumn >= 0 && aColumn < int(fColumns.size()) ? fColumns[size_t(aColumn)].Field : -1;
}

int TZVDataGridModel::rowCount(const QModelIndex& aParent) const {
    if (aParent.isValid() || !fDataSet || !fDataSet->Active()) return 0;
    return fDataSet->RecordCount();
}

int TZVDataGridModel::columnCount(const QModelIndex& aParent) const {
    return aParent.isValid() || !fDataSet ? 0 : int(fColumns.size());
}

QVariant TZVDataGridModel::data(const QModelIndex& aIndex, int aRole) const {
    if (aRole != Qt::DisplayRole || !fDataSet || !fDataSet->Active()) return {};
    const int field = FieldOf(aIndex.column());
    if (field < 0) return {};
    // Table rows count from 0 and records from 1, so row 0 reads record 1.
    return FieldValueText(fDataSet->RecordValue(aIndex.row() + 1, field), fDataSet->Fields(field).DataType());
}

QVariant TZVDataGridModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    if (aOrientation != Qt::Horizontal || aSection < 0 || aSection >= int(fColumns.size())) return {};
    if (aRole == Qt::DisplayRole) return fColumns[size_t(aSection)].Title;
    if (aRole == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}
