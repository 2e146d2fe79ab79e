#include "platform/json_reader.h"

#include "platform/exceptions.h"

#include <charconv>
#include <cstring>
#include <string>

namespace {

class TJsonReader {
public:
    TJsonReader(std::string_view aText, int aMaxDepth)
        : fBegin(aText.data()), fPos(fBegin), fEnd(fBegin + aText.size()), fMaxDepth(aMaxDepth) {}

    TJson Document() {
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        if (std::string_view(fPos, static_cast<size_t>(fEnd - fPos)).starts_with(kBom)) fPos += kBom.size();
        TJson result;
        Value(result, 0);
        SkipSpace();
        // A zero byte ends the text, as for the object model's parser.
        if (fPos != fEnd && *fPos != '\0') Fail("text after the value");
        return result;
    }

private:
    [[noreturn]] void Fail(const char* aWhat) const {
        throw EJsonException(
            QStringLiteral("Not valid JSON at byte %1: %2").arg(fPos - fBegin).arg(QLatin1String(aWhat)));
    }

    void SkipSpace() {
        while (fPos != fEnd && (*fPos == ' ' || *fPos == '\n' || *fPos == '\r' || *fPos == '\t')) ++fPos;
    }

    // Skips space, then takes aChar if it comes next.
    bool Take(char aChar) {
        SkipSpace();
        if (fPos == fEnd || *fPos != aChar) return false;
        ++fPos;
        return true;
    }

    void Value(TJson& aOut, int aDepth) {
        SkipSpace();
        if (fPos == fEnd) Fail("a value is missing");
        switch (*fPos) {
            case '{': return Object(aOut, aDepth + 1);
            case '[': return Array(aOut, aDepth + 1);
            case '"': {
                std::string text;
                String(text);
                aOut = std::move(text);
                return;
            }
            case 't': return Word("true", aOut, true);
            case 'f': return Word("false", aOut, false);
            case 'n': return Word("null", aOut, nullptr);
            default: return Number(aOut);
        }
    }

    void Enter(int aDepth) const {
        if (aDepth > fMaxDepth)
            throw EJsonException(QStringLiteral("JSON nested deeper than %1 levels").arg(fMaxDepth));
    }

    void Object(TJson& aOut, int aDepth) {
        Enter(aDepth);
        ++fPos;
        aOut = TJson::object();
        auto& members = *aOut.get_ptr<TJson::object_t*>();
        if (Take('}')) return;
        std::string key;
        do {
            SkipSpace();
            if (fPos == fEnd || *fPos != '"') Fail("a key is missing");
            key.clear();
            String(key);
            if (!Take(':')) Fail("':' is missing");
            Value(members[key], aDepth);
        } while (Take(','));
        if (!Take('}')) Fail("'}' is missing");
    }

    void Array(TJson& aOut, int aDepth) {
        Enter(aDepth);
        ++fPos;
        aOut = TJson::array();
        auto& elements = *aOut.get_ptr<TJson::array_t*>();
        if (Take(']')) return;
        do {
            elements.emplace_back();
            Value(elements.back(), aDepth);
        } while (Take(','));
        if (!Take(']')) Fail("']' is missing");
    }

    template <typename T>
    void Word(std::string_view aWord, TJson& aOut, T aValue) {
        if (!std::string_view(fPos, static_cast<size_t>(fEnd - fPos)).starts_with(aWord)) Fail("unknown word");
        fPos += aWord.size();
        aOut = aValue;
    }

    // A run of plain characters is appended at once; escapes and multi-byte
    // sequences are checked one by one.
    void String(std::string& aOut) {
        ++fPos;
        for (;;) {
            const char* run = fPos;
            while (fPos != fEnd && *fPos != '"' && *fPos != '\\' && static_cast<unsigned char>(*fPos) >= 0x20 &&
                   static_cast<unsigned char>(*fPos) < 0x80)
                ++fPos;
            aOut.append(run, fPos);
            if (fPos == fEnd) Fail("a string is not closed");
            const auto c = static_cast<unsigned char>(*fPos);
            if (c == '"') {
                ++fPos;
                return;
            }
            if (c == '\\') {
                Escape(aOut);
            } else if (c >= 0x80) {
                const char* start = fPos;
                Utf8Sequence();
                aOut.append(start, fPos);
            } else {
                Fail("a control character in a string");
            }
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes (RFC 3629).
    void Utf8Sequence() {
        const auto lead = static_cast<unsigned char>(*fPos);
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            Fail("not UTF-8");
        }
        ++fPos;
        for (int i = 0; i < more; ++i, ++fPos) {
            if (fPos == fEnd) Fail("not UTF-8");
            const auto c = static_cast<unsigned char>(*fPos);
            if (c < (i == 0 ? lo : 0x80) || c > (i == 0 ? hi : 0xBF)) Fail("not UTF-8");
        }
    }

    void Escape(std::string& aOut) {
        ++fPos;
        if (fPos == fEnd) Fail("an escape is cut short");
        switch (*fPos++) {
            case '"': aOut += '"'; return;
            case '\\': aOut += '\\'; return;
            case '/': aOut += '/'; return;
            case 'b': aOut += '\b'; return;
            case 'f': aOut += '\f'; return;
            case 'n': aOut += '\n'; return;
            case 'r': aOut += '\r'; return;
            case 't': aOut += '\t'; return;
            case 'u': break;
            default: --fPos; Fail("an unknown escape");
        }
        uint32_t code = Hex4();
        if (code >= 0xDC00 && code <= 0xDFFF) Fail("a low surrogate alone");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (fEnd - fPos < 2 || fPos[0] != '\\' || fPos[1] != 'u') Fail("a high surrogate alone");
            fPos += 2;
            const uint32_t low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate alone");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(aOut, code);
    }

    uint32_t Hex4() {
        if (fEnd - fPos < 4) Fail("an escape is cut short");
        uint32_t code = 0;
        for (int i = 0; i < 4; ++i, ++fPos) {
            const char c = *fPos;
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) Fail("not a hex digit");
            code = code * 16 + static_cast<uint32_t>(digit);
        }
        return code;
    }

    static void AppendUtf8(std::string& aOut, uint32_t aCode) {
        if (aCode < 0x80) {
            aOut += static_cast<char>(aCode);
        } else if (aCode < 0x800) {
            aOut += static_cast<char>(0xC0 | (aCode >> 6));
            aOut += static_cast<char>(0x80 | (aCode & 0x3F));
        } else if (aCode < 0x10000) {
            aOut += static_cast<char>(0xE0 | (aCode >> 12));
            aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
            aOut += static_cast<char>(0x80 | (aCode & 0x3F));
        } else {
            aOut += static_cast<char>(0xF0 | (aCode >> 18));
            aOut += static_cast<char>(0x80 | ((aCode >> 12) & 0x3F));
            aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
            aOut += static_cast<char>(0x80 | (aCode & 0x3F));
        }
    }

    int Digits() {
        const char* start = fPos;
        while (fPos != fEnd && *fPos >= '0' && *fPos <= '9') ++fPos;
        return static_cast<int>(fPos - start);
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    void Number(TJson& aOut) {
        const char* start = fPos;
        const bool negative = *fPos == '-';
        if (negative) ++fPos;
        const char* whole = fPos;
        const int wholeDigits = Digits();
        if (wholeDigits == 0 || (wholeDigits > 1 && *whole == '0')) Fail("not a number");
        bool integral = true;
        if (fPos != fEnd && *fPos == '.') {
            ++fPos;
            if (Digits() == 0) Fail("not a number");
            integral = false;
        }
        if (fPos != fEnd && (*fPos == 'e' || *fPos == 'E')) {
            ++fPos;
            if (fPos != fEnd && (*fPos == '+' || *fPos == '-')) ++fPos;
            if (Digits() == 0) Fail("not a number");
            integral = false;
        }
        if (integral) {
            if (negative) {
                int64_t value = 0;
                if (std::from_chars(start, fPos, value).ec == std::errc()) {
                    aOut = value;
                    return;
                }
            } else {
                uint64_t value = 0;
                if (std::from_chars(start, fPos, value).ec == std::errc()) {
                    aOut = value;
                    return;
                }
            }
        }
        double value = 0;
        if (std::from_chars(start, fPos, value).ec == std::errc()) {
            aOut = value;
            return;
        }
        if (!Underflows(start, fPos)) Fail("a number beyond the range of a double");
        aOut = negative ? -0.0 : 0.0;
    }

    // Whether an out-of-range number is too small rather than too large: the
    // power of ten of its first significant digit is negative.
    static bool Underflows(const char* aBegin, const char* aEnd) {
        const char* p = aBegin + (*aBegin == '-');
        int64_t power = -1;
        if (*p != '0') {
            for (; p != aEnd && *p >= '0' && *p <= '9'; ++p) ++power;
        } else {
            p += (p + 1 != aEnd && p[1] == '.') ? 2 : 1;
            for (; p != aEnd && *p == '0'; ++p) --power;
        }
        while (p != aEnd && *p != 'e' && *p != 'E') ++p;
        if (p == aEnd) return power < 0;
        ++p;
        const bool minus = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        int64_t exponent = 0;
        for (; p != aEnd; ++p)
            if (exponent < INT64_MAX / 100) exponent = exponent * 10 + (*p - '0');
        return power + (minus ? -exponent : exponent) < 0;
    }

    const char* fBegin;
    const char* fPos;
    const char* fEnd;
    int fMaxDepth;
};

}  // namespace

TJson KZVReadJson(std::string_view aText, int aMaxDepth) { return TJsonReader(aText, aMaxDepth).Document(); }
