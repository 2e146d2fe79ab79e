#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;
class TKZVDialogGrid;
class TKZVData;

// Edits the value lists of a data binding: adds and deletes lists, and edits
// the values of the list shown in a one-column grid. The values are written
// back when another list is shown, a list is added and the dialog closes;
// Ctrl+Ins adds a list, Ins a value.
class TfListVal : public QDialog {
public:
    explicit TfListVal(QWidget* aParent = nullptr);

    void Ini(TKZVData& aData);

    void done(int aResult) override;

private:
    QComboBox* cbListVal;
    QPushButton* butAdd;
    QPushButton* butDelete;
    TKZVDialogGrid* sgValues;
    QPushButton* butAddVal;
    QPushButton* butDeleteVal;

    void LoadTexts();
    void ShowValues();
    void StoreValues();
    // The grid with one empty row, unmodified.
    void ClearValues();
    void butAddClick();
    void butDeleteClick();
    void butAddValClick();
    void butDeleteValClick();
    void cbListValChange();
    void sgValuesSetEditText();

    TKZVData* fData = nullptr;
    int fIdx = -1;  // the list shown, from 0; -1 none, -2 just after a deletion
    bool fIntro = false;
    bool fModified = false;
};

// Removes row aIndex: the rows below move up; the only row is emptied instead.
void DeleteGridRow(QTableWidget& aGrid, int aIndex);
