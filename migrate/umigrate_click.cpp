/*
 * Takes a click through the folder checks, the file search and the confirmation to the run, all on
 * the UI thread. The run processes events from its log callback, which keeps the window painted
 * and lets a close request come in midway. A guard object marks the run and unlocks the controls
 * again, also when an exception ends it.
 */
#include "migrate/umigrate.h"

#include "migrate/umigrate_run.h"
#include "platform/ui_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// How often the log shows what it holds and the window reacts during a run.
constexpr qint64 kLogIntervalMs = 100;

}  // namespace

void TfMain::butMigrateClick() {
    if (fRunning) return;
    // The handler can be called without an edit having been left, so the separators are settled
    // before the checks.
    for (QLineEdit* folder : {edFolderPrev, edFolder30}) FolderChanged(*folder);
    const struct {
        QLineEdit* edit;
        QString message;
    } folders[] = {
        {edFolderPrev, QStringLiteral("You need to specify a valid previous files folder")},
        {edFolder30, QStringLiteral("You need to specify a valid new files folder")},
    };
    for (const auto& f : folders) {
        if (TMigration::ValidFolder(f.edit->text())) continue;
        UIServices().ShowMessage(f.message);
        f.edit->setFocus();
        return;
    }
    const QStringList files = TMigration::FindFiles(edFolderPrev->text(), edFilterOld->text());
    if (files.isEmpty()) {
        UIServices().ShowMessage(
            QStringLiteral("No files matching your search criteria were found in the previous versions folder"));
        return;
    }
    if (!UIServices().Confirm(QStringLiteral("Update %1 files from previous version to 3.0?").arg(files.size())))
        return;
    Run(files);
    // By now the guard has cleared fRunning, so closeEvent lets this close through.
    if (fCloseWhenDone) close();
}

void TfMain::Run(const QStringList& aFiles) {
    const TBusyCursor busy;
    struct TRunning {
        TfMain& Window;
        explicit TRunning(TfMain& aWindow) : Window(aWindow) {
            Window.fRunning = true;
            Window.SetControlsEnabled(false);
        }
        ~TRunning() {
            Window.fRunning = false;
            Window.SetControlsEnabled(true);
        }
    } running(*this);
    memInfo->clear();
    // The names are copied before the run, so it does not read the edits while events are
    // processed.
    TMigrateSettings settings;
    settings.FolderPrev = edFolderPrev->text();
    settings.Folder30 = edFolder30->text();
    settings.FilterOld = edFilterOld->text();
    settings.FilterNew = edFilterNew->text();
    settings.Prefix = edPrefix->text();
    settings.Suffix = edSuffix->text();
    // Lines are shown in batches: a repaint per line would cost more than the conversion.
    QStringList pending;
    QElapsedTimer shown;
    const auto show = [&] {
        if (!pending.isEmpty()) memInfo->appendPlainText(pending.join(u'\n'));
        pending.clear();
        QCoreApplication::processEvents();
        shown.start();
    };
    fMigration->Run(settings, aFiles, [&](const QString& aLine) {
        pending.append(aLine);
        // The timer is invalid until first started, so the first line shows at once. After that,
        // lines at 40 and 90 ms wait, and one at 110 ms shows all three.
        if (!shown.isValid() || shown.elapsed() >= kLogIntervalMs) show();
    });
    // Clicks and keys still queued reach the controls while they are disabled.
    show();
}
