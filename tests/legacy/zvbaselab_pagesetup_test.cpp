/*
 * Feeds page setup setters values that are out of range, unsuitable for the label's shape or
 * unchanged, and reads back what the label kept. Sizes go in as millimetres and the getters ending
 * in Hundredths give whole hundredths, so 5 mm reads as 500. Nearly every test starts from a fresh
 * TTestLab, and its defaults serve as the known starting values. Two states of the label matter
 * besides the numbers: loading, in which checks and some assignments wait, and Modified(), which
 * tells whether the file would change.
 */
#include "legacy/zvbaselab_paper.h"
#include "platform/binary_stream.h"

#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ZVMeasure, SizesBelowFiveMillimetresBecomeFive) {
    TTestLab lab;
    // 2 mm would be 200 hundredths and is raised to 500; the negative paper height below ends at
    // the same minimum, not at 0.
    lab.Measure().SetWidth(2.0f);
    EXPECT_EQ(lab.Measure().WidthHundredths(), 500);
    lab.Measure().SetPaperHeight(-1.0f);
    EXPECT_EQ(lab.Measure().PaperHeightHundredths(), 500);
    EXPECT_TRUE(lab.Modified());
}

TEST(ZVMeasure, CircularLabelKeepsBothSidesEqual) {
    TTestLab lab;
    // Turning the label into a circle takes the width, 6000 by default, as the height too. Setting
    // the height later moves the width along with it, so the two sides stay equal after either
    // step.
    lab.Measure().SetLabelType(TZorvekType::ltCircle);
    EXPECT_EQ(lab.Measure().HeightHundredths(), 6000);
    lab.Measure().SetHeight(40.0f);
    EXPECT_FLOAT_EQ(lab.Measure().Width(), 40.0f);
    lab.Measure().SetInnerCircle(50.0f);
    EXPECT_EQ(lab.Measure().InnerCircleHundredths(), 4000);  // at most the width
}

TEST(ZVMeasure, LabelShapeDropsBackgroundStylesItCannotShow) {
    struct Case {
        TZorvekType From, To;
        TZVBackStyle Style, Expected;
    };
    // Half and quarter styles need a round label and the vertical gradient a rectangular one, so a
    // change of shape resets those that no longer fit to biNone. The second and fourth rows hold
    // styles that must survive the change.
    const Case cases[] = {
        {TZorvekType::ltCircle, TZorvekType::ltRect, TZVBackStyle::biHalf1, TZVBackStyle::biNone},
        {TZorvekType::ltCircle, TZorvekType::ltRect, TZVBackStyle::biGradHor, TZVBackStyle::biGradHor},
        {TZorvekType::ltRect, TZorvekType::ltCircle, TZVBackStyle::biGradVer, TZVBackStyle::biNone},
        {TZorvekType::ltRect, TZorvekType::ltCircle, TZVBackStyle::biQuarter, TZVBackStyle::biQuarter},
    };
    for (const Case& c : cases) {
        TTestLab lab;
        lab.Measure().SetLabelType(c.From);
        lab.SetLoading(true);  // styles are stored unchecked while streaming in
        lab.BackSurf().SetStyle(c.Style);
        lab.SetLoading(false);
        // Gives the label a hole before the shape changes, so the 0 checked for a rectangle comes
        // from SetLabelType and not from a default.
        lab.Measure().SetInnerCircle(10.0f);
        lab.Measure().SetLabelType(c.To);
        EXPECT_EQ(lab.BackSurf().Style(), c.Expected) << int(c.Style);
        if (c.To == TZorvekType::ltRect) {
            EXPECT_EQ(lab.Measure().InnerCircleHundredths(), 0);
        }
    }
}

TEST(ZVBackSurf, StyleSetterRefusesStylesThatCannotShow) {
    struct Case {
        TZorvekType Shape;
        TZVBackStyle Style, Expected;
    };
    const Case cases[] = {
        {TZorvekType::ltRect, TZVBackStyle::biImage, TZVBackStyle::biNone},  // no file name
        {TZorvekType::ltRect, TZVBackStyle::biGraCircle, TZVBackStyle::biNone},
        {TZorvekType::ltRect, TZVBackStyle::biGradHor, TZVBackStyle::biGradHor},
        {TZorvekType::ltCircle, TZVBackStyle::biGradVer, TZVBackStyle::biNone},
        {TZorvekType::ltCircle, TZVBackStyle::biHalf2, TZVBackStyle::biHalf2},
    };
    for (const Case& c : cases) {
        TTestLab lab;
        // The shape has to be set first, because SetStyle judges the style against the shape the
        // label has at that moment.
        lab.Measure().SetLabelType(c.Shape);
        lab.BackSurf().SetStyle(c.Style);
        EXPECT_EQ(lab.BackSurf().Style(), c.Expected) << int(c.Style);
    }
}

TEST(ZVBackSurf, GuidesStayOnTheLabel) {
    TTestLab lab;
    // The label is 60 mm wide, so 70 mm stops at its right edge, 6000, and -3 mm stops at 0.
    lab.BackSurf().SetAlignX(70.0f);
    lab.BackSurf().SetAlignY(-3.0f);
    EXPECT_EQ(lab.BackSurf().AlignLeftHundredths(), 6000);
    EXPECT_EQ(lab.BackSurf().AlignTopHundredths(), 0);
    // The file keeps the guides.
    EXPECT_TRUE(lab.Modified());
}

TEST(ZVBackSurf, MissingPictureFileEmptiesTheName) {
    TTestLab lab;
    // Nothing exists at this path, so the setter keeps an empty name, yet the label still counts
    // as changed.
    lab.BackSurf().SetFileImage(QStringLiteral("/no/such/picture.png"));
    EXPECT_EQ(lab.BackSurf().FileImage(), QString());
    EXPECT_TRUE(lab.Modified());
}

TEST(ZVMeasure, MarginsAndGapsWaitForLoaded) {
    TTestLab lab;
    lab.SetLoading(true);
    // While the label is loading these setters only put the value aside: the left margin still
    // reads 500 after being given 7 mm. Loaded() then applies both values with their limits, 700
    // and 0, without marking the label.
    lab.Measure().SetMarLeft(7.0f);
    lab.Measure().SetDiVer(-2.0f);
    EXPECT_EQ(lab.Measure().MarLeftHundredths(), 500);
    lab.Loaded();
    EXPECT_EQ(lab.Measure().MarLeftHundredths(), 700);
    EXPECT_EQ(lab.Measure().DiVerHundredths(), 0);  // negative becomes 0
    EXPECT_FALSE(lab.Modified());
}

TEST(ZVMeasure, CountsBelowOneBecomeOne) {
    TTestLab lab;
    lab.Measure().SetNuHor(0);
    lab.Measure().SetNuVer(-4);
    EXPECT_EQ(lab.Measure().NuHor(), 1);
    EXPECT_EQ(lab.Measure().NuVer(), 1);
}

// A setter given what the label holds (after its clamping) changes no byte and
// leaves the label unmarked; a new value marks it.
TEST(ZVMeasure, ASetterGivenTheValueHeldLeavesTheLabelUnmarked) {
    struct Case {
        const char* Name;
        std::function<void(TZVMeasure&, float)> Set;
        // Held is passed twice and Other once. Some Held values are below the limit on purpose: a
        // width of 2 is stored as 5 mm and a NuHor of 0 as 1, so the second call must compare
        // after clamping, not before.
        float Held, Other;
    };
    const Case cases[] = {
        {"MarLeft", [](TZVMeasure& m, float v) { m.SetMarLeft(v); }, 5, 6},
        {"MarTop", [](TZVMeasure& m, float v) { m.SetMarTop(v); }, 5, 6},
        {"DiHor", [](TZVMeasure& m, float v) { m.SetDiHor(v); }, 5, 6},
        {"DiVer", [](TZVMeasure& m, float v) { m.SetDiVer(v); }, 5, 6},
        {"Width below the least", [](TZVMeasure& m, float v) { m.SetWidth(v); }, 2, 30},
        {"Height", [](TZVMeasure& m, float v) { m.SetHeight(v); }, 40, 30},
        {"PaperWidth", [](TZVMeasure& m, float v) { m.SetPaperWidth(v); }, 100, 90},
        {"PaperHeight", [](TZVMeasure& m, float v) { m.SetPaperHeight(v); }, 100, 90},
        {"InnerCircle", [](TZVMeasure& m, float v) { m.SetInnerCircle(v); }, 10, 9},
        {"NuHor below one", [](TZVMeasure& m, float v) { m.SetNuHor(int32_t(v)); }, 0, 3},
        {"NuVer", [](TZVMeasure& m, float v) { m.SetNuVer(int32_t(v)); }, 2, 3},
        {"label size", [](TZVMeasure& m, float v) { m.SetLabelSizeMM(v, v); }, 50, 60},
        {"paper size", [](TZVMeasure& m, float v) { m.SetPaperSizeMM(v, v); }, 50, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLab lab;
        lab.SetUnits(TZVUnits::unMM);
        // Brings the label to the held value, which may mark it. The save that follows clears the
        // mark and supplies the bytes to compare with, so the next call is judged alone.
        c.Set(lab.Measure(), c.Held);
        TBinaryWriter writer;
        lab.SaveToStream(writer);
        const QByteArray saved = writer.Data();
        ASSERT_FALSE(lab.Modified());
        c.Set(lab.Measure(), c.Held);
        EXPECT_EQ(ZVFileBytes(lab), saved);
        EXPECT_FALSE(lab.Modified());
        c.Set(lab.Measure(), c.Other);
        EXPECT_NE(ZVFileBytes(lab), saved);
        EXPECT_TRUE(lab.Modified());
    }
}

TEST(ZVPrintInfo, RangeSettersClamp) {
    TTestLab lab;
    TZVPrintInfo& p = lab.PrintInfo();
    // The first row is bounded by NuHor and the first column by NuVer; the differing defaults, 7
    // and 3, would reveal a swap.
    p.SetFirstRow(9);
    EXPECT_EQ(p.FirstRow(), 7);  // NuHor 7
    p.SetFirstRow(0);
    EXPECT_EQ(p.FirstRow(), 1);
    p.SetFirstCol(5);
    EXPECT_EQ(p.FirstCol(), 3);  // NuVer 3
    // The two ends of the label range push each other so that the first does not pass the last:
    // raising the first to 5 takes the last to 5, and lowering the last to 3 brings the first back
    // to 3.
    p.SetFirstLab(5);
    EXPECT_EQ(p.LastLab(), 5);
    p.SetLastLab(3);
    EXPECT_EQ(p.FirstLab(), 3);
    p.SetNumLabs(0);
    EXPECT_EQ(p.NumLabs(), 1);
    p.SetRepetition(-2);
    EXPECT_EQ(p.Repetition(), 1);
}

TEST(ZVTitle, AssignKeepsColourAndPosition) {
    TTestLab a, b;
    a.Title().Text = QStringLiteral("Other");
    a.Title().FontColor = 0x123456;
    a.Title().SetPositionX(10.0f);
    a.Title().SetFontHeight(7.0f);
    b.Title().FontColor = 0xFF;
    b.Title().SetPositionY(3.0f);
    // Text and font height are copied, 7 mm arriving as 700. The target keeps its own red 0xFF and
    // its position (0, 300), so the 10 mm X of the source must not appear.
    b.Title().Assign(a.Title());
    EXPECT_EQ(b.Title().Text, QStringLiteral("Other"));
    EXPECT_EQ(b.Title().FontHeightHundredths(), 700);
    EXPECT_EQ(b.Title().FontColor, 0xFFu);
    EXPECT_EQ(b.Title().Position(), (TZVIntPoint{0, 300}));
}

TEST(ZVPaper, NamesByCode) {
    struct Case {
        int16_t Code;
        QString Name;
    };
    // A code without a name, such as 10 here, gives an empty string and not an error.
    const Case cases[] = {{256, "Usuario"}, {10, ""}, {9, "A4"}, {82, "Japanese Doble"}, {27, "Sobre DL"}};
    for (const Case& c : cases) EXPECT_EQ(ZVPaperNameByCode(c.Code), c.Name) << c.Code;
}
