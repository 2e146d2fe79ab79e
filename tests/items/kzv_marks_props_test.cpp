/*
 * Checks which inspector groups the mark items keep and which rows they then write. An item is
 * made inside a bench label and given two group sets with their low bits set; CheckProp narrows
 * both in place, and JsonInspector appends rows for what is left to a JSON array. The order
 * matters: the rows are asked for with the sets CheckProp leaves behind.
 */
#include "core/kzv_utils_json.h"
#include "tests/items/contracts_marks.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The inspector groups each item keeps of all, and the rows it then adds.
struct PropsCase {
    const char* name;
    std::function<TKZVBaseItem&(TBenchLabel&)> make;
    uint64_t base, own;
    std::vector<std::pair<int, int>> rows;  // kind, type
};

TEST(MarkProps, InspectorMasksAndRows) {
    using enum TKZVInsTypeBase;
    // A row is looked up by kind and type: kind 1 is a general group, kind 2 one from TKZVInsType.
    const auto general = [](TKZVInsTypeBase t) { return std::pair{1, static_cast<int>(t)}; };
    const auto own = [](TKZVInsType t) { return std::pair{2, static_cast<int>(t)}; };
    const PropsCase cases[] = {
        {"rank",
         RankContract::New,
         0x100173,
         0x200,
         {general(iyWidthHeight), general(iyBorder), own(TKZVInsType::iyRank)}},
        {"level",
         LevelContract::New,
         0x1737,
         0x400,
         {general(iyCenter), general(iyFont), general(iyAngle), general(iyData), own(TKZVInsType::iyLevel)}},
        {"nutri",
         NutriContract::New,
         0x100773,
         0x800,
         {general(iyWidthHeight), general(iyData), general(iyAngle), own(TKZVInsType::iyNutriScore)}},
        {"image",
         ImageContract::New,
         0x104373,
         0x12,
         {general(iyWidthHeight), general(iyAngle), own(TKZVInsType::iyImage)}},
        {"package",
         PackageContract::New,
         0x100973,
         0x20001,
         {general(iyWidthHeight), general(iyRadio), own(TKZVInsType::iyPackage)}},
    };
    for (const PropsCase& c : cases) {
        TBenchLabel label;
        TKZVBaseItem& item = c.make(label);
        // 22 bits here and 18 below start set, so the bits left show what the item keeps: 0x200 is
        // bit 9 alone.
        auto base = TKZVInpectorBaseTypes::FromBits(0x3FFFFF);
        auto types = TKZVInpectorTypes::FromBits(0x3FFFF);
        item.CheckProp(base, types);
        EXPECT_EQ(base.Bits(), c.base) << c.name;
        EXPECT_EQ(types.Bits(), c.own) << c.name;
        TJson rows = TJson::array();
        item.JsonInspector(base, types, rows);
        // Only the listed rows are looked up; further rows do not fail a case.
        for (const auto& [kind, type] : c.rows)
            EXPECT_FALSE(TJSONUtils::NotPropExists(rows, kind, type)) << c.name << " " << kind << "/" << type;
    }
}

// The package's five rows of its own kind, in order.
TEST(MarkProps, PackageRowsOfItsOwnKind) {
    TBenchLabel label;
    TKZVBaseItem& item = PackageContract::New(label);
    // Starting with no general group keeps general rows from shifting the indexes read below.
    auto base = TKZVInpectorBaseTypes::FromBits(0);
    auto types = TKZVInpectorTypes::FromBits(0x3FFFF);
    item.CheckProp(base, types);
    TJson rows = TJson::array();
    item.JsonInspector(base, types, rows);
    // ASSERT ends the test here, since the reads below index up to rows[4].
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(KZVJson::Float(rows[0], "Value1"), 50);
    EXPECT_EQ(KZVJson::Str(rows[1], "Value2"), "lenght");
    EXPECT_EQ(KZVJson::Str(rows[3], "Value2"), "0 mm");
    EXPECT_EQ(KZVJson::Float(rows[4], "Value2"), 2.5);
}

}  // namespace
