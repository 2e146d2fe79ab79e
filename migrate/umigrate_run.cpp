/*
 * Converts a list of legacy label files, writing a binary and a JSON file for each one. Run takes
 * the names in order, and for each it derives the output paths, loads the legacy label, converts
 * it and writes both forms. A failure in one file is logged and counted, and the run goes on with
 * the next. The two label objects are shared by all files, so the files are handled one after
 * another. Syncing to disk waits until the end of the run.
 */
#include "migrate/umigrate_run.h"

#include "component/kzv_vcl.h"
#include "legacy/zvlab.h"
#include "platform/atomic_file.h"
#include "platform/exceptions.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

// Both labels are held by reference and must outlive this object.
TMigration::TMigration(TZVLab& aLegacy, TKZorvek& aLabel, const QString& aAppPath)
    : fLegacy(aLegacy), fLabel(aLabel), fAppPath(aAppPath) {}

bool TMigration::ValidFolder(const QString& aFolder) { return !aFolder.isEmpty() && QDir::isAbsolutePath(aFolder); }

QStringList TMigration::FindFiles(const QString& aFolder, const QString& aMask) {
    QDir dir(aFolder);
    dir.setNameFilters({aMask});
    dir.setFilter(QDir::Files);  // hidden files left out
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList names = dir.entryList();
    // The filter leaves out files the system marks as hidden; on Windows a leading dot does not
    // count as such, so these names are removed here.
    names.removeIf([](const QString& aName) { return aName.startsWith(u'.'); });
    return names;
}

TMigrateNames TMigration::NamesOf(const TMigrateSettings& aSettings, const QString& aName) {
    // Only the last extension is cut: a.b.lab keeps a.b, and a name without a dot stays whole.
    // Folders are joined without a separator, so the settings must hold them with one at the end.
    const qsizetype dot = aName.lastIndexOf(u'.');
    const QString base = dot < 0 ? aName : aName.left(dot);
    const QString stem = aSettings.Folder30 + aSettings.Prefix + base + aSettings.Suffix;
    return {aSettings.FolderPrev + aName, stem + aSettings.FilterNew, stem + QStringLiteral(".json")};
}

TMigrateSummary TMigration::Run(const TMigrateSettings& aSettings, const QStringList& aFiles,
                                const std::function<void(const QString&)>& aLog) {
    TMigrateSummary summary;
    fWritten.clear();
    // A new run forgets earlier outputs and any stop asked for before it began.
    fStop = false;
    for (const QString& name : aFiles) {
        // The stop is tested between files, so a file in progress is finished. Files counts those
        // started: with 10 names and 4 started, the log reports 6 not converted.
        if (fStop) {
            aLog(QStringLiteral("Stopped: %1 files not converted").arg(aFiles.size() - summary.Files));
            break;
        }
        ++summary.Files;
        try {
            const QStringList skipped = ConvertFile(aSettings, name);
            aLog(QStringLiteral("file --> %1 converted").arg(name));
            for (const QString& line : skipped) aLog(QStringLiteral("    ") + line);
            ++(skipped.isEmpty() ? summary.Converted : summary.WithSkips);
        } catch (const std::exception& e) {
            aLog(QStringLiteral("Error reading and creating file %1").arg(name));
            // The program's own exceptions carry a QString message; others offer only what(), read
            // in the local 8-bit encoding.
            const auto* error = dynamic_cast<const Exception*>(&e);
            aLog(QStringLiteral("    ") + (error ? error->Message() : QString::fromLocal8Bit(e.what())));
            ++summary.Failed;
        }
    }
    // With nothing converted there is nothing to sync. A sync error caught here is logged but does
    // not change the counts.
    if (summary.Converted + summary.WithSkips > 0) {
        try {
            SyncFileSystemOf(aSettings.Folder30);
            if (const QString images = fLabel.GetAbsoluteImagePath(); QFileInfo(images).isDir())
                SyncFileSystemOf(images);
        } catch (const Exception& e) {
            aLog(e.Message());
        }
    }
    aLog(QStringLiteral("%1 files: %2 converted, %3 converted with skips, %4 failed")
             .arg(summary.Files)
             .arg(summary.Converted)
             .arg(summary.WithSkips)
             .arg(summary.Failed));
    return summary;
}

QStringList TMigration::ConvertFile(const TMigrateSettings& aSettings, const QString& aName) {
    const TMigrateNames names = NamesOf(aSettings, aName);
    // Inputs that differ only in extension, such as a.lab and a.old, share their output names. The
    // test comes before loading, so the second one fails and the first one's files stay as they
    // are.
    for (const QString& output : {names.Binary, names.Json})
        if (fWritten.contains(output))
            throw Exception(QStringLiteral("%1 was already written by another file of this run").arg(output));
    try {
        fLegacy.LoadLabel(names.Legacy, false, true);
    } catch (const EZvError&) {
        throw Exception(fLegacy.LoadFailureReason());  // the log's line under the file's says why
    }
    // Conversion ends before either output is written, so a label that fails to load or convert
    // leaves existing files alone.
    const QStringList skipped = Convert(names.Legacy);
    // The names are recorded before writing, so they stay taken for this run even if a write
    // throws.
    fWritten.insert(names.Binary);
    fWritten.insert(names.Json);
    // Each form whole or absent; the run makes them durable together at its end.
    WriteFileReplacing(names.Binary, fLabel.SaveBinary(), false);
    WriteFileReplacing(names.Json, fLabel.JsonText(false), false);
    return skipped;
}
