#include "core/kzv_units.h"

#include "core/kzv_round.h"
#include "platform/exceptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

struct TUnitInfo {
    int64_t Factor;
    std::string_view Name;
    std::string_view ShortName;
};

constexpr std::array<TUnitInfo, 7> kUnits{{
    {1000, "mm", "mm"},
    {KZVBasePerInch, "inch", "inch"},
    {10000, "cm", "cm"},
    {100000, "dm", "mm"},
    {1000000, "m", "mm"},
    {304800, "ft", "mm"},
    {914400, "yd", "mm"},
}};

// A unit cast from an integer may lie outside the table: no factor, no name.
constexpr TUnitInfo kNoUnit{0, "", ""};

const TUnitInfo& Unit(TKZVUnits unit) {
    const auto index = static_cast<size_t>(unit);
    return index < kUnits.size() ? kUnits[index] : kNoUnit;
}

}  // namespace

int64_t KZVUnitFactor(TKZVUnits unit) { return Unit(unit).Factor; }

float KZVBaseToUnit(TKZVUnits unit, int64_t value) {
    const int64_t factor = KZVUnitFactor(unit);
    if (factor == 0) return 0;
    return static_cast<float>(static_cast<double>(value) / static_cast<double>(factor));
}

void KZVCheckCoords(std::initializer_list<int64_t> aValues) {
    for (int64_t v : aValues)
        if (!KZVCoordFits(v)) throw Exception(QStringLiteral("A new item lies outside the drawing"));
}

int64_t KZVUnitToBase(TKZVUnits unit, float value) { return KZVUnitDoubleToBase(unit, static_cast<double>(value)); }

int64_t KZVUnitDoubleToBase(TKZVUnits unit, double value) {
    return KZVRound(value * static_cast<double>(KZVUnitFactor(unit)));
}

float KZVBaseToMM(int64_t value) { return KZVBaseToUnit(TKZVUnits::unMM, value); }

int64_t KZVMMToBase(float value) { return KZVUnitToBase(TKZVUnits::unMM, value); }

int32_t KZVUnitToBase32(TKZVUnits unit, float value) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(KZVUnitToBase(unit, value), lo, hi));
}

int32_t KZVMMToBase32(float value) { return KZVUnitToBase32(TKZVUnits::unMM, value); }

QString KZVUnitName(TKZVUnits unit, bool shortName) {
    const std::string_view name = shortName ? Unit(unit).ShortName : Unit(unit).Name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

int32_t KZVRoundHalfUp(float value) {
    const float whole = std::trunc(value);
    return static_cast<int32_t>(whole) + (value - whole >= 0.5f ? 1 : 0);
}

// Exact difference against the exact tolerance: 0.0001f itself lies below 0.0001.
bool KZVSameFloat(float a, float b) { return std::fabs(static_cast<double>(a) - static_cast<double>(b)) < 0.0001; }

bool KZVIsBetween(int64_t value, int64_t bound1, int64_t bound2) {
    return bound1 <= bound2 ? (value >= bound1 && value <= bound2) : (value >= bound2 && value <= bound1);
}

double KZVBaseLength(int64_t dx, int64_t dy) {
    // 64-bit squares overflow beyond about 3 km.
    const __int128 sum = static_cast<__int128>(dx) * dx + static_cast<__int128>(dy) * dy;
    return std::sqrt(static_cast<double>(sum));
}

int64_t KZVBaseDistance(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const int64_t dx = x2 - x1;
    const int64_t dy = y2 - y1;
    if (dx == 0) return std::llabs(dy);
    if (dy == 0) return std::llabs(dx);
    return KZVRound(KZVBaseLength(dx, dy));
}

double KZVBaseToPixels(int64_t value, int32_t dpi, int32_t scale) {
    const __int128 product = static_cast<__int128>(value) * dpi;
    return static_cast<double>(product) / static_cast<double>(int64_t{scale} * KZVBasePerInch);
}

double KZVMMToPixels(double mm, int32_t dpi) { return mm * dpi / KZVMMPerInch; }

int64_t KZVPixelsToBase(double pixels, int32_t dpi) {
    return KZVRound(pixels * static_cast<double>(KZVBasePerInch) / dpi);
}

int32_t KZVScaleDPI(int32_t size, int32_t dpi) {
    if (dpi == 96) return size;
    return static_cast<int32_t>(KZVRound(static_cast<double>(int64_t{size} * dpi) / 96.0));
}

namespace {

// The grid step comes from the user's settings; 0 would divide by zero.
void CheckGridStep(int32_t step) {
    if (step <= 0) throw ERangeError(QStringLiteral("Grid step %1 is not positive").arg(step));
}

}  // namespace

int64_t KZVSnapRound(int32_t step, int64_t value) {
    CheckGridStep(step);
    int64_t q = value / step;
    if (value % step > step / 2) ++q;
    return q * step;
}

int64_t KZVGridStep(int32_t step, bool up, int64_t value) {
    return std::max<int64_t>(value + KZVMoveOntoNextGridLine(step, up, value, value), 0);
}

int64_t KZVMoveOntoNextGridLine(int32_t step, bool up, int64_t aFrom, int64_t aValue) {
    CheckGridStep(step);
    // The line at or below the value, negatives too: the next one up from
    // just below 0 is 0, not the line after it.
    const bool onLine = aValue % step == 0;
    int64_t q = aValue / step - (aValue < 0 && !onLine ? 1 : 0);
    if (up)
        ++q;
    else if (onLine)
        --q;
    int64_t line = q * step;
    if (!up) line = std::max(line, std::min<int64_t>(aFrom, 0));
    return line - aFrom;
}

namespace {

// Digits after the blanks and plus sign the conversion accepts: a number,
// however many bits it needs.
bool IsDecimal(const QString& text) {
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(u'+')) digits = digits.mid(1);
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isDigit);
}

}  // namespace

uint32_t KZVStrToCardinal(const QString& text) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    if (!ok && !IsDecimal(text)) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    if (!ok || value > std::numeric_limits<uint32_t>::max())
        throw EConvertError(QStringLiteral("StrToCardinal invalid value"));
    return static_cast<uint32_t>(value);
}
