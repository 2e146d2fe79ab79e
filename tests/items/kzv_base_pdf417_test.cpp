/*
 * Checks how a PDF417 item turns its text into code words, picks error correction and layout, and
 * derives its size from them. NewPdf gives a sized item; the tests change a setting and compare
 * word counts, columns, rows and box with numbers worked out from the structure of the symbol.
 * Setters differ in what they refresh: a new column count shows in the layout at once, while
 * truncation waits for the next Encode. One test reads the drawn bars back with ZXing, another
 * saves and reopens the label.
 */
#include "tests/items/item_bench.h"
#include "tests/items/svg_raster.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TFakePDF417& NewPdf(TBenchLabel& aLabel, const QByteArray& aText) {
    auto& code = *aLabel.NewItem<TFakePDF417>();
    code.SetBase(1, 20000, 30000);
    code.SetCode(aText);
    code.CalcSize(1);
    return code;
}

// Looks at the whole word array, so a single word left from an earlier symbol makes it false.
bool AllPads(const TCodeWords& aWords) {
    return std::all_of(aWords.begin(), aWords.end(), [](uint16_t w) { return w == TPDF417::kPad; });
}

TEST(BasePDF417, NewItemIsEncodedAndSized) {
    TBenchLabel label;
    TFakePDF417 code(label);
    EXPECT_EQ(code.Code(), "PdfCode");
    EXPECT_TRUE(code.HasSymbol());
    // 6 words at level 2 (8 words of error correction): 3 columns by 5 rows
    EXPECT_EQ(code.UsedCWords(), 6);
    EXPECT_EQ(code.ErrorLevel(), 2);
    EXPECT_EQ(code.XCount(), 3);
    EXPECT_EQ(code.YCount(), 5);
    // A row has 17 modules per data column plus 69 for the start pattern, two row indicators and
    // stop pattern (17 + 17 + 17 + 18). Three columns make 120 modules of 300, which with the
    // fixed 6000 is 42000. The 15 places take 6 + 8 = 14 words and leave one for padding.
    EXPECT_EQ(code.GetPoint(2).bX, 2 * 3000 + 300 * (17 * 3 + 69));
    EXPECT_EQ(code.GetPoint(2).bY, 5 * 600);
}

TEST(BasePDF417, RatioTiesTheRowHeightToTheModuleWidth) {
    TBenchLabel label;
    TFakePDF417 code(label);
    code.SetRatio(3);
    EXPECT_EQ(code.BaseBarHeight(), 900);
    code.SetBarHeight(0.2f);  // raised to 0.26 mm; Round(260 / 3) = 87 is raised to 200
    EXPECT_EQ(code.BaseBarHeight(), 260);
    // The lower limit of the module width wins over the ratio: 260 / 200 is no longer 3.
    EXPECT_EQ(code.BaseBarWidth(), 200);
    code.SetRatio(-1);
    EXPECT_FLOAT_EQ(code.Ratio(), 0);
}

TEST(BasePDF417, RowAndColumnCountsKeepTheirRanges) {
    TBenchLabel label;
    TFakePDF417 code(label);
    code.SetRowCount(100);
    EXPECT_EQ(code.RowCount(), 90);
    code.SetColCount(-1);
    EXPECT_EQ(code.ColCount(), 0);
    code.SetRowCount(0);
    // ColCount is the count asked for and XCount the one in the current layout, which follows here
    // without a call to Encode.
    code.SetColCount(7);
    EXPECT_EQ(code.XCount(), 7);
}

TEST(BasePDF417, TruncatedWidthFollowsAtTheNextEncoding) {
    TBenchLabel label;
    TFakePDF417& code = NewPdf(label, "Truncated");
    const int32_t full = code.BarCodeWidth();
    code.SetTruncated(true);
    EXPECT_EQ(code.BarCodeWidth(), full);
    code.Encode();
    // A truncated symbol drops the right row indicator (17 modules) and cuts the stop pattern from
    // 18 modules to 1, so a row loses 34 modules of 300.
    EXPECT_EQ(code.BarCodeWidth(), full - 300 * 34);
}

// Level n adds 2^(n+1) correction words. 78 letters make 39 + 1 = 40 words and stay at level 2, 80
// make 41 and move to level 3, 320 make 161 and reach level 4.
TEST(BasePDF417, AutomaticLevelFollowsTheUsedWords) {
    struct Case {
        int letters, used, level, eccWords;
    };
    // Text compaction puts two capitals in a word, after the length word.
    for (const Case& c : {Case{78, 40, 2, 8}, Case{80, 41, 3, 16}, Case{320, 161, 4, 32}}) {
        TBenchLabel label;
        TFakePDF417& code = NewPdf(label, QByteArray(c.letters, 'A'));
        EXPECT_EQ(code.UsedCWords(), c.used) << c.letters;
        EXPECT_EQ(code.ErrorLevel(), c.level) << c.letters;
        EXPECT_EQ(code.NumErrorCWords(), c.eccWords) << c.letters;
    }
}

// Level, rows and columns lay the words out anew, so that the symbol still reads.
TEST(BasePDF417, LayoutChangesKeepTheSymbolReadable) {
    TBenchLabel label;
    TFakePDF417& code = NewPdf(label, "Layout 0123456789 changes");
    code.SetCorrectionLevel(TKZVPdf417CorrectionLevel::Level3);
    code.SetRowCount(12);
    code.SetColCount(5);
    EXPECT_EQ(code.XCount(), 5);
    EXPECT_EQ(code.YCount(), 12);
    EXPECT_EQ(DecodeSvgRects(SvgOf(code), ZXing::BarcodeFormat::PDF417), "Layout 0123456789 changes");
    // The corner points follow the new layout although CalcSize is not called again after the
    // setters.
    EXPECT_EQ(code.GetPoint(2).bX - code.GetPoint(1).bX, code.CalcWidth());
}

// Words that fit no symbol of 30 columns by 90 rows, and a text with nothing
// to encode, leave no symbol: one column by three rows, no bars, no stale words.
TEST(BasePDF417, DataWithoutASymbolDrawsNothingAndReopens) {
    // At two letters a word, 3000 letters need about 1500 words, while a PDF417 symbol holds at
    // most 928.
    const QByteArray cases[] = {QByteArray(3000, 'x'), QByteArray("\xe9\xe8\x01", 3)};
    for (const QByteArray& text : cases) {
        TBenchLabel label;
        // A readable symbol comes first, so that words or sizes left over from it would show after
        // the text that gives none.
        TFakePDF417& code = NewPdf(label, "A symbol first");
        ASSERT_TRUE(code.HasSymbol());
        code.SetFilled(false);
        EXPECT_NO_THROW(code.SetCode(text));
        EXPECT_NO_THROW(code.CalcSize(1));
        EXPECT_FALSE(code.HasSymbol()) << text.size();
        EXPECT_TRUE(AllPads(code.CodeWords())) << text.size();
        EXPECT_EQ(code.BarCodeWidth(), 2 * 3000 + 300 * (17 + 69));
        EXPECT_EQ(code.BarCodeHeight(), 3 * 600);
        EXPECT_TRUE(SvgOf(code).isEmpty());
        // Both formats must reopen to the same 31800 x 1800 box, though there is no symbol to
        // measure.
        TBenchLabel binary;
        EXPECT_NO_THROW(binary.LoadBinary(label.SaveBinary()));
        EXPECT_EQ(binary.GetItem(1)->BoundsRect(), code.BoundsRect());
        TBenchLabel json;
        EXPECT_NO_THROW(json.LoadJson(label.GetJsonString(false).toUtf8()));
        EXPECT_EQ(json.GetItem(1)->BoundsRect(), code.BoundsRect());
    }
}

TEST(BasePDF417, FilledItemWithoutSymbolWritesItsBackgroundOnly) {
    TBenchLabel label;
    TFakePDF417& code = NewPdf(label, "\x01");
    EXPECT_EQ(SvgOf(code), QStringLiteral(R"(<rect x="20" y="30" width="31.80" height="1.80"  fill="#FFFFFF")"
                                          R"( stroke-width="0"/>)"));
}

}  // namespace
