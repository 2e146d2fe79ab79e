/*
 * Drives the wide edit as a user does, with keys, mouse drags, the clipboard and context menu
 * requests, then checks its text, selection, caret and change count. Most tests put their edits in
 * a window that is shown and active, because focus depends on it; the last one uses a dialog to
 * see which keys the edit passes on. Scrolling is checked by comparing pictures of two edits.
 */
#include "legacy-ui/zveditors_wide.h"
#include "tests/component/dialog_helpers.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A window holding wide edits, shown and active so that they take the focus.
class TWideEditWindow {
public:
    TWideEditWindow() {
        fWindow.resize(300, 80);
        fWindow.show();
        QApplication::setActiveWindow(&fWindow);
        // EXPECT and not ASSERT: the fatal googletest macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fWindow));
    }
    // The window owns the edit as its child, so the reference holds as long as the window does.
    // The edit needs its own show(), since a child added to a visible parent starts hidden.
    TZVWideEdit& NewEdit(int aY, int aWidth = 120) {
        auto* edit = new TZVWideEdit(&fWindow);
        edit->setGeometry(4, aY, aWidth, 21);
        edit->show();
        return *edit;
    }

private:
    QWidget fWindow;
};

// Types aText as it comes from the keyboard, whatever its letters.
void TypeWide(QWidget& aEdit, const QString& aText) {
    for (QChar c : aText) {
        // Qt's key codes for Latin letters are those of the capitals, so 'a' is sent with the code
        // of 'A'. The character itself travels in the event's text, which keeps its case.
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(&aEdit, &press);
    }
}

// A mouse drag over the characters aFrom to aTo.
void DragOver(TZVWideEdit& aEdit, int aFrom, int aTo) {
    // Turns a character index into a point: the text starts 2 pixels inside the contents, and the
    // width of the characters before the index is added. This counts from the start of the text,
    // so it holds only while the edit is not scrolled.
    const auto at = [&](int aIndex) {
        const QString text = aEdit.Text();
        return QPoint(aEdit.contentsRect().left() + 2 + aEdit.fontMetrics().horizontalAdvance(text.left(aIndex)), 10);
    };
    QTest::mousePress(&aEdit, Qt::LeftButton, Qt::NoModifier, at(aFrom));
    QTest::mouseMove(&aEdit, at(aTo));
    QTest::mouseRelease(&aEdit, Qt::LeftButton, Qt::NoModifier, at(aTo));
}

TEST(TZVWideEdit, TypingOverASelectionReplacesIt) {
    TWideEditWindow window;
    TZVWideEdit& edit = window.NewEdit(4);
    int changes = 0;
    edit.SetOnChange([&] { ++changes; });
    edit.SetText("hello");
    DragOver(edit, 1, 3);
    EXPECT_EQ(edit.SelText(), "el");
    TypeWide(edit, "Ж");
    EXPECT_EQ(edit.Text(), QString::fromUtf8("hЖlo"));
    EXPECT_EQ(edit.CaretPos(), 2);
    EXPECT_EQ(edit.SelLength(), 0);
    edit.SelectAll();
    TypeWide(edit, QString::fromUtf8("Жук"));
    EXPECT_EQ(edit.Text(), QString::fromUtf8("Жук"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Left);
    TypeWide(edit, "a");
    EXPECT_EQ(edit.Text(), QString::fromUtf8("Жaу"));
    // The seven changes are SetText, "Ж" over the selection, the three letters of "Жук", Backspace
    // and "a". Replacing a selection counts once; dragging, selecting all and moving the caret do
    // not count.
    EXPECT_EQ(changes, 7);
}

// Unlike typing, a paste does not replace the selection. With "abc" selected and the caret at 3,
// "Ж" lands behind it and "abc" stays selected.
TEST(TZVWideEdit, APasteGoesInAtTheCaretAndKeepsTheSelection) {
    TWideEditWindow window;
    TZVWideEdit& edit = window.NewEdit(4);
    edit.SetText("abc");
    edit.SelectAll();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Ж"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), QString::fromUtf8("abcЖ"));
    EXPECT_EQ(edit.SelText(), "abc");
    // The caret at the start of a selection: the selection moves on with its text.
    edit.SetText("abc");
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Left);
    DragOver(edit, 1, 3);
    // The drag from 1 to 3 leaves the caret at 1, so "Ж" goes in before "bc" and the selection
    // moves from 1..3 to 2..4.
    edit.PasteFromClipboard();
    EXPECT_EQ(edit.Text(), QString::fromUtf8("aЖbc"));
    EXPECT_EQ(edit.SelText(), "bc");
}

TEST(TZVWideEdit, ControlCXAndVUseTheClipboard) {
    TWideEditWindow window;
    TZVWideEdit& edit = window.NewEdit(4);
    edit.SetText(QString::fromUtf8("hЖllo"));
    DragOver(edit, 1, 4);
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Жll"));
    EXPECT_EQ(edit.Text(), QString::fromUtf8("hЖllo"));
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), "ho");
    // Cutting leaves the caret where the selection began. The paste then puts three characters in
    // at 1 and ends with the caret at 4.
    EXPECT_EQ(edit.CaretPos(), 1);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), QString::fromUtf8("hЖllo"));
    EXPECT_EQ(edit.CaretPos(), 4);
}

TEST(TZVWideEdit, UndoKeepsNoHistory) {
    TWideEditWindow window;
    TZVWideEdit& edit = window.NewEdit(4);
    edit.SetText("ab");
    TypeWide(edit, "cd");
    DragOver(edit, 1, 3);
    int changes = 0;
    // Set after the typing, so the counter sees only what the undo calls do.
    edit.SetOnChange([&] { ++changes; });
    // Undo runs both before and after ClearUndo, as the answer must be the same: text, selection
    // and caret stay put and no change is reported.
    const std::function<void()> undos[] = {
        [&] { QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier); },
        [&] { edit.Undo(); },
        [&] { edit.ClearUndo(); },
        [&] { edit.Undo(); },
    };
    for (const auto& undo : undos) {
        undo();
        EXPECT_EQ(edit.Text(), "abcd");
        EXPECT_EQ(edit.SelText(), "bc");
        EXPECT_EQ(edit.CaretPos(), 1);
    }
    EXPECT_EQ(changes, 0);
}

TEST(TZVWideEdit, AContextMenuRequestTakesTheFocusAndShowsThePopupMenu) {
    TWideEditWindow window;
    TZVWideEdit& plain = window.NewEdit(4);
    TZVWideEdit& withMenu = window.NewEdit(40);
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    withMenu.SetPopupMenu(&menu);
    withMenu.SetText("abc");
    // Focus starts here, so the request on the other edit has to move it. Taking the focus is also
    // what selects "abc"; SetText leaves nothing selected.
    withMenu.setFocus();
    const QPoint at(10, 10);
    // Without a menu: the focus, and the request goes on.
    QContextMenuEvent bare(QContextMenuEvent::Mouse, at, plain.mapToGlobal(at));
    QApplication::sendEvent(&plain, &bare);
    EXPECT_TRUE(plain.hasFocus());
    // Qt events start out accepted, so false means that the edit turned the request down.
    EXPECT_FALSE(bare.isAccepted());
    // With one: the focus and the menu, the selection left for its commands.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, withMenu.mapToGlobal(at));
    QApplication::sendEvent(&withMenu, &request);
    EXPECT_TRUE(menu.isVisible());
    // Asks the window which child holds its focus, an answer that does not depend on the open
    // popup.
    EXPECT_EQ(withMenu.window()->focusWidget(), &withMenu);
    EXPECT_EQ(withMenu.SelText(), "abc");
    menu.close();
}

TEST(TZVWideEdit, ALongTextShowsItsTailWithTheCaretAtTheEnd) {
    TWideEditWindow window;
    TZVWideEdit& longEdit = window.NewEdit(4);
    TZVWideEdit& tailEdit = window.NewEdit(40);
    const QString text = QString::fromUtf8("Жёлтый ") + QString("0123456789").repeated(8) + "END";
    longEdit.SetText(text);
    const int first = longEdit.FirstVisible();
    // The 80 digits cannot fit in 120 pixels. Without scrolling the tail comparison would prove
    // nothing, so the test stops here.
    ASSERT_GT(first, 0);
    EXPECT_EQ(longEdit.CaretPos(), text.size());
    EXPECT_GT(longEdit.CaretX(), longEdit.width() - 20);
    EXPECT_LT(longEdit.CaretX(), longEdit.contentsRect().right());
    // It shows what an edit holding only the tail shows.
    tailEdit.SetText(text.mid(first));
    EXPECT_EQ(tailEdit.FirstVisible(), 0);
    for (TZVWideEdit* edit : {&longEdit, &tailEdit}) {
        // A selection made on taking the focus would be painted and hide the plain text and caret
        // compared below.
        edit->SetAutoSelect(false);
        edit->setFocus();
    }
    tailEdit.setFocus();
    const QImage tail = tailEdit.grab().toImage();
    // Each edit is grabbed while it has the focus, so both pictures include a caret.
    longEdit.setFocus();
    const QImage shown = longEdit.grab().toImage();
    EXPECT_EQ(shown, tail);
    // The caret: a line over the client height at its x.
    const QColor caret = shown.pixelColor(longEdit.CaretX(), longEdit.height() / 2);
    EXPECT_EQ(caret, longEdit.palette().color(QPalette::Text));
    // Moving the caret home shows the text from its start.
    for (int i = 0; i < text.size(); ++i) QTest::keyClick(&longEdit, Qt::Key_Left);
    // One Left for each character brings the caret from the end to 0, and the view must have
    // followed it.
    EXPECT_EQ(longEdit.FirstVisible(), 0);
}

TEST(TZVWideEdit, TabEnterAndEscapeGoOnToTheDialog) {
    QDialog dialog;
    auto* edit = new TZVWideEdit(&dialog);
    // Created right after the wide edit, which makes it next in Qt's default tab order.
    auto* next = new QLineEdit(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    edit->setGeometry(4, 4, 120, 21);
    next->setGeometry(4, 30, 120, 21);
    ok->setGeometry(4, 56, 75, 25);
    // Enter reaches OK only as the dialog's default button, so the edit must let the key through.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    const int entered = RunShown(dialog, [&] {
        edit->setFocus();
        KeyOnFocus(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
        edit->setFocus();
        KeyOnFocus(Qt::Key_Return);
    });
    EXPECT_EQ(entered, QDialog::Accepted);
    const int escaped = RunShown(dialog, [&] {
        edit->setFocus();
        KeyOnFocus(Qt::Key_Escape);
    });
    EXPECT_EQ(escaped, QDialog::Rejected);
    // None of the three keys may leave a character in the text on its way to the dialog.
    EXPECT_TRUE(edit->Text().isEmpty());
}

}  // namespace
