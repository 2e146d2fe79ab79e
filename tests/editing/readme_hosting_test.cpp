#include "tests/core/data_test_helpers.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The README's section on hosting the designers.
QString HostingSection(const QString& aReadme) {
    const qsizetype start = aReadme.indexOf(QStringLiteral("\n## Hosting the designers\n"));
    if (start < 0) return {};
    const qsizetype end = aReadme.indexOf(QStringLiteral("\n## "), start + 1);
    return aReadme.mid(start, end < 0 ? -1 : end - start);
}

// The C++ blocks of a text, each without the indentation of its fence.
QList<QStringList> CppBlocks(const QString& aText) {
    QList<QStringList> blocks;
    QStringList* block = nullptr;
    qsizetype indent = 0;
    for (const QString& line : aText.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!block && trimmed == QStringLiteral("```cpp")) {
            indent = line.indexOf(u'`');
            blocks.append(QStringList());
            block = &blocks.last();
        } else if (block && trimmed == QStringLiteral("```")) {
            block = nullptr;
        } else if (block) {
            block->append(line.mid(indent));
        }
    }
    return blocks;
}

}  // namespace

// Each block names its file in its first line; each run of lines between
// "// ..." stands in that file as it is, so the examples cannot go stale.
TEST(ReadmeHosting, EveryExcerptStandsInTheFileItNames) {
    const QDir root(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../.."));
    const QString section = HostingSection(QString::fromUtf8(ReadTestFile(root.filePath(QStringLiteral("README.md")))));
    const QList<QStringList> blocks = CppBlocks(section);
    EXPECT_GE(blocks.size(), 8) << "the section or its examples are missing";
    const QRegularExpression fileLine(QStringLiteral("^// ([\\w/.-]+)$"));
    for (const QStringList& block : blocks) {
        const QRegularExpressionMatch named = fileLine.match(block.value(0));
        ASSERT_TRUE(named.hasMatch()) << "a block names no file: " << block.value(0).toStdString();
        const QString source = QString::fromUtf8(ReadTestFile(root.filePath(named.captured(1))));
        QStringList run;
        const auto expectRun = [&] {
            const QString text = run.join(u'\n');
            EXPECT_TRUE(source.contains(text)) << named.captured(1).toStdString() << " lacks:\n" << text.toStdString();
            run.clear();
        };
        for (qsizetype i = 1; i < block.size(); ++i) {
            if (block[i] == QStringLiteral("// ...")) {
                expectRun();
                continue;
            }
            run.append(block[i]);
        }
        expectRun();
    }
}
