#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class TKZorvek;
class TZVLab;

// What a conversion run is told: where the legacy files are and which ones,
// where the converted files go and how they are named.
struct TMigrateSettings {
    QString FolderPrev;
    QString Folder30;
    QString FilterOld = QStringLiteral("*.eti");
    QString FilterNew = QStringLiteral(".eti");
    QString Prefix;
    QString Suffix = QStringLiteral("_3_0");
};

// The files of one legacy file: its path and the two converted ones.
struct TMigrateNames {
    QString Legacy;
    QString Binary;
    QString Json;
};

struct TMigrateSummary {
    int32_t Files = 0;
    int32_t Converted = 0;
    int32_t WithSkips = 0;  // converted, some elements left out
    int32_t Failed = 0;
};

// Converts legacy label files into current label files, binary and JSON: each
// file is loaded into the legacy label, rebuilt in the current one and saved
// twice. A file that fails is logged with its reason and the run goes on.
class TMigration {
public:
    TMigration(TZVLab& aLegacy, TKZorvek& aLabel, const QString& aAppPath);

    // A folder is given by an absolute path; it need not exist.
    static bool ValidFolder(const QString& aFolder);
    // The names of the files in aFolder that match aMask (case ignored), by name; no folders or hidden files.
    static QStringList FindFiles(const QString& aFolder, const QString& aMask);
    // The new names drop the name's last extension only.
    static TMigrateNames NamesOf(const TMigrateSettings& aSettings, const QString& aName);

    // Converts every file, logging a line as each ends (and an indented line
    // per reason or skipped element), then a line that counts them.
    TMigrateSummary Run(const TMigrateSettings& aSettings, const QStringList& aFiles,
                        const std::function<void(const QString&)>& aLog);

    // Converts one file and answers what was left out of it; raises on failure.
    QStringList ConvertFile(const TMigrateSettings& aSettings, const QString& aName);
    // Ends the run going on after its current file (called from its log).
    void Stop() { fStop = true; }

private:
    // The current label rebuilt from the legacy one; answers what was left out.
    QStringList Convert(const QString& aLegacyPath);
    void ConvertLabel();

    TZVLab& fLegacy;
    TKZorvek& fLabel;
    QString fAppPath;
    QSet<QString> fWritten;  // outputs of the run so far
    bool fStop = false;
};
