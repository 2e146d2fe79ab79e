/*
 * Tests the text calculator: font measures, line breaking and the rows of flow chart shapes.
 * TKZVCalc::FontSettings selects a font, and the later calls for text width and layout measure
 * with it, so that call has to come first. The fixture puts in a fixed measurer whose numbers can
 * be checked by hand, while the last test uses real fonts on several threads. For flow shapes,
 * KZVFlowWrapBox describes how wide each row is and KZVWrapText fills those rows.
 */
#include "component/kzv_vcl_types_calc.h"
#include "component/kzv_vcl_types_flowtext.h"
#include "platform/text_measurer.h"
#include "platform/text_measurer_qt.h"
#include "tests/platform/gui_application.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

namespace {

// Counts the fonts it is asked to measure.
class TCountingMeasurer : public TFixedTextMeasurer {
public:
    // Lets a test see whether a second request for the same font was answered without measuring.
    int MetricsCalls = 0;
    TTextMetrics Metrics(const TCanvasFont& font) override {
        ++MetricsCalls;
        return TFixedTextMeasurer::Metrics(font);
    }
};

// The fixed measurer with a line of 1000: cell 1000, character 900, every
// character 450 wide, the underline 100 below the baseline.
class CalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        TKZVCalc::SetMeasurer(&fMeasurer);
        Select(1000);
    }
    // The calculator keeps using the fixture's own measurer, so it has to be taken back before
    // that member is destroyed.
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }
    // Besides filling the fields, this makes the font the current one for the CalcTxtSize and
    // layout calls that follow.
    void Select(int32_t aHeight) {
        TKZVCalc::FontSettings(QStringLiteral("Arial"), aHeight, false, false, Ascent, Descent, Underline, LineHeight,
                               Ratio);
    }
    TCountingMeasurer fMeasurer;
    int32_t Ascent = 0, Descent = 0, Underline = 0, LineHeight = 0;
    double Ratio = 0;
};

// First counts from 1, and Count includes the break characters or the space that ends the line. X
// and Y are the line's left and top.
struct TLine {
    int32_t First, Count;
    int64_t X, Y;
};

std::vector<TLine> LinesOf(const TxtLines& aLines) {
    std::vector<TLine> lines;
    for (const TKZVTxtInf& l : aLines) lines.push_back({l.txF, l.txT, l.bX, l.bY});
    return lines;
}

// Lets EXPECT_EQ compare whole vectors of lines. It stands in the namespace of TLine so that the
// lookup from the vector's own comparison finds it.
bool operator==(const TLine& a, const TLine& b) {
    return a.First == b.First && a.Count == b.Count && a.X == b.X && a.Y == b.Y;
}

// GoogleTest finds this by the argument's type and uses it to show a failed comparison as numbers
// instead of raw bytes.
void PrintTo(const TLine& l, std::ostream* os) {
    *os << "{" << l.First << ", " << l.Count << ", " << l.X << ", " << l.Y << "}";
}

}  // namespace

TEST_F(CalcTest, FontSettingsAnswersTheCellFontAndMakesNoFontTwice) {
    EXPECT_EQ(Ascent, 800);
    EXPECT_EQ(Descent, 200);
    EXPECT_EQ(Underline, 100);
    EXPECT_EQ(LineHeight, 1000);
    // The ratio is about 0.9, the share of the character height in the cell: 900 of 1000.
    EXPECT_DOUBLE_EQ(Ratio, 1000.0 / 1111);  // the cell of a 1000 character is 1111
    EXPECT_EQ(TKZVCalc::CalcTxtSize(QStringLiteral("Abc")), 3 * 450);
    const int calls = fMeasurer.MetricsCalls;
    Select(1000);
    // The same face, height and style again must not reach the measurer.
    EXPECT_EQ(fMeasurer.MetricsCalls, calls);
    EXPECT_EQ(Ascent, 800);
    // A new height does need measuring, which also proves that the counter works.
    Select(2000);
    EXPECT_GT(fMeasurer.MetricsCalls, calls);
    EXPECT_EQ(LineHeight, 2000);
}

// Lines of 1000 with characters 450 wide.
// A damaged file's lowest height measures as the largest cell, whose ascent and descent the fixed metrics give.
TEST_F(CalcTest, TheLowestFontHeightMeasuresAsTheLargest) {
    // The magnitude, 2147483648, is one more than a signed 32-bit value can hold, so the height
    // cannot simply be negated.
    Select(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(LineHeight, std::numeric_limits<int32_t>::min());
    // Added in 64 bits, so the sum in the check cannot overflow itself.
    EXPECT_EQ(int64_t{Ascent} + Descent, std::numeric_limits<int32_t>::max());
}

TEST_F(CalcTest, LinesBreakAtHardBreaksAndBetweenWords) {
    using enum TKZVHorzAlign;
    using enum TKZVVertAlign;
    struct Case {
        const char* what;
        QString text;
        // A height of 0 means that the box has no fixed height and takes that of its text.
        int32_t width, height, padH, padV;
        TKZVHorzAlign h;
        TKZVVertAlign v;
        std::vector<TLine> lines;
        // The given height when there is one, otherwise the rows plus the vertical padding twice:
        // three rows and a padding of 100 make 3200. An empty text gives 0 even with a padding.
        int32_t result;
    };
    // In the first case the empty row has no entry of its own: the second entry starts at
    // character 4, the second CR, and lies at 2100, a full row lower. With a fixed height, one row
    // in 5000 is centred at (5000 - 1000) / 2 = 2000, and three rows at the bottom start at 5000 -
    // 100 - 3000 = 1900. Two rows fit into 2500, as the third would end at 3000.
    const Case cases[] = {
        {"CR LF twice: an empty line between",
         QStringLiteral("A\r\n\r\nB"),
         10000,
         0,
         0,
         100,
         haLeft,
         vaTop,
         {{1, 3, 0, 100}, {4, 3, 0, 2100}},
         3200},
        {"CR CR is one break",
         QStringLiteral("A\r\rB"),
         10000,
         0,
         0,
         100,
         haLeft,
         vaTop,
         {{1, 3, 0, 100}, {4, 1, 0, 1100}},
         2200},
        {"LF CR is one break",
         QStringLiteral("A\n\rB"),
         10000,
         0,
         0,
         0,
         haLeft,
         vaTop,
         {{1, 3, 0, 0}, {4, 1, 0, 1000}},
         2000},
        {"leading spaces count", QStringLiteral("  AB"), 5000, 0, 200, 0, haRight, vaTop, {{1, 4, 3400, 0}}, 1000},
        {"centred", QStringLiteral("AB"), 5000, 0, 200, 0, haCenter, vaTop, {{1, 2, 2050, 0}}, 1000},
        {"the space before a wrapped word ends the line",
         QStringLiteral("AA BB"),
         2000,
         0,
         0,
         0,
         haLeft,
         vaTop,
         {{1, 3, 0, 0}, {4, 2, 0, 1000}},
         2000},
        {"an over-long word takes a line of its own",
         QStringLiteral("ABCDEFGH IJ"),
         2000,
         0,
         0,
         0,
         haLeft,
         vaTop,
         {{1, 9, 0, 0}, {10, 2, 0, 1000}},
         2000},
        {"an over-long word after a break",
         QStringLiteral("A\r\nABCDEFGH"),
         2000,
         0,
         0,
         0,
         haLeft,
         vaTop,
         {{1, 3, 0, 0}, {4, 8, 0, 1000}},
         2000},
        {"one line, centred vertically",
         QStringLiteral("A"),
         5000,
         5000,
         0,
         0,
         haLeft,
         vaCenter,
         {{1, 1, 0, 2000}},
         5000},
        {"two lines, centred vertically",
         QStringLiteral("A\rB"),
         5000,
         5000,
         0,
         100,
         haLeft,
         vaCenter,
         {{1, 2, 0, 1500}, {3, 1, 0, 2500}},
         5000},
        {"three lines at the bottom",
         QStringLiteral("A\rB\rC"),
         5000,
         5000,
         0,
         100,
         haLeft,
         vaBottom,
         {{1, 2, 0, 1900}, {3, 2, 0, 2900}, {5, 1, 0, 3900}},
         5000},
        {"what does not fit the height is left out",
         QStringLiteral("A\rB\rC"),
         5000,
         2500,
         0,
         0,
         haLeft,
         vaTop,
         {{1, 2, 0, 0}, {3, 2, 0, 1000}},
         2500},
        {"no height: the padding on both sides",
         QStringLiteral("A"),
         5000,
         0,
         0,
         300,
         haLeft,
         vaTop,
         {{1, 1, 0, 300}},
         1600},
        {"nothing to lay out", QString(), 5000, 0, 0, 300, haLeft, vaTop, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with a stray entry, so the layout must replace the old contents, also when there
        // is no text.
        TxtLines lines{{9, 9, 9, 9}};
        EXPECT_EQ(TKZVCalc::CalcTxtPts(c.text, lines, c.width, c.height, c.padH, c.padV, c.h, c.v, 1.0f), c.result);
        EXPECT_EQ(LinesOf(lines), c.lines);
    }
}

TEST_F(CalcTest, TheLineSpacingFactorSetsTheStep) {
    TxtLines lines;
    TKZVCalc::CalcTxtPts(QStringLiteral("A\rB"), lines, 5000, 0, 0, 0, TKZVHorzAlign::haLeft, TKZVVertAlign::vaTop,
                         1.5f);
    ASSERT_EQ(lines.size(), 2u);
    // One row of 1000 times 1.5 gives the distance between the tops of two rows.
    EXPECT_EQ(lines[1].bY, 1500);
}

// A shape 15000 x 6000 with rows of 1000 and a letter "c" 450 wide.
TEST_F(CalcTest, FlowRowsAreAsWideAsTheShapeAllows) {
    using enum TKZVFlowType;
    struct Case {
        TKZVFlowType type;
        // Values below zero mean that the row has no room at all.
        int64_t top, middle;  // usable width of the row at y 0 and at y 2000
        int64_t firstY, bottom;
    };
    // Where the sides slant, a row is as wide as its narrower edge, less one letter. The decision
    // has no width at its tip, hence 0 - 450; at y 2000 it is 15000 * 2000 / 3000 = 10000 wide,
    // which leaves 9550. The ellipse at the same height is 15000 * sqrt(1 - 1/9) = 14142 wide and
    // leaves 13692.
    const Case cases[] = {
        {ftTerminator, 9000, 14656, 0, 6000},     {ftProcess, 15000, 15000, 0, 6000},
        {ftDocument, 15000, 15000, 0, 5000},      {ftMultiDocument, 14000, 14000, 1000, 5000},
        {ftDecision, -450, 9550, 0, 6000},        {ftData, 12675, 12675, 0, 6000},
        {ftDatabase, 15000, 15000, 300, 6000},    {ftPredefined, 13000, 13000, 0, 6000},
        {ftManualInput, 15000, 15000, 750, 6000}, {ftManualOperation, 11250, 11250, 0, 6000},
        {ftPreparation, 7050, 12050, 0, 6000},    {ftEllipse, -450, 13692, 0, 6000},
        {ftStart, 10800, 13300, 0, 6000},         {ftStep, 12225, 12225, 0, 6000},
        {ftEnd, 12225, 12225, 0, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // No text is measured here, so the box can do without a width function.
        const TKZVWrapBox box = KZVFlowWrapBox(c.type, 15000, 6000, 1000, 450, 0, nullptr);
        // Shapes of one constant width may leave RowWidth empty; Columns then holds for every row.
        const auto usable = [&](int64_t y) { return box.RowWidth ? box.RowWidth(y) : box.Columns; };
        EXPECT_EQ(usable(0), c.top);
        EXPECT_EQ(usable(2000), c.middle);
        EXPECT_EQ(box.FirstY, c.firstY);
        EXPECT_EQ(box.Limit, c.bottom);
    }
}

// A node padded to no height: the shapes whose rows narrow to a point have no room in any row, and
// every shape still lays its text out.
TEST_F(CalcTest, AFlowShapeWithoutHeightHasNoRoomInItsNarrowingRows) {
    using enum TKZVFlowType;
    for (const TKZVFlowType type : {ftDecision, ftPreparation, ftEllipse, ftStart}) {
        SCOPED_TRACE(static_cast<int>(type));
        const TKZVWrapBox box = KZVFlowWrapBox(type, 15000, 0, 1000, 450, 0, nullptr);
        // RowWidth is called without a test here, so these four types have to supply it even when
        // the height is 0.
        EXPECT_LT(box.RowWidth(0), 0);
    }
    // Walks the enum by number, which needs its values to run from 0 without gaps and ftEnd to be
    // the last.
    for (int type = 0; type <= static_cast<int>(ftEnd); ++type) {
        SCOPED_TRACE(type);
        TxtLines lines;
        TKZVCalc::CalcFlowTxtPoints(QStringLiteral("AB CD"), lines, 15000, 0, 0, 0, TKZVFlowType(type), 1);
        EXPECT_FALSE(lines.empty());
    }
}

TEST_F(CalcTest, FlowTextIsCentredAndMovesDownToWhereItFits) {
    TxtLines lines;
    // One row: in the middle of the shape, centred across it.
    EXPECT_EQ(TKZVCalc::CalcFlowTxtPoints(QStringLiteral("AB"), lines, 15000, 6000, 0, 0, TKZVFlowType::ftProcess, 1),
              6000);
    // Two letters are 900 wide, so X is (15000 - 900) / 2 = 7050, and Y is (6000 - 1000) / 2 =
    // 2500.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLine>{{1, 2, 7050, 2500}}));
    // A decision has no room at its top corner: the rows start lower and keep their places.
    TKZVCalc::CalcFlowTxtPoints(QStringLiteral("AAAAAAAA BB"), lines, 15000, 6000, 0, 0, TKZVFlowType::ftDecision, 1);
    // The row at 0 has no room. The row at 1000 offers 5000 - 450 = 4550, enough for the eight
    // letters (3600) but not for the whole text (11 * 450 = 4950), so the second word goes to
    // 2000. The two rows are not moved to the middle of the shape, which would put them at 2000
    // and 3000.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].bY, 1000);
    EXPECT_EQ(lines[1].bY, 2000);
}

// A piece wider than every row of a tall decision goes down to its last row,
// measured once however many rows it passes; without a line height or a
// bottom (a box padded beyond its height) it stays on the first row.
TEST_F(CalcTest, APieceTooWideForEveryRowIsMeasuredOnceOnItsWayDown) {
    struct Case {
        int64_t height, lineHeight, lastY;
    };
    // With rows of 200 the last one starts at 2,000,000 - 200 = 1,999,800, some ten thousand rows
    // down. A line height of 0 would make no progress, and a negative height leaves no bottom to
    // reach.
    for (const Case c : {Case{2'000'000, 200, 1'999'800}, Case{2'000'000, 0, 0}, Case{-2'000'000, 200, 0}}) {
        SCOPED_TRACE(c.height + c.lineHeight);
        int measured = 0;
        // Stands in for the font and counts its calls.
        const auto width = [&measured](const QString& aText) -> int64_t {
            ++measured;
            return 450 * aText.size();
        };
        const TKZVWrapBox box = KZVFlowWrapBox(TKZVFlowType::ftDecision, 15000, c.height, c.lineHeight, 450, 0, width);
        TxtLines lines;
        // One word of 100 letters is 45000 wide, three times the full width of the shape.
        KZVWrapText(QString(100, u'W'), lines, box);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].bY, c.lastY);
        // The limit does not depend on the number of rows: measuring again on each of them would
        // take thousands of calls.
        EXPECT_LE(measured, 2);
    }
}

TEST(CalcQt, TheRatioIsAFractionAndThreadsMeasureApart) {
    // Real fonts are measured from here on, and Qt needs a GUI application object for that.
    EnsureGuiApplication();
    const auto measure = [](const QString& aFace, int32_t aHeight) {
        int32_t asc = 0, des = 0, und = 0, lh = 0;
        double ratio = 0;
        TKZVCalc::FontSettings(aFace, aHeight, false, false, asc, des, und, lh, ratio);
        EXPECT_GT(ratio, 0.5);
        EXPECT_LE(ratio, 1.0);
        std::vector<int32_t> widths;
        // The many different texts keep each thread measuring for a while, so that the two
        // overlap.
        for (int i = 0; i < 200; ++i) widths.push_back(TKZVCalc::CalcTxtSize(QStringLiteral("Width %1").arg(i)));
        return widths;
    };
    // Measured one after the other on this thread, as the reference for the results of the
    // threads.
    const std::vector<int32_t> serif = measure(QStringLiteral("Times New Roman"), 5000);
    const std::vector<int32_t> sans = measure(QStringLiteral("Arial"), 3000);
    std::vector<int32_t> serifThread, sansThread;
    // Each thread selects its own font while the other one measures. If the current font were
    // shared, widths of one font would turn up in the other's list.
    std::thread a([&] { serifThread = measure(QStringLiteral("Times New Roman"), 5000); });
    std::thread b([&] { sansThread = measure(QStringLiteral("Arial"), 3000); });
    // Both threads must have ended before their vectors are read, and a std::thread that is still
    // joinable ends the program when it is destroyed.
    a.join();
    b.join();
    EXPECT_EQ(serifThread, serif);
    EXPECT_EQ(sansThread, sans);
    // If both fonts gave equal widths, a mix-up between the threads would go unnoticed.
    EXPECT_NE(serif, sans);
}
