/*
 * Checks that a whole-file write either replaces the old contents completely or fails with an
 * error and leaves them untouched.
 */
#include "platform/whole_file.h"
#include "tests/platform/file_helpers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(WholeFile, ReplacesTheFileOrLeavesItAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bin"));
    QString error;
    ASSERT_TRUE(KZVWriteWholeFile(path, "old contents", error)) << error.toStdString();
    ASSERT_TRUE(KZVWriteWholeFile(path, "new", error)) << error.toStdString();
    EXPECT_EQ(FileContents(path), "new");
    {
        // A disk that fills up takes the first 10 bytes only.
        const TFileSizeLimit full(10);
        // The limit ends with this block, so the checks after it run without it.
        EXPECT_FALSE(KZVWriteWholeFile(path, QByteArray(100, 'x'), error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileContents(path), "new");
    EXPECT_FALSE(KZVWriteWholeFile(dir.filePath(QStringLiteral("none/b.bin")), "b", error));
    // Neither failed write may leave anything behind, be it a partial file or the missing folder
    // "none".
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("a.bin")});
}

}  // namespace
