/*
 * Holds the legacy ZV functions to the results of TBarcode, symbology by symbology. The same data
 * runs through both sides in the same order: prepare the text, test its validity, then build the
 * pattern from the prepared text and the reported strategy. Further tests fix what the comparison
 * cannot show by itself, namely the conversion of ordinals, the odd fields of GS1 set C, the code
 * page, the digit positions in device units and the check sums.
 */
#include "barcodes/kzv_barcode.h"
#include "barcodes/zv_utils_barcode.h"

#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace {

using enum TKZVBarType;

// Legacy and Current name the same symbology in the two enumerations; Data is fed unchanged to
// both sides.
struct TLegacyCase {
    TZVBar Legacy;
    TKZVBarType Current;
    QByteArray Data;
};

// One valid text per symbology, in legacy ordinal order.
const TLegacyCase LegacyCases[] = {
    {TZVBar::EAN13, btEAN13, "400638133393"},
    {TZVBar::EAN8, btEAN8, "9638507"},
    {TZVBar::UPCA, btUPCA, "03600029145"},
    {TZVBar::UPCE0, btUPCE0, "0425261"},
    {TZVBar::CODE39, btCODE39, "CODE39"},
    {TZVBar::CODE39EX, btCODE39EX, "Z1"},
    {TZVBar::CODE93, btCODE93, "TEST93"},
    {TZVBar::CODE93EX, btCODE93EX, "Test93"},
    {TZVBar::CODABAR, btCODABAR, "40156"},
    {TZVBar::EAN128A, btEAN128A, "10AB"},
    {TZVBar::EAN128B, btEAN128B, "10ab"},
    {TZVBar::EAN128C, btEAN128C, "(01)23"},
    {TZVBar::CODE128A, btCODE128A, "AB-1"},
    {TZVBar::CODE128B, btCODE128B, "ab-1"},
    {TZVBar::CODE128C, btCODE128C, "12345"},
    {TZVBar::INTER_25, btINTER_25, "12345"},
    {TZVBar::INDUS_25, btINDUS_25, "12345"},
    {TZVBar::MATRIX_25, btMATRIX_25, "12345"},
    {TZVBar::CODE11, btCODE11, "123-45"},
    {TZVBar::MSI, btMSI, "1234567"},
    {TZVBar::POSTNET, btPOSTNET, "12345"},
    {TZVBar::EAN128AUTO, btEAN128AUTO, "(01)12345678901231"},
    {TZVBar::CODE128AUTO, btCODE128AUTO, "ab\xE9\xE8"},
};

}  // namespace

TEST(LegacyLinear, EachLegacySymbologyBuildsWhatTheCurrentOneBuilds) {
    for (const auto& c : LegacyCases) {
        EXPECT_EQ(ZVToKZVBar(c.Legacy), c.Current);
        for (bool checkSum : {false, true}) {
            // Both start from the same marker, so a side that leaves the check digit untouched
            // while the other writes it shows up as a difference.
            QByteArray legacyCtrl = "?", currentCtrl = "?";
            TZV128AutoType legacyAuto = TZV128AutoType::aty128None;
            TKZV128AutoType currentAuto = TKZV128AutoType::at128None;
            const QByteArray legacy = ZVBarCodeText(c.Data, c.Legacy, checkSum, true, false, legacyCtrl, legacyAuto);
            const QByteArray current =
                TBarcode::PrepareBarcode(c.Data, c.Current, checkSum, true, false, currentCtrl, currentAuto);
            EXPECT_EQ(legacy, current) << c.Data.toStdString();
            EXPECT_EQ(legacyCtrl, currentCtrl) << c.Data.toStdString();
            // The two strategy types are separate enumerations, so they are compared by ordinal;
            // their members must keep the same order.
            EXPECT_EQ(static_cast<int>(legacyAuto), static_cast<int>(currentAuto)) << c.Data.toStdString();
            const bool valid = TBarcode::IsValidCode(c.Data, c.Current, checkSum, true);
            EXPECT_EQ(ZVBarDataValid(c.Data, c.Legacy, checkSum, true), valid);
            // Text that is valid plain can fail with a check digit: "(01)23" gives four digits in
            // GS1 set C, and a fifth leaves one without a partner. Prepared text and validity are
            // still compared for it, the pattern is not.
            if (!valid) continue;
            EXPECT_EQ(ZVBarPattern(legacy, c.Legacy, legacyAuto, true, checkSum),
                      TBarcode::FillBarPattern(current, c.Current, currentAuto, true, checkSum))
                << c.Data.toStdString();
        }
    }
}

// LegacyCases lists 23 symbologies, which take the ordinals 0 to 22. So 23 is the first value
// beyond CODE128AUTO, and that last member must still convert.
TEST(LegacyLinear, UnknownLegacyOrdinalRaisesInsteadOfReadingPastTheTable) {
    EXPECT_THROW(ZVToKZVBar(static_cast<TZVBar>(23)), ERangeError);
    EXPECT_THROW(ZVToKZVBar(static_cast<TZVBar>(255)), ERangeError);
    EXPECT_EQ(ZVToKZVBar(TZVBar::CODE128AUTO), btCODE128AUTO);
}

// Set C packs digits in pairs, so each field needs an even count, the check digit included. "123"
// gains 6 and becomes valid with four digits; "1234" gains 8 and becomes invalid with five.
// PrepareBarcode's legacy counterpart returns the text in either case.
TEST(LegacyLinear, Gs1SetCAgreesOnSeparatorsAndRefusesOddFields) {
    struct Case {
        QByteArray Data;
        bool CheckSum;
        bool Valid;
        QByteArray Prepared;
    };
    // clang-format off
    const Case cases[] = {
        {"(10)12(21)34", false, true, "1012\x1D" "2134"},
        {"(01)12345678901231(17)261231", false, true, "011234567890123117261231"},
        {"(10)123", false, false, "10123"},
        {"(10)12(21)345", false, false, "1012\x1D" "21345"},
        {"123", true, true, "1236"},
        {"1234", true, false, "12348"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(ZVBarDataValid(c.Data, TZVBar::EAN128C, c.CheckSum, true), c.Valid) << c.Data.toStdString();
        EXPECT_EQ(TBarcode::IsValidCode(c.Data, btEAN128C, c.CheckSum, true), c.Valid) << c.Data.toStdString();
        QByteArray digitCtrl;
        TZV128AutoType auto128 = TZV128AutoType::aty128None;
        const QByteArray legacy = ZVBarCodeText(c.Data, TZVBar::EAN128C, c.CheckSum, true, false, digitCtrl, auto128);
        EXPECT_EQ(legacy, c.Prepared) << c.Data.toStdString();
        // Both builders get the same text, and refused data is not skipped here: they must also
        // agree on how they draw an odd field.
        EXPECT_EQ(ZVBarPattern(legacy, TZVBar::EAN128C, auto128, true, c.CheckSum),
                  TBarcode::FillBarPattern(legacy, btEAN128C, TKZV128AutoType::at128None, true, c.CheckSum))
            << c.Data.toStdString();
    }
}

// Bytes 0x80 and 0x9F stand for characters above U+00FF in Windows-1252, so they fail although
// their byte values are high. The no-break space 0xA0, the soft hyphen 0xAD and the apostrophe are
// refused too.
TEST(LegacyLinear, TestsCharactersThroughTheCodePage) {
    struct Case {
        QByteArray Data;
        bool Valid;
    };
    // clang-format off
    const Case cases[] = {
        {"\xE9\xFF", true},
        {"\x80", false},  // the euro sign in Windows-1252
        {"\x9F", false},
        {"\xA0", false},
        {"\xAD", false},
        {"it's", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(ZVBarDataValid(c.Data, TZVBar::CODE128AUTO, false, false), c.Valid) << c.Data.toStdString();
        EXPECT_EQ(ZVBarDataValid(c.Data, TZVBar::CODE128AUTO, false, false),
                  TBarcode::IsValidCode(c.Data, btCODE128AUTO, false, false));
    }
}

TEST(LegacyLinear, TextPositionsAreWholeDeviceUnits) {
    int64_t text1 = 0, text2 = 0, text3 = 0;
    const QByteArray ean13 =
        TBarcode::FillBarPattern("4006381333931", btEAN13, TKZV128AutoType::at128None, true, false);
    ZVEan13TextPositions(ean13, 3, 100, 2, text1, text2);
    // Left edge 100, the guard of 3 modules at 3 units each, then half of the six left digits, 3 x
    // 7 = 21 modules: 172 in total.
    EXPECT_EQ(text1, 100 + 9 + 3 * 21);
    // From there follow the other three left digits, the 5 modules of the centre guard and three
    // right digits, which makes 313.
    EXPECT_EQ(text2, 172 + 63 + 15 + 63);
    const QByteArray upcA = TBarcode::FillBarPattern("036000291452", btUPCA, TKZV128AutoType::at128None, true, false);
    ZVUpcATextPositions(upcA, 2, 0, 2, text1, text2, text3);
    EXPECT_EQ(text1, 2 * (3 + 21));
    EXPECT_EQ(text2, 2 * (24 + 21 + 5 + 21));
    EXPECT_EQ(text3, 2 * 95);
    // Codes 1, 2, 3, 4 then twelve code-1 spaces: factor 1.5 rounds code 2 half to even.
    const QByteArray widths = "0123" + QByteArray(11, '0');
    struct Case {
        int32_t Narrow;
        int32_t Expected;
    };
    // At narrow 3, code 2 is 4.5 and rounds to 4; at narrow 5 it is 7.5 and rounds to 8. Codes 3
    // and 4 are 1.5 and 2 times the rounded value: 6 and 8, or 12 and 16.
    for (const auto& c : {Case{3, 3 + 4 + 6 + 8 + 11 * 3}, Case{5, 5 + 8 + 12 + 16 + 11 * 5}}) {
        ZVEan8TextPositions(widths + QByteArray(20, '0'), c.Narrow, 0, 1.5f, text1, text2);
        // The centre of the right EAN-8 digits lies 32 elements in: 3 guard, 16 for four digits, 5
        // guard, 8 for two digits. Expected covers the first 15 of them, and 17 narrow ones
        // remain.
        EXPECT_EQ(text2, c.Expected + 17 * c.Narrow);
        ZVUpcETextPositions(widths, c.Narrow, 10, 1.5f, text1, text2);
        EXPECT_EQ(text1, 10 + c.Expected);
    }
}

// A symbol wider than 2^31 device units places its digits without overflowing.
TEST(LegacyLinear, TextPositionsOfASymbolWiderThan32Bits) {
    // The second position is 71 modules in, or 2,840,000,000 units, beyond the 2,147,483,647 of a
    // signed 32-bit integer. The 64-bit type also keeps the expected sums below from overflowing.
    constexpr int64_t narrow = 40'000'000;
    const QByteArray ean13 =
        TBarcode::FillBarPattern("4006381333931", btEAN13, TKZV128AutoType::at128None, true, false);
    int64_t text1 = 0, text2 = 0;
    ZVEan13TextPositions(ean13, narrow, 100, 2, text1, text2);
    EXPECT_EQ(text1, 100 + narrow * (3 + 21));
    EXPECT_EQ(text2, 100 + narrow * (3 + 21 + 21 + 5 + 21));
}

// DC is the check digit alone and Code the data with that digit appended. For "123-45" the weights
// rise from 1 at the right and the dash counts 10: 5 + 8 + 30 + 12 + 10 + 6 = 71, and 71 mod 11 =
// 5. The digit sum of a negative number is 0.
TEST(LegacyLinear, CheckSumsAndDigitSum) {
    EXPECT_EQ(ZVCheckSumMod("1234567", TZVCheckType::csMSI10).DC, "4");
    EXPECT_EQ(ZVCheckSumMod("12", TZVCheckType::csmMod10UPCE).DC, "8");
    EXPECT_EQ(ZVCheckSumMod("400638133393", TZVCheckType::csmMod10).DC, "1");
    EXPECT_EQ(ZVCheckSumMod("123-45", TZVCheckType::csMod11).Code, "123-455");
    EXPECT_EQ(ZVDigitSum(12345), 15);
    EXPECT_EQ(ZVDigitSum(0), 0);
    EXPECT_EQ(ZVDigitSum(-25), 0);
}
