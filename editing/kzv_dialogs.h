#pragma once

#include "component/kzv_control.h"

#include <QTableWidget>
#include <QWidget>
#include <cstdint>
#include <functional>

class QComboBox;
class QString;
class TKZVMeasure;
class TKZVSpinEditFloat;

// What the dialogs of this folder share besides the dialog kit: names asked
// and removed, whole values, the paper list, the grid whose editor they commit
// and the placing of their controls.

// The name of a new entry, asked in an input box titled aTitle: empty when the
// user cancels or gives none, or when aTaken says the name is in use ("The
// name is already assigned" is shown).
QString KZVAskNewName(const QString& aTitle, const std::function<bool(const QString& aName)>& aTaken);

// Removes entry aIndex of a list of names and selects the one before it, else
// the new first, else none.
void KZVRemoveName(QComboBox& aNames, int aIndex);

// The whole value of a whole-number edit held within the edit's limits (the
// text may pass them until the edit loses the focus), so that an edit whose
// limits fit a field never narrows into it.
int64_t KZVWholeValue(const TKZVSpinEditFloat& aEdit);

// The paper list of the labelling and drawing dialogs: the rows of the paper
// table in its order, the one named aName (ignoring case) selected, else none.
void KZVFillPapers(QComboBox& aList, const QString& aName);
// The name of paper row aIndex; empty when there is no such row.
QString KZVPaperName(int aIndex);
// Writes paper row aIndex's name (none chosen keeps the name), then the sizes
// aWidth x aHeight in millimetres: the name's setter puts the table's portrait
// sizes, which the given ones then replace.
void KZVWritePaper(TKZVMeasure& aMeasure, int aIndex, double aWidth, double aHeight);
// Row aIndex is the user paper, whose size is typed.
bool KZVIsUserPaper(int aIndex);
// The size of paper row aIndex in millimetres, turned for landscape; false,
// leaving the sizes, for no row and for the user paper.
bool KZVPaperSizeMM(int aIndex, bool aLandscape, double& aWidth, double& aHeight);

// A grid of a dialog whose open cell editor can be committed from outside:
// before the dialog stores the grid or closes.
class TKZVDialogGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    // The editor open on the current cell; null when none.
    QWidget* Editor() const;
    // Writes the open editor's text into its cell and closes it.
    void CommitEditor();
};
