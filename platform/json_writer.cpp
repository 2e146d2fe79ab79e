/*
 * Appends JSON text to one string as the calls arrive. A stack of levels records for each open
 * container whether it is an object and whether it is still empty, which decides the commas, line
 * breaks and closing bracket. Calls that write a value first pass through Key or Element, which
 * place the separator, and then append the value. Open pushes a level and returns a TJsonScope
 * whose destructor pops it, so scopes must end in the reverse order of their opening. AddValue
 * walks a whole tree through the same steps.
 */
#include "platform/json_writer.h"

#include "platform/exceptions.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

namespace {

// The shortest digits that read back to the double, laid out as the JSON
// object model lays out a float: plain from 1e-4 up to 15 digits before the
// point (a whole value ends in ".0"), otherwise with an exponent of two digits at least.
void AppendFloat(std::string& aText, double aValue) {
    // The scientific form separates digits from exponent: 1234.5 arrives as 1.2345e+03, giving the
    // digits 12345, k = 5 and n = 4, and the second branch writes 1234.5. The value must be
    // finite, since the text of an infinity or NaN has no 'e' to end the loop below.
    char sci[32];
    const auto end = std::to_chars(sci, sci + sizeof sci, aValue, std::chars_format::scientific).ptr;
    const char* p = sci;
    if (*p == '-') aText += *p++;
    char digits[24];
    int k = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[k++] = *p;
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so a plus is skipped.
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    const int n = exponent + 1;  // digits before the point
    constexpr int kMaxPlain = 15;
    constexpr int kMinPlain = -4;
    const std::string_view all(digits, static_cast<size_t>(k));
    // Whole values: 1e14 has n = 15 and is written with 14 zeros and ".0", while 1e15 has n = 16
    // and takes the exponent form.
    if (k <= n && n <= kMaxPlain) {
        aText.append(all).append(static_cast<size_t>(n - k), '0').append(".0");
    } else if (0 < n && n <= kMaxPlain) {
        aText.append(all.substr(0, static_cast<size_t>(n))).append(1, '.').append(all.substr(static_cast<size_t>(n)));
    } else if (kMinPlain < n && n <= 0) {
        // 0.0001 has n = -3, so three zeros go before its digit. 0.00001 has n = -4 and is written
        // as 1e-05.
        aText.append("0.").append(static_cast<size_t>(-n), '0').append(all);
    } else {
        aText += digits[0];
        if (k > 1) aText.append(1, '.').append(all.substr(1));
        aText += exponent < 0 ? "e-" : "e+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) aText += '0';
        aText += std::to_string(magnitude);
    }
}

// Text of a value tree may hold any bytes: what is not UTF-8 becomes replacement characters.
QByteArray ValidUtf8(const std::string& aText) {
    const QByteArray bytes(aText.data(), static_cast<qsizetype>(aText.size()));
    // Plain ASCII is already UTF-8 and skips the round trip through QString.
    for (const char c : aText)
        if (static_cast<unsigned char>(c) >= 0x80) return QString::fromUtf8(bytes).toUtf8();
    return bytes;
}

// The view borrows the bytes. A temporary array lives until the end of the full expression, so
// pass the view straight on and do not store it.
std::string_view View(const QByteArray& aBytes) { return {aBytes.constData(), static_cast<size_t>(aBytes.size())}; }

}  // namespace

// The count is kept, rather than a yes or no, so that a scope opened while another exception is
// already unwinding still closes normally.
TJsonScope::TJsonScope(TJsonWriter& aWriter) : fWriter(aWriter), fExceptions(std::uncaught_exceptions()) {}

// Close appends to the text and may throw, which a destructor must allow explicitly.
TJsonScope::~TJsonScope() noexcept(false) {
    if (std::uncaught_exceptions() == fExceptions) fWriter.Close();
}

TJsonWriter::TJsonWriter(int aIndent) : fIndent(aIndent) {}

QByteArray TJsonWriter::Data() const {
    assert(fLevels.empty());
    return QByteArray(fText.data(), static_cast<qsizetype>(fText.size()));
}

void TJsonWriter::Put(std::string_view aKey, const QString& aValue) {
    Key(aKey);
    String(View(aValue.toUtf8()));
}

// The text must be zero-terminated and already UTF-8: String copies bytes from 0x80 up unchecked.
void TJsonWriter::Put(std::string_view aKey, const char* aValue) {
    Key(aKey);
    String(aValue);
}

void TJsonWriter::Put(std::string_view aKey, bool aValue) {
    Key(aKey);
    fText += aValue ? "true" : "false";
}

void TJsonWriter::Put(std::string_view aKey, int aValue) { Put(aKey, int64_t{aValue}); }

void TJsonWriter::Put(std::string_view aKey, int64_t aValue) {
    Key(aKey);
    Integer(aValue);
}

// 5.0 is written as 5, 0.5 as 0.5 and 1e20 as 1e+20.
void TJsonWriter::PutFloat(std::string_view aKey, double aValue) {
    Key(aKey);
    if (KZVJson::WrittenWhole(aValue))
        Integer(static_cast<int64_t>(aValue));
    else
        Float(aValue);
}

// Takes the same way through the shortest text as KZVJson::FromSingle, so both give 0.1 for 0.1f.
void TJsonWriter::PutSingle(std::string_view aKey, float aValue) {
    if (!std::isfinite(aValue)) return PutFloat(aKey, aValue);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, aValue).ptr;
    double shortest = 0;
    std::from_chars(buffer, end, shortest);
    PutFloat(aKey, shortest);
}

// Keep the result in a named variable: a temporary scope would close the object before its members
// are written.
TJsonScope TJsonWriter::Obj(std::string_view aKey) {
    Key(aKey);
    return Open('{');
}

TJsonScope TJsonWriter::Arr(std::string_view aKey) {
    Key(aKey);
    return Open('[');
}

TJsonScope TJsonWriter::Obj() {
    Element();
    return Open('{');
}

TJsonScope TJsonWriter::Arr() {
    Element();
    return Open('[');
}

void TJsonWriter::AddValue(const TJson& aValue) {
    Element();
    Value(aValue);
}

void TJsonWriter::Key(std::string_view aKey) {
    assert(!fLevels.empty() && fLevels.back().Object);
#ifndef NDEBUG
    for (const std::string& key : fLevels.back().Keys) assert(key != aKey);
    fLevels.back().Keys.emplace_back(aKey);
#endif
    Separate();
    String(aKey);
    fText += fIndent < 0 ? ":" : ": ";
}

void TJsonWriter::Element() {
    // With nothing open, only one value may be written, as a JSON text holds a single root.
    assert(fLevels.empty() ? fText.empty() : !fLevels.back().Object);
    if (!fLevels.empty()) Separate();
}

// The comma goes before each entry but the first, so nothing has to be taken back when the
// container closes.
void TJsonWriter::Separate() {
    TLevel& level = fLevels.back();
    if (!level.Empty) fText += ',';
    level.Empty = false;
    Break();
}

void TJsonWriter::Break() {
    if (fIndent < 0) return;
    fText += '\n';
    fText.append(fLevels.size() * static_cast<size_t>(fIndent), ' ');
}

TJsonScope TJsonWriter::Open(char aBracket) {
    fText += aBracket;
    // The level must be on the stack before the scope exists, because the scope's destructor pops
    // it.
    fLevels.emplace_back(aBracket == '{');
    return TJsonScope(*this);
}

void TJsonWriter::Close() {
    // Both flags are copied first, as pop_back destroys the level. Popping before Break puts the
    // bracket at the parent's indent: with indent 2 and two levels open, elements stand at 4
    // spaces and the inner bracket at 2. An empty container stays "{}" or "[]".
    const bool object = fLevels.back().Object;
    const bool empty = fLevels.back().Empty;
    fLevels.pop_back();
    if (!empty) Break();
    fText += object ? '}' : ']';
}

// The caller has already placed the separator or key. Recurses once for each level of nesting.
void TJsonWriter::Value(const TJson& aValue) {
    switch (aValue.type()) {
        case TJson::value_t::null: fText += "null"; return;
        case TJson::value_t::boolean: fText += aValue.get<bool>() ? "true" : "false"; return;
        case TJson::value_t::number_integer: return Integer(aValue.get<int64_t>());
        // Kept apart from Integer, where values above INT64_MAX would turn negative.
        case TJson::value_t::number_unsigned: fText += std::to_string(aValue.get<uint64_t>()); return;
        // No test for whole values here: a double 5.0 in the tree is written as 5.0. Whoever
        // builds the tree chooses 5, as KZVJson::FromNumber does.
        case TJson::value_t::number_float: return Float(aValue.get<double>());
        case TJson::value_t::string: return String(View(ValidUtf8(aValue.get_ref<const std::string&>())));
        case TJson::value_t::object: {
            const TJsonScope scope = Open('{');
            for (auto it = aValue.begin(); it != aValue.end(); ++it) {
                Key(View(ValidUtf8(it.key())));
                Value(it.value());
            }
            return;
        }
        case TJson::value_t::array: {
            const TJsonScope scope = Open('[');
            for (const TJson& element : aValue) {
                Element();
                Value(element);
            }
            return;
        }
        case TJson::value_t::binary:
        case TJson::value_t::discarded: break;
    }
    throw EJsonException(QStringLiteral("A JSON value of this kind cannot be written"));
}

// Quotes, backslashes and control characters escaped as the JSON object model
// escapes them; the runs between them are copied whole.
void TJsonWriter::String(std::string_view aUtf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    fText += '"';
    // Start of the bytes not copied yet. For a"b the quote at index 1 copies a, moves run to 2 and
    // adds the escape; the b follows after the loop.
    size_t run = 0;
    for (size_t i = 0; i < aUtf8.size(); ++i) {
        const auto u = static_cast<unsigned char>(aUtf8[i]);
        if (u >= 0x20 && u != '"' && u != '\\') continue;
        fText.append(aUtf8.substr(run, i - run));
        run = i + 1;
        switch (u) {
            case '"': fText += "\\\""; break;
            case '\\': fText += "\\\\"; break;
            case '\b': fText += "\\b"; break;
            case '\t': fText += "\\t"; break;
            case '\n': fText += "\\n"; break;
            case '\f': fText += "\\f"; break;
            case '\r': fText += "\\r"; break;
            default: fText.append("\\u00").append(1, kHex[u >> 4]).append(1, kHex[u & 15]);
        }
    }
    fText.append(aUtf8.substr(run));
    fText += '"';
}

void TJsonWriter::Integer(int64_t aValue) {
    // The longest value, INT64_MIN, takes 20 characters.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, aValue).ptr;
    fText.append(buffer, static_cast<size_t>(end - buffer));
}

void TJsonWriter::Float(double aValue) {
    // JSON has no form for NaN or infinities.
    if (std::isfinite(aValue))
        AppendFloat(fText, aValue);
    else
        fText += "null";
}
