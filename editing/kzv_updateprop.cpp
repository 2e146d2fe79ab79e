#include "editing/kzv_updateprop.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "editing/kzv_updateprop_entry.h"

#include <QScopeGuard>
#include <QString>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

// The entry of a cell and its marks; none for a cell without one.
struct TKZVFoundEntry {
    TKZVPropApply Apply = nullptr;
    uint8_t Marks = KZVPropMark::None;
};

TKZVFoundEntry FindEntry(TKZVInsProp aProp, int32_t aKind, uint8_t aType, int32_t aPos) {
    if (aKind == 1) {
        if (const auto* e = KZVBasePropEntry(aType, aProp, aPos)) return {e->Apply, e->Marks};
    } else if (aKind == 2) {
        if (const auto* e = KZVItemPropEntry(aType, aProp, aPos)) return {e->Apply, e->Marks};
    }
    return {};
}

// The key a cell's editor sends its value under; none for a cell whose
// content a dialog of its own edits.
std::string_view SentKey(TKZVInsProp aProp, const TJson& aShown) {
    using enum TKZVInsProp;
    switch (aProp) {
        case ipFloat: return "ext";
        case ipColor: return "i64";
        case ipBool: return "bol";
        case ipInt:
        case ipAlpha:
        case ipAlignHorz:
        case ipAlignHorzVert: return "int";
        case ipText:
        case ipImage:
        case ipCode:
        case ipMemo: return "txt";
        case ipList: return aShown.is_string() ? "txt" : "int";
        default: return {};
    }
}

// The decimals a number's editor shows ("0.00 mm": 2); none without a format.
int Decimals(const TJson& aRow, const std::string& aCell) {
    QString format = KZVJson::Str(aRow, "FE" + aCell);
    if (format.isEmpty()) format = KZVJson::Str(aRow, "F" + aCell);
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    if (point < 0) return format.isEmpty() ? -1 : 0;
    int decimals = 0;
    for (qsizetype i = point + 1; i < format.size() && (format[i] == u'0' || format[i] == u'#'); ++i) ++decimals;
    return decimals;
}

// A cell as an item's own rows show it: its value under the key its editor
// sends it, and for a number the decimals its format shows.
struct TKZVShownCell {
    std::string_view Key;  // empty: no such cell, or one a dialog of its own edits
    TJson Shown;           // {Key: the value}
    int Decimals = -1;
};

TKZVShownCell ShownCell(TKZVBaseItem& aItem, TKZVInsProp aProp, int32_t aKind, uint8_t aType, int32_t aPos) {
    auto base = TKZVInpectorBaseTypes::FromBits(~uint64_t{0});
    auto own = TKZVInpectorTypes::FromBits(~uint64_t{0});
    aItem.CheckProp(base, own);
    TJson rows = TJson::array();
    aItem.FillInspector(base, own, rows);
    for (const TJson& row : rows) {
        if (KZVJson::Int(row, "Kind") != aKind || KZVJson::Int(row, "Type") != aType) continue;
        for (int64_t i = 1; i <= KZVJson::Int(row, "N"); ++i) {
            const std::string n = std::to_string(i);
            if (KZVJson::Int(row, "Prop" + n) != static_cast<int64_t>(aProp) || KZVJson::Int(row, "P" + n) != aPos)
                continue;
            const auto value = row.find("Value" + n);
            if (value == row.end()) return {};
            const std::string_view key = SentKey(aProp, *value);
            if (key.empty()) return {};
            return {key, TJson{{std::string(key), *value}}, Decimals(row, n)};
        }
    }
    return {};
}

// Whether the value sent is what the cell shows: the value it holds, or a
// number as its format shows it. An editor opened and left sends that back.
bool SentAsShown(const TKZVShownCell& aCell, const TJson& aValue) {
    const std::string_view key = aCell.Key;
    const TJson& shown = aCell.Shown;
    if (key.empty() || !KZVJson::Has(aValue, key)) return false;
    if (key == "txt") return KZVJson::Str(aValue, key) == KZVJson::Str(shown, key);
    if (key == "bol") return KZVJson::Bool(aValue, key) == KZVJson::Bool(shown, key);
    if (key == "int") return KZVJson::Int(aValue, key) == KZVJson::Int(shown, key);
    if (key == "i64")  // a colour: its low 32 bits
        return static_cast<uint32_t>(KZVJson::Int(aValue, key)) == static_cast<uint32_t>(KZVJson::Int(shown, key));
    // The text of a number is that of the value the row holds, as written.
    const float sent = KZVJson::Single(aValue, key);
    return sent == KZVJson::Single(shown, key) ||
           (aCell.Decimals >= 0 && sent == QString::number(KZVJson::Float(shown, key), 'f', aCell.Decimals).toFloat());
}

}  // namespace

TJson UpdateProp(TKZVBaseLabel& aLabel, TKZVInsProp aProp, int32_t aKind, int32_t aType, int32_t aPos,
                 const TJson& aValue) {
    if (!aLabel.Editable()) return {};
    const auto type = static_cast<uint8_t>(aType & 0xFF);
    const TKZVFoundEntry entry = FindEntry(aProp, aKind, type, aPos);
    TJson result = TJson::object();
    std::exception_ptr error;
    const TKZVHostCallsWait calls(aLabel);
    aLabel.BeginUpdate(true);
    try {
        const auto links = aLabel.RecordSelectedLinks();
        const int32_t count = aLabel.SelectionCount();
        for (int32_t i = 1; entry.Apply && i <= count; ++i) {
            TKZVBaseItem& item = *aLabel.GetSelection(i);
            // A cell sent back as the item shows it leaves the item as it is.
            if (const TKZVShownCell cell = ShownCell(item, aProp, aKind, type, aPos); SentAsShown(cell, aValue)) {
                result.update(cell.Shown);
                continue;
            }
            // Many properties have no command of their own: a changed item is
            // recorded whole, and laid out as a read of it would be.
            const QByteArray before = KZVItemSnapshot(item);
            const auto record = qScopeGuard([&] {
                if (KZVItemSnapshot(item) == before) return;
                TKZVRecordCmd::AddCommand(item, before);
                item.NotifyChanged();
            });
            TKZVPropEdit edit{aLabel, item, aValue, result};
            const bool applied = entry.Apply(edit);
            if ((applied && (entry.Marks & KZVPropMark::Handles)) || (entry.Marks & KZVPropMark::HandlesAll))
                aLabel.UpdateSelPoints();
            if (applied && (entry.Marks & KZVPropMark::Flag)) aLabel.SetUpdateSel(true);
        }
        aLabel.CollectSelectionLinks();
        aLabel.RouteSelectionLinks();
    } catch (...) {
        error = std::current_exception();
    }
    aLabel.NotifyObservers(TKZVChangeCode::ccEditing);
    if (aLabel.UpdateSel()) {
        aLabel.SetUpdateSel(false);
        aLabel.UpdateSelPoints();
    }
    aLabel.EndUpdate();
    if (error) std::rethrow_exception(error);
    return result;
}
