#include "editing/kzv_updateprop.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_label.h"
#include "editing/kzv_updateprop_entry.h"

#include <QScopeGuard>
#include <exception>
#include <nlohmann/json.hpp>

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

}  // namespace

TJson UpdateProp(TKZVBaseLabel& aLabel, TKZVInsProp aProp, int32_t aKind, int32_t aType, int32_t aPos,
                 const TJson& aValue) {
    if (!aLabel.Editable()) return {};
    const TKZVFoundEntry entry = FindEntry(aProp, aKind, static_cast<uint8_t>(aType & 0xFF), aPos);
    TJson result = TJson::object();
    std::exception_ptr error;
    const TKZVHostCallsWait calls(aLabel);
    aLabel.BeginUpdate(true);
    try {
        const auto links = aLabel.RecordSelectedLinks();
        const int32_t count = aLabel.SelectionCount();
        for (int32_t i = 1; entry.Apply && i <= count; ++i) {
            TKZVBaseItem& item = *aLabel.GetSelection(i);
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
