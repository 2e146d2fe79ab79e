/*
 * Drives the label definitions dialog and the label properties dialog the way a user would,
 * through ShowLabelsList and ShowProp on a TZVDesignLab. The steps are queued in TModalSteps
 * before those calls, because they run on the dialog while the call is still going on; each step
 * clicks its own way out of its dialog. StepsLeft() at 0 afterwards shows that the dialogs came up
 * and were worked on. The results are then read from the label itself and from its saved bytes,
 * which also decide whether the label ought to count as modified.
 */
#include "legacy-ui/zorvekdefs.h"
#include "legacy-ui/zvab.h"
#include "legacy-ui/zvabprop.h"
#include "legacy-ui/zveditors.h"
#include "legacy/zvrect.h"
#include "tests/component/control_by_name.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy/lab_loading.h"
#include "tests/platform/qstring_printer.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// EXPECT and not ASSERT, because a gtest ASSERT cannot return from a function that yields a value.
// The check matters to the callers: a file that did not open reads as an empty array, and two of
// those would compare equal.
QByteArray SetupFileBytes(const QString& aFileName) {
    QFile file(aFileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aFileName.toStdString();
    return file.readAll();
}

// A step that checks the dialog's class and runs aWork on it.
template <typename D>
TModalSteps::TStep SetupStep(std::function<void(D&)> aWork) {
    // aWork is captured by copy since the step runs later, when SetupStep has already returned.
    return [aWork](QDialog& aDialog) {
        auto* dialog = dynamic_cast<D*>(&aDialog);
        ASSERT_NE(dialog, nullptr);
        aWork(*dialog);
    };
}

}  // namespace

TEST(ZVabSetup, ShowPropOpensThePageAndCancelPutsTheSizeBack) {
    TZVDesignLab lab;
    // Taken from the fresh label, so the test holds whatever the default width is.
    const int32_t width = lab.Measure().WidthHundredths();
    QString page;
    TModalSteps steps({SetupStep<TFPropLab>([&](TFPropLab& f) {
        page = ControlByName<QTabWidget>(f, "PageMain")->currentWidget()->objectName();
        ControlByName<TZvSpinEditFloat>(f, "SpEdFloatWidth")->SetValue(80);
        ControlByName<QPushButton>(f, "ButCancel")->click();
    })});
    // The step writes page by reference while ShowProp runs, so it is filled by the next line.
    // Index 2 stands for the page TabBack.
    lab.ShowProp(2);
    EXPECT_EQ(page, QStringLiteral("TabBack"));
    EXPECT_EQ(lab.Measure().WidthHundredths(), width);
    EXPECT_EQ(steps.StepsLeft(), 0u);
}

// The definitions dialog assigns a definition in centimetres, the properties
// dialog changes size, paper, orientation, frame and counters; the label saved,
// reopened and saved again gives the same bytes.
TEST(ZVabSetup, ALabelSetUpThroughBothDialogsSavesAndReopensToEqualBytes) {
    QTemporaryDir dir;
    TKZVDialogScript ui;
    // Answers the name question that ButAddCounter raises inside the second step; it has to be
    // queued before the dialogs run.
    ui.Services.Script({TUIAnswer::Ok(QStringLiteral("Lote"))});
    TZVDesignLab lab;
    lab.LabelDefs = dir.filePath(QStringLiteral("labels.dls"));
    {
        // The inner scope closes the file, so the text is on disk before the definitions dialog
        // reads it.
        QFile defs(lab.LabelDefs);
        ASSERT_TRUE(defs.open(QIODevice::WriteOnly));
        // Fields are split by bars, texts stand between carets and decimals use a comma. The 6,5
        // is the label width in centimetres, 65 mm, and comes back below as 6500 hundredths of a
        // millimetre.
        defs.write("^Cajas^|2|^A4^|0|21|29,7|6,5|3,5|0,4|0,4|0,5|1|2|5\r\n");
    }
    // The steps are taken in this order: the first by ShowLabelsList, the second by ShowProp.
    TModalSteps steps({SetupStep<TFLabelDefs>([](TFLabelDefs& f) {
                           ControlByName<QPushButton>(f, "ButSetCurrent")->click();
                           f.accept();
                       }),
                       SetupStep<TFPropLab>([](TFPropLab& f) {
                           // Landscape comes before the width on purpose: from here on the width
                           // edit writes the label's height. The 7 cm below become a height of
                           // 7000, while the width stays at the definition's 6500.
                           ControlByName<QRadioButton>(f, "RaBuHor")->click();
                           ControlByName<TZvSpinEditFloat>(f, "SpEdFloatWidth")->SetValue(7);
                           ControlByName<QComboBox>(f, "CBoxPaperName")
                               ->setCurrentIndex(
                                   ControlByName<QComboBox>(f, "CBoxPaperName")->findText(QStringLiteral("LETTER")));
                           // Entry 2 is the two-line frame, fsTwoLine. The distance after it is
                           // 0.2 cm, that is 2 mm or 200 hundredths.
                           ControlByName<QComboBox>(f, "ComBoxStyle")->setCurrentIndex(2);
                           ControlByName<TZvSpinEditFloat>(f, "SpEdFloatD1")->SetValue(0.2);
                           ControlByName<QPushButton>(f, "ButAddCounter")->click();
                           ControlByName<QLineEdit>(f, "EdLabName")->setText(QStringLiteral("Cajas grandes"));
                           ControlByName<QPushButton>(f, "ButOK")->click();
                       })});
    lab.ShowLabelsList();
    lab.ShowProp(0);
    ASSERT_EQ(steps.StepsLeft(), 0u);
    EXPECT_TRUE(ui.Services.Messages().isEmpty());
    EXPECT_EQ(lab.Units(), TZVUnits::unCM);
    EXPECT_EQ(lab.Measure().HeightHundredths(), 7000);  // the width edit in landscape

    const QString first = dir.filePath(QStringLiteral("first.zvl"));
    const QString second = dir.filePath(QStringLiteral("second.zvl"));
    lab.SaveToFile(first);
    // A second label object, so that the values checked below can only come from the file or from
    // defaults.
    TZVDesignLab reopened;
    reopened.LoadFromFile(first, false, false);
    const TZVMeasure& m = reopened.Measure();
    EXPECT_EQ(reopened.Units(), TZVUnits::unCM);
    EXPECT_EQ(m.LabelName(), QStringLiteral("Cajas grandes"));
    EXPECT_EQ(m.WidthHundredths(), 6500);
    EXPECT_EQ(m.HeightHundredths(), 7000);
    EXPECT_EQ(m.PaperName(), QStringLiteral("LETTER"));
    EXPECT_EQ(m.PaperWidthHundredths(), 21590);
    EXPECT_EQ(m.NuVer(), 2);
    EXPECT_EQ(reopened.PrintInfo().PaperSize, 1);
    EXPECT_EQ(reopened.PrintInfo().Orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(reopened.Frame().Style(), TZVFrameStyle::fsTwoLine);
    EXPECT_EQ(reopened.Frame().Dist1Hundredths(), 200);
    // ASSERT, as GetCounter(1) is dereferenced next. Counters are numbered from 1.
    ASSERT_EQ(reopened.CounterCount(), 1);
    EXPECT_EQ(reopened.GetCounter(1)->Name, QStringLiteral("Lote"));
    reopened.SaveToFile(second);
    // Catches what the single checks above leave out: a value that loading changes and saving
    // writes gives other bytes here.
    EXPECT_EQ(SetupFileBytes(second), SetupFileBytes(first));
}

// A step on an element after a save, then a change in the label properties
// dialog that no step holds (OK, or Cancel that keeps a counter): undoing the
// step leaves the label marked unless it is the saved file again. Cancel puts
// the frame back.
TEST(ZVSavedPosition, ALabelPropertiesChangeOutlivesTheUndoOfTheStepBeforeIt) {
    struct Case {
        const char* Name;
        std::function<void(TFPropLab&)> Edit;
        const char* Close;
        std::function<bool(TZVDesignLab&)> Holds;  // the dialog's change is in the label
        // Whether the change is still in the label after the dialog has closed and the earlier
        // step is undone.
        bool Kept;
    };
    const auto frameStyle = [](TFPropLab& f) { ControlByName<QComboBox>(f, "ComBoxStyle")->setCurrentIndex(2); };
    const auto twoLines = [](TZVDesignLab& aLab) { return aLab.Frame().Style() == TZVFrameStyle::fsTwoLine; };
    const auto addCounter = [](TFPropLab& f) { ControlByName<QPushButton>(f, "ButAddCounter")->click(); };
    const auto counted = [](TZVDesignLab& aLab) { return aLab.CounterCount() == 1; };
    const Case cases[] = {
        {"the frame style, OK", frameStyle, "ButOK", twoLines, true},
        {"the frame distance, OK", [](TFPropLab& f) { ControlByName<TZvSpinEditFloat>(f, "SpEdFloatD1")->SetValue(2); },
         "ButOK", [](TZVDesignLab& aLab) { return aLab.Frame().Dist1Hundredths() == 200; }, true},
        {"a counter added, OK", addCounter, "ButOK", counted, true},
        {"a counter added, Cancel", addCounter, "ButCancel", counted, true},
        {"the frame style, Cancel", frameStyle, "ButCancel", twoLines, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TKZVDialogScript ui{TUIAnswer::Ok(QStringLiteral("Lote"))};
        TZVDesignLab lab;
        TZVRect& box = lab.Add(std::make_unique<TZVRect>(lab));
        box.SetPoint2(2000, 1000);
        TBinaryWriter writer;
        // Sets the saved position and keeps the bytes that later states are compared with.
        lab.SaveToStream(writer);
        const QByteArray saved = writer.Data();
        // A label that already held the change would make the case prove nothing.
        ASSERT_FALSE(c.Holds(lab));
        const TColor colour = box.Color();
        // Flipping the low eight bits gives a different colour whatever the box started with, and
        // so one real undo step.
        box.SetColor(colour ^ 0xFF);
        ASSERT_EQ(lab.UndoCount(), 1);
        TModalSteps steps({SetupStep<TFPropLab>([&](TFPropLab& f) {
            c.Edit(f);
            ControlByName<QPushButton>(f, c.Close)->click();
        })});
        lab.ShowProp(0);
        ASSERT_EQ(steps.StepsLeft(), 0u);
        // Takes back the colour set before the dialog. The undo list is then where it was at the
        // save, though a kept dialog change is still in the label; the position alone would call
        // it unmodified.
        lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_EQ(box.Color(), colour) << "the step is not undone";
        ASSERT_EQ(c.Holds(lab), c.Kept) << "the dialog's change";
        if (c.Kept) {
            // Makes sure the kept change reaches the file; otherwise an unmodified label would be
            // a correct answer.
            ASSERT_NE(ZVFileBytes(lab), saved) << "the dialog's change is in the saved file";
        }
        EXPECT_TRUE(ModifiedOrSaved(lab, saved)) << c.Name << ", then the step before the dialog undone";
    }
}

// Set current writes the paper code as a field and sizes that mark whatever
// they are given: the label is marked exactly when its file changed, and a
// definition of its own set-up leaves it on its saved position.
TEST(ZVSavedPosition, SetCurrentMarksTheLabelExactlyWhenItsFileChanges) {
    struct Case {
        const char* Name;
        // Code 9 goes with the label's A4 paper. With 1 the name still says A4, so only the code
        // differs from the definition.
        int32_t PaperCode;  // the label's before the definition of its set-up is set current
        bool Changes;
    };
    const Case cases[] = {
        {"its own set-up", 9, false},
        {"its own set-up but the paper code", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        TKZVDialogScript ui;
        TZVDesignLab lab;
        lab.LabelDefs = dir.filePath(QStringLiteral("labels.dls"));
        // Written straight into the field before the save, so the odd code is part of the saved
        // file and no change is pending.
        lab.PrintInfo().PaperSize = c.PaperCode;
        ASSERT_EQ(lab.Measure().PaperName(), QStringLiteral("A4"));
        TBinaryWriter writer;
        lab.SaveToStream(writer);
        const QByteArray saved = writer.Data();
        ASSERT_FALSE(lab.Modified());
        // Saved.At is optional: 0 means that the saved state lies at the start of the undo list,
        // and no value means that no position matches the file any more.
        ASSERT_EQ(lab.UndoLists().Saved.At, 0);
        TModalSteps steps({SetupStep<TFLabelDefs>([](TFLabelDefs& f) {
            // Adds a definition made from the label as it stands, then assigns that same
            // definition back to the label.
            ControlByName<QPushButton>(f, "ButAddDef")->click();
            ControlByName<QPushButton>(f, "ButSetCurrent")->click();
            f.accept();
        })});
        lab.ShowLabelsList();
        ASSERT_EQ(steps.StepsLeft(), 0u);
        EXPECT_EQ(lab.PrintInfo().PaperSize, 9);
        // Ties the table's Changes to the real bytes before the flags are judged by it. In the
        // second case the code goes from 1 to 9, so the file differs and the saved position is
        // lost.
        ASSERT_EQ(ZVFileBytes(lab) != saved, c.Changes);
        EXPECT_EQ(lab.Modified(), c.Changes);
        EXPECT_EQ(lab.UndoLists().Saved.At.has_value(), !c.Changes);
        EXPECT_TRUE(ModifiedOrSaved(lab, saved));
    }
}
