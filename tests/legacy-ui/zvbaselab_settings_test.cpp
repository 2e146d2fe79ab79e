/*
 * Writes settings through an editor's grid, image and ruler objects and checks what ends up
 * stored. Sizes go in as millimetres or in the label's display unit, are held within limits taken
 * from the attached label, and are kept as whole hundredths of a millimetre. Ruler settings travel
 * on to the two ruler widgets and to a data object. A size therefore needs a label to count,
 * except during loading, when a written increment waits for Loaded.
 */
#include "legacy-ui/zvrulers_ruler.h"
#include "tests/legacy-ui/editor_fixture.h"

#include <gtest/gtest.h>

TEST(ZVEditorSettings, IncrementsAndImageSizesAreHeldWithinTheLabel) {
    struct Case {
        const char* What;
        float LabelWidthMM;
        std::function<void(TZVEditor&)> Write;
        std::function<int32_t(TZVEditor&)> Stored;  // hundredths
        int32_t Expected;
    };
    // Builds the write for one row. The value is captured by copy because the parameter is gone by
    // the time the loop calls the returned function.
    const auto incX = [](float aValue) {
        return [aValue](TZVEditor& aEditor) { aEditor.GridSettings().SetIncX(aValue); };
    };
    // Reads the stored integer itself, not the getter, which converts to the display unit and
    // would hide a rounding or limit error.
    const auto storedIncX = [](TZVEditor& aEditor) { return aEditor.Grid.IncX; };
    const auto width = [](float aValue) {
        return [aValue](TZVEditor& aEditor) { aEditor.InsertImage().SetWidthMM(aValue); };
    };
    const auto storedWidth = [](TZVEditor& aEditor) { return aEditor.InsertImage().WidthHundredths(); };
    // The two upper limits differ: an increment stops at half the label, so 10 mm on 15 mm gives
    // 1500 / 2 = 750, while an image may fill it, so 200 mm on 100 mm gives 10000.
    const Case cases[] = {
        {"IncX 0.5 mm: at least 1 mm", 100, incX(0.5f), storedIncX, 100},
        {"IncX 10 mm on 15 mm: half the label", 15, incX(10), storedIncX, 750},
        {"IncX 2.5 mm", 100, incX(2.5f), storedIncX, 250},
        {"IncX 0", 100, incX(0), storedIncX, 100},
        {"WidthMM 200 on 100 mm: the label's width", 100, width(200), storedWidth, 10000},
        {"WidthMM 0.2: at least 1 mm", 100, width(0.2f), storedWidth, 100},
        {"WidthMM 30", 100, width(30), storedWidth, 3000},
    };
    for (const Case& c : cases) {
        TEditorFixture f(c.LabelWidthMM, 50);
        c.Write(f.Editor);
        EXPECT_EQ(c.Stored(f.Editor), c.Expected) << c.What;
    }
}

TEST(ZVEditorSettings, WithoutADocumentSizesAreIgnoredAndReadZero) {
    // No label is attached, so there is no size to hold the values against.
    TZVEditor editor;
    editor.GridSettings().SetIncX(5);
    editor.InsertImage().SetHeightMM(20);
    // Still the defaults: had the writes counted, 5 mm and 20 mm would have been stored as 500 and
    // 2000.
    EXPECT_EQ(editor.Grid.IncX, 1000);
    EXPECT_EQ(editor.InsertImage().HeightHundredths(), 5000);
    // The getter reads 0 even though the field behind it holds 1000.
    EXPECT_EQ(editor.GridSettings().IncX(), 0);
    EXPECT_EQ(editor.InsertImage().HeightMM(), 0);
}

TEST(ZVEditorSettings, IncrementsReadInTheDisplayUnit) {
    TEditorFixture f(100, 50);
    // Must come before the write, which takes its value in the current unit: 0.25 inch is 6.35 mm,
    // stored as 635.
    f.Lab.SetUnits(TZVUnits::unINCH);
    f.Editor.GridSettings().SetIncY(0.25f);
    EXPECT_EQ(f.Editor.Grid.IncY, 635);
    EXPECT_FLOAT_EQ(f.Editor.GridSettings().IncY(), 0.25f);
}

TEST(ZVEditorSettings, RulerSizeIsHeldWithinEighteenAndThirtyPixels) {
    struct Case {
        uint16_t Size;
        int Thickness;
    };
    TEditorFixture f;
    // The sizes share one fixture, so each write must replace the last: 24 after the limited 18
    // shows that a limit leaves nothing behind.
    for (const Case& c : {Case{40, 30}, Case{10, 18}, Case{24, 24}}) {
        f.Editor.Rulers().SetSize(c.Size);
        EXPECT_EQ(f.Editor.Rulers().Size(), c.Thickness);
        EXPECT_EQ(f.Editor.TopRuler()->height(), c.Thickness);
        EXPECT_EQ(f.Editor.LeftRuler()->width(), c.Thickness);
    }
}

TEST(ZVEditorSettings, HiddenRulersAreNoThicknessAndComeBack) {
    TEditorFixture f;
    // Lies between 18 and 30, so it is stored unchanged and must return after hiding; a hide that
    // wrote 0 into the size would lose it.
    f.Editor.Rulers().SetSize(25);
    f.Editor.Rulers().SetVisible(false);
    EXPECT_EQ(f.Editor.TopRuler()->height(), 0);
    EXPECT_EQ(f.Editor.LeftRuler()->width(), 0);
    f.Editor.Rulers().SetVisible(true);
    EXPECT_EQ(f.Editor.TopRuler()->height(), 25);
    EXPECT_EQ(f.Editor.LeftRuler()->width(), 25);
}

TEST(ZVEditorSettings, RulerLookPassesToTheSharedData) {
    TEditorFixture f;
    TZVRulers& rulers = f.Editor.Rulers();
    // Held by reference, so the checks further down see what the setters pass on.
    const TZVDataRuler& data = rulers.DataRuler();
    EXPECT_EQ(data.Color(), 0xC0C0C0u);  // the settings' defaults overwrite the data's
    EXPECT_EQ(data.MarkColor(), 0x0000FFu);
    EXPECT_EQ(data.SizeColor(), 0x800000u);
    rulers.SetStyle(TZVRulerStyle::rsStyle03);
    rulers.SetToColor(0x00FF00);
    rulers.SetShowSize(true);
    EXPECT_EQ(data.Style(), TZVRulerStyle::rsStyle03);
    EXPECT_EQ(data.ToColor(), 0x00FF00u);
    EXPECT_TRUE(data.ShowSize());
}

TEST(ZVEditorSettings, AssignTakesTheSettingsButKeepsTheirOwners) {
    // Both labels have room for the 4 mm increment and the 12 mm image written below, so no limit
    // alters the values on their way across.
    TEditorFixture source(60, 40), target(100, 50);
    source.Editor.Rulers().SetSize(26);
    source.Editor.Rulers().SetMarkColor(0x00FF00);
    source.Editor.GridSettings().SetIncX(4);
    source.Editor.GridSettings().SetStyle(TZVGridDraw::gdLines);
    source.Editor.InsertImage().FixedSize = true;
    source.Editor.InsertImage().SetWidthMM(12);
    target.Editor.SetRulers(&source.Editor.Rulers());
    target.Editor.SetGridSettings(&source.Editor.GridSettings());
    target.Editor.SetInsertImage(&source.Editor.InsertImage());
    // A null after the real assignment: the checks that follow still expect the source's 26 and
    // its colour, so null must leave the settings alone.
    target.Editor.SetRulers(nullptr);
    EXPECT_EQ(target.Editor.Rulers().Size(), 26);
    EXPECT_EQ(target.Editor.Rulers().MarkColor(), 0x00FF00u);
    EXPECT_EQ(target.Editor.Grid.IncX, 400);
    EXPECT_EQ(target.Editor.GridSettings().Style(), TZVGridDraw::gdLines);
    EXPECT_TRUE(target.Editor.InsertImage().FixedSize);
    EXPECT_EQ(target.Editor.InsertImage().WidthHundredths(), 1200);
    // The values were taken over, but the target still belongs to its own label.
    EXPECT_EQ(target.Editor.Zorvek(), &target.Lab);
}

TEST(ZVEditorSettings, IncrementsWrittenWhileLoadingWaitForLoaded) {
    // Declared before the editor that will point to it, so it is destroyed after it.
    TTestLab lab;
    lab.Measure().SetLabelSizeMM(100, 50);
    TZVEditor editor;
    // Without this the write below would be dropped, as there is no label yet.
    editor.BeginLoading();
    editor.GridSettings().SetIncX(3);
    editor.SetZorvek(&lab);
    // Attaching the label does not apply the waiting value; that happens in Loaded, where 3 mm
    // becomes 300.
    EXPECT_EQ(editor.Grid.IncX, 1000);
    editor.Loaded();
    EXPECT_EQ(editor.Grid.IncX, 300);
    // An increment never written is the stored 0 again: the minimum of 1 mm.
    EXPECT_EQ(editor.Grid.IncY, 100);
}

// The label's file holds the surface's snap mode, grid and selection colour:
// a host's change of one after a save marks the label.
TEST(ZVEditorSettings, ASettingTheFileHoldsMarksTheLabelAsItChanges) {
    struct Case {
        const char* What;
        std::function<void(TZVEditor&)> Write;
    };
    const Case cases[] = {
        {"snap mode", [](TZVEditor& e) { e.SetSnapMode(TZVSnap::snGrid); }},
        {"selection colour", [](TZVEditor& e) { e.SetSelColor(0x123456); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TEditorFixture f;
        // Stands in for the save: the mark is cleared first, and taking the bytes must not set it
        // again.
        f.Lab.SetModified(false);
        const QByteArray saved = ZVFileBytes(f.Lab);
        ASSERT_FALSE(f.Lab.Modified());
        c.Write(f.Editor);
        // Proves that the setting is part of the file. Without a difference here, expecting a mark
        // would have no ground.
        ASSERT_NE(ZVFileBytes(f.Lab), saved);
        EXPECT_TRUE(f.Lab.Modified());
    }
}
