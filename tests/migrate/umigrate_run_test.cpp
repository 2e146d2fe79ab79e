/*
 * Tests the migration class without its window: the output names it builds, the folders and files
 * it accepts, and how a run logs, counts and fails. Most run tests write small legacy labels or
 * raw bytes into temporary folders, hand the file names to TRun::Go, and then look at the summary,
 * the collected log or the new files loaded back. The last test instead hooks an event of the new
 * label, to check at what moment host code is called during a conversion.
 */
#include "component/kzv_vcl.h"
#include "core/kzv_base_measure.h"
#include "legacy/zvlab.h"
#include "legacy/zvline.h"
#include "legacy/zvrect.h"
#include "legacy/zvtext.h"
#include "migrate/umigrate_run.h"
#include "tests/migrate/migrate_fixture.h"
#include "tests/platform/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A legacy label of inch units and a line, saved by the legacy library.
void WriteLegacyLabel(const QString& aPath, float aGapBetweenColumns = 4, float aGapBetweenRows = 0) {
    TZVLab lab;
    // Units come first because the two gaps are given in millimetres and divided into inches to
    // suit them: 4 becomes about 0.157.
    lab.SetUnits(TZVUnits::unINCH);
    lab.Measure().SetDiHor(aGapBetweenColumns / 25.4f);
    lab.Measure().SetDiVer(aGapBetweenRows / 25.4f);
    lab.AddElement(std::make_unique<TZVLine>(lab), false);
    lab.SaveToFile(aPath);
}

// A failed assertion here returns from this helper only; the calling test goes on with the failure
// recorded. The QFile closes as it leaves scope, so the bytes are on disk when the caller
// continues.
void WriteFile(const QString& aPath, const QByteArray& aData) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aData);
}

// Migration is constructed from Legacy and Label, so both must stay declared above it: members are
// built in declaration order and destroyed in reverse.
struct TRun {
    TZVLab Legacy;
    TKZorvek Label;
    TMigration Migration{Legacy, Label, QString()};
    QStringList Log;
    // Log gathers the lines in the order the run reports them. It is not cleared here, so a second
    // call on the same object adds to the lines of the first.
    TMigrateSummary Go(const TMigrateSettings& aSettings, const QStringList& aFiles) {
        return Migration.Run(aSettings, aFiles, [this](const QString& aLine) { Log.append(aLine); });
    }
};

}  // namespace

TEST(MigrationNames, NewNamesDropTheLastExtensionOnly) {
    struct Case {
        const char* name;
        const char* prefix;
        const char* suffix;
        const char* extension;
        const char* binary;
        const char* json;
    };
    // For a.eti.eti only the last .eti goes, leaving a.eti, and the suffix and new extension
    // follow it: a.eti_3_0.eti. The JSON name takes .json whatever the extension setting is, so
    // with .json as that setting both names are the same path, and with an empty one the binary
    // file has no extension.
    const Case cases[] = {
        {"label.eti", "new_", "_3_0", ".eti", "N/new_label_3_0.eti", "N/new_label_3_0.json"},
        {"label.eti", "", "_3_0", ".json", "N/label_3_0.json", "N/label_3_0.json"},
        {"label.eti", "", "", "", "N/label", "N/label.json"},
        {"a.eti.eti", "", "_3_0", ".eti", "N/a.eti_3_0.eti", "N/a.eti_3_0.json"},
        {"Label.ETI", "", "_3_0", ".eti", "N/Label_3_0.eti", "N/Label_3_0.json"},
        {"noextension", "", "_3_0", ".eti", "N/noextension_3_0.eti", "N/noextension_3_0.json"},
    };
    for (const Case& c : cases) {
        TMigrateSettings settings;
        // Folder and name are simply joined, so the folder settings carry their own closing
        // separator. Neither folder has to exist for names to be built.
        settings.FolderPrev = QStringLiteral("O/");
        settings.Folder30 = QStringLiteral("N/");
        settings.Prefix = QString::fromLatin1(c.prefix);
        settings.Suffix = QString::fromLatin1(c.suffix);
        settings.FilterNew = QString::fromLatin1(c.extension);
        const TMigrateNames names = TMigration::NamesOf(settings, QString::fromLatin1(c.name));
        EXPECT_EQ(names.Legacy, QStringLiteral("O/") + QString::fromLatin1(c.name));
        EXPECT_EQ(names.Binary, QString::fromLatin1(c.binary)) << c.name;
        EXPECT_EQ(names.Json, QString::fromLatin1(c.json)) << c.name;
    }
}

TEST(MigrationNames, FoldersAreAbsolutePathsThatNeedNotExist) {
    // Validity is a matter of the path's form alone. A well-formed folder that is missing passes
    // here and shows up in the run, where each file then fails.
    EXPECT_TRUE(TMigration::ValidFolder(QStringLiteral("/no/such/folder/")));
    EXPECT_FALSE(TMigration::ValidFolder(QStringLiteral("relative/")));
    EXPECT_FALSE(TMigration::ValidFolder(QString()));
}

TEST(MigrationRun, FilesMatchTheMaskInEitherCaseSortedByName) {
    TRunFolders folders;
    // Each name tests one rule: A.ETI matches although the mask is in lower case, c.txt has
    // another extension, and .hidden.eti fits the mask but is left out as a hidden file.
    for (const char* name : {"b.eti", "A.ETI", "c.txt", ".hidden.eti"})
        WriteFile(folders.Old + QLatin1String(name), "x");
    // A directory whose name fits the mask must not be taken for a label.
    QDir(folders.Old).mkdir(QStringLiteral("folder.eti"));
    EXPECT_EQ(TMigration::FindFiles(folders.Old, QStringLiteral("*.eti")),
              (QStringList{QStringLiteral("A.ETI"), QStringLiteral("b.eti")}));
}

TEST(MigrationRun, EachFileIsLoggedAsItEndsAndTheRunIsCounted) {
    TRunFolders folders;
    WriteLegacyLabel(folders.Old + QStringLiteral("first.eti"));
    // The damaged file sorts before first.eti and last.eti, so its two log lines open the log and
    // can be checked by index. It also shows that the files after a failure are still converted.
    WriteFile(folders.Old + QStringLiteral("damaged.eti"), "not a label");
    WriteLegacyLabel(folders.Old + QStringLiteral("last.eti"));
    const QStringList files = TMigration::FindFiles(folders.Old, QStringLiteral("*.eti"));
    TRun run;
    const TMigrateSummary summary = run.Go(folders.Settings(), files);
    EXPECT_EQ(summary.Files, 3);
    EXPECT_EQ(summary.Failed, 1);
    // Guards the indexed reads below, which would run past the end of a shorter log.
    ASSERT_GE(run.Log.size(), 4);
    // The number in the next log line is the file's first four bytes read as a little-endian
    // integer: "not " is 6E 6F 74 20, so 0x20746F6E, which is 544501614.
    EXPECT_EQ(run.Log[0], QStringLiteral("Error reading and creating file damaged.eti"));
    // The reading's reason, on a line of its own: "not " is no file version.
    EXPECT_EQ(run.Log[1], QStringLiteral("    Unknown file version 544501614"));
    EXPECT_TRUE(run.Log.contains(QStringLiteral("file --> first.eti converted")));
    EXPECT_TRUE(run.Log.contains(QStringLiteral("file --> last.eti converted")));
    // The split between the two kinds of success is taken from the summary, so the line is checked
    // for agreeing with it; the check below fixes only their sum at 2.
    EXPECT_EQ(run.Log.last(), QStringLiteral("3 files: %1 converted, %2 converted with skips, 1 failed")
                                  .arg(summary.Converted)
                                  .arg(summary.WithSkips));
    EXPECT_EQ(summary.Converted + summary.WithSkips, 2);
    EXPECT_FALSE(run.Label.Update());

    // The two outputs are loaded apart and both saved as binary, so equal bytes mean that the
    // binary and JSON files hold the same label.
    TKZorvek binary, json;
    binary.LoadFromFile(folders.New + QStringLiteral("last_3_0.eti"));
    json.LoadFromFile(folders.New + QStringLiteral("last_3_0.json"));
    EXPECT_EQ(binary.SaveBinary(), json.SaveBinary());
    EXPECT_EQ(binary.Units(), TKZVUnits::unINCH);
}

// The gap between columns is the gap within a row of labels.
TEST(MigrationRun, GapsLandOnTheirAxes) {
    TRunFolders folders;
    WriteLegacyLabel(folders.Old + QStringLiteral("gaps.eti"), 4, 0);
    TRun run;
    run.Go(folders.Settings(), {QStringLiteral("gaps.eti")});
    TKZorvek label;
    label.LoadFromFile(folders.New + QStringLiteral("gaps_3_0.eti"));
    // The label is saved in inches, so it is switched to millimetres before the gaps are read, and
    // 0.157 inch reads as 4 again. Unequal gaps are what makes the test work: if the axes were
    // swapped, both checks would fail.
    label.SetUnits(TKZVUnits::unMM);
    EXPECT_NEAR(label.Measure().GapRows(), 4.0, 0.01);
    EXPECT_NEAR(label.Measure().GapColumns(), 0.0, 0.01);
}

TEST(MigrationRun, TwoFilesOfOneOutputNameFailTheSecond) {
    TRunFolders folders;
    // The two names differ only in case, so the test needs a file system that keeps them apart.
    // Both lead to x_3_0.eti, which is the clash being tested.
    WriteLegacyLabel(folders.Old + QStringLiteral("x.eti"));
    WriteLegacyLabel(folders.Old + QStringLiteral("x.ETI"));
    TRun run;
    const TMigrateSummary summary =
        run.Go(folders.Settings(), TMigration::FindFiles(folders.Old, QStringLiteral("*.eti")));
    EXPECT_EQ(summary.Failed, 1);
    const QStringList files = TMigration::FindFiles(folders.Old, QStringLiteral("*.eti"));
    ASSERT_EQ(files.size(), 2);
    // Which of the two names comes second is read from the list rather than assumed, as the run
    // handles files in the order it is given.
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Error reading and creating file ") + files[1]));
    EXPECT_TRUE(run.Log.join(u'\n').contains(QStringLiteral("already written by another file of this run")));
}

TEST(MigrationRun, AMissingNewFolderFailsEveryFile) {
    TRunFolders folders;
    WriteLegacyLabel(folders.Old + QStringLiteral("a.eti"));
    WriteLegacyLabel(folders.Old + QStringLiteral("b.eti"));
    TMigrateSettings settings = folders.Settings();
    // The path is absolute and ends in a separator, so its form is valid and only the folder is
    // missing. The run still goes through the list and counts a failure for each file.
    settings.Folder30 = folders.Dir.filePath(QStringLiteral("missing")) + u'/';
    TRun run;
    const TMigrateSummary summary = run.Go(settings, TMigration::FindFiles(folders.Old, QStringLiteral("*.eti")));
    EXPECT_EQ(summary.Failed, 2);
    EXPECT_EQ(summary.Converted + summary.WithSkips, 0);
}

TEST(MigrationRun, AReadOnlyLegacyFileConverts) {
    TRunFolders folders;
    const QString path = folders.Old + QStringLiteral("locked.eti");
    WriteLegacyLabel(path);
    // With read permission alone, an ordinary user cannot open the file for writing, so the
    // conversion has to open its source for reading only.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    TRun run;
    EXPECT_EQ(run.Go(folders.Settings(), {QStringLiteral("locked.eti")}).Failed, 0);
}

// Host code that undoes, clears the label or deletes its last item in the
// first OnUndoRedoEvent of a conversion: it hears of the conversion once
// every element is converted, and the file converts.
TEST(MigrationRun, HostCodeHearsOfAConversionOnceItIsWhole) {
    struct TAct {
        const char* Name;
        std::function<void(TKZorvek&)> Act;
    };
    // Items are numbered from 1, so the last one is at ItemsCount(). Each act changes the very
    // label that the conversion has just filled.
    const TAct acts[] = {
        {"undoes", [](TKZorvek& l) { l.Undo(); }},
        {"clears the label", [](TKZorvek& l) { l.Clear({TKZVClear::cleAll}, true); }},
        {"deletes the last item", [](TKZorvek& l) { l.DeleteItem(l.GetItem(l.ItemsCount()), true); }},
    };
    for (const TAct& act : acts) {
        SCOPED_TRACE(act.Name);
        TElementRun run;
        run.Write(QStringLiteral("a.eti"), TZVUnits::unMM, [](TZVLab& lab) {
            Placed<TZVText>(lab, 5, 5, 20, 10);
            Placed<TZVRect>(lab, 1, 1, 3, 2);
        });
        bool acted = false;
        int32_t whole = 0;
        run.Label.OnUndoRedoEvent = [&](void*, bool, bool) {
            // The act can raise this event again, and without the flag it would call itself.
            // Events that come while the label is still empty are passed over, as there is nothing
            // yet to undo or delete.
            if (acted || run.Label.ItemsCount() == 0) return;
            acted = true;
            // The count is taken before the act, which may lower it. It must be 2, the text and
            // the rectangle; 1 would mean that host code was let in between two elements.
            whole = run.Label.ItemsCount();
            act.Act(run.Label);
        };
        run.Go({QStringLiteral("a.eti")});
        // The handler refers to locals that are destroyed before run is, so it is taken off while
        // they still exist.
        run.Label.OnUndoRedoEvent = nullptr;
        ASSERT_TRUE(acted) << "host code ran with an item made";
        EXPECT_EQ(whole, 2) << "host code hears of the conversion once it is whole";
        EXPECT_EQ(run.Summary.Failed, 0) << run.Log.join(u'\n').toStdString();
    }
}
