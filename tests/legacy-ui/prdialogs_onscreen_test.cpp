/*
 * Shows the property dialogs on a real screen and checks that their controls lie inside the window
 * and their texts are not cut off. Each test builds a label with the element to edit, hands it to
 * the dialog's Ini and takes a shot per visible state. A shot is taken anew after each change of
 * page or dialog, because what it checks depends on what is showing then. Without a screen the
 * tests are skipped.
 */
#include "legacy-ui/prpara.h"
#include "legacy-ui/prpoly.h"
#include "legacy-ui/prqrpoly.h"
#include "legacy-ui/prsym.h"
#include "legacy-ui/prtable.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvedtext.h"
#include "legacy/zvlab.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "platform/dataset.h"
#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"

#include <QTabWidget>
#include <gtest/gtest.h>

// The symbol dialog shows the character's cell in the editor's mark colour.
TEST(TPropSym, OnScreenMarksTheCharactersCell) {
    SKIP_UNLESS_ON_SCREEN();
    TZVLab lab;
    TZVEditor editor;
    editor.SetZorvek(&lab);
    // Only the middle byte is set, so the expected colour is the same green whether red or blue
    // comes first in the number.
    editor.SetMarkColor(0x0000C000);
    TZVSymbol& symbol = lab.Add(std::make_unique<TZVSymbol>(lab));
    symbol.SetCharacter(QChar(300));
    TPropSym dialog;
    dialog.Ini(false, &editor, &symbol);
    {
        TOnScreenShot shot(dialog);
        EXPECT_EQ(dialog.size(), QSize(414, 438));
        shot.ExpectControlsInside();
        shot.ExpectTextsFit();
        // Cells are 25 by 24 pixels, and the samples lie 2 pixels inside the corner to miss the
        // grid lines. Column 12, row 3 gives the point (302, 74); its left neighbour at (277, 74)
        // must be white, so the mark covers one cell and does not spill over.
        shot.ExpectColor(*ControlByName<TZvEdTextBox>(dialog, "PaintBoxSym"), {12 * 25 + 2, 3 * 24 + 2},
                         QColor(0, 0xC0, 0));
        shot.ExpectColor(*ControlByName<TZvEdTextBox>(dialog, "PaintBoxSym"), {11 * 25 + 2, 3 * 24 + 2}, Qt::white);
    }
    // The inner block has ended the first shot before the page changes, and the second page gets
    // its own.
    ControlByName<QTabWidget>(dialog, "Notebook")->setCurrentIndex(1);
    TOnScreenShot shot(dialog);
    shot.ExpectControlsInside();
}

// Every text of the other dialogs shows in full, on every page.
TEST(TPropTable, OnScreenEveryPageShowsItsTextsInFull) {
    SKIP_UNLESS_ON_SCREEN();
    TZVLab lab;
    lab.IniTranslate = QStringLiteral("/nowhere/lang.ini");  // the Spanish texts, the longest
    TMemDataSet detail;
    detail.AddField("Price", TFieldType::ftFloat);
    lab.SetLinkData(true);
    lab.SetDetail(&detail);
    TZVTable& table = lab.Add(std::make_unique<TZVTable>(lab));
    auto column = std::make_unique<TZVColumn>(table);
    column->SetFieldName("Price");
    // Taken before the move, since the pointer is null afterwards; the setters below still need
    // the column.
    TZVColumn& shown = *column;
    table.AddColumn(std::move(column));
    // Wide heights still show in full.
    for (const auto& set : {&TZVColumn::SetFontHeight, &TZVColumn::SetTitleHeight, &TZVColumn::SetTitleFontHeight,
                            &TZVColumn::SetFooterHeight, &TZVColumn::SetFooterFontHeight})
        (shown.*set)(112.5f);
    // A braced list needs one common type, so the setters in it must share class and signature.
    // That is why columns and table have separate loops.
    for (const auto& set : {&TZVTable::SetRowHeight, &TZVTable::SetTitleHeight, &TZVTable::SetTitleFontHeight})
        (table.*set)(112.5f);
    TPropTable dialog;
    dialog.Ini(nullptr, &table);
    for (int page = 0; page < ControlByName<QTabWidget>(dialog, "PageControl")->count(); ++page) {
        ControlByName<QTabWidget>(dialog, "PageControl")->setCurrentIndex(page);
        // Only page 1 holds the inner tabs of PColumns, so there each inner tab is shot; every
        // other page needs a single pass.
        for (int inner = 0; inner < (page == 1 ? ControlByName<QTabWidget>(dialog, "PColumns")->count() : 1); ++inner) {
            ControlByName<QTabWidget>(dialog, "PColumns")->setCurrentIndex(inner);
            TOnScreenShot shot(dialog);
            shot.ExpectControlsInside();
            shot.ExpectTextsFit();
        }
    }
}

TEST(TPropPoly, OnScreenShowsItsTextsInFull) {
    SKIP_UNLESS_ON_SCREEN();
    TZVLab lab;
    TZVPolyText& poly = lab.Add(std::make_unique<TZVPolyText>(lab));
    TZVQRCodePoly& qr = lab.Add(std::make_unique<TZVQRCodePoly>(lab));
    poly.GetElement(1)->SetFontHeight(112.5f);  // a wide height still shows in full
    TPropPoly dialog;
    dialog.Ini(nullptr, &poly);
    {
        TOnScreenShot shot(dialog);
        shot.ExpectControlsInside();
        shot.ExpectTextsFit();
    }
    // The second dialog is shot only after the block above has ended the first shot.
    TPropQrPoly qrDialog;
    qrDialog.Ini(nullptr, &qr);
    TOnScreenShot shot(qrDialog);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
}

TEST(TPropPara, OnScreenShowsItsTextsInFull) {
    SKIP_UNLESS_ON_SCREEN();
    TZVLab lab;
    TZVParagraph& para = lab.Add(std::make_unique<TZVParagraph>(lab));
    para.SetText("A paragraph\nof two lines");
    TPropPara dialog;
    // The element is set before Ini, whose first argument, 1, selects the paragraph among the
    // kinds of element that the dialog can edit.
    dialog.FPara = &para;
    dialog.Ini(1, false);
    TOnScreenShot shot(dialog);
    EXPECT_EQ(dialog.size(), QSize(414, 246));
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
}
