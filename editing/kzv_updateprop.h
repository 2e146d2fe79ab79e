#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <cstdint>

class TKZVBaseLabel;

// The inspector's write-back: one edited cell of a row that FillInspector
// built (its editor kind "Prop", the row's "Kind" and "Type", its position
// "P" and the new value under the key of its kind) applied to every selected
// item that has the property, as one undo step: many properties have no
// command of their own, so each item the edit changes is recorded whole and
// laid out as a read would, the links of the selection follow, and the undo
// gives back the file. An item whose own row shows the value sent (held, or a
// number as its format shows it) is left as it is. The result holds, under the
// same key, what the last item handled now holds, and in "Link" the other
// cells whose values followed ({"Kind", "Type", "Pos", "Prop", "ext"}). Null
// when the label is not editable; a setter's error propagates once the edit
// is closed.
TJson UpdateProp(TKZVBaseLabel& aLabel, TKZVInsProp aProp, int32_t aKind, int32_t aType, int32_t aPos,
                 const TJson& aValue);
