/*
 * Compares the pattern strings of TBarcode with published figures and with strings rebuilt from
 * the rules of each symbology. Most tests pass text that already counts as prepared through a
 * small wrapper around FillBarPattern, then look at the pattern characters or at the modules they
 * expand to. FillBarData gives a pattern character its kind and width, and the position functions
 * add up such widths to place the printed digits. The inputs also cover surplus, missing and
 * unsuitable characters, which are cut off, skipped or answered with EConvertError depending on
 * the symbology.
 */
#include "tests/barcodes/bar_image.h"

#include "barcodes/kzv_barcode.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace {

using enum TKZVBarType;
using enum TKZV128AutoType;

// The text must already carry its check digit where the symbology has one, because the check sum
// flag is off here. No strategy is passed, so this does not suit the automatic Code 128 types.
QByteArray Pattern(const QByteArray& prepared, TKZVBarType type, bool showNumbers = true) {
    return TBarcode::FillBarPattern(prepared, type, at128None, showNumbers, false);
}

}  // namespace

TEST(LinearPattern, Ean13MatchesTheGs1Figure) {
    // 4512345678906: left digits in sets A B A A B B (first digit 4), right digits in set C.
    const std::string expected = std::string("101") + "0110001" + "0110011" + "0010011" + "0111101" + "0011101" +
                                 "0111001" + "01010" + "1010000" + "1000100" + "1001000" + "1110100" + "1110010" +
                                 "1010000" + "101";
    QByteArray digitCtrl;
    TKZV128AutoType auto128 = at128None;
    // The check sum flag makes PrepareBarcode append the digit: 29 from the odd places plus 3 x 25
    // from the even ones is 104, and 6 completes the next ten.
    const QByteArray prepared =
        TBarcode::PrepareBarcode("451234567890", btEAN13, true, false, false, digitCtrl, auto128);
    EXPECT_EQ(digitCtrl, "6");
    EXPECT_EQ(ModuleString(Pattern(prepared, btEAN13)), expected);
    // 3 + 42 + 5 + 42 + 3 modules: the guards and twice six digits of seven. The leading 4 has no
    // bars of its own and shows only in the choice of sets A and B.
    EXPECT_EQ(expected.size(), 95u);
}

// The weighted data sum is 33 + 82 + 135 = 250. Start A adds 103 and leaves 44, start B adds 104
// and leaves 45. Capitals have the same values in both sets, so just the start and check symbols
// differ.
TEST(LinearPattern, Code128AimMatchesIso15417) {
    // "AIM" = 33, 41, 45; check (start + 33 + 2 x 41 + 3 x 45) mod 103.
    const std::string data = std::string("10100011000") + "11000100010" + "10111011000";
    const std::string stop = "1100011101011";
    struct Case {
        TKZVBarType Type;
        std::string Modules;
    };
    const Case cases[] = {
        {btCODE128A, "11010000100" + data + "10001101110" + stop},  // start A, check 44
        {btCODE128B, "11010010000" + data + "10111011000" + stop},  // start B, check 45
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModuleString(Pattern("AIM", c.Type)), c.Modules);
        // Start, three data symbols and the check take 11 modules each and the stop takes 13: 55 +
        // 13 = 68.
        EXPECT_EQ(c.Modules.size(), 68u);
    }
}

TEST(LinearPattern, EanGuardsAreLongWithDigitsShown) {
    const QByteArray pattern = Pattern("4006381333931", btEAN13);
    // Guards of 3, 5 and 3 elements plus twelve digits of four make 59, which puts the centre
    // guard at index 27. The assertion ends the test early if the offsets below would not fit.
    ASSERT_EQ(pattern.size(), 59);
    EXPECT_TRUE(pattern.startsWith("949"));
    EXPECT_EQ(pattern.mid(27, 5), "49494");
    EXPECT_TRUE(pattern.endsWith("949"));
    const QByteArray plain = Pattern("4006381333931", btEAN13, false);
    EXPECT_TRUE(plain.startsWith("505"));
    EXPECT_EQ(plain.mid(27, 5), "05050");
    // Guard characters 9 and 4 are as wide as 5 and 0, so showing the digits changes the bar
    // height but not one module.
    EXPECT_EQ(ModuleString(pattern), ModuleString(plain));
}

TEST(LinearPattern, DrawsOnlyTheDigitsTheSymbologyHolds) {
    EXPECT_EQ(Pattern("400638133393199", btEAN13), Pattern("4006381333931", btEAN13));
    EXPECT_EQ(Pattern("0360002914521", btUPCA), Pattern("036000291452", btUPCA));
    EXPECT_EQ(Pattern("036000291452", btUPCA).size(), 59);
    EXPECT_EQ(ModuleString(Pattern("036000291452", btUPCA)).size(), 95u);
    // UPC-E: the number system digit is not drawn; with the check digit it sets the parities.
    EXPECT_NE(Pattern("04252614", btUPCE0), Pattern("14252614", btUPCE0));
    // Swapping the number system changes which parities are used, not how many elements are drawn.
    EXPECT_EQ(Pattern("14252614", btUPCE0).size(), Pattern("04252614", btUPCE0).size());
    EXPECT_NE(Pattern("04252614", btUPCE0), Pattern("04252615", btUPCE0));
    EXPECT_EQ(ModuleString(Pattern("04252614", btUPCE0)).size(), 51u);
    // Interleaved 2 of 5 draws digits in pairs, so a fifth digit without a partner is left out at
    // this stage.
    EXPECT_EQ(Pattern("12345", btINTER_25), Pattern("1234", btINTER_25));
    // The two characters above 127 have no extended Code 39 form and are skipped. The literal is
    // split because "B" is a hex digit and would join the escape before it.
    EXPECT_EQ(Pattern("A\xE9\xFF"
                      "B",
                      btCODE39EX),
              Pattern("AB", btCODE39EX));
    EXPECT_EQ(Pattern("A\xE9\xFF"
                      "B",
                      btCODE93EX),
              Pattern("AB", btCODE93EX));
}

// FillBarPattern adds the Code 93 check characters itself, unlike the EAN digit that
// PrepareBarcode appends. Weights rise from 1 at the right: T, E, S, T, 9, 3 give 464, and 464 mod
// 47 = 41; with that value in front the second sum is 617, and 617 mod 47 = 6.
TEST(LinearPattern, SymbologyFramesAndChecks) {
    struct Case {
        TKZVBarType Type;
        QByteArray Prepared;
        // The literals are cut at the joints between start, characters, gaps and stop, so a
        // mismatch can be traced to its part.
        QByteArray Expected;
    };
    // clang-format off
    const Case cases[] = {
        {btCODE39, "", "515060605" "0" "515060605"},
        {btCODE39, "*", "515060605" "0" "515060605" "0" "515060605"},
        {btCODABAR, "", "5061515" "0" "5151506"},
        {btMSI, "1", "81" "63636381" "636"},
        {btPOSTNET, "0", "51" "5151A1A1A1" "5"},
        {btCODE11, "-", "61836" "1" "61816" "1" "61836"},
        {btINDUS_25, "1", "606050" "6050505060" "605060"},
        {btMATRIX_25, "1", "705050" "60506" "0" "70505"},
        {btINTER_25, "12", "5050" "6051505061" "605"},
        // Code 93 TEST93: C = "+" (41), K = "6" (6), then stop and termination bar.
        {btCODE93, "TEST93",
         "505080" "605160" "615150" "605061" "605160" "535050" "505350" "507060" "515250" "5050805"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(Pattern(c.Prepared, c.Type), c.Expected) << c.Prepared.toStdString();
}

// These symbologies convert characters while drawing, so callers have to validate first. Text that
// is too short fails as well: "400638" runs out of digits for EAN-13. Code 128 set C differs, as
// it draws value 0 for a pair it cannot read.
TEST(LinearPattern, NonDigitWhereADigitIsReadRaises) {
    EXPECT_THROW(Pattern("X006381333931", btEAN13), EConvertError);
    EXPECT_THROW(Pattern("12A", btCODE11), EConvertError);
    EXPECT_THROW(Pattern("1.2", btMSI), EConvertError);
    EXPECT_THROW(Pattern("1 2", btPOSTNET), EConvertError);
    EXPECT_THROW(Pattern("1$", btINTER_25), EConvertError);
    EXPECT_THROW(Pattern("400638", btEAN13), EConvertError);
    EXPECT_THROW(Pattern("abc", btCODE39), EConvertError);
}

TEST(LinearPattern, FillBarDataDecodesTheAlphabet) {
    using enum TKZVDrawBar;
    using enum TKZVDrawWidth;
    struct Case {
        char Character;
        TKZVDrawBar Kind;
        TKZVDrawWidth Width;
    };
    // clang-format off
    const Case cases[] = {
        {'0', dbW, dw0},  {'1', dbW, dw1},  {'2', dbW, dw2},  {'3', dbW, dw3},  {'4', dbEW, dw0},
        {'5', dbB, dw0},  {'6', dbB, dw1},  {'7', dbB, dw2},  {'8', dbB, dw3},  {'9', dbEB, dw0},
        {'A', dbB2, dw0}, {'B', dbB2, dw1}, {'C', dbB2, dw2}, {'D', dbB2, dw3},
        // Not pattern characters: both outputs stay.
        {':', dbEB, dw2}, {'@', dbEB, dw2}, {'E', dbEB, dw2}, {'/', dbEB, dw2}, {'\xC1', dbEB, dw2},
    };
    // clang-format on
    for (const auto& c : cases) {
        // No pattern character decodes to this combination, so finding it afterwards proves that
        // neither output was written. The refused characters include the neighbours of the valid
        // ranges, and 0xC1, which would pass as "A" if its top bit were lost.
        TKZVDrawBar kind = dbEB;
        TKZVDrawWidth width = dw2;
        TBarcode::FillBarData(c.Character, width, kind);
        EXPECT_EQ(kind, c.Kind) << c.Character;
        EXPECT_EQ(width, c.Width) << c.Character;
    }
}

// Positions count from the left edge of the symbol in units of the narrow width. A centre is
// reached by adding up element widths to the middle of a digit group; the last UPC positions are
// the right end, at 95 and 51 modules.
TEST(LinearPattern, TextPositionsAreTheDigitGroupCentres) {
    float text1 = -1, text2 = -1, text3 = -1;
    TBarcode::Ean13Pos(Pattern("4006381333931", btEAN13), 1, 2, text1, text2);
    EXPECT_FLOAT_EQ(text1, 3 + 3 * 7);
    EXPECT_FLOAT_EQ(text2, 24 + 3 * 7 + 5 + 3 * 7);
    TBarcode::UPCAPos(Pattern("036000291452", btUPCA), 0.5f, 2, text1, text2, text3);
    EXPECT_FLOAT_EQ(text1, (3 + 3 * 7) * 0.5f);
    EXPECT_FLOAT_EQ(text2, (24 + 3 * 7 + 5 + 3 * 7) * 0.5f);
    EXPECT_FLOAT_EQ(text3, 95 * 0.5f);
    TBarcode::UPCEPos(Pattern("04252614", btUPCE0), 1, 2, text1, text2);
    EXPECT_FLOAT_EQ(text1, 24);
    EXPECT_FLOAT_EQ(text2, 51);
    TBarcode::Ean8Pos(Pattern("96385074", btEAN8), 1, 2, text1, text2);
    EXPECT_FLOAT_EQ(text1, 3 + 2 * 7);
    EXPECT_FLOAT_EQ(text2, 17 + 2 * 7 + 5 + 2 * 7);
    // Factor 1.5: codes 2, 3 and 4 are 1.5, 2.25 and 3 narrow widths; "1" then "6" add 3.
    TBarcode::Ean13Pos("16" + QByteArray(20, '0'), 1, 1.5f, text1, text2);
    // The first centre lies 15 elements in: two of 1.5 and thirteen of 1 make 16. Nothing is
    // rounded here, unlike in the device unit functions.
    EXPECT_FLOAT_EQ(text1, 3 + 13);
}

// A position is written once the pattern reaches it. The first centre of EAN-13 needs 15 elements
// and the second 44, so 7 elements give neither and 23 give just the first. Callers must set the
// outputs beforehand.
TEST(LinearPattern, ShortPatternLeavesLaterPositionsUnwritten) {
    float text1 = -1, text2 = -1;
    TBarcode::Ean13Pos("9495050", 1, 2, text1, text2);
    EXPECT_FLOAT_EQ(text1, -1);
    EXPECT_FLOAT_EQ(text2, -1);
    TBarcode::Ean13Pos(QByteArray("949") + QByteArray(20, '5'), 1, 2, text1, text2);
    EXPECT_FLOAT_EQ(text1, 15);
    EXPECT_FLOAT_EQ(text2, -1);
}

namespace {

// Alternating bars and spaces, bar first, from wide ("1") and narrow ("0") flags.
QByteArray FromFlags(std::string_view flags, std::string_view bars, std::string_view spaces) {
    QByteArray pattern;
    // Each of bars and spaces holds the narrow character first and the wide one second. Flags "01"
    // with "68" and "13" give "63", a narrow bar and a wide space.
    for (size_t k = 0; k < flags.size(); ++k) pattern += (k % 2 == 0 ? bars : spaces)[flags[k] == '1' ? 1 : 0];
    return pattern;
}

// The two of five elements whose weights add up to the digit (0 as 11) are set.
std::string TwoOf5(int digit, const int (&weights)[5]) {
    std::string flags(5, '0');
    // Zero borrows the sum 11, which no other digit uses. With weights 1, 2, 4, 7, 0 digit 3 is 1
    // + 2 and gives "11000", and digit 0 is 4 + 7 and gives "00110". The pair sums all differ, so
    // exactly one pair is set.
    const int target = digit == 0 ? 11 : digit;
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            if (weights[a] + weights[b] == target) flags[a] = flags[b] = '1';
    return flags;
}

}  // namespace

TEST(LinearPattern, DigitTablesFollowTheirStandards) {
    constexpr int TwoOf5Weights[5] = {1, 2, 4, 7, 0};
    constexpr int PostnetWeights[5] = {7, 4, 2, 1, 0};
    // AIM USS Code 11: elements bar first, "1" wide; digits 0 to 9, then "-", then start/stop.
    constexpr std::string_view Code11[12] = {"00001", "10001", "01001", "11000", "00101", "10100",
                                             "01100", "00011", "10010", "10000", "00100", "00110"};
    // Code 11 and MSI draw narrow and wide as width codes 2 and 4.
    const QByteArray code11StartStop = FromFlags(Code11[11], "68", "13");
    // Each string begins with the start of its symbology; the loop appends the digits in ascending
    // order and the stop is added in the comparisons.
    QByteArray industrial = "606050", matrix = "705050", msi = "81", postnet = "51", code11 = code11StartStop + "1";
    for (int d = 0; d < 10; ++d) {
        const std::string flags = TwoOf5(d, TwoOf5Weights);
        // Industrial 2 of 5 carries its data in the bars alone, so a narrow space follows each of
        // them; Matrix uses the spaces as well.
        for (char f : flags) industrial += f == '1' ? "60" : "50";
        matrix += FromFlags(flags, "56", "01") + "0";
        // Four bits, highest first: a set bit is a wide bar and narrow space, "81", a clear one
        // "63".
        for (int bit = 3; bit >= 0; --bit) msi += FromFlags((d >> bit & 1) ? "10" : "01", "68", "13");
        // POSTNET varies height instead of width: "5" is the tall bar and "A" the short one, both
        // one module wide.
        for (char f : TwoOf5(d, PostnetWeights)) postnet += f == '1' ? "51" : "A1";
        code11 += FromFlags(Code11[d], "68", "13") + "1";
    }
    code11 += FromFlags(Code11[10], "68", "13") + "1" + code11StartStop;
    const QByteArray digits = "0123456789";
    EXPECT_EQ(Pattern(digits, btINDUS_25), industrial + "605060");
    EXPECT_EQ(Pattern(digits, btMATRIX_25), matrix + "70505");
    EXPECT_EQ(Pattern(digits, btMSI), msi + "636");
    EXPECT_EQ(Pattern(digits, btPOSTNET), postnet + "5");
    EXPECT_EQ(Pattern(digits + "-", btCODE11), code11);
}
