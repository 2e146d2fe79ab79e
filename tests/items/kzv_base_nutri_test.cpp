/*
 * Tests the mark that shows one grade from A to E: which grades its setters, bound data and
 * readers accept, how its lengths are limited, and the SVG it draws. The drawing is read as a list
 * of lines in a fixed order: the frame, the title, then a rectangle and a letter for each of the
 * five cells, with the chosen cell at the end. The indexes used in the tests rest on that order,
 * so a new element in the drawing shifts them.
 */
#include "tests/items/contracts_marks.h"
#include "tests/items/marks_data.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TFakeNutri& MakeNutri(TBenchLabel& aLabel, int64_t aWidth = 60000, int64_t aHeight = 30000) {
    // The corner is fixed at (10, 10) mm, so the default frame runs from 10 to 70 across and from
    // 10 to 40 down; the coordinates expected below start from these numbers.
    return NutriContract::Make(aLabel, {{10000, 10000}, {10000 + aWidth, 10000 + aHeight}});
}

TEST(BaseNutri, GradesAreAToEAndAOtherwise) {
    TBenchLabel label;
    TFakeNutri nutri(label);
    for (const auto& [set, read] : {std::pair{u'C', u'C'}, std::pair{u'c', u'A'}, std::pair{u'E', u'E'},
                                    std::pair{u'F', u'A'}, std::pair{u'@', u'A'}}) {
        // Starting from B shows that an A comes from the call under test and is not left from the
        // round before. The characters '@' and 'F' are the direct neighbours of the range, and 'c'
        // shows that the setter does not raise the case.
        nutri.SetValue(u'B');
        nutri.SetValue(set);
        EXPECT_EQ(nutri.Value(), QChar(read)) << char(set);
    }
    // The grade as a number counts from 0 for A, so 3 is D; 7 lies past E and falls back to A.
    nutri.SetValChar(7);
    EXPECT_EQ(nutri.Value(), u'A');
    nutri.SetValChar(3);
    EXPECT_EQ(nutri.Value(), u'D');
    nutri.SetValue(u'B');
    EXPECT_EQ(nutri.ValChar(), 1);
}

TEST(BaseNutri, BoundGradesAreUpperCased) {
    // Only the first letter of an answer counts, so "dairy" gives D. An empty answer and a letter
    // outside the range both give A.
    for (const auto& [answer, grade] :
         {std::pair{"c", u'C'}, std::pair{"x", u'A'}, std::pair{"", u'A'}, std::pair{"dairy", u'D'}}) {
        TBenchLabel label;
        AnswerQuestion(label, QStringLiteral("Grade"), QString::fromUtf8(answer));
        auto& nutri = *label.NewItem<TFakeNutri>();
        // B is none of the expected grades, so a binding that left the value alone would fail in
        // all four cases.
        nutri.SetValue(u'B');
        nutri.SetData(TKZVFillType::ftNone, QStringLiteral("?Grade"), QString());
        nutri.UpdateData(true);
        EXPECT_EQ(nutri.Value(), QChar(grade)) << answer;
    }
}

TEST(BaseNutri, DataReferencesTakeNoValueList) {
    TBenchLabel label;
    TFakeNutri nutri(label);
    nutri.SetData(TKZVFillType::ftField, QStringLiteral("=Grades"), QString());
    EXPECT_EQ(nutri.StoredFillType(), TKZVFillType::ftField);
    // The equals sign stays in the name and the type stays the one passed in. In the next case the
    // type is ftNone, so the leading '@' selects the counter and is taken off the name.
    EXPECT_EQ(nutri.FillName(), "=Grades");
    nutri.SetData(TKZVFillType::ftNone, QStringLiteral("@Count"), QString());
    EXPECT_EQ(nutri.StoredFillType(), TKZVFillType::ftCounter);
    EXPECT_EQ(nutri.FillName(), "Count");
}

TEST(BaseNutri, LengthsAreMillimetresAndRadiiAreClamped) {
    TBenchLabel inch(TKZVUnits::unINCH);
    TFakeNutri& marked = MakeNutri(inch);
    // On an inch label a gap of 1 still means 1 mm: it is written as 1000 (e8030000, low byte
    // first), where a conversion from inches would give 25400.
    marked.SetGap(1);
    EXPECT_EQ(marked.GetBaseRadio(), 5000);
    EXPECT_FLOAT_EQ(marked.Gap(), 1);
    TBinaryWriter writer;
    marked.WriteData(writer);
    EXPECT_TRUE(
        writer.Data().contains(QByteArray::fromHex("d0070000"
                                                   "e8030000"
                                                   "e8030000")));  // margin, gap, value gap

    TBenchLabel label;
    TFakeNutri& nutri = MakeNutri(label, 36000, 20000);
    nutri.SetRadio(30);
    // The limit is half the shorter side: the mark is 36 x 20 mm, so 30 becomes 10.
    EXPECT_FLOAT_EQ(nutri.Radio(), 10);
    nutri.SetInnerRadio(5);
    // Margin and gap take 3 mm at either end, which leaves 30 of the 36 mm for five cells of 6 mm;
    // half a cell is 3, so 5 is cut to 3 while 2 stays.
    EXPECT_FLOAT_EQ(nutri.InnerRadio(), 3);
    nutri.SetInnerRadio(2);
    EXPECT_FLOAT_EQ(nutri.InnerRadio(), 2);
}

// Readers keep only the grades A to E, as the setter does.
TEST(BaseNutri, ReadersStoreAForAnyOtherGrade) {
    TBenchLabel source;
    QByteArray record = BinaryOfItem(MakeNutri(source));
    // The grade is one byte, 'A' (41), directly before the margin of 2000 (d0070000). Searching
    // for both together finds the grade and not another 41 in the record.
    const qsizetype grade = record.indexOf(QByteArray::fromHex("41d0070000"));
    // A failed search returns -1, which must not be used as an index below.
    ASSERT_GT(grade, 0);
    for (char bad : {'x', 'c', '\0'}) {
        record[grade] = bad;
        TBenchLabel label;
        EXPECT_EQ(static_cast<TFakeNutri&>(ReadRecord(label, record)).Value(), u'A') << int(bad);
    }
    for (const char* value : {R"("Value":"")", R"("Value":"e")", R"("Value":"DE")"}) {
        std::string json = NutriContract::kJson;
        // The text "Value":"A" with its quotes is 11 characters long, so the replacement swaps
        // exactly this pair.
        json.replace(json.find(R"("Value":"A")"), 11, value);
        TBenchLabel label;
        const QChar read = static_cast<TFakeNutri&>(ReadJsonRecord(label, json.c_str())).Value();
        // A longer string counts by its first character, so "DE" reads as D. The small "e" becomes
        // A, since a reader does not raise the case as bound data does.
        EXPECT_EQ(read, std::string(value) == R"("Value":"DE")" ? u'D' : u'A') << value;
    }
}

// Colour mode, grade C: the cells A, B, D and E, then C grown by the value gap on every side.
TEST(BaseNutri, TheChosenGradeIsWrittenLastAndEnlarged) {
    TBenchLabel label;
    TFakeNutri& nutri = MakeNutri(label);
    nutri.SetValue(u'C');
    const QStringList lines = SvgLines(nutri);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("<rect x=\"10\" y=\"10\" width=\"60\" height=\"30\"  rx=\"5\" ")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(">NUTRI-SCORE</text>")));
    QString letters;
    // Letters stand on the odd lines from 3 to 11, each as the first character after the opening
    // tag's '>'.
    for (int k = 3; k < 12; k += 2) letters += lines[k].at(lines[k].indexOf(u'>') + 1);
    EXPECT_EQ(letters, "ABDEC");
    // R: 13..67 wide (54), cells of 10.8 from x 13; C at 13 + 21.6 - 1, 12.8 wide
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("<rect x=\"13\" y=\"23.93\" width=\"10.80\" height=\"10.80\"")))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("<rect x=\"33.60\" y=\"22.93\" width=\"12.80\" height=\"12.80\"")))
        << lines[10].toStdString();
    EXPECT_TRUE(lines[10].contains(QStringLiteral("fill=\"#FFC800\" stroke-width=\"0\"/>")));
    // The letter keeps the height of an ungrown cell, 10.8, although its rectangle is 12.8 wide.
    EXPECT_TRUE(lines[11].contains(QStringLiteral("font-size=\"10.80\"  fill=\"#90EE90\"")));
}

TEST(BaseNutri, EGradeIsGrownInPlaceAndBlackAndWhiteStrokesTheOthers) {
    TBenchLabel label;
    TFakeNutri& nutri = MakeNutri(label);
    nutri.SetValue(u'E');
    nutri.SetBlackWhite(true);
    const QStringList lines = SvgLines(nutri);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("fill=\"#FFFFFF\"  stroke=\"#000000\"")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("fill=\"#FFFFFF\"  stroke=\"#000000\" stroke-width=\"0.1\"/>")));
    // E starts at 13 + 4 x 10.8 = 56.2 and grows 1 mm to the left, giving 55.2. It ends at 68,
    // past the row's end at 67, and is not pushed back inside.
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("<rect x=\"55.20\" y=\"22.93\" width=\"12.80\"")))
        << lines[10].toStdString();
    EXPECT_TRUE(lines[10].contains(QStringLiteral("fill=\"#000000\" stroke-width=\"0\"/>")));
    EXPECT_TRUE(lines[11].contains(QStringLiteral("fill=\"#FFFFFF\"")));
}

// A number attribute of an SVG element's text.
double SvgNumber(const QString& aElement, const char* aName) {
    // The leading space keeps "x" from matching inside "rx". The attribute must be present,
    // because a failed search is not caught and would read from a wrong place.
    const QString key = QStringLiteral(" %1=\"").arg(QLatin1String(aName));
    const qsizetype at = aElement.indexOf(key) + key.size();
    return aElement.mid(at, aElement.indexOf(u'"', at) - at).toDouble();
}

// The title's corner and turn of each style at each angle: it hangs from the
// corner, its baseline one ascent (0.905 em) below it before the turn.
TEST(BaseNutri, TitlesTurnWithTheMark) {
    struct Case {
        TKZVNutriType type;
        TKZVAngle angle;
        const char* corner;
    };
    using enum TKZVAngle;
    using enum TKZVNutriType;
    // R runs from (12, 12) to (68, 38).
    const Case cases[] = {
        {ntStyle1, ag0, "12 12"},   {ntStyle1, ag90, "12 38"}, {ntStyle1, ag180, "68 38"},
        {ntStyle1, ag270, "68 12"}, {ntStyle2, ag0, "12 38"},  {ntStyle2, ag270, "12 12"},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        TFakeNutri& nutri = MakeNutri(label);
        nutri.SetNutriType(c.type);
        nutri.SetAngle(c.angle);
        const QString title = SvgLines(nutri)[1];
        const QStringList corner = QString::fromLatin1(c.corner).split(u' ');
        EXPECT_EQ(SvgNumber(title, "x"), corner[0].toDouble()) << title.toStdString();
        EXPECT_NEAR(SvgNumber(title, "y"), corner[1].toDouble() + 0.905 * SvgNumber(title, "font-size"), 0.01)
            << title.toStdString();
        // The second style stands one quarter turn ahead of the first, so at ag270 it comes round
        // to no turn at all. A title without a turn carries no rotate, which is why the search
        // must fail when turn is 0.
        const int turn = (static_cast<int>(c.angle) + static_cast<int>(c.type)) % 4;
        EXPECT_EQ(title.contains(QStringLiteral("rotate(-%1 %2) ").arg(turn * 90).arg(QLatin1String(c.corner))),
                  turn != 0)
            << title.toStdString();
    }
}

// The row of letters runs from A to E in the direction of each style and angle.
TEST(BaseNutri, LettersRunInTheDirectionOfStyleAndAngle) {
    struct Case {
        TKZVNutriType type;
        TKZVAngle angle;
        int dx, dy;  // from A towards E
    };
    using enum TKZVAngle;
    using enum TKZVNutriType;
    // SVG's y grows downwards, so a dy of -1 means that E stands above A. The second style at one
    // angle runs like the first at the angle before it, except at ag0, where it runs like the
    // first at ag270.
    const Case cases[] = {
        {ntStyle1, ag0, 1, 0}, {ntStyle1, ag90, 0, -1}, {ntStyle1, ag180, -1, 0}, {ntStyle1, ag270, 0, 1},
        {ntStyle2, ag0, 0, 1}, {ntStyle2, ag90, 1, 0},  {ntStyle2, ag180, 0, -1}, {ntStyle2, ag270, -1, 0},
    };
    // The middle of a cell's rectangle.
    const auto centre = [](const QString& aRect) {
        return std::pair{SvgNumber(aRect, "x") + SvgNumber(aRect, "width") / 2,
                         SvgNumber(aRect, "y") + SvgNumber(aRect, "height") / 2};
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        // A square mark gives the row the same room whether it runs across or down.
        TFakeNutri& nutri = MakeNutri(label, 50000, 50000);
        nutri.SetNutriType(c.type);
        nutri.SetAngle(c.angle);
        nutri.SetValue(u'C');
        const QStringList lines = SvgLines(nutri);
        ASSERT_EQ(lines.size(), 12);
        const auto [ax, ay] = centre(lines[2]);  // the cell A
        const auto [ex, ey] = centre(lines[8]);  // the cell E
        // Differences up to 0.001 count as none, so floating-point noise across the row's
        // direction is not taken for a step.
        const auto sign = [](double v) { return v > 1e-3 ? 1 : v < -1e-3 ? -1 : 0; };
        EXPECT_EQ(sign(ex - ax), c.dx) << int(c.type) << " " << int(c.angle);
        EXPECT_EQ(sign(ey - ay), c.dy) << int(c.type) << " " << int(c.angle);
        // C, written last, lies halfway between them.
        const auto [cx, cy] = centre(lines[10]);
        // C grows equally on all sides, so its middle does not move; the tolerance covers
        // coordinates written with two decimals.
        EXPECT_NEAR(cx, (ax + ex) / 2, 1e-2);
        EXPECT_NEAR(cy, (ay + ey) / 2, 1e-2);
    }
}

TEST(BaseNutri, TitleIsEscapedAndAnInchLabelWritesMillimetres) {
    QStringList written[2];
    int k = 0;
    for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
        TBenchLabel label(unit);
        TFakeNutri& nutri = MakeNutri(label);
        nutri.SetTitle(QStringLiteral("Score <&>"));
        // The same 0.25 goes to both labels because this mark takes its lengths in millimetres
        // whatever the unit.
        nutri.SetPenWidth(0.25f);
        written[k++] = SvgLines(nutri);
    }
    // Once both lists are equal, the checks on the first one hold for the inch label too.
    EXPECT_EQ(written[0], written[1]);
    EXPECT_TRUE(written[0][1].endsWith(QStringLiteral(">Score &lt;&amp;&gt;</text>")));
    EXPECT_TRUE(written[0][0].contains(QStringLiteral(" rx=\"5\" ")));
}

}  // namespace
