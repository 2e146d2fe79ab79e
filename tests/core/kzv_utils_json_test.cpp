/*
 * Checks the JSON objects that carry colours and inspector rows. Row builders append to an array
 * that the tests then read back by index and key, while colours are written, read back and
 * compared. Pixel sizes in the rows depend on the global KZVInspectorDPI, which a test must set
 * before it calls the builders.
 */
#include "core/kzv_utils_json.h"

#include "core/kzv_colors.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace TJSONUtils;

namespace {

// Dumps on one line without indentation, so comparing the text also fixes the order of the keys.
std::string Text(const TJson& aJson) { return KZVJson::Dump(aJson, -1).toStdString(); }

TEST(ColorObject, WritesRGBAInOrder) {
    // The two colour types store their channels in opposite order. TAlphaColor has red above blue,
    // so 0x80FF0000 is red 255 with alpha 128. TColor has red in the lowest byte: 0x56 is 86.
    EXPECT_EQ(Text(SetAlphaColor(0x80FF0000)), R"({"R":255,"G":0,"B":0,"A":128})");
    EXPECT_EQ(Text(SetColor(0x00123456)), R"({"R":86,"G":52,"B":18,"A":255})");
}

TEST(ColorObject, RoundTrips) {
    for (TAlphaColor c : {0x80FF0000u, 0x00000000u, 0xFFFFFFFFu, 0x12345678u, 0xFF000000u})
        EXPECT_EQ(GetAlphaColor(SetAlphaColor(c)), c) << std::hex << c;
    for (TColor c : {0x00000000u, 0x00123456u, 0x00FFFFFFu}) EXPECT_EQ(GetColor(SetColor(c)), c);
}

// Channels keep their low byte and are not clamped: 300 is 0x12C and leaves 0x2C, and -1 leaves
// 0xFF. GetColor ignores "A".
TEST(ColorObject, ReadsLowBytesAndMissingKeysAsZero) {
    struct Case {
        const char* json;
        TAlphaColor color;
    };
    const Case cases[] = {
        {R"({"R":300})", 0x002C0000},
        {R"({})", 0x00000000},
        {R"({"A":511,"B":-1})", 0xFF0000FF},
        {R"({"B":1,"G":2,"R":3,"A":4})", 0x04030201},
    };
    for (const Case& c : cases) EXPECT_EQ(GetAlphaColor(KZVJson::Parse(c.json)), c.color) << c.json;
    EXPECT_EQ(GetColor(KZVJson::Parse(R"({"R":1,"G":2,"B":3,"A":4})")), 0x00030201u);
}

TEST(RowLookup, FindsFirstRowByKindAndType) {
    TJson jA = TJson::array();
    EXPECT_TRUE(NotPropExists(jA, 1, 5));
    EXPECT_EQ(PosProp(jA, 1, 5), -1);
    jA = KZVJson::Parse(R"([{"Kind":1,"Type":5},{"Kind":2,"Type":5},{"Kind":1,"Type":5},{}])");
    // Rows 0 and 2 both match, and the first one wins.
    EXPECT_EQ(PosProp(jA, 1, 5), 0);
    EXPECT_EQ(PosProp(jA, 2, 5), 1);
    EXPECT_EQ(PosProp(jA, 0, 0), 3);  // missing keys count as 0
    EXPECT_EQ(PosProp(jA, 2, 6), -1);
    EXPECT_FALSE(NotPropExists(jA, 2, 5));
    EXPECT_TRUE(NotPropExists(jA, 1, 6));
}

class DpiTest : public ::testing::Test {
protected:
    // The resolution is global, so a value left behind would reach later tests.
    void TearDown() override { KZVInspectorDPI = 0; }
};

TEST_F(DpiTest, ColorValueIsUnsignedAndAlphaHoldsTopByte) {
    KZVInspectorDPI = 96;
    TJson jA = TJson::array();
    AddPropBack(jA, 0xFF000000, false, 1, 2, 3);
    // Read as a signed 32-bit number, the same colour would print as -16777216.
    EXPECT_EQ(Text(jA[0]["Value1"]), "4278190080");
    EXPECT_EQ(Text(jA[0]["Value2"]), "255");
}

TEST_F(DpiTest, PixelSizesScaleWithInspectorResolution) {
    struct Case {
        int32_t dpi;
        int64_t h, w1, l2, tv, at;
    };
    // L1 and the text-measure check box's TV are unscaled.
    for (const Case& c : {Case{0, 0, 0, 0, 0, 0}, Case{96, 36, 118, 122, 12, 1}, Case{120, 45, 148, 152, 15, 1}}) {
        KZVInspectorDPI = c.dpi;
        TJson jA = TJson::array();
        AddPropWidthHeight(jA, 1, 2, 1, 0, 0, 1000, 1000, TKZVUnits::unMM);
        AddPropArrowLine(jA, TKZVTextPos::tpAbove, QString(), true);
        AddPropAlignHV(jA, TKZVHorzAlign::haLeft, TKZVVertAlign::vaTop, 1);
        const TJson& size = jA[0];
        EXPECT_EQ(KZVJson::Int(size, "H"), c.h) << c.dpi;
        EXPECT_EQ(KZVJson::Int(size, "L1"), 2) << c.dpi;
        EXPECT_EQ(KZVJson::Int(size, "W1"), c.w1) << c.dpi;
        EXPECT_EQ(KZVJson::Int(size, "L2"), c.l2) << c.dpi;
        EXPECT_EQ(KZVJson::Int(size, "TV1"), c.tv) << c.dpi;
        EXPECT_EQ(KZVJson::Int(jA[1], "TV2"), 12) << c.dpi;
        EXPECT_EQ(KZVJson::Int(jA[3], "T1"), -1) << c.dpi;  // a flag, never scaled
        EXPECT_EQ(KZVJson::Int(jA[3], "AT1"), c.at) << c.dpi;
    }
}

TEST_F(DpiTest, CaptionsComeFromTheMessageTable) {
    TJson jA = TJson::array();
    AddPropLayer(jA, 0);
    AddPropDimStyle(jA, 0);
    AddPropBackBarcode(jA, 0, 0, false);
    EXPECT_EQ(KZVJson::Str(jA[0], "Name1"), QStringLiteral("Layer"));
    EXPECT_EQ(KZVJson::Str(jA[1], "Name1"), QStringLiteral("Dimension Style"));
    EXPECT_EQ(KZVJson::Str(jA[2], "Name2"), QStringLiteral("Fill Color"));
}

TEST(InspectorRows, NutriStyleReplacesTheAngleText) {
    TJson both = TJson::array();
    TJson style = TJson::array();
    // Both flags are set here and only the second below, so equal rows prove that the style takes
    // precedence over the text.
    AddPropAngle(both, TKZVAngle::ag90, QStringLiteral("x"), true, true, TKZVNutriType::ntStyle2);
    AddPropAngle(style, TKZVAngle::ag90, QStringLiteral("x"), false, true, TKZVNutriType::ntStyle2);
    EXPECT_EQ(Text(both), Text(style));
    EXPECT_EQ(KZVJson::Int(both[0], "Prop2"), 8);  // the style list, not the text
}

}  // namespace

// The two readers of a colour object differ only in a missing "A".
TEST(ColorObject, MissingAlphaIsTransparentForPartsAndOpaqueForItems) {
    struct Case {
        const char* json;
        TAlphaColor part, item;
    };
    // Only an absent "A" is treated differently. An "A" of 0 that is present must stay 0 in both
    // readers, so the default cannot be chosen by testing the value for 0.
    const Case cases[] = {
        {R"({"R":1,"G":2,"B":3})", 0x00010203, 0xFF010203},
        {R"({"R":1,"G":2,"B":3,"A":128})", 0x80010203, 0x80010203},
        {R"({"A":0})", 0x00000000, 0x00000000},
        {R"({})", 0x00000000, 0xFF000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetAlphaColor(KZVJson::Parse(c.json)), c.part) << c.json;
        EXPECT_EQ(KZVJsonToAlphaColor(KZVJson::Parse(c.json)), c.item) << c.json;
    }
}
