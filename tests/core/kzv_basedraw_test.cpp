/*
 * Checks how lengths become pixels for a given resolution and drawing scale. Positions in
 * micrometres are divided by the scale and by 25400 per inch, then multiplied by the dpi, while
 * millimetre sizes skip the scale. Drawing results stay fractional and print results are rounded
 * to whole pixels. The point methods and the free functions are given the same values, so both
 * routes must agree.
 */
#include "core/kzv_basedraw.h"
#include "core/kzv_pto.h"

#include <gtest/gtest.h>

namespace {

TKZVBaseDraw Context(int32_t dpi, int32_t drawScale) {
    TKZVBaseDraw drw;
    drw.SetDpix(dpi);
    drw.SetDpiy(dpi);
    drw.SetDrawScale(drawScale);
    return drw;
}

}  // namespace

TEST(TKZVBaseDraw, MicrometresToPixelsAtTheDrawingScale) {
    const TKZVBaseDraw drw = Context(300, 50);
    const TKZVPto p = TKZVPto::DefineBase(25400 * 50, 12700 * 50);  // 1 inch and half an inch of paper
    EXPECT_FLOAT_EQ(p.DrawX(drw), 300.0f);
    EXPECT_FLOAT_EQ(p.DrawY(drw), 150.0f);
    // The gap is added to the point's own x before scaling: 1 inch plus 1 inch gives 600 pixels.
    EXPECT_FLOAT_EQ(p.DrawGapX(25400 * 50, drw), 600.0f);
    EXPECT_EQ(p.PrintX(drw), 300);
    EXPECT_EQ(p.PrintY(drw), 150);
    EXPECT_FLOAT_EQ(drw.GetDrawX(25400 * 50), 300.0f);
    EXPECT_FLOAT_EQ(KZVDrawBaseY(drw, 12700 * 50), 150.0f);
    EXPECT_EQ(KZVPrintBaseX(drw, 25400 * 50), 300);
}

TEST(TKZVBaseDraw, PrintRoundsHalvesToEven) {
    const TKZVBaseDraw drw = Context(1, 1);
    struct Case {
        int64_t value, pixels;
    };
    // At 1 dpi and scale 1 a pixel is 25400 units, so these are 0.5, 1.5, 2.5, -0.5 and just over
    // 0.5 pixels. Only exact halves go to the even neighbour.
    const Case cases[] = {{12700, 0}, {38100, 2}, {63500, 2}, {-12700, 0}, {12701, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(KZVPrintBaseX(drw, c.value), c.pixels) << c.value;
        EXPECT_EQ(TKZVPto::DefineBase(c.value, 0).PrintX(drw), c.pixels) << c.value;
    }
}

// DrawScale x 25400 and value x dpi exceed 32 bits here.
TEST(TKZVBaseDraw, LargeDrawScaleDoesNotOverflow) {
    const TKZVBaseDraw drw = Context(600, 200000);
    const int64_t tenInches = int64_t{254000} * 200000;  // 50.8 km at 1:200000
    const TKZVPto p = TKZVPto::DefineBase(tenInches, -tenInches);
    EXPECT_FLOAT_EQ(p.DrawX(drw), 6000.0f);
    EXPECT_FLOAT_EQ(p.DrawY(drw), -6000.0f);
    EXPECT_EQ(p.PrintX(drw), 6000);
    EXPECT_EQ(p.PrintY(drw), -6000);
    EXPECT_FLOAT_EQ(drw.GetDrawY(tenInches), 6000.0f);
    EXPECT_FLOAT_EQ(KZVDrawBaseX(drw, tenInches), 6000.0f);
    EXPECT_EQ(KZVPrintBaseY(drw, tenInches), 6000);
    EXPECT_EQ(TKZVPto::GetDraw(10000000, 600), 236220);  // 10 m at 600 dpi: 236220.47
}

TEST(TKZVBaseDraw, MillimetresToPixelsIgnoreTheDrawingScale) {
    const TKZVBaseDraw drw = Context(254, 1000);
    struct Case {
        float mm;
        float pixels;
        float drawPixels;
        int32_t printPixels;
    };
    // At 254 dpi a millimetre is 10 pixels. DrawBasePto raises anything thinner than a pixel to 1,
    // so 0.04 mm gives 1 instead of 0.4; printing has no such minimum and rounds it to 0.
    const Case cases[] = {
        {0, 0, 1, 0}, {1, 10, 10, 10}, {0.04f, 0.4f, 1, 0}, {0.25f, 2.5f, 2.5f, 2}, {0.15f, 1.5f, 1.5f, 2}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(drw.BasePtoX(c.mm), c.pixels) << c.mm;
        EXPECT_FLOAT_EQ(drw.BasePtoY(c.mm), c.pixels) << c.mm;
        EXPECT_FLOAT_EQ(drw.DrawBasePtoX(c.mm), c.drawPixels) << c.mm;
        EXPECT_FLOAT_EQ(KZVDrawMMY(drw, c.mm), c.drawPixels) << c.mm;
        EXPECT_EQ(drw.PrintBasePtoX(c.mm), c.printPixels) << c.mm;
    }
}
