/*
 * Proves that the drawn symbols can be read, by sending each one through the ZXing reader and
 * comparing the bytes it returns. Data is validated, prepared, turned into a pattern and drawn as
 * a grey image, and the reader is told which format to look for. Table-driven tests share one
 * loop; GS1-128 has its own because it also checks the symbology identifier. Expected texts
 * include what the encoder adds, such as check digits and padding zeros, except where the reader
 * drops it.
 */
#include "tests/barcodes/bar_image.h"

#include "barcodes/kzv_barcode.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace {

using enum TKZVBarType;

// Bytes holds the raw content without text conversion, so characters above 127 and GS can be
// compared directly.
struct TRead {
    bool Valid = false;
    std::string Bytes;
    std::string SymbologyId;
};

struct TOptions {
    bool CheckSum = false;
    bool IgnoreParentheses = false;
};

// Validates, prepares, builds and draws a code, then reads it back with ZXing.
TRead EncodeAndRead(const QByteArray& data, TKZVBarType type, TOptions options, ZXing::DecodeHints hints) {
    // A refusal is recorded as a failure but does not stop the function, so the report also shows
    // what the reader made of the symbol.
    EXPECT_TRUE(TBarcode::IsValidCode(data, type, options.CheckSum, options.IgnoreParentheses)) << data.toStdString();
    // Needed as an output only; the check digit reaches the symbol as part of the prepared text.
    QByteArray digitCtrl;
    TKZV128AutoType auto128 = TKZV128AutoType::at128None;
    const QByteArray prepared =
        TBarcode::PrepareBarcode(data, type, options.CheckSum, options.IgnoreParentheses, false, digitCtrl, auto128);
    const QByteArray pattern = TBarcode::FillBarPattern(prepared, type, auto128, true, options.CheckSum);
    // The view handed to ZXing does not own the pixels, so the image has to stay alive until the
    // read is done.
    const TBarImage image = DrawBarPattern(pattern);
    const auto result = ZXing::ReadBarcode(
        ZXing::ImageView(image.Pixels.data(), image.Width, image.Height, ZXing::ImageFormat::Lum), hints);
    const auto& bytes = result.bytes();
    return {result.isValid(), std::string(bytes.begin(), bytes.end()), result.symbologyIdentifier()};
}

// Expected is the text as the reader reports it, which may be longer than Data by a check digit, a
// leading zero or a separator.
struct TCase {
    TKZVBarType Type;
    QByteArray Data;
    TOptions Options;
    std::string Expected;
};

// Restricts the reader to one format, so that a symbol cannot pass by being read as a different
// symbology.
ZXing::DecodeHints HintsFor(TKZVBarType type, TOptions options) {
    ZXing::DecodeHints hints;
    hints.setValidateCode39CheckSum(options.CheckSum);
    switch (type) {
        case btEAN13: return hints.setFormats(ZXing::BarcodeFormat::EAN13);
        case btEAN8: return hints.setFormats(ZXing::BarcodeFormat::EAN8);
        case btUPCA: return hints.setFormats(ZXing::BarcodeFormat::UPCA);
        case btUPCE0: return hints.setFormats(ZXing::BarcodeFormat::UPCE);
        case btCODE39: return hints.setFormats(ZXing::BarcodeFormat::Code39);
        // Without extended mode the reader would return the shift pairs of full ASCII Code 39
        // instead of the characters they stand for.
        case btCODE39EX: return hints.setFormats(ZXing::BarcodeFormat::Code39).setTryCode39ExtendedMode(true);
        case btCODE93:
        // Both Code 93 types share a format and need no further switch, since the reader resolves
        // the shift characters itself.
        case btCODE93EX: return hints.setFormats(ZXing::BarcodeFormat::Code93);
        case btCODABAR: return hints.setFormats(ZXing::BarcodeFormat::Codabar);
        case btINTER_25: return hints.setFormats(ZXing::BarcodeFormat::ITF);
        // Any type without a case of its own is searched for as Code 128, which suits the plain
        // and GS1 types alike. A new type from another family needs its own case, or its symbols
        // will not be found.
        default: return hints.setFormats(ZXing::BarcodeFormat::Code128);
    }
}

// With CheckSum set, ZXing checks the Code 39 check character and drops it.
void ExpectRoundTrips(const std::vector<TCase>& cases) {
    for (const auto& c : cases) {
        const TRead read = EncodeAndRead(c.Data, c.Type, c.Options, HintsFor(c.Type, c.Options));
        // Expectations rather than assertions, so that one bad symbol does not hide the rest of
        // the table; the data identifies the entry.
        EXPECT_TRUE(read.Valid) << c.Data.toStdString();
        EXPECT_EQ(read.Bytes, c.Expected) << c.Data.toStdString();
    }
}

// Check has the encoder work out the check digit from data without one. Under Plain the data is
// drawn as given, so EAN and UPC entries must already end in a correct digit.
constexpr TOptions Check{true, false};
constexpr TOptions Plain{false, false};

}  // namespace

// Short EAN-13 data is filled with zeros on the left before the check digit is worked out: "12345"
// sums to 33 and gets 7. UPC-E takes its digit from the long form: "0654323" stands for
// 06540000032, whose sum 3 x 7 + 13 = 34 gives 6.
TEST(LinearZXing, EanAndUpcReadBack) {
    ExpectRoundTrips({
        {btEAN13, "400638133393", Check, "4006381333931"},
        {btEAN13, "451234567890", Check, "4512345678906"},
        {btEAN13, "12345", Check, "0000000123457"},
        {btEAN13, "5901234123457", Plain, "5901234123457"},
        {btEAN8, "9638507", Check, "96385074"},
        {btEAN8, "5512345", Check, "55123457"},
        {btUPCA, "03600029145", Check, "036000291452"},
        {btUPCA, "012345678905", Plain, "012345678905"},
        {btUPCE0, "0123456", Check, "01234565"},
        // Check digit of the UPC-A number 04210000526, not of the seven short digits.
        {btUPCE0, "0425261", Check, "04252614"},
        {btUPCE0, "0654323", Check, "06543236"},
        {btUPCE0, "0110004", Check, "01100046"},
        // Number system 1: the check digit of the UPC-A number 16510000432, parities swapped.
        {btUPCE0, "1654321", Check, "16543214"},
        {btUPCE0, "16543214", Plain, "16543214"},
    });
}

// In "Z1" the values 35 and 1 add up to 36, which is the dash. "CODE39" comes back unchanged under
// Check because the reader removes the character it has verified. Codabar is expected without its
// start and stop characters.
TEST(LinearZXing, Code39FamilyReadsBack) {
    ExpectRoundTrips({
        {btCODE39, "HELLO-123", Plain, "HELLO-123"},
        {btCODE39, "A B.$/+%", Plain, "A B.$/+%"},
        {btCODE39, "CODE39", Check, "CODE39"},
        {btCODE39EX, "Hello, world!", Plain, "Hello, world!"},
        {btCODE39EX, "tab\tend~", Plain, "tab\tend~"},
        // The check character "-" stays one Code 39 character (expanded it would read "/M").
        {btCODE39EX, "Z1", Check, "Z1"},
        {btCODE39EX, "lower case", Check, "lower case"},
        {btCODE93, "TEST93", Plain, "TEST93"},
        {btCODE93, "CODE 93-$/+%", Plain, "CODE 93-$/+%"},
        {btCODE93EX, "Hello, World!", Plain, "Hello, World!"},
        {btCODE93EX, "a\x01z{}", Plain, "a\x01z{}"},
        {btCODABAR, "1234567890", Plain, "1234567890"},
        {btCODABAR, "40156$-:/.+", Plain, "40156$-:/.+"},
    });
}

// Set C fills an odd count with a zero on the left, so "12345" returns as "012345"; the automatic
// type keeps the digits as they are by changing sets. The high characters show that the reader
// undoes single and double FNC4 alike.
TEST(LinearZXing, Code128ReadsBack) {
    // clang-format off
    ExpectRoundTrips({
        {btCODE128A, "ABC-12 XYZ", Plain, "ABC-12 XYZ"},
        {btCODE128B, "Hello, World!", Plain, "Hello, World!"},
        {btCODE128C, "123456", Plain, "123456"},
        {btCODE128C, "12345", Plain, "012345"},
        // Ignored parentheses are stripped before the digits are paired.
        {btCODE128C, "(01)23", {false, true}, "0123"},
        {btCODE128AUTO, "1234", Plain, "1234"},
        {btCODE128AUTO, "12345", Plain, "12345"},
        {btCODE128AUTO, "abc", Plain, "abc"},
        {btCODE128AUTO, "1234ab", Plain, "1234ab"},
        {btCODE128AUTO, "ab123456cd", Plain, "ab123456cd"},
        {btCODE128AUTO, "ab12c", Plain, "ab12c"},
        {btCODE128AUTO, "ab1234", Plain, "ab1234"},
        {btCODE128AUTO, "\xE9", Plain, "\xE9"},
        {btCODE128AUTO, "\xC0\xC9\xCE\xD5", Plain, "\xC0\xC9\xCE\xD5"},
        {btCODE128AUTO, "ab\xE9\xE8", Plain, "ab\xE9\xE8"},
        {btCODE128AUTO, "\xC4\xD6\xDC\xDF" "ab\xE0\xE9\xEE\xF5 x", Plain, "\xC4\xD6\xDC\xDF" "ab\xE0\xE9\xEE\xF5 x"},
    });
    // clang-format on
}

// The loop is written out here because each entry must also prove the leading FNC1. In
// "(17)261231(10)ABC(21)12345(240)Z" the date has a fixed length and gets no separator, the next
// two fields each get one, and the last field ends with the symbol.
TEST(LinearZXing, Gs1128ReadsBackWithFnc1) {
    // clang-format off
    const std::vector<TCase> cases{
        {btEAN128C, "(01)12345678901231", {false, true}, "0112345678901231"},
        {btEAN128AUTO, "(01)12345678901231", {false, true}, "0112345678901231"},
        {btEAN128AUTO, "(10)ABC123", {false, true}, "10ABC123"},
        // An odd number of digits ends with Code A and the last digit.
        {btEAN128AUTO, "(01)123456789012345", {false, true}, "01123456789012345"},
        {btEAN128C, "123", Check, "1236"},
        {btEAN128A, "10ABC", Plain, "10ABC"},
        {btEAN128B, "10abc", Plain, "10abc"},
        // FNC1 (read back as GS) ends a variable-length field that another follows.
        {btEAN128AUTO, "(10)x(21)y", {false, true}, "10x\x1D" "21y"},
        {btEAN128AUTO, "(01)12345678901231(10)x", {false, true}, "011234567890123110x"},
        {btEAN128AUTO, "(17)261231(10)ABC(21)12345(240)Z", {false, true}, "1726123110ABC\x1D" "2112345\x1D" "240Z"},
        {btEAN128AUTO, "(10)123(21)4567", {false, true}, "10123\x1D" "214567"},
        {btEAN128AUTO, "(10)1234567(21)89", {false, true}, "101234567\x1D" "2189"},
        {btEAN128C, "(10)12(21)34", {false, true}, "1012\x1D" "2134"},
        {btEAN128C, "(01)12345678901231(17)261231", {false, true}, "011234567890123117261231"},
        {btEAN128C, "(01)12345678901231(10)1234(21)56", {false, true}, "0112345678901231101234\x1D" "2156"},
        {btEAN128A, "(10)AB(21)CD", {false, true}, "10AB\x1D" "21CD"},
        {btEAN128A, "(01)12345678901231(10)AB", {false, true}, "011234567890123110AB"},
        {btEAN128B, "(10)ab(21)cd", {false, true}, "10ab\x1D" "21cd"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const TRead read = EncodeAndRead(c.Data, c.Type, c.Options, HintsFor(c.Type, c.Options));
        EXPECT_TRUE(read.Valid) << c.Data.toStdString();
        EXPECT_EQ(read.Bytes, c.Expected) << c.Data.toStdString();
        // The modifier 1 is reported when FNC1 directly follows the start. That FNC1 is not part
        // of the returned bytes, so without this line a missing one would go unnoticed.
        EXPECT_EQ(read.SymbologyId, "]C1") << c.Data.toStdString();
    }
}

// The digit count must be even. "1234567" gets a zero on the left when plain, but with a check
// digit it already has eight digits and is not padded.
TEST(LinearZXing, Interleaved2Of5ReadsBack) {
    ExpectRoundTrips({
        {btINTER_25, "123456", Plain, "123456"},
        {btINTER_25, "1234567", Plain, "01234567"},
        {btINTER_25, "1234567", Check, "12345670"},
        {btINTER_25, "12345678901231", Plain, "12345678901231"},
    });
}

namespace {

// Every character code from first to last, but skip.
std::string Codes(int first, int last, int skip = -1) {
    // The counter is an int so that a range ending at 255 terminates, which a char could not do.
    // The default skip of -1 matches no character code.
    std::string text;
    for (int c = first; c <= last; ++c)
        if (c != skip) text += static_cast<char>(c);
    return text;
}

// The length is passed explicitly because the text may contain the character 0, which would
// otherwise end it.
QByteArray QBytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The lists hold finished numbers; the check digit is cut off before encoding, so the encoder has
// to arrive at it again and choose the parities from it.
TEST(LinearZXing, EveryNumberSetAndParityRowReadsBack) {
    std::vector<TCase> cases;
    // EAN-13: each leading digit selects another parity row.
    for (const char* expected :
         {"0123456789012", "1123456789011", "2123456789010", "3123456789019", "4123456789018", "5123456789017",
          "6123456789016", "7123456789015", "8123456789014", "9123456789013", "0000000000000", "9999999999994"})
        cases.push_back({btEAN13, QByteArray(expected).left(12), Check, expected});
    // UPC-E: last data digits 0 to 9 (each zero-suppression form) and check digits 0 to 9 (each parity row).
    for (const char* expected : {"03119002", "07133318", "01709425", "04849039", "06213543", "08201454", "00858861",
                                 "03399477", "07204180", "07795596"})
        cases.push_back({btUPCE0, QByteArray(expected).left(7), Check, expected});
    // Number system 1 through every parity row.
    for (const char* expected : {"10395950", "10237571", "11029472", "11267043", "10316764", "10079195", "10871096",
                                 "10000007", "10158388", "10712719"})
        cases.push_back({btUPCE0, QByteArray(expected).left(7), Check, expected});
    // With all zeros the sum is already a multiple of ten and the digit must be 0, not 10. Seven
    // nines in EAN-8 weigh 9 x 15 = 135 and give 5, eleven in UPC-A weigh 9 x 23 = 207 and give 3.
    cases.push_back({btEAN8, "0000000", Check, "00000000"});
    cases.push_back({btEAN8, "9999999", Check, "99999995"});
    cases.push_back({btUPCA, "99999999999", Check, "999999999993"});
    cases.push_back({btUPCA, "00000000000", Check, "000000000000"});
    ExpectRoundTrips(cases);
}

TEST(LinearZXing, WholeCharacterSetsReadBack) {
    // The characters stand in the order of their Code 39 values, 0 to 42. Their sum is 903 = 21 x
    // 43, so the check character of the whole set is "0".
    const std::string code39 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    // No Code 128 class holds the apostrophe.
    const std::string setA = Codes(32, 95, '\'');
    // Ends at 126 because set B draws 127 as value 0, which would read back as a space.
    const std::string setB = Codes(32, 126, '\'');
    std::string pairs;
    // Writes "00" to "99" in sequence, so each of the hundred digit pairs of set C is drawn once.
    for (int v = 0; v < 100; ++v) pairs += std::to_string(v / 10) + std::to_string(v % 10);
    // Starts after the no-break space at 160 and skips the soft hyphen at 173, as the automatic
    // type refuses both. Placed between two copies of set B further down, the run also tests the
    // way into and out of the high characters.
    const std::string high = Codes(161, 255, 173);
    ExpectRoundTrips({
        {btCODE39, QBytes(code39), Plain, code39},
        {btCODE39, QBytes(code39), Check, code39},
        {btCODE39EX, QBytes(Codes(0, 127)), Plain, Codes(0, 127)},
        {btCODE39EX, QBytes(Codes(0, 127)), Check, Codes(0, 127)},
        {btCODE93, QBytes(code39), Plain, code39},
        {btCODE93EX, QBytes(Codes(0, 127)), Plain, Codes(0, 127)},
        {btCODABAR, "0123456789-$:/.+", Plain, "0123456789-$:/.+"},
        {btCODE128A, QBytes(setA), Plain, setA},
        {btCODE128B, QBytes(setB), Plain, setB},
        {btCODE128C, QBytes(pairs), Plain, pairs},
        {btCODE128AUTO, QBytes(high), Plain, high},
        {btCODE128AUTO, QBytes(setB + high + setB), Plain, setB + high + setB},
    });
}

// Shows the order of the two additions in set C: the check digit comes first and the padding after
// it. "12" gains 3 and becomes "123", which is odd and so is drawn as "0123"; "123" gains 6 and
// needs no zero. "12345" in Interleaved 2 of 5 likewise gets either the zero or the 7, not both.
TEST(LinearZXing, ShortestAndOddLengthsReadBack) {
    ExpectRoundTrips({
        {btCODE39, "A", Plain, "A"},
        {btCODE39EX, "a", Check, "a"},
        {btCODE93, "A", Plain, "A"},
        {btCODE93EX, "a", Plain, "a"},
        {btCODABAR, "12", Plain, "12"},  // ZXing reads Codabar from two characters on
        {btCODE128A, "A", Plain, "A"},
        {btCODE128B, "a", Plain, "a"},
        {btCODE128C, "1", Plain, "01"},
        {btCODE128C, "12", Plain, "12"},
        {btCODE128C, "12", Check, "0123"},
        {btCODE128C, "123", Check, "1236"},
        {btCODE128AUTO, "1", Plain, "1"},
        {btCODE128AUTO, "12", Plain, "12"},
        {btCODE128AUTO, "123", Plain, "123"},
        {btCODE128AUTO, "1234567", Plain, "1234567"},
        // ZXing reads ITF from six digits on.
        {btINTER_25, "12345", Plain, "012345"},
        {btINTER_25, "12345", Check, "123457"},
        {btINTER_25, "000000", Plain, "000000"},
        {btINTER_25, "0123456789012345678901234567890123456789", Plain, "0123456789012345678901234567890123456789"},
    });
}
