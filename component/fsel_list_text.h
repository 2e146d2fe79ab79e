#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TKZValList;
class TKZorvek;

// Asks for the value of one value list before printing.
class TfSelListText : public QDialog {
public:
    explicit TfSelListText(QWidget* aParent = nullptr);

    // Offers the host's values (the label's OnGetListValues) or else the list's
    // own, with the current answer (else the first value) selected.
    void Ini(TKZorvek& aLabel, const TKZValList& aList);
    // Offers aValues for the list aName with aAnswer (else the first value) selected.
    void Ini(const QString& aName, const QStringList& aValues, const QString& aAnswer);
    // The chosen value.
    QString Text() const;

    QLabel* labTitle;
    QComboBox* cbListVal;
    QPushButton* butOK;
};
