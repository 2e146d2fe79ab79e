/*
 * Checks how the editor turns a zoom setting into a surface of whole pixels and a factor, and how
 * the conversions between pixels, hundredths of a millimetre and the label's units follow from
 * that surface. A test builds a label of a known size in millimetres, if need be in a scroll box
 * of a known size, sets the zoom, and only then reads sizes and conversions. Fixed steps size the
 * surface from the label, fitted ones from the box, and a fitted factor is worked back from the
 * rounded width. The edge cases are a box smaller than its margins, a huge label and an editor
 * without a document.
 */
#include "legacy-ui/zvbaselab_scroll.h"
#include "legacy-ui/zvrulers_ruler.h"
#include "tests/legacy-ui/editor_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

QSize SurfaceSize(const TZVEditor& aEditor) { return {aEditor.SurfaceWidth(), aEditor.SurfaceHeight()}; }

// An editor whose scroll box is aBox pixels, the rulers 18 thick.
QSize EditorFor(QSize aBox) { return aBox + QSize(18, 18); }

}  // namespace

TEST(ZVEditorZoom, FixedStepsSizeTheSurfaceFromTheLabel) {
    struct Case {
        TZVZoom Zoom;
        QSize Surface;  // N(F x 10000 x 96 / 2540) by N(F x 5000 x 96 / 2540)
    };
    // Each side is rounded by itself. At zm50 a width of 188.98 gives 189 and a height of 94.49
    // gives 94.
    const Case cases[] = {
        {TZVZoom::zm100, {378, 189}},
        {TZVZoom::zm50, {189, 94}},
        {TZVZoom::zm75, {283, 142}},
        {TZVZoom::zm250, {945, 472}},
    };
    TEditorFixture f(100, 50);
    // One editor goes through all the steps, so a size worked out from the previous rounded
    // surface would drift from these values.
    for (const Case& c : cases) {
        f.Editor.SetZoom(c.Zoom);
        EXPECT_EQ(SurfaceSize(f.Editor), c.Surface) << int(c.Zoom);
        EXPECT_EQ(f.Editor.BackLab()->BackScreen().size(), c.Surface);
        EXPECT_EQ(f.Editor.Factor(), ZVZoomFactor(c.Zoom));
    }
}

TEST(ZVEditorZoom, WidthFitsTheBoxLessItsMarginsAndTheScrollBar) {
    struct Case {
        float HeightMM;
        int Width;
    };
    // A 100 mm wide label in a 600 x 600 box: 572 pixels, or 554 when a
    // vertical scroll bar will be needed.
    for (const Case& c : {Case{50, 572}, Case{300, 554}}) {
        // At 572 pixels wide the 50 mm label is 286 high and fits the box. The 300 mm one would be
        // 1716 high, so the bar takes its 18 pixels: 572 - 18 = 554.
        TEditorFixture f(100, c.HeightMM, EditorFor({600, 600}));
        f.Editor.SetZoom(TZVZoom::zmWidth);
        EXPECT_EQ(f.Editor.SurfaceWidth(), c.Width) << c.HeightMM;
        EXPECT_DOUBLE_EQ(f.Editor.Factor(), c.Width * 2540.0 / (10000 * 96));
    }
}

TEST(ZVEditorZoom, FitAllFitsTheHeightWhenTheWidthWouldNot) {
    TEditorFixture f(100, 300, EditorFor({600, 400}));
    f.Editor.SetZoom(TZVZoom::zmFitAll);
    // The width alone would allow 572 pixels and so a height of 1716. The height rules instead:
    // 400 less the margins of 28.
    EXPECT_EQ(f.Editor.SurfaceHeight(), 372);
    EXPECT_EQ(f.Editor.SurfaceWidth(), 124);  // N(372 / 30000 x 10000)
}

TEST(ZVEditorZoom, StepsInAndOutFromAFittedFactor) {
    // zmWidth gives w x 2540 / (label width x 96) for a surface w pixels wide.
    struct Case {
        int32_t LabelWidth;  // hundredths
        int SurfaceWidth;
        bool In;
        TZVZoom Expected;
    };
    // Zooming out from 1.1 is expected to land on zm75 and not on zm100, while 4.7 goes to zm450.
    // A factor exactly on a step, as 4.5, moves off it in both directions.
    const Case cases[] = {
        {2540, 96, true, TZVZoom::zm125},    // factor 1.0
        {12700, 528, false, TZVZoom::zm75},  // 1.1
        {3175, 564, false, TZVZoom::zm450},  // 4.7
        {635, 108, false, TZVZoom::zm400},   // exactly 4.5
        {635, 108, true, TZVZoom::zm500},   {12700, 528, true, TZVZoom::zm125},
    };
    for (const Case& c : cases) {
        // The 28 pixels make up for the margins. A label 5 mm high stays far below 300 pixels, so
        // no scroll bar narrows the surface.
        TEditorFixture f(c.LabelWidth / 100.0f, 5, EditorFor({c.SurfaceWidth + 28, 300}));
        f.Editor.SetZoom(TZVZoom::zmWidth);
        // The expected step holds only for the factor this width gives, so a wrong width ends the
        // test here.
        ASSERT_EQ(f.Editor.SurfaceWidth(), c.SurfaceWidth);
        if (c.In)
            f.Editor.ZoomIn();
        else
            f.Editor.ZoomOut();
        EXPECT_EQ(f.Editor.Zoom(), c.Expected) << c.LabelWidth;
    }
}

TEST(ZVEditorZoom, FixedStepsMoveOneStepAndStopAtTheEnds) {
    TEditorFixture f;
    f.Editor.SetZoom(TZVZoom::zm450);
    f.Editor.ZoomIn();
    EXPECT_EQ(f.Editor.Zoom(), TZVZoom::zm500);
    f.Editor.ZoomIn();
    EXPECT_EQ(f.Editor.Zoom(), TZVZoom::zm500);
    f.Editor.SetZoom(TZVZoom::zm75);
    f.Editor.ZoomOut();
    EXPECT_EQ(f.Editor.Zoom(), TZVZoom::zm50);
    f.Editor.ZoomOut();
    EXPECT_EQ(f.Editor.Zoom(), TZVZoom::zm50);
}

TEST(ZVEditorZoom, ATinyBoxKeepsASurfaceAndFiniteConversions) {
    for (TZVZoom zoom : {TZVZoom::zmWidth, TZVZoom::zmFitAll}) {
        // The margins of 28 exceed the box of 10, which leaves no room at all, yet each side must
        // keep at least one pixel for the conversions to divide by.
        TEditorFixture f(100, 50, EditorFor({10, 10}));
        f.Editor.SetZoom(zoom);
        // zmWidth gives 1 x 1; zmFitAll, fitting the height of 1, 2 x 1.
        EXPECT_EQ(SurfaceSize(f.Editor), QSize(zoom == TZVZoom::zmWidth ? 1 : 2, 1));
        EXPECT_GT(f.Editor.Factor(), 0);
        EXPECT_EQ(f.Editor.HundredthsToScreenX(10000), f.Editor.SurfaceWidth());
        EXPECT_EQ(f.Editor.ScreenToHundredthsX(f.Editor.SurfaceWidth()), 10000);
        EXPECT_EQ(f.Editor.ScreenToHundredthsY(1), 5000);
        EXPECT_TRUE(std::isfinite(f.Editor.WorldX(1)));
        EXPECT_GE(f.Editor.PixelsToHundredthsX(96), 0);
        // The rulers draw, and the surface paints.
        f.Editor.TopRuler()->Redraw();
        f.Editor.LeftRuler()->Redraw();
        EXPECT_FALSE(f.Surface().isNull());
    }
}

TEST(ZVEditorZoom, AHugeLabelKeepsTheSurfaceWithinBounds) {
    TEditorFixture f(100000, 100000);
    f.Editor.SetZoom(TZVZoom::zm500);
    EXPECT_LE(f.Editor.SurfaceWidth(), 16384);
    // For this square label the area is the tighter bound: 16384 on each side would be eight times
    // 2^25. The product is taken in 64 bits because an unbounded side would be about 1.9 million
    // pixels.
    EXPECT_LE(int64_t{f.Editor.SurfaceWidth()} * f.Editor.SurfaceHeight(), int64_t{1} << 25);
    // The conversions follow the smaller factor.
    EXPECT_NEAR(f.Editor.HundredthsToScreenX(10000000), f.Editor.SurfaceWidth(), 1);
    EXPECT_NEAR(f.Editor.PixelsToHundredthsX(96), 2540, 2540 * 0.01);
}

TEST(ZVEditorZoom, WithoutADocumentTheSurfaceShowsThreeHundredByTwoHundred) {
    TZVEditor editor;
    editor.SetZoom(TZVZoom::zm150);
    EXPECT_EQ(SurfaceSize(editor), QSize(450, 300));
    // Without a label there is no size to scale by, and the conversions are expected to give 0.
    EXPECT_EQ(editor.HundredthsToScreenX(1000), 0);
    EXPECT_EQ(editor.ScreenToHundredthsY(10), 0);
    EXPECT_EQ(editor.WorldX(10), 0);
}

TEST(ZVEditorConversions, FollowTheSurfaceAtEveryZoomAndUnit) {
    struct Case {
        TZVZoom Zoom;
        TZVUnits Units;
        long double PerUnit;  // hundredths
    };
    const Case cases[] = {
        {TZVZoom::zm100, TZVUnits::unMM, 100},   {TZVZoom::zm75, TZVUnits::unINCH, 2540},
        {TZVZoom::zm250, TZVUnits::unCM, 1000},  {TZVZoom::zmWidth, TZVUnits::unMM, 100},
        {TZVZoom::zm50, TZVUnits::unINCH, 2540},
    };
    for (const Case& c : cases) {
        TEditorFixture f(80, 30);
        f.Lab.SetUnits(c.Units);
        f.Editor.SetZoom(c.Zoom);
        const int64_t sw = f.Editor.SurfaceWidth(), sh = f.Editor.SurfaceHeight();
        for (int32_t x : {0, 1, 7, 123, 4999, 8000}) {
            // Halves away from zero.
            EXPECT_EQ(f.Editor.HundredthsToScreenX(x), std::llround(double(x) * sw / 8000)) << x;
            // The height is only 3000, so 4999 and 8000 lie past the bottom edge and must convert
            // without being clamped.
            EXPECT_EQ(f.Editor.HundredthsToScreenY(x), std::llround(double(x) * sh / 3000)) << x;
        }
        for (int32_t p : {0, 1, 10, int32_t(sw)}) {
            EXPECT_EQ(f.Editor.ScreenToHundredthsX(p), std::llround(double(p) * 8000 / sw)) << p;
            // The unit value comes from hundredths already rounded: at zm100 pixel 10 is 264.9, so
            // 265, which reads 2.65 mm.
            EXPECT_FLOAT_EQ(f.Editor.WorldX(p), float(f.Editor.ScreenToHundredthsX(p) / c.PerUnit));
        }
        // Screen pixels at 100 %, halves to even; 96 of them make an inch
        // whatever the zoom, but for the surface's rounding to whole pixels.
        const double factor = f.Editor.Factor();
        for (int32_t p : {1, 3, 96}) {
            EXPECT_EQ(f.Editor.PixelsToHundredthsX(p), std::nearbyint(p * 8000.0 * factor / sw)) << p;
            EXPECT_EQ(f.Editor.PixelsToHundredthsY(p), std::nearbyint(p * 3000.0 * factor / sh)) << p;
        }
        // Rounding moves a side by at most half a pixel, which shifts an inch by 2540 x 0.5 /
        // side, and the result's own rounding is covered by the 1. At zm100 the height is 113, so
        // the slack is about 12.2 and the 2549 found there passes.
        const double slack = 2540 * 0.5 / double(std::min(sw, sh)) + 1;
        EXPECT_NEAR(f.Editor.PixelsToHundredthsX(96), 2540, slack) << int(c.Zoom);
        EXPECT_NEAR(f.Editor.PixelsToHundredthsY(96), 2540, slack) << int(c.Zoom);
    }
}

TEST(ZVEditorZoom, TheRulersFollowTheFactorAndTheUnit) {
    TEditorFixture f(80, 30);
    f.Lab.SetUnits(TZVUnits::unINCH);
    f.Editor.SetZoom(TZVZoom::zm200);
    const TZVDataRuler& data = f.Editor.Rulers().DataRuler();
    EXPECT_EQ(data.Factor(), 2);
    EXPECT_EQ(data.Units(), TZVUnits::unINCH);
    // Pixels to one inch at this zoom: 96 x 2.
    EXPECT_DOUBLE_EQ(data.ConvX(), 192);
    EXPECT_EQ(f.Editor.TopRuler()->PointerPos(), -1);
}
