/*
 * Shows the label's modal dialogs and carries their result into the label. Property dialogs go
 * through VclEdit: the dialog is filled from the label, shown, and after OK written back between
 * BeginUpdate and EndUpdate. The layer and style dialogs get the label through Ini and have no
 * write step here, only the recalculation or repaint that follows. The symbol dialogs exchange
 * JSON text with the user instead. Dialogs are locals of their function, so each call starts with
 * a new one.
 */
#include "editing/kzv_vcl_dialogs.h"

#include "component/kzv_dialog_kit.h"
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "editing/kzv_dialogs.h"
#include "editing/kzv_dimstyles.h"
#include "editing/kzv_drawing.h"
#include "editing/kzv_edjson.h"
#include "editing/kzv_labelling.h"
#include "editing/kzv_labelling_drafts.h"
#include "editing/kzv_layers.h"
#include "items/kzv_libsymbol.h"
#include "platform/json.h"
#include "platform/ui_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

TPrinterOrientation VclOrientation(const QRadioButton& aPortrait) {
    return aPortrait.isChecked() ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape;
}

// The horizontal gap separates the labels of a row (GapRows), the vertical one the rows.
void VclWriteLabelling(TKZorvek& aLabel, const TfLabelling& d) {
    TKZVMeasure& measure = aLabel.Measure();
    measure.SetContinousPaper(d.cbContinousPaper->isChecked());
    measure.SetLabelName(d.edName->text());
    aLabel.PrintInfo().Orientation = VclOrientation(*d.RaBuVer);
    // The paper index goes in together with the size typed by the user.
    KZVWritePaper(measure, d.PaperIndex(), d.sePaperWidth->Value(), d.sePaperHeight->Value());
    measure.SetWidth(float(d.seWidth->Value()));
    measure.SetHeight(float(d.seHeight->Value()));
    measure.SetGapRows(float(d.seGapX->Value()));
    measure.SetGapColumns(float(d.seGapY->Value()));
    measure.SetMarginLeft(float(d.seMargLeft->Value()));
    measure.SetMarginTop(float(d.seMargTop->Value()));
    measure.SetRows(int32_t(KZVWholeValue(*d.seRows)));
    measure.SetColumns(int32_t(KZVWholeValue(*d.seColumns)));
    TKZVBasePrintInfo& print = aLabel.PrintInfo();
    print.SetNumLabs(int32_t(KZVWholeValue(*d.edNumLabs)));
    print.SetFirstRow(int32_t(KZVWholeValue(*d.edFirstRow)));
    print.SetFirstCol(int32_t(KZVWholeValue(*d.edFirstCol)));
    print.SetRepetition(int32_t(KZVWholeValue(*d.edRepetition)));
    TKZVData& data = *aLabel.Data();
    // A source or field the lists do not hold stays.
    if (d.cbData->currentIndex() >= 0) data.SetDataSel(d.cbData->currentText());
    // A combo box without a current entry has index -1; writing its text then would overwrite the
    // stored field name.
    if (d.cbFieldRepeat->currentIndex() >= 0) data.SetFieldRepeat(d.cbFieldRepeat->currentText());
    data.SetLinkData(d.ckLinkData->isChecked());
    data.SetSaveJson(d.ckSaveJson->isChecked());
    // The dialog's drafts come last but still inside the caller's update, together with the fields
    // above.
    d.Drafts().Write();
}

// Runs aDialog modally and, after OK, aWrite inside one update of the label. What the dialog
// and aWrite change in the label's parts marks it.
template <class D, class W>
void VclEdit(TKZorvek& aLabel, D& aDialog, W aWrite) {
    // Ini and the modal run lie inside ChangeParts too, so a change made while the dialog is open
    // counts even if the user then cancels. The early return leaves only the lambda, and
    // ChangeParts still finishes.
    aLabel.ChangeParts([&] {
        aDialog.Ini(aLabel);
        if (KZVShowModal(aDialog) != QDialog::Accepted) return;
        aLabel.BeginUpdate(true);
        // Created after BeginUpdate, so a cancelled dialog never reaches EndUpdate, while an
        // exception from aWrite still closes the update.
        const auto end = qScopeGuard([&] { aLabel.EndUpdate(); });
        aWrite(aLabel, aDialog);
    });
}

}  // namespace

void EditProperties(TKZorvek& aLabel) {
    switch (aLabel.EditorMode()) {
        case TKZVEditorMode::emLabelling: {
            TfLabelling dialog;
            VclEdit(aLabel, dialog, VclWriteLabelling);
            break;
        }
        case TKZVEditorMode::emFlowChart:
        case TKZVEditorMode::emDrawing: {
            TFDrawing dialog;
            // The lambda turns the dialog's own Write into the label-then-dialog call that VclEdit
            // makes.
            VclEdit(aLabel, dialog, [](TKZorvek& aTarget, const TFDrawing& aDialog) { aDialog.Write(aTarget); });
            break;
        }
        case TKZVEditorMode::emInteractive: break;
    }
}

// The layers' and the styles' dialogs write the label as the user goes.
void EditLayers(TKZorvek& aLabel) {
    TfLayers dialog;
    aLabel.ChangeParts([&] {
        dialog.Ini(aLabel);
        KZVShowModal(dialog);
    });
    // The dialog's result is not looked at: edits are already in the label however it was closed,
    // so the repaint is unconditional.
    aLabel.Refresh();
}

void EditDimStyles(TKZorvek& aLabel) {
    if (aLabel.EditorMode() != TKZVEditorMode::emDrawing) return;
    TfDimStls dialog;
    aLabel.ChangeParts([&] {
        dialog.Ini(aLabel);
        KZVShowModal(dialog);
    });
    // Recalculated before the repaint, so that Refresh draws the new dimension values.
    aLabel.CalcDimValues();
    aLabel.Refresh();
}

bool AddSymbolDef(TKZorvek& aLabel) {
    TFJsonData dialog;
    // The template's single %1 takes the new ID.
    dialog.IniDialog(QStringLiteral(R"({"Version":1,"Name":"","Category":"","ID":"%1","Units":"mm",)"
                                    R"("InsertX":0,"InsertY":0,"Def":[]})")
                         .arg(TKZVLibSymbol::NewGuid()));
    if (KZVShowModal(dialog) != QDialog::Accepted) return false;
    // Stays false on each way out before AddSymbol, such as a definition that ParseJson refuses.
    bool added = false;
    KZVGuard([&] {
        const TJson definition = KZVJson::Parse(dialog.Json().toUtf8());
        auto symbol = std::make_unique<TKZVLibSymbol>();
        QString message;
        if (!symbol->ParseJson(definition, message)) {
            UIServices().ShowMessage(message);
            return;
        }
        // The label takes over the symbol here. AddSymbol answers true for an ID it already holds,
        // hence the negation.
        added = !aLabel.AddSymbol(std::move(symbol), false);
    });
    return added;
}

void EditSymbolDef(TKZorvek& aLabel) {
    const TKZVBaseLibSymbol* symbol = aLabel.CurrentLibSym();
    if (!symbol) return;
    TFJsonData dialog;
    dialog.IniDialog(symbol->JsonDef());
    // The text is only shown: the dialog's result is ignored and nothing is written back.
    dialog.SetReadOnly();
    KZVShowModal(dialog);
}
