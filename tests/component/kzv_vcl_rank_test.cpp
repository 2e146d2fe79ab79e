/*
 * Checks where a rank item puts its five marks, which of them it fills and how they are outlined.
 * Each test builds an item with NewRank, draws or prints it into the recorder, and reads the
 * recorded fills back as boxes and colours through Cells. The recorder gathers entries across
 * calls, so it is cleared before a drawing that is to be counted alone.
 */
#include "component/kzv_vcl_rank.h"
#include "tests/component/renderer_fixture.h"

namespace {

constexpr TAlphaColor kFilled = 0xFF112233, kEmpty = 0xFF445566;

// 10 pixels per millimetre; the item's corner at (100, 200).
class RankRenderer : public RendererTest {
protected:
    // The vertical directions swap width and height, so aHeight is the size across the row of
    // marks and 50 mm the size along it in all four directions.
    TKZVRank& NewRank(float aHeight, TKZVRankPos aPos = TKZVRankPos::rpHorzLeft, uint16_t aPosition = 3) {
        auto& rank = *label.NewItem<TKZVRank>(false);
        rank.SetBase(1, 10000, 20000);
        rank.SetWidth(aPos == TKZVRankPos::rpVertLeft || aPos == TKZVRankPos::rpVertRight ? aHeight : 50);
        rank.SetHeight(aPos == TKZVRankPos::rpVertLeft || aPos == TKZVRankPos::rpVertRight ? 50 : aHeight);
        rank.SetGap(2);
        rank.SetMaximum(5);
        rank.SetPosition(aPosition);
        rank.SetRankPos(aPos);
        rank.SetBackColor(kFilled);
        rank.SetEmptyColor(kEmpty);
        rank.SetPenWidth(0);
        return rank;
    }
    // The filled marks' cells in drawing order, and their colours.
    std::vector<QRectF> Cells(std::vector<TAlphaColor>* aColors = nullptr) const {
        std::vector<QRectF> cells;
        for (const TPaintEntry* e : Paths()) {
            // Outlines are skipped, so a mark counts once even with a pen. Marks in the empty
            // colour are fills too and are included.
            if (e->Paint.Style != TPaintStyle::psFill) continue;
            cells.push_back(e->Path.boundingRect());
            if (aColors) aColors->push_back(e->Paint.Color);
        }
        return cells;
    }
};

TEST_F(RankRenderer, MarksAreLimitedByTheHeightOrCentredAcrossIt) {
    struct Case {
        float Height;
        QRectF First;
    } cases[] = {
        {8, {100 + 110, 200 + 20, 40, 40}},  // 5 x 4 mm + 4 x 2 mm centred in 50 mm
        {20, {100 + 20, 200 + 62, 76, 76}},  // (50 - 12) / 5 = 7.6 mm, (20 - 7.6) / 2 from the top
    };
    for (const Case& c : cases) {
        TKZVRank& rank = NewRank(c.Height);
        rec.Clear();
        rank.Draw(drw);
        const auto cells = Cells();
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_NEAR(cells[0].left(), c.First.left(), 1e-3);
        EXPECT_NEAR(cells[0].top(), c.First.top(), 1e-3);
        EXPECT_NEAR(cells[0].width(), c.First.width(), 1e-3);
        // The step from mark to mark is the mark plus the 2 mm gap, 40 + 20 = 60 pixels in the
        // first case.
        EXPECT_NEAR(cells[1].left() - cells[0].left(), c.First.width() + 20, 1e-3);
        label.ReleaseItem(rank);
    }
}

TEST_F(RankRenderer, EachDirectionFillsFromItsOwnEnd) {
    using enum TKZVRankPos;
    struct Case {
        TKZVRankPos Pos;
        QPointF Filled[2];  // the two filled marks' corners
    } cases[] = {
        {rpHorzLeft, {{210, 220}, {270, 220}}},
        {rpHorzRight, {{450, 220}, {390, 220}}},
        {rpVertLeft, {{120, 550}, {120, 490}}},
        {rpVertRight, {{120, 310}, {120, 370}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Pos));
        TKZVRank& rank = NewRank(8, c.Pos, 2);
        rec.Clear();
        rank.Draw(drw);
        std::vector<TAlphaColor> colors;
        const auto cells = Cells(&colors);
        ASSERT_EQ(cells.size(), 5u);
        // The marks are drawn in filling order, so the filled ones come first whichever end they
        // start from.
        EXPECT_EQ(colors, (std::vector<TAlphaColor>{kFilled, kFilled, kEmpty, kEmpty, kEmpty}));
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(cells[i].left(), c.Filled[i].x(), 1e-3);
            EXPECT_NEAR(cells[i].top(), c.Filled[i].y(), 1e-3);
        }
        label.ReleaseItem(rank);
    }
}

TEST_F(RankRenderer, PaperFillsByTheBoundValueUnclamped) {
    struct Case {
        const char* Value;
        // A value above the maximum of 5 fills all five marks. Text that is no number fills none,
        // and does not fall back to the model's position of 1.
        size_t Filled;
    } cases[] = {{"7", 5}, {"x", 0}, {"2", 2}, {"-3", 0}};
    TKZVRank& rank = NewRank(8, TKZVRankPos::rpHorzLeft, 1);
    rank.SetData(TKZVFillType::ftNone, QStringLiteral("{v"), QString());
    Printing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        LinkRecords(QStringLiteral(R"({"r": [{"v": "%1"}]})").arg(QLatin1String(c.Value)));
        rec.Clear();
        rank.Print(drw);
        std::vector<TAlphaColor> colors;
        Cells(&colors);
        ASSERT_EQ(colors.size(), 5u);
        EXPECT_EQ(size_t(std::count(colors.begin(), colors.end(), kFilled)), c.Filled);
    }
    // The screen keeps the model's position.
    drw.SetState(TKZVDrawState::dsLabel);
    rec.Clear();
    rank.Draw(drw);
    std::vector<TAlphaColor> colors;
    Cells(&colors);
    // The last record, -3, filled nothing on paper, so the one filled mark here can only come from
    // the model.
    EXPECT_EQ(std::count(colors.begin(), colors.end(), kFilled), rank.Position());
}

TEST_F(RankRenderer, ShapesAndOutlines) {
    TKZVRank& rank = NewRank(8, TKZVRankPos::rpHorzLeft, 0);
    rank.SetDrawEmpty(false);
    rank.Draw(drw);
    EXPECT_TRUE(rec.Entries().empty());  // nothing filled, nothing drawn
    rank.SetDrawEmpty(true);
    rank.SetRankType(TKZVRankType::rtStar);
    rank.SetPenWidth(0.5f);
    // The recorder was just found empty, so it needs no clearing before this drawing.
    rank.Draw(drw);
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 10u);  // fill, then outline, per mark
    EXPECT_EQ(paths[1]->Paint.Style, TPaintStyle::psStroke);
    EXPECT_EQ(paths[1]->Paint.Width, 5);
    // The star keeps 10 % free at the top and bottom and touches both sides.
    EXPECT_EQ(paths[0]->Path.boundingRect(), QRectF(210, 224, 40, 32));
    EXPECT_EQ(paths[0]->Path.elementCount(), 11);
}

}  // namespace
