/*
 * Turns a double into text, either through a number pattern of sections split by ';' or in a
 * general form of up to 15 significant digits. The absolute value becomes decimal digits and a
 * point position, and rounding works on those digits. The pattern is parsed into tokens, a section
 * is chosen by sign and by whether the first section would show zero, and rendering walks its
 * tokens to place the digits. The decimal holds no sign, so the minus is added outside it, and NaN
 * and infinities must be handled before it is built.
 */
#include "platform/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A non-negative decimal 0.d1d2...dk × 10^point, taken from the shortest text
// that reads back to the double, so that 2.675 rounds as written.
struct TDecimal {
    std::string digits;  // no leading or trailing zeros; empty for zero
    int point = 0;

    // Drops the sign. The value must be finite, since the text of an infinity or NaN has no
    // exponent to parse.
    static TDecimal Of(double value) {
        TDecimal d;
        char buffer[64];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific).ptr;
        const std::string text(buffer, end);
        const auto e = text.find('e');
        for (char c : text.substr(0, e))
            if (c != '.') d.digits += c;
        // The text has one digit before its point and this form has none, hence the + 1: 2.675
        // comes as 2.675e+00 and becomes digits "2675", point 1.
        d.point = std::stoi(text.substr(e + 1)) + 1;
        d.Trim();
        return d;
    }

    void Trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) point = 0;
    }

    // Keeps `count` leading digits, halves away from zero.
    void RoundToDigits(int count) {
        if (count >= int(digits.size())) return;
        // The value is below a tenth of the last unit kept, so it becomes zero: 0.05 to no
        // decimals has point -1 and gives count -1.
        if (count < 0) {
            digits.clear();
        } else {
            // With count 0 the first digit still decides: 0.5 to no decimals loses its 5, has no
            // digit left to raise and becomes "1" with point 1.
            const bool up = digits[std::size_t(count)] >= '5';
            digits.resize(std::size_t(count));
            if (up) {
                int i = count - 1;
                // The carry runs left through nines, and past the first digit it puts a new 1 in
                // front: 9.99 to one decimal goes from "999" to "00" to "100" with point 2,
                // trimmed to "1", which is 10.
                for (; i >= 0 && digits[std::size_t(i)] == '9'; --i) digits[std::size_t(i)] = '0';
                if (i >= 0) {
                    ++digits[std::size_t(i)];
                } else {
                    digits.insert(digits.begin(), '1');
                    ++point;
                }
            }
        }
        Trim();
    }
    // Point plus decimals is the number of digits to keep: 2.675 to two decimals keeps 3 of "2675"
    // and gives 2.68.
    void RoundToDecimals(int decimals) { RoundToDigits(point + decimals); }
    void TruncateToDigits(int count) {
        if (count < int(digits.size())) digits.resize(std::size_t(std::max(count, 0)));
        Trim();
    }
    // Beyond the largest double.
    bool Overflows() const {
        // from_chars reports the same error for a value too small for a double, so this answers
        // rightly only when point is known to be large.
        const std::string text = "0." + digits + 'e' + std::to_string(point);
        double v = 0;
        return std::from_chars(text.data(), text.data() + text.size(), v).ec == std::errc::result_out_of_range;
    }

    bool IsZero() const { return digits.empty(); }
    char Digit(int index) const {  // index 0 is the digit just right of the point
        // Places outside the stored digits read as zero, which restores what Trim took off: "12"
        // with point 4 gives 1200, and "5" with point -1 gives the fraction 05.
        return index >= 0 && index < int(digits.size()) ? digits[std::size_t(index)] : '0';
    }
    std::string IntegerDigits() const {
        std::string s;
        for (int i = 0; i < point; ++i) s += Digit(i);
        return s;
    }
    std::string FractionDigits(int count) const {
        std::string s;
        for (int i = 0; i < count; ++i) s += Digit(point + i);
        return s;
    }
};

QString SpecialText(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// One section of a number pattern.
struct TSection {
    enum class Kind { Digit, Point, Literal, Exponent };
    struct Token {
        Kind kind;
        QString text;  // the placeholder character, the literal, or "E+"
        int expDigits = 0;
    };
    std::vector<Token> tokens;
    bool thousands = false;
    bool scientific = false;

    int CountDigits(bool afterPoint) const {
        int n = 0;
        bool seenPoint = false;
        for (const Token& t : tokens) {
            if (t.kind == Kind::Point) seenPoint = true;
            if (t.kind == Kind::Exponent) break;
            if (t.kind == Kind::Digit && seenPoint == afterPoint) ++n;
        }
        return n;
    }
    // Integer placeholders from the first '0' on, and fraction placeholders
    // up to the last '0', always show a digit.
    int Mandatory(bool afterPoint) const {
        int index = 0, mandatory = 0;
        bool seenPoint = false;
        for (const Token& t : tokens) {
            if (t.kind == Kind::Point) seenPoint = true;
            if (t.kind == Kind::Exponent) break;
            if (t.kind != Kind::Digit || seenPoint != afterPoint) continue;
            ++index;
            // A later '0' overwrites the count, so the last one decides: .0#0# gives 3.
            if (t.text == u'0' && afterPoint) mandatory = index;
            // Counts from the first '0' to the point: #,##0 has it at index 4 of 4, so 1 digit
            // must show; 0## has it at 1 of 3, so 3 must.
            if (t.text == u'0' && !afterPoint) return CountDigits(false) - index + 1;
        }
        return mandatory;
    }
    bool Empty() const { return tokens.empty(); }
};

std::vector<TSection> ParsePattern(const QString& pattern) {
    std::vector<TSection> sections(1);
    bool seenPoint = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        TSection& s = sections.back();
        const QChar c = pattern[i];
        auto literal = [&s](const QString& text) {
            if (!s.tokens.empty() && s.tokens.back().kind == TSection::Kind::Literal)
                s.tokens.back().text += text;
            else
                s.tokens.push_back({TSection::Kind::Literal, text});
        };
        if (c == u';') {
            sections.emplace_back();
            seenPoint = false;
        } else if (c == u'\'' || c == u'"') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            literal(pattern.mid(i + 1, end - i - 1));
            i = end;
        } else if ((c == u'0' || c == u'#') && !s.scientific) {
            s.tokens.push_back({TSection::Kind::Digit, QString(c)});
        } else if (c == u'.' && !seenPoint && !s.scientific) {
            seenPoint = true;
            s.tokens.push_back({TSection::Kind::Point, QString(c)});
        } else if (c == u',' && !s.scientific) {
            // The comma leaves no token: anywhere before the exponent, it turns on grouping for
            // the whole section.
            s.thousands = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < pattern.size() &&
                   (pattern[i + 1] == u'+' || pattern[i + 1] == u'-') && !s.scientific) {
            TSection::Token t{TSection::Kind::Exponent, pattern.mid(i, 2)};
            i += 2;
            while (i < pattern.size() && pattern[i] == u'0' && t.expDigits < 4) ++t.expDigits, ++i;
            // The scan stops one past the last zero it took, and the for loop steps on by itself.
            --i;
            s.scientific = true;
            s.tokens.push_back(t);
        } else {
            // A second point, an E without a sign after it, and any 0, #, point or comma behind
            // the exponent end up here as text.
            literal(QString(c));
        }
    }
    return sections;
}

// Integer digits with thousands separators, placed into the integer
// placeholders from the right; the leftmost takes any extra digits.
QString Render(const TSection& section, const std::string& intDigits, const std::string& fracDigits,
               const QString& exponent) {
    const int intSlots = section.CountDigits(false);
    const int length = int(intDigits.size());
    auto digitsText = [&](int from, int to) {
        QString s;
        for (int i = std::max(from, 0); i < to; ++i) {
            s += QChar(intDigits[std::size_t(i)]);
            // A comma follows a digit when whole groups of three remain to its right: in 1234567,
            // after the 1 and the 4.
            const int fromRight = length - i - 1;
            if (section.thousands && fromRight > 0 && fromRight % 3 == 0) s += u',';
        }
        return s;
    };
    QString out;
    int slot = 0;
    int fracIndex = 0;
    bool seenPoint = false;
    // Without integer placeholders the digits stand before the point.
    bool intPending = intSlots == 0;
    auto flushIntegerWithoutSlots = [&]() {
        if (intPending) out += digitsText(0, length), intPending = false;
    };
    for (const TSection::Token& t : section.tokens) {
        switch (t.kind) {
            case TSection::Kind::Digit:
                if (!seenPoint) {
                    // Slots count from the right: 12345 in 00-00 gives the first slot from = 1, so
                    // it takes digits 0 and 1, and the result is 123-45. With too few digits, from
                    // is negative and the slot stays blank.
                    const int from = length - (intSlots - slot);
                    out += slot == 0 ? digitsText(0, from + 1) : digitsText(from, from + 1);
                    ++slot;
                } else if (fracIndex < int(fracDigits.size())) {
                    out += QChar(fracDigits[std::size_t(fracIndex++)]);
                }
                break;
            case TSection::Kind::Point:
                flushIntegerWithoutSlots();
                seenPoint = true;
                if (!fracDigits.empty()) out += u'.';
                break;
            case TSection::Kind::Exponent:
                flushIntegerWithoutSlots();
                out += exponent;
                break;
            case TSection::Kind::Literal: out += t.text; break;
        }
    }
    // Digits are still waiting here if the section has no integer placeholder, point or exponent.
    // For a fixed-form zero they are empty, so a section of quoted text alone shows just that
    // text.
    flushIntegerWithoutSlots();
    return out;
}

// Drops trailing fraction zeros that stand in optional placeholders.
std::string FractionShown(TDecimal d, const TSection& section) {
    const int decimals = section.CountDigits(true);
    std::string frac = d.FractionDigits(decimals);
    // 2.5 in 0.0## starts as "500" and ends as "5", since one place is mandatory.
    const int mandatory = section.Mandatory(true);
    while (int(frac.size()) > mandatory && frac.back() == '0') frac.pop_back();
    return frac;
}

std::string PadLeft(std::string s, int width) {
    if (int(s.size()) < width) s.insert(0, std::size_t(width - int(s.size())), '0');
    return s;
}

QString FormatFixed(const TSection& section, TDecimal d) {
    // Must come before the integer digits are taken, as a carry can add one: 9.99 in 0.0 shows as
    // 10.0.
    d.RoundToDecimals(section.CountDigits(true));
    std::string intDigits = PadLeft(d.IntegerDigits(), section.Mandatory(false));
    return Render(section, intDigits, FractionShown(d, section), {});
}

// The mantissa shows as many integer digits as the pattern has placeholders.
QString FormatScientific(const TSection& section, TDecimal d) {
    const int intDigits = std::max(section.CountDigits(false), 1);
    d.RoundToDigits(intDigits + section.CountDigits(true));
    // Taken after rounding so that a carry counts: 9.999 in 0.00E+00 becomes "1" with point 2, so
    // the exponent is 1 and the text 1.00E+01.
    const int exponent = d.IsZero() ? 0 : d.point - intDigits;
    if (!d.IsZero()) d.point = intDigits;
    // Dereferenced without a check, because the parser sets scientific only together with an
    // Exponent token.
    const TSection::Token& e =
        *std::find_if(section.tokens.begin(), section.tokens.end(),
                      [](const TSection::Token& t) { return t.kind == TSection::Kind::Exponent; });
    QString expText = e.text.left(1);
    if (exponent < 0)
        expText += u'-';
    else if (e.text[1] == u'+')
        expText += u'+';
    expText += QString::fromStdString(PadLeft(std::to_string(std::abs(exponent)), e.expDigits));
    // Zero has no digits, so its 0 is supplied here even when the placeholders are all '#'.
    const std::string intText = d.IsZero() ? PadLeft("0", section.Mandatory(false)) : d.IntegerDigits();
    return Render(section, intText, FractionShown(d, section), expText);
}

QString FormatSection(const TSection& section, const TDecimal& d) {
    return section.scientific ? FormatScientific(section, d) : FormatFixed(section, d);
}

// The value as the section would show it, to tell zero from non-zero.
bool RoundsToZero(const TSection& section, TDecimal d) {
    // Scientific rounding keeps at least one significant digit, so it cannot turn a non-zero value
    // into zero.
    if (section.scientific) return d.IsZero();
    d.RoundToDecimals(section.CountDigits(true));
    return d.IsZero();
}

}  // namespace

QString FormatFloat(const QString& pattern, double value) {
    if (pattern.isEmpty()) return FloatToStr(value);
    if (!std::isfinite(value)) return SpecialText(value);
    const std::vector<TSection> sections = ParsePattern(pattern);
    const TDecimal d = TDecimal::Of(value);
    // The first section decides what counts as zero: -0.004 in 0.00 is shown as 0.00, without a
    // minus. An empty TDecimal is passed on, so a third section with more decimals does not bring
    // the lost digits back.
    if (RoundsToZero(sections[0], d)) {
        const bool hasZero = sections.size() >= 3 && !sections[2].Empty();
        return FormatSection(sections[hasZero ? 2 : 0], TDecimal{});
    }
    if (value < 0) {
        // This section gets the digits without a sign and has to show its own: -2.5 in 0.0;(0.0)
        // gives (2.5).
        if (sections.size() >= 2 && !sections[1].Empty()) return FormatSection(sections[1], d);
        return u'-' + FormatSection(sections[0], d);
    }
    return FormatSection(sections[0], d);
}

QString FloatToStr(double value) {
    if (!std::isfinite(value)) return SpecialText(value);
    constexpr int kPrecision = 15;
    TDecimal d = TDecimal::Of(value);
    // The full digits are kept until the range check, as cutting must start from them: the largest
    // double, 1.7976931348623157E308, would round up to 1.79769313486232E308 and is cut to
    // 1.79769313486231E308 instead.
    TDecimal rounded = d;
    rounded.RoundToDigits(kPrecision);
    // The largest doubles would round past the range and not read back.
    if (rounded.point > 308 && rounded.Overflows())
        d.TruncateToDigits(kPrecision);
    else
        d = rounded;
    // Returns ahead of the sign, so negative zero is a plain 0.
    if (d.IsZero()) return QStringLiteral("0");
    QString text = value < 0 ? QStringLiteral("-") : QString();
    const int decimals = std::max(int(d.digits.size()) - d.point, 0);
    // 999999999999999 has point 15 and is written out, while 10 to the 15th has point 16 and
    // becomes 1E15; 0.0001 is written out, while 0.00001 has point -4 and becomes 1E-5.
    if (d.point > kPrecision || d.point < -3) {
        text += QChar(d.digits[0]);
        if (d.digits.size() > 1) text += u'.' + QString::fromStdString(d.digits.substr(1));
        return text + u'E' + QString::number(d.point - 1);
    }
    const std::string intDigits = d.IntegerDigits();
    text += intDigits.empty() ? QStringLiteral("0") : QString::fromStdString(intDigits);
    if (decimals > 0) text += u'.' + QString::fromStdString(d.FractionDigits(decimals));
    return text;
}
