/*
 * Tests the label properties dialog on a label held in memory: the sizes, the paper, the preview
 * picture and the ways of closing. Edits write into the label as they are made; OK keeps them,
 * while Cancel restores the set-up found on opening but leaves new counters in place. The edits
 * show values in the label's unit and the measure is read in hundredths of a millimetre, so 60 in
 * an edit is 6000. A test prepares the label before Open, which fills the controls from it. The
 * tests that need real focus or a dialog result show the window; the others work on it hidden.
 */
#include "platform/binary_stream.h"
#include "tests/component/control_by_name.h"
#include "tests/legacy-ui/editor_fixture.h"
#include "tests/legacy-ui/zvabprop_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Goes through the combo box, so the dialog reacts as to a user's choice. A name that is not
// listed gives index -1 and clears the choice.
void ChoosePaper(TFPropLab& aDialog, const char* aName) {
    ControlByName<QComboBox>(aDialog, "CBoxPaperName")
        ->setCurrentIndex(ControlByName<QComboBox>(aDialog, "CBoxPaperName")->findText(QLatin1String(aName)));
}

// A picture file of one colour.
QString PropPicture(const QTemporaryDir& aDir, const char* aName, Qt::GlobalColor aColor) {
    // One plain colour, so that reading a single pixel later tells which picture is loaded.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(aColor);
    const QString path = aDir.filePath(QLatin1String(aName));
    // The file format follows from the suffix of aName. A picture that was not written fails here
    // and not at a later pixel check.
    EXPECT_TRUE(image.save(path));
    return path;
}

}  // namespace

TEST(FPropLab, OpensOnTheRequestedPageElseOnTheSizes) {
    // The values -1, 4 and 9 name no page, 4 being the first past the last one, 3; they fall back
    // to the sizes.
    const std::pair<int, const char*> cases[] = {
        {3, "TabData"}, {1, "TabPrint"}, {-1, "TabSize"}, {4, "TabSize"}, {9, "TabSize"}};
    for (const auto& [page, name] : cases) {
        TPropDialog d;
        d.Open(page);
        EXPECT_EQ(ControlByName<QTabWidget>(d.Dialog, "PageMain")->currentWidget()->objectName(), QLatin1String(name))
            << page;
    }
}

TEST(FPropLab, EditsStepByTheLabelsUnit) {
    const std::pair<TZVUnits, double> cases[] = {
        {TZVUnits::unMM, 0.01}, {TZVUnits::unINCH, 0.05}, {TZVUnits::unCM, 0.05}};
    for (const auto& [units, step] : cases) {
        TPropDialog d;
        // The unit is set before Open, so the dialog has it when it sets up its edits.
        d.Lab.SetUnits(units);
        d.Open();
        for (TZvSpinEditFloat* edit : {ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatWidth"),
                                       ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatDiVer"),
                                       ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatRadio")}) {
            EXPECT_EQ(edit->Increment(), step) << edit->objectName().toStdString();
            EXPECT_EQ(edit->Digits(), 2);
        }
        // The pen width steps by 0.1 in each of the three units.
        EXPECT_EQ(ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatPenWidth")->Increment(), 0.1);
        // Counts are whole numbers, so the unit does not touch them.
        for (TZvSpinEditFloat* whole : {ControlByName<TZvSpinEditFloat>(d.Dialog, "SpinEdNuHor"),
                                        ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdNuLabs"),
                                        ControlByName<TZvSpinEditFloat>(d.Dialog, "SpinEdStep")}) {
            EXPECT_EQ(whole->Increment(), 1);
            EXPECT_EQ(whole->Digits(), 0);
        }
    }
}

TEST(FPropLab, InLandscapeTheWidthEditIsTheLabelsHeight) {
    TPropDialog d;
    // Has to be in place before Open for the edits to be filled turned round.
    d.Lab.PrintInfo().Orientation = TPrinterOrientation::poLandscape;
    d.Open();
    // The label is 60 wide and 35 high. In landscape the width edit shows the 35 and the height
    // edit the 60.
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatWidth")->Value(), 35);
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatHeight")->Value(), 60);
    ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatWidth")->SetValue(40);
    // The 40 typed as width goes into the measure's height; its width keeps 6000.
    EXPECT_EQ(d.Lab.Measure().HeightHundredths(), 4000);
    EXPECT_EQ(d.Lab.Measure().WidthHundredths(), 6000);
}

TEST(FPropLab, ThePreviewTakesThePapersShape) {
    struct Case {
        const char* paper;
        bool landscape;
        QSize size;
    };
    // The sizes keep the paper's proportions: A4 is 210 by 297 mm, a ratio of 0.707, and 192 by
    // 272 gives 0.706. Turned round, 192 by 136 gives 1.41.
    const Case cases[] = {{"A4", false, {192, 272}}, {"A4", true, {192, 136}}, {"LEGAL", false, {168, 276}}};
    for (const Case& c : cases) {
        TPropDialog d;
        if (c.landscape) d.Lab.PrintInfo().Orientation = TPrinterOrientation::poLandscape;
        d.Open();
        ChoosePaper(d.Dialog, c.paper);
        EXPECT_EQ(ControlByName<QWidget>(d.Dialog, "PaintBoxPaper")->size(), c.size) << c.paper << c.landscape;
        // The picture and the widget that shows it must agree in size, because a click on the
        // widget is looked up as a place on the picture.
        EXPECT_EQ(d.Dialog.Bit().size(), c.size) << c.paper << c.landscape;
        // The corner lies in the sheet's margin, so it has the sheet's colour whichever labels are
        // drawn.
        EXPECT_EQ(d.PreviewAt(1, 1), kPropSheet);
    }
}

TEST(FPropLab, AClickOnThePreviewPicksTheFirstLabel) {
    TPropDialog d;
    d.Open();
    // 3 columns of 60 mm with 4 mm gaps from 5 mm, 7 rows of 35 mm from 10 mm, on 192 x 272 pixels.
    const auto centre = [&d](int aColumn, int aRow) {
        // A column repeats every 64 mm (60 and the gap of 4) and a row every 39 (35 and 4); 30 and
        // 17 lead to about the middle. For column 2, row 1 that is 163 and 66 mm.
        return QPoint(d.Dialog.MapW2Sx(5 + aColumn * 64 + 30), d.Dialog.MapW2Sy(10 + aRow * 39 + 17));
    };
    EXPECT_EQ(d.PreviewAt(centre(0, 0).x(), centre(0, 0).y()), kPropFirstCell);
    // centre counts from 0 and the print settings from 1, so a click on (2, 1) selects column 3,
    // row 2.
    QTest::mouseClick(ControlByName<QWidget>(d.Dialog, "PaintBoxPaper"), Qt::LeftButton, {}, centre(2, 1));
    EXPECT_EQ(d.Lab.PrintInfo().FirstCol(), 3);
    EXPECT_EQ(d.Lab.PrintInfo().FirstRow(), 2);
    EXPECT_EQ(d.PreviewAt(centre(2, 1).x(), centre(2, 1).y()), kPropFirstCell);
    // The old first label has to be drawn white again, not only the new one in cyan.
    EXPECT_EQ(d.PreviewAt(centre(0, 0).x(), centre(0, 0).y()), kPropCell);
    // The first column ends at 65 mm and the second starts at 69, so 67 lies in the gap.
    EXPECT_EQ(d.PreviewAt(d.Dialog.MapW2Sx(67), d.Dialog.MapW2Sy(30)), kPropSheet);
    // The Printing page shows the new first row and column.
    ControlByName<QTabWidget>(d.Dialog, "PageMain")->setCurrentWidget(ControlByName<QWidget>(d.Dialog, "TabPrint"));
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFirstCol")->text(), QStringLiteral("3"));
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFirstRow")->text(), QStringLiteral("2"));
}

TEST(FPropLab, AClickWhereALabelIsNarrowerThanAPixelIsIgnored) {
    TPropDialog d;
    // A sheet of 100 m by 100 m with labels of 5 mm and no gaps: the step from one label to the
    // next is far below one pixel of the preview.
    d.Lab.Measure().SetPaperSizeMM(100000, 100000);
    d.Lab.Measure().SetLabelSizeMM(5, 5);
    d.Lab.Measure().SetDiHor(0);
    d.Lab.Measure().SetDiVer(0);
    d.Open();
    // The case the test needs: a label is 0 pixels wide, so a click's place divided by that width
    // would give no column.
    ASSERT_EQ(d.Dialog.MapW2Sx(5), 0);
    QTest::mouseClick(ControlByName<QWidget>(d.Dialog, "PaintBoxPaper"), Qt::LeftButton, {}, QPoint(100, 100));
    // The first label stays where it was, and no message appears.
    EXPECT_EQ(d.Lab.PrintInfo().FirstCol(), 1);
    EXPECT_EQ(d.Lab.PrintInfo().FirstRow(), 1);
    EXPECT_TRUE(d.UI.Services.Messages().isEmpty());
}

TEST(FPropLab, ContinuousPaperFitsThePaperToTheLabelAndLocksTheSheet) {
    TPropDialog d;
    d.Open();
    TFPropLab& f = d.Dialog;
    // Ticking the box rewrites the measure at once: one label, no gaps or margins, and a paper as
    // large as the label.
    ControlByName<QCheckBox>(f, "CbPaperContinous")->click();
    // A reference to the live measure, so the checks after later clicks see the new values.
    const TZVMeasure& m = d.Lab.Measure();
    EXPECT_TRUE(d.Lab.PrintInfo().ContinousPaper());
    EXPECT_EQ(m.DiHorHundredths() + m.DiVerHundredths() + m.MarLeftHundredths() + m.MarTopHundredths(), 0);
    EXPECT_EQ(m.NuHor(), 1);
    EXPECT_EQ(m.NuVer(), 1);
    // The paper has taken the label's 60 by 35 mm.
    EXPECT_EQ(m.PaperWidthHundredths(), 6000);
    EXPECT_EQ(m.PaperHeightHundredths(), 3500);
    // The edits are refreshed along with the measure; a stale one would show the old sheet.
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(f, "SpEdFloatPaWidth")->Value(), 60);
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(f, "SpinEdNuHor")->text(), QStringLiteral("1"));
    // The casts bring the combo box and the group boxes to one type, which the braced list needs.
    for (QWidget* locked : {static_cast<QWidget*>(ControlByName<QComboBox>(f, "CBoxPaperName")),
                            static_cast<QWidget*>(ControlByName<QGroupBox>(f, "GpBoxDist")),
                            static_cast<QWidget*>(ControlByName<QGroupBox>(f, "GpBoxMargins")),
                            static_cast<QWidget*>(ControlByName<QGroupBox>(f, "GpBoxNumber"))})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    // The label width drags the paper along.
    ControlByName<TZvSpinEditFloat>(f, "SpEdFloatWidth")->SetValue(70);
    EXPECT_EQ(m.PaperWidthHundredths(), 7000);
    ControlByName<QCheckBox>(f, "CbPaperContinous")->click();
    EXPECT_FALSE(d.Lab.PrintInfo().ContinousPaper());
    for (QWidget* unlocked : {static_cast<QWidget*>(ControlByName<QComboBox>(f, "CBoxPaperName")),
                              static_cast<QWidget*>(ControlByName<QGroupBox>(f, "GpBoxDist")),
                              static_cast<QWidget*>(ControlByName<QGroupBox>(f, "GpBoxMargins")),
                              static_cast<QWidget*>(ControlByName<QGroupBox>(f, "GpBoxNumber"))})
        EXPECT_TRUE(unlocked->isEnabled()) << unlocked->objectName().toStdString();
    // Unticking opens the controls again but does not bring the old sheet back: one column and the
    // 70 mm paper stay.
    EXPECT_EQ(m.NuHor(), 1);
    EXPECT_EQ(m.PaperWidthHundredths(), 7000);
}

TEST(FPropLab, APaperOfTheTableSetsItsSizeAndCodeAndTheUserSizeUnlocksTheEdits) {
    TPropDialog d;
    d.Open();
    TFPropLab& f = d.Dialog;
    // 26 papers of the table and, as the last entry at index 26, the user's own size.
    ASSERT_EQ(ControlByName<QComboBox>(f, "CBoxPaperName")->count(), 27);
    EXPECT_EQ(ControlByName<QComboBox>(f, "CBoxPaperName")->itemText(26), QStringLiteral("Usuario"));
    EXPECT_EQ(ControlByName<QComboBox>(f, "CBoxPaperName")->currentText(), QStringLiteral("A4"));
    ChoosePaper(f, "LETTER");
    EXPECT_EQ(d.Lab.Measure().PaperWidthHundredths(), 21590);
    EXPECT_EQ(d.Lab.Measure().PaperHeightHundredths(), 27940);
    EXPECT_EQ(d.Lab.Measure().PaperName(), QStringLiteral("LETTER"));
    // The paper's code changes together with its name and size; Cancel has to restore all of them.
    EXPECT_EQ(d.Lab.PrintInfo().PaperSize, 1);
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(f, "SpEdFloatPaWidth")->Value(), 215.9);
    // A paper of the table fixes its size, so the size edits are locked.
    EXPECT_FALSE(ControlByName<TZvSpinEditFloat>(f, "SpEdFloatPaWidth")->isEnabled());
    ChoosePaper(f, "Usuario");
    EXPECT_TRUE(ControlByName<TZvSpinEditFloat>(f, "SpEdFloatPaWidth")->isEnabled());
    EXPECT_TRUE(ControlByName<TZvSpinEditFloat>(f, "SpEdFloatPaHeight")->isEnabled());
    // The user's size has the code 256 and starts from the paper chosen before, here LETTER's
    // width of 215.9 mm.
    EXPECT_EQ(d.Lab.PrintInfo().PaperSize, 256);
    EXPECT_EQ(d.Lab.Measure().PaperWidthHundredths(), 21590);
    ControlByName<TZvSpinEditFloat>(f, "SpEdFloatPaWidth")->SetValue(100);
    EXPECT_EQ(d.Lab.Measure().PaperWidthHundredths(), 10000);
}

// A paper the table does not name is the user's size: no entry is chosen and
// its size is typed.
TEST(FPropLab, APaperNotInTheTableOpensWithItsSizeToType) {
    TPropDialog d;
    // Set before Open, as in a label that comes with a paper name of its own.
    d.Lab.Measure().SetPaperName(QStringLiteral("Folio raro"));
    d.Open();
    auto* papers = ControlByName<QComboBox>(d.Dialog, "CBoxPaperName");
    auto* width = ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatPaWidth");
    auto* height = ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatPaHeight");
    EXPECT_EQ(papers->currentIndex(), -1);
    // Keys sent to a disabled edit would have no effect, so there is no point in going on.
    ASSERT_TRUE(width->isEnabled());
    ASSERT_TRUE(height->isEnabled());
    // Selects the old text so that the keys replace it and do not add to it.
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("150"));
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("250"));
    // No Enter or Tab was sent: the size is applied while it is typed, and the last key settles it
    // at 150 mm.
    EXPECT_EQ(d.Lab.Measure().PaperWidthHundredths(), 15000);
    EXPECT_EQ(d.Lab.Measure().PaperHeightHundredths(), 25000);
    // Typing a size leaves the unknown name alone.
    EXPECT_EQ(d.Lab.Measure().PaperName(), QStringLiteral("Folio raro"));
}

TEST(FPropLab, ACircleMakesTheHeightTheWidthAndUnlocksTheInnerRadius) {
    TPropDialog d;
    d.Open();
    TFPropLab& f = d.Dialog;
    EXPECT_FALSE(ControlByName<TZvSpinEditFloat>(f, "SpEdFloatInnerRadio")->isEnabled());
    ControlByName<QRadioButton>(f, "RaBuCircle")->click();
    EXPECT_EQ(d.Lab.Measure().LabelType(), TZorvekType::ltCircle);
    // The height follows the width, from 35 to 60 mm, and its edit shows it.
    EXPECT_EQ(d.Lab.Measure().HeightHundredths(), 6000);
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(f, "SpEdFloatHeight")->Value(), 60);
    EXPECT_TRUE(ControlByName<TZvSpinEditFloat>(f, "SpEdFloatInnerRadio")->isEnabled());
    ControlByName<TZvSpinEditFloat>(f, "SpEdFloatInnerRadio")->setText(QStringLiteral("10"));
    EXPECT_EQ(d.Lab.Measure().InnerCircleHundredths(), 1000);
    ControlByName<QRadioButton>(f, "RaBuRect")->click();
    EXPECT_FALSE(ControlByName<TZvSpinEditFloat>(f, "SpEdFloatInnerRadio")->isEnabled());
    // Going back to a rectangle clears the inner circle, so the 10 mm typed before do not stay
    // behind in the measure.
    EXPECT_EQ(d.Lab.Measure().InnerCircleHundredths(), 0);
}

TEST(FPropLab, CancelPutsBackSizePaperFrameAndPictureButKeepsANewCounter) {
    QTemporaryDir dir;
    TPropDialog d;
    const QString red = PropPicture(dir, "red.png", Qt::red);
    const QString blue = PropPicture(dir, "blue.png", Qt::blue);
    // Loaded before Open: this is the picture that Cancel has to bring back.
    d.Lab.BackSurf().SetFileImage(red);
    d.UI.Services.Script({TUIAnswer::Ok(QStringLiteral("Lote"))});
    d.Open();
    TFPropLab& f = d.Dialog;
    // From here on one change for each group that Cancel restores: size, paper, frame and picture.
    ControlByName<TZvSpinEditFloat>(f, "SpEdFloatWidth")->setText(QStringLiteral("80"));
    ChoosePaper(f, "LETTER");
    ControlByName<QComboBox>(f, "ComBoxStyle")->setCurrentIndex(2);
    ControlByName<TZvSpinEditFloat>(f, "SpEdFloatD1")->setText(QStringLiteral("3"));
    ControlByName<QLineEdit>(f, "EditImage")->setText(blue);
    // In Qt setText does not send editingFinished, and the picture is loaded on that signal only.
    emit ControlByName<QLineEdit>(f, "EditImage")->editingFinished();
    ASSERT_EQ(d.Lab.BackSurf().FileImage(), blue);
    // Asserted halfway, since red at the end proves a return only if blue was really there. The
    // pixel shows that the picture itself was loaded, not just its name.
    ASSERT_EQ(d.Lab.BackSurf().Image().Image().pixelColor(0, 0), QColor(Qt::blue));
    ControlByName<QPushButton>(f, "ButAddCounter")->click();
    ASSERT_EQ(d.Lab.CounterCount(), 1);
    ControlByName<QPushButton>(f, "ButCancel")->click();
    const TZVMeasure& m = d.Lab.Measure();
    EXPECT_EQ(m.WidthHundredths(), 6000);
    EXPECT_EQ(m.PaperWidthHundredths(), 21000);
    EXPECT_EQ(m.PaperName(), QStringLiteral("A4"));
    // A4's code, put back together with its name and its 210 mm.
    EXPECT_EQ(d.Lab.PrintInfo().PaperSize, 9);
    EXPECT_EQ(d.Lab.Frame().Style(), TZVFrameStyle::fsNone);
    EXPECT_EQ(d.Lab.Frame().Dist1Hundredths(), 0);
    EXPECT_EQ(d.Lab.BackSurf().FileImage(), red);
    // The red picture is in place again, not only its file name.
    EXPECT_EQ(d.Lab.BackSurf().Image().Image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(d.Lab.CounterCount(), 1);
    EXPECT_EQ(d.Lab.GetCounter(1)->Name, QStringLiteral("Lote"));
}

// Unless the label was saved as the dialog changed it (host code while the
// dialog is open): then the set-up put back differs from the file saved.
TEST(FPropLab, CancelLeavesModifiedAsTheDialogFoundIt) {
    struct Case {
        const char* Name;
        bool Modified;  // as the dialog opens
        bool Saved;     // after the changes
    };
    const Case cases[] = {{"unmodified", false, false}, {"modified", true, false}, {"saved meanwhile", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPropDialog d;
        // Set before Open, as this is the state that the dialog has to remember.
        d.Lab.SetModified(c.Modified);
        d.Open();
        ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatWidth")->setText(QStringLiteral("80"));
        ChoosePaper(d.Dialog, "LETTER");
        // Both changes mark the label at first, so a clear flag after Cancel means that it was put
        // back.
        ASSERT_TRUE(d.Lab.Modified());
        if (c.Saved) {
            // Stands for host code that saves while the dialog is open; saving clears the flag.
            TBinaryWriter saved;
            d.Lab.SaveToStream(saved);
            ASSERT_FALSE(d.Lab.Modified());
        }
        ControlByName<QPushButton>(d.Dialog, "ButCancel")->click();
        // When saved meanwhile, the file holds the 80 mm label on LETTER while Cancel returns to
        // 60 mm on A4. The label differs from its file and has to be marked, though it was
        // unmodified on opening.
        EXPECT_EQ(d.Lab.Modified(), c.Modified || c.Saved);
    }
}

TEST(FPropLab, APictureNameAppliesWhenItsEditIsFinished) {
    QTemporaryDir dir;
    TPropDialog d;
    const QString picture = PropPicture(dir, "logo.png", Qt::green);
    d.Open(2);
    TFPropLab& f = d.Dialog;
    // Real typing and leaving the edit need the focus, and so a window on display.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ControlByName<QLineEdit>(f, "EditImage")->setFocus();
    // The path passes through the folder's name on its way.
    QTest::keyClicks(ControlByName<QLineEdit>(f, "EditImage"), picture);
    // Trying the name at each key would have brought up a message for every beginning of the path
    // that is no picture.
    EXPECT_TRUE(d.UI.Services.Messages().isEmpty());
    EXPECT_EQ(d.Lab.BackSurf().FileImage(), QString());
    // Tab takes the focus away, which ends the edit and applies the name.
    QTest::keyClick(ControlByName<QLineEdit>(f, "EditImage"), Qt::Key_Tab);
    EXPECT_EQ(d.Lab.BackSurf().FileImage(), picture);
    EXPECT_TRUE(d.UI.Services.Messages().isEmpty());
    // A folder is no picture: the name is refused and the edit shows what the background kept.
    ControlByName<QLineEdit>(f, "EditImage")->setFocus();
    ControlByName<QLineEdit>(f, "EditImage")->setText(dir.path());
    emit ControlByName<QLineEdit>(f, "EditImage")->editingFinished();
    // ASSERT, because the first message is read next.
    ASSERT_EQ(d.UI.Services.Messages().size(), 1);
    EXPECT_TRUE(d.UI.Services.Messages()[0].startsWith(QStringLiteral("INVALID IMAGE : ")));
    // The refused folder is replaced by the path of the picture that is still loaded.
    EXPECT_EQ(ControlByName<QLineEdit>(f, "EditImage")->text(), d.Lab.BackSurf().FileImage());
}

TEST(FPropLab, EnterIsOKAndEscapeIsCancel) {
    {
        TPropDialog d;
        d.Open();
        // The work runs while the dialog is on display; RunShown hands back how it was closed.
        const int result = RunShown(d.Dialog, [&] {
            ControlByName<QLineEdit>(d.Dialog, "EdLabName")->setFocus();
            ControlByName<QLineEdit>(d.Dialog, "EdLabName")->setText(QStringLiteral("Cajas"));
            // The key goes to the edit that has the focus, so this also shows that the name edit
            // does not swallow Return.
            KeyOnFocus(Qt::Key_Return);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(d.Lab.Measure().LabelName(), QStringLiteral("Cajas"));
    }
    {
        TPropDialog d;
        d.Open();
        const int result = RunShown(d.Dialog, [&] {
            ControlByName<TZvSpinEditFloat>(d.Dialog, "SpEdFloatWidth")->setText(QStringLiteral("90"));
            KeyOnFocus(Qt::Key_Escape);
        });
        EXPECT_EQ(result, QDialog::Rejected);
        // Escape takes the same way back as the Cancel button: the 90 typed is gone and the 60 mm
        // are there again.
        EXPECT_EQ(d.Lab.Measure().WidthHundredths(), 6000);
    }
}

TEST(FPropLab, OKReinspectsTheSelectionOfAnAttachedEditor) {
    TPropDialog d;
    TZVEditor editor;
    TFakeInspector inspector;
    // The editor has to be attached to the label before OK, which reaches the inspector through
    // it.
    editor.SetZorvek(&d.Lab);
    editor.SetInspector(&inspector);
    d.Open();
    ControlByName<QPushButton>(d.Dialog, "ButOK")->click();
    // The dialog changes the label without going through the editor, so an inspector would go on
    // showing old values if it were not called again.
    EXPECT_TRUE(inspector.Calls.contains(QStringLiteral("Inspect")));
    EXPECT_EQ(d.Dialog.result(), QDialog::Accepted);
    // Local objects are destroyed in reverse order, the inspector before the editor and the label
    // last. Detaching first keeps the editor from holding a pointer to an inspector that is gone.
    editor.SetInspector(nullptr);
    editor.SetZorvek(nullptr);
}

TEST(FPropLab, AFailedDataCheckOnOKIsShownAndKeepsTheDialogOpen) {
    TPropDialog d;
    TMemDataSet& items = d.AddItems(5);
    items.SetFilter(QStringLiteral("[Name] >> 1"));  // a filter that cannot be read
    d.Open();
    bool open = false;
    QString name;
    const int result = RunShown(d.Dialog, [&] {
        // Links the label to its data, so that the check on OK has to open the dataset and fails
        // on its filter.
        ControlByName<QCheckBox>(d.Dialog, "CheckData")->click();
        ControlByName<QLineEdit>(d.Dialog, "EdLabName")->setText(QStringLiteral("Nuevo"));
        ControlByName<QPushButton>(d.Dialog, "ButOK")->click();
        // Noted inside the callback, right after the click on OK; once RunShown returns the dialog
        // is closed and the name restored.
        open = d.Dialog.isVisible();
        name = d.Lab.Measure().LabelName();
    });
    EXPECT_TRUE(open);
    EXPECT_TRUE(d.UI.Services.Messages().contains(QStringLiteral("CAN'T OPEN DATASET")));
    // The name had already gone into the measure when the check failed, so closing by Cancel still
    // has to take it back.
    EXPECT_EQ(name, QStringLiteral("Nuevo"));
    // Closed by Cancel at last: the name is the measure's again.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(d.Lab.Measure().LabelName(), QStringLiteral("Mi etiqueta"));
}
