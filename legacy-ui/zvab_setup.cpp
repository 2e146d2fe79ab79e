#include "legacy-ui/zorvekdefs.h"
#include "legacy-ui/zvab.h"
#include "legacy-ui/zvabprop.h"

#include <QCoreApplication>

void TZVDesignLab::ShowProp(int32_t aPage) {
    {
        TFPropLab dialog;
        dialog.Ini(*this, aPage);
        dialog.exec();
    }
    FocusEditor();
}

// The file is written back as the dialog goes.
void TZVDesignLab::ShowLabelsList() {
    {
        TFLabelDefs dialog;
        dialog.Ini(*this, QCoreApplication::applicationDirPath());
        dialog.exec();
    }
    FocusEditor();
}
