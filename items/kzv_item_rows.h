#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <cstdint>

class TKZVItemHost;

// Inspector rows the item types share.

// The group is asked for and the rows hold no row of it yet.
bool KZVRowMissing(const TKZVInpectorBaseTypes& aPropsBase, const TJson& jA, TKZVInsTypeBase aGroup);
// The frame radius joins the border row: from 0 to half the label's larger side.
void KZVAddBorderRadio(TJson& jA, TKZVItemHost& aLabel, float aRadio, int32_t aDrawScale);
