/*
 * Wraps PCRE2's 16-bit library, compiling in the constructor and copying the groups of the first
 * match out as strings with their positions.
 */
#include "platform/regex.h"

#include "platform/exceptions.h"

// Must precede the include: it selects the 16-bit functions, whose offsets then count the same
// units as QString indexes.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

struct TRegEx::TCode {
    pcre2_code* Code = nullptr;
    ~TCode() { pcre2_code_free(Code); }
};

namespace {

PCRE2_SPTR16 Units(const QString& aText) { return reinterpret_cast<PCRE2_SPTR16>(aText.utf16()); }

}  // namespace

TRegEx::TRegEx(const QString& aPattern) : fCode(std::make_unique<TCode>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    fCode->Code = pcre2_compile(Units(aPattern), PCRE2_SIZE(aPattern.size()), 0, &error, &offset, nullptr);
    if (!fCode->Code) {
        PCRE2_UCHAR16 message[256];
        pcre2_get_error_message(error, message, 256);
        throw Exception(QStringLiteral("Regular expression error at %1: %2")
                            .arg(offset)
                            .arg(QString::fromUtf16(reinterpret_cast<const char16_t*>(message))));
    }
}

TRegEx::~TRegEx() = default;

std::vector<TRegExGroup> TRegEx::Match(const QString& aSubject) const {
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(fCode->Code, nullptr), &pcre2_match_data_free);
    const int rc = pcre2_match(fCode->Code, Units(aSubject), PCRE2_SIZE(aSubject.size()), 0, 0, data.get(), nullptr);
    // No match and a failed match both return the empty list.
    if (rc <= 0) return {};
    uint32_t count = 0;
    pcre2_pattern_info(fCode->Code, PCRE2_INFO_CAPTURECOUNT, &count);
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    std::vector<TRegExGroup> groups;
    for (uint32_t i = 0; i <= count; ++i) {
        const PCRE2_SIZE start = ovector[2 * i];
        // rc is one more than the highest group set. For (a)|(b) on "a" it is 2, so group 2 gets
        // an empty entry and the list keeps one entry per group.
        if (int(i) >= rc || start == PCRE2_UNSET) {
            groups.push_back({});
            continue;
        }
        const auto from = qsizetype(start);
        groups.push_back({aSubject.mid(from, qsizetype(ovector[2 * i + 1] - start)), from});
    }
    return groups;
}
