#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_basedraw.h"
#include "core/kzv_sheet_walk.h"
#include "tests/core/test_label.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum TKZVMeasureType;

// Three columns and four rows of 60 x 30 mm labels, 5 mm from the left and 10 mm from
// the top, 2 mm apart side by side and 3 mm apart from row to row.
class SheetWalk : public ::testing::Test {
protected:
    void SetUp() override {
        TKZVMeasure& m = label.Measure();
        m.SetPaperSizeMM(210, 297);
        m.SetColumns(3);
        m.SetRows(4);
        m.SetLabelSizeMM(60, 30);
        m.SetMarginLeft(5);
        m.SetMarginTop(10);
        m.SetGapRows(2);
        m.SetGapColumns(3);
        ASSERT_EQ(m.GetSize(mtMarginLeft, false), 5000);
        ASSERT_EQ(m.GetSize(mtMarginTop, false), 10000);
        ASSERT_EQ(m.GetSize(mtGapHorz, false), 2000);
        ASSERT_EQ(m.GetSize(mtGapVert, false), 3000);
    }
    std::vector<TKZVSheetCell> Cells(int32_t aPage, int32_t aLabel) {
        std::vector<TKZVSheetCell> cells;
        const int32_t n = KZVWalkSheet(label.Measure(), label.PrintInfo(), aPage, aLabel,
                                       [&](const TKZVSheetCell& c) { cells.push_back(c); });
        EXPECT_EQ(n, static_cast<int32_t>(cells.size()));
        return cells;
    }

    TTestLabel label;
};

TEST_F(SheetWalk, TheFirstPageStartsAtTheFirstCellAndLaterPagesAtTheCorner) {
    TKZVBasePrintInfo& pi = label.PrintInfo();
    pi.SetFirstRow(2);
    pi.SetFirstCol(3);
    pi.LabelsToPrint = 9;
    const std::vector<TKZVSheetCell> first{
        {1, 2, 3, 129000, 43000}, {2, 3, 1, 5000, 76000},   {3, 3, 2, 67000, 76000},   {4, 3, 3, 129000, 76000},
        {5, 4, 1, 5000, 109000},  {6, 4, 2, 67000, 109000}, {7, 4, 3, 129000, 109000},
    };
    EXPECT_EQ(Cells(1, 1), first);
    const std::vector<TKZVSheetCell> second{{8, 1, 1, 5000, 10000}, {9, 1, 2, 67000, 10000}};
    EXPECT_EQ(Cells(2, 8), second);
    EXPECT_TRUE(Cells(3, 10).empty());
}

TEST_F(SheetWalk, TheLabelsToPrintEndTheWalk) {
    label.PrintInfo().LabelsToPrint = 2;
    const std::vector<TKZVSheetCell> cells{{1, 1, 1, 5000, 10000}, {2, 1, 2, 67000, 10000}};
    EXPECT_EQ(Cells(1, 1), cells);
    EXPECT_EQ(Cells(1, 0), cells) << "label 0 counts as the first";
}

// One rounding for every back-end: to the nearest pixel, halves to even.
TEST(SheetCell, PlacesTheDrawingAtItsCornerInFractionalAndWholePixels) {
    struct Case {
        int64_t Left, Top;
        float DSX, DSY;
        int32_t DX, DY;
    };
    TKZVBaseDraw drw;
    drw.SetDpix(254);  // 100 micrometres a pixel
    drw.SetDpiy(254);
    for (const Case& c : {Case{250, 350, 2.5f, 3.5f, 2, 4}, Case{129000, 43060, 1290, 430.6f, 1290, 431}}) {
        KZVPlaceCell(drw, {1, 3, 2, c.Left, c.Top});
        EXPECT_FLOAT_EQ(drw.DSX(), c.DSX);
        EXPECT_FLOAT_EQ(drw.DSY(), c.DSY);
        EXPECT_EQ(drw.DX(), c.DX);
        EXPECT_EQ(drw.DY(), c.DY);
        EXPECT_EQ(drw.aRow, 3);
        EXPECT_EQ(drw.aCol, 2);
    }
}

}  // namespace
