/*
 * Checks a rating item that shows a count as a row or column of filled and empty symbols. The
 * first tests cover the values: Maximum and Position limit each other when set, and a data binding
 * can supply the position through UpdateData. The others build an item with RankContract::Make and
 * compare its SVG lines, one per drawn cell, with positions worked out from box, gap and number of
 * cells. Box corners are in micrometres, the drawn numbers in millimetres.
 */
#include "tests/items/contracts_marks.h"
#include "tests/items/marks_data.h"

#include <gtest/gtest.h>

namespace {

TEST(BaseRank, MaximumAndPositionAreHeldToTheirRanges) {
    TBenchLabel label;
    TFakeRank rank(label);
    struct Case {
        uint16_t maximum, position, readMaximum, readPosition;
    };
    // The maximum is set before the position, which is cut to it. For {0, 3} the maximum is raised
    // to 1 and the 3 becomes 1; for {60, 8} the maximum stops at 50 and the 8 stays.
    for (const Case& c : {Case{0, 3, 1, 1}, Case{60, 8, 50, 8}, Case{5, 8, 5, 5}, Case{50, 50, 50, 50}}) {
        rank.SetMaximum(c.maximum);
        rank.SetPosition(c.position);
        EXPECT_EQ(rank.Maximum(), c.readMaximum) << c.maximum;
        EXPECT_EQ(rank.Position(), c.readPosition) << c.maximum;
    }
    // Lowering the maximum pulls an existing position along, here from 50 to 10, so the order of
    // the two calls does not break the limit.
    rank.SetMaximum(10);
    EXPECT_EQ(rank.Position(), 10);
}

TEST(BaseRank, DataReferencesTakeNoValueList) {
    TBenchLabel label;
    TFakeRank rank(label);
    // A known marker decides the fill type over the one passed in and is taken off the name. The
    // format is not kept.
    rank.SetData(TKZVFillType::ftNone, QStringLiteral("~Stars"), QStringLiteral("0"));
    EXPECT_EQ(rank.StoredFillType(), TKZVFillType::ftField);
    EXPECT_EQ(rank.FillName(), "Stars");
    EXPECT_TRUE(rank.Format().isEmpty());
    // The list marker is not interpreted: the name keeps its = and the type passed in stands.
    // "-Unassign-" below clears both, whatever type comes with it.
    rank.SetData(TKZVFillType::ftCsv, QStringLiteral("=Sizes"), QString());
    EXPECT_EQ(rank.StoredFillType(), TKZVFillType::ftCsv);
    EXPECT_EQ(rank.FillName(), "=Sizes");
    rank.SetData(TKZVFillType::ftField, QStringLiteral("-Unassign-"), QString());
    EXPECT_EQ(rank.StoredFillType(), TKZVFillType::ftNone);
    EXPECT_TRUE(rank.FillName().isEmpty());
}

// A bound count may pass Maximum; a negative one fills nothing.
TEST(BaseRank, BoundValuesBecomeThePosition) {
    for (const auto& [answer, position] : {std::pair{"8", 8}, std::pair{"-3", 0}, std::pair{"x", 0}}) {
        TBenchLabel label;
        // The answer is given to the label before UpdateData asks for it. The value then goes into
        // the position without the upper limit of SetPosition, and text that is no number counts
        // as 0.
        AnswerQuestion(label, QStringLiteral("Stars"), QString::fromUtf8(answer));
        auto& rank = *label.NewItem<TFakeRank>();
        rank.SetData(TKZVFillType::ftNone, QStringLiteral("?Stars"), QString());
        rank.UpdateData(true);
        EXPECT_EQ(rank.Position(), position) << answer;
    }
}

TEST(BaseRank, EmptySymbolsAreLeftOutWhenNotDrawn) {
    TBenchLabel label;
    auto& rank = RankContract::Make(label, {{10000, 10000}, {60000, 20000}});
    rank.SetPosition(2);
    // Two filled and three empty cells are written at first. With the empty ones left out two
    // lines remain, both in the fill colour.
    EXPECT_EQ(SvgLines(rank).size(), 5);
    rank.SetDrawEmpty(false);
    const QStringList lines = SvgLines(rank);
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral("fill=\"#FFFFFF\""))) << line.toStdString();
}

// 100 x 10 mm, gap 1: cells as high as the box less two gaps (8), the row of
// five cells and four gaps (44) centred: the first at 10 + 28.
TEST(BaseRank, AWideFlatBoxCentresItsRow) {
    TBenchLabel label;
    auto& rank = RankContract::Make(label, {{10000, 20000}, {110000, 30000}});
    rank.SetPosition(5);
    const QStringList lines = SvgLines(rank);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].toStdString(),
              R"(<rect x="38" y="21" width="8" height="8"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1"/>)");
    // Cells follow each other at 8 + 1 = 9 mm, so the fifth starts at 38 + 4 x 9 = 74.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("<rect x=\"74\" y=\"21\""))) << lines[4].toStdString();
}

// 10 x 56 mm column, gap 1, five cells of 10: the filled first one is the lowest.
TEST(BaseRank, VerticalLeftFillsFromTheBottom) {
    TBenchLabel label;
    auto& rank = RankContract::Make(label, {{0, 0}, {12000, 56000}});
    rank.SetBackColor(0xFFFF0000);
    rank.SetPosition(1);
    rank.SetRankPos(TKZVRankPos::rpVertLeft);
    rank.SetRankType(TKZVRankType::rtCircle);
    const QStringList lines = SvgLines(rank);
    ASSERT_EQ(lines.size(), 5);
    // The lines come in filling order, so the first one written is the bottom cell: its centre
    // lies at 56 - 1 - 5 = 50. Four steps of 11 up, the last one is at 6.
    EXPECT_EQ(lines[0].toStdString(),
              R"(<circle cx="6" cy="50" r="5"  fill="#FF0000"  stroke="#000000" stroke-width="0.1"/>)");
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("<circle cx=\"6\" cy=\"6\""))) << lines[4].toStdString();
}

TEST(BaseRank, StarsAndRhombiFollowTheirTables) {
    TBenchLabel label;
    // Two cells of 10 mm with a gap between them and at both ends fill the 23 mm exactly. The
    // second cell spans 12 to 22 and has its centre at (17, 6), from which the rhombus reaches 5
    // mm each way.
    auto& rank = RankContract::Make(label, {{0, 0}, {23000, 12000}});
    rank.SetMaximum(2);
    rank.SetRankType(TKZVRankType::rtStar);
    EXPECT_EQ(SvgLines(rank)[0].toStdString(),
              R"(<polygon points="6,2 7.50,5 11,5 8,7 9.50,10 6,8 2.50,10 4,7 1,5 4.50,5"  fill="#FFFFFF"  )"
              R"(stroke="#000000" stroke-width="0.1"/>)");
    rank.SetRankType(TKZVRankType::rtRhombus);
    EXPECT_TRUE(SvgLines(rank)[1].startsWith(QStringLiteral("<polygon points=\"17,1 22,6 17,11 12,6\"")));
}

// Cells, gap and pen width are all millimetres of the drawing.
TEST(BaseRank, AnInchLabelWritesTheNumbersOfAMillimetreOne) {
    QStringList written[2];
    int k = 0;
    for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
        TBenchLabel label(unit);
        auto& rank = RankContract::Make(label, {{10000, 20000}, {110000, 30000}});
        rank.SetGap(2);
        rank.SetPenWidth(0.3f);
        written[k++] = SvgLines(rank);
    }
    EXPECT_EQ(written[0], written[1]);
    // The gap of 2 leaves cells of 10 - 4 = 6 mm. The row takes 5 x 6 + 4 x 2 = 38 of the 100 mm,
    // so it starts at 10 + 31 = 41.
    EXPECT_TRUE(written[0][0].startsWith(QStringLiteral("<rect x=\"41\" y=\"22\" width=\"6\"")));
}

TEST(BaseRank, TurnsKeepTheEndItFillsFrom) {
    TBenchLabel label;
    auto& rank = RankContract::Make(label, {{10000, 10000}, {60000, 20000}});
    using enum TKZVRankPos;
    // Four left turns step through the four positions and end at rpHorzLeft. The right turn at the
    // end must undo the last of them, which gives rpVertRight again.
    const TKZVRankPos left[] = {rpVertLeft, rpHorzRight, rpVertRight, rpHorzLeft};
    for (TKZVRankPos expected : left) {
        rank.RotateLeft();
        EXPECT_EQ(rank.RankPos(), expected);
    }
    rank.RotateRight();
    EXPECT_EQ(rank.RankPos(), rpVertRight);
}

}  // namespace
