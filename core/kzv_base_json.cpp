/*
 * Turns numbers, lengths, colors and options into JSON values and back, keeping the text short
 * without changing what is read. Lengths are held as integer base units; KZVLengthValue looks for
 * the shortest decimal that converts to the same integer, by the conversion KZVJsonCoord uses.
 * Millimetres are the exception, rounded to three decimals without that test. Options are written
 * and read through one key table, so both directions agree.
 */
#include "core/kzv_base_json.h"

#include "core/kzv_round.h"
#include "core/kzv_units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

// Beyond 2^53 a double has no fraction left to round, and the 64-bit rounding would saturate.
double RoundTo(double aValue, double aScale) {
    constexpr double kWhole = 9007199254740992.0;  // 2^53
    const double scaled = aValue * aScale;
    // Written as a negated comparison so that NaN, which fails every comparison, is returned
    // unchanged too. A normal value such as 1.23456 at scale 1000 becomes 1235 / 1000 = 1.235.
    if (!(std::fabs(scaled) < kWhole)) return aValue;
    return static_cast<double>(KZVRound(scaled)) / aScale;
}

}  // namespace

double KZVRound3(double aValue) { return RoundTo(aValue, 1000.0); }
double KZVRound2(double aValue) { return RoundTo(aValue, 100.0); }

void KZVPutRounded(TJsonWriter& aWriter, std::string_view aKey, double aValue) {
    aWriter.PutFloat(aKey, KZVRound3(aValue));
}

// Starts at aDecimals and adds decimals until the text gives back the same float: 0.1f with two
// decimals is written as 0.1, not as 0.10000000149. A value that no step up to 9 decimals restores
// is written as it is.
void KZVPutFactor(TJsonWriter& aWriter, std::string_view aKey, float aValue, int aDecimals) {
    double scale = std::pow(10.0, aDecimals);
    for (int d = aDecimals; d <= std::numeric_limits<float>::max_digits10; ++d, scale *= 10) {
        const double rounded = RoundTo(aValue, scale);
        if (static_cast<float>(rounded) == aValue) {
            aWriter.PutFloat(aKey, rounded);
            return;
        }
    }
    aWriter.PutFloat(aKey, aValue);
}

void KZVPutAlphaColor(TJsonWriter& aWriter, std::string_view aKey, TAlphaColor aColor) {
    const TJsonScope color = aWriter.Obj(aKey);
    // Alpha sits in the top byte, then red, green and blue: 0xFF204060 gives R 32, G 64, B 96 and
    // A 255.
    aWriter.Put("R", static_cast<int>((aColor >> 16) & 0xFF));
    aWriter.Put("G", static_cast<int>((aColor >> 8) & 0xFF));
    aWriter.Put("B", static_cast<int>(aColor & 0xFF));
    aWriter.Put("A", static_cast<int>(aColor >> 24));
}

namespace {

struct TOptionKey {
    TKZLayerOp Op;
    const char* Key;
};
constexpr TOptionKey kOptionKeys[] = {
    {TKZLayerOp::lopVisible, "Visible"}, {TKZLayerOp::lopPrint, "Print"}, {TKZLayerOp::lopSelectable, "Selectable"},
    {TKZLayerOp::lopExport, "Export"},   {TKZLayerOp::lopBox, "Box"},
};

// Box is written and read only when the caller asks for it, so both sides must pass the same aBox.
bool Keyed(const TOptionKey& aKey, bool aBox) { return aBox || aKey.Op != TKZLayerOp::lopBox; }

}  // namespace

void KZVPutOptions(TJsonWriter& aWriter, TKZLayerOpts aOptions, bool aBox) {
    const TJsonScope options = aWriter.Obj("Options");
    for (const TOptionKey& k : kOptionKeys)
        if (Keyed(k, aBox)) aWriter.Put(k.Key, aOptions.Contains(k.Op));
}

TKZLayerOpts KZVReadOptions(const TJson& aParent, bool aBox) {
    const TJson& options = KZVJson::Obj(aParent, "Options");
    TKZLayerOpts result;
    // Options are included one by one when their key reads as true; Box stays out when aBox is
    // false, even if the key is there.
    for (const TOptionKey& k : kOptionKeys)
        if (Keyed(k, aBox) && KZVJson::Bool(options, k.Key)) result.Include(k.Op);
    return result;
}

namespace {

// Covers readers that keep the value in a float before converting it, where digits beyond float
// precision are lost.
bool ReadsBackThroughSingle(TKZVUnits aUnit, double aValue, int64_t aBase) {
    return KZVUnitToBase(aUnit, static_cast<float>(aValue)) == aBase;
}

bool ReadsBackThroughDouble(TKZVUnits aUnit, double aValue, int64_t aBase) {
    return KZVUnitDoubleToBase(aUnit, aValue) == aBase;
}

bool ReadsBackBothWays(TKZVUnits aUnit, double aValue, int64_t aBase) {
    return ReadsBackThroughSingle(aUnit, aValue, aBase) && ReadsBackThroughDouble(aUnit, aValue, aBase);
}

using TReadsBack = bool (*)(TKZVUnits, double, int64_t);

// The value rounded to the fewest decimals (3 to 9) that read back; false when none does.
bool Rounded(double aValue, TKZVUnits aUnit, int64_t aBase, TReadsBack aReadsBack, double& aRounded) {
    // On failure aRounded still holds the last attempt, so it counts only when the result is true.
    double scale = 1000.0;
    for (int decimals = 3; decimals <= 9; ++decimals, scale *= 10.0) {
        aRounded = static_cast<double>(KZVRound(aValue * scale)) / scale;
        if (aReadsBack(aUnit, aRounded, aBase)) return true;
    }
    return false;
}

// The fewest significant digits that read back (at most 17, which always do in double precision).
double Shortest(double aValue, TKZVUnits aUnit, int64_t aBase, TReadsBack aReadsBack) {
    // The precision counts digits after the first, so 0 tries one significant digit. The bound of
    // 17 ends the loop even when the test keeps failing.
    for (int precision = 0;; ++precision) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, aValue, std::chars_format::scientific, precision).ptr;
        double shortest = 0;
        std::from_chars(text, end, shortest);
        if (aReadsBack(aUnit, shortest, aBase) || precision >= 17) return shortest;
    }
}

}  // namespace

double KZVLengthValue(int64_t aBase, TKZVUnits aUnit) {
    const int64_t factor = KZVUnitFactor(aUnit);
    const double value = factor == 0 ? 0.0 : static_cast<double>(aBase) / static_cast<double>(factor);
    // A factor of 0 gives the value 0 instead of a division by zero.
    if (aUnit == TKZVUnits::unMM || factor == 0) return KZVRound3(value);
    double rounded = 0;
    // A value that survives both the float and the double conversion is preferred. If nine
    // decimals cannot do that, double alone is enough, as KZVJsonCoord reads that way; Shortest
    // takes what is left, such as values that need more decimals.
    if (Rounded(value, aUnit, aBase, ReadsBackBothWays, rounded) ||
        Rounded(value, aUnit, aBase, ReadsBackThroughDouble, rounded))
        return rounded;
    return Shortest(value, aUnit, aBase, ReadsBackThroughDouble);
}

void KZVPutLength(TJsonWriter& aWriter, std::string_view aKey, int64_t aBase, TKZVUnits aUnit) {
    aWriter.PutFloat(aKey, KZVLengthValue(aBase, aUnit));
}

int64_t KZVJsonCoord(const TJson& aObject, std::string_view aKey, TKZVUnits aUnit) {
    return KZVUnitDoubleToBase(aUnit, KZVJson::Float(aObject, aKey));
}

int32_t KZVJsonLength(const TJson& aObject, std::string_view aKey, TKZVUnits aUnit) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // Clamped before the cast, which would otherwise wrap: 3000000000 base units become
    // 2147483647.
    return static_cast<int32_t>(std::clamp(KZVJsonCoord(aObject, aKey, aUnit), lo, hi));
}
