/*
 * Checks Code 128 and GS1-128 encoding by turning finished patterns back into symbol values and
 * comparing them with hand-written lists. Data goes through PrepareBarcode, which rewrites the
 * text and reports the chosen strategy, and then through FillBarPattern, which needs that same
 * strategy to build the bars. A decoding helper verifies the check symbol on the way, so the
 * expected lists hold just the start and the symbols after it. Some tests skip preparation and
 * hand over raw text or a forced strategy, to pin what FillBarPattern does by itself.
 */
#include "barcodes/kzv_barcode.h"
#include "barcodes/kzv_barcode_code128_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enum TKZVBarType;
using enum TKZV128AutoType;

// The symbol values of a Code 128 pattern, start included, check and stop left out;
// the check symbol is verified against the weighted sum on the way.
std::vector<int> SymbolValues(const QByteArray& pattern) {
    // One digit from 1 to 4 per pattern character, its width in modules, because the Code 128
    // tables store symbols as width strings. Bar or space is dropped: "5" and "0" both become "1".
    std::string widths;
    for (char c : pattern) {
        TKZVDrawBar kind = TKZVDrawBar::dbW;
        TKZVDrawWidth width = TKZVDrawWidth::dw0;
        TBarcode::FillBarData(c, width, kind);
        widths += static_cast<char>('1' + static_cast<int>(width));
    }
    EXPECT_TRUE(widths.ends_with(Code128Stop));
    std::vector<int> values;
    // Six widths make one symbol. The bound ends the loop ahead of the stop pattern, which leaves
    // the check symbol as the last value read.
    for (size_t i = 0; i + Code128Stop.size() < widths.size(); i += 6) {
        const std::string symbol = widths.substr(i, 6);
        // A group of widths found neither among the starts nor in the table stays -1 and then
        // spoils the check or the caller's comparison.
        int value = -1;
        for (int start : {Code128StartA, Code128StartB, Code128StartC})
            if (i == 0 && symbol == Code128StartWidths(start)) value = start;
        for (int v = 0; v < static_cast<int>(Code128Table.size()) && value < 0; ++v)
            if (symbol == Code128Table[v].Widths) value = v;
        values.push_back(value);
    }
    const int check = values.back();
    values.pop_back();
    // The start counts once and the symbol at position k counts k times. For start C, 12, 34 that
    // gives 105 + 1 x 12 + 2 x 34 = 185, and 185 mod 103 = 82. With nothing but a check symbol in
    // the pattern the sum is 0, so that symbol must be 0.
    int sum = values.empty() ? 0 : values[0];
    for (size_t k = 1; k < values.size(); ++k) sum += values[k] * static_cast<int>(k);
    EXPECT_EQ(check, sum % 103);
    return values;
}

// Strategy is what PrepareBarcode must report for Data; Values is what SymbolValues must then
// read, start symbol first.
struct TAutoCase {
    TKZVBarType Type;
    QByteArray Data;
    TKZV128AutoType Strategy;
    std::vector<int> Values;
};

// Value 100 has two names because its meaning depends on the current set: it switches to set B
// from sets A and C, but is FNC4 within set B.
constexpr int StartA = 103, StartB = 104, StartC = 105, CodeA = 101, CodeB = 100, CodeC = 99, Fnc1 = 102, Fnc4 = 100;

}  // namespace

// Pins both the strategy and where the sets change. Between letters "123456" moves to set C and
// "12345" stays in set B, while "12" moves before one last letter but not before two. One FNC4
// raises the next character by 128, so 0xE9 is 233 - 128 - 32 = 73; a double FNC4 holds until the
// next double one.
TEST(LinearCode128, AutomaticSetsChooseAndEncodeByStrategy) {
    // clang-format off
    const TAutoCase cases[] = {
        {btCODE128AUTO, "1234", at128c, {StartC, 12, 34}},
        {btCODE128AUTO, "12345", at128nac, {StartC, 12, 34, CodeA, 21}},
        {btCODE128AUTO, "123", at128a, {StartA, 17, 18, 19}},
        {btCODE128AUTO, "7", at128a, {StartA, 23}},
        {btCODE128AUTO, "", at128a, {StartA}},
        {btCODE128AUTO, "ABC-12", at128a, {StartA, 33, 34, 35, 13, 17, 18}},
        {btCODE128AUTO, "abc", at128bc, {StartB, 65, 66, 67}},
        {btCODE128AUTO, "1234ab", at128cb, {StartC, 12, 34, CodeB, 65, 66}},
        {btCODE128AUTO, "ab123456cd", at128bc, {StartB, 65, 66, CodeC, 12, 34, 56, CodeB, 67, 68}},
        {btCODE128AUTO, "ab12345cd", at128bc, {StartB, 65, 66, 17, 18, 19, 20, 21, 67, 68}},
        {btCODE128AUTO, "ab12c", at128bc, {StartB, 65, 66, CodeC, 12, CodeB, 67}},
        {btCODE128AUTO, "ab12cd", at128bc, {StartB, 65, 66, 17, 18, 67, 68}},
        {btCODE128AUTO, "ab1234", at128bc, {StartB, 65, 66, CodeC, 12, 34}},
        // Characters 160 to 255: FNC4 and the set B character of code - 128.
        {btCODE128AUTO, "\xE9", at128e, {StartB, Fnc4, 73}},
        {btCODE128AUTO, "\xC0\xC1\xC2\xC3", at128e, {StartB, Fnc4, Fnc4, 32, 33, 34, 35}},
        {btCODE128AUTO, "ab\xE9\xE8", at128be, {StartB, 65, 66, Fnc4, 73, Fnc4, 72}},
        {btCODE128AUTO, "\xC0\xC1\xC2\xC3" "ab\xC0\xC1\xC2\xC3", at128be,
         {StartB, Fnc4, Fnc4, 32, 33, 34, 35, Fnc4, Fnc4, 65, 66, Fnc4, Fnc4, 32, 33, 34, 35}},
        // A space between high characters stays in set B.
        {btCODE128AUTO, "\xE9 \xE9", at128be, {StartB, Fnc4, 73, 0, Fnc4, 73}},
        {btCODE128AUTO, "it's", at128None, {}},
        // GS1-128: FNC1 right after the start.
        {btEAN128AUTO, "0112345678901231", at128c, {StartC, Fnc1, 1, 12, 34, 56, 78, 90, 12, 31}},
        {btEAN128AUTO, "10ab", at128bc, {StartB, Fnc1, 17, 16, 65, 66}},
        {btEAN128AUTO, "it's", at128None, {}},
        {btEAN128AUTO, "\xE9", at128None, {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        QByteArray digitCtrl;
        TKZV128AutoType strategy = at128None;
        // The first two flags are the check sum and the ignored parentheses. The strategy written
        // here has to reach FillBarPattern unchanged, since the prepared text alone does not say
        // which sets to use.
        const QByteArray prepared = TBarcode::PrepareBarcode(c.Data, c.Type, false, false, false, digitCtrl, strategy);
        EXPECT_EQ(strategy, c.Strategy) << c.Data.toStdString();
        EXPECT_EQ(SymbolValues(TBarcode::FillBarPattern(prepared, c.Type, strategy, false, false)), c.Values)
            << c.Data.toStdString();
    }
}

// The strategies are forced by hand, as PrepareBarcode reports at128None for this character in
// GS1-128. An empty list means that not even a start symbol was drawn.
TEST(LinearCode128, GS1AutoDoesNotEncodeExtendedStrategies) {
    for (auto strategy : {at128e, at128be, at128ac, at128None})
        EXPECT_TRUE(SymbolValues(TBarcode::FillBarPattern("\xE9", btEAN128AUTO, strategy, false, false)).empty());
}

// Prepared text is passed in directly, so no padding hides how leftovers are treated. A character
// outside the set becomes value 0, and an unpaired last digit is dropped. In the last case set C
// reads "12", then GS with "3" as 0, and drops "4"; GS1 set C turns the same GS into FNC1.
TEST(LinearCode128, FixedSetsEncodeEveryCharacterInTheirSet) {
    struct Case {
        TKZVBarType Type;
        QByteArray Prepared;
        std::vector<int> Values;
    };
    // clang-format off
    const Case cases[] = {
        {btCODE128C, "123", {StartC, 12}},
        {btCODE128C, "1A", {StartC, 0}},
        {btCODE128B, "a\x7F", {StartB, 65, 0}},
        {btCODE128A, "A\x01", {StartA, 33, 65}},
        {btCODE128A, "a", {StartA, 0}},
        {btEAN128A, "AB", {StartA, Fnc1, 33, 34}},
        {btEAN128B, "ab", {StartB, Fnc1, 65, 66}},
        {btEAN128C, "0123", {StartC, Fnc1, 1, 23}},
        // The odd last digit of a field (refused as invalid) is left out like a trailing one.
        {btEAN128C, "10123\x1D" "21", {StartC, Fnc1, 10, 12, Fnc1, 21}},
        {btCODE128C, "12\x1D" "34", {StartC, 12, 0}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(SymbolValues(TBarcode::FillBarPattern(c.Prepared, c.Type, at128None, false, false)), c.Values)
            << c.Prepared.toStdString();
}

TEST(LinearCode128, IgnoredParenthesesAreStrippedBeforeChoosing) {
    QByteArray digitCtrl;
    TKZV128AutoType strategy = at128None;
    const QByteArray prepared =
        TBarcode::PrepareBarcode("(01)12345678901231", btEAN128AUTO, false, true, false, digitCtrl, strategy);
    EXPECT_EQ(prepared, "0112345678901231");
    EXPECT_EQ(strategy, at128c);
    // Fixed set C: the parentheses never reach the digit pairs.
    const QByteArray fixed = TBarcode::PrepareBarcode("(01)23", btCODE128C, false, true, false, digitCtrl, strategy);
    EXPECT_EQ(SymbolValues(TBarcode::FillBarPattern(fixed, btCODE128C, strategy, false, false)),
              (std::vector<int>{StartC, 1, 23}));
}

TEST(LinearCode128, Gs1FieldsOfVariableLengthEndWithASeparatorWhenAnotherFollows) {
    struct Case {
        TKZVBarType Type;
        QByteArray Data;
        // The literals are split after \x1D because a hex escape swallows each hex digit that
        // follows: "\x1D21" would be one escape, not GS and then "21".
        QByteArray Prepared;
    };
    // clang-format off
    const Case cases[] = {
        {btEAN128AUTO, "(10)x(21)y", "10x\x1D" "21y"},
        {btEAN128AUTO, "(10)x", "10x"},
        {btEAN128AUTO, "(01)12345678901231(17)261231", "011234567890123117261231"},
        {btEAN128AUTO, "(01)12345678901231(10)x", "011234567890123110x"},
        {btEAN128AUTO, "10x21y", "10x21y"},
        {btEAN128A, "(10)AB(21)CD", "10AB\x1D" "21CD"},
        {btEAN128B, "(10)ab(21)cd", "10ab\x1D" "21cd"},
        // Not element strings: the parentheses go, nothing else changes.
        {btEAN128B, "ab(10)cd", "ab10cd"},
        {btEAN128C, "(10)12(21)34", "1012\x1D" "2134"},
        {btEAN128C, "(01)12345678901231(17)261231", "011234567890123117261231"},
        // Code 128 without GS1 keeps its parentheses as data.
        {btCODE128B, "(10)ab(21)cd", "(10)ab(21)cd"},
    };
    // clang-format on
    for (const auto& c : cases) {
        QByteArray digitCtrl;
        TKZV128AutoType strategy = at128None;
        EXPECT_EQ(TBarcode::PrepareBarcode(c.Data, c.Type, false, true, false, digitCtrl, strategy), c.Prepared)
            << c.Data.toStdString();
    }
    // The separator is FNC1, in set B as in set C.
    QByteArray digitCtrl;
    TKZV128AutoType strategy = at128None;
    const QByteArray prepared =
        TBarcode::PrepareBarcode("(10)1234(21)5678", btEAN128AUTO, false, true, false, digitCtrl, strategy);
    EXPECT_EQ(strategy, at128cb);
    // Both fields have an even number of digits, so set C runs on across FNC1 and no code change
    // appears.
    EXPECT_EQ(SymbolValues(TBarcode::FillBarPattern(prepared, btEAN128AUTO, strategy, false, false)),
              (std::vector<int>{StartC, Fnc1, 10, 12, 34, Fnc1, 21, 56, 78}));
}

TEST(LinearCode128, Gs1SetCWritesFnc1BetweenFieldsAndNothingAfterFixedLengthOnes) {
    struct Case {
        QByteArray Data;
        std::vector<int> Values;
    };
    // In the third case, 01 and its 14 digits fill eight pairs and 10 follows directly, whereas
    // the variable-length field 10 needs FNC1 before 21.
    const Case cases[] = {
        {"(10)12(21)34", {StartC, Fnc1, 10, 12, Fnc1, 21, 34}},
        {"(01)12345678901231(17)261231", {StartC, Fnc1, 1, 12, 34, 56, 78, 90, 12, 31, 17, 26, 12, 31}},
        {"(01)12345678901231(10)12(21)34", {StartC, Fnc1, 1, 12, 34, 56, 78, 90, 12, 31, 10, 12, Fnc1, 21, 34}},
        {"(21)1234", {StartC, Fnc1, 21, 12, 34}},
    };
    for (const auto& c : cases) {
        QByteArray digitCtrl;
        TKZV128AutoType strategy = at128None;
        const QByteArray prepared =
            TBarcode::PrepareBarcode(c.Data, btEAN128C, false, true, false, digitCtrl, strategy);
        EXPECT_EQ(SymbolValues(TBarcode::FillBarPattern(prepared, btEAN128C, strategy, false, false)), c.Values)
            << c.Data.toStdString();
    }
}
