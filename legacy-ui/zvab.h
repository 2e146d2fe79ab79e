#pragma once

#include "legacy/zvlab.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <functional>

class TZVAskText;
class TZVDesignLab;
class TZVElement;
class TZVImage;
class TZVListText;

// Fills aListValues with the values of the value list aNameList.
using TZVGetListValues =
    std::function<void(TZVDesignLab& aSender, const QByteArray& aNameList, QStringList& aListValues)>;

// The legacy label component of a designer: the document with the operations
// that need windows. Printing and previewing ask the label's questions and
// value lists first; the property dialog of the selected element opens by its
// type. The migration holds the plain TZVLab.
//
// A host (README "Hosting the designers") installs the UI services
// (SetUIServices with a TWidgetUIServices), or the picture, colour and save
// dialogs and handler errors silently do nothing, and, to print, sets a
// printer (a TQtPrinter, to a PDF file if need be, with a text measurer that
// outlives it). The editor keeps the arrow keys and passes every other key on,
// Escape and Ctrl+V after acting on them (a window action on Ctrl+V takes
// the key first): Delete, undo and redo (UndoRedo: undo lives here, not
// on the editor), copy, cut, pasting elements and ShowElementProp are the
// host's, each handler under KZVGuard. The only change event is
// OnUndoRedoEvent; Modified follows edits, undo and redo, is cleared by a save
// and an open, and a failed open leaves it, like the document, as it was.
// The dialogs' texts come from IniTranslate; ShowLabelsList reads and writes
// "labels.dls" beside the program unless LabelDefs names an existing file.
// ShowProp and ShowLabelsList resize the editor themselves and set Modified
// without an undo event.
class TZVDesignLab : public TZVLab {
public:
    // Lifecycle
    TZVDesignLab();
    ~TZVDesignLab() override;

    // Printing and preview. aIndex selects the printer when it is 0 or more.
    // Print asks every question and value list, from the last element to the
    // first, and writes each bound answer into every record of the dataset;
    // Preview asks the unbound ones and the lists, then shows the pages.
    // Without a printer (HasPrinter) Print raises EZvError ZVNoPrinterMessage
    // before it asks anything; the preview and the dialogs need none.
    void Print(int32_t aIndex, TZVPrintKind aPrintKind);
    void Print(int32_t aIndex) { Print(aIndex, TZVPrintKind::pkDriver); }
    void Print() { Print(-1, TZVPrintKind::pkDriver); }
    void Preview(int32_t aIndex);
    void Preview();

    // Dialogs
    // The page set-up dialog of the label on page aPage (0 sizes, 1 printing, 2 background, 3 data).
    void ShowProp(int32_t aPage);
    // The label definitions dialog over LabelDefs, else "labels.dls" beside the program.
    void ShowLabelsList();
    // The property dialog of the selected element: what it changes is one undo
    // step, and its Cancel puts the element back as it was.
    void ShowElementProp() override;

    // Events
    TZVGetListValues OnGetListValues;

private:
    // The questions and value lists before printing (aBound) or previewing.
    void AskQuestions(bool aBound);
    void AskBound(TZVAskText& aAsk);
    void AskList(TZVListText& aList);
    // The element property dialogs.
    static bool HasPropertyDialog(const TZVElement& aElement);
    void ShowImageProp(TZVImage& aImage);
    // False when the dialog was cancelled.
    bool ShowDialogOf(TZVElement& aElement);
    bool ShowCodeDialog(TZVElement& aElement);
    void CloseDialogStep(TZVElement& aElement, const TZVElementState& aBefore, const TZVModifiedAsFound& aModified);
    void FocusEditor();
};
