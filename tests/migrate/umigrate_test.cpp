#include "component/kzv_vcl.h"
#include "component/widget_ui_services.h"
#include "legacy/zvlab.h"
#include "migrate/umigrate.h"
#include "platform/ini_file.h"
#include "platform/ui_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// Windows need the application object, and so do the fonts the labels measure with.
class TApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureApplication(); }
};

const auto* const kApplicationEnvironment = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

class MigrateWindow : public ::testing::Test {
protected:
    QLineEdit& Edit(TfMain& aWindow, const char* aName) { return *aWindow.findChild<QLineEdit*>(QLatin1String(aName)); }
    QTemporaryDir fProgram;
    QString fAppPath = fProgram.path() + u'/';
};

}  // namespace

TEST_F(MigrateWindow, StartsFromTheDefaultsWithoutAnOptionsFile) {
    TfMain window(fAppPath);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ZORVEK VCL Files migration from < 3 to 3.0"));
    EXPECT_EQ(Edit(window, "edFolderPrev").text(), fAppPath);
    EXPECT_EQ(Edit(window, "edFolder30").text(), fAppPath);
    EXPECT_EQ(Edit(window, "edPathImage").text(), QString());
    EXPECT_EQ(Edit(window, "edFilterOld").text(), QStringLiteral("*.eti"));
    EXPECT_EQ(Edit(window, "edFilterNew").text(), QStringLiteral(".eti"));
    EXPECT_EQ(Edit(window, "edPrefix").text(), QString());
    EXPECT_EQ(Edit(window, "edSuffix").text(), QStringLiteral("_3_0"));
    EXPECT_TRUE(window.findChild<QPlainTextEdit*>(QStringLiteral("memInfo"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("- Select the folder where ZORVEK files")));
}

TEST_F(MigrateWindow, FoldersEndInASeparatorAndTheImagesFolderDropsIt) {
    TfMain window(fAppPath);
    QLineEdit& folder = Edit(window, "edFolder30");
    folder.setText(QStringLiteral("/data/new"));
    EXPECT_EQ(folder.text(), QStringLiteral("/data/new/"));
    folder.setText(QString());
    EXPECT_EQ(folder.text(), QString());

    QLineEdit& images = Edit(window, "edPathImage");
    images.setText(QStringLiteral("/data/img/"));
    EXPECT_EQ(window.KZorvek().ImageFolder(), QStringLiteral("/data/img"));
    EXPECT_EQ(images.text(), QStringLiteral("/data/img/"));
    images.setText(QStringLiteral("/data/pictures"));
    EXPECT_EQ(window.KZorvek().ImageFolder(), QStringLiteral("/data/pictures"));
    images.clear();
    EXPECT_EQ(window.KZorvek().ImageFolder(), QStringLiteral("/data/pictures"));
}

TEST_F(MigrateWindow, ClosingWritesTheSevenKeys) {
    {
        TfMain window(fAppPath);
        Edit(window, "edFolderPrev").setText(QStringLiteral("/old"));
        Edit(window, "edPrefix").setText(QStringLiteral("new_"));
    }
    const TMemIniFile ini(fAppPath + QStringLiteral("options.ini"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("opciones")),
              (QStringList{QStringLiteral("preversion"), QStringLiteral("newversion"), QStringLiteral("pathimg"),
                           QStringLiteral("filterold"), QStringLiteral("filternew"), QStringLiteral("edPrefix"),
                           QStringLiteral("edSuffix")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("opciones"), QStringLiteral("preversion"), QString()),
              QStringLiteral("/old/"));
    TfMain again(fAppPath);
    EXPECT_EQ(Edit(again, "edPrefix").text(), QStringLiteral("new_"));
}

TEST_F(MigrateWindow, OnlyBitmapReachesTheLegacyLabelAtOnce) {
    TfMain window(fAppPath);
    auto* box = window.findChild<QCheckBox*>(QStringLiteral("ckOnlyBitmap"));
    box->setChecked(true);
    EXPECT_TRUE(window.ZVLab().OnlyBitmap());
    box->setChecked(false);
    EXPECT_FALSE(window.ZVLab().OnlyBitmap());
}

TEST_F(MigrateWindow, TheRunChecksItsFoldersAndAsksFirst) {
    TRecordingUIServices ui;
    SetUIServices(&ui);
    TfMain window(fAppPath);
    Edit(window, "edFolderPrev").setText(QStringLiteral("relative"));
    window.butMigrateClick();
    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("You need to specify a valid previous files folder")});
    Edit(window, "edFolderPrev").setText(fAppPath);
    window.butMigrateClick();
    EXPECT_EQ(ui.Messages().last(),
              QStringLiteral("No files matching your search criteria were found in the previous versions folder"));
    TZVLab().SaveToFile(fAppPath + QStringLiteral("one.eti"));
    const QString log = window.findChild<QPlainTextEdit*>(QStringLiteral("memInfo"))->toPlainText();
    window.butMigrateClick();  // answered No
    EXPECT_EQ(ui.Questions(), QStringList{QStringLiteral("Update 1 files from previous version to 3.0?")});
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("memInfo"))->toPlainText(), log);
    ui.SetAnswer(true);
    window.butMigrateClick();
    EXPECT_TRUE(window.findChild<QPlainTextEdit*>(QStringLiteral("memInfo"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("file --> one.eti converted")));
    SetUIServices(nullptr);
}

TEST(MigrateProgram, WithoutADisplayItSaysSoAndEnds) {
    QProcess program;
    program.setProcessEnvironment(QProcessEnvironment());
    program.start(QStringLiteral(KZV_MIGRATE_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
    EXPECT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("needs a display"));
}

// The program asks through message boxes: Yes is the only answer that runs.
TEST(MigrateProgram, QuestionsAreMessageBoxesAnsweredYesOrNo) {
    TWidgetUIServices services;
    for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("Update 2 files?"));
            box->button(button)->click();
        });
        EXPECT_EQ(services.Confirm(QStringLiteral("Update 2 files?")), button == QMessageBox::Yes);
    }
}
