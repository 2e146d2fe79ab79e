/*
 * Checks which inspector groups the code items keep and which rows they then add to the
 * inspector's JSON. CheckProp comes first and narrows two full sets of groups in place, one of
 * base groups and one of item groups; JsonInspector then receives the narrowed sets and appends
 * rows to a JSON array. A second test asks one item for chosen groups directly, without the
 * narrowing step.
 */
#include "core/kzv_utils_json.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

// The inspector groups each code item keeps and the rows it adds for them.

namespace {

using enum TKZVInsTypeBase;

// base lists exactly the base groups that must survive, own the single item group, and rows those
// base groups that must also get a row. The rows list may be shorter than base: the barcode keeps
// iyAngle, for example, but no row is asked for it.
struct TCodeRows {
    const char* name;
    std::function<TKZVBaseItem&(TBenchLabel&)> make;
    std::vector<TKZVInsTypeBase> base;
    TKZVInsType own;
    std::vector<TKZVInsTypeBase> rows;
};

template <typename Item>
TKZVBaseItem& Make(TBenchLabel& aLabel) {
    return *aLabel.NewItem<Item>();
}

TEST(CodeProps, EachCodeKeepsItsGroupsAndAddsTheirRows) {
    const std::vector<TKZVInsTypeBase> matrix{iyID,      iyLayer,         iy1D,         iyAngle, iyData, iyMemo,
                                              iyPadding, iyAlignHorzVert, iyBackBarcode};
    const std::vector<TKZVInsTypeBase> matrixRows{iyPadding, iyAlignHorzVert, iyBackBarcode, iyData};
    const TCodeRows cases[] = {
        {"barcode",
         Make<TFakeBarcode>,
         {iyID, iyLayer, iy1D, iyAngle, iyPadding, iyBackBarcode},
         TKZVInsType::iyBarcode,
         {iyPadding, iyBackBarcode}},
        {"PDF417", Make<TFakePDF417>, matrix, TKZVInsType::iyBarcode, matrixRows},
        {"Data Matrix", Make<TFakeDataMatrix>, matrix, TKZVInsType::iyBarcode, matrixRows},
        {"QR Code", Make<TFakeQRCode>, matrix, TKZVInsType::iyBarcode, matrixRows},
        {"poly-text",
         Make<TFakePoly>,
         {iyID, iyLayer, iy1D, iyBack, iyBorder, iyRadio, iyPadding, iyAlignHorzVert},
         TKZVInsType::iyPolyText,
         {iyBack, iyBorder, iyPadding, iyAlignHorzVert}},
    };
    for (const TCodeRows& c : cases) {
        TBenchLabel label;
        TKZVBaseItem& item = c.make(label);
        // Starts with the low 22 bits set, and with 18 for the item groups, so a group that
        // CheckProp fails to remove shows up in the comparison of bits.
        auto base = TKZVInpectorBaseTypes::FromBits(0x3FFFFF);
        auto own = TKZVInpectorTypes::FromBits(0x3FFFF);
        item.CheckProp(base, own);
        TKZVInpectorBaseTypes want;
        for (TKZVInsTypeBase group : c.base) want.Include(group);
        EXPECT_EQ(base.Bits(), want.Bits()) << c.name;
        EXPECT_EQ(own.Bits(), TKZVInpectorTypes{c.own}.Bits()) << c.name;
        TJson rows = TJson::array();
        item.JsonInspector(base, own, rows);
        // The second argument tells the two kinds of row apart: 1 for a base group, 2 for an item
        // group. The numbers of the two enums may therefore overlap without a false match.
        for (TKZVInsTypeBase group : c.rows)
            EXPECT_FALSE(TJSONUtils::NotPropExists(rows, 1, static_cast<int>(group)))
                << c.name << " " << static_cast<int>(group);
        EXPECT_FALSE(TJSONUtils::NotPropExists(rows, 2, static_cast<int>(c.own))) << c.name;
    }
}

// With the angle and data groups both asked, one data row carries the angle.
TEST(CodeProps, AngleJoinsTheDataRowOfATwoDimensionalCode) {
    TBenchLabel label;
    auto& code = *label.NewItem<TFakeQRCode>();
    code.SetData(TKZVFillType::ftNone, QStringLiteral("~Serial"), QString());
    TJson rows = TJson::array();
    code.JsonInspector(TKZVInpectorBaseTypes{iyAngle, iyData}, {}, rows);
    // Two groups are asked but one row must come back, filed under iyData; a separate iyAngle row
    // would make the size 2.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(TJSONUtils::NotPropExists(rows, 1, static_cast<int>(iyData)));
    EXPECT_TRUE(TJSONUtils::NotPropExists(rows, 1, static_cast<int>(iyAngle)));
}

}  // namespace
