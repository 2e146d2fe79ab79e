/*
 * Checks the drawing properties dialog: what Ini shows of a label, how paper, orientation, unit
 * and scale feed the size edits and the drawing area text, and how the dialog ends. Each test
 * prepares a label with DrawingMake, calls Ini once the label is complete, then works the controls
 * by name. Label values set after Ini would not be covered by these checks, and the dialog is not
 * expected to write to the label by itself.
 */
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "editing/kzv_drawing.h"
#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"
#include "tests/component/scoped_locale.h"
#include "tests/editing/kzv_dialog_script.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A drawing of aMode on paper aPaper (a name of the paper list, or a size when empty).
void DrawingMake(TKZorvek& aLabel, TKZVEditorMode aMode, const QString& aPaper, float aWidth = 0, float aHeight = 0) {
    // The name is set before the sizes, so explicit sizes have the last word when both are given.
    // aHeight counts only when aWidth is above zero, and an empty name leaves the label's own
    // paper name untouched.
    aLabel.SetEditorMode(aMode);
    TKZVMeasure& measure = aLabel.Measure();
    if (!aPaper.isEmpty()) measure.SetPaperName(aPaper);
    if (aWidth > 0) {
        measure.SetPaperWidth(aWidth);
        measure.SetPaperHeight(aHeight);
    }
}

TEST(TFDrawing, ShowsTheDrawingsSetUp) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    DrawingMake(label, TKZVEditorMode::emDrawing, "A3");
    TKZVMeasure& measure = label.Measure();
    measure.SetLabelName("Plant room");
    measure.SetTitle("Pipes");
    measure.SetAuthor("Ann");
    measure.SetDate("2024-03-14");
    measure.SetProject("P-7");
    measure.SetPromoter("Works Ltd");
    measure.SetNote("First line\nSecond line");
    measure.SetDrawScale(10000);
    // Only the orientation is set here; the stored A3 sizes stay upright. Opening the dialog must
    // show them as stored, 297 by 420, and not swap them.
    label.PrintInfo().Orientation = TPrinterOrientation::poLandscape;
    TFDrawing dialog;
    dialog.Ini(label);
    EXPECT_EQ(ControlByName<QLineEdit>(dialog, "edName")->text(), "Plant room");
    EXPECT_EQ(ControlByName<QLineEdit>(dialog, "edTitle")->text(), "Pipes");
    EXPECT_EQ(ControlByName<QLineEdit>(dialog, "edAuthor")->text(), "Ann");
    EXPECT_EQ(ControlByName<QLineEdit>(dialog, "edDate")->text(), "2024-03-14");
    EXPECT_EQ(ControlByName<QLineEdit>(dialog, "edProject")->text(), "P-7");
    EXPECT_EQ(ControlByName<QLineEdit>(dialog, "edPromoter")->text(), "Works Ltd");
    EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "memNote")->toPlainText(), "First line\nSecond line");
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbPapers")->currentText(), "A3");
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbPapers")->count(), 27);
    EXPECT_TRUE(ControlByName<QRadioButton>(dialog, "RaBuHor")->isChecked());
    EXPECT_EQ(ControlByName<QSpinBox>(dialog, "seScale")->value(), 10000)
        << "a scale above 5000 survives an untouched OK";
    // A spin box clamps to its maximum, so a lower limit would quietly turn 10000 into something
    // else.
    EXPECT_EQ(ControlByName<QSpinBox>(dialog, "seScale")->maximum(), KZVMaxDrawScale);
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->text(), "297.00");
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperHeight")->text(), "420.00");
    // The size edits are locked for a named paper.
    EXPECT_FALSE(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), "    Drawing properties");
    EXPECT_EQ(ControlByName<QLabel>(dialog, "labPaperSize")->text(), "Paper size (mm)");
}

TEST(TFDrawing, AFlowchartHasNoScaleNorArea) {
    TKZorvek label;
    DrawingMake(label, TKZVEditorMode::emFlowChart, "A4");
    TFDrawing dialog;
    dialog.Ini(label);
    // isHidden tells of explicit hiding, so it works although the dialog is not shown; isVisible
    // would be false for every control here.
    EXPECT_TRUE(ControlByName<QSpinBox>(dialog, "seScale")->isHidden());
    EXPECT_TRUE(ControlByName<QLabel>(dialog, "labScale")->isHidden());
    EXPECT_TRUE(ControlByName<QLabel>(dialog, "labDrawArea")->isHidden());
    // Changing the paper rewrites the area text in a drawing, so this would expose a write to the
    // hidden label.
    ControlByName<QComboBox>(dialog, "cbPapers")->setCurrentIndex(5);
    EXPECT_EQ(ControlByName<QLabel>(dialog, "labDrawArea")->text(), "") << "never written";
}

TEST(TFDrawing, APaperAndTheOrientationSetTheSizes) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    // Starts on another paper so that choosing A4 is a real change; selecting the current index
    // again would emit no signal.
    DrawingMake(label, TKZVEditorMode::emDrawing, "LETTER");
    label.Measure().SetDrawScale(50);
    TFDrawing dialog;
    dialog.Ini(label);
    ControlByName<QComboBox>(dialog, "cbPapers")
        ->setCurrentIndex(ControlByName<QComboBox>(dialog, "cbPapers")->findText("A4"));
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->text(), "210.00");
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperHeight")->text(), "297.00");
    // Height comes first: 297 x 50 = 14,850 and 210 x 50 = 10,500.
    EXPECT_EQ(ControlByName<QLabel>(dialog, "labDrawArea")->text(), "Drawing Area: 14,850.00 mm x 10,500.00 mm");
    ControlByName<QRadioButton>(dialog, "RaBuHor")->click();
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->text(), "297.00");
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperHeight")->text(), "210.00");
    EXPECT_EQ(ControlByName<QLabel>(dialog, "labDrawArea")->text(), "Drawing Area: 10,500.00 mm x 14,850.00 mm");
    ControlByName<QComboBox>(dialog, "cbPapers")
        ->setCurrentIndex(ControlByName<QComboBox>(dialog, "cbPapers")->findText("A5"));
    // A5 is 148 by 210 upright. The orientation chosen earlier also applies to a paper picked
    // afterwards.
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->text(), "210.00") << "landscape A5";
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperHeight")->text(), "148.00");
}

TEST(TFDrawing, OnlyTheUserPaperIsEditableAndKeepsItsSize) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    DrawingMake(label, TKZVEditorMode::emDrawing, "A4");
    TFDrawing dialog;
    dialog.Ini(label);
    EXPECT_FALSE(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->isEnabled());
    // The user paper is the last of the 27 entries. It starts from the sizes of the paper shown
    // before, here A4.
    ControlByName<QComboBox>(dialog, "cbPapers")->setCurrentIndex(26);
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbPapers")->currentText(), "User");
    EXPECT_TRUE(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->isEnabled());
    EXPECT_TRUE(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperHeight")->isEnabled());
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->text(), "210.00");
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperHeight")->text(), "297.00");
    ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->setText("1000");
    EXPECT_EQ(ControlByName<QLabel>(dialog, "labDrawArea")->text(), "Drawing Area: 297.00 mm x 1,000.00 mm");
    ControlByName<QComboBox>(dialog, "cbPapers")->setCurrentIndex(0);
    EXPECT_FALSE(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->isEnabled());
    // Going back to a named paper discards the typed 1000 and restores that paper's own width.
    EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->text(), "210.00");
}

TEST(TFDrawing, AnUnknownPaperSelectsNothing) {
    TKZorvek label;
    DrawingMake(label, TKZVEditorMode::emDrawing, "Poster 70 x 100");
    TFDrawing dialog;
    dialog.Ini(label);
    // The index -1 means no entry is selected. The edits stay locked, since this is not the user
    // paper either.
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbPapers")->currentIndex(), -1);
    EXPECT_FALSE(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperWidth")->isEnabled());
    EXPECT_FALSE(ControlByName<TKZVSpinEditFloat>(dialog, "sePaperHeight")->isEnabled());
}

TEST(TFDrawing, TheDrawingAreaIsInTheDrawingsUnitHeightFirst) {
    const TScopedLocale locale(QLocale::c());
    struct Case {
        TKZVUnits units;
        float width, height;
        int scale;
        const char* text;
    };
    // Sizes are in millimetres, multiplied by the scale and then converted. In metres, 2000 x 2
    // gives 4.00 and 1000 x 2 gives 2.00; in feet, 304.8 x 10 / 304.8 gives 10.00. The last row
    // needs more than float precision: near 23.6 million a float moves in steps of 2, so it could
    // not hold the .40.
    const Case cases[] = {
        {TKZVUnits::unMM, 210, 297, 50, "Drawing Area: 14,850.00 mm x 10,500.00 mm"},
        {TKZVUnits::unM, 1000, 2000, 2, "Drawing Area: 4.00 m x 2.00 m"},
        {TKZVUnits::unINCH, 210, 297, 1, "Drawing Area: 11.69 inch x 8.27 inch"},
        {TKZVUnits::unCM, 210, 297, 100, "Drawing Area: 2,970.00 cm x 2,100.00 cm"},
        {TKZVUnits::unFt, 3048, 304.8f, 10, "Drawing Area: 10.00 ft x 100.00 ft"},
        {TKZVUnits::unMM, 215.9f, 279.4f, KZVMaxDrawScale, "Drawing Area: 23,622,152.40 mm x 18,253,481.40 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TKZorvek label;
        DrawingMake(label, TKZVEditorMode::emDrawing, "", c.width, c.height);
        label.SetUnits(c.units);
        label.Measure().SetDrawScale(c.scale);
        TFDrawing dialog;
        dialog.Ini(label);
        EXPECT_EQ(ControlByName<QLabel>(dialog, "labDrawArea")->text(), c.text);
        EXPECT_EQ(ControlByName<QLabel>(dialog, "labUnitWidth")->text(), "mm") << "the paper edits hold millimetres";
    }
}

TEST(TFDrawing, TheScaleFollowsAndEnterPressesOk) {
    const TScopedLocale locale(QLocale::c());
    struct Case {
        const char* name;
        int key;
        int result;
    };
    // Both keys are sent to the Cancel button, so Enter has to accept the dialog even when Cancel
    // has the focus.
    for (const Case& c :
         {Case{"Enter", Qt::Key_Return, QDialog::Accepted}, Case{"Escape", Qt::Key_Escape, QDialog::Rejected}}) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        DrawingMake(label, TKZVEditorMode::emDrawing, "A4");
        TFDrawing dialog;
        dialog.Ini(label);
        // Has to be in place before the key press, because it records how the dialog ended.
        const TKZVDialogEnd end(dialog);
        dialog.show();
        ControlByName<QSpinBox>(dialog, "seScale")->setValue(2);
        EXPECT_EQ(ControlByName<QLabel>(dialog, "labDrawArea")->text(), "Drawing Area: 594.00 mm x 420.00 mm");
        QTest::keyClick(ControlByName<QPushButton>(dialog, "butCancel"), Qt::Key(c.key));
        EXPECT_EQ(end.Result, c.result);
        // The scale was changed to 2 in the edit only. The label keeps 1 even after OK, so taking
        // over the values is left to the caller.
        EXPECT_EQ(label.Measure().DrawScale(), 1) << "the dialog changes nothing itself";
    }
}

TEST(TFDrawing, OnScreenShowsEveryControlOfTheDimensionsPage) {
    const TScopedLocale locale(QLocale::c());
    SKIP_UNLESS_ON_SCREEN();
    TKZorvek label;
    // A long paper name, the greatest scale and a long drawing name fill the controls with wide
    // texts, which makes the fit check a strict one.
    DrawingMake(label, TKZVEditorMode::emDrawing, "Japanese Postcard");
    label.Measure().SetDrawScale(KZVMaxDrawScale);
    label.Measure().SetLabelName("Ground floor of the plant room");
    TFDrawing dialog;
    dialog.Ini(label);
    TOnScreenShot shot(dialog);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
}

}  // namespace
