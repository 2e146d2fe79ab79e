#pragma once

#include "core/kzv_types.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <numbers>

// Display units and the small numeric routines on base lengths (micrometres).

constexpr int64_t KZVBasePerInch = 25400;  // micrometres per inch
constexpr double KZVMMPerInch = 25.4;
constexpr double KZVDegPerRad = 180.0 / std::numbers::pi;
constexpr double KZVRadPerDeg = std::numbers::pi / 180.0;
// The largest coordinate a record may hold (about 1100 km), so that sums and differences of
// coordinates stay far inside 64 bits.
constexpr int64_t KZVMaxCoord = int64_t(1) << 40;
constexpr bool KZVCoordFits(int64_t value) { return value >= -KZVMaxCoord && value <= KZVMaxCoord; }
constexpr int64_t KZVClampCoord(int64_t value) {
    return value < -KZVMaxCoord ? -KZVMaxCoord : value > KZVMaxCoord ? KZVMaxCoord : value;
}
// Raises when a value lies outside the drawing: the check of every point a
// host gives an item, new or not.
void KZVCheckCoords(std::initializer_list<int64_t> aValues);

// Micrometres per display unit; 0 for an ordinal outside the enumeration,
// which converts every value to 0 and names no unit.
int64_t KZVUnitFactor(TKZVUnits unit);

float KZVBaseToUnit(TKZVUnits unit, int64_t value);
int64_t KZVUnitToBase(TKZVUnits unit, float value);
// A length read in double precision: a file's coordinates beyond 2^24
// micrometres keep their last micrometre.
int64_t KZVUnitDoubleToBase(TKZVUnits unit, double value);
float KZVBaseToMM(int64_t value);
int64_t KZVMMToBase(float value);
// The same for 32-bit sizes: a value beyond the 32-bit range gives the nearest bound.
int32_t KZVUnitToBase32(TKZVUnits unit, float value);
int32_t KZVMMToBase32(float value);
// The unit's abbreviation; the short form names the small units only.
QString KZVUnitName(TKZVUnits unit, bool shortName);

// trunc(value), plus 1 when the fraction is at least 0.5 (negative values truncate).
int32_t KZVRoundHalfUp(float value);
bool KZVSameFloat(float a, float b);
// value within the closed range of the two bounds, in either order.
bool KZVIsBetween(int64_t value, int64_t bound1, int64_t bound2);
// Length of the vector (dx, dy): squares summed in 128 bits, so any 64-bit
// coordinates are safe.
double KZVBaseLength(int64_t dx, int64_t dy);
// The rounded distance; exact along an axis.
int64_t KZVBaseDistance(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

// Pixels at aDpi of a micrometre length drawn at the scale 1:aScale, the
// product taken in 128 bits.
double KZVBaseToPixels(int64_t value, int32_t dpi, int32_t scale = 1);
// Pixels at dpi of a length in millimetres, and micrometres of a pixel length.
double KZVMMToPixels(double mm, int32_t dpi);
int64_t KZVPixelsToBase(double pixels, int32_t dpi);
// A pixel size designed at 96 dpi, scaled to dpi.
int32_t KZVScaleDPI(int32_t size, int32_t dpi);

// Grid snapping; step is a positive number of micrometres (ERangeError otherwise).
int64_t KZVSnapRound(int32_t step, int64_t value);
// The next grid line after (up) or before the value, never below 0.
int64_t KZVGridStep(int32_t step, bool up, int64_t value);
// The move that takes a point at aFrom to the next grid line after (up) or
// before aValue, a whole step on from a line: the one rule of every move
// onto the grid, a key's and a drag's. The lines go on past 0, but a move
// back stops at 0, or where the point lies when it lies below 0 already.
int64_t KZVMoveOntoNextGridLine(int32_t step, bool up, int64_t aFrom, int64_t aValue);

// An unsigned decimal of at most 32 bits; raises EConvertError otherwise.
uint32_t KZVStrToCardinal(const QString& text);

// The display unit with dm, m, ft and yd counted as mm when restricted.
constexpr TKZVUnits KZVRestricted(TKZVUnits aUnit, bool aRestric) {
    const bool small = aUnit == TKZVUnits::unMM || aUnit == TKZVUnits::unINCH || aUnit == TKZVUnits::unCM;
    return aRestric && !small ? TKZVUnits::unMM : aUnit;
}
