/*
 * Tests the barcode item: its size, the limits its setters keep, data binding, quarter turns, SVG
 * output and both record formats. Sizes come from CalcSize or UpdateSize, so the tests call one of
 * them before they read the second point or the drawn result. A code that is not valid still gets
 * a size, that of a placeholder, but writes no SVG. The record tests save an item, in some cases
 * patch bytes at a computed offset, and load the result into a second label.
 */
#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

namespace {

using enum TKZVBarType;

TEST(BaseBarcode, DefaultsSizeAnInvalidCodeAsSixtyNarrowBars) {
    TBenchLabel label;
    TFakeBarcode code(label);
    EXPECT_EQ(code.CodeType(), btCODE39);
    EXPECT_FLOAT_EQ(code.BarWidthFactor(), 3);
    EXPECT_EQ(code.HorzAlign(), TKZVHorzAlign::haLeft);
    EXPECT_TRUE(code.ShowNumber());
    EXPECT_FALSE(code.IsValid());
    EXPECT_FALSE(code.Resize());
    // 60 x 300 + 2 x 3000, and 10000 + ascent 2716 + descent 636
    EXPECT_EQ(code.CalcWidth(code.DrCode(), false), 24000);
    EXPECT_EQ(code.CalcHeight(), 13352);
    code.SetBase(1, 5000, 7000);
    // The second point is the first plus the calculated size: 5000 + 24000 = 29000 and 7000 +
    // 13352 = 20352.
    code.UpdateSize();
    EXPECT_EQ(code.GetPoint(2).bX, 29000);
    EXPECT_EQ(code.GetPoint(2).bY, 20352);
}

TEST(BaseBarcode, FactorKeepsTheLimitsOfTheSymbology) {
    struct Case {
        TKZVBarType type;
        float set, read;
    };
    // EAN, UPC, Code 93 and Code 128 draw elements of one to four modules: their factor is 2.
    const Case cases[] = {
        {btCODE39, 1.5f, 2},  {btCODE39, 7, 3},     {btCODE93, 1.5f, 2},     {btCODE93, 7, 2},
        {btEAN13, 3, 2},      {btUPCE0, 1.5f, 2},   {btMATRIX_25, 2, 2.25f}, {btCODE128B, 0.5f, 2},
        {btEAN128AUTO, 6, 2}, {btCODABAR, 0.5f, 1}, {btMSI, 7, 6},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        TFakeBarcode code(label);
        // The type goes first because it decides the limits: 7 is cut to 3 for Code 39 but to 6
        // for MSI.
        code.SetCodeType(c.type);
        code.SetBarWidthFactor(c.set);
        EXPECT_FLOAT_EQ(code.BarWidthFactor(), c.read) << static_cast<int>(c.type) << " " << c.set;
    }
    TBenchLabel label;
    TFakeBarcode code(label);
    code.SetBarWidthFactor(2);
    // The limits also apply when the type changes under a factor already set: 2 was fine for Code
    // 39 and is raised to the lowest value of Matrix 2 of 5.
    code.SetCodeType(btMATRIX_25);
    EXPECT_FLOAT_EQ(code.BarWidthFactor(), 2.25f);
}

TEST(BaseBarcode, SettersKeepTheirLimits) {
    TBenchLabel label;
    TFakeBarcode code(label);
    // The pairs hold the value set and the value expected back. Here 0.05 is lifted to the lower
    // limit 0.1, and 0.4 passes unchanged.
    ExpectClamps([&](float v) { code.SetBarWidth(v); }, [&] { return code.BarWidth(); }, {{0.05f, 0.1f}, {0.4f, 0.4f}});
    ExpectClamps([&](float v) { code.SetBarHeight(v); }, [&] { return code.BarHeight(); }, {{1, 2}, {2, 2}, {15, 15}});
    ExpectClamps([&](float v) { code.SetFontHeight(v); }, [&] { return code.FontHeight(); }, {{0.5f, 1}, {4, 4}});
    ExpectClamps([&](float v) { code.SetPaddingX(v); }, [&] { return code.PaddingX(); }, {{-1, 0}, {2, 2}});
    ExpectClamps([&](float v) { code.SetPaddingY(v); }, [&] { return code.PaddingY(); }, {{-1, 0}, {2, 2}});
    // Justified is refused and the default haLeft stays; haRight below shows that the setter does
    // accept other values.
    code.SetHorzAlign(TKZVHorzAlign::haJustify);
    EXPECT_EQ(code.HorzAlign(), TKZVHorzAlign::haLeft);
    code.SetHorzAlign(TKZVHorzAlign::haRight);
    EXPECT_EQ(code.HorzAlign(), TKZVHorzAlign::haRight);
}

TEST(BaseBarcode, BindingTakesThePrefixAndUnassignClearsIt) {
    TBenchLabel label;
    TFakeBarcode code(label);
    // The prefix decides over the argument: ftNone is passed in, yet "@" makes it a counter.
    // FillName drops the prefix and SymFillName shows it.
    code.SetData(TKZVFillType::ftNone, QStringLiteral("@Counter1"), QStringLiteral("000"));
    EXPECT_EQ(code.StoredFillType(), TKZVFillType::ftCounter);
    EXPECT_EQ(code.FillName(), "Counter1");
    EXPECT_EQ(code.SymFillName(), "@Counter1");
    // The special name wins over ftField in the same way, and both the type and the name are
    // cleared.
    code.SetData(TKZVFillType::ftField, QStringLiteral("-Unassign-"), QString());
    EXPECT_EQ(code.StoredFillType(), TKZVFillType::ftNone);
    EXPECT_TRUE(code.FillName().isEmpty());
}

TEST(BaseBarcode, QuarterTurnsStepTheAngleAndResize) {
    TBenchLabel label;
    auto& code = *label.NewItem<TFakeBarcode>();
    code.SetBase(1, 10000, 20000);
    code.SetBarCode("ABC");
    code.CalcSize(2);
    // Taken before the turns, so that the sizes after them are compared with those of the unturned
    // code.
    const int64_t w = code.BarCodeWidth(), h = code.BarCodeHeight();
    code.SetAngle(TKZVAngle::ag270);
    // A left turn adds 90 degrees, so ag270 wraps round to ag0. The base point moves from (x, y)
    // to (y, label height - x).
    code.RotateLeft();
    EXPECT_EQ(code.GetAngle(), TKZVAngle::ag0);
    const int64_t labelHeight = label.Measure().GetSize(TKZVMeasureType::mtLabelHeight, true);
    EXPECT_EQ(code.GetPoint(1).bX, 20000);
    EXPECT_EQ(code.GetPoint(1).bY, labelHeight - 10000);
    EXPECT_EQ(code.GetPoint(2).bX - code.GetPoint(1).bX, w);
    EXPECT_EQ(code.GetPoint(2).bY - code.GetPoint(1).bY, h);
    code.RotateRight();
    EXPECT_EQ(code.GetAngle(), TKZVAngle::ag270);
    // The two points hold the unturned size: at ag270 their X distance is still the width, not the
    // height.
    EXPECT_EQ(code.GetPoint(2).bX - code.GetPoint(1).bX, w);
}

TEST(BaseBarcode, AnInvalidCodeWritesNoSvgAtAll) {
    TBenchLabel label;
    auto& code = *label.NewItem<TFakeBarcode>();
    code.SetCodeType(btEAN13);
    code.SetBarCode("12AB");
    code.CalcSize(2);
    // The item does hold content, so the empty SVG below comes from the code being invalid: EAN-13
    // takes digits only.
    ASSERT_TRUE(code.Filled());
    EXPECT_FALSE(code.IsValid());
    EXPECT_EQ(code.BarCodeWidth(), 60 * 300 + 2 * 3000);
    EXPECT_TRUE(SvgOf(code).isEmpty());
}

// Bar sizes and the distance are written to the micrometre.
TEST(BaseBarcode, MicrometreSizesSurviveJson) {
    TBenchLabel label;
    auto& code = *label.NewItem<TFakeBarcode>();
    code.SetBarWidth(0.254f);
    code.SetBarHeight(12.345f);
    code.SetDistance(0.254f);
    const std::string json = JsonOfItem(code);
    // Compared as a double, so the number written must be 0.254 itself and not the float 0.254f
    // widened, which is about 0.25400001.
    EXPECT_DOUBLE_EQ(KZVJson::Float(code.JsonObject(), "BarWidth"), 0.254);
    TBenchLabel other;
    const auto& read = ReadItemJsonText<TFakeBarcode>(other, json);
    EXPECT_EQ(read.BaseBarWidth(), 254);
    EXPECT_EQ(read.BaseBarHeight(), 12345);
    EXPECT_FLOAT_EQ(read.Distance(), 0.254f);
}

// Every byte from space to 0xFF goes through the code page and back.
TEST(BaseBarcode, EightBitCodesRoundTripInBothRecords) {
    QByteArray bytes;
    // An int counter is needed: a char could not pass 0xFF to end the loop. The code gets 224
    // bytes.
    for (int b = 0x20; b <= 0xFF; ++b) bytes.append(static_cast<char>(b));
    TBenchLabel label;
    auto& code = *label.NewItem<TFakeBarcode>();
    code.SetCodeType(btCODE39EX);
    code.SetBarCode(bytes);
    code.CalcSize(2);
    TBenchLabel binary;
    binary.LoadBinary(label.SaveBinary());
    const auto& fromBinary = dynamic_cast<TFakeBarcode&>(*binary.GetItem(1));
    EXPECT_EQ(fromBinary.BarCode(), bytes);
    // Comparing whole records also catches a changed size or setting that equal code bytes would
    // hide.
    EXPECT_EQ(BinaryOfItem(fromBinary), BinaryOfItem(code));
    TBenchLabel json;
    json.LoadJson(label.GetJsonString(false).toUtf8());
    EXPECT_EQ(dynamic_cast<TFakeBarcode&>(*json.GetItem(1)).BarCode(), bytes);
    EXPECT_EQ(JsonOfItem(*json.GetItem(1)), JsonOfItem(code));
}

// A record may hold haJustify, which the setter never stores: it is placed as haLeft.
TEST(BaseBarcode, JustifiedRecordIsPlacedAsLeftAligned) {
    TBenchLabel label;
    auto& code = *label.NewItem<TFakeBarcode>();
    code.SetBase(1, 30000, 30000);
    code.SetBarCode("AB");
    code.SetAngle(TKZVAngle::ag90);
    code.CalcSize(2);
    const QByteArray record = BinaryOfItem(code);
    TBinaryWriter base;
    // The qualified call writes just the base class part, whose length tells where the barcode's
    // own fields begin.
    code.TKZV2DItem::WriteData(base);
    QByteArray justified = record;
    // Type, check and set take 4 bytes each, so the alignment is at offset 12. The bytes 03 00 are
    // a little-endian 3, haJustify.
    justified.replace(base.Data().size() + 12, 2, QByteArray::fromHex("0300"));
    TBenchLabel other;
    TKZVBaseItem& read = ReadRecord(other, justified);
    EXPECT_EQ(dynamic_cast<TFakeBarcode&>(read).HorzAlign(), TKZVHorzAlign::haJustify);
    // The loaded item reports haJustify but shares its box, reference point and drawing with the
    // left-aligned original.
    EXPECT_EQ(read.BoundsRect(), code.BoundsRect());
    EXPECT_EQ(read.GetRefX(), code.GetRefX());
    EXPECT_EQ(read.GetRefY(), code.GetRefY());
    EXPECT_EQ(SvgOf(read), SvgOf(code));
}

TEST(BaseBarcode, BinaryFactorIsClampedOnReading) {
    TBenchLabel label;
    TFakeBarcode code(label);
    QByteArray record = BinaryOfItem(code);
    TBinaryWriter base;
    code.TKZV2DItem::WriteData(base);
    TBinaryWriter factor;
    // 9 is above the Code 39 limit of 3, so reading has to cut it as the setter would. The factor
    // sits 44 bytes after the base part.
    factor.WriteSingle(9);
    // type, check, set, align, five lengths, "Arial", font height
    record.replace(base.Data().size() + 4 + 4 + 4 + 2 + 5 * 4 + 6 + 4, 4, factor.Data());
    TBenchLabel other;
    EXPECT_FLOAT_EQ(ReadItemBinary<TFakeBarcode>(other, record).BarWidthFactor(), 3);
}

}  // namespace
