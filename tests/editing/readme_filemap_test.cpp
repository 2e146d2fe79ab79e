#include "tests/core/data_test_helpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The folders whose files the README maps to their windows and operations.
constexpr const char* kMappedFolders[] = {"editing", "legacy-ui"};

QDir SourceRoot() { return QDir(QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../.."))); }

// Every path of a mapped folder that the README names in backticks.
QSet<QString> MappedPaths() {
    const QString readme = QString::fromUtf8(ReadTestFile(SourceRoot().filePath(QStringLiteral("README.md"))));
    const QRegularExpression code(QStringLiteral("`([^`\\n]+)`"));
    QSet<QString> paths;
    for (const QRegularExpressionMatch& span : code.globalMatch(readme))
        for (const char* folder : kMappedFolders)
            if (span.captured(1).startsWith(QLatin1String(folder) + u'/')) paths.insert(span.captured(1));
    return paths;
}

}  // namespace

TEST(ReadmeFileMap, EveryNamedFileExists) {
    const QSet<QString> paths = MappedPaths();
    EXPECT_FALSE(paths.isEmpty()) << "the README names no file of the mapped folders";
    for (const QString& path : paths)
        EXPECT_TRUE(QFileInfo::exists(SourceRoot().filePath(path)))
            << "README.md names a missing " << path.toStdString();
}

// A file added to either folder needs its row in "Where each window lives".
TEST(ReadmeFileMap, EveryHeaderAndSourceIsNamed) {
    const QSet<QString> paths = MappedPaths();
    const QDir root = SourceRoot();
    int files = 0;
    for (const char* folder : kMappedFolders) {
        QDirIterator it(root.filePath(QLatin1String(folder)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = root.relativeFilePath(it.next());
            ++files;
            EXPECT_TRUE(paths.contains(path)) << "README.md does not name " << path.toStdString();
        }
    }
    EXPECT_GT(files, 0) << "no sources found under " << root.path().toStdString();
}
