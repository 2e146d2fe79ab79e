#pragma once

#include "platform/ui_services.h"

// What the library asks of the user, answered by the tool's windows: the busy
// cursor, message boxes, the Yes/No question and the picture file dialog.
class TWidgetUIServices : public TUIServices {
public:
    void SetBusyCursor(bool aBusy) override;
    void ShowMessage(const QString& aText) override;
    bool Confirm(const QString& aQuestion) override;
    QString OpenPictureFile(const QString& aFolder, const QString& aFilter) override;
    void Beep() override;
};
