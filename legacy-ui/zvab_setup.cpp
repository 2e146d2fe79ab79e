/*
 * Opens the label's dialogs modally, each in an inner block so that the dialog is destroyed before
 * FocusEditor runs.
 */
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zorvekdefs.h"
#include "legacy-ui/zvab.h"
#include "legacy-ui/zvabprop.h"

#include <QCoreApplication>

void TZVDesignLab::ShowProp(int32_t aPage) {
    {
        TFPropLab dialog;
        dialog.Ini(*this, aPage);
        KZVShowModal(dialog);
    }
    FocusEditor();
}

// The file is written back as the dialog goes.
void TZVDesignLab::ShowLabelsList() {
    {
        TFLabelDefs dialog;
        dialog.Ini(*this, QCoreApplication::applicationDirPath());
        KZVShowModal(dialog);
    }
    FocusEditor();
}
