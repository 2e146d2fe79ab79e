/*
 * Checks a label document in isolation and through its design surface: unit conversion,
 * whole-label copying, repaint requests, clearing, data access, marks, picture filters and a
 * background picture that cannot be read. Each test builds its own TTestLab, changes it through
 * the public setters and reads the result back from the label. Where the surface matters, a
 * TFakeEditor is attached with SetEditor and logs its calls as strings, so tests often clear that
 * log after the setup and then compare what one action adds. The label holds lengths as integer
 * hundredths of a millimetre, and Units only changes how they are shown and entered.
 */
#include "legacy/zvelement_registry.h"
#include "platform/text_measurer.h"
#include "platform/text_measurer_qt.h"
#include "platform/ui_services.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

TEST(ZVCustomLab, UnitsConvertStoredHundredths) {
    TTestLab lab;
    // In millimetres the factor is 100, so 0.125 gives 12.5 and is stored as 12: this half does
    // not go up.
    EXPECT_EQ(lab.UnitsToHundredths(0.125L), 12);
    lab.SetUnits(TZVUnits::unINCH);
    // The stored width stays 6000 when the unit changes; only the shown value is derived again,
    // 6000 / 2540 = 2.3622 inches here and 6000 / 1000 = 6 centimetres below.
    EXPECT_EQ(lab.Measure().WidthHundredths(), 6000);
    EXPECT_NEAR(lab.Measure().Width(), 2.3622f, 1e-4f);
    EXPECT_EQ(lab.UnitsToHundredths(1.0L), 2540);
    lab.SetUnits(TZVUnits::unCM);
    EXPECT_FLOAT_EQ(lab.Measure().Width(), 6.0f);
    EXPECT_EQ(lab.UnitsToHundredths(0.5L), 500);
}

TEST(ZVCustomLab, MeasuresWithTheMeasurerSetElseWithQt) {
    TTestLab lab;
    EXPECT_NE(dynamic_cast<TQtTextMeasurer*>(&lab.TextMeasurer()), nullptr);
    TFixedTextMeasurer fixed;
    lab.SetTextMeasurer(&fixed);
    EXPECT_EQ(&lab.TextMeasurer(), &fixed);
    // Null brings back the Qt measurer. It also ends the label's use of fixed, which is declared
    // after lab and so is destroyed before it.
    lab.SetTextMeasurer(nullptr);
    EXPECT_NE(dynamic_cast<TQtTextMeasurer*>(&lab.TextMeasurer()), nullptr);
}

TEST(ZVCustomLab, AssignCopiesThePartsAndSurvivesTheSource) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("back.png"));
    QImage(5, 4, QImage::Format_RGB32).save(picture);
    TTestLab target;
    {
        // The source lives only in this block. The checks after it run with the source gone, so a
        // part of the target that still pointed into it would be caught reading a dead object.
        auto source = std::make_unique<TTestLab>();
        source->Measure().SetWidth(80.0f);
        source->Frame().SetStyle(TZVFrameStyle::fsTwoLine);
        source->Title().Text = QStringLiteral("Copied");
        source->BackSurf().SetFileImage(picture);
        source->PrintInfo().SetRepetition(4);
        source->SetUnits(TZVUnits::unCM);
        source->SetOnlyBitmap(true);
        source->CheckBounds = false;
        target.Assign(*source);
    }
    EXPECT_EQ(target.Measure().WidthHundredths(), 8000);
    EXPECT_EQ(target.Frame().Style(), TZVFrameStyle::fsTwoLine);
    EXPECT_EQ(target.Title().Text, QStringLiteral("Copied"));
    EXPECT_EQ(target.BackSurf().FileImage(), picture);
    EXPECT_EQ(target.BackSurf().Image().PixelSize(), QSize(5, 4));
    EXPECT_EQ(target.PrintInfo().Repetition(), 4);
    EXPECT_EQ(target.Units(), TZVUnits::unCM);
    // OnlyBitmap is observed through the filter it selects.
    EXPECT_EQ(target.PictureFilter(), QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    EXPECT_FALSE(target.CheckBounds);
    // The parts still answer to their own document.
    target.SetUnits(TZVUnits::unMM);
    // 8000 hundredths read as 80 only if the copied Measure asks the target for its unit; the
    // centimetres set on the source would give 8.
    EXPECT_FLOAT_EQ(target.Measure().Width(), 80.0f);
    // Cleared first, so that the flag checked below can come only from SetNuHor reaching the
    // target.
    target.SetModified(false);
    target.Measure().SetNuHor(2);
    EXPECT_TRUE(target.Modified());
}

TEST(ZVCustomLab, AssignKeepsItsOwnDesignSurface) {
    TFakeEditor editor;
    TTestLab source, target;
    source.SetEditor(&editor);
    target.Assign(source);
    // Assign copies the label's content but not its editor: the source's surface goes on serving
    // the source alone.
    EXPECT_EQ(target.Editor(), nullptr);
}

// With no editor attached, the repaint, selection, resize and clearing paths must each cope with a
// null surface. Clear must also drop the selection, since the selected element is destroyed.
TEST(ZVCustomLab, WithoutDesignSurfaceNothingIsCalled) {
    TTestLab lab;
    TFakeElement& element = lab.AddFake();
    lab.RequestRepaint(0, true, QStringLiteral("Width"));
    lab.SetSelected(&element);
    EXPECT_EQ(lab.Selected(), &element);
    lab.Measure().SetWidth(50.0f);
    lab.Clear();
    EXPECT_EQ(lab.ElementCount(), 0);
    EXPECT_EQ(lab.Selected(), nullptr);
}

TEST(ZVCustomLab, RequestRepaintFlagsLayersByKind) {
    struct Case {
        int32_t Kind;
        bool Background, Elements, Selection, RefLines;
    };
    // Kinds 0 to 3 leave the reference lines alone and 4 to 6 rebuild them. Kind 4, for example,
    // repaints the elements and rebuilds the lines, but touches neither the background nor the
    // selection.
    const Case cases[] = {
        {0, true, true, true, false},   {1, true, false, false, false}, {2, false, true, false, false},
        {3, false, false, true, false}, {4, false, true, false, true},  {5, false, false, true, true},
        {6, false, true, true, true},
    };
    for (const Case& c : cases) {
        // A new label and editor for each kind, so that a flag raised by one case cannot satisfy
        // the next.
        TTestLab lab;
        TFakeEditor editor;
        lab.SetEditor(&editor);
        lab.RequestRepaint(c.Kind, true, QStringLiteral("Color"));
        EXPECT_EQ(lab.BackSurf().NeedPaint, c.Background) << c.Kind;
        EXPECT_EQ(editor.PaintEle, c.Elements) << c.Kind;
        EXPECT_EQ(editor.PaintSel, c.Selection) << c.Kind;
        EXPECT_EQ(editor.Calls.contains("BuildRefLines"), c.RefLines) << c.Kind;
        EXPECT_TRUE(editor.Calls.contains("UpdateSelection(true,Color)")) << c.Kind;
    }
}

// An element's setter refreshes its own row of an inspector; only a change
// without a property name inspects again.
TEST(ZVCustomLab, AnElementSetterRefreshesItsOwnRow) {
    struct Case {
        TZVEle Code;
        const char* Property;
        QVariant Value;
        const char* Call;
    };
    const Case cases[] = {
        {TZVEle::deRect, "Color", qint64{255}, "UpdateSelection(false,Color)"},
        {TZVEle::deRect, "X2", 12.5f, "UpdateSelection(false,X2)"},
        {TZVEle::deImage, "Width", 20.0f, "UpdateSelection(false,Width)"},
        {TZVEle::deLayout, "EqualRows", false, "UpdateSelection(false,EqualRows)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Property);
        TTestLab lab;
        TFakeEditor editor;
        lab.SetEditor(&editor);
        const TZVElementClass* elementClass = ZVElementClasses().Find(uint8_t(c.Code));
        ASSERT_NE(elementClass, nullptr);
        TZVElement& element = lab.AddElement(elementClass->Create(lab), false);
        // Adding the element may log calls of its own; only those of the setter are to be judged.
        editor.Calls.clear();
        // The setter is reached through the registry, as published properties are. The lookup's
        // result is used directly, so a name added to the table must be one its class publishes.
        ZVFindProperty(*elementClass, QLatin1String(c.Property))->Set(element, c.Value);
        EXPECT_TRUE(editor.Calls.contains(QLatin1String(c.Call))) << editor.Calls.join(' ').toStdString();
        EXPECT_FALSE(editor.Calls.join(' ').contains("UpdateSelection(true")) << editor.Calls.join(' ').toStdString();
    }
}

TEST(ZVCustomLab, RequestRepaintShowsASingleSelectionOnTheRulers) {
    TTestLab lab;
    TFakeEditor editor;
    lab.SetEditor(&editor);
    TFakeElement& element = lab.AddFake(1, 2, 3, 4);
    lab.SetSelected(&element);
    editor.Calls.clear();
    lab.RequestRepaint(3, false, QString());
    // The whole list is compared, so the order counts and an extra call fails.
    EXPECT_EQ(editor.Calls, (QStringList{"UpdateSelection(false,)", "SetCoorSelect(1,2,3,4)"}));
    // With Draw off, the same request must reach the surface with nothing at all.
    editor.Draw = false;
    editor.Calls.clear();
    lab.RequestRepaint(3, false, QString());
    EXPECT_TRUE(editor.Calls.isEmpty());
}

TEST(ZVCustomLab, SurfaceHearsOfUnitsAndSizes) {
    TTestLab lab;
    TFakeEditor editor;
    lab.SetEditor(&editor);
    // Set while the unit is millimetres: 25.4 is one inch, hence the 1 in PutAlignX after the
    // switch.
    lab.BackSurf().SetAlignX(25.4f);
    editor.Calls.clear();
    lab.SetUnits(TZVUnits::unINCH);
    EXPECT_EQ(editor.Calls,
              (QStringList{"PutAlignX(false,1)", "PutAlignY(false,0)", "SetRulerUnits(1)", "InvalidateInspector"}));
    editor.Calls.clear();
    // A pending zoom change is applied before anything else on the next size change, and the flag
    // is then reset so that it is applied once.
    editor.ZoomChanged = true;
    lab.Measure().SetHeight(2.0f);
    EXPECT_EQ(editor.Calls.first(), QStringLiteral("ApplyZoom(false)"));
    EXPECT_FALSE(editor.ZoomChanged);
    editor.Calls.clear();
    lab.RefreshInspectorRow(QStringLiteral("Text"));
    EXPECT_EQ(editor.Calls, QStringList{"RefreshInspectorRow(Text)"});
}

TEST(ZVCustomLab, ClearKeepsCountersAndPageSetupNewLabelDoesNot) {
    TTestLab lab;
    TFakeEditor editor;
    lab.SetEditor(&editor);
    lab.AddFake();
    lab.AddCounter(std::make_unique<TZVCounter>());
    lab.Measure().SetWidth(90.0f);
    lab.PrintInfo().SetNumLabs(20);
    lab.SetLinkData(true);
    lab.Clear();
    EXPECT_EQ(lab.ElementCount(), 0);
    EXPECT_EQ(lab.CounterCount(), 1);
    EXPECT_EQ(lab.Measure().WidthHundredths(), 9000);
    // Clear is an edit and marks the label, whereas NewLabel below starts afresh and leaves it
    // unmarked.
    EXPECT_TRUE(lab.Modified());
    EXPECT_TRUE(editor.Calls.contains("ClearSelection"));
    lab.NewLabel();
    EXPECT_EQ(lab.CounterCount(), 0);
    EXPECT_EQ(lab.PrintInfo().NumLabs(), 1);
    EXPECT_EQ(lab.PrintInfo().FirstLab(), 1);
    EXPECT_EQ(lab.PrintInfo().LastLab(), 1);
    EXPECT_FALSE(lab.LinkData());
    EXPECT_FALSE(lab.Modified());
}

TEST(ZVCustomLab, BDEAccessShowsAMessageAndLeavesNone) {
    TRecordingUIServices ui;
    SetUIServices(&ui);
    TTestLab lab;
    lab.SetDataAccessType(TZVDataAccessType::daBDEAlias);
    // Put back before ui goes out of scope, so that no later message is sent to a destroyed
    // object.
    SetUIServices(nullptr);
    EXPECT_EQ(lab.DataAccessType(), TZVDataAccessType::daNone);
    EXPECT_EQ(ui.Messages(), QStringList{"64-bit Platform don't let BDE"});
    EXPECT_FALSE(lab.BDEInstalled());
}

TEST(ZVCustomLab, MarksAndTransforms) {
    TTestLab lab;
    // The last argument chooses the list: true goes to SelectedMarkers, false to Markers, so each
    // ends with one entry.
    lab.AddMarker(1, {2, 3}, true);
    lab.AddMarker(4, {5, 6}, false);
    lab.AddRefMark(7, {0, 0}, {1, 1});
    lab.AddSelectMark(8, {0, 0}, {2, 2});
    EXPECT_EQ(lab.SelectedMarkers().size(), 1u);
    EXPECT_EQ(lab.Markers().size(), 1u);
    lab.ClearRefMarks();
    EXPECT_TRUE(lab.RefMarks().empty());
    lab.SetTransform(TZVCustomLab::Angle90);
    lab.ResetTransform();
    EXPECT_EQ(lab.Transform(), TZVCustomLab::Angle0);
    // Numbering starts at 1 and each call uses up a number, so even asking twice in a row gives
    // different IDs.
    EXPECT_EQ(lab.NextLayoutID(), 1);
    EXPECT_EQ(lab.NextLayoutID(), 2);
}

TEST(ZVCustomLab, PictureFilterFollowsOnlyBitmap) {
    TTestLab lab;
    // The text is compared whole, including the space after the second *.png.
    EXPECT_EQ(
        lab.PictureFilter(),
        QStringLiteral("All (*.jpg;*.jpeg;*.bmp;*.gif;*.png;*.wmf;*.emf)|*.jpg;*.jpeg;*.bmp;*.gif;*.png;*.wmf;*.emf|"
                       "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|GIF image (*.gif)|*.gif|"
                       "PNG image (*.png)|*.png |WMF Metafile (*.wmf)|*.wmf|EMF Enhanced Metafile (*.emf)|*.emf"));
    lab.SetOnlyBitmap(true);
    EXPECT_EQ(lab.PictureFilter(), QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
}

TEST(ZVBackSurf, PictureThatDoesNotDecodeRaisesInvalidImage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closed before the label reads it, so that the bytes are on disk and not in the buffer.
    file.close();
    TTestLab lab;
    try {
        lab.BackSurf().SetFileImage(path);
        FAIL() << "no error";
    } catch (const EZvError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("INVALID IMAGE : ") + path);
    }
    // A failed load leaves the label as it was: no path is kept and Modified stays clear.
    EXPECT_EQ(lab.BackSurf().FileImage(), QString());
    EXPECT_FALSE(lab.Modified());
}
