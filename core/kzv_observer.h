#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

// What changed in a label; the ordinals are what observers receive.
enum class TKZVChangeCode : uint8_t {
    ccAttached,          // 0: an editor view was attached
    ccBackColor,         // 1: background colour
    ccMeasure,           // 2: page geometry
    ccEditing,           // 3: selection moved or resized
    ccUnits,             // 4: display unit
    ccRepaint,           // 5
    ccPicking,           // 6: editor picking
    ccSelection,         // 7: selection changed
    ccSelectOne,         // 8: one item selected and brought into view
    ccSelectionCleared,  // 9: selection emptied by Clear
    ccAction,            // 10: editor action changed
    ccActionReset,       // 11
    ccParaBinding,       // 12: paragraph binding changed
    ccDblClick,          // 13: double click on an item
    ccUnused,            // 14: never sent
    ccPointMove,         // 15: bezier or polyline point being moved
    ccTextEdit,          // 16: in-place text editing starts
    ccTextSelected,      // 17: the single selected item is a text item
    ccPointSelect,       // 18: selection by pointing
    ccSymbol             // 19: symbol placement chosen
};

// Payload of a label's change notification.
struct TKZChangeValue {
    int64_t fInt1 = 0;
    int64_t fInt2 = 0;
    float fSing = 0;
    bool fBool = false;
    QString fStr;
};

// A view that follows a label.
class IKZObserver {
public:
    static constexpr std::string_view IID = "{0D723576-642C-46E7-918B-F4C990135263}";
    virtual ~IKZObserver() = default;

    // 0, 1 or 2; kind 0 counts as an editor view.
    virtual uint8_t ObserverKind() = 0;
    virtual void Update(TKZVChangeCode aChange, const TKZChangeValue& aValue) = 0;
};
