#pragma once

#include "component/kzv_vcl.h"
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_item.h"

#include <functional>

// How host code holds what an item's own setters write (SetPoint, SetBase …):
// its item recorded before them in a group of its own, or the label marked
// after them. Either way the links that end at the item follow it.
inline void WriteRecorded(TKZorvek& aLabel, TKZVBaseItem& aItem, const std::function<void(TKZVBaseItem&)>& aWrite) {
    aLabel.BeginUndoGroup();
    TKZVRecordCmd::AddCommand(aItem);  // the item's record as it was
    aLabel.MoveWithLinks(aItem, [&] {  // the links that end at it routed after it
        aWrite(aItem);
        aItem.CalcBounds();
        aItem.NotifyChanged();  // laid out again, as a read lays it out
    });
    aLabel.EndUndoGroup();
}

inline void WriteMarked(TKZorvek& aLabel, TKZVBaseItem& aItem, const std::function<void(TKZVBaseItem&)>& aWrite) {
    aWrite(aItem);
    aItem.CalcBounds();
    aItem.NotifyChanged();
    aLabel.LayOutAgain(TKZVLayOut::lyLinks);
    aLabel.SetModified();
}
