/*
 * Answers the library's user requests with Qt dialogs, whose parent is the window active at the
 * time, the wait cursor and the system beep.
 */
#include "migrate/umigrate_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

// Qt stacks override cursors, so each call with true needs its own call with false.
void TWidgetUIServices::SetBusyCursor(bool aBusy) {
    if (aBusy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TWidgetUIServices::ShowMessage(const QString& aText) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), aText);
}

bool TWidgetUIServices::Confirm(const QString& aQuestion) {
    return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(), aQuestion,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The filter "name (*.a)|*.a|..." becomes Qt's "name (*.a);;...".
QString TWidgetUIServices::OpenPictureFile(const QString& aFolder, const QString& aFilter) {
    // Even parts are descriptions; odd ones, the bare masks, are dropped because Qt reads the
    // masks in the parentheses.
    const QStringList parts = aFilter.split(u'|');
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2) names.append(parts[i]);
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), aFolder,
                                        names.join(QStringLiteral(";;")));
}

void TWidgetUIServices::Beep() { QApplication::beep(); }
