/*
 * Tests of the labelling dialog, run against real labels, files and widgets. Most fill a TKZorvek
 * label, load it into a TfLabelling dialog, work the controls, and then compare the label, the
 * dialog's drafts or the pixels of its sheet sketch. Tests about OK and Cancel go through
 * LabellingEdit, which opens the dialog modally and ends it with a chosen result; the others
 * create the dialog themselves and call Ini before touching a control. A dialog script must be
 * alive before a button that asks something is clicked, because its answers are used up in order.
 */
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "editing/kzv_edjson.h"
#include "editing/kzv_labelling.h"
#include "editing/kzv_labelling_drafts.h"
#include "editing/kzv_vcl_dialogs.h"
#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"
#include "tests/component/scoped_locale.h"
#include "tests/editing/kzv_dialog_script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The sketch paints cyan from the first label to print onwards and yellow before it. Tests compare
// these values exactly with pixels of the sketch image, so a change of the drawn colours has to be
// repeated here.
const QColor kLabellingCyan(204, 255, 255);
const QColor kLabellingYellow(255, 255, 204);

// Opens the labelling dialog through EditProperties, lets aEdit act on it
// and closes it with aResult.
void LabellingEdit(TKZorvek& aLabel, const std::function<void(TfLabelling&)>& aEdit, int aResult = QDialog::Accepted) {
    // The scope must exist before EditProperties runs, since its callback plays the user of the
    // modal dialog. The cast to a reference throws if a dialog of another type opens, so a wrong
    // dialog fails the test instead of being edited.
    const TKZVModalScope modal([&](QDialog& aDialog) {
        auto& dialog = dynamic_cast<TfLabelling&>(aDialog);
        dialog.show();
        aEdit(dialog);
        // The returned value ends the dialog, so no test using this helper has to press OK or
        // Cancel.
        return aResult;
    });
    EditProperties(aLabel);
}

// The colour of the sketch at the middle of the cell in row aRow and column aCol (from 0).
QColor LabellingCellColor(const TfLabelling& aDialog, int aRow, int aCol) {
    const TKZVSheetSketch& s = aDialog.Sketch();
    // StepX and StepY run from one label to the next, gap included, so the gap is not added again.
    // With a step of 76 and a width of 71, the middle of column 1 lies 76 + 35 pixels right of
    // LabelX.
    const QPoint middle(int(s.LabelX + aCol * s.StepX + s.LabelWidth / 2),
                        int(s.LabelY + aRow * s.StepY + s.LabelHeight / 2));
    return aDialog.SketchImage().pixelColor(middle);
}

// Runs one table of controls twice, in millimetres and in inches. Each entry writes its first
// value to the label, expects the control to show it, types the second value, and reads that back
// from the label after OK. A new numeric control needs just one more entry.
TEST(TfLabelling, EachControlShowsItsPropertyAndOkWritesIt) {
    // The C locale fixes the point as decimal separator; tests that compare texts such as "500.00"
    // would otherwise depend on the machine's settings.
    const TScopedLocale locale(QLocale::c());
    struct Field {
        const char* name;
        // A function and not a pointer, because the table is built before the dialog and its
        // controls exist.
        std::function<TKZVSpinEditFloat*(TfLabelling&)> edit;
        std::function<double(TKZorvek&)> get;
        std::function<void(TKZorvek&, double)> set;
        double before, after;  // in the label's unit
    };
    // Binds a getter and a setter of the measure into one pair. Values pass through float on the
    // way in, which is why lengths are compared with a tolerance; whole counts such as 7 rows come
    // through exactly.
    const auto measure = [](auto aGet, auto aSet) {
        return std::pair<std::function<double(TKZorvek&)>, std::function<void(TKZorvek&, double)>>{
            [aGet](TKZorvek& l) { return double((l.Measure().*aGet)()); },
            [aSet](TKZorvek& l, double v) { (l.Measure().*aSet)(float(v)); }};
    };
    // The same pairing for the print settings. These are whole numbers, and the cast would cut off
    // a fraction, so the table gives them integers only.
    const auto print = [](auto aGet, auto aSet) {
        return std::pair<std::function<double(TKZorvek&)>, std::function<void(TKZorvek&, double)>>{
            [aGet](TKZorvek& l) { return double((l.PrintInfo().*aGet)()); },
            [aSet](TKZorvek& l, double v) { (l.PrintInfo().*aSet)(int32_t(v)); }};
    };
    const auto field = [](const char* aName, auto aEdit, auto aAccess, double aBefore, double aAfter) {
        return Field{aName, aEdit, aAccess.first, aAccess.second, aBefore, aAfter};
    };
    using M = TKZVMeasure;
    using P = TKZVBasePrintInfo;
    struct Unit {
        TKZVUnits units;
        double scale;  // display units a millimetre
    };
    for (const Unit unit : {Unit{TKZVUnits::unMM, 1}, Unit{TKZVUnits::unINCH, 1 / 25.4}}) {
        SCOPED_TRACE(unit.scale == 1 ? "mm" : "inch");
        // Lengths are scaled so that both passes describe the same sheet: a label 60 mm wide is
        // entered as 60 / 25.4 = 2.362 inches. Rows, columns and the print counts are not lengths
        // and stay unscaled.
        const double u = unit.scale;
        const Field fields[] = {
            field(
                "seWidth", [](TfLabelling& d) { return d.seWidth; }, measure(&M::Width, &M::SetWidth), 60 * u,
                72.5 * u),
            field(
                "seHeight", [](TfLabelling& d) { return d.seHeight; }, measure(&M::Height, &M::SetHeight), 35 * u,
                20 * u),
            // The horizontal gap separates the labels of a row.
            field(
                "seGapX", [](TfLabelling& d) { return d.seGapX; }, measure(&M::GapRows, &M::SetGapRows), 3 * u,
                2.5 * u),
            field(
                "seGapY", [](TfLabelling& d) { return d.seGapY; }, measure(&M::GapColumns, &M::SetGapColumns), 4 * u,
                6 * u),
            field(
                "seMargLeft", [](TfLabelling& d) { return d.seMargLeft; }, measure(&M::MarginLeft, &M::SetMarginLeft),
                5 * u, 7 * u),
            field(
                "seMargTop", [](TfLabelling& d) { return d.seMargTop; }, measure(&M::MarginTop, &M::SetMarginTop),
                10 * u, 12 * u),
            field(
                "sePaperWidth", [](TfLabelling& d) { return d.sePaperWidth; },
                measure(&M::PaperWidth, &M::SetPaperWidth), 210 * u, 200 * u),
            field(
                "sePaperHeight", [](TfLabelling& d) { return d.sePaperHeight; },
                measure(&M::PaperHeight, &M::SetPaperHeight), 297 * u, 250 * u),
            field(
                "seRows", [](TfLabelling& d) { return d.seRows; }, measure(&M::Rows, &M::SetRows), 7, 9),
            field(
                "seColumns", [](TfLabelling& d) { return d.seColumns; }, measure(&M::Columns, &M::SetColumns), 3, 4),
            field(
                "edNumLabs", [](TfLabelling& d) { return d.edNumLabs; }, print(&P::NumLabs, &P::SetNumLabs), 5, 40),
            field(
                "edFirstRow", [](TfLabelling& d) { return d.edFirstRow; }, print(&P::FirstRow, &P::SetFirstRow), 2, 8),
            field(
                "edFirstCol", [](TfLabelling& d) { return d.edFirstCol; }, print(&P::FirstCol, &P::SetFirstCol), 3, 2),
            field(
                "edRepetition", [](TfLabelling& d) { return d.edRepetition; }, print(&P::Repetition, &P::SetRepetition),
                2, 3),
        };
        TKZorvek label;
        // The unit comes before the values, because the setters below take their lengths in the
        // label's unit.
        label.SetUnits(unit.units);
        // With the paper "User" the width and height can be edited; the dialog disables them for
        // an unknown paper name.
        label.Measure().SetPaperName("User");
        for (const Field& f : fields) f.set(label, f.before);
        label.Measure().SetLabelName("Jars");
        // The link box goes from on to off and the JSON box from off to on. Starting from opposite
        // states, the two boxes cannot be mixed up without a failure.
        label.Data()->SetLinkData(true);
        LabellingEdit(label, [&](TfLabelling& d) {
            EXPECT_EQ(d.edName->text(), "Jars");
            EXPECT_TRUE(d.ckLinkData->isChecked());
            EXPECT_FALSE(d.ckSaveJson->isChecked());
            EXPECT_TRUE(d.RaBuVer->isChecked());
            for (const Field& f : fields) {
                SCOPED_TRACE(f.name);
                // 0.006 leaves room for a value rounded to two decimals, which is off by at most
                // 0.005, and for the float conversion. 60 mm is 2.3622 inches, or 2.36 when
                // rounded.
                EXPECT_NEAR(f.edit(d)->Value(), f.before, 0.006);
                f.edit(d)->SetValue(f.after);
            }
            d.edName->setText("Jam jars");
            d.ckLinkData->setChecked(false);
            d.ckSaveJson->setChecked(true);
            // The orientation is changed last, so it swaps the paper sizes just entered: 200 wide
            // and 250 high become 250 wide and 200 high. The expected values after OK rely on this
            // order.
            d.RaBuHor->setChecked(true);
        });
        for (const Field& f : fields) {
            SCOPED_TRACE(f.name);
            // The orientation turned the paper.
            double expected = f.after;
            if (std::string(f.name) == "sePaperWidth") expected = 250 * u;
            if (std::string(f.name) == "sePaperHeight") expected = 200 * u;
            EXPECT_NEAR(f.get(label), expected, 0.006);
        }
        EXPECT_EQ(label.Measure().LabelName(), "Jam jars");
        EXPECT_FALSE(label.Data()->LinkData());
        EXPECT_TRUE(label.Data()->SaveJson());
        EXPECT_EQ(label.PrintInfo().Orientation, TPrinterOrientation::poLandscape);
        EXPECT_EQ(label.Measure().PaperName(), "User");
    }
}

// Changes a size, the paper mode and the orientation and adds a counter, then rejects the dialog.
// The edits must stay in the dialog and never reach the label.
TEST(TfLabelling, CancelKeepsNeitherTheSettingsNorAnAddedCounter) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    // Comparing the label's whole JSON text catches any stored setting that leaks through, not
    // just the ones this test touches.
    const QByteArray before = label.JsonText(true);
    TKZVDialogScript script({TUIAnswer::Ok(QString("Batch"))});
    LabellingEdit(
        label,
        [](TfLabelling& d) {
            d.seWidth->SetValue(99);
            d.cbContinousPaper->click();
            d.RaBuHor->setChecked(true);
            d.butAddCounter->click();
            // Proves that the counter was really added to the drafts. Without this, the count of 0
            // in the label would also pass if the button had done nothing.
            ASSERT_EQ(d.Drafts().CounterCount(), 1);
        },
        QDialog::Rejected);
    EXPECT_EQ(label.CounterCount(), 0);
    EXPECT_EQ(label.JsonText(true), before);
}

TEST(TfLabelling, AnUnknownPaperSelectsNoneAndOkKeepsItsName) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    label.Measure().SetPaperName("Poster");
    label.Measure().SetPaperWidth(500);
    label.Measure().SetPaperHeight(700);
    LabellingEdit(label, [](TfLabelling& d) {
        // Index -1 means that no entry is selected, so the box has no text from which "Poster"
        // could be restored. The name and the 500 x 700 size have to survive OK all the same.
        EXPECT_EQ(d.cbPapers->currentIndex(), -1);
        EXPECT_FALSE(d.sePaperWidth->isEnabled());
        // Choices on the page with the CSV settings must leave the paper sizes of the other page
        // alone.
        d.PageLab->setCurrentIndex(2);
        d.cbSeparator->setCurrentIndex(2);
        d.cbQuotes->setCurrentIndex(0);
        EXPECT_EQ(d.sePaperWidth->text(), "500.00");
        EXPECT_EQ(d.sePaperHeight->text(), "700.00");
    });
    EXPECT_EQ(label.Measure().PaperName(), "Poster");
    EXPECT_FLOAT_EQ(label.Measure().PaperWidth(), 500);
    EXPECT_FLOAT_EQ(label.Measure().PaperHeight(), 700);
}

TEST(TfLabelling, APaperChosenInLandscapeIsStoredTurned) {
    const TScopedLocale locale(QLocale::c());
    struct Case {
        TKZVUnits units;
        const char* width;
        const char* height;
    };
    for (const Case& c : {Case{TKZVUnits::unMM, "297.00", "210.00"}, Case{TKZVUnits::unCM, "29.70", "21.00"}}) {
        SCOPED_TRACE(c.width);
        TKZorvek label;
        label.SetUnits(c.units);
        // Starting from another paper makes the choice of A4 a real change of the box; a combo box
        // reports no index change when the same entry is set again.
        label.Measure().SetPaperName("LETTER");
        LabellingEdit(label, [&](TfLabelling& d) {
            d.cbPapers->setCurrentIndex(d.cbPapers->findText("A4"));
            // The click follows the choice of paper and turns it: A4 is 210 x 297 upright and
            // shows 297 x 210 afterwards, while its name stays "A4".
            d.RaBuHor->click();
            EXPECT_EQ(d.sePaperWidth->text(), c.width);
            EXPECT_EQ(d.sePaperHeight->text(), c.height);
        });
        EXPECT_EQ(label.Measure().PaperName(), "A4");
        // These sizes are in thousandths of a millimetre and do not depend on the label's unit:
        // 297.00 mm and 29.70 cm both give 297000.
        EXPECT_EQ(label.Measure().GetSize(TKZVMeasureType::mtPaperWidth, false), 297000);
        EXPECT_EQ(label.Measure().GetSize(TKZVMeasureType::mtPaperHeight, false), 210000);
    }
}

TEST(TfLabelling, ContinuousPaperMakesOneLabelAsLargeAsThePaper) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    // A5 measures 148 x 210 mm, the size the single label is expected to take over below.
    label.Measure().SetPaperName("A5");
    LabellingEdit(label, [](TfLabelling& d) {
        d.cbContinousPaper->click();
        EXPECT_EQ(d.cbPapers->currentText(), "User");
        EXPECT_TRUE(d.sePaperWidth->isEnabled());
        for (TKZVSpinEditFloat* edit : {d.seGapX, d.seGapY, d.seMargLeft, d.seMargTop}) {
            EXPECT_EQ(edit->text(), "0.00") << edit->objectName().toStdString();
            EXPECT_FALSE(edit->isEnabled());
        }
        EXPECT_EQ(d.seRows->text(), "1");
        EXPECT_EQ(d.seColumns->text(), "1");
        EXPECT_EQ(d.seWidth->text(), "148.00");
        EXPECT_EQ(d.seHeight->text(), "210.00");
        const TKZVSheetSketch& s = d.Sketch();
        // With both margins at zero the label starts where the paper starts, and its sketched size
        // equals the paper's.
        EXPECT_EQ(s.LabelX, s.PaperX);
        EXPECT_EQ(s.LabelWidth, s.PaperWidth);
        EXPECT_EQ(s.LabelHeight, s.PaperHeight);
        // The label follows the paper, and the paper the label.
        d.sePaperWidth->setText("100");
        EXPECT_EQ(d.seWidth->text(), "100.00");
        d.seHeight->setText("80");
        EXPECT_EQ(d.sePaperHeight->text(), "80.00");
    });
    // After OK the label holds the sizes typed last, 100 x 80, and no longer those of A5. Width
    // was typed on the paper and height on the label, so both directions of the coupling reach the
    // stored values.
    const TKZVMeasure& m = label.Measure();
    EXPECT_TRUE(m.ContinousPaper());
    EXPECT_EQ(m.Rows(), 1);
    EXPECT_EQ(m.Columns(), 1);
    EXPECT_FLOAT_EQ(m.GapRows(), 0);
    EXPECT_FLOAT_EQ(m.MarginTop(), 0);
    EXPECT_FLOAT_EQ(m.Width(), 100);
    EXPECT_FLOAT_EQ(m.PaperWidth(), 100);
    EXPECT_FLOAT_EQ(m.Height(), 80);
    EXPECT_FLOAT_EQ(m.PaperHeight(), 80);
}

TEST(TfLabelling, TheSketchShowsTheLabelsFromTheFirstToPrintInCyan) {
    const TScopedLocale locale(QLocale::c());
    struct Case {
        int rows, cols, firstRow, firstCol;
        const char* cells;  // row by row: c cyan, y yellow
    };
    // The first row and column count from 1, and labels follow each other row by row. In a sheet
    // of 2 rows and 3 columns with row 1, column 2 first, only one label comes before it, hence
    // "ycc ccc".
    const Case cases[] = {
        {1, 1, 1, 1, "c"},
        {3, 2, 2, 1, "yy cc cc"},
        {2, 3, 1, 2, "ycc ccc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        TKZorvek label;
        label.Measure().SetRows(c.rows);
        label.Measure().SetColumns(c.cols);
        label.PrintInfo().SetFirstRow(c.firstRow);
        label.PrintInfo().SetFirstCol(c.firstCol);
        TfLabelling dialog;
        // Ini alone is enough to draw the sketch; the dialog is never shown here.
        dialog.Ini(label);
        const QStringList rows = QString(c.cells).split(' ');
        for (int r = 0; r < rows.size(); ++r)
            for (int col = 0; col < rows[r].size(); ++col)
                EXPECT_EQ(LabellingCellColor(dialog, r, col), rows[r][col] == 'c' ? kLabellingCyan : kLabellingYellow)
                    << "row " << r << ", column " << col;
        const TKZVSheetSketch& s = dialog.Sketch();
        // Two pixels into the place where one more row would begin. It must still show the white
        // of the paper, so a loop that draws a row too many is caught.
        const QPoint below(int(s.LabelX + 2), int(s.LabelY + c.rows * s.StepY + 2));
        EXPECT_EQ(dialog.SketchImage().pixelColor(below), QColor(Qt::white)) << "no further cell";
    }
}

// A press is assigned by whole steps from the first label, so the gap to the right of a label or
// under it belongs to that label. A press before the first label changes nothing.
TEST(TfLabelling, APressOnALabelOrTheGapAfterItPicksTheFirstToPrint) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    label.Measure().SetGapRows(10);
    label.Measure().SetGapColumns(10);
    TfLabelling dialog;
    dialog.Ini(label);
    dialog.show();
    const TKZVSheetSketch& s = dialog.Sketch();
    // The gap cases press 2 pixels behind a label's edge. A narrower gap would put that point on
    // the next label and test something else.
    ASSERT_GT(s.StepX - s.LabelWidth, 3) << "a gap to press on";
    struct Case {
        const char* name;
        QPoint at;
        const char* row;
        const char* col;
    };
    // The order matters: the press outside expects row 3 and column 3 because the case before it
    // picked them. In the gap right of the first label, LabelWidth + 2 is still less than one
    // step, so the column remains 1.
    const Case cases[] = {
        {"second label", QPoint(int(s.LabelX + s.StepX + 3), int(s.LabelY + 3)), "1", "2"},
        {"gap right of the first label", QPoint(int(s.LabelX + s.LabelWidth + 2), int(s.LabelY + s.StepY + 3)), "2",
         "1"},
        {"gap under the third row",
         QPoint(int(s.LabelX + 2 * s.StepX + 3), int(s.LabelY + 2 * s.StepY + s.LabelHeight + 2)), "3", "3"},
        {"outside the sheet", QPoint(int(s.LabelX - 2), int(s.LabelY + 3)), "3", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(dialog.paintLab, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(dialog.edFirstRow->text(), c.row);
        EXPECT_EQ(dialog.edFirstCol->text(), c.col);
    }
    // Counted from 0, cell (2, 2) is the label in row 3, column 3 picked last. Its left neighbour
    // comes before it and must have turned yellow.
    EXPECT_EQ(LabellingCellColor(dialog, 2, 1), kLabellingYellow);
    EXPECT_EQ(LabellingCellColor(dialog, 2, 2), kLabellingCyan);
}

// Sets rows and columns to their maximum, so the number of labels is the square of
// KZVMaxSheetCount. Building the dialog and its sketch has to stay under three seconds, both with
// labels smaller than a pixel and with labels a few pixels wide.
TEST(TfLabelling, TheLargestSheetsDrawAtOnce) {
    const TScopedLocale locale(QLocale::c());
    struct Case {
        const char* name;
        float label;  // mm, square
        float paper;
    };
    for (const Case& c : {Case{"labels under a pixel", 5, 5000}, Case{"labels of a few pixels", 5, 210}}) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        TKZVMeasure& m = label.Measure();
        m.SetPaperName("User");
        m.SetPaperWidth(c.paper);
        m.SetPaperHeight(c.paper);
        m.SetWidth(c.label);
        m.SetHeight(c.label);
        // Without gaps and margins the step equals the label size, so nothing but the labels
        // decides how dense the sketch is.
        m.SetGapRows(0);
        m.SetGapColumns(0);
        m.SetMarginLeft(0);
        m.SetMarginTop(0);
        m.SetRows(KZVMaxSheetCount);
        m.SetColumns(KZVMaxSheetCount);
        QElapsedTimer clock;
        clock.start();
        TfLabelling dialog;
        dialog.Ini(label);
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_EQ(dialog.Sketch().Rows, KZVMaxSheetCount);
        // The middle pixel is compared only where a label is wide enough to have an inside.
        if (dialog.Sketch().LabelWidth > 2) {
            EXPECT_EQ(LabellingCellColor(dialog, 0, 0), kLabellingCyan);
        }
        // A label with its gap under a pixel cannot be pressed on.
        dialog.show();
        const TKZVSheetSketch& s = dialog.Sketch();
        QTest::mouseClick(dialog.paintLab, Qt::LeftButton, {}, QPoint(int(s.LabelX + 40), int(s.LabelY + 40)));
        // A step of 0 means labels under a pixel: the press is ignored and the column stays 1, and
        // the condition also avoids a division by zero. Otherwise whole steps count, so a step of
        // 7 pixels gives 40 / 7 + 1 = 6.
        EXPECT_EQ(dialog.edFirstCol->text(), s.StepX > 0 ? QString::number(40 / s.StepX + 1) : "1");
    }
}

// Calls the sketch functions directly, without a dialog. A paper of width 0 must give an empty
// sketch that can still be drawn, and the A4 sheet after it pins down the scaling.
TEST(TfLabelling, APaperWithoutSizeDrawsNoSheet) {
    const TKZVSheetSketch none = KZVSheetSketch(290, 362, 0, 297, 60, 35, 5, 10, 4, 4, 7, 3);
    EXPECT_EQ(none.PaperWidth, 0);
    QImage image(290, 362, QImage::Format_ARGB32);
    KZVDrawSheetSketch(image, none, 1, 1);
    // The middle of the image keeps the grey background, so no sheet was painted over it.
    EXPECT_EQ(image.pixelColor(145, 181), QColor(0xA0, 0xA0, 0xA0));
    const TKZVSheetSketch a4 = KZVSheetSketch(290, 362, 210, 297, 60, 35, 5, 10, 4, 4, 7, 3);
    // The sheet is fitted by its height, which leaves 8 of the 362 pixels free. That is 354 / 297
    // = 1.192 pixels a millimetre: a 60 mm label comes to 71.5 pixels, and with its 4 mm gap to
    // 76.3. The sheet is centred, (290 - 250) / 2 = 20.
    EXPECT_EQ(a4.PaperHeight, 354);
    EXPECT_EQ(a4.PaperWidth, 250) << "210 x 354 / 297 = 250.3";
    EXPECT_EQ(a4.PaperX, 20);
    EXPECT_EQ(a4.LabelWidth, 71);
    EXPECT_EQ(a4.StepX, 71 + 5);
}

// Follows two counters through one dialog: add, save, a refused name, a second add, and deletion
// down to none. Each step starts from the state the step before left, so the order of the blocks
// cannot be changed.
TEST(TfLabelling, TheCountersAreAddedSavedAndDeleted) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    // The two names answer the two clicks on Add, and the two Yes answers confirm the deletions.
    // "lot" is refused beside "Lot", so names are compared without regard to case.
    TKZVDialogScript script(
        {TUIAnswer::Ok(QString("Lot")), TUIAnswer::Ok(QString("lot")), TUIAnswer::Yes(), TUIAnswer::Yes()});
    TfLabelling dialog;
    dialog.Ini(label);
    EXPECT_FALSE(dialog.butDeleteCounter->isEnabled());
    dialog.butAddCounter->click();
    ASSERT_EQ(dialog.Drafts().CounterCount(), 1);
    EXPECT_EQ(dialog.ListBoxCounters->currentItem()->text(), "Lot");
    EXPECT_EQ(dialog.seCounterStep->text(), "1");
    EXPECT_TRUE(dialog.butDeleteCounter->isEnabled());
    EXPECT_FALSE(dialog.butSaveCounter->isEnabled());
    // From and To alone do not enable Save; the step does.
    dialog.seNumFrom->setText("20");
    dialog.seNumTo->setText("10");
    EXPECT_FALSE(dialog.butSaveCounter->isEnabled());
    dialog.edFormat->setText("000");
    EXPECT_TRUE(dialog.butSaveCounter->isEnabled());
    dialog.butSaveCounter->click();
    // Counters are numbered from 1. The reference is used only up to the next Add, well before
    // this counter is deleted.
    const TKZVCounter& lot = *dialog.Drafts().GetCounter(1);
    EXPECT_EQ(lot.NumFrom(), 10) << "the counter keeps From <= To";
    EXPECT_EQ(lot.NumTo(), 10);
    // Saving also writes the corrected value back to the editor, so the dialog does not go on
    // showing the 20 that was typed.
    EXPECT_EQ(dialog.seNumFrom->text(), "10");
    EXPECT_EQ(lot.Format, "000");

    // A repeated name keeps the dialog adding; the other controls work meanwhile.
    dialog.butAddCounter->click();
    EXPECT_EQ(script.Services.Messages().value(0), "The name must be unique");
    EXPECT_EQ(dialog.Drafts().CounterCount(), 1);
    const QString width = dialog.sePaperWidth->text();
    dialog.RaBuHor->click();
    EXPECT_EQ(dialog.sePaperHeight->text(), width) << "the orientation still turns the paper";
    dialog.cbContinousPaper->click();
    EXPECT_EQ(dialog.seRows->text(), "1") << "continuous paper still applies";
    // The dialog is still adding after the refused name, so Save creates a counter from the typed
    // name instead of renaming "Lot". No question is asked, which leaves both Yes answers for the
    // deletions.
    dialog.EdCounterName->setText("Batch");
    dialog.butSaveCounter->click();
    ASSERT_EQ(dialog.Drafts().CounterCount(), 2);
    EXPECT_EQ(dialog.Drafts().GetCounter(2)->Name, "Batch");
    EXPECT_EQ(dialog.ListBoxCounters->count(), 2);

    // Deleting selects the first; deleting the last empties the editors.
    dialog.butDeleteCounter->click();
    ASSERT_EQ(dialog.Drafts().CounterCount(), 1);
    EXPECT_EQ(dialog.EdCounterName->text(), "Lot");
    dialog.butDeleteCounter->click();
    EXPECT_EQ(dialog.Drafts().CounterCount(), 0);
    EXPECT_EQ(dialog.ListBoxCounters->count(), 0);
    EXPECT_EQ(dialog.EdCounterName->text(), "");
    EXPECT_EQ(dialog.edFormat->text(), "");
    EXPECT_EQ(dialog.seNumTo->text(), "0");
    EXPECT_FALSE(dialog.butDeleteCounter->isEnabled());
    // Typing into the empty editors and Save adds nothing.
    dialog.EdCounterName->setText("Loose");
    dialog.butSaveCounter->click();
    EXPECT_EQ(dialog.Drafts().CounterCount(), 0);
    // All four answers must have been used; a question that was skipped would leave one behind.
    EXPECT_EQ(script.Services.ScriptLeft(), 0u);
}

// Values typed into the counter editors before Add go into the new counter; with nothing
// typed, it starts from step 1, 0 to 0 and empty texts. The shown counter keeps its own.
TEST(TfLabelling, ValuesTypedBeforeAddGoIntoTheNewCounter) {
    const TScopedLocale locale(QLocale::c());
    struct Typed {
        const char* edit;
        const char* text;
    };
    struct Case {
        const char* name;
        bool shown;  // a counter "Lot" (7 to 9, step 2, "L") is shown
        std::vector<Typed> typed;
        int64_t from, to;
        int32_t step;
        const char *before, *after, *format;
    };
    // The last case shows the rule for mixed input: once anything is typed, editors left alone
    // contribute what they show. With "Lot" on display and only To typed, the new counter gets
    // From 7, step 2 and "L" along with 500.
    const Case cases[] = {
        {"typed into empty editors",
         false,
         {{"seNumFrom", "100"},
          {"seNumTo", "199"},
          {"seCounterStep", "5"},
          {"edTextBefore", "N-"},
          {"edTextAfter", "/A"},
          {"edFormat", "000"}},
         100,
         199,
         5,
         "N-",
         "/A",
         "000"},
        {"nothing typed over a shown counter", true, {}, 0, 0, 1, "", "", ""},
        {"To typed over a shown counter", true, {{"seNumTo", "500"}}, 7, 500, 2, "L", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        if (c.shown) {
            TKZVCounter& lot = TKZVCounter::Create(label);
            lot.Name = QStringLiteral("Lot");
            lot.SetNumFrom(7);
            lot.SetNumTo(9);
            lot.SetStep(2);
            lot.TextBefore = QStringLiteral("L");
        }
        TKZVDialogScript script({TUIAnswer::Ok(QString("Serial"))});
        TfLabelling dialog;
        dialog.Ini(label);
        dialog.show();
        dialog.PageLab->setCurrentWidget(dialog.TabPrinting);
        for (const Typed& t : c.typed) {
            // The editors are looked up by object name as line edits, so the names in the table
            // must match those set in the dialog.
            auto* edit = dialog.findChild<QLineEdit*>(t.edit);
            ASSERT_NE(edit, nullptr) << t.edit;
            edit->setFocus();
            // End followed by Shift+Home selects the whole text, and the first key typed replaces
            // it. Key events are used because setText does not raise textEdited as a user's typing
            // does.
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClicks(edit, t.text);
        }
        QTest::mouseClick(dialog.butAddCounter, Qt::LeftButton);
        ASSERT_EQ(dialog.Drafts().CounterCount(), c.shown ? 2 : 1);
        // A new counter goes to the end, so its number equals the count.
        const TKZVCounter& added = *dialog.Drafts().GetCounter(dialog.Drafts().CounterCount());
        EXPECT_EQ(added.Name, "Serial");
        EXPECT_EQ(added.NumFrom(), c.from);
        EXPECT_EQ(added.NumTo(), c.to);
        EXPECT_EQ(added.Step(), c.step);
        EXPECT_EQ(added.TextBefore, c.before);
        EXPECT_EQ(added.TextAfter, c.after);
        EXPECT_EQ(added.Format, c.format);
        if (c.shown) {
            EXPECT_EQ(dialog.Drafts().GetCounter(1)->NumTo(), 9) << "the shown counter keeps its own";
        }
        EXPECT_EQ(script.Services.ScriptLeft(), 0u);
    }
}

// The limit of five is checked before the name is asked. The script therefore holds no answers,
// and the refusal appears as the only message.
TEST(TfLabelling, ASixthCounterIsRefused) {
    TKZorvek label;
    for (int n = 1; n <= 5; ++n) TKZVCounter::Create(label).Name = QString("C%1").arg(n);
    TKZVDialogScript script;
    TfLabelling dialog;
    dialog.Ini(label);
    EXPECT_EQ(dialog.ListBoxCounters->count(), 5);
    EXPECT_EQ(dialog.EdCounterName->text(), "C1");
    dialog.butAddCounter->click();
    EXPECT_EQ(script.Services.Messages(), QStringList{"The maximum number of counters is five"});
    EXPECT_TRUE(script.Services.Questions().isEmpty()) << "no name is asked";
    EXPECT_EQ(dialog.Drafts().CounterCount(), 5);
}

TEST(TfLabelling, ATypeChosenForACsvFieldIsWrittenToTheData) {
    // The folder and the CSV file in it are removed when the test ends, also after a failed
    // ASSERT.
    QTemporaryDir dir;
    const QString csv = dir.filePath("stock.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Code;Name;Units\nA1;Jam;12\n");
    // Closing flushes the text, so the dialog reads the complete file.
    file.close();
    TKZorvek label;
    TKZVDialogScript script;
    TfLabelling dialog;
    dialog.Ini(label);
    dialog.show();
    dialog.PageLab->setCurrentIndex(2);
    EXPECT_FALSE(dialog.cbContinousPaper->isVisible());
    dialog.butEdCsvFile->setText(dir.filePath("missing.csv"));
    dialog.cbSeparator->setCurrentIndex(0);
    dialog.butCheckCsv->click();
    EXPECT_EQ(script.Services.Messages(), QStringList{"File does not exist"});
    dialog.butEdCsvFile->setText(csv);
    dialog.butCheckCsv->click();
    ASSERT_EQ(dialog.sgFields->rowCount(), 3);
    EXPECT_EQ(dialog.sgFields->item(2, 0)->text(), "Units");
    // Units holds only the number 12 and is still listed as String: the type is not derived from
    // the content and has to be chosen.
    EXPECT_EQ(dialog.sgFields->item(2, 1)->text(), "String");
    EXPECT_EQ(dialog.cbData->findText("CsvFile"), 1);
    dialog.cbData->setCurrentIndex(1);
    // Only integer fields are offered for the repetition, so the single entry is the one that
    // stands for no field.
    EXPECT_EQ(dialog.cbFieldRepeat->count(), 1) << "no integer field yet";

    // Pressing a cell in the type column opens the combo box as the editor of that cell, already
    // set to the type of the field.
    QTest::mouseClick(dialog.sgFields->viewport(), Qt::LeftButton, {},
                      dialog.sgFields->visualItemRect(dialog.sgFields->item(2, 1)).center());
    ASSERT_EQ(dialog.sgFields->Editor(), dialog.cbFieldTypes);
    EXPECT_EQ(dialog.cbFieldTypes->currentText(), "String");
    dialog.cbFieldTypes->setCurrentIndex(2);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the signal is
    // raised by hand. The dialog acts on it at once: the label's data has the new type without OK.
    emit dialog.cbFieldTypes->activated(2);
    EXPECT_EQ(dialog.sgFields->item(2, 1)->text(), "Integer");
    EXPECT_EQ(label.Data()->GetDataset("CsvFile")->Fields().Items(2).FieldType(), TKZVFieldType::ftInt);
    EXPECT_FALSE(dialog.cbFieldTypes->isVisible());

    // Leaving the list keeps the type the data has.
    QTest::mouseClick(dialog.sgFields->viewport(), Qt::LeftButton, {},
                      dialog.sgFields->visualItemRect(dialog.sgFields->item(0, 1)).center());
    ASSERT_EQ(dialog.sgFields->Editor(), dialog.cbFieldTypes);
    // The index is changed without activated, so no choice was made. Committing the editor must
    // then drop index 4 and leave both the cell and the data at String.
    dialog.cbFieldTypes->setCurrentIndex(4);
    dialog.sgFields->CommitEditor();
    EXPECT_EQ(dialog.sgFields->item(0, 1)->text(), "String");
    EXPECT_EQ(label.Data()->GetDataset("CsvFile")->Fields().Items(0).FieldType(), TKZVFieldType::ftString);
}

// The edit changes only "ann" to "Ann". A comparison that ignores case would see no difference and
// lose it.
TEST(TfLabelling, JsonDataEditedInCaseOnlyIsStored) {
    TKZorvek label;
    label.Data()->SetJson(R"({"Items":[{"Name":"ann","Count":1}]})");
    TKZVDialogScript script;
    // Catches the JSON dialog that butJson opens, so it has to be in place before that click. The
    // callback presses the real OK button and returns the result this produced, so a refused OK
    // would show as not accepted.
    const TKZVModalScope modal([](QDialog& aDialog) {
        auto& json = dynamic_cast<TFJsonData&>(aDialog);
        json.show();
        ControlByName<QPlainTextEdit>(json, "MemJson")
            ->setPlainText(ControlByName<QPlainTextEdit>(json, "MemJson")->toPlainText().replace("ann", "Ann"));
        ControlByName<QPushButton>(json, "btnOkBtn")->click();
        return json.result();
    });
    TfLabelling dialog;
    dialog.Ini(label);
    dialog.butJson->click();
    EXPECT_EQ(label.Data()->Json(), R"({"Items":[{"Name":"Ann","Count":1}]})");
    // The array in the JSON becomes a dataset under its own name, listed after the first entry.
    EXPECT_EQ(dialog.cbData->findText("Items"), 1);
    EXPECT_TRUE(script.Services.Messages().isEmpty());
}

TEST(TfLabelling, CountEditsHoldTheirFieldsLimits) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    TKZVDialogScript script({TUIAnswer::Ok(QString("Big"))});
    LabellingEdit(label, [](TfLabelling& d) {
        // The value is 2^32 + 1 and would become 1 if it were cut to 32 bits. In the same way
        // 4294967296 would become 0 and 4294967298 would become 2. Expecting the maximum shows
        // that input is limited before it is narrowed.
        d.seRows->setText("4294967297");
        d.seColumns->setText("40000");
        d.edFirstRow->setText("99999");
        d.edNumLabs->setText("4294967296");
        d.butAddCounter->click();
        d.seCounterStep->setText("4294967298");
        // The counter's range is 64 bits wide, unlike its step, so this value must arrive
        // unchanged.
        d.seNumTo->setText("99999999999");
        d.butSaveCounter->click();
    });
    EXPECT_EQ(label.Measure().Rows(), KZVMaxSheetCount);
    EXPECT_EQ(label.Measure().Columns(), KZVMaxSheetCount);
    EXPECT_EQ(label.PrintInfo().FirstRow(), KZVMaxSheetCount);
    EXPECT_EQ(label.PrintInfo().NumLabs(), std::numeric_limits<int32_t>::max());
    ASSERT_EQ(label.CounterCount(), 1);
    EXPECT_EQ(label.GetCounter(1)->Step(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(label.GetCounter(1)->NumTo(), 99999999999);
}

// Sends the key to a plain text edit and to a number edit, since either could keep it to itself.
// In both cases it has to reach the dialog and end it with the expected result.
TEST(TfLabelling, EnterPressesOkAndEscapeCancels) {
    struct Case {
        const char* name;
        int key;
        int result;
    };
    for (const Case& c :
         {Case{"Enter", Qt::Key_Return, QDialog::Accepted}, Case{"Escape", Qt::Key_Escape, QDialog::Rejected}}) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        TfLabelling dialog;
        dialog.Ini(label);
        const TKZVDialogEnd end(dialog);
        dialog.show();
        // The casts give both pointers one type; the list could not be deduced from two different
        // ones.
        for (QWidget* control : {static_cast<QWidget*>(dialog.edName), static_cast<QWidget*>(dialog.seWidth)}) {
            // The key sent to the first control closes the dialog, so it is shown again for the
            // second.
            dialog.show();
            QTest::keyClick(control, Qt::Key(c.key));
            EXPECT_EQ(end.Result, c.result) << control->objectName().toStdString();
        }
    }
}

TEST(TfLabelling, OnScreenShowsTheSketchAndEveryPage) {
    const TScopedLocale locale(QLocale::c());
    // Needs a real screen, because it checks the painted window and not just the sketch image.
    // Elsewhere the test ends here as skipped.
    SKIP_UNLESS_ON_SCREEN();
    TKZorvek label;
    label.Measure().SetRows(1);
    label.Measure().SetColumns(1);
    label.Measure().SetLabelName("Strawberry jam, 450 g");
    TKZVCounter::Create(label).Name = "Lot";
    TfLabelling dialog;
    dialog.Ini(label);
    TOnScreenShot shot(dialog);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    const TKZVSheetSketch& s = dialog.Sketch();
    const QPoint cell(int(s.LabelX + s.LabelWidth / 2), int(s.LabelY + s.LabelHeight / 2));
    shot.ExpectColor(*dialog.paintLab, cell, kLabellingCyan, 2);
    // The lower left corner of the sheet, below its only label, must be white paper. The point (1,
    // 1) lies outside the sheet and shows the grey background.
    shot.ExpectColor(*dialog.paintLab, {int(s.PaperX + 2), int(s.PaperY + s.PaperHeight - 3)}, Qt::white, 2);
    shot.ExpectColor(*dialog.paintLab, {1, 1}, QColor(0xA0, 0xA0, 0xA0), 2);
    // With the first row 2 the first row comes before the first label to print.
    dialog.seRows->setText("2");
    dialog.edFirstRow->setText("2");
    shot.Grab();
    shot.ExpectColor(*dialog.paintLab, cell, kLabellingYellow, 2);
    shot.ExpectColor(*dialog.paintLab, cell + QPoint(0, int(s.StepY)), kLabellingCyan, 2);
    // Starts at 1 because the page shown on opening was checked above. Each page needs a new
    // picture before its controls and texts are checked.
    for (int page = 1; page < dialog.PageLab->count(); ++page) {
        dialog.PageLab->setCurrentIndex(page);
        shot.Grab();
        shot.ExpectControlsInside();
        shot.ExpectTextsFit();
    }
}

}  // namespace
