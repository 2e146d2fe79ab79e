/*
 * Holds two process-wide settings, the runner of modal dialogs and the dialogs' dots per inch, and
 * shows handler errors. Each scope object saves the setting and puts it back when destroyed, so
 * nested scopes must end in reverse order.
 */
#include "component/kzv_dialog_kit.h"

#include "platform/exceptions.h"
#include "platform/ui_services.h"

#include <QDialog>
#include <QWidget>

namespace {

// 0: the widget's own.
int32_t gDialogDPI = 0;

TKZVModalRunner& ModalRunner() {
    static TKZVModalRunner runner;
    return runner;
}

}  // namespace

void KZVShowHandlerError(const std::exception& aError) {
    // The program's own exception carries a QString message; other exceptions have their what()
    // read as UTF-8.
    const auto* error = dynamic_cast<const Exception*>(&aError);
    UIServices().ShowMessage(error ? error->Message() : QString::fromUtf8(aError.what()));
}

int KZVShowModal(QDialog& aDialog) { return ModalRunner() ? ModalRunner()(aDialog) : aDialog.exec(); }

TKZVModalScope::TKZVModalScope(TKZVModalRunner aRunner) : fPrevious(std::move(ModalRunner())) {
    ModalRunner() = std::move(aRunner);
}

TKZVModalScope::~TKZVModalScope() { ModalRunner() = std::move(fPrevious); }

int32_t KZVDialogDPI(const QWidget& aWidget) { return gDialogDPI > 0 ? gDialogDPI : aWidget.logicalDpiX(); }

TKZVDialogDPIScope::TKZVDialogDPIScope(int32_t aDPI) : fPrevious(gDialogDPI) { gDialogDPI = aDPI; }

TKZVDialogDPIScope::~TKZVDialogDPIScope() { gDialogDPI = fPrevious; }
