#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

// Platform colour 0x00BBGGRR to opaque alpha colour 0xFFRRGGBB (high byte dropped).
TAlphaColor KZVColorToAlpha(TColor color);
// Alpha colour to platform colour, alpha dropped.
TColor KZVAlphaToColor(TAlphaColor color);
// A JSON colour object {"R","G","B","A"}, each channel its low byte, a missing
// "R", "G" or "B" 0; a missing "A" gives aMissingAlpha. The two readers below
// are the two meanings the files use.
TAlphaColor KZVJsonColor(const TJson& object, uint8_t aMissingAlpha);
// Missing "A": opaque (255). Colours of the item records.
TAlphaColor KZVJsonToAlphaColor(const TJson& object);
// TJSONUtils::GetAlphaColor, for the label's parts and the inspector rows:
// missing "A": transparent (0), so an empty object is $00000000.
