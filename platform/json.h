#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

// The JSON object model of the label files: an ordered object keeps the
// order in which its keys were first written.
using TJson = nlohmann::ordered_json;

// Reading follows the model's lenient rules: a missing object or array member
// is created empty, a missing (or null) scalar reads as 0, false or "". A value
// of the wrong kind raises EJsonException naming the key. Int accepts a float
// with an integral value; Float accepts integers.
namespace KZVJson {

// Parses a text (UTF-8); raises EJsonException when it is not JSON.
TJson Parse(const QByteArray& utf8);
// Serialises as UTF-8; indent < 0 writes one line.
QByteArray Dump(const TJson& value, int indent = 2);

TJson& Obj(TJson& object, std::string_view key);              // created empty when missing
TJson& Arr(TJson& object, std::string_view key);              // created empty when missing
const TJson& Obj(const TJson& object, std::string_view key);  // empty object when missing
const TJson& Arr(const TJson& object, std::string_view key);  // empty array when missing

QString Str(const TJson& object, std::string_view key);
int64_t Int(const TJson& object, std::string_view key);
double Float(const TJson& object, std::string_view key);
bool Bool(const TJson& object, std::string_view key);
// An integer for a field of type T: a number beyond T's range reads as the
// nearest bound instead of wrapping (65540 for a 16-bit field gives 32767).
// A number for a single-precision field: beyond its range it reads as the
// largest single of that sign.
float Single(const TJson& object, std::string_view key);
template <std::integral T>
T IntSaturated(const TJson& object, std::string_view key) {
    constexpr auto lo = static_cast<int64_t>(std::numeric_limits<T>::min());
    constexpr auto hi = static_cast<int64_t>(std::min<uint64_t>(std::numeric_limits<T>::max(), INT64_MAX));
    return static_cast<T>(std::clamp(Int(object, key), lo, hi));
}
bool Has(const TJson& object, std::string_view key);

// Writing: the one place that decides how numbers look in the files.
void Put(TJson& object, std::string_view key, const QString& value);
void Put(TJson& object, std::string_view key, const char* value);
void Put(TJson& object, std::string_view key, bool value);
void Put(TJson& object, std::string_view key, int value);
void Put(TJson& object, std::string_view key, int64_t value);
// A double is written with the shortest text that reads back to it; a whole
// value up to 2^53 as an integer (5), large and small ones an exponent
// (1e+20, 1e-07); NaN and infinities are written as null (read back as 0).
void PutFloat(TJson& object, std::string_view key, double value);
// A single is written with the shortest text that reads back to the same single.
void PutSingle(TJson& object, std::string_view key, float value);

// Whole numbers that a double holds exactly are written as integers (5, not 5.0).
bool WrittenWhole(double value);

// JSON values for array elements, following the same number rules.
TJson FromString(const QString& value);
TJson FromSingle(float value);
TJson FromNumber(double value);

}  // namespace KZVJson
