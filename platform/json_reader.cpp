#include "platform/json_reader.h"

#include "platform/exceptions.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Builds the value from RapidJSON's events, refusing nesting deeper than the
// limit before it is built.
class TJsonBuilder {
public:
    explicit TJsonBuilder(int aMaxDepth) : fMaxDepth(aMaxDepth) {}

    TJson Take() { return std::move(fRoot); }

    // Why the builder stopped the reader, if it did.
    const char* Fault() const { return fFault; }

    bool Null() { return Put(nullptr); }
    bool Bool(bool aValue) { return Put(aValue); }

    // Numbers come as checked text (RapidJSON's own conversion misrounds and
    // overruns its tables near the double range): a non-negative integer is
    // unsigned, a negative one signed, any other number a double.
    bool RawNumber(const char* aText, rapidjson::SizeType aLength, bool) {
        const char* end = aText + aLength;
        if (std::find_if(aText, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
            if (*aText == '-') {
                TJson::number_integer_t value = 0;
                if (std::from_chars(aText, end, value).ec == std::errc()) return Put(value);
            } else {
                TJson::number_unsigned_t value = 0;
                if (std::from_chars(aText, end, value).ec == std::errc()) return Put(value);
            }
        }
        double value = 0;
        if (std::from_chars(aText, end, value).ec == std::errc()) return Put(value);
        if (!Underflows(aText, end)) return Stop("a number beyond the range of a double");
        return Put(*aText == '-' ? -0.0 : 0.0);
    }

    // Not called: numbers come as text.
    bool Int(int) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint(unsigned) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }

    bool String(const char* aText, rapidjson::SizeType aLength, bool) {
        if (LoneSurrogate(aText, aLength)) return Stop("a lone surrogate escape");
        return Put(std::string(aText, aLength));
    }

    // A repeated key keeps its first place and takes the last value.
    bool Key(const char* aText, rapidjson::SizeType aLength, bool) {
        if (LoneSurrogate(aText, aLength)) return Stop("a lone surrogate escape");
        fMember = &(*fOpen.back())[std::string(aText, aLength)];
        return true;
    }

    bool StartObject() { return Open(TJson::object()); }
    bool StartArray() { return Open(TJson::array()); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

private:
    // The reader checks the UTF-8 of the text, so a surrogate in the UTF-8
    // it passes on (ED A0..BF) comes from a \u escape without its pair.
    static bool LoneSurrogate(const char* aText, size_t aLength) {
        const char* end = aText + aLength;
        for (const char* p = aText; (p = static_cast<const char*>(std::memchr(p, '\xED', size_t(end - p)))); ++p)
            if (p + 1 != end && static_cast<unsigned char>(p[1]) >= 0xA0) return true;
        return false;
    }

    // Whether a number out of the double range is too small rather than too
    // large: the power of ten of its first significant digit is negative.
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

    bool Stop(const char* aFault) {
        fFault = aFault;
        return false;
    }

    template <typename T>
    bool Put(T&& aValue) {
        Slot() = std::forward<T>(aValue);
        return true;
    }

    // The slot of the value now read: the root, the member named last, or a new element.
    TJson& Slot() {
        if (fOpen.empty()) return fRoot;
        if (!fOpen.back()->is_array()) return *fMember;
        return fOpen.back()->get_ptr<TJson::array_t*>()->emplace_back();
    }

    bool Open(TJson aContainer) {
        if (static_cast<int>(fOpen.size()) >= fMaxDepth)
            throw EJsonException(QStringLiteral("JSON nested deeper than %1 levels").arg(fMaxDepth));
        TJson& slot = Slot();
        slot = std::move(aContainer);
        fOpen.push_back(&slot);
        return true;
    }

    bool Close() {
        fOpen.pop_back();
        return true;
    }

    int fMaxDepth;
    TJson fRoot;
    std::vector<TJson*> fOpen;  // the open objects and arrays, outermost first
    TJson* fMember = nullptr;   // the slot of the key read last
    const char* fFault = nullptr;
};

}  // namespace

TJson KZVReadJson(std::string_view aText, int aMaxDepth) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const size_t start = aText.starts_with(kBom) ? kBom.size() : 0;
    // Read in place from a copy, which ends at a zero byte: so a zero byte in the text ends it too.
    // UTF-8 validation takes a sequence's tail bytes unchecked: zeros after the end hold the longest tail.
    std::string text(aText.substr(start));
    text.append(3, '\0');
    rapidjson::InsituStringStream stream(text.data());
    TJsonBuilder builder(aMaxDepth);
    rapidjson::Reader reader;
    constexpr unsigned kFlags =
        rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder); result.IsError()) {
        const char* fault = builder.Fault() ? builder.Fault() : rapidjson::GetParseError_En(result.Code());
        throw EJsonException(
            QStringLiteral("Not valid JSON at byte %1: %2").arg(start + result.Offset()).arg(QLatin1String(fault)));
    }
    return builder.Take();
}
