/*
 * Checks that saving a label as SVG is all or nothing: a write that fails partway leaves the
 * earlier file's bytes alone and no extra file beside it, and a later save succeeds.
 */
#include "core/kzv_base_measure.h"
#include "platform/exceptions.h"
#include "tests/core/svg_xml.h"
#include "tests/core/test_label.h"
#include "tests/platform/file_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LabelSvgFile, ASaveThatRunsOutOfRoomLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.svg"));
    TTestLabel label;
    label.SaveSVG(path, TKZVExportSVG::svCurrentUnit, 1, false);
    const QByteArray old = FileContents(path);
    ASSERT_TRUE(IsWellFormedXml(QString::fromUtf8(old)));
    label.Measure().SetPaperWidth(123);
    {
        // Half the old size cannot hold the new document, which differs only in its paper width.
        // The limit ends with this scope, so the last save has room again.
        const TFileSizeLimit full(old.size() / 2);
        EXPECT_THROW(label.SaveSVG(path, TKZVExportSVG::svCurrentUnit, 1, false), Exception);
    }
    EXPECT_EQ(FileContents(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("label.svg")});
    label.SaveSVG(path, TKZVExportSVG::svCurrentUnit, 1, false);
    EXPECT_TRUE(FileContents(path).contains("width=\"123mm\"")) << FileContents(path).toStdString();
}

}  // namespace
