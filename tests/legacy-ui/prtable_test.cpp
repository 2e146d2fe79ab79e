/*
 * Exercises the table property dialog on a label linked to a detail dataset whose fields the
 * dialog offers for new columns. A bench prepares dataset, label and table but leaves the dialog
 * closed, so a test can add columns, a translation file or a font handler before Ini reads them.
 * After that the tests work the controls and look at the table's columns, the column list and the
 * label's undo count. Column settings apply to the row selected in that list, while title and row
 * settings belong to the whole table.
 */
#include "legacy-ui/prtable.h"
#include "legacy-ui/zveditors.h"
#include "legacy/zvlab.h"
#include "legacy/zvtable.h"
#include "platform/dataset.h"
#include "tests/component/control_by_name.h"
#include "tests/platform/qstring_printer.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A table whose label has a detail dataset of Name and Price, its dialog not yet open.
struct TTableBench {
    // The dataset gets its fields before it is handed to the label, so a later Ini finds both of
    // them.
    TTableBench() {
        Detail.AddField("Name", TFieldType::ftString);
        Detail.AddField("Price", TFieldType::ftFloat);
        Lab.SetLinkData(true);
        Lab.SetDetail(&Detail);
        Table.SetPoint1(500, 500);
        Table.SetPoint2(9000, 6000);
    }
    // Fills the table directly, past the dialog, so it has to run before Ini for the list to show
    // the columns. Each one starts on the field "Name" and passes to the table's ownership by the
    // move.
    void AddColumns(int aCount) {
        for (int i = 0; i < aCount; ++i) {
            auto column = std::make_unique<TZVColumn>(Table);
            column->SetFieldName("Name");
            Table.AddColumn(std::move(column));
        }
    }
    // Declared before Lab, which is given its address, so that it is destroyed after the label.
    // Table is a reference to an element Lab owns, and so follows Lab.
    TMemDataSet Detail;
    TZVLab Lab;
    TZVTable& Table = Lab.Add(std::make_unique<TZVTable>(Lab));
    TPropTable Dialog;
};

}  // namespace

TEST(TPropTable, AddingAColumnTakesTheFieldAndCountsInItsFooter) {
    TTableBench bench;
    bench.Dialog.Ini(nullptr, &bench.Table);
    // One entry for each field of the detail dataset, "Name" and "Price".
    EXPECT_EQ(ControlByName<QComboBox>(bench.Dialog, "CBoxFields")->count(), 2);
    ControlByName<QComboBox>(bench.Dialog, "CBoxFields")->setCurrentText("Price");
    ControlByName<QPushButton>(bench.Dialog, "BuAdd")->click();
    // An assertion and not an expectation, because Column(0) below would have nothing to refer to
    // in an empty table.
    ASSERT_EQ(bench.Table.ColumnCount(), 1);
    const TZVColumn& column = *bench.Table.Column(0);
    EXPECT_EQ(column.FieldName(), "Price");
    // The title starts as a copy of the field name, and the new column becomes the selected row,
    // so the edit controls show it at once.
    EXPECT_EQ(column.Title(), "Price");
    EXPECT_EQ(column.Width(), 100);
    EXPECT_EQ(column.FooterType(), TZVFooterType::ftCount);
    EXPECT_EQ(ControlByName<QListWidget>(bench.Dialog, "ListColumns")->count(), 1);
    EXPECT_EQ(ControlByName<QListWidget>(bench.Dialog, "ListColumns")->currentItem()->text(), "Price");
    EXPECT_EQ(ControlByName<QLineEdit>(bench.Dialog, "EdColumnTitle")->text(), "Price");
    EXPECT_TRUE(ControlByName<QRadioButton>(bench.Dialog, "RGCalcCount")->isChecked());
}

TEST(TPropTable, AnEleventhColumnIsRefused) {
    TTableBench bench;
    bench.AddColumns(10);
    bench.Dialog.Ini(nullptr, &bench.Table);
    EXPECT_EQ(ControlByName<QListWidget>(bench.Dialog, "ListColumns")->count(), 10);
    // Ten columns are the limit: neither the table nor the list may grow on this click.
    ControlByName<QPushButton>(bench.Dialog, "BuAdd")->click();
    EXPECT_EQ(bench.Table.ColumnCount(), 10);
    EXPECT_EQ(ControlByName<QListWidget>(bench.Dialog, "ListColumns")->count(), 10);
}

// The footer calculation is a plain field: no undo step; a setter's change makes one.
TEST(TPropTable, FooterSettingsAreTheirOwn) {
    TTableBench bench;
    bench.AddColumns(2);
    bench.Dialog.Ini(nullptr, &bench.Table);
    // Building the bench and its columns may leave undo steps; clearing them makes the counts
    // below start from 0.
    bench.Lab.ClearUndoRedo();
    ControlByName<QRadioButton>(bench.Dialog, "RGCalcAvg")->click();
    EXPECT_EQ(bench.Table.Column(0)->FooterType(), TZVFooterType::ftAvg);
    EXPECT_EQ(bench.Lab.UndoCount(), 0);
    // Kept from before the footer edit, to show that header and footer heights do not write to
    // each other.
    const float title = bench.Table.Column(0)->TitleFontHeight();
    ControlByName<TZvSpinEditFloat>(bench.Dialog, "SpEdFFontHeight")->setText("7");
    EXPECT_FLOAT_EQ(bench.Table.Column(0)->FooterFontHeight(), 7);
    EXPECT_FLOAT_EQ(bench.Table.Column(0)->TitleFontHeight(), title);
    // Only the height went through a recording setter; the change to ftAvg before it still counts
    // for nothing.
    EXPECT_EQ(bench.Lab.UndoCount(), 1);
    ControlByName<TZvSpinEditFloat>(bench.Dialog, "SpEdHFontHeight")->setText("6");
    EXPECT_FLOAT_EQ(bench.Table.Column(0)->TitleFontHeight(), 6);
    EXPECT_FLOAT_EQ(bench.Table.Column(0)->FooterFontHeight(), 7);
    // The second column shows its own settings and takes the writes.
    ControlByName<QListWidget>(bench.Dialog, "ListColumns")->setCurrentRow(1);
    // The first column was set to average, so a checked count button proves the controls were
    // loaded again for the second.
    EXPECT_TRUE(ControlByName<QRadioButton>(bench.Dialog, "RGCalcCount")->isChecked());
    ControlByName<QToolButton>(bench.Dialog, "SBFRight")->click();
    EXPECT_EQ(bench.Table.Column(1)->FooterAlign(), TAlignment::taRightJustify);
    EXPECT_EQ(bench.Table.Column(0)->FooterAlign(), TAlignment::taLeftJustify);
}

TEST(TPropTable, ColumnsMoveAndGoWithinTheirList) {
    TTableBench bench;
    bench.AddColumns(2);
    // Renamed before Ini so that the two columns can be told apart after a move: "Name", "Price".
    bench.Table.Column(1)->SetFieldName("Price");
    bench.Dialog.Ini(nullptr, &bench.Table);
    EXPECT_FALSE(ControlByName<QToolButton>(bench.Dialog, "SBUp")->isEnabled());
    // The first row is selected after Ini and cannot go up; a click on the disabled button does
    // nothing.
    ControlByName<QToolButton>(bench.Dialog, "SBUp")->click();
    EXPECT_EQ(bench.Table.Column(0)->FieldName(), "Name");
    ControlByName<QToolButton>(bench.Dialog, "SBDown")->click();
    EXPECT_EQ(bench.Table.Column(0)->FieldName(), "Price");
    EXPECT_EQ(ControlByName<QListWidget>(bench.Dialog, "ListColumns")->item(0)->text(), "Price");
    // The selection went down with the moved column and is now on the last of two rows, so the way
    // down is closed.
    EXPECT_FALSE(ControlByName<QToolButton>(bench.Dialog, "SBDown")->isEnabled());
    ControlByName<QPushButton>(bench.Dialog, "BuDelete")->click();
    EXPECT_EQ(bench.Table.ColumnCount(), 1);
    // The column left alone has width 100, the same as a first column just added.
    EXPECT_EQ(bench.Table.Column(0)->Width(), 100);
    EXPECT_EQ(ControlByName<QListWidget>(bench.Dialog, "ListColumns")->count(), 1);
}

// No button confirms these edits: each control writes to the table as it changes, and the table is
// read right after.
TEST(TPropTable, TheTitleStripIsWrittenAtOnce) {
    TTableBench bench;
    bench.Dialog.Ini(nullptr, &bench.Table);
    ControlByName<QLineEdit>(bench.Dialog, "EdTitle")->setText("Prices");
    ControlByName<QToolButton>(bench.Dialog, "SBTRight")->click();
    ControlByName<QRadioButton>(bench.Dialog, "RGDmRows")->click();
    ControlByName<TZvSpinEditFloat>(bench.Dialog, "SpEdRowHeight")->setText("12");
    EXPECT_EQ(bench.Table.TitleText(), "Prices");
    EXPECT_EQ(bench.Table.TitleTextAlignment(), TAlignment::taRightJustify);
    EXPECT_EQ(bench.Table.DrawTable(), TZVDrawTable::dtRows);
    EXPECT_FLOAT_EQ(bench.Table.RowHeight(), 12);
}

TEST(TPropTable, TextsAndFontListsComeFromTheLabel) {
    QTemporaryDir folder;
    const QString path = folder.filePath("lang.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two escaped bytes are the UTF-8 form of "ß", so this also checks that the translation
    // file is read as UTF-8.
    file.write("[dialogs]\nZvFooter=Fu\xC3\x9F\n");
    file.close();
    struct Case {
        QString file;
        const char* caption;
        const char* footer;
    };
    // Without a file the texts are Spanish. With one, the footer's name comes from its entry,
    // while the caption, which the file lacks, is English.
    for (const Case& c : {Case{{}, "Propiedades tabla", "Pie"}, Case{path, "Table Properties", "Fuß"}}) {
        TTableBench bench;
        bench.Lab.IniTranslate = c.file;
        int asked = 0;
        bench.Lab.OnGetFontListEvent = [&](TZVCustomLab&, QStringList& aList) {
            ++asked;
            aList = {"Alpha", "Arial"};
        };
        // Translation file and font handler must both be set by now, since this call fills the
        // texts and the font boxes.
        bench.Dialog.Ini(nullptr, &bench.Table);
        EXPECT_EQ(bench.Dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(ControlByName<QTabWidget>(bench.Dialog, "PColumns")->tabText(2), QString::fromUtf8(c.footer));
        // The label is asked once for each of the four font boxes checked below.
        EXPECT_EQ(asked, 4);
        for (const QComboBox* fonts :
             {ControlByName<QComboBox>(bench.Dialog, "CBoxTFonts"), ControlByName<QComboBox>(bench.Dialog, "CBoxHFont"),
              ControlByName<QComboBox>(bench.Dialog, "CBoxFFont"),
              ControlByName<QComboBox>(bench.Dialog, "CBoxColFont")})
            EXPECT_EQ(fonts->count(), 2);
        // The box shows the table's own font and not the first entry of the list, which is
        // "Alpha".
        EXPECT_EQ(ControlByName<QComboBox>(bench.Dialog, "CBoxTFonts")->currentText(), "Arial");
    }
}
