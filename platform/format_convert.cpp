#include "platform/exceptions.h"
#include "platform/format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

[[noreturn]] void NotA(const QString& text, const char* kind) {
    throw EConvertError(QStringLiteral("'%1' is not a valid %2 value").arg(text, QString::fromLatin1(kind)));
}

// Leading blanks, a sign, then decimal digits or hexadecimal after "$" or "0x".
bool ParseInteger(const QString& text, int64_t minimum, int64_t maximum, int64_t& value) {
    const QByteArray s = text.toLatin1();
    qsizetype i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16, ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16, i += 2;
    }
    if (i >= s.size() || s[i] == '+' || s[i] == '-') return false;
    uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.constData() + i, s.constData() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.constData() + s.size()) return false;
    if (negative ? magnitude > uint64_t(-(minimum + 1)) + 1 : magnitude > uint64_t(maximum)) return false;
    value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return true;
}

// The power of ten of the first significant digit of a valid unsigned number
// text, clamped far outside the range of a double.
int64_t DecimalOrder(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    int64_t order = first < point ? int64_t(point - first) - 1 : -int64_t(first - point);
    if (e != std::string_view::npos) {
        std::string_view exponent = text.substr(e + 1);
        const bool negative = exponent.front() == '-';
        if (exponent.front() == '+' || negative) exponent.remove_prefix(1);
        int64_t power = 0;
        if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), power).ec != std::errc())
            power = 1'000'000'000;
        order += negative ? -std::min<int64_t>(power, 1'000'000'000) : std::min<int64_t>(power, 1'000'000'000);
    }
    return order;
}

// Blanks around [sign] digits [. digits] [E [sign] digits]; '.' is the separator.
bool ParseFloat(const QString& text, double& value) {
    const QByteArray s = text.trimmed().toLatin1();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const qsizetype start = i;
    int digits = 0;
    auto skipDigits = [&]() {
        int n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++n;
        return n;
    };
    digits += skipDigits();
    if (i < s.size() && s[i] == '.') ++i, digits += skipDigits();
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (skipDigits() == 0) return false;
    }
    if (i != s.size()) return false;
    double magnitude = 0;
    if (std::from_chars(s.constData() + start, s.constData() + s.size(), magnitude).ec != std::errc()) {
        // Out of range: too small reads as 0, too large is no value.
        if (DecimalOrder(std::string_view(s.constData() + start, std::size_t(s.size() - start))) > 0) return false;
        magnitude = 0;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

QString Trim(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 0x20) ++first;
    while (last > first && text[last - 1].unicode() <= 0x20) --last;
    return text.mid(first, last - first);
}

bool TryStrToInt(const QString& text, int32_t& value) {
    int64_t v = 0;
    if (!ParseInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)) return false;
    value = int32_t(v);
    return true;
}

bool TryStrToInt64(const QString& text, int64_t& value) {
    return ParseInteger(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value);
}

bool TryStrToFloat(const QString& text, double& value) { return ParseFloat(text, value); }

int32_t StrToInt(const QString& text) {
    int32_t v = 0;
    if (!TryStrToInt(text, v)) NotA(text, "integer");
    return v;
}

int64_t StrToInt64(const QString& text) {
    int64_t v = 0;
    if (!TryStrToInt64(text, v)) NotA(text, "integer");
    return v;
}

double StrToFloat(const QString& text) {
    double v = 0;
    if (!TryStrToFloat(text, v)) NotA(text, "floating point");
    return v;
}
