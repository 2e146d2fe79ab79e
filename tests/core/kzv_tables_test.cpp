#include "core/kzv_colors.h"
#include "core/kzv_fillprefix.h"
#include "core/kzv_itemtypes.h"
#include "core/kzv_paper.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(KZVItemTypes, NamesAndPointCountsByCode) {
    struct Case {
        int32_t code;
        const char* name;
        int16_t points;
    };
    const Case cases[] = {{0, "Undefined", 1},    {1, "Point", 1},   {3, "ArrowLine", 4},          {4, "Polyline", 0},
                          {17, "FlowDiagram", 2}, {24, "Symbol", 3}, {26, "Dimension", 10},        {28, "Package", 2},
                          {29, "None", 1},        {127, "None", 1},  {128 + 17, "FlowDiagram", 2}, {-1, "None", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(KZVItemTypeName(c.code), QString::fromLatin1(c.name)) << c.code;
        EXPECT_EQ(KZVItemPointCount(c.code), c.points) << c.code;
    }
    EXPECT_EQ(KZVItemTypes.size(), static_cast<size_t>(TKZVItemType::itPackage) + 1);
}

TEST(KZVPaper, FindsSizesIgnoringCase) {
    struct Case {
        const char* name;
        uint16_t code;
        float width, height;
    };
    const Case cases[] = {
        {"a4", 9, 210, 297},        {"Sobre c65", 32, 114, 229},      {"LEDGER", 4, 431.8f, 279.4f},
        {"b4 (iso)", 42, 250, 353}, {"user", 256, 200, 200},          {"A6", 0xFFFF, -1, -1},
        {"", 0xFFFF, -1, -1},       {"\u017Fobre DL", 0xFFFF, -1, -1}};  // long s: only ASCII letters ignore case
    for (const Case& c : cases) {
        float width = -1;
        float height = -1;
        EXPECT_EQ(KZVFindPaperSize(QString::fromUtf8(c.name), width, height), c.code) << c.name;
        EXPECT_FLOAT_EQ(width, c.width) << c.name;
        EXPECT_FLOAT_EQ(height, c.height) << c.name;
    }
    EXPECT_EQ(KZVUserPaperIndex(), 26);
}

TEST(KZVColors, PlatformAndAlphaColoursSwapBytes) {
    struct Case {
        TColor color;
        TAlphaColor alpha;
    };
    const Case cases[] = {
        {0x000000FF, 0xFFFF0000}, {0x00123456, 0xFF563412}, {0x7F123456, 0xFF563412}, {0x00000000, 0xFF000000}};
    for (const Case& c : cases) EXPECT_EQ(KZVColorToAlpha(c.color), c.alpha) << std::hex << c.color;
    EXPECT_EQ(KZVAlphaToColor(0x80563412), 0x00123456u);
    EXPECT_EQ(KZVAlphaToColor(KZVColorToAlpha(0x00ABCDEF)), 0x00ABCDEFu);
}

TEST(KZVColors, JsonColourKeepsLowBytesAndDefaultsAlpha) {
    struct Case {
        const char* json;
        TAlphaColor expected;
    };
    const Case cases[] = {{R"({"R":300,"G":0,"B":0})", 0xFF2C0000},
                          {R"({"R":1,"G":2,"B":3,"A":128})", 0x80010203},
                          {R"({"G":255})", 0xFF00FF00},
                          {R"({"A":0,"R":255,"G":255,"B":255})", 0x00FFFFFF},
                          {R"({"R":12.0,"G":0,"B":0,"A":128.0})", 0x800C0000},  // integral floats read as integers
                          {R"({})", 0xFF000000}};
    for (const Case& c : cases) EXPECT_EQ(KZVJsonToAlphaColor(TJson::parse(c.json)), c.expected) << c.json;
    EXPECT_THROW(KZVJsonToAlphaColor(TJson::parse(R"({"R":"red"})")), EJsonException);
}

TEST(KZVFillTypePrefix, PrefixesByKind) {
    struct Case {
        TKZVFillType type;
        const char* expected;
    };
    const Case cases[] = {{TKZVFillType::ftNone, "Name"},       {TKZVFillType::ftField, "~Name"},
                          {TKZVFillType::ftCounter, "@Name"},   {TKZVFillType::ftFieldCount, "@Name"},
                          {TKZVFillType::ftJsonCount, "@Name"}, {TKZVFillType::ftCsvCount, "@Name"},
                          {TKZVFillType::ftJson, "{Name"},      {TKZVFillType::ftCsv, "^Name"},
                          {TKZVFillType::ftAsk, "?Name"},       {TKZVFillType::ftList, "=Name"},
                          {TKZVFillType::ftImg64, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(KZVFillTypePrefix(QStringLiteral("Name"), c.type), QString::fromLatin1(c.expected));
}
