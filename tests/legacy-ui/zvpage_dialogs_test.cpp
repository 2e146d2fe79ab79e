/*
 * Checks the paper table and the edit helpers of the page dialogs. The table is read through a
 * filled combo box and by direct lookup, which must agree on row order. The edit tests hand over
 * only a form, and its child edits must be found from there.
 */
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvpage_dialogs.h"
#include "legacy/zvbaselab_paper.h"
#include "tests/platform/qstring_printer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(ZVPaperTable, ListsTheTwentySevenRowsWithUsuarioLast) {
    QComboBox list;
    ZVFillPaperList(list);
    ASSERT_EQ(list.count(), 27);
    EXPECT_EQ(list.itemText(0), QStringLiteral("A4"));
    EXPECT_EQ(list.itemText(3), QStringLiteral("LETTER"));
    EXPECT_EQ(list.itemText(26), QStringLiteral("Usuario"));
    EXPECT_EQ(ZVUserPaperIndex(), 26);
    // The lookup ignores case, so "letter" finds "LETTER"; an unlisted name gives -1.
    EXPECT_EQ(ZVPaperTableIndex(QStringLiteral("letter")), 3);
    EXPECT_EQ(ZVPaperTableIndex(QStringLiteral("Folio")), -1);
    const std::optional<TZVPaperRow> letter = ZVPaperTableRow(3);
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->Code, 1);
    EXPECT_FLOAT_EQ(letter->Width, 215.9f);
    EXPECT_EQ(ZVPaperTableRow(26)->Code, ZVUserPaperCode);
    // Rows run from 0 to 26; an index just outside either end gives an empty optional.
    EXPECT_FALSE(ZVPaperTableRow(27));
    EXPECT_FALSE(ZVPaperTableRow(-1));
}

TEST(ZVUnitSteps, WholeEditsStepByOneAndLengthsByTheUnit) {
    QDialog form;
    auto* whole = new TZvSpinEditFloat(&form);
    ZVSetWholeEdit(*whole);
    auto* length = new TZvSpinEditFloat(&form);
    new QLineEdit(&form);
    const std::pair<TZVUnits, double> cases[] = {
        {TZVUnits::unMM, 0.01}, {TZVUnits::unINCH, 0.05}, {TZVUnits::unCM, 0.05}};
    // One form takes each unit in turn, so a pass must replace the step left by the last, 0.01 by
    // 0.05, and skip the whole edit.
    for (const auto& [units, step] : cases) {
        ZVApplyUnitSteps(form, units);
        EXPECT_EQ(length->Increment(), step);
        EXPECT_EQ(length->Digits(), 2);
        EXPECT_EQ(whole->Increment(), 1);
        EXPECT_EQ(whole->Digits(), 0);
    }
}

TEST(ZVFocusColour, TheFocusedEditTurnsLightBlueAndBack) {
    QDialog form;
    auto* first = new QLineEdit(&form);
    auto* second = new TZvSpinEditFloat(&form);
    second->move(0, 30);
    new TZVFocusColour(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    // Qt gives a widget keyboard focus only while its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QColor blue(0xBB, 0xE9, 0xFF);
    // Taken from an edit outside the form, so the expected colour follows the current palette.
    const QColor window = QLineEdit().palette().color(QPalette::Base);
    first->setFocus();
    EXPECT_EQ(first->palette().color(QPalette::Base), blue);
    second->setFocus();
    EXPECT_EQ(first->palette().color(QPalette::Base), window);
    EXPECT_EQ(second->palette().color(QPalette::Base), blue);
}
