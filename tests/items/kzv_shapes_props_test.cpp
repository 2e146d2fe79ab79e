/*
 * Checks which inspector groups the lines and shapes keep and which rows they write for them. An
 * item is made in a fresh label, CheckProp narrows two full sets in place, and JsonInspector turns
 * the narrowed sets into rows. The sets must match exactly, while the rows are only searched for
 * the listed ones. An editor move, set before the loop and reset after it, is in force for all the
 * cases.
 */
#include "core/kzv_edactions.h"
#include "core/kzv_utils_json.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

// The inspector groups each line and shape keeps, and the rows they give.

namespace {

using enum TKZVInsTypeBase;
using Own = TKZVInsType;

struct PropCase {
    const char* name;
    std::function<TKZVBaseItem&(TBenchLabel&)> make;
    // Compared as a whole, so a group too many fails just like a missing one. Groups such as iyID
    // may be kept without having a row listed below.
    TKZVInpectorBaseTypes base;
    TKZVInpectorTypes own;
    std::vector<std::pair<int, int>> rows;  // kind, type
};

template <typename Item>
TKZVBaseItem& Two(TBenchLabel& aLabel) {
    // For the items defined by two corner or end points.
    auto& item = *aLabel.NewItem<Item>();
    SetPoints(item, {{10000, 10000}, {30000, 30000}});
    return item;
}

template <typename Item>
TKZVBaseItem& ChainOf(TBenchLabel& aLabel) {
    // Three points are asked for to match the three set next; vertex 2, which the editor moves in
    // the test, therefore exists.
    auto& item = *aLabel.NewItem<Item>(3, false);
    SetPoints(item, {{10000, 10000}, {30000, 30000}, {50000, 10000}});
    return item;
}

// The enum type picks the overload and with it the kind: Row(iyBorder) gives kind 1,
// Row(Own::iyLink) kind 2.
std::pair<int, int> Row(TKZVInsTypeBase t) { return {1, static_cast<int>(t)}; }
std::pair<int, int> Row(TKZVInsType t) { return {2, static_cast<int>(t)}; }

TEST(ShapeProps, GroupsAndRowsOfEachShape) {
    const PropCase cases[] = {
        {"line",
         Two<TFakeLine>,
         {iyID, iyLayer, iyTwoPoint, iyBorder},
         {Own::iyLine},
         {Row(iyTwoPoint), Row(iyBorder)}},
        {"polyline",
         ChainOf<TFakePolyLine>,
         {iyID, iyLayer, iyPoint, iyBorder, iySize},
         {Own::iyLine, Own::iyLink},
         {Row(iyBorder), Row(iySize), Row(Own::iyLink), Row(iyPoint)}},
        {"arc",
         Two<TFakeArc>,
         {iyID, iyLayer, iyBorder, iySize},
         {Own::iyLine, Own::iyLink},
         {Row(iySize), Row(Own::iyLink)}},
        {"arrow line",
         Two<TFakeArrowLine>,
         {iyID, iyLayer, iyFont, iyTwoPoint, iyBorder, iySize},
         {Own::iyLine, Own::iyLink, Own::iyArrowLine},
         {Row(iyFont), Row(iySize), Row(Own::iyLink), Row(Own::iyArrowLine)}},
        {"dimension",
         Two<TFakeDim>,
         {iyID, iyLayer, iyTwoPoint},
         {Own::iyDim, Own::iyDimStyle},
         {Row(iyTwoPoint), Row(Own::iyDim), Row(Own::iyDimStyle)}},
        {"sector",
         Two<TFakeSector>,
         {iyID, iyLayer, iy2D, iyBack, iyBorder, iyAngle, iyRadio, iyCenter},
         {Own::iyLine, Own::iySector},
         {Row(iyBack), Row(iyCenter), Row(iyRadio), Row(Own::iySector)}},
        {"rectangle",
         Two<TFakeRectangle>,
         {iyID, iyLayer, iy2D, iyBack, iyTwoPoint, iyBorder, iyRadio, iyWidthHeight},
         {Own::iyLine},
         {Row(iyBack), Row(iyWidthHeight), Row(iyRadio)}},
        {"ellipse",
         Two<TFakeEllipse>,
         {iyID, iyLayer, iy2D, iyBack, iyBorder, iyRadio, iyCenter},
         {Own::iyLine},
         {Row(iyBack), Row(iyCenter), Row(iyRadio)}},
        {"circle",
         Two<TFakeCircle>,
         {iyID, iyLayer, iy2D, iyBack, iyBorder, iyRadio, iyCenter},
         {Own::iyLine},
         {Row(iyBack), Row(iyCenter), Row(iyRadio)}},
        {"polygon",
         ChainOf<TFakePolygon>,
         {iyID, iyLayer, iy1D, iy2D, iyBack, iyPoint, iyBorder},
         {Own::iyLine},
         {Row(iy1D), Row(iyBack), Row(iyPoint)}},
        {"Bezier curve",
         ChainOf<TFakeBezier>,
         {iyID, iyLayer, iy1D, iy2D, iyBack, iyPoint, iyBorder, iySize},
         {Own::iyLine, Own::iyLink},
         {Row(iyBack), Row(iySize), Row(Own::iyLink), Row(iyPoint)}},
    };
    TKZVSInfo info{};
    // The items are never handed info, so the move can reach them only through TEdActions itself.
    TEdActions::SetMove(TKZVMoveType::mtObjects, 2, info);  // the editor moves vertex 2
    for (const PropCase& c : cases) {
        TBenchLabel label;
        TKZVBaseItem& item = c.make(label);
        // A fresh pair of full sets for each case, because CheckProp overwrites what it is given.
        auto base = TKZVInpectorBaseTypes::FromBits(0x3FFFFF);
        auto own = TKZVInpectorTypes::FromBits(0x3FFFF);
        item.CheckProp(base, own);
        EXPECT_EQ(base, c.base) << c.name;
        EXPECT_EQ(own, c.own) << c.name;
        TJson rows = TJson::array();
        item.JsonInspector(base, own, rows);
        // NotPropExists is true for a missing row, hence EXPECT_FALSE.
        for (const auto& [kind, type] : c.rows)
            EXPECT_FALSE(TJSONUtils::NotPropExists(rows, kind, type)) << c.name << " " << kind << "/" << type;
    }
    // Keeps the move from leaking into later tests of the same program. The loop uses EXPECT,
    // which goes on after a failure; an ASSERT there would return from the test and skip this
    // line.
    TEdActions::Reset(info);
}

}  // namespace
