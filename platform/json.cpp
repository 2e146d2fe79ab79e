/*
 * Typed access to JSON value trees, and their conversion from and to text. The scalar getters and
 * the read-only containers go through Find, where a missing member and a null one look the same,
 * and each caller then supplies its own default. The Put functions and the mutable containers go
 * through Slot, which creates what is missing, so they change the tree. Parse hands the text to
 * KZVReadJson and Dump hands the tree to TJsonWriter.
 */
#include "platform/json.h"

#include "platform/exceptions.h"
#include "platform/json_reader.h"
#include "platform/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace KZVJson {

namespace {

QString KeyText(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }

// The noreturn mark lets Int end on this call without a return value.
[[noreturn]] void WrongKind(std::string_view key, const char* kind) {
    throw EJsonException(QStringLiteral("JSON value \"%1\" is not %2").arg(KeyText(key), QString::fromLatin1(kind)));
}

// The member, or null when the object lacks it (a null object reads as empty).
const TJson* Find(const TJson& object, std::string_view key) {
    if (object.is_null()) return nullptr;
    if (!object.is_object()) WrongKind(key, "inside an object");
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// The member's slot, created null when missing (a null object becomes one).
TJson& Slot(TJson& object, std::string_view key) {
    // A null object becomes an empty one here, before the type check, so a new tree can be filled
    // at once. Any other kind is refused rather than overwritten.
    if (object.is_null()) object = TJson::object();
    if (!object.is_object()) WrongKind(key, "inside an object");
    return object[std::string(key)];
}

// The ordered object keeps its members in a vector, so the returned reference may dangle once
// another key is added to the same object.
TJson& Member(TJson& object, std::string_view key, TJson::value_t kind, const char* kindName) {
    TJson& member = Slot(object, key);
    if (member.is_null()) member = TJson(kind);
    if (member.type() != kind) WrongKind(key, kindName);
    return member;
}

const TJson& Member(const TJson& object, std::string_view key, TJson::value_t kind, const char* kindName) {
    // Static because they are returned by reference and must outlive the call.
    static const TJson emptyObject = TJson::object();
    static const TJson emptyArray = TJson::array();
    const TJson* v = Find(object, key);
    if (!v) return kind == TJson::value_t::object ? emptyObject : emptyArray;
    if (v->type() != kind) WrongKind(key, kindName);
    return *v;
}

}  // namespace

TJson Parse(const QByteArray& utf8) {
    // Copying and writing a value recurse once a level.
    constexpr int kMaxDepth = 512;
    // The limit counts open containers: 512 nested arrays are read, the 513th raises
    // EJsonException.
    return KZVReadJson(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), kMaxDepth);
}

QByteArray Dump(const TJson& value, int indent) {
    TJsonWriter writer(indent);
    writer.AddValue(value);
    return writer.Data();
}

TJson& Obj(TJson& object, std::string_view key) { return Member(object, key, TJson::value_t::object, "an object"); }

TJson& Arr(TJson& object, std::string_view key) { return Member(object, key, TJson::value_t::array, "an array"); }

const TJson& Obj(const TJson& object, std::string_view key) {
    return Member(object, key, TJson::value_t::object, "an object");
}

const TJson& Arr(const TJson& object, std::string_view key) {
    return Member(object, key, TJson::value_t::array, "an array");
}

QString Str(const TJson& object, std::string_view key) {
    const TJson* v = Find(object, key);
    if (!v) return {};
    if (!v->is_string()) WrongKind(key, "a string");
    return QString::fromStdString(v->get_ref<const std::string&>());
}

int64_t Int(const TJson& object, std::string_view key) {
    const TJson* v = Find(object, key);
    if (!v) return 0;
    // Must come before the next test, which is also true for unsigned numbers: 2^63 would
    // otherwise wrap to a negative value.
    if (v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(INT64_MAX)) WrongKind(key, "a 64-bit integer");
    if (v->is_number_integer()) return v->get<int64_t>();
    if (v->is_number_float()) {
        // 5.0 gives 5. A value such as 5.5, an infinity or 1e19 falls through to the exception
        // below.
        const double d = v->get<double>();
        // 2^63 is exact as a double; the half-open range keeps the cast defined.
        if (std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<int64_t>(d);
    }
    WrongKind(key, "an integer");
}

double Float(const TJson& object, std::string_view key) {
    const TJson* v = Find(object, key);
    if (!v) return 0;
    if (!v->is_number()) WrongKind(key, "a number");
    return v->get<double>();
}

float Single(const TJson& object, std::string_view key) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Clamped while still a double, since casting a value beyond the range of float is undefined:
    // 1e300 becomes about 3.4e38.
    return static_cast<float>(std::clamp(Float(object, key), -kMax, kMax));
}

bool Bool(const TJson& object, std::string_view key) {
    const TJson* v = Find(object, key);
    if (!v) return false;
    if (!v->is_boolean()) WrongKind(key, "a Boolean");
    return v->get<bool>();
}

// Unlike the getters, this counts a member holding null as present, and a value that is not an
// object gives false instead of an exception.
bool Has(const TJson& object, std::string_view key) { return object.is_object() && object.contains(key); }

void Put(TJson& object, std::string_view key, const QString& value) { Slot(object, key) = FromString(value); }
// Without this overload a string literal would convert to bool and be stored as true.
void Put(TJson& object, std::string_view key, const char* value) { Slot(object, key) = value; }
void Put(TJson& object, std::string_view key, bool value) { Slot(object, key) = value; }
void Put(TJson& object, std::string_view key, int value) { Slot(object, key) = int64_t{value}; }
void Put(TJson& object, std::string_view key, int64_t value) { Slot(object, key) = value; }
void PutFloat(TJson& object, std::string_view key, double value) { Slot(object, key) = FromNumber(value); }
void PutSingle(TJson& object, std::string_view key, float value) { Slot(object, key) = FromSingle(value); }

// Beyond 2^53 not every whole number has its own double. Negative zero passes the test, so it is
// stored as plain 0.
bool WrittenWhole(double value) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    return std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExact;
}

TJson FromString(const QString& value) { return value.toStdString(); }

TJson FromNumber(double value) {
    // The test also keeps the cast within the range of int64_t.
    if (WrittenWhole(value)) return static_cast<int64_t>(value);
    return value;
}

TJson FromSingle(float value) {
    if (!std::isfinite(value)) return double(value);
    char buffer[32];
    // Goes through the shortest text because plain widening shows the error of the single: 0.1f
    // would become 0.10000000149011612, while the text "0.1" gives the double 0.1.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double d = 0;
    std::from_chars(buffer, end, d);
    return FromNumber(d);
}

}  // namespace KZVJson
