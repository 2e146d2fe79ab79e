#pragma once

#include "legacy/zvbaselab.h"
#include "platform/canvas_recording.h"
#include "platform/text_measurer.h"

#include <vector>

// Draws every element of aLab, last first, onto the metafile canvas as a
// preview does, measuring with the fixed metrics.
inline TDisplayList DrawLabPreview(TZVCustomLab& aLab, TZVFillType aFill = TZVFillType::ftNone) {
    TFixedTextMeasurer measurer;
    aLab.OpenMetaCanvas(measurer, {600, 350});
    for (int32_t i = aLab.ElementCount(); i >= 1; --i) aLab.GetElement(i)->Draw({}, TZVDrawType::tdPreview, aFill);
    return aLab.CloseMetaCanvas().List;
}

// The text outputs of a display list.
inline std::vector<const TDisplayEntry*> TextEntries(const TDisplayList& aList) {
    std::vector<const TDisplayEntry*> texts;
    for (const TDisplayEntry& e : aList.Entries)
        if (e.Primitive.Op == TCanvasOp::coTextOut) texts.push_back(&e);
    return texts;
}

// The state an entry was drawn with.
inline const TCanvasState& StateOf(const TDisplayList& aList, size_t aEntry) {
    return aList.States.at(aList.Entries.at(aEntry).State);
}

// The operations of a display list, in order.
inline std::vector<TCanvasOp> Ops(const TDisplayList& aList) {
    std::vector<TCanvasOp> ops;
    for (const TDisplayEntry& e : aList.Entries) ops.push_back(e.Primitive.Op);
    return ops;
}
