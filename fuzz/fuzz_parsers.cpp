/*
 * Checks the number and date routines on fuzz input. The first byte selects one of six cases:
 * three compare a raising parser with its trying twin and print the number back, two only run a
 * formatter, and the last encodes a date-time and decodes it again. A conversion error is a normal
 * refusal where it is caught; other exceptions leave the target.
 */
#include "fuzz/fuzz_check.h"
#include "platform/exceptions.h"
#include "platform/format.h"

#include <cmath>
#include <cstring>

namespace {

double DoubleOf(const uint8_t* aData, size_t aSize) {
    double value = 0;
    // Copying avoids an unaligned read, and the limit leaves missing bytes zero. The result can be
    // any bit pattern, NaN included.
    std::memcpy(&value, aData, std::min(aSize, sizeof value));
    return value;
}

// Parses aText; a number it gives prints as a text that parses to the same number.
template <typename T>
void CheckNumber(const QString& aText, bool (*aTry)(const QString&, T&), T (*aParse)(const QString&),
                 QString (*aPrint)(T)) {
    T value{};
    const bool parsed = aTry(aText, value);
    try {
        const T raised = aParse(aText);
        // NaN differs from itself, so two NaN results count as equal through the second half.
        FuzzCheck(parsed && (raised == value || (raised != raised && value != value)),
                  "the raising parser accepts a text that the trying parser refuses", aText.toUtf8());
    } catch (const EConvertError&) {
        FuzzCheck(!parsed, "the raising parser refuses a text that the trying parser accepts", aText.toUtf8());
        return;
    }
    if (!parsed) return;
    const QString printed = aPrint(value);
    T again{};
    FuzzCheck(aTry(printed, again), "a printed number does not parse", aText.toUtf8(), printed.toUtf8());
    // Compares texts, not values, so digits lost in printing and NaN do no harm: "007" gives 7,
    // prints "7", and must print "7" again.
    FuzzCheck(aPrint(again) == printed, "a printed number parses to another number", printed.toUtf8(),
              aPrint(again).toUtf8());
}

// These wrappers give CheckNumber one plain function per type to point to.
QString PrintInt(int32_t aValue) { return QString::number(aValue); }
QString PrintInt64(int64_t aValue) { return QString::number(aValue); }
QString PrintFloat(double aValue) { return FloatToStr(aValue); }

}  // namespace

// Input: the parser byte, then an 8-byte number for the formatters, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    // One selector byte and eight number bytes; with exactly 9 the text is empty.
    if (aSize < 9) return 0;
    const double number = DoubleOf(aData + 1, 8);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(aData + 9), static_cast<qsizetype>(aSize - 9));
    switch (aData[0] % 6) {
        case 0: CheckNumber<int32_t>(text, TryStrToInt, StrToInt, PrintInt); break;
        case 1: CheckNumber<int64_t>(text, TryStrToInt64, StrToInt64, PrintInt64); break;
        case 2: CheckNumber<double>(text, TryStrToFloat, StrToFloat, PrintFloat); break;
        // The result is dropped; the case only shows that formatting returns.
        case 3: FormatFloat(text, number); break;
        case 4: try { FormatDateTime(text, number);
            } catch (const EConvertError&) {
            }
            break;
        case 5: {
            int parts[7]{};
            // Reads the seven parts from byte 1 on, across the number and the text. A 9-byte input
            // fills only year and month, and the rest stay 0.
            std::memcpy(parts, aData + 1, std::min(aSize - 1, sizeof parts));
            try {
                const TDateTime value =
                    EncodeDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]);
                int y, mo, d, h, mi, s, ms;
                DecodeDateTime(value, y, mo, d, h, mi, s, ms);
                // Reached only when the encoder took the parts, so it must not have normalized
                // them: a day 31 that came back as day 1 of the next month would fail.
                FuzzCheck(y == parts[0] && mo == parts[1] && d == parts[2] && h == parts[3] && mi == parts[4] &&
                              s == parts[5] && ms == parts[6],
                          "a date-time does not decode to its parts", DateTimeToStr(value).toUtf8());
            } catch (const EConvertError&) {
            }
            break;
        }
    }
    return 0;
}
