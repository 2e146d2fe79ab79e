#pragma once

#include "core/kzv_types.h"

#include <QString>
#include <cstdint>

// Display units and the small numeric routines on base lengths (micrometres).

// Micrometres per display unit; 0 for an ordinal outside the enumeration,
// which converts every value to 0 and names no unit.
int64_t KZVUnitFactor(TKZVUnits unit);

float KZVBaseToUnit(TKZVUnits unit, int64_t value);
int64_t KZVUnitToBase(TKZVUnits unit, float value);
float KZVBaseToMM(int64_t value);
int64_t KZVMMToBase(float value);
// The unit's abbreviation; the short form names the small units only.
QString KZVUnitName(TKZVUnits unit, bool shortName);

// trunc(value), plus 1 when the fraction is at least 0.5 (negative values truncate).
int32_t KZVRoundHalfUp(float value);
bool KZVSameFloat(float a, float b);
// value within the closed range of the two bounds, in either order.
bool KZVIsBetween(int64_t value, int64_t bound1, int64_t bound2);
int64_t KZVBaseDistance(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
// A pixel size designed at 96 dpi, scaled to dpi.
int32_t KZVScaleDPI(int32_t size, int32_t dpi);

// Grid snapping; step is a positive number of micrometres (ERangeError otherwise).
int64_t KZVSnapRound(int32_t step, int64_t value);
// The next grid line after (up) or before the value, never below 0.
int64_t KZVGridStep(int32_t step, bool up, int64_t value);

// An unsigned decimal of at most 32 bits; raises EConvertError otherwise.
uint32_t KZVStrToCardinal(const QString& text);
