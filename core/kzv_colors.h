#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

// Platform colour 0x00BBGGRR to opaque alpha colour 0xFFRRGGBB (high byte dropped).
TAlphaColor KZVColorToAlpha(TColor color);
// Alpha colour to platform colour, alpha dropped.
TColor KZVAlphaToColor(TAlphaColor color);
// A JSON colour object {"R","G","B"[,"A"]}; A defaults to 255, each the low byte.
TAlphaColor KZVJsonToAlphaColor(const TJson& object);
