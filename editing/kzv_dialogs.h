#pragma once

#include "component/kzv_control.h"

#include <QTableWidget>
#include <QWidget>
#include <cstdint>
#include <functional>

class QComboBox;
class QDialog;
class QString;
class TKZVSpinEditFloat;

// What the dialogs of this folder share: the screen's dots per inch their
// pixel sizes scale by, the way they open the dialogs they show, the guard
// around their handlers, the grid whose editor they commit and the placing
// of their controls.

// The horizontal dots per inch that sizes designed at 96 dpi scale by: the
// widget's logical dpi (96 while Qt scales the windows itself), or the one a
// TKZVDialogDPIScope sets.
int32_t KZVDialogDPI(const QWidget& aWidget);

// Sets the dialogs' dots per inch for its lifetime (tests), then restores the one before.
class TKZVDialogDPIScope {
public:
    explicit TKZVDialogDPIScope(int32_t aDPI);
    ~TKZVDialogDPIScope();
    TKZVDialogDPIScope(const TKZVDialogDPIScope&) = delete;
    TKZVDialogDPIScope& operator=(const TKZVDialogDPIScope&) = delete;

private:
    int32_t fPrevious;
};

// Shows a dialog that another one opens, modally, and answers its result
// (QDialog::Accepted or Rejected). A program runs it with exec(); a test
// installs a runner that drives the dialog and closes it without an event loop.
int KZVShowModal(QDialog& aDialog);
using TKZVModalRunner = std::function<int(QDialog& aDialog)>;

// Runs the dialogs opened during its lifetime with aRunner, then restores the one before.
class TKZVModalScope {
public:
    explicit TKZVModalScope(TKZVModalRunner aRunner);
    ~TKZVModalScope();
    TKZVModalScope(const TKZVModalScope&) = delete;
    TKZVModalScope& operator=(const TKZVModalScope&) = delete;

private:
    TKZVModalRunner fPrevious;
};

// Runs a handler of a window; an error it raises is shown through the UI
// services and the window stays usable. False when it raised.
bool KZVGuard(const std::function<void()>& aHandler);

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
