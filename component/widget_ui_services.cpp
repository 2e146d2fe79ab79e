/*
 * Answers the program's requests for messages, files, colours, printers and values with modal Qt
 * dialogs, so it has to run on the GUI thread. The asking methods share one pattern: the dialog
 * starts from the caller's value, runs, and hands back a result only when accepted. On cancel they
 * return false or an empty string and leave the caller's variable as it was. File dialogs get
 * their types through KZVNameFilters, and the typed questions go through RunAnswerDialog.
 */
#include "component/widget_ui_services.h"

#include "component/fsel_answer.h"
#include "component/fsel_list_text.h"
#include "core/kzv_msg.h"
#include "platform/canvas_colors.h"
#include "platform/printer_qt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <algorithm>
#include <limits>

namespace {

// Looked up anew for each dialog; it is null when no window of the application is active, and the
// dialog then has no parent.
QWidget* DialogOwner() { return QApplication::activeWindow(); }

// "*.json", ".json" and "json" are the same default extension.
QString BareExtension(QString aExt) {
    while (aExt.startsWith(u'*') || aExt.startsWith(u'.')) aExt.remove(0, 1);
    return aExt;
}

// A file dialog of the types of aFilter with aDefaultExt, the type aIndex (from 1) offered first.
void SetUpFileDialog(QFileDialog& aDialog, const QString& aDefaultExt, const QString& aFilter, int32_t aIndex) {
    const QStringList names = KZVNameFilters(aFilter);
    aDialog.setNameFilters(names);
    // An index outside the list, such as 0, leaves the dialog's own choice of type.
    if (aIndex >= 1 && aIndex <= names.size()) aDialog.selectNameFilter(names[aIndex - 1]);
    aDialog.setDefaultSuffix(BareExtension(aDefaultExt));
}

// The extension of the first pattern of a type ("PNG (*.png)" gives "png"); empty for "*" and "*.*".
QString TypeExtension(const QString& aNameFilter) {
    // Searching from the end passes over parentheses in the description. "(*)" does not match and
    // gives an empty result.
    const qsizetype open = aNameFilter.lastIndexOf(QLatin1String("(*."));
    if (open < 0) return {};
    const QStringView rest = QStringView(aNameFilter).mid(open + 3);
    // Stops at the first pattern: "JPEG (*.jpg *.jpeg)" gives "jpg".
    const auto end = std::find_if(rest.begin(), rest.end(), [](QChar c) { return c == u' ' || c == u')'; });
    const QString extension = QStringView(rest.begin(), end).toString();
    // "*.*" leaves "*" here, which is no extension to append to a name.
    return extension.contains(u'*') ? QString() : extension;
}

QString ChosenFile(QFileDialog& aDialog) {
    if (aDialog.exec() != QDialog::Accepted || aDialog.selectedFiles().isEmpty()) return {};
    return aDialog.selectedFiles().constFirst();
}

// The answer dialog for aQuestion of aType, starting at aValue.
bool RunAnswerDialog(const QString& aQuestion, TKZVAskType aType, double& aValue) {
    TfSelAnswer dialog(DialogOwner());
    dialog.Ini(aQuestion, aType, aValue);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The answer is read by the type asked for. atText has no number to return, so aValue stays as
    // it is and the result is still true.
    switch (aType) {
        case TKZVAskType::atInteger: aValue = double(dialog.AnsInteger()); break;
        case TKZVAskType::atNumber: aValue = dialog.AnsNumber(); break;
        case TKZVAskType::atDateTime: aValue = dialog.AnsDateTime(); break;
        case TKZVAskType::atText: break;
    }
    return true;
}

}  // namespace

// Turns "Pictures (*.png;*.jpg)|*.png;*.jpg" into "Pictures (*.png *.jpg)", the form QFileDialog
// expects. Descriptions and patterns alternate between the bars.
QStringList KZVNameFilters(const QString& aFilter) {
    const QStringList parts = aFilter.split(u'|');
    QStringList names;
    // A last description without patterns is dropped, and an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const qsizetype open = name.lastIndexOf(u'(');
        // A closing parenthesis group in the description is cut off, as the real patterns are
        // appended below and would otherwise show twice.
        if (open >= 0 && name.endsWith(u')')) name.truncate(open);
        const QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        names.append(name.trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return names;
}

// Qt keeps override cursors on a stack, so each call with true needs its own call with false
// before the normal cursor returns.
void TWidgetUIServices::SetBusyCursor(bool aBusy) {
    if (aBusy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TWidgetUIServices::ShowMessage(const QString& aText) {
    QMessageBox::information(DialogOwner(), QApplication::applicationDisplayName(), aText);
}

bool TWidgetUIServices::Confirm(const QString& aQuestion) {
    // Anything but Yes counts as a refusal, closing the box included.
    return QMessageBox::question(DialogOwner(), QApplication::applicationDisplayName(), aQuestion,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString TWidgetUIServices::OpenPictureFile(const QString& aFolder, const QString& aFilter) {
    QFileDialog dialog(DialogOwner(), QString(), aFolder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // No default extension is given, so a typed name is not completed.
    SetUpFileDialog(dialog, QString(), aFilter, 1);
    return ChosenFile(dialog);
}

void TWidgetUIServices::Beep() { QApplication::beep(); }

QString TWidgetUIServices::OpenFile(const QString& aDefaultExt, const QString& aFilter) {
    QFileDialog dialog(DialogOwner());
    dialog.setFileMode(QFileDialog::ExistingFile);
    SetUpFileDialog(dialog, aDefaultExt, aFilter, 1);
    return ChosenFile(dialog);
}

QString TWidgetUIServices::SaveFile(const QString& aDefaultExt, const QString& aFilter, int32_t& aFilterIndex) {
    QFileDialog dialog(DialogOwner());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    SetUpFileDialog(dialog, aDefaultExt, aFilter, aFilterIndex);
    // A name typed without an extension takes the one of the type chosen.
    const auto followType = [&dialog, fallback = BareExtension(aDefaultExt)](const QString& aNameFilter) {
        const QString extension = TypeExtension(aNameFilter);
        dialog.setDefaultSuffix(extension.isEmpty() ? fallback : extension);
    };
    // filterSelected reports only later changes, so the type offered at the start is applied by
    // hand.
    followType(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followType);
    const QString fileName = ChosenFile(dialog);
    // Counts from 1, as on the way in: the second type gives 2. After a cancel the caller's index
    // is kept.
    if (!fileName.isEmpty()) aFilterIndex = int32_t(dialog.nameFilters().indexOf(dialog.selectedNameFilter()) + 1);
    return fileName;
}

bool TWidgetUIServices::SelectPrinter(int32_t& aPrinterIndex) {
    const QStringList printers = TQtPrinter::SystemPrinters();
    if (printers.isEmpty()) {
        ShowMessage(QStringLiteral("No printer is installed."));
        return false;
    }
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(TKZVMsg::GetPropValue(QStringLiteral("Print")));
    dialog.setLabelText(QStringLiteral("Printer:"));
    dialog.setComboBoxItems(printers);
    // With a fixed list the answer is one of the printer names, which the search below relies on.
    dialog.setComboBoxEditable(false);
    // An index outside the list, for instance -1 for no printer yet, preselects nothing of the
    // caller's.
    if (aPrinterIndex >= 0 && aPrinterIndex < printers.size()) dialog.setTextValue(printers[aPrinterIndex]);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The dialog returns a name, not a position, so if two printers share a name the first one is
    // taken.
    aPrinterIndex = int32_t(printers.indexOf(dialog.textValue()));
    return aPrinterIndex >= 0;
}

bool TWidgetUIServices::SelectColor(uint32_t& aColor) {
    // Only the low three bytes go to the dialog: 0xFF102030 starts it at 0x102030. The top byte is
    // not put back into the result.
    QColorDialog dialog(CanvasQColor(aColor & 0xFFFFFFu), DialogOwner());
    if (dialog.exec() != QDialog::Accepted) return false;
    aColor = CanvasColorOf(dialog.selectedColor());
    return true;
}

bool TWidgetUIServices::InputQuery(const QString& aCaption, const QString& aPrompt, QString& aValue) {
    // Empty button texts keep the dialog's standard labels.
    return InputQueryWith({}, aCaption, aPrompt, aValue);
}

bool TWidgetUIServices::InputQueryWith(const TUIButtons& aButtons, const QString& aCaption, const QString& aPrompt,
                                       QString& aValue) {
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(aCaption);
    dialog.setLabelText(aPrompt);
    dialog.setTextValue(aValue);
    if (!aButtons.OK.isEmpty()) dialog.setOkButtonText(aButtons.OK);
    if (!aButtons.Cancel.isEmpty()) dialog.setCancelButtonText(aButtons.Cancel);
    if (dialog.exec() != QDialog::Accepted) return false;
    aValue = dialog.textValue();
    return true;
}

bool TWidgetUIServices::SelectListValue(const QString& aName, const QStringList& aValues, QString& aText) {
    TfSelListText dialog(DialogOwner());
    dialog.Ini(aName, aValues, aText);
    if (dialog.exec() != QDialog::Accepted) return false;
    aText = dialog.Text();
    return true;
}

bool TWidgetUIServices::AskInteger(const QString& aQuestion, int32_t& aValue) {
    // A double holds every 32-bit integer exactly, so the starting value is not altered on its way
    // to the dialog.
    double value = aValue;
    if (!RunAnswerDialog(aQuestion, TKZVAskType::atInteger, value)) return false;
    // Converting a double beyond the 32-bit range is undefined in C++, so the answer is clamped
    // first: 3000000000 becomes 2147483647.
    aValue =
        int32_t(std::clamp<double>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return true;
}

bool TWidgetUIServices::AskNumber(const QString& aQuestion, double& aValue) {
    // The caller's variable is passed straight through; RunAnswerDialog assigns the answer to it
    // only after the dialog was accepted.
    return RunAnswerDialog(aQuestion, TKZVAskType::atNumber, aValue);
}

bool TWidgetUIServices::AskDateTime(const QString& aQuestion, double& aValue) {
    return RunAnswerDialog(aQuestion, TKZVAskType::atDateTime, aValue);
}
