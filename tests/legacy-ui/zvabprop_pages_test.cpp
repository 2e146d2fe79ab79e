/*
 * Works through the printing, background and data pages of the label properties dialog, pages 1, 2
 * and 3 of Open. Each test prepares the label and queues the answers to the dialog's questions,
 * opens the dialog so that it fills its controls, then uses the controls by object name and
 * compares them with the label behind them. Counter changes go into the label at once, not on OK.
 * The data tests move the grid's cursor first, because the filter actions take their field and
 * value from the current cell.
 */
#include "legacy/zvbaselab.h"
#include "platform/sql_dataset.h"
#include "tests/component/control_by_name.h"
#include "tests/legacy-ui/zvabprop_fixture.h"
#include "tests/platform/sqlite_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

#include <string>

namespace {

// The label takes ownership. The reference it hands back lets a test set more fields before the
// dialog opens and reads them.
TZVCounter& PropCounter(TTestLab& aLab, const QString& aName) {
    auto counter = std::make_unique<TZVCounter>();
    counter->Name = aName;
    return aLab.AddCounter(std::move(counter));
}

// Puts the grid's cursor on record aRecord (from 1), field aField.
void PropGridAt(TFPropLab& aDialog, int aRecord, int aField) {
    // Model rows count from 0 and records from 1. With a filter on, aRecord counts the rows that
    // are left. Moving the cursor also moves the dataset to that record.
    QAbstractItemModel* model = ControlByName<QTableView>(aDialog, "dbgrdData")->model();
    ControlByName<QTableView>(aDialog, "dbgrdData")->setCurrentIndex(model->index(aRecord - 1, aField));
}

}  // namespace

TEST(FPropLabCounters, TheTenthCounterIsTheLast) {
    TPropDialog d;
    for (int i = 1; i <= 10; ++i) PropCounter(d.Lab, QStringLiteral("C%1").arg(i));
    d.Open(1);
    ControlByName<QPushButton>(d.Dialog, "ButAddCounter")->click();
    // The limit is checked before the name is asked for: there is a message but no question, and
    // both the list and the label stay at 10.
    EXPECT_EQ(d.UI.Services.Messages(), QStringList({QStringLiteral("El número máximo de contadores es 10")}));
    EXPECT_TRUE(d.UI.Services.Questions().isEmpty());
    EXPECT_EQ(ControlByName<QListWidget>(d.Dialog, "ListBoxCounters")->count(), 10);
    EXPECT_EQ(d.Lab.CounterCount(), 10);
}

TEST(FPropLabCounters, AddAsksForANameAndSavesACounterFromOneToTen) {
    TPropDialog d;
    d.UI.Services.Script({TUIAnswer::Ok(QStringLiteral("Lote"))});
    d.Open(1);
    // Without a counter the edits show 0. That 0 is not carried into the new counter, which starts
    // at 1.
    EXPECT_EQ(ControlByName<QLineEdit>(d.Dialog, "EdNumFrom")->text(), QStringLiteral("0"));
    ControlByName<QPushButton>(d.Dialog, "ButAddCounter")->click();
    EXPECT_EQ(d.UI.Services.Questions(), QStringList({QStringLiteral("Nombre contador")}));
    ASSERT_EQ(d.Lab.CounterCount(), 1);
    const TZVCounter& lote = *d.Lab.GetCounter(1);
    EXPECT_EQ(lote.Name, QStringLiteral("Lote"));
    EXPECT_EQ(lote.NumFrom, 1);
    EXPECT_EQ(lote.NumTo, 10);
    EXPECT_EQ(lote.Step, 1);
    EXPECT_EQ(lote.Format, QString());
    // -1 stands for no number, since 0 could be a real one.
    EXPECT_EQ(lote.NumBefore, -1);
    EXPECT_EQ(lote.NumAfter, -1);
    EXPECT_EQ(ControlByName<QListWidget>(d.Dialog, "ListBoxCounters")->currentItem()->text(), QStringLiteral("Lote"));
}

TEST(FPropLabCounters, AnEmptyNumberBeforeIsNone) {
    TPropDialog d;
    // Set before Open, so that the dialog finds a number which can then be cleared.
    PropCounter(d.Lab, QStringLiteral("Serie")).NumBefore = 12;
    d.Open(1);
    EXPECT_EQ(ControlByName<QLineEdit>(d.Dialog, "EdNumBefore")->text(), QStringLiteral("12"));
    ControlByName<QLineEdit>(d.Dialog, "EdNumBefore")->clear();
    ControlByName<QLineEdit>(d.Dialog, "EdNumAfter")->setText(QStringLiteral("7"));
    ControlByName<QLineEdit>(d.Dialog, "EdFormat")->setText(QStringLiteral("000"));
    ControlByName<QPushButton>(d.Dialog, "ButSaveCounter")->click();
    const TZVCounter& serie = *d.Lab.GetCounter(1);
    // The empty edit is stored as -1, not as 0.
    EXPECT_EQ(serie.NumBefore, -1);
    EXPECT_EQ(serie.NumAfter, 7);
    // The value 1 in format 000 gives 001, nothing goes in front, and the number after, 7, is
    // appended: 0017.
    EXPECT_EQ(serie.Value(), QStringLiteral("0017"));
    // Typed but not saved, so choosing the counter again has to drop it.
    ControlByName<QLineEdit>(d.Dialog, "EdNumBefore")->setText(QStringLiteral("3"));
    // Row 0 is already current, and choosing it again would signal no change in Qt. Going through
    // -1 makes the dialog load the counter anew, and its -1 shows as an empty edit.
    ControlByName<QListWidget>(d.Dialog, "ListBoxCounters")->setCurrentRow(-1);
    ControlByName<QListWidget>(d.Dialog, "ListBoxCounters")->setCurrentRow(0);
    EXPECT_EQ(ControlByName<QLineEdit>(d.Dialog, "EdNumBefore")->text(), QString());
}

TEST(FPropLabCounters, ASaveWithANumberThatIsNoneChangesNothing) {
    TPropDialog d;
    PropCounter(d.Lab, QStringLiteral("Serie"));
    // For the Add further down, so that a name is at hand and the refusal there comes from the
    // edits.
    d.UI.Services.Script({TUIAnswer::Ok(QStringLiteral("Nuevo"))});
    d.Open(1);
    // A good name next to a bad number: the numbers have to be read before anything is written, or
    // the counter would be renamed by a save that failed.
    ControlByName<QLineEdit>(d.Dialog, "EdCounterName")->setText(QStringLiteral("Renamed"));
    ControlByName<QLineEdit>(d.Dialog, "EdNumFrom")->setText(QStringLiteral("abc"));
    ControlByName<QPushButton>(d.Dialog, "ButSaveCounter")->click();
    EXPECT_EQ(d.UI.Services.Messages(), QStringList({QStringLiteral("'abc' is not a valid integer value")}));
    EXPECT_EQ(d.Lab.GetCounter(1)->Name, QStringLiteral("Serie"));
    // The start is still the counter's own 1, and the list below still shows the old name.
    EXPECT_EQ(d.Lab.GetCounter(1)->NumFrom, 1);
    EXPECT_EQ(ControlByName<QListWidget>(d.Dialog, "ListBoxCounters")->item(0)->text(), QStringLiteral("Serie"));
    // A new counter whose number after is no number is not made at all.
    ControlByName<QLineEdit>(d.Dialog, "EdNumAfter")->setText(QStringLiteral("x"));
    // The number is refused before a counter reaches the label, so neither the label nor the list
    // grows.
    ControlByName<QPushButton>(d.Dialog, "ButAddCounter")->click();
    EXPECT_EQ(d.Lab.CounterCount(), 1);
    EXPECT_EQ(ControlByName<QListWidget>(d.Dialog, "ListBoxCounters")->count(), 1);
}

TEST(FPropLabCounters, DeletingTheOnlyCounterEmptiesTheList) {
    TPropDialog d;
    PropCounter(d.Lab, QStringLiteral("Serie"));
    // Deleting asks first; this is the confirmation.
    d.UI.Services.Script({TUIAnswer::Yes()});
    d.Open(1);
    ControlByName<QPushButton>(d.Dialog, "ButDeleteCounter")->click();
    EXPECT_EQ(d.UI.Services.Questions(), QStringList({QStringLiteral("¿Borrar contador?")}));
    EXPECT_EQ(d.Lab.CounterCount(), 0);
    EXPECT_EQ(ControlByName<QListWidget>(d.Dialog, "ListBoxCounters")->count(), 0);
    // With no counter left the edits go back to 0 instead of keeping the values of the deleted
    // one.
    EXPECT_EQ(ControlByName<QLineEdit>(d.Dialog, "EdNumFrom")->text(), QStringLiteral("0"));
    EXPECT_EQ(ControlByName<QLineEdit>(d.Dialog, "EdNumTo")->text(), QStringLiteral("0"));
}

// The counters belong to the label at once: after a counter was added, saved
// or deleted, OK and Cancel both leave the label modified; after no such
// change they leave Modified as the dialog found it.
TEST(FPropLabCounters, ACounterChangeLeavesTheLabelModifiedWhicheverButtonCloses) {
    struct Case {
        const char* Name;
        const char* Button;  // none: the dialog is only opened
        bool WasModified;
        bool Modified;
    };
    const Case cases[] = {
        {"nothing, unmodified", nullptr, false, false}, {"nothing, modified", nullptr, true, true},
        {"added", "ButAddCounter", false, true},        {"saved", "ButSaveCounter", false, true},
        {"deleted", "ButDeleteCounter", false, true},
    };
    // Both ways of closing are run with each case, ten dialogs in all, each on a label of its own.
    for (const char* closing : {"ButOK", "ButCancel"})
        for (const Case& c : cases) {
            // Starts from a std::string because two C strings cannot be added.
            SCOPED_TRACE(std::string(closing) + ", " + c.Name);
            TPropDialog d;
            PropCounter(d.Lab, QStringLiteral("Serie"));
            // Comes after the counter is added, so that the starting state is the one in the table
            // whatever adding does to the flag.
            d.Lab.SetModified(c.WasModified);
            // The name an Add asks for; a Delete takes it as its Yes.
            d.UI.Services.Script({TUIAnswer::Ok(QStringLiteral("Lote"))});
            d.Open(1);
            if (c.Button) {
                // Gives the save an end number that differs from the counter's. Typing alone is
                // not a counter change; the button's click is.
                ControlByName<QLineEdit>(d.Dialog, "EdNumTo")->setText(QStringLiteral("50"));
                ControlByName<QPushButton>(d.Dialog, c.Button)->click();
            }
            ControlByName<QPushButton>(d.Dialog, closing)->click();
            // Cancel does not take counters back, so the flag it leaves has to cover them too.
            EXPECT_EQ(d.Lab.Modified(), c.Modified);
        }
}

TEST(FPropLabBack, AnImageStyleWithoutAPictureFallsBackToNone) {
    TPropDialog d;
    d.Open(2);
    // Entry 1 needs a picture and the label has none, so both the label and the combo box return
    // to no background.
    ControlByName<QComboBox>(d.Dialog, "ComBoxBackStyle")->setCurrentIndex(1);
    EXPECT_EQ(d.Lab.BackSurf().Style(), TZVBackStyle::biNone);
    EXPECT_EQ(ControlByName<QComboBox>(d.Dialog, "ComBoxBackStyle")->currentIndex(), 0);
    // Entry 2 is a horizontal gradient, which needs no picture and therefore stays chosen.
    ControlByName<QComboBox>(d.Dialog, "ComBoxBackStyle")->setCurrentIndex(2);
    EXPECT_EQ(d.Lab.BackSurf().Style(), TZVBackStyle::biGradHor);
}

TEST(FPropLabBack, SwatchesAskForAColourAndTheFrameFollowsItsEdits) {
    TPropDialog d;
    // Used up in order: the first click on a swatch gets the colour, the second one a cancelled
    // dialog.
    d.UI.Services.Script({TUIAnswer::Ok(0x0000FFu), TUIAnswer::Cancel()});
    d.Open(2);
    QTest::mouseClick(ControlByName<TZVColorSwatch>(d.Dialog, "ShCoFrame"), Qt::LeftButton);
    EXPECT_EQ(d.Lab.Frame().Color(), 0x0000FFu);
    QTest::mouseClick(ControlByName<TZVColorSwatch>(d.Dialog, "ShCoBackFrom"), Qt::LeftButton);
    // The cancelled question leaves the background's white as it was.
    EXPECT_EQ(d.Lab.BackSurf().Color(), 0xFFFFFFu);
    // Setting the text is enough to apply it. In millimetres 0.5 becomes 50 hundredths and 2
    // becomes 200.
    ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatPenWidth")->setText(QStringLiteral("0.5"));
    ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatRadio")->setText(QStringLiteral("2"));
    EXPECT_EQ(d.Lab.Frame().PenWidthHundredths(), 50);
    EXPECT_EQ(d.Lab.Frame().RadioHundredths(), 200);
}

TEST(FPropLabData, LinkedDataCountsTheLabelsAndBoundsThePrintRange) {
    TPropDialog d;
    d.AddItems(25);
    // Linked before Open, so the dialog has to count the records while it fills its pages.
    d.Lab.SetLinkData(true);
    d.Open(3);
    TFPropLab& f = d.Dialog;
    EXPECT_EQ(d.Lab.PrintInfo().NumLabs(), 25);
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(f, "SpEdNuLabs")->text(), QStringLiteral("25"));
    // The number of labels now follows the records, so it cannot be typed; the range from and to
    // can, up to 25.
    EXPECT_FALSE(ControlByName<TZvSpinEditFloat>(f, "SpEdNuLabs")->isEnabled());
    EXPECT_TRUE(ControlByName<TZvSpinEditFloat>(f, "SpinEdFrom")->isEnabled());
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(f, "SpinEdTo")->MaxValue(), 25);
    EXPECT_EQ(ControlByName<QLabel>(f, "LabCount")->text(), QStringLiteral("25"));
    EXPECT_EQ(ControlByName<QTableView>(f, "dbgrdData")->model()->rowCount(), 25);
    EXPECT_EQ(ControlByName<QTableView>(f, "dbgrdData")->model()->headerData(1, Qt::Horizontal),
              QVariant(QStringLiteral("Price")));
    // Typing and leaving an edit by Tab depend on the focus, which needs a window that is really
    // shown.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ControlByName<QTabWidget>(f, "PageMain")->setCurrentWidget(ControlByName<QWidget>(f, "TabPrint"));
    ControlByName<TZvSpinEditFloat>(f, "SpinEdTo")->setFocus();
    QTest::keyClicks(ControlByName<TZvSpinEditFloat>(f, "SpinEdTo"), QStringLiteral("40"));
    // Leaving the edit is what brings the 40 down to the maximum, 25.
    QTest::keyClick(ControlByName<TZvSpinEditFloat>(f, "SpinEdTo"), Qt::Key_Tab);
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(f, "SpinEdTo")->text(), QStringLiteral("25"));
    EXPECT_LE(d.Lab.PrintInfo().LastLab(), 25);
    // Unlinked: the number of labels is typed again.
    ControlByName<QCheckBox>(f, "CheckData")->click();
    // Unlinking swaps the two: the number of labels opens and the range closes.
    EXPECT_FALSE(d.Lab.LinkData());
    EXPECT_TRUE(ControlByName<TZvSpinEditFloat>(f, "SpEdNuLabs")->isEnabled());
    EXPECT_FALSE(ControlByName<TZvSpinEditFloat>(f, "SpinEdFrom")->isEnabled());
}

TEST(FPropLabData, TheFilterMenuBuildsAFilterOfTheCurrentValues) {
    TPropDialog d;
    TMemDataSet& items = d.AddItems(25);
    d.Lab.SetLinkData(true);
    d.Open(3);
    TFPropLab& f = d.Dialog;
    // Record 3 is O'Hara, a value whose quote has to be doubled in the filter text.
    PropGridAt(f, 3, 0);
    EXPECT_EQ(items.RecNo(), 3);
    ControlByName<QAction>(f, "ActEqual")->trigger();
    EXPECT_EQ(items.Filter(), QStringLiteral("([Name] = 'O''Hara')"));
    EXPECT_TRUE(items.Filtered());
    EXPECT_EQ(items.RecordCount(), 1);
    EXPECT_EQ(ControlByName<QLabel>(f, "LabFilter")->text(), items.Filter());
    // The labels to print follow the filter, from 25 down to the one record that matches.
    EXPECT_EQ(d.Lab.PrintInfo().NumLabs(), 1);
    // Row 1 is now O'Hara, the only row left, and field 1 is its price, 2.5.
    PropGridAt(f, 1, 1);
    ControlByName<QAction>(f, "ActGreater")->trigger();
    // The second condition is joined to the first by AND. ActGreater compares with >=, so the
    // record whose value was taken still matches.
    EXPECT_EQ(items.Filter(), QStringLiteral("([Name] = 'O''Hara') AND ([Price] >= 2.5)"));
    EXPECT_EQ(items.RecordCount(), 1);
    // The menu is not popped up here, so its signal is sent by hand; the states of the actions are
    // read after it.
    emit ControlByName<QMenu>(f, "PopupMenu")->aboutToShow();
    EXPECT_TRUE(ControlByName<QAction>(f, "ActExecute")->isChecked());
    EXPECT_TRUE(ControlByName<QAction>(f, "ActDelete")->isEnabled());
    // Removes the filter, not a record: all 25 are back below.
    ControlByName<QAction>(f, "ActDelete")->trigger();
    EXPECT_EQ(items.Filter(), QString());
    EXPECT_FALSE(items.Filtered());
    EXPECT_EQ(ControlByName<QLabel>(f, "LabFilter")->text(), QString());
    EXPECT_EQ(items.RecordCount(), 25);
    // A value with a quote and a semicolon stays data.
    PropGridAt(f, 4, 0);
    ControlByName<QAction>(f, "ActEqual")->trigger();
    // One match shows that the text was compared as a whole, with its quote, semicolon and dashes.
    EXPECT_EQ(items.RecordCount(), 1);
    EXPECT_EQ(items.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("x'; DROP TABLE items; --"));
    EXPECT_TRUE(d.UI.Services.Messages().isEmpty());
}

TEST(FPropLabData, AnSqlDatasetIsFilteredOnItsRowsAndItsTableStays) {
    // Declared outside the blocks so that the database outlives the dialog and can be queried
    // after it. The doubled quotes are SQL's way of writing one, so the table holds two O'Hara
    // rows, at 2.5 and at 1.0.
    const TSqliteFile file(QStringLiteral("zvabprop_data_test"),
                           {"CREATE TABLE items (Name VARCHAR(40), Price REAL)",
                            "INSERT INTO items VALUES ('O''Hara', 2.5), ('x''; DROP TABLE items; --', 1.5), "
                            "('Smith', 3.5), ('O''Hara', 1.0)"});
    {
        // The scope ends the dialog, the form and its dataset before the table is counted.
        TPropDialog d;
        auto* items = d.Form.Own<TSqlDataSet>();
        items->SetName(QStringLiteral("Items"));
        items->SetConnectionName(file.Connection());
        items->SetTableName(QStringLiteral("items"));
        d.Lab.SetDataSet(items);
        d.Lab.OpenCloseData = true;
        d.Lab.SetLinkData(true);
        d.Open(3);
        // The second row inserted is the one whose name looks like a statement.
        PropGridAt(d.Dialog, 2, 0);
        ControlByName<QAction>(d.Dialog, "ActEqual")->trigger();
        EXPECT_EQ(d.UI.Services.Messages(), QStringList());
        EXPECT_EQ(items->Filter(), QStringLiteral("([Name] = 'x''; DROP TABLE items; --')"));
        EXPECT_EQ(items->RecordCount(), 1);
        // Clears the first filter, so that the next one does not get joined to it and row 1 is
        // O'Hara at 2.5 again.
        ControlByName<QAction>(d.Dialog, "ActDelete")->trigger();
        PropGridAt(d.Dialog, 1, 0);
        ControlByName<QAction>(d.Dialog, "ActEqual")->trigger();
        PropGridAt(d.Dialog, 1, 1);
        ControlByName<QAction>(d.Dialog, "ActGreater")->trigger();
        EXPECT_EQ(items->Filter(), QStringLiteral("([Name] = 'O''Hara') AND ([Price] >= 2.5)"));
        // The name alone leaves two rows; the price of at least 2.5 drops the one at 1.0.
        EXPECT_EQ(items->RecordCount(), 1);
        EXPECT_EQ(ControlByName<QLabel>(d.Dialog, "LabCount")->text(), QStringLiteral("1"));
        EXPECT_TRUE(d.UI.Services.Messages().isEmpty());
    }
    {
        QSqlQuery count = file.Query();
        ASSERT_TRUE(count.exec("SELECT COUNT(*) FROM items"));
        // A Qt query stands before its first row until next() is called, so the value can only be
        // read after it.
        ASSERT_TRUE(count.next());
        // All four rows are still there: the filter text did not run as a statement on the table.
        EXPECT_EQ(count.value(0).toInt(), 4);
    }
}

TEST(FPropLabData, WithoutDataAccessThereIsNoDataPage) {
    TPropDialog d;
    // Set before Open, and page 3 is asked for all the same; its tab has to be hidden.
    d.Lab.SetDataAccessType(TZVDataAccessType::daNone);
    d.Open(3);
    EXPECT_FALSE(
        ControlByName<QTabWidget>(d.Dialog, "PageMain")
            ->isTabVisible(
                ControlByName<QTabWidget>(d.Dialog, "PageMain")->indexOf(ControlByName<QWidget>(d.Dialog, "TabData"))));
    // Data access is left at its default here, but there is no dataset: the page stays and only
    // the controls for choosing and linking a table go.
    TPropDialog bare;
    bare.Open(3);
    EXPECT_TRUE(ControlByName<QTabWidget>(bare.Dialog, "PageMain")
                    ->isTabVisible(ControlByName<QTabWidget>(bare.Dialog, "PageMain")
                                       ->indexOf(ControlByName<QWidget>(bare.Dialog, "TabData"))));
    // The dialog is never shown, so isVisible would be false for each control. isVisibleTo tells
    // whether this one would appear with the dialog.
    EXPECT_FALSE(ControlByName<QComboBox>(bare.Dialog, "CBoxTables")->isVisibleTo(&bare.Dialog));
    EXPECT_FALSE(ControlByName<QCheckBox>(bare.Dialog, "CheckData")->isVisibleTo(&bare.Dialog));
}
