/*
 * Checks the symbol dialog, which lets a symbol be either a character or a numbered pictogram and
 * has a tab page for each. Tests set the symbol first and then open the dialog, because opening
 * picks the tab, the page and the marked cell from it. Results are read back from the symbol and
 * from single pixels of the dialog's back buffer, so the cell sizes used here must match what the
 * dialog draws. Character pages hold 240 codes in rows of 16, pictogram pages 16 numbers in rows
 * of 4.
 */
#include "legacy-ui/prsym.h"
#include "legacy-ui/zvedtext.h"
#include "legacy/zvlab.h"
#include "legacy/zvsymbol.h"
#include "tests/component/control_by_name.h"
#include "tests/platform/qstring_printer.h"

#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The design editor's own mark colour, $00FF8E33.
const QColor kSymMark(0x33, 0x8E, 0xFF);

// Opening is a separate call, unlike a bench that opens in its constructor, so that a test can
// choose the character or number first.
struct TSymBench {
    TSymBench() { Symbol.SetPoint1(500, 500); }
    void Open() { Dialog.Ini(false, nullptr, &Symbol); }
    // The colour at the top-left corner inside a character cell.
    QColor CellCorner(int aColumn, int aRow) const {
        // A cell is 25 pixels wide and 24 high, and 2 more pixels step over its edge: cell (12, 3)
        // is read at (302, 74).
        return Dialog.BackBuffer().pixelColor(aColumn * 25 + 2, aRow * 24 + 2);
    }
    TZVLab Lab;
    TZVSymbol& Symbol = Lab.Add(std::make_unique<TZVSymbol>(Lab));
    TPropSym Dialog;
};

}  // namespace

TEST(TPropSym, ACharacterOpensOnItsPageWithItsCellMarked) {
    TSymBench bench;
    bench.Symbol.SetCharacter(QChar(300));
    bench.Open();
    EXPECT_EQ(ControlByName<QTabWidget>(bench.Dialog, "Notebook")->currentWidget(),
              ControlByName<QWidget>(bench.Dialog, "PageCharacter"));
    EXPECT_EQ(ControlByName<QSpinBox>(bench.Dialog, "SEPage")->value(), 1);
    // Code 300 is on page 300 / 240 = 1 with 60 left over; in rows of 16 that is row 3, column 12.
    EXPECT_EQ(bench.Dialog.SelectedCell(), QPoint(12, 3));
    EXPECT_EQ(bench.Dialog.CodeAt(12, 3), 300);
    EXPECT_EQ(bench.CellCorner(12, 3), kSymMark);
    EXPECT_EQ(bench.CellCorner(11, 3), QColor(Qt::white));
    EXPECT_EQ(ControlByName<QLabel>(bench.Dialog, "LabPage")->text(), "[240-480]   PAGINA: ");
    EXPECT_EQ(bench.Dialog.windowTitle(), "Propiedades Símbolo");
    EXPECT_EQ(ControlByName<QTabWidget>(bench.Dialog, "Notebook")->tabText(0), "Caracter");

    // Another page: no mark; codes beyond 16 bits wrap.
    ControlByName<QSpinBox>(bench.Dialog, "SEPage")->setValue(2);
    EXPECT_EQ(ControlByName<QLabel>(bench.Dialog, "LabPage")->text(), "[480-720]   PAGINA: ");
    EXPECT_EQ(bench.CellCorner(12, 3), QColor(Qt::white));
    ControlByName<QSpinBox>(bench.Dialog, "SEPage")->setValue(274);
    // 274 * 240 = 65760, which is 224 after the wrap at 65536.
    EXPECT_EQ(bench.Dialog.CodeAt(0, 0), (274 * 240) % 65536);
}

// Pictograms 1 to 16 fill the grid's first page, 17 to 32 its second.
TEST(TPropSym, APictogramOpensOnItsGridPageWithItsFrameMarked) {
    struct Case {
        int number;
        int page;
        QPoint frame;  // a point of the pictogram's frame
    };
    // Frames repeat every 90 pixels from (8, 50). Pictogram 48 has index 47: page 47 / 16 = 2,
    // remainder 15, so column 3, row 3, and the point (8 + 270, 50 + 270) = (278, 320).
    for (const Case& c : {Case{16, 0, {278, 320}}, Case{17, 1, {8, 50}}, Case{48, 2, {278, 320}}}) {
        TSymBench bench;
        bench.Symbol.SetNumber(c.number);
        bench.Open();
        EXPECT_EQ(ControlByName<QTabWidget>(bench.Dialog, "Notebook")->currentWidget(),
                  ControlByName<QWidget>(bench.Dialog, "PagePredefined"))
            << c.number;
        EXPECT_EQ(ControlByName<QScrollBar>(bench.Dialog, "SBar")->value(), c.page) << c.number;
        EXPECT_EQ(bench.Dialog.BackBuffer().pixelColor(c.frame), kSymMark) << c.number;
        EXPECT_TRUE(ControlByName<QSpinBox>(bench.Dialog, "SEPage")->isHidden());
    }
    // The scroll range is there before Ini is called: the last page is 2, the one that holds
    // pictogram 48.
    EXPECT_EQ(ControlByName<QScrollBar>(TSymBench().Dialog, "SBar")->maximum(), 2);
}

TEST(TPropSym, AClickOnACharacterReplacesAPictogramAndBack) {
    TSymBench bench;
    bench.Symbol.SetNumber(5);
    bench.Open();
    ControlByName<QTabWidget>(bench.Dialog, "Notebook")
        ->setCurrentWidget(ControlByName<QWidget>(bench.Dialog, "PageCharacter"));
    EXPECT_FALSE(ControlByName<QSpinBox>(bench.Dialog, "SEPage")->isHidden());
    // The point (30, 53) falls in column 1, row 2, so on page 0 it is code 2 * 16 + 1 = 33.
    QTest::mouseClick(ControlByName<TZvEdTextBox>(bench.Dialog, "PaintBoxSym"), Qt::LeftButton, {},
                      QPoint(1 * 25 + 5, 2 * 24 + 5));
    // Choosing a character sets the number to 0, which marks the symbol as no pictogram.
    EXPECT_EQ(bench.Symbol.Number(), 0);
    EXPECT_EQ(bench.Symbol.Character(), QChar(33));
    EXPECT_EQ(bench.CellCorner(1, 2), kSymMark);
    // Pictogram 6 of the first grid page: column 2, row 1.
    ControlByName<QTabWidget>(bench.Dialog, "Notebook")
        ->setCurrentWidget(ControlByName<QWidget>(bench.Dialog, "PagePredefined"));
    QTest::mouseClick(ControlByName<TZvEdTextBox>(bench.Dialog, "PaintBoxNum"), Qt::LeftButton, {},
                      QPoint(90 + 40, 90 + 40));
    EXPECT_EQ(bench.Symbol.Number(), 6);
    // Beyond the drawn grid nothing is chosen.
    QTest::mouseClick(ControlByName<TZvEdTextBox>(bench.Dialog, "PaintBoxNum"), Qt::LeftButton, {}, QPoint(40, 365));
    // Four rows of 90 pixels end at y = 360, so the click at 365 is below the last one and the
    // earlier choice stays.
    EXPECT_EQ(bench.Symbol.Number(), 6);
}

TEST(TPropSym, HoveringShowsTheMagnifiedCharacter) {
    TSymBench bench;
    // 'A' is code 65, in column 1, row 4 of page 0, so the cell hovered below is not the selected
    // one.
    bench.Symbol.SetCharacter(QChar('A'));
    bench.Open();
    // The magnifier of cell (0, 0) keeps a pixel inside the box: it starts at (1, 1).
    ControlByName<TZvEdTextBox>(bench.Dialog, "PaintBoxSym")->OnMouseMove(QPoint(5, 5));
    // With its corner at (1, 1), x = 1 is the magnifier's left edge, drawn red; the next point
    // lies inside it, on white ground.
    EXPECT_EQ(bench.Dialog.BackBuffer().pixelColor(1, 30), QColor(Qt::red));
    EXPECT_EQ(bench.Dialog.BackBuffer().pixelColor(6, 66), QColor(Qt::white));
}
