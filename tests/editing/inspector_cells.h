#pragma once

#include "component/kzv_vcl.h"
#include "core/kzv_base_item.h"
#include "core/kzv_itemtypes.h"
#include "editing/kzv_updateprop.h"
#include "platform/json.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// The cells of the inspector's rows as an inspector reads and writes them.

using TKZVCellKey = std::tuple<int64_t, int64_t, int64_t, int64_t>;  // kind, type, editor kind, position

inline TJson RowsOf(TKZVBaseItem& aItem) {
    auto base = TKZVInpectorBaseTypes::FromBits(~uint64_t{0});
    auto own = TKZVInpectorTypes::FromBits(~uint64_t{0});
    aItem.CheckProp(base, own);
    TJson rows = TJson::array();
    aItem.FillInspector(base, own, rows);
    return rows;
}

inline std::string RowKey(const char* aStem, int aIndex) { return aStem + std::to_string(aIndex); }

// The cell (row kind and type, editor kind and position) in rows built anew; null when gone.
inline const TJson* FindCell(const TJson& aRows, const TKZVCellKey& aKey, int& aIndex) {
    for (const TJson& row : aRows) {
        if (KZVJson::Int(row, "Kind") != std::get<0>(aKey) || KZVJson::Int(row, "Type") != std::get<1>(aKey)) continue;
        for (int i = 1; i <= KZVJson::Int(row, "N"); ++i) {
            if (KZVJson::Int(row, RowKey("Prop", i)) == std::get<2>(aKey) &&
                KZVJson::Int(row, RowKey("P", i)) == std::get<3>(aKey)) {
                aIndex = i;
                return &row;
            }
        }
    }
    return nullptr;
}

// The cell of aItem's rows at aKey, given aValue; false when the rows have no such cell.
inline bool EditOf(TKZorvek& aLabel, TKZVBaseItem& aItem, const TKZVCellKey& aKey, const TJson& aValue) {
    int index = 0;
    const TJson rows = RowsOf(aItem);
    if (!FindCell(rows, aKey, index)) return false;
    UpdateProp(aLabel, static_cast<TKZVInsProp>(std::get<2>(aKey)), static_cast<int32_t>(std::get<0>(aKey)),
               static_cast<int32_t>(std::get<1>(aKey)), static_cast<int32_t>(std::get<3>(aKey)), aValue);
    return true;
}

// Every cell of aItem's rows, with its row.
inline std::vector<std::pair<TKZVCellKey, TJson>> CellsOf(TKZVBaseItem& aItem) {
    std::vector<std::pair<TKZVCellKey, TJson>> cells;
    for (const TJson& row : RowsOf(aItem))
        for (int i = 1; i <= KZVJson::Int(row, "N"); ++i)
            cells.push_back({{KZVJson::Int(row, "Kind"), KZVJson::Int(row, "Type"),
                              KZVJson::Int(row, RowKey("Prop", i)), KZVJson::Int(row, RowKey("P", i))},
                             row});
    return cells;
}

// Each cell of the rows of the first item of each class, that item selected
// alone; the number of classes walked.
inline size_t ForEachCell(TKZorvek& aLabel, const std::function<void(TKZVBaseItem&, const TKZVCellKey&)>& aCell) {
    std::set<TKZVItemType> seen;
    for (int32_t n = 1; n <= aLabel.ItemsCount(); ++n) {
        TKZVBaseItem& item = *aLabel.GetItem(n);
        if (!seen.insert(item.ItemType()).second) continue;
        aLabel.SetSelection(&item, TKZVItemState::isSelected);
        const std::vector<std::pair<TKZVCellKey, TJson>> cells = CellsOf(item);
        EXPECT_FALSE(cells.empty());
        for (const auto& cell : cells) aCell(item, cell.first);
    }
    return seen.size();
}

// A value other than the cell's, within its bounds; for a number one above
// it, or, with aDown or at its maximum, one below.
inline TJson OtherValue(const TJson& aRow, int i, const QString& aPicture, bool aDown) {
    const auto prop = static_cast<TKZVInsProp>(KZVJson::Int(aRow, RowKey("Prop", i)));
    const std::string value = RowKey("Value", i);
    TJson v = TJson::object();
    switch (prop) {
        case TKZVInsProp::ipFloat: {
            const double now = KZVJson::Float(aRow, value);
            const bool up = !KZVJson::Has(aRow, RowKey("X", i)) || now + 1 <= KZVJson::Float(aRow, RowKey("X", i));
            KZVJson::PutFloat(v, "ext", up && !aDown ? now + 1 : now - 1);
            break;
        }
        case TKZVInsProp::ipColor: KZVJson::Put(v, "i64", KZVJson::Int(aRow, value) ^ 0x00FF00FF); break;
        case TKZVInsProp::ipAlpha: KZVJson::Put(v, "int", (KZVJson::Int(aRow, value) + 100) % 256); break;
        case TKZVInsProp::ipBool: KZVJson::Put(v, "bol", !KZVJson::Bool(aRow, value)); break;
        case TKZVInsProp::ipInt: {
            const int64_t now = KZVJson::Int(aRow, value);
            KZVJson::Put(v, "int", now + 1 <= KZVJson::Float(aRow, RowKey("X", i)) ? now + 1 : now - 1);
            break;
        }
        case TKZVInsProp::ipImage: KZVJson::Put(v, "txt", aPicture); break;
        case TKZVInsProp::ipAlignHorz:
        case TKZVInsProp::ipAlignHorzVert: {
            const std::string horz = prop == TKZVInsProp::ipAlignHorz ? value : "Value1";
            KZVJson::Put(v, "int", KZVJson::Int(aRow, horz) == 0 ? 1 : 0);
            break;
        }
        case TKZVInsProp::ipList:
            if (aRow.at(value).is_string()) {
                const auto list = static_cast<TKZListProp>(KZVJson::Int(aRow, RowKey("List", i)));
                const QString text = list == TKZListProp::lpFont     ? QStringLiteral("Courier New")
                                     : list == TKZListProp::lpDetail ? QStringLiteral("Orders")
                                                                     : QStringLiteral("~Lot");
                KZVJson::Put(v, "txt", KZVJson::Str(aRow, value) == text ? QStringLiteral("Arial") : text);
            } else {
                KZVJson::Put(v, "int", KZVJson::Int(aRow, value) == 0 ? 1 : 0);
            }
            break;
        default: KZVJson::Put(v, "txt", KZVJson::Str(aRow, value) + QStringLiteral("7")); break;
    }
    return v;
}

// The cell's value as its editor sends it back unchanged, under the key of
// its editor kind: a number as the row holds it, or with aFormatted as the
// text its edit format ("0.00") shows; null for a cell a dialog edits.
inline TJson AsShown(const TJson& aRow, int i, bool aFormatted) {
    using enum TKZVInsProp;
    const auto prop = static_cast<TKZVInsProp>(KZVJson::Int(aRow, RowKey("Prop", i)));
    const std::string value = RowKey("Value", i);
    const char* key = nullptr;
    switch (prop) {
        case ipFloat: key = "ext"; break;
        case ipColor: key = "i64"; break;
        case ipBool: key = "bol"; break;
        case ipInt:
        case ipAlpha:
        case ipAlignHorz:
        case ipAlignHorzVert: key = "int"; break;
        case ipText:
        case ipImage:
        case ipCode:
        case ipMemo: key = "txt"; break;
        case ipList: key = aRow.at(value).is_string() ? "txt" : "int"; break;
        default: return {};
    }
    TJson v = TJson::object();
    v[key] = aRow.at(value);
    const QString format = KZVJson::Str(aRow, RowKey("FE", i));
    if (prop == ipFloat && aFormatted && !format.isEmpty()) {
        const int point = int(format.indexOf(QLatin1Char('.')));
        const int decimals = point < 0 ? 0 : int(format.size()) - point - 1;
        KZVJson::PutFloat(v, "ext", QString::number(KZVJson::Float(aRow, value), 'f', decimals).toDouble());
    }
    return v;
}

// Retyped as shown: the number or the text the row holds, sent back as its editor sends it.
inline void Retype(TKZorvek& aLabel, TKZVBaseItem& aItem, const TKZVCellKey& aKey) {
    int index = 0;
    const TJson rows = RowsOf(aItem);
    const TJson* cell = FindCell(rows, aKey, index);
    ASSERT_NE(cell, nullptr);
    UpdateProp(aLabel, static_cast<TKZVInsProp>(std::get<2>(aKey)), static_cast<int32_t>(std::get<0>(aKey)),
               static_cast<int32_t>(std::get<1>(aKey)), static_cast<int32_t>(std::get<3>(aKey)),
               AsShown(*cell, index, false));
}
