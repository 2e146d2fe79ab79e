/*
 * Exercises whole-file replacement in a throwaway folder: the content read back, the permissions
 * kept, the files left beside the target, and the EInOutError raised when a size limit or an
 * absent folder stops the work.
 */
#include "platform/atomic_file.h"

#include "platform/exceptions.h"
#include "tests/platform/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a missing target fails the content checks
// instead of needing a check of its own.
QByteArray ReadAtomicTarget(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only the target is left: no ".part" file beside it.
QStringList FolderEntries(const QTemporaryDir& aDir) {
    // The part file's name starts with a dot, so without QDir::Hidden a leftover would not be
    // listed on Unix.
    return QDir(aDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(AtomicFile, WritesAndReplacesWholeFilesKeepingTheirPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.eti"));
    for (const bool sync : {false, true}) {
        WriteFileReplacing(path, "first", sync);
        EXPECT_EQ(ReadAtomicTarget(path), "first");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        // Compared as the file system reports them, since Qt may add flags for the current user to
        // those that were set.
        const QFileDevice::Permissions set = QFile::permissions(path);
        WriteFileReplacing(path, "second, longer", sync);
        EXPECT_EQ(ReadAtomicTarget(path), "second, longer");
        EXPECT_EQ(QFile::permissions(path), set);
        EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("label.eti")});
        // Lets the second round, with sync on, start by creating the file again.
        QFile::remove(path);
    }
    EXPECT_EQ(PartFileName(path), dir.filePath(QStringLiteral(".label.eti.part")));
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoPart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.eti"));
    WriteFileReplacing(path, "old", false);
    QString message;
    {
        // The block ends the limit's lifetime before the checks read the folder; 4096 bytes cannot
        // fit under 1024.
        const TFileSizeLimit limit(1024);
        try {
            WriteFileReplacing(path, QByteArray(4096, 'x'), false);
        } catch (const EInOutError& e) {
            message = e.Message();
        }
    }
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot write ") + path)) << message.toStdString();
    EXPECT_EQ(ReadAtomicTarget(path), "old");
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("label.eti")});
}

TEST(AtomicFile, MissingFoldersAreErrors) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing"));
    EXPECT_THROW(WriteFileReplacing(missing + QStringLiteral("/label.eti"), "x", false), EInOutError);
    EXPECT_NO_THROW(SyncFileSystemOf(dir.path()));
    EXPECT_THROW(SyncFileSystemOf(missing), EInOutError);
}
