/*
 * Opens the property dialog that fits the selected element and turns whatever it changed into a
 * single undo step. ShowElementProp notes the element's state, lets ShowDialogOf or ShowCodeDialog
 * run the dialog with undo recording off, and ends in CloseDialogStep, which switches recording on
 * again and compares the records. Images take a path of their own: a file picker without that
 * bracket. HasPropertyDialog decides beforehand whether there is a dialog at all.
 */
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/prpara.h"
#include "legacy-ui/prpoly.h"
#include "legacy-ui/prqrpoly.h"
#include "legacy-ui/prsym.h"
#include "legacy-ui/prtable.h"
#include "legacy-ui/zvab.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvimage.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "platform/ui_services.h"

#include <QFileInfo>
#include <QWidget>

void TZVDesignLab::ShowElementProp() {
    TZVElement* element = Selected();
    if (!element) return;
    if (auto* image = dynamic_cast<TZVImage*>(element)) {
        ShowImageProp(*image);
        return;
    }
    // Leaves before any state is noted, so an element without a dialog causes no undo step.
    if (!HasPropertyDialog(*element)) return;
    // What Cancel puts back, and what the dialog's undo step gives back.
    const TZVElementState before = ZVElementState(*element);
    // Taken before the dialog opens, since CloseDialogStep uses it to put Modified back.
    const TZVModifiedAsFound modified(*this);
    const TZVClaimedChanges held(*this, {element->Serial});
    try {
        if (!ShowDialogOf(*element)) {
            // Put back before CloseDialogStep compares records, so that a cancelled edit is not
            // taken for a change.
            RestoreElement(*element, before.Record);
            // Both layers again: the surface last drew the cancelled edit.
            RequestRepaint(ZVRepaint::Restored, false, {});
        }
    } catch (...) {
        // Recording was switched off for the dialog and must come on again even now. The element
        // is not restored here: what changed before the error becomes the undo step.
        CloseDialogStep(*element, before, modified);
        throw;
    }
    if (Editor() && Editor()->HasInspector()) Editor()->Inspect();
    CloseDialogStep(*element, before, modified);
}

bool TZVDesignLab::HasPropertyDialog(const TZVElement& aElement) {
    // Keep in step with ShowDialogOf and ShowCodeDialog: a type added here alone would fall
    // through to ShowCodeDialog and open the paragraph dialog with kind 0.
    return dynamic_cast<const TZVSymbol*>(&aElement) || dynamic_cast<const TZVParagraph*>(&aElement) ||
           dynamic_cast<const TZVTable*>(&aElement) || dynamic_cast<const TZVPolyText*>(&aElement) ||
           dynamic_cast<const TZVQRCodePoly*>(&aElement) || dynamic_cast<const TZVPdf417*>(&aElement) ||
           dynamic_cast<const TZVDataMatrix*>(&aElement) || dynamic_cast<const TZVQRCode*>(&aElement);
}

void TZVDesignLab::ShowImageProp(TZVImage& aImage) {
    // The picker starts in the current picture's folder, or in ImagesDir when the element has no
    // file yet.
    const QString folder = aImage.FileImage().isEmpty() ? ImagesDir : QFileInfo(aImage.FileImage()).absolutePath();
    const QString fileName = UIServices().OpenPictureFile(folder, PictureFilter());
    // An empty name means nothing was picked, and the image stays as it is.
    if (!fileName.isEmpty()) {
        aImage.SetFileImage(fileName);
        if (Editor()) Editor()->UpdateEditor(true);
    }
    FocusEditor();
}

// Nothing is recorded while the dialog is open; CloseDialogStep makes its one
// step. The table dialog has no Cancel: its changes stay however it closes.
bool TZVDesignLab::ShowDialogOf(TZVElement& aElement) {
    if (auto* symbol = dynamic_cast<TZVSymbol*>(&aElement)) {
        TPropSym dialog;
        dialog.Ini(DataValid(), Editor(), symbol);
        // Recording goes off after Ini here and before it in some other branches, but in each one
        // before the dialog is shown.
        SetUnReIni(0);
        return KZVShowModal(dialog) == QDialog::Accepted;
    }
    if (auto* para = dynamic_cast<TZVParagraph*>(&aElement)) {
        TPropPara dialog;
        dialog.FPara = para;
        dialog.FZVEditor = Editor();
        dialog.Ini(1, DataValid());
        SetUnReIni(0);
        return KZVShowModal(dialog) == QDialog::Accepted;
    }
    if (auto* table = dynamic_cast<TZVTable*>(&aElement)) {
        SetUnReIni(0);
        TPropTable dialog;
        dialog.Ini(Editor(), table);
        KZVShowModal(dialog);
        return true;
    }
    if (auto* poly = dynamic_cast<TZVPolyText*>(&aElement)) {
        SetUnReIni(0);
        TPropPoly dialog;
        dialog.Ini(Editor(), poly);
        return KZVShowModal(dialog) == QDialog::Accepted;
    }
    if (auto* qrPoly = dynamic_cast<TZVQRCodePoly*>(&aElement)) {
        SetUnReIni(0);
        TPropQrPoly dialog;
        dialog.Ini(Editor(), qrPoly);
        return KZVShowModal(dialog) == QDialog::Accepted;
    }
    return ShowCodeDialog(aElement);
}

// The data of a PDF417, Data Matrix or QR code element in the paragraph dialog.
bool TZVDesignLab::ShowCodeDialog(TZVElement& aElement) {
    TPropPara dialog;
    dialog.FZVEditor = Editor();
    // The kind tells the shared dialog which pointer is filled: 2 FPdf, 3 FDMa, 4 FQRc.
    // ShowDialogOf passes 1 with FPara. Pointer and kind must be set together, before Ini.
    int16_t kind = 0;
    if (auto* pdf = dynamic_cast<TZVPdf417*>(&aElement)) {
        dialog.FPdf = pdf;
        kind = 2;
    } else if (auto* matrix = dynamic_cast<TZVDataMatrix*>(&aElement)) {
        dialog.FDMa = matrix;
        kind = 3;
    } else if (auto* qr = dynamic_cast<TZVQRCode*>(&aElement)) {
        dialog.FQRc = qr;
        kind = 4;
    }
    dialog.Ini(kind, DataValid());
    SetUnReIni(0);
    return KZVShowModal(dialog) == QDialog::Accepted;
}

// Recording on again, and one undo step with the record at opening when the
// element's record changed; else Modified as the dialog found it.
void TZVDesignLab::CloseDialogStep(TZVElement& aElement, const TZVElementState& aBefore,
                                   const TZVModifiedAsFound& aModified) {
    // Must precede RecordUndoAsWas, which would otherwise run with recording still off.
    SetUnReIni(1);
    // Compares the outcome, not the edits: a value changed and then typed back leaves equal
    // records and makes no step.
    if (ZVElementRecord(aElement) != aBefore.Record) {
        RecordUndoAsWas(aElement, aBefore);
        if (Editor()) Editor()->UpdateEditor(true);
    } else {
        aModified.RestoreModified(*this);
    }
    FocusEditor();
}

void TZVDesignLab::FocusEditor() {
    // A null editor, or one that is no QWidget, makes the cast null, and the focus stays where it
    // is.
    if (auto* editor = dynamic_cast<QWidget*>(Editor())) editor->setFocus();
}
