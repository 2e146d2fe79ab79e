/*
 * Drives the migration window the way a user does: typing and pasting folders, clicking the
 * button, closing during a run, and reopening to see what was kept. The fixture gives a test its
 * own temporary program folder, so the options file written when one window goes away is what the
 * next window on that folder reads. Messages and questions go to a recorder installed through
 * SetUIServices, which is shared by the whole program and has to be reset before the recorder is
 * destroyed. The run tests fill an old folder, call butMigrateClick and then read the memo and the
 * new folder. The last tests start the real program without a display and answer real message
 * boxes.
 */
#include "component/kzv_vcl.h"
#include "component/widget_ui_services.h"
#include "legacy/zvimage.h"
#include "legacy/zvlab.h"
#include "legacy/zvline.h"
#include "migrate/umigrate.h"
#include "platform/ini_file.h"
#include "platform/ui_services.h"
#include "tests/component/on_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// GoogleTest makes a new fixture object for each test, so options files do not carry over between
// tests, only between windows of the same test.
class MigrateWindow : public ::testing::Test {
protected:
    // The result of findChild is dereferenced unchecked, so the name must be the exact object name
    // of an edit in the window.
    QLineEdit& Edit(TfMain& aWindow, const char* aName) { return *aWindow.findChild<QLineEdit*>(QLatin1String(aName)); }
    // This has to stay above fAppPath, whose initialiser asks it for the path. The folder is
    // removed when the fixture is destroyed.
    QTemporaryDir fProgram;
    QString fAppPath = fProgram.path() + u'/';
};

}  // namespace

TEST_F(MigrateWindow, StartsFromTheDefaultsWithoutAnOptionsFile) {
    TfMain window(fAppPath);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ZORVEK VCL Files migration from < 3 to 3.0"));
    // Both folder edits fall back to the program folder, while the images folder stays empty.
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

// Typed key by key, a folder gets its one separator when the edit is left (or
// the run reads it), never while typing; pasted and read folders get it too.
TEST_F(MigrateWindow, TypedFoldersGetOneSeparatorWhenLeft) {
    struct Case {
        const char* Name;
        QString Typed;
        Qt::Key Leave;  // Key_unknown: the run reads the edit
        QString Expected;
    };
    const Case cases[] = {
        {"left by Tab", QStringLiteral("/srv/x"), Qt::Key_Tab, QStringLiteral("/srv/x/")},
        {"left by Enter", QStringLiteral("/srv/x"), Qt::Key_Return, QStringLiteral("/srv/x/")},
        {"typed with its separator", QStringLiteral("/srv/x/"), Qt::Key_Tab, QStringLiteral("/srv/x/")},
        {"cleared", QString(), Qt::Key_Tab, QString()},
        {"read by the run", QStringLiteral("/srv/x"), Qt::Key_unknown, QStringLiteral("/srv/x/")},
    };
    // In the last case the click goes as far as searching the program folder, which holds no
    // legacy labels, and the message about that goes to this recorder instead of opening a box.
    TRecordingUIServices ui;
    SetUIServices(&ui);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TfMain window(fAppPath);
        window.show();
        // Keyboard focus takes effect only in an active window, and without focus the edit would
        // have nothing to lose when Tab is pressed.
        QApplication::setActiveWindow(&window);
        QLineEdit& folder = Edit(window, "edFolder30");
        folder.setFocus();
        // The edit is never empty at this point: it holds the program folder, or the folder of the
        // previous case, which that window saved as it was destroyed. It is emptied by keys, as a
        // user would do it.
        folder.selectAll();
        QTest::keyClick(&folder, Qt::Key_Backspace);
        for (const QChar key : c.Typed) {
            QTest::keyClicks(&folder, QString(key));
            // After each key the text must still be a beginning of what is typed. A separator
            // added too early, such as /s/ after typing /s, would fail here.
            ASSERT_TRUE(c.Typed.startsWith(folder.text())) << folder.text().toStdString();
        }
        EXPECT_EQ(folder.text(), c.Typed);
        // No key is pressed in this case, so the edit keeps its focus and the run itself has to
        // add the separator.
        if (c.Leave == Qt::Key_unknown)
            window.butMigrateClick();
        else
            QTest::keyClick(&folder, c.Leave);
        EXPECT_EQ(folder.text(), c.Expected);
    }
    // The recorder is a local, so the shared pointer is cleared before it goes out of scope.
    SetUIServices(nullptr);
}

TEST_F(MigrateWindow, PastedAndReadFoldersEndInASeparator) {
    {
        // The file is written out before the window is built, because the options are read during
        // construction. The folder is stored without its separator, as someone editing the file by
        // hand might leave it.
        TMemIniFile ini(fAppPath + QStringLiteral("options.ini"), TIniEncoding::Utf8);
        ini.WriteString(QStringLiteral("opciones"), QStringLiteral("preversion"), QStringLiteral("/old"));
        ini.UpdateFile();
    }
    TfMain window(fAppPath);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(Edit(window, "edFolderPrev").text(), QStringLiteral("/old/"));
    QLineEdit& folder = Edit(window, "edFolder30");
    folder.setFocus();
    folder.clear();
    QApplication::clipboard()->setText(QStringLiteral("/data/pasted"));
    QTest::keyClick(&folder, Qt::Key_V, Qt::ControlModifier);
    // Pasting alone changes nothing in the text; the separator comes when the edit is left by Tab
    // below.
    EXPECT_EQ(folder.text(), QStringLiteral("/data/pasted"));
    QTest::keyClick(&folder, Qt::Key_Tab);
    EXPECT_EQ(folder.text(), QStringLiteral("/data/pasted/"));
}

TEST_F(MigrateWindow, TheImagesFolderDropsItsSeparator) {
    TfMain window(fAppPath);
    QLineEdit& images = Edit(window, "edPathImage");
    // The label gets the folder as soon as the text changes, without the edit being left. Only the
    // label's copy loses the separator; the edit keeps what was entered.
    images.setText(QStringLiteral("/data/img/"));
    EXPECT_EQ(window.KZorvek().ImageFolder(), QStringLiteral("/data/img"));
    EXPECT_EQ(images.text(), QStringLiteral("/data/img/"));
    images.setText(QStringLiteral("/data/pictures"));
    EXPECT_EQ(window.KZorvek().ImageFolder(), QStringLiteral("/data/pictures"));
    // Emptying the edit does not empty the label's folder: the last one entered, /data/pictures,
    // stays in force.
    images.clear();
    EXPECT_EQ(window.KZorvek().ImageFolder(), QStringLiteral("/data/pictures"));
}

TEST_F(MigrateWindow, ClosingWritesTheSevenKeys) {
    {
        // The window is destroyed at the end of this block, and that writes the options. setText
        // does not leave the edit, yet the file holds /old/, so saving completes the folder too.
        TfMain window(fAppPath);
        Edit(window, "edFolderPrev").setText(QStringLiteral("/old"));
        Edit(window, "edPrefix").setText(QStringLiteral("new_"));
    }
    const TMemIniFile ini(fAppPath + QStringLiteral("options.ini"));
    // The comparison covers the order of the keys as well as their spelling, and the edits that
    // were not touched are written along with the two that were.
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
    // The checks stop at the first that fails: a relative folder ends the click before any file is
    // looked for, and an empty search ends it before the question is asked.
    Edit(window, "edFolderPrev").setText(QStringLiteral("relative"));
    window.butMigrateClick();
    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("You need to specify a valid previous files folder")});
    Edit(window, "edFolderPrev").setText(fAppPath);
    window.butMigrateClick();
    // Messages accumulate in the recorder, so the newest is read; the first refusal is still in
    // the list.
    EXPECT_EQ(ui.Messages().last(),
              QStringLiteral("No files matching your search criteria were found in the previous versions folder"));
    TZVLab().SaveToFile(fAppPath + QStringLiteral("one.eti"));
    // The memo's text is kept so that the check after the answer No can show that refusing leaves
    // it untouched.
    const QString log = window.findChild<QPlainTextEdit*>(QStringLiteral("memInfo"))->toPlainText();
    window.butMigrateClick();  // answered No
    EXPECT_EQ(ui.Questions(), QStringList{QStringLiteral("Update 1 files from previous version to 3.0?")});
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("memInfo"))->toPlainText(), log);
    ui.SetAnswer(true);
    window.butMigrateClick();
    // The log starts at the very top of the memo, so a run that goes ahead replaces the
    // instructions instead of adding to them.
    EXPECT_TRUE(window.findChild<QPlainTextEdit*>(QStringLiteral("memInfo"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("file --> one.eti converted")));
    SetUIServices(nullptr);
}

// At 96 dpi with the installed fonts every text shows whole: captions and
// buttons within their boxes, boxes within the window, the instructions
// without scrolling.
TEST_F(MigrateWindow, EveryTextShowsInFull) {
    TfMain window(fAppPath);
    window.show();
    // Showing the window only queues part of its layout work; the pending events are handled
    // before positions are measured.
    QCoreApplication::processEvents();
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // findChildren also returns nested widgets, such as the inner parts of the memo. Only
        // direct children are checked, because their geometry is in the window's own coordinates
        // and can be compared with its rectangle.
        if (!child->isVisible() || child->parentWidget() != &window) continue;
        SCOPED_TRACE(child->objectName().toStdString());
        EXPECT_TRUE(window.rect().contains(child->geometry()));
        EXPECT_EQ(TOnScreenShot::CutText(*child), std::nullopt);
    }
    auto* info = window.findChild<QPlainTextEdit*>(QStringLiteral("memInfo"));
    // A scroll bar whose maximum is 0 has nowhere to go, so the whole text fits in the memo.
    EXPECT_EQ(info->verticalScrollBar()->maximum(), 0);
    // Each point is one paragraph: no line of the memo starts with a word cut off from its sentence.
    EXPECT_EQ(info->document()->blockCount(), 9);
}

// What a user sees: the instructions, captions, edits and buttons whole inside
// the window, and both logos drawn rather than left as empty boxes.
TEST_F(MigrateWindow, OnScreenEveryTextShowsInFull) {
    SKIP_UNLESS_ON_SCREEN();
    TfMain window(fAppPath);
    TOnScreenShot shot(window);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    auto* info = window.findChild<QPlainTextEdit*>(QStringLiteral("memInfo"));
    EXPECT_EQ(info->verticalScrollBar()->maximum(), 0);
    // cursorRect is given in viewport coordinates, so the bottom of the last paragraph can be held
    // directly against the viewport's height.
    const QRect lastLine = info->cursorRect(QTextCursor(info->document()->lastBlock()));
    EXPECT_LE(lastLine.bottom(), info->viewport()->height());
    const QColor blue(0x1F, 0x4E, 0x79), orange(0xFF, 0x80, 0x00);
    const QWidget& mark = *window.findChild<QWidget*>(QStringLiteral("imgZorvek"));
    shot.ExpectColor(mark, {10, 60}, blue);
    shot.ExpectColor(mark, {60, 8}, blue);
    const QWidget& name = *window.findChild<QWidget*>(QStringLiteral("imgLogo"));
    // Only pixels of exactly one of the two colours count. Smoothed edges have mixed colours and
    // are left out, which is why the check asks for more than a minimum and not for an exact
    // number.
    int inked = 0;
    for (int x = 0; x < name.width(); ++x)
        for (int y = 0; y < name.height(); ++y)
            if (const QColor c = shot.ColorAt(name, {x, y}); c == blue || c == orange) ++inked;
    EXPECT_GT(inked, 200);
}

// A legacy label of a line, saved into aFolder as aName.
void WriteLineLabel(const QString& aFolder, const QString& aName) {
    TZVLab lab;
    auto line = std::make_unique<TZVLine>(lab);
    line->SetX2(10);
    lab.AddElement(std::move(line), false);
    // Folder and name are joined as they are, so aFolder has to end with a separator.
    lab.SaveToFile(aFolder + aName);
}

// A folder of legacy labels and a window pointed at it, answering Yes.
class MigrateWindowRun : public MigrateWindow {
protected:
    void SetUp() override {
        // The new folder has to be created as well: a run into a missing one fails every file.
        QDir(fAppPath).mkdir(QStringLiteral("old"));
        QDir(fAppPath).mkdir(QStringLiteral("new"));
        fUI.SetAnswer(true);
        SetUIServices(&fUI);
    }
    // GoogleTest calls this after the test body, also when an assertion has ended it early, and
    // before fUI is destroyed, so the shared pointer does not outlive the recorder.
    void TearDown() override { SetUIServices(nullptr); }
    void PointAtFolders(TfMain& aWindow) {
        Edit(aWindow, "edFolderPrev").setText(fOld);
        Edit(aWindow, "edFolder30").setText(fNew);
    }
    QString Log(TfMain& aWindow) {
        return aWindow.findChild<QPlainTextEdit*>(QStringLiteral("memInfo"))->toPlainText();
    }
    // Base class members are initialised first, so fAppPath is ready here. Both paths keep the
    // closing separator that the helpers rely on.
    QString fOld = fAppPath + QStringLiteral("old/");
    QString fNew = fAppPath + QStringLiteral("new/");
    TRecordingUIServices fUI;
};

// Nothing waits for a person: the missing picture is the failed file's reason.
TEST_F(MigrateWindowRun, AMissingPictureIsLoggedWithoutABox) {
    {
        TZVLab lab;
        auto image = std::make_unique<TZVImage>(lab);
        image->SetX2(20);
        image->SetY2(20);
        // The element stores only a name for which there is no file, so the label can be saved and
        // the lack of the picture matters when it is converted.
        image->SetFileImage(QStringLiteral("C:\\pictures\\gone.png"));
        lab.AddElement(std::move(image), false);
        lab.SaveToFile(fOld + QStringLiteral("a.eti"));
    }
    WriteLineLabel(fOld, QStringLiteral("b.eti"));
    TfMain window(fAppPath);
    PointAtFolders(window);
    // Whatever was recorded up to here is dropped, so the check below speaks only of the run.
    fUI.ClearMessages();
    window.butMigrateClick();
    EXPECT_EQ(fUI.Messages(), QStringList());
    const QStringList log = Log(window).split(u'\n');
    // Guards the indexes below. The lines are the failed file, its reason, the converted file and
    // the closing count, so b.eti converts although the file before it failed.
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log[0], QStringLiteral("Error reading and creating file a.eti"));
    EXPECT_TRUE(log[1].contains(QStringLiteral("gone.png")) && log[1].contains(QStringLiteral("not found")))
        << log[1].toStdString();
    EXPECT_EQ(log[2], QStringLiteral("file --> b.eti converted"));
}

// Clicks MIGRATE whenever a legacy file starts loading, as a user may while a run goes.
class TClickingUIServices : public TRecordingUIServices {
public:
    QPushButton* Button = nullptr;
    void SetBusyCursor(bool aBusy) override {
        TRecordingUIServices::SetBusyCursor(aBusy);
        // Only the start of busy work triggers a click, and nothing happens until a test sets
        // Button, so the recorder behaves as usual before and after the run.
        if (!aBusy || !Button) return;
        const QPointF centre = QRectF(Button->rect()).center();
        // The events are posted and not sent, so they arrive when the run next lets events
        // through, as a real click would. The event queue takes ownership of them and deletes
        // them.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(Button, new QMouseEvent(type, centre, Button->mapToGlobal(centre),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
};

// During a run the window reacts, but its button and edits do not: a click
// there starts nothing, then or afterwards.
TEST_F(MigrateWindowRun, AClickDuringARunStartsNothing) {
    // The number is padded to two digits, giving l00.eti and l01.eti, so that sorting by name
    // follows the numbers.
    for (int i = 0; i < 2; ++i) WriteLineLabel(fOld, QStringLiteral("l%1.eti").arg(i, 2, 10, QLatin1Char('0')));
    TfMain window(fAppPath);
    PointAtFolders(window);
    window.show();
    QApplication::setActiveWindow(&window);
    auto* button = window.findChild<QPushButton*>(QStringLiteral("butMigrate"));
    TClickingUIServices clicking;
    clicking.SetAnswer(true);
    SetUIServices(&clicking);
    int reacted = 0;
    QTimer during;
    // With an interval of 0 the timer fires whenever events are processed. During the run that
    // happens only if the run itself lets events through, so the count also proves that the window
    // stays responsive.
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (!window.Running()) return;
        ++reacted;
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(Edit(window, "edFolder30").isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Return);
    });
    during.start(0);
    // The button is set just before the run and cleared right after it, which limits the posted
    // clicks to the run.
    clicking.Button = button;
    window.butMigrateClick();
    clicking.Button = nullptr;
    during.stop();
    // Clicks still waiting in the queue are delivered now, when the button works again. One that
    // had been held back would start a second run and add a second question to the list checked
    // below.
    QCoreApplication::processEvents();
    EXPECT_GT(reacted, 0);
    EXPECT_EQ(clicking.Questions(), QStringList{QStringLiteral("Update 2 files from previous version to 3.0?")});
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(Log(window).endsWith(QStringLiteral("2 files: 2 converted, 0 converted with skips, 0 failed")));
}

// Closing during a run ends it after the current file; nothing is left half-written.
TEST_F(MigrateWindowRun, ClosingDuringARunStopsIt) {
    // Twenty files keep the run going long enough for the close to arrive before the last one; the
    // check that fewer than 20 were converted depends on it.
    for (int i = 0; i < 20; ++i) WriteLineLabel(fOld, QStringLiteral("l%1.eti").arg(i, 2, 10, QLatin1Char('0')));
    TfMain window(fAppPath);
    PointAtFolders(window);
    window.show();
    // This is queued before the click and fires once the run processes events, so the window
    // closes in the middle of the run and not before it.
    QTimer::singleShot(0, &window, [&] { window.close(); });
    window.butMigrateClick();
    EXPECT_FALSE(window.isVisible());
    const QStringList log = Log(window).split(u'\n');
    // The pattern ends at the word converted, so files converted with skips and the closing count
    // are not included.
    const qsizetype done = log.filter(QRegularExpression(QStringLiteral("^file --> .* converted$"))).size();
    ASSERT_FALSE(log.filter(QStringLiteral("Stopped: ")).isEmpty()) << Log(window).toStdString();
    EXPECT_LT(done, 20);
    // A converted file leaves two outputs, binary and JSON, so 3 conversions must leave 6 files.
    // Hidden files are listed too, so a leftover whose name starts with a dot would break the
    // count.
    EXPECT_EQ(QDir(fNew).entryList(QDir::Files | QDir::Hidden).size(), 2 * done);
}

// The options file is UTF-8: any folder name comes back as it was.
TEST_F(MigrateWindow, AFolderOfAnyScriptSurvivesClosingAndReopening) {
    // The name mixes an accented letter, a space and Japanese characters. It already ends in a
    // separator, so nothing is added and the text must come back exactly; the folder need not
    // exist.
    const QString folder = QStringLiteral("/srv/\u00C9tiq \u65E5\u672C/");
    {
        TfMain window(fAppPath);
        Edit(window, "edFolderPrev").setText(folder);
    }
    TfMain again(fAppPath);
    EXPECT_EQ(Edit(again, "edFolderPrev").text(), folder);
}

// A damaged options file gives the defaults; one that cannot be written is lost, not fatal.
TEST_F(MigrateWindow, ABadOptionsFileNeitherStopsTheWindowNorItsClosing) {
    QFile file(fAppPath + QStringLiteral("options.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The section header lacks its closing bracket, so the key below it belongs to no valid
    // section and /x/ must not reach the edit.
    file.write("[opciones\npreversion=/x/\n");
    file.close();
    {
        TfMain window(fAppPath);
        EXPECT_EQ(Edit(window, "edFolderPrev").text(), fAppPath);
        // The folder becomes read-only while the window is still open, so the saving done as the
        // block ends has to cope with that.
        QFile::setPermissions(fAppPath, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Write permission is given back so that the temporary folder can be deleted when the fixture
    // goes away.
    QFile::setPermissions(fAppPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(MigrateProgram, WithoutADisplayItSaysSoAndEnds) {
    QProcess program;
    // An empty environment hides the variables through which a program finds its display, even
    // when the test itself runs on a desktop.
    program.setProcessEnvironment(QProcessEnvironment());
    program.start(QStringLiteral(KZV_MIGRATE_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    // The output is trimmed before it is split; otherwise the closing line break would count as a
    // second, empty line.
    const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
    EXPECT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("needs a display"));
}

// The program asks through message boxes: Yes is the only answer that runs.
TEST(MigrateProgram, QuestionsAreMessageBoxesAnsweredYesOrNo) {
    TWidgetUIServices services;
    for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
        // Confirm does not return until the box is answered, so the answer is scheduled beforehand
        // and runs inside the box's own event loop. The button is captured by value, and the box
        // is checked for null because another widget, or none, could be the active one.
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("Update 2 files?"));
            box->button(button)->click();
        });
        EXPECT_EQ(services.Confirm(QStringLiteral("Update 2 files?")), button == QMessageBox::Yes);
    }
}
