#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

class TDataSet;
class TZVCustomLab;

// A column of the data grid: a field of the dataset and its title.
struct TZVGridColumn {
    int Field;
    QString Title;
};

// The columns the data grid shows for the label's dataset and dataset
// definition aIdx: the fields of the definition, titled with their captions,
// when it lists any; otherwise every field, titled with its display label.
// BLOB and memo fields only with the label's GridNotDrawFields. Raises
// EDatabaseError for a listed field the dataset lacks.
std::vector<TZVGridColumn> ZVGridColumns(const TZVCustomLab& aLab, int aIdx);

// The records of a dataset as the data grid shows them: a row a record that
// passes the filter, a column a field; values as their text. The model reads
// the records without moving the dataset's cursor.
class TZVDataGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows aDataSet (null: nothing) with aColumns.
    void Show(TDataSet* aDataSet, std::vector<TZVGridColumn> aColumns);
    TDataSet* DataSet() const { return fDataSet; }
    // The field of column aColumn; -1 outside.
    int FieldOf(int aColumn) const;

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    TDataSet* fDataSet = nullptr;
    std::vector<TZVGridColumn> fColumns;
};
