#include "editing/kzv_dialogs.h"

#include "core/kzv_msg.h"
#include "platform/exceptions.h"
#include "platform/ui_services.h"

#include <QComboBox>
#include <QDialog>
#include <QWidget>
#include <exception>

namespace {

// 0: the widget's own.
int32_t gDialogDPI = 0;

TKZVModalRunner& ModalRunner() {
    static TKZVModalRunner runner;
    return runner;
}

}  // namespace

int32_t KZVDialogDPI(const QWidget& aWidget) { return gDialogDPI > 0 ? gDialogDPI : aWidget.logicalDpiX(); }

TKZVDialogDPIScope::TKZVDialogDPIScope(int32_t aDPI) : fPrevious(gDialogDPI) { gDialogDPI = aDPI; }

TKZVDialogDPIScope::~TKZVDialogDPIScope() { gDialogDPI = fPrevious; }

int KZVShowModal(QDialog& aDialog) { return ModalRunner() ? ModalRunner()(aDialog) : aDialog.exec(); }

TKZVModalScope::TKZVModalScope(TKZVModalRunner aRunner) : fPrevious(std::move(ModalRunner())) {
    ModalRunner() = std::move(aRunner);
}

TKZVModalScope::~TKZVModalScope() { ModalRunner() = std::move(fPrevious); }

bool KZVGuard(const std::function<void()>& aHandler) {
    try {
        aHandler();
        return true;
    } catch (const Exception& e) {
        UIServices().ShowMessage(e.Message());
    } catch (const std::exception& e) {
        UIServices().ShowMessage(QString::fromUtf8(e.what()));
    }
    return false;
}

QString KZVAskNewName(const QString& aTitle, const std::function<bool(const QString& aName)>& aTaken) {
    QString name;
    if (!UIServices().InputQuery(aTitle, TKZVMsg::GetPropValue(QStringLiteral("Name")) + u':', name) || name.isEmpty())
        return {};
    if (!aTaken(name)) return name;
    UIServices().ShowMessage(TKZVMsg::GetErrorValue(QStringLiteral("SameName")));
    return {};
}

void KZVRemoveName(QComboBox& aNames, int aIndex) {
    aNames.removeItem(aIndex);
    aNames.setCurrentIndex(aIndex > 0 ? aIndex - 1 : (aNames.count() > 0 ? 0 : -1));
}

QWidget* TKZVDialogGrid::Editor() const { return indexWidget(currentIndex()); }

void TKZVDialogGrid::CommitEditor() {
    QWidget* editor = Editor();
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}
