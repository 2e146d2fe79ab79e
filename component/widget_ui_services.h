#pragma once

#include "platform/ui_services.h"

// What the library asks of the user, answered by Qt's windows: the busy
// cursor, message boxes, the file, printer and colour dialogs, input boxes and
// the print-time value-list and answer dialogs. A program with windows
// installs it (SetUIServices). A name typed in the save dialog without an
// extension gets the one of the type chosen there.
class TWidgetUIServices : public TUIServices {
public:
    void SetBusyCursor(bool aBusy) override;
    void ShowMessage(const QString& aText) override;
    bool Confirm(const QString& aQuestion) override;
    QString OpenPictureFile(const QString& aFolder, const QString& aFilter) override;
    void Beep() override;
    QString OpenFile(const QString& aDefaultExt, const QString& aFilter) override;
    QString SaveFile(const QString& aDefaultExt, const QString& aFilter, int32_t& aFilterIndex) override;
    bool SelectPrinter(int32_t& aPrinterIndex) override;
    bool SelectColor(uint32_t& aColor) override;
    bool InputQuery(const QString& aCaption, const QString& aPrompt, QString& aValue) override;
    bool InputQueryWith(const TUIButtons& aButtons, const QString& aCaption, const QString& aPrompt,
                        QString& aValue) override;
    bool SelectListValue(const QString& aName, const QStringList& aValues, QString& aText) override;
    bool AskInteger(const QString& aQuestion, int32_t& aValue) override;
    bool AskNumber(const QString& aQuestion, double& aValue) override;
    bool AskDateTime(const QString& aQuestion, double& aValue) override;
};

// The name filters of a file dialog for aFilter ("name (*.a;*.b)|*.a;*.b|..."):
// each name with its own patterns, space-separated as Qt reads them.
QStringList KZVNameFilters(const QString& aFilter);
