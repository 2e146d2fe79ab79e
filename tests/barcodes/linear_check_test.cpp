#include "barcodes/kzv_barcode.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace {

using enum TKZVBarType;
using enum TKZVCheckType;

}  // namespace

TEST(LinearCheckSum, ComputesEachCheckType) {
    struct Case {
        TKZVCheckType Type;
        QByteArray Text;
        QByteArray Code;
        QByteArray DC;
    };
    const Case cases[] = {
        {ctNone, "ABC", "ABC", ""},
        {ctMod10, "400638133393", "4006381333931", "1"},
        {ctMod10Right, "400638133393", "4006381333931", "1"},
        {ctMod10, "0", "00", "0"},
        {ctMod10UPCE, "12", "128", "8"},
        {ctMod10UPCE, "5", "50", "0"},
        {ctMod11, "123-45", "123-455", "5"},
        {ctMod11, "42", "42-", "-"},
        // Ten characters or more add K over the data and C; DC holds K alone.
        {ctMod11, "0123456789", "012345678903", "3"},
        {ctMSI, "1234", "12344", "4"},
        {ctMSI10, "1234567", "12345674", "4"},
        {ctMSI10, "80523", "805234", "4"},
    };
    for (const auto& c : cases) {
        const TDigitControl result = TBarcode::CheckSumMod(c.Text, c.Type);
        EXPECT_EQ(result.Code, c.Code) << c.Text.toStdString();
        EXPECT_EQ(result.DC, c.DC) << c.Text.toStdString();
    }
}

TEST(LinearCheckSum, NonDigitRaisesConvertError) {
    EXPECT_THROW(TBarcode::CheckSumMod("12A", ctMod10), EConvertError);
    EXPECT_THROW(TBarcode::CheckSumMod("1-A", ctMod11), EConvertError);
    EXPECT_THROW(TBarcode::CheckSumMod("1 2", ctMSI10), EConvertError);
}

TEST(LinearPrepare, AddsCheckDigitsAndPadding) {
    struct Case {
        TKZVBarType Type;
        QByteArray Data;
        bool CheckSum;
        bool IgnoreParentheses;
        QByteArray Prepared;
        QByteArray DigitCtrl;  // "?" where the preparation leaves it untouched
    };
    // clang-format off
    const Case cases[] = {
        {btEAN13, "400638133393", true, false, "4006381333931", "1"},
        {btEAN13, "4006381333930", true, false, "4006381333931", "1"},
        {btEAN13, "12345", true, false, "0000000123457", "7"},
        {btEAN13, "4006381333931", false, false, "4006381333931", ""},
        {btEAN8, "9638507", true, false, "96385074", "4"},
        {btUPCA, "03600029145", false, false, "036000291452", "2"},
        // UPC-E: the check digit of the UPC-A number 04210000526.
        {btUPCE0, "0425261", true, false, "04252614", "4"},
        {btUPCE0, "425261", true, false, "04252614", "4"},
        {btCODE39, "CODE39", true, false, "CODE39W", "W"},
        {btCODE39, "CODE39", false, false, "CODE39", "?"},
        // Full ASCII: the check covers the expansion ("a" counts as "+A").
        {btCODE39EX, "Z1", true, false, "Z1-", "-"},
        {btCODE39EX, "a", true, false, "a8", "8"},
        {btCODE39EX, "a\xE9", true, false, "a\xE9" "8", "8"},
        {btCODE93, "TEST93", true, false, "TEST93", ""},
        {btCODABAR, "123", true, false, "123", ""},
        {btCODE128C, "123", false, false, "0123", ""},
        {btCODE128C, "1234", true, false, "012348", "8"},
        {btCODE128C, "(01)23", false, true, "0123", ""},
        {btEAN128C, "(01)234", true, true, "012348", "8"},
        // GS1-128 in set C never gains a leading zero, which would change the data.
        {btEAN128C, "(10)123", false, true, "10123", ""},
        {btEAN128C, "1234", true, false, "12348", "8"},
        {btEAN128C, "", true, false, "00", "0"},
        {btEAN128C, "(10)12(21)34", false, true, "1012\x1D" "2134", ""},
        {btCODE128B, "AB", true, false, "AB", "?"},
        {btCODE128B, "12", true, false, "0123", "3"},
        {btCODE128A, "(A)", false, true, "(A)", "?"},
        {btEAN128AUTO, "(01)123", true, true, "01123", "?"},
        {btCODE128AUTO, "(01)123", false, false, "(01)123", "?"},
        {btINTER_25, "1234", true, false, "012348", "8"},
        {btINTER_25, "123", false, false, "0123", ""},
        {btINDUS_25, "1234", true, false, "12348", "8"},
        {btMATRIX_25, "1234", false, false, "1234", ""},
        {btCODE11, "123-45", true, false, "123-455", "5"},
        {btMSI, "1234567", true, false, "12345674", "4"},
        {btPOSTNET, "12345", true, false, "12345", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        QByteArray digitCtrl = "?";
        TKZV128AutoType auto128 = TKZV128AutoType::at128b;
        EXPECT_EQ(TBarcode::PrepareBarcode(c.Data, c.Type, c.CheckSum, c.IgnoreParentheses, false, digitCtrl, auto128),
                  c.Prepared)
            << c.Data.toStdString();
        EXPECT_EQ(digitCtrl, c.DigitCtrl) << c.Data.toStdString();
        if (c.Type != btEAN128AUTO && c.Type != btCODE128AUTO) {
            EXPECT_EQ(auto128, TKZV128AutoType::at128None);
        }
    }
}

TEST(LinearValidation, AppliesEachSymbologysRule) {
    struct Case {
        TKZVBarType Type;
        QByteArray Data;
        bool CheckSum;
        bool IgnoreParentheses;
        bool Valid;
    };
    const Case cases[] = {
        {btEAN13, "", true, false, true},
        {btEAN13, "", false, false, false},
        {btEAN13, "123456789012", false, false, false},
        {btEAN13, "4006381333931", false, false, true},
        {btEAN13, "40063813339312", true, false, false},
        {btEAN13, "12A", true, false, false},
        {btEAN8, "1234567", true, false, true},
        {btEAN8, "12345678", false, false, true},
        {btEAN8, "1234567", false, false, false},
        {btUPCE0, "01234565", false, false, true},
        {btUPCE0, "0123456", false, false, false},
        {btUPCE0, "123456789", true, false, false},
        // UPC-E has the number systems 0 and 1 only.
        {btUPCE0, "16543214", false, false, true},
        {btUPCE0, "1654321", true, false, true},
        {btUPCE0, "26543214", false, false, false},
        {btUPCE0, "2654321", true, false, false},
        {btUPCE0, "954321", true, false, true},
        {btUPCA, "036000291452", false, false, true},
        {btUPCA, "03600029145", false, false, false},
        {btCODE39, "A*B-1", false, false, true},
        {btCODE39, "abc", false, false, false},
        {btCODE39EX, "any\x7F\xE9", false, false, true},
        {btCODE93, "A*B", false, false, false},
        {btCODE93EX, "\x01", false, false, true},
        {btCODABAR, "12$:/.+-", false, false, true},
        {btCODABAR, "A12", false, false, false},
        {btCODE128A, "ABC-12", false, false, true},
        {btCODE128A, "AB'C", false, false, false},
        {btCODE128A, "abc", false, false, false},
        {btCODE128B, "abc{}~", false, false, true},
        {btCODE128B, "'", false, false, false},
        {btCODE128B, "\x7F", false, false, false},
        {btCODE128A, "A\x01", false, false, false},
        {btEAN128A, "a", false, false, false},
        {btEAN128B, "'", false, false, false},
        {btEAN128C, "(01)23", false, true, true},
        {btCODE128C, "12(3)", false, true, true},
        {btCODE128C, "12(3)", false, false, false},
        {btEAN128AUTO, "ab(01)", false, false, true},
        {btEAN128C, "(01)23", false, false, false},
        // GS1-128 in set C: each field run between separators needs whole digit pairs.
        {btEAN128C, "(10)12(21)34", false, true, true},
        {btEAN128C, "(10)123", false, true, false},
        {btEAN128C, "(10)123(21)45", false, true, false},
        {btEAN128C, "(10)12(21)345", false, true, false},
        {btEAN128C, "(01)12345678901231(17)261231", false, true, true},
        {btEAN128C, "(01)12345678901231(10)1", false, true, false},
        {btEAN128C, "(01)12345678901231(10)12(21)34", false, true, true},
        {btEAN128C, "12345", false, false, false},
        {btEAN128C, "", false, false, true},
        {btEAN128C, "123", true, false, true},
        {btEAN128C, "1234", true, false, false},
        {btCODE128C, "12345", false, false, true},
        {btEAN128AUTO, "\xE9", false, false, false},
        {btCODE128AUTO, "\xE9\xFF", false, false, true},
        {btCODE128AUTO, "\xA0", false, false, false},
        {btCODE128AUTO, "\xAD", false, false, false},
        {btCODE128AUTO, "\x9F", false, false, false},
        {btINTER_25, "", false, false, true},
        {btINDUS_25, "1-2", false, false, false},
        {btMATRIX_25, "12 ", false, false, false},
        {btMSI, "12a", false, false, false},
        {btPOSTNET, "12345", false, false, true},
        {btCODE11, "1-2", false, false, true},
        {btCODE11, "1.2", false, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TBarcode::IsValidCode(c.Data, c.Type, c.CheckSum, c.IgnoreParentheses), c.Valid)
            << static_cast<int>(c.Type) << " " << c.Data.toStdString();
}

TEST(LinearValidation, EmptyTextNeedsACheckSumOnlyForEanAndUpc) {
    for (int type = 0; type <= static_cast<int>(btPOSTNET); ++type) {
        const auto codeType = static_cast<TKZVBarType>(type);
        const bool fixedLength = type <= static_cast<int>(btUPCE0);
        EXPECT_TRUE(TBarcode::IsValidCode("", codeType, true, false)) << type;
        EXPECT_EQ(TBarcode::IsValidCode("", codeType, false, false), !fixedLength) << type;
    }
}

TEST(LinearValidation, EmptyTextPassesEveryFilter) {
    for (auto filter : {TBarcode::OnlyNumber, TBarcode::OnlyNumberParentheses, TBarcode::OnlyCode39,
                        TBarcode::OnlyCode93, TBarcode::OnlyCode11, TBarcode::OnlyCodabar, TBarcode::ValidCode128Auto})
        EXPECT_TRUE(filter(""));
}

TEST(LinearReadableText, RemoveAccentedReplacesAcuteVowelsOnly) {
    EXPECT_EQ(TBarcode::RemoveAccented(u"Pingüino está"_qs), u"Pingüino esta"_qs);
    EXPECT_EQ(TBarcode::RemoveAccented(u"ÁÉÍÓÚ áéíóú àñ"_qs), u"AEIOU aeiou àñ"_qs);
}

TEST(LinearEnumerations, OrdinalsAreTheStoredValues) {
    EXPECT_EQ(static_cast<int>(btEAN128AUTO), 12);
    EXPECT_EQ(static_cast<int>(btCODE128AUTO), 16);
    EXPECT_EQ(static_cast<int>(btPOSTNET), 22);
    EXPECT_EQ(static_cast<int>(ctMSI10), 6);
    EXPECT_EQ(static_cast<int>(TKZV128AutoType::at128nac), 6);
    EXPECT_EQ(static_cast<int>(TKZV128AutoType::at128be), 9);
    EXPECT_EQ(static_cast<int>(TKZVDrawBar::dbW), 3);
    EXPECT_EQ(static_cast<int>(TKZVDrawBar::dbEW), 4);
    EXPECT_EQ(static_cast<int>(TKZVDrawWidth::dw3), 3);
}
