/*
 * Tests the two barcode painters, DrawSkiaBarcode for the screen and DrawGdiBarcode for printing.
 * A fake barcode supplies the measures and a string of width codes, the painters draw through drw
 * into a recorder, and the tests compare the recorded bar rectangles and digit texts with numbers
 * worked out by hand. Most tests set the scale to 2 px per mm first, which makes a 1 mm bar 2 px
 * wide and a 10 mm bar 20 px high.
 */
#include "barcodes/kzv_barcode.h"
#include "component/kzv_vcl_types_bar.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_pto.h"
#include "platform/text_measurer.h"
#include "tests/component/draw_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A barcode read only through its barcode interface.
struct TFakeBarcode : IKZVBarcode {
    // Sizes are in millimetres. Tests overwrite these fields before drawing, and the getters below
    // read them afresh at each call.
    float BarWidth = 1, BarHeight = 10, PadX = 0, PadY = 0, Factor = 2.5f, FontHeight = 4;
    TKZVHorzAlign Horz = TKZVHorzAlign::haLeft;
    TKZVAngle Angle = TKZVAngle::ag0;
    bool ShowNumber = false;
    TKZVBarType Type = TKZVBarType::btCODE128B;
    // CCode holds the characters written under the bars, DrCode the width codes the bars are drawn
    // from. They are set apart, so a test can draw bars that do not belong to the text.
    QByteArray CCode, DrCode;

    float GetBarWidth() override { return BarWidth; }
    float GetBarHeight() override { return BarHeight; }
    float GetPaddingX() override { return PadX; }
    float GetPaddingY() override { return PadY; }
    float GetBarWidthFactor() override { return Factor; }
    TKZVHorzAlign GetHorzAlign() override { return Horz; }
    TKZVAngle GetAngle() override { return Angle; }
    float GetFontHeight() override { return FontHeight; }
    bool GetShowNumber() override { return ShowNumber; }
    TKZVBarType GetCodeType() override { return Type; }
    QByteArray GetCCode() override { return CCode; }
    QByteArray GetDrCode() override { return DrCode; }
    QByteArray GetBarCode() override { return CCode; }
    QString GetFontName() override { return QStringLiteral("Arial"); }
    // Both conversions answer 0, so a size taken from them would collapse to nothing. The expected
    // rectangles come from the scale set on drw instead.
    float DrawValue(float, int32_t) override { return 0; }
    int32_t PrintValue(float, int32_t) override { return 0; }
};

class BarDrawing : public ::testing::Test {
protected:
    // The 96 dpi scale stays in force only in tests that do not call SetMMyToPto.
    void SetUp() override { SetUpRecordingDraw(drw, rec, 96); }
    // Filled rectangles in the device frame, bars only.
    std::vector<QRectF> Bars() const {
        std::vector<QRectF> bars;
        // Keeps the order of painting, so the expected lists also check the order of the bars.
        for (const TPaintEntry& e : rec.Entries())
            if (e.Kind == TPaintEntry::TKind::pkPath)
                for (const QRectF& bar : DeviceRects(e)) bars.push_back(bar);
        return bars;
    }
    // The pointers lead into the recorder's own entries and hold only until the next Clear or
    // drawing call.
    std::vector<const TPaintEntry*> Texts() const {
        std::vector<const TPaintEntry*> texts;
        for (const TPaintEntry& e : rec.Entries())
            if (e.Kind == TPaintEntry::TKind::pkGlyphs) texts.push_back(&e);
        return texts;
    }
    // Declared before rec, which is built with it: members are constructed in this order.
    TFixedTextMeasurer measurer;
    TRecordingDevicePainter rec{measurer};
    TKZVDraw drw;
    TFakeBarcode code;
};

TEST_F(BarDrawing, WidthCodesAndBarKindsOnBothPaths) {
    drw.SetMMyToPto(2);  // n = 2 px, h = 20 px, a font 4 mm high
    code.DrCode = "9596";
    // Code 5 is one module of 2 px and code 6 is 2 px times the factor 2.5, so 5 px. Code 9 is as
    // wide as 5 but reaches 6 px lower.
    const std::vector<QRectF> expected = {{0, 0, 2, 26}, {2, 0, 2, 20}, {4, 0, 2, 26}, {6, 0, 5, 20}};
    DrawSkiaBarcode(drw, code, TKZVPto{}, 0xFF000000, 0, 0, 1.0);
    EXPECT_EQ(Bars(), expected);
    rec.Clear();
    DrawGdiBarcode(drw, code, TKZVPto{}, 0xFF000000, 0, 1.0, code.CCode, code.DrCode);
    EXPECT_EQ(Bars(), expected);
    // Short bars over the lower two fifths; spaces and extended spaces draw nothing.
    rec.Clear();
    // A is a short bar of 2 px. The two spaces take 4 px together, so D starts at 6; it is 2 * 2.5
    // * 2 = 10 px wide. Two fifths of 20 px are 8, hence the top at 12.
    code.DrCode = "A04D";
    DrawSkiaBarcode(drw, code, TKZVPto{}, 0xFF000000, 0, 0, 1.0);
    EXPECT_EQ(Bars(), (std::vector<QRectF>{{0, 12, 2, 8}, {6, 12, 10, 8}}));
}

TEST_F(BarDrawing, CentredBarsStartHalfTheBoundsLeftOfTheAnchor) {
    code.DrCode = "5";
    code.Horz = TKZVHorzAlign::haCenter;
    code.PadX = 1;
    const TKZVPto anchor = TKZVPto::DefineBase(50000, 10000);
    DrawSkiaBarcode(drw, code, anchor, 0xFF000000, 40000, 15000, 1.0);
    const float ax = anchor.DrawX(drw);
    ASSERT_EQ(Bars().size(), 1u);
    // At 96 dpi the padding of 1 mm is 3.78 px, and half the 40 mm bounds is 75.59 px. The bounds,
    // not the width of the single bar, decide the start.
    EXPECT_NEAR(Bars()[0].left(), ax + 96 / 25.4 - 75.59, 0.01);
}

TEST_F(BarDrawing, TurnedBarsKeepTheirOrderAlongTheTurn) {
    drw.SetMMyToPto(2);
    // Upright, the bars would take 0 to 2 and 2 to 7 px along x. After the turn these become 0 to
    // -2 and -2 to -7 along y.
    code.DrCode = "56";
    code.Angle = TKZVAngle::ag90;
    DrawGdiBarcode(drw, code, TKZVPto{}, 0xFF000000, 0, 1.0, {}, code.DrCode);
    // A quarter turn counter-clockwise: the bars run upwards from the origin, their height to the right.
    EXPECT_EQ(Bars(), (std::vector<QRectF>{{0, -2, 20, 2}, {0, -7, 20, 5}}));
    rec.Clear();
    DrawSkiaBarcode(drw, code, TKZVPto{}, 0xFF000000, 0, 0, 1.0);
    EXPECT_EQ(Bars(), (std::vector<QRectF>{{0, -2, 20, 2}, {0, -7, 20, 5}}));
}

TEST_F(BarDrawing, EanDigitGroupsStandUnderTheirHalves) {
    drw.SetMMyToPto(2);  // n = 2 px; with a factor of 2 width code k is k modules
    // Makes the widths whole modules, so that the centres below can be counted in modules of 2 px.
    code.Factor = 2;
    code.Type = TKZVBarType::btEAN13;
    code.ShowNumber = true;
    code.CCode = "4006381333931";
    TKZV128AutoType auto128{};
    // The real encoder makes the pattern here, because the digit groups are placed by the standard
    // EAN-13 layout.
    code.DrCode = TBarcode::FillBarPattern(code.CCode, code.Type, auto128, true, true);
    DrawSkiaBarcode(drw, code, TKZVPto{}, 0xFF000000, 0, 0, 1.0);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    // The fixed measurer: characters half the font size wide.
    const float charW = texts[0]->Font.Size / 2;
    EXPECT_EQ(texts[0]->Text, QStringLiteral("4"));
    // The leading digit stands left of the bars and ends one module, 2 px, before them.
    EXPECT_FLOAT_EQ(float(texts[0]->At.x()), -charW - 2);
    EXPECT_EQ(texts[1]->Text, QStringLiteral("006381"));
    EXPECT_EQ(texts[2]->Text, QStringLiteral("333931"));
    // Centres over the halves: 3 guard modules + 21, and 3 + 42 + 5 + 21.
    EXPECT_NEAR(texts[1]->At.x() + 3 * charW, 24 * 2, 1e-3);
    // Half of six characters is 3 * charW, which turns the left edge into the centre. The halves
    // are centred at 24 * 2 = 48 px and 71 * 2 = 142 px.
    EXPECT_NEAR(texts[2]->At.x() + 3 * charW, 71 * 2, 1e-3);
    // Every text's top meets the bar bottom.
    const TDeviceFontMetrics m = DeviceFontMetrics(measurer, texts[0]->Font);
    EXPECT_FLOAT_EQ(float(texts[1]->At.y()), 20 + m.Ascent);
}

TEST_F(BarDrawing, UpcAWritesItsEndDigitsOutside) {
    drw.SetMMyToPto(2);
    code.Type = TKZVBarType::btUPCA;
    code.ShowNumber = true;
    code.CCode = "036000291452";
    TKZV128AutoType auto128{};
    code.DrCode = TBarcode::FillBarPattern(code.CCode, code.Type, auto128, true, true);
    DrawGdiBarcode(drw, code, TKZVPto{}, 0xFF000000, 0, 1.0, code.CCode, code.DrCode);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    QStringList words;
    for (const TPaintEntry* t : texts) words << t->Text;
    // The twelve digits split into 1 + 5 + 5 + 1, where EAN-13 above gives 1 + 6 + 6.
    EXPECT_EQ(words, (QStringList{"0", "36000", "29145", "2"}));
    // Printed: the first digit ends at the bar start, without the narrow gap.
    EXPECT_FLOAT_EQ(float(texts[0]->At.x()), -std::round(texts[0]->Font.Size / 2));
    EXPECT_GT(texts[3]->At.x(), texts[2]->At.x());
}

TEST_F(BarDrawing, ShortEanCodesAndOtherTypesAreCentredOnce) {
    drw.SetMMyToPto(2);
    code.ShowNumber = true;
    // A single bar 2 px wide: a text centred on the bars instead of the bounds would stand near 1
    // px, not 40.
    code.DrCode = "5";
    for (TKZVBarType type : {TKZVBarType::btEAN13, TKZVBarType::btCODE128B}) {
        rec.Clear();
        code.Type = type;
        // Five digits are too few for the EAN-13 groups, so they are written as one text, just as
        // for the other type.
        code.CCode = "12345";
        // Bounds 40 mm wide: centred at 40 px (20 mm at 2 px per mm).
        DrawSkiaBarcode(drw, code, TKZVPto{}, 0xFF000000, 40000, 10000, 1.0);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        // Half of five characters, each half the font size wide, leads from the left edge to the
        // centre.
        EXPECT_NEAR(texts[0]->At.x() + 2.5 * texts[0]->Font.Size / 2, 40, 1e-3);
    }
    rec.Clear();
    code.ShowNumber = false;
    DrawSkiaBarcode(drw, code, TKZVPto{}, 0xFF000000, 40000, 10000, 1.0);
    EXPECT_TRUE(Texts().empty());
}

}  // namespace
