#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"
#include "platform/json_writer.h"

#include <cstdint>
#include <string_view>

// JSON numbers of the label's parts: lengths rounded to three decimals, halves to even.
double KZVRound3(double aValue);
// Factors and scales: two decimals, halves to even.
double KZVRound2(double aValue);
void KZVPutRounded(TJsonWriter& aWriter, std::string_view aKey, double aValue);
// A factor held in single precision: aDecimals, or as many more as it takes for
// the value to read back as the same single, so that what it sizes reads back too.
void KZVPutFactor(TJsonWriter& aWriter, std::string_view aKey, float aValue, int aDecimals);
// A length or coordinate of aBase micrometres in the display unit: three
// decimals in millimetres, otherwise as many as it takes (three at least) for
// the value to read back to the same micrometre, preferring a text that also
// reads back through a single; failing that, the fewest significant digits.
void KZVPutLength(TJsonWriter& aWriter, std::string_view aKey, int64_t aBase, TKZVUnits aUnit);
// The number KZVPutLength writes.
double KZVLengthValue(int64_t aBase, TKZVUnits aUnit);
// What KZVPutLength wrote, read in double precision to the micrometre: a
// coordinate, and a 32-bit length (saturated).
int64_t KZVJsonCoord(const TJson& aObject, std::string_view aKey, TKZVUnits aUnit);
int32_t KZVJsonLength(const TJson& aObject, std::string_view aKey, TKZVUnits aUnit = TKZVUnits::unMM);

// A colour object {"R","G","B","A"}.
void KZVPutAlphaColor(TJsonWriter& aWriter, std::string_view aKey, TAlphaColor aColor);

// The "Options" object of layers and items: the Booleans "Visible", "Print",
// "Selectable", "Export" and, with aBox, "Box". Reading clears every other option.
void KZVPutOptions(TJsonWriter& aWriter, TKZLayerOpts aOptions, bool aBox);
TKZLayerOpts KZVReadOptions(const TJson& aParent, bool aBox);
