/*
 * Tests the window that edits a text beside a map of characters. IniEditor opens it on a plain
 * string, while the inspector opens it on the selected text elements and each change goes straight
 * to them. The map shows one page of codes at a time, chosen by the scroll bar; a click puts a
 * code in at the caret and hovering draws a preview. Controls are found by name, and drawn cells
 * are compared with cells painted here.
 */
#include "legacy-ui/zvedtext.h"
#include "legacy/zvtext.h"
#include "platform/font_mapping.h"
#include "tests/component/control_by_name.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy-ui/inspector_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// Side of a map cell in pixels. The tests address columns 0 to 15 and rows 0 to 6, so a page is 16
// x 7 = 112 cells, 400 by 175 pixels.
constexpr int kEdTextCell = 25;

QPoint CellCentre(int aColumn, int aRow) {
    // Column 8, row 5 gives x = 8 * 25 + 12 = 212 and y = 5 * 25 + 12 = 137.
    return {aColumn * kEdTextCell + kEdTextCell / 2, aRow * kEdTextCell + kEdTextCell / 2};
}

// The inside of a map cell, lines aside.
QImage CellInside(const QImage& aMap, int aColumn, int aRow) {
    // Dropping one pixel on each side leaves 23 by 23, without the grid lines that ExpectedCell
    // does not paint.
    return aMap.copy(aColumn * kEdTextCell + 1, aRow * kEdTextCell + 1, kEdTextCell - 2, kEdTextCell - 2);
}

// aCode as the map should show it: black, 16 pixels high, centred in a blank cell.
QImage ExpectedCell(const QString& aFontName, int aCode, const QColor& aBack) {
    // QImage compares equal only for the same format, so the grabbed map is converted to this one
    // too.
    QImage cell(kEdTextCell, kEdTextCell, QImage::Format_RGB32);
    cell.fill(aBack);
    QPainter painter(&cell);
    painter.setFont(MappedFont(aFontName, 16, QFont::Normal, false, false));
    painter.setPen(Qt::black);
    const QString text{QChar(char16_t(aCode))};
    const QFontMetrics metrics = painter.fontMetrics();
    // drawText takes the baseline, so the ascent is added to the top of the centred line. A
    // character 9 wide starts at 12 - 4 = 8.
    painter.drawText(QPoint(kEdTextCell / 2 - metrics.horizontalAdvance(text) / 2,
                            kEdTextCell / 2 - metrics.height() / 2 + metrics.ascent()),
                     text);
    painter.end();
    // Cut by the same pixel on each side as CellInside, so that the two pictures line up.
    return cell.copy(1, 1, kEdTextCell - 2, kEdTextCell - 2);
}

void MoveOver(QWidget& aWidget, QPoint aAt) {
    // The event goes straight to the widget with no button down, so the position of the real
    // pointer plays no part.
    QMouseEvent move(QEvent::MouseMove, aAt, aWidget.mapToGlobal(aAt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&aWidget, &move);
}

}  // namespace

TEST(ZvEdText, EachPageShowsItsHundredAndTwelveCodes) {
    TZvEdText window;
    window.IniEditor(QStringLiteral("ab"), QStringLiteral("Arial"), nullptr);
    EXPECT_EQ(ControlByName<QScrollBar>(window, "SBar")->minimum(), 0);
    EXPECT_EQ(ControlByName<QScrollBar>(window, "SBar")->maximum(), 16);
    struct Case {
        int Page, Column, Row, Code;
        bool Drawn;
    };
    // A code is page * 112 + row * 16 + column: page 2, column 15, row 6 gives 224 + 96 + 15 =
    // 335. The last cell of page 16 is 1792 + 111 = 1903, the highest code on the map.
    const Case cases[] = {
        {0, 0, 0, 0, false},     {0, 0, 1, 16, false}, {0, 15, 6, 111, true}, {0, 1, 4, 65, true},
        {16, 15, 6, 1903, true}, {2, 0, 0, 224, true}, {2, 15, 6, 335, true},
    };
    for (const Case& c : cases) {
        ControlByName<QScrollBar>(window, "SBar")->setValue(c.Page);
        EXPECT_EQ(window.CodeAt(c.Column, c.Row), c.Code) << c.Page;
        // Codes 0 and 16 are control characters, so only their numbers are checked.
        if (!c.Drawn) continue;
        const QImage map =
            ControlByName<TZvEdTextBox>(window, "PaintBoxSym")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The map must show the window's own background, so the expected cell takes its colour
        // from the palette and not from a constant.
        const QColor back = window.palette().color(QPalette::Window);
        EXPECT_EQ(CellInside(map, c.Column, c.Row), ExpectedCell(QStringLiteral("Arial"), c.Code, back)) << c.Code;
    }
}

TEST(ZvEdText, AClickPutsTheCharacterInAtTheCaret) {
    TZvEdText window;
    window.IniEditor(QStringLiteral("ab"), QStringLiteral("Arial"), nullptr);
    EXPECT_EQ(ControlByName<QLineEdit>(window, "EdText")->cursorPosition(), 2);
    EXPECT_EQ(ControlByName<QLineEdit>(window, "EdText")->font().family(),
              MappedFont(QStringLiteral("Arial"), 13, QFont::Normal, false, false).family());
    // Moved off the end, where the editor first puts it, to tell putting in at the caret from
    // adding to the end.
    ControlByName<QLineEdit>(window, "EdText")->setCursorPosition(1);
    QTest::mouseClick(ControlByName<TZvEdTextBox>(window, "PaintBoxSym"), Qt::LeftButton, Qt::NoModifier,
                      CellCentre(8, 5));  // 'X'
    EXPECT_EQ(window.Text(), QStringLiteral("aXb"));
    EXPECT_EQ(ControlByName<QLineEdit>(window, "EdText")->cursorPosition(), 2);
    // A selection stays: the character goes in at the caret.
    ControlByName<QLineEdit>(window, "EdText")->setSelection(0, 1);
    // setSelection(0, 1) leaves the caret at 1, behind the selected "a", so 'Y' goes in there and
    // "a" survives. The right button works like the left.
    QTest::mouseClick(ControlByName<TZvEdTextBox>(window, "PaintBoxSym"), Qt::RightButton, Qt::NoModifier,
                      CellCentre(9, 5));  // 'Y'
    EXPECT_EQ(window.Text(), QStringLiteral("aYXb"));
}

TEST(ZvEdText, HoveringWithinACellDrawsThePreviewOnce) {
    TZvEdText window;
    window.IniEditor(QString(), QStringLiteral("Arial"), nullptr);
    window.show();
    // A window that is not exposed gets no paint events, and the counter would stay at 0.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TPaintCounter previews(*ControlByName<TZvEdTextBox>(window, "PBSym"));
    // (20,20) is still in the first cell, so nothing is drawn. (30,3) enters column 1. At y = 180
    // the row would be 7, below the last one, so the preview stays. Going back to the first cell
    // draws again, as only the latest cell is remembered.
    const struct {
        QPoint At;
        int Previews;
    } moves[] = {
        {{3, 3}, 1}, {{20, 20}, 1}, {{30, 3}, 2}, {{30, 180}, 2}, {{3, 3}, 3},
    };
    for (const auto& m : moves) {
        MoveOver(*ControlByName<TZvEdTextBox>(window, "PaintBoxSym"), m.At);
        EXPECT_EQ(previews.Count, m.Previews) << m.At.x() << "," << m.At.y();
    }
}

TEST(ZvEdText, EnterIsOKAndEscapeCancel) {
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, int(QDialog::Accepted)}, {Qt::Key_Escape, 0}}) {
        TZvEdText window;
        window.IniEditor(QStringLiteral("ab"), QStringLiteral("Arial"), nullptr);
        // In C++17 a lambda cannot capture a structured binding by reference, hence the copy made
        // with key = key.
        EXPECT_EQ(RunShown(window,
                           [&, key = key] {
                               // The edit has the focus from the start, so Enter and Escape are
                               // pressed there and must still reach the dialog.
                               EXPECT_EQ(QApplication::focusWidget(), ControlByName<QLineEdit>(window, "EdText"));
                               KeyOnFocus(key);
                           }),
                  result);
        EXPECT_EQ(window.Text(), QStringLiteral("ab"));
    }
}

TEST(ZvEdText, TextsComeFromTheLabelsTranslationFile) {
    TInspectorFixture f;
    TZvEdText spanish;
    // With no translation file set, the texts are the built-in Spanish ones.
    spanish.IniEditor(QString(), QStringLiteral("Arial"), &f.Editor);
    EXPECT_EQ(spanish.windowTitle(), QStringLiteral("Editando texto"));
    EXPECT_EQ(ControlByName<QPushButton>(spanish, "ButOK")->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(ControlByName<QPushButton>(spanish, "ButCancel")->text(), QStringLiteral("&Cancelar"));
    QTemporaryDir folder;
    f.Lab.IniTranslate = folder.filePath(QStringLiteral("texts.ini"));
    QFile file(f.Lab.IniTranslate);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[dialogs]\nZvEdText=Text bearbeiten\nZvOK=Gut\n");
    // Closing writes the buffered text to disk before the next window reads the file.
    file.close();
    TZvEdText translated;
    translated.IniEditor(QString(), QStringLiteral("Arial"), &f.Editor);
    EXPECT_EQ(translated.windowTitle(), QStringLiteral("Text bearbeiten"));
    EXPECT_EQ(ControlByName<QPushButton>(translated, "ButOK")->text(), QStringLiteral("Gut"));
    // The file has no entry for this button. Once a file is in use the fallback is English, not
    // the Spanish seen above.
    EXPECT_EQ(ControlByName<QPushButton>(translated, "ButCancel")->text(), QStringLiteral("Cancel"));
}

TEST(ZvEdText, ForTheInspectorEveryChangeReachesTheElementsAndCancelKeepsThem) {
    TInspectorFixture f;
    TZVText& a = f.Add<TZVText>();
    TZVText& b = f.Add<TZVText>();
    a.SetText(QStringLiteral("abc"));
    a.SetFontName("Courier New");
    f.Select({&a, &b});
    const int32_t before = f.Lab.UndoCount();
    QStringList seen;
    // Queued before the double click, because the editor is modal: the call does not return until
    // this step has closed the window.
    const TModalSteps steps({[&](QDialog& aDialog) {
        auto* window = dynamic_cast<TZvEdText*>(&aDialog);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Text(), QStringLiteral("abc"));
        EXPECT_EQ(ControlByName<QLineEdit>(*window, "EdText")->font().family(),
                  MappedFont(QStringLiteral("Courier New"), 13, QFont::Normal, false, false).family());
        QTest::keyClicks(ControlByName<QLineEdit>(*window, "EdText"), QStringLiteral("de"));
        // Read while the window is still open, which shows that the elements follow each change
        // and do not wait for OK. The second element takes the text of the first.
        seen << a.Text() << b.Text();
        QTest::mouseClick(ControlByName<TZvEdTextBox>(*window, "PaintBoxSym"), Qt::LeftButton, Qt::NoModifier,
                          CellCentre(8, 5));
        seen << a.Text();
        ControlByName<QPushButton>(*window, "ButCancel")->click();
    }});
    // A double click on the name of a text row opens the editor.
    f.DoubleClick("Text", false);
    EXPECT_EQ(seen, (QStringList{"abcde", "abcde", "abcdeX"}));
    EXPECT_EQ(a.Text(), QStringLiteral("abcdeX"));
    EXPECT_EQ(b.Text(), QStringLiteral("abcdeX"));
    EXPECT_EQ(f.Inspector.Props()[size_t(f.Row("Text"))].Valor.toString(), QStringLiteral("abcdeX"));
    // Two typed letters and one click make a single undo step, so one undo goes back to "abc" even
    // though Cancel kept the changes.
    EXPECT_EQ(f.Lab.UndoCount(), before + 1);
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(a.Text(), QStringLiteral("abc"));
}

TEST(ZvEdText, TheInspectorModeNeedsATextElement) {
    TInspectorFixture f;
    TZVRect& rect = f.Add<TZVRect>();
    f.Select({&rect});
    TZvEdText window;
    // Both a selection without text elements and an empty one are refused with an exception,
    // before any window is shown.
    EXPECT_THROW(window.IniInspector("Text", f.Inspector), Exception);
    f.Select({});
    EXPECT_THROW(window.IniInspector("Text", f.Inspector), Exception);
}
