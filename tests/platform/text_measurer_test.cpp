/*
 * Checks two text measurers on fonts given as a face, a signed height and a weight. The fixed one
 * is held to literal numbers. The Qt one depends on the fonts present, so its results are compared
 * with each other and with QFontMetricsF. Both read a positive height as the cell height and a
 * negative one as the character height without the internal leading.
 */
#include "platform/font_mapping.h"
#include "platform/text_measurer_qt.h"

#include "tests/platform/gui_application.h"
#include "tests/platform/qstring_printer.h"

#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TCanvasFont Font(const QString& face, int32_t height, int32_t weight = 400) {
    TCanvasFont font;
    font.Face = face;
    font.Height = height;
    font.Weight = weight;
    return font;
}

TEST(FixedTextMeasurer, GivesItsDocumentedNumbers) {
    TFixedTextMeasurer measurer;
    struct Case {
        int32_t height;
        int32_t weight;
        TTextMetrics metrics;
        int32_t advance;
    };
    // A height of -900 plus 100 of leading gives the same cell as 1000. Weight 700 widens the
    // advance from 450 to 540. At 35 the fractions show: a tenth, 3.5, is given as 3, but the
    // advance, 15.75, as 16.
    const Case cases[] = {
        {1000, 400, {1000, 800, 200, 100, 100}, 450},
        {-900, 400, {1000, 800, 200, 100, 100}, 450},
        {1000, 700, {1000, 800, 200, 100, 100}, 540},
        {35, 400, {35, 28, 7, 3, 3}, 16},
    };
    for (const Case& c : cases) {
        const TCanvasFont font = Font(QStringLiteral("Arial"), c.height, c.weight);
        EXPECT_EQ(measurer.Metrics(font), c.metrics) << c.height;
        EXPECT_EQ(measurer.Advances(font, QStringLiteral("AB")), (std::vector<int32_t>{c.advance, c.advance}));
    }
    // The extra of 10 is added once for each character, the last included: 4 * 450 + 4 * 10 =
    // 1840.
    EXPECT_EQ(measurer.Extent(Font(QStringLiteral("Arial"), 1000), QStringLiteral("ABCD"), 10),
              (TCanvasSize{1840, 1000}));
}

// The largest font's advances add up beyond 32 bits: the width stops at the largest one.
TEST(FixedTextMeasurer, WidthOfAVeryLargeFontStaysInRange) {
    TFixedTextMeasurer measurer;
    const TCanvasFont font = Font(QStringLiteral("Arial"), INT32_MAX);
    // Makes sure the case is reached: one advance is about 966 million, so three pass the limit of
    // about 2147 million. The cast comes before the product, which would overflow in 32 bits.
    ASSERT_GT(int64_t(measurer.Advances(font, QStringLiteral("A")).front()) * 3, int64_t(INT32_MAX));
    EXPECT_EQ(measurer.Width(font, QStringLiteral("ABC")), INT32_MAX);
    EXPECT_EQ(measurer.Extent(font, QStringLiteral("ABC"), 0).Cx, INT32_MAX);
}

TEST(FixedTextMeasurer, ASurrogatePairIsOneCharacter) {
    TFixedTextMeasurer measurer;
    // The text is three UTF-16 units, as the second character takes two, yet it has two advances.
    EXPECT_EQ(measurer.Advances(Font(QStringLiteral("Arial"), 1000), QStringLiteral("a\U0001F600")).size(), 2u);
}

TEST(FontMapping, NamedFacesMapToMetricCompatibleFamilies) {
    struct Case {
        const char* face;
        const char* family;
    };
    // The lower-case spelling must find the same family, and a face without a mapping comes back
    // unchanged.
    const Case cases[] = {{"Arial", "Liberation Sans"},
                          {"arial", "Liberation Sans"},
                          {"Times New Roman", "Liberation Serif"},
                          {"Courier New", "Liberation Mono"},
                          {"Some Other Face", "Some Other Face"}};
    for (const Case& c : cases) EXPECT_EQ(MapFontFace(QString::fromLatin1(c.face)), QString::fromLatin1(c.family));
}

class QtTextMeasurer : public ::testing::Test {
protected:
    // gtest constructs the fixture, fMeasurer included, before it calls SetUp, so measuring
    // belongs in the test bodies, where the application that Qt fonts need exists.
    void SetUp() override { EnsureGuiApplication(); }
    TQtTextMeasurer fMeasurer;
};

TEST_F(QtTextMeasurer, CellAndCharacterHeightsDifferByTheInternalLeading) {
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "No Such Face"}) {
        SCOPED_TRACE(face);
        const TTextMetrics cell = fMeasurer.Metrics(Font(QString::fromLatin1(face), 1000));
        const TTextMetrics character = fMeasurer.Metrics(Font(QString::fromLatin1(face), -1000));
        EXPECT_EQ(cell.Height, 1000);
        EXPECT_EQ(cell.Ascent + cell.Descent, cell.Height);
        EXPECT_GT(character.InternalLeading, 0);
        // Asked for as a character height, 1000 gives a taller cell: with a leading of 150, say,
        // 1150.
        EXPECT_EQ(character.Height - cell.Height, character.InternalLeading);
        EXPECT_LT(cell.Height - cell.InternalLeading, 1000);
        EXPECT_GT(cell.Underline, 0);  // below the baseline, inside the descent
        EXPECT_LT(cell.Underline, cell.Descent);
    }
}

TEST_F(QtTextMeasurer, BoldIsNotNarrower) {
    const QString text = QStringLiteral("Label 1234 WM");
    EXPECT_GE(fMeasurer.Width(Font(QStringLiteral("Arial"), 500, 700), text),
              fMeasurer.Width(Font(QStringLiteral("Arial"), 500, 400), text));
}

TEST_F(QtTextMeasurer, ExtentCountsTheCharacterExtraAndTheCellHeight) {
    const TCanvasFont font = Font(QStringLiteral("Arial"), 300);
    const int32_t width = fMeasurer.Width(font, QStringLiteral("ABC"));
    EXPECT_GT(width, 0);
    // Three characters with an extra of 7 add 21; an empty text adds none but keeps the cell
    // height.
    EXPECT_EQ(fMeasurer.Extent(font, QStringLiteral("ABC"), 7), (TCanvasSize{width + 21, 300}));
    EXPECT_EQ(fMeasurer.Extent(font, QString(), 7), (TCanvasSize{0, 300}));
}

// One advance a character, as that character measured alone at the reference
// size and scaled: repeated, in several planes, paired or lone surrogates.
TEST_F(QtTextMeasurer, AdvancesAreEachCharacterMeasuredAlone) {
    // The lone high surrogate stands before "a" and the lone low one after a combining accent, so
    // neither finds a partner and each counts as a character of its own.
    const QString text = QStringLiteral("Wall\u00E9 \u65E5\u672C") + QString::fromUcs4(U"\U0001F600") + QChar(0xD800) +
                         QStringLiteral("ab\u0301") + QChar(0xDC00) + QStringLiteral("WW");
    for (const int32_t height : {-12, 300, -2000}) {
        for (const int weight : {400, 700}) {
            const TCanvasFont font = Font(QStringLiteral("Arial"), height, weight);
            const QFontMetricsF reference(TQtTextMeasurer::ReferenceFont(font));
            const double scale = TQtTextMeasurer::Scale(font);
            std::vector<int32_t> expected;
            for (const QString& character : TextCharacters(text))
                expected.push_back(int32_t(std::round(reference.horizontalAdvance(character) * scale)));
            // The second round must repeat the first, so nothing the measurer keeps between calls,
            // or from another height or weight, may change an advance.
            for (int round = 0; round < 2; ++round) EXPECT_EQ(fMeasurer.Advances(font, text), expected) << height;
        }
    }
}

}  // namespace
