/*
 * Checks the JSON dialog: which texts OK accepts, what IniDialog and Format show, how files in
 * several encodings load, and which keys close it. Text enters through IniDialog, the memo or a
 * loaded file; it stays in the memo as it is until Format indents it, while Json() returns the
 * compact form. Invalid text is reported through the scripted services, whose recorded messages
 * the tests compare.
 */
#include "editing/kzv_edjson.h"
#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"
#include "tests/editing/kzv_dialog_script.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An object nested aDepth levels deep: {"a":{"a":...{}...}}.
QString EdJsonNested(int aDepth) {
    // A depth of 3 gives {"a":{"a":{}}}: the opening part is repeated twice, then comes the
    // innermost pair, then two closing braces. aDepth must be at least 1, as the empty object is
    // itself a level.
    return QString("{\"a\":").repeated(aDepth - 1) + "{}" + QString("}").repeated(aDepth - 1);
}

TEST(TFJsonData, OkAcceptsOnlyAnObjectAndHandsItBackCompact) {
    struct Case {
        const char* name;
        QString memo;
        int result;  // -1: stays open
        QString json;
    };
    // An empty memo closes the dialog as rejected and without a message, while invalid text keeps
    // it open. The two nested rows bracket a depth limit: 100 levels pass and 600 are refused,
    // although both are well formed.
    const Case cases[] = {
        {"empty memo", "", QDialog::Rejected, ""},
        {"top-level array", "[1, 2]", -1, ""},
        {"plain value", "5", -1, ""},
        {"parse error", "{\"a\": ", -1, ""},
        {"nested 600 deep", EdJsonNested(600), -1, ""},
        {"nested 100 deep", EdJsonNested(100), QDialog::Accepted, EdJsonNested(100)},
        {"indented", "{\n    \"a\": 1,\n    \"b\": [\n        true,\n        \"x y\"\n    ]\n}", QDialog::Accepted,
         "{\"a\":1,\"b\":[true,\"x y\"]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZVDialogScript script;
        TFJsonData dialog;
        dialog.IniDialog("");
        const TKZVDialogEnd end(dialog);
        dialog.show();
        ControlByName<QPlainTextEdit>(dialog, "MemJson")->setPlainText(c.memo);
        ControlByName<QPushButton>(dialog, "btnOkBtn")->click();
        EXPECT_EQ(end.Result, c.result);
        EXPECT_EQ(script.Services.Messages(), c.result == -1 ? QStringList{"JSON is not valid"} : QStringList{});
        EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "MemJson")->toPlainText(), c.memo) << "the text stays as typed";
        // Every row that is not accepted expects an empty string, so a caller never receives the
        // invalid text.
        EXPECT_EQ(dialog.Json(), c.json);
    }
}

TEST(TFJsonData, IniShowsAnObjectIndentedAndNothingElse) {
    struct Case {
        QString json;
        QString memo;
    };
    // A top-level array is valid JSON but no object, so it leaves the memo as empty as broken text
    // does.
    const Case cases[] = {
        {"{\"a\":1,\"b\":{\"c\":\"d\"}}", "{\n  \"a\": 1,\n  \"b\": {\n    \"c\": \"d\"\n  }\n}"},
        {"[1]", ""},
        {"{\"a\":", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        TFJsonData dialog;
        dialog.IniDialog(c.json);
        EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "MemJson")->toPlainText(), c.memo) << c.json.toStdString();
        EXPECT_EQ(ControlByName<QPushButton>(dialog, "butLoad")->text(), "  Load Json");
        EXPECT_EQ(ControlByName<QPushButton>(dialog, "butFormat")->text(), "Format");
        EXPECT_EQ(dialog.windowTitle(), "JSON Data");
    }
}

TEST(TFJsonData, FormatIndentsAValidTextAndKeepsAnInvalidOne) {
    TKZVDialogScript script;
    TFJsonData dialog;
    ControlByName<QPlainTextEdit>(dialog, "MemJson")->setPlainText("{\"a\":[1,2]}");
    ControlByName<QPushButton>(dialog, "butFormat")->click();
    EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "MemJson")->toPlainText(), "{\n  \"a\": [\n    1,\n    2\n  ]\n}");
    ControlByName<QPlainTextEdit>(dialog, "MemJson")->setPlainText("{\"a\":[1,2]");
    ControlByName<QPushButton>(dialog, "butFormat")->click();
    EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "MemJson")->toPlainText(), "{\"a\":[1,2]");
    // Two clicks but one message: formatting the valid text reports nothing.
    EXPECT_EQ(script.Services.Messages(), QStringList{"JSON is not valid"});
}

TEST(TFJsonData, ALoadedFileStaysAsItIsUntilFormatOrOk) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The double blanks and the CR LF are deliberate, since they would vanish if loading
    // reformatted the text. The accented letters take two bytes each in UTF-8 and one in the 8-bit
    // row, which shows whether the encoding was recognised. The mark FF FE announces little-endian
    // UTF-16, and utf16() gives the host's byte order, so that row expects a little-endian host.
    const QByteArray text = "{ \"Name\":  \"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\",\r\n  \"n\": 2 }";
    const Case cases[] = {
        {"UTF-8", text},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text},
        {"8-bit", "{ \"Name\":  \"Cr\xE8me br\xFBl\xE9\",\r\n  \"n\": 2 }"},
        {"UTF-16 with its mark",
         QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(QString::fromUtf8(text).utf16()),
                                                QString::fromUtf8(text).size() * 2)},
    };
    // The same for every encoding: blanks are kept, and the line break reads back as a single \n
    // from the memo.
    const QString shown = QString::fromUtf8("{ \"Name\":  \"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\",\n  \"n\": 2 }");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("data.json");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes the bytes to disk before the dialog opens the file.
        file.close();
        TKZVDialogScript script({TUIAnswer::Ok(path)});
        TFJsonData dialog;
        dialog.IniDialog("{\"old\":1}");
        ControlByName<QPushButton>(dialog, "butLoad")->click();
        EXPECT_EQ(script.Services.OpenFilters(), QStringList{"*.json|JSON file|*.json"});
        EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "MemJson")->toPlainText(), shown);
        // Neither Format nor OK has been pressed yet; the compact form is available right after
        // loading and no longer holds the old object.
        EXPECT_EQ(dialog.Json(), QString::fromUtf8("{\"Name\":\"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\",\"n\":2}"));
        ControlByName<QPushButton>(dialog, "butFormat")->click();
        EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "MemJson")->toPlainText(),
                  QString::fromUtf8("{\n  \"Name\": \"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\",\n  \"n\": 2\n}"));
    }
}

TEST(TFJsonData, ACancelledOrUnreadableFileChangesNothing) {
    TKZVDialogScript script({TUIAnswer::Cancel(), TUIAnswer::Ok(QString("/no/such/folder/data.json"))});
    TFJsonData dialog;
    dialog.IniDialog("{\"a\":1}");
    const QString before = ControlByName<QPlainTextEdit>(dialog, "MemJson")->toPlainText();
    // The first click meets the cancel and stays silent. The second gets a path that cannot be
    // opened and accounts for the one message, which must name that path.
    ControlByName<QPushButton>(dialog, "butLoad")->click();
    ControlByName<QPushButton>(dialog, "butLoad")->click();
    EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "MemJson")->toPlainText(), before);
    ASSERT_EQ(script.Services.Messages().size(), 1);
    EXPECT_TRUE(script.Services.Messages()[0].contains("/no/such/folder/data.json"));
}

TEST(TFJsonData, EnterInTheMemoIsANewLineElsewhereItPressesOk) {
    struct Case {
        const char* name;
        bool inMemo;
        int result;
    };
    for (const Case& c : {Case{"memo", true, -1}, Case{"Format button", false, QDialog::Accepted}}) {
        SCOPED_TRACE(c.name);
        TKZVDialogScript script;
        TFJsonData dialog;
        dialog.IniDialog("{\"a\":1}");
        const TKZVDialogEnd end(dialog);
        dialog.show();
        // The cast gives both branches one type, as pointers to a memo and to a button have no
        // common type of their own.
        QTest::keyClick(c.inMemo ? static_cast<QWidget*>(ControlByName<QPlainTextEdit>(dialog, "MemJson"))
                                 : ControlByName<QPushButton>(dialog, "butFormat"),
                        Qt::Key_Return);
        EXPECT_EQ(end.Result, c.result);
    }
    // Escape closes the dialog even from the memo, which keeps Enter for itself.
    TFJsonData dialog;
    const TKZVDialogEnd end(dialog);
    dialog.show();
    QTest::keyClick(ControlByName<QPlainTextEdit>(dialog, "MemJson"), Qt::Key_Escape);
    EXPECT_EQ(end.Result, QDialog::Rejected);
}

TEST(TFJsonData, OnScreenShowsTheTextAndItsButtons) {
    SKIP_UNLESS_ON_SCREEN();
    TFJsonData dialog;
    dialog.IniDialog("{\"Symbol\":{\"Name\":\"Valve\",\"Points\":[[0,0],[10,5]]}}");
    TOnScreenShot shot(dialog);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    // Probes 20 pixels from the right edge, beyond the short indented lines, where the plain
    // background must show. The viewport is used because that is the widget the text is painted
    // on.
    shot.ExpectColor(*ControlByName<QPlainTextEdit>(dialog, "MemJson")->viewport(),
                     {ControlByName<QPlainTextEdit>(dialog, "MemJson")->viewport()->width() - 20, 200},
                     ControlByName<QPlainTextEdit>(dialog, "MemJson")->palette().color(QPalette::Base));
}

}  // namespace
