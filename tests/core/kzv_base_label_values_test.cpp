/*
 * Checks how a label converts lengths, lists its data fields, steps counters and records through a
 * print run and places labels on a sheet. In the run tests CheckPrintData comes first, as it
 * settles what drives the run and how many labels there are; GoToPage then moves to the first
 * label of a page and NextData steps one label on. Data items hold no value of their own but ask
 * their label for the current one. The sheet tests work from the measure and the print info, with
 * positions in micrometres.
 */
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_basedraw.h"
#include "core/kzv_sheet_walk.h"
#include "tests/core/data_test_helpers.h"
#include "tests/core/test_label.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// A printable item bound to a counter, a field, a list or a question.
class TTestDataItem : public TTestItemOf<TKZVBaseItem>, public IKZVData {
public:
    TTestDataItem(TKZVBaseLabel& aOwner, TKZVFillType aFill, const QString& aName)
        : TTestItemOf<TKZVBaseItem>(aOwner, TKZVItemType::itText, false), fFill(aFill), fName(aName) {
        // aIsData repeats what fFill says, so it is set here and again in SetData; changing one
        // alone would make the flag and IsData disagree.
        aIsData = fFill != TKZVFillType::ftNone;
    }
    bool IsData() override { return fFill != TKZVFillType::ftNone; }
    TKZVFillType FillType() override { return fFill; }
    TKZVFillType StoredFillType() const override { return fFill; }
    QString FillName() override { return fName; }
    QString SymFillName() override { return fName; }
    QString Format() override { return {}; }
    void SetData(TKZVFillType aType, const QString& aName, const QString&) override {
        fFill = aType;
        fName = aName;
        aIsData = fFill != TKZVFillType::ftNone;
    }
    QString Value() { return KZVab().DataValue(fName, QString(), fFill); }

private:
    TKZVFillType fFill;
    QString fName;
};

// The range includes both ends: 1 to 10 makes a run of ten labels.
TKZVCounter& Counter(TKZVBaseLabel& aLabel, const QString& aName, int64_t aFrom, int64_t aTo) {
    TKZVCounter& counter = TKZVCounter::Create(aLabel);
    counter.Name = aName;
    counter.SetNumFrom(aFrom);
    counter.SetNumTo(aTo);
    return counter;
}

}  // namespace

TEST(LabelValues, LengthConversionsFollowTheDisplayUnit) {
    TTestLabel label;
    label.SetUnits(TKZVUnits::unINCH);
    EXPECT_EQ(label.SetVal(1, false), 25400);
    EXPECT_FLOAT_EQ(label.GetValFromMM(25.4f), 1.0f);
    // The value stays as it is here. In emDrawing with feet, below, it is divided by 304.8, but
    // only if the second argument is true.
    EXPECT_FLOAT_EQ(label.UnitValue(25.4f, true), 25.4f);
    EXPECT_EQ(label.GetPrintValue(1.0f, 300), 300);
    EXPECT_FLOAT_EQ(label.GetDataPrintValue(300, 300), 1.0f);
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    label.SetUnits(TKZVUnits::unFt);
    // The 1 counts as a millimetre here although the unit is feet, so the result is 1000
    // micrometres.
    EXPECT_EQ(label.SetVal(1, true), 1000);
    EXPECT_FLOAT_EQ(label.UnitValue(304.8f, true), 1.0f);
    EXPECT_FLOAT_EQ(label.UnitValue(304.8f, false), 304.8f);
    EXPECT_EQ(label.SetValMM(1.5f), 1500);
    EXPECT_FLOAT_EQ(label.GetValMM(2500), 2.5f);
    EXPECT_EQ(label.GetPrintFromBase(25400, 600), 600);
    EXPECT_FLOAT_EQ(label.GetDrawValue(int64_t{0}, 96), 0.0f);
}

// Of these two modes only emLabelling uses the centimetres: 10 cm at 96 dpi are 100 / 25.4 * 96 =
// 377.95 pixels. emDrawing takes the same 10 as millimetres and gets 37.795. GetDataDrawValue has
// to undo this in the same mode.
TEST(LabelValues, DrawValuesCountMillimetresOutsideLabelling) {
    struct Case {
        TKZVEditorMode mode;
        float pixels;
    };
    for (const Case c : {Case{TKZVEditorMode::emLabelling, 377.95276f}, Case{TKZVEditorMode::emDrawing, 37.795276f}}) {
        TTestLabel label;
        label.SetUnits(TKZVUnits::unCM);
        label.SetEditorMode(c.mode);
        EXPECT_NEAR(label.GetDrawValue(10.0f, 96), c.pixels, 1e-3);
        EXPECT_NEAR(label.GetDataDrawValue(c.pixels, 96), 10.0f, 1e-4);
    }
}

TEST(LabelValues, ReferencePointsTurnWithTheAngle) {
    TTestLabel label;  // millimetres
    // The odd width of 11 micrometres shows the rounding: the centre is 11 / 2 = 5, so x is 0.005
    // mm and not 0.0055.
    const TKZVRect r = TKZVRect::Create(0, 1000, 11, 3000);
    using enum TKZVAngle;
    using H = TKZVHorzAlign;
    using V = TKZVVertAlign;
    struct Case {
        TKZVAngle angle;
        H horz;
        V vert;
        float x, y;
    };
    // At ag90 the left top point lands on the left bottom corner, at ag180 on the right bottom
    // one. haJustify gives the left edge.
    const Case cases[] = {
        {ag0, H::haCenter, V::vaTop, 0.005f, 1.0f},   {ag0, H::haRight, V::vaBottom, 0.011f, 3.0f},
        {ag90, H::haLeft, V::vaTop, 0.0f, 3.0f},      {ag90, H::haRight, V::vaBottom, 0.011f, 1.0f},
        {ag180, H::haLeft, V::vaTop, 0.011f, 3.0f},   {ag270, H::haLeft, V::vaBottom, 0.0f, 1.0f},
        {ag0, H::haJustify, V::vaCenter, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(label.GetRefX(r, c.angle, c.horz, c.vert), c.x) << static_cast<int>(c.angle);
        EXPECT_FLOAT_EQ(label.GetRefY(r, c.angle, c.horz, c.vert), c.y) << static_cast<int>(c.angle);
    }
}

TEST(LabelValues, FieldListsOfferCountersListsAndQuestions) {
    TTestLabel label;
    TKZVCounter::Create(label).Name = QStringLiteral("Serial");
    label.Data()->AddListVal(QStringLiteral("Sizes"));
    label.Data()->AddAskVal(QStringLiteral("Count"));
    label.Data()->FindAskField(QStringLiteral("Count"))->AskType = TKZVAskType::atInteger;
    label.Data()->AddAskVal(QStringLiteral("Weight"));
    label.Data()->FindAskField(QStringLiteral("Weight"))->AskType = TKZVAskType::atNumber;
    QStringList list;
    label.GetDataFields(list, QString(), true, false, false, false);
    // The first character tells the kinds apart: @ for a counter, = for a list, ? for a question.
    // Each call fills the list anew, so nothing is carried over to the next result.
    EXPECT_EQ(list, QStringList({"@Serial", "=Sizes", "?Count", "?Weight"}));
    label.GetIntFields(list, QStringLiteral("@Serial"), true, true);
    // Weight is missing because its type is atNumber; GetNumFields below takes both questions.
    EXPECT_EQ(list, QStringList({"-Unassign-", "@Serial", "?Count"}));
    label.GetNumFields(list, QString(), false, true);
    EXPECT_EQ(list, QStringList({"Serial", "?Count", "?Weight"}));
    label.GetTxtFields(list, QString(), true);
    EXPECT_EQ(list, QStringList({"?Count", "?Weight"}));
}

// Four labels fit on a page. The counter has ten values and the file six records, and the longer
// one sets the run: 10 labels on 3 pages.
TEST(LabelValues, CounterAndCsvRunStepBothAndPositionByPage) {
    QTemporaryDir dir;
    TTestLabel label;
    label.Measure().SetRows(2);
    label.Measure().SetColumns(2);
    Counter(label, QStringLiteral("N"), 1, 10);
    label.Data()->SetCsvData(WriteTestFile(dir, "n.csv", "name\nA\nB\nC\nD\nE\nF\n"), true, TKZVCsvSep::scvSemicolon,
                             TKZVCsvQuote::scqNone);
    label.Data()->SetDataSel(QStringLiteral("CsvFile"));
    label.Data()->SetLinkData(true);
    // The counter is called N but is found as n, so the lookup ignores case.
    auto& byCounter = *label.NewItem<TTestDataItem>(TKZVFillType::ftCounter, QStringLiteral("n"));
    auto& byField = *label.NewItem<TTestDataItem>(TKZVFillType::ftJson, QStringLiteral("name"));

    label.CheckPrintData();
    EXPECT_EQ(label.PrintInfo().FillType, TKZVFillType::ftCsvCount);
    EXPECT_EQ(label.PrintInfo().LabelsToPrint, 10);
    EXPECT_EQ(label.PrintInfo().PagesToPrint, 3);
    label.GoToPage(1, false, false);
    QStringList run;
    for (int i = 0; i < 6; ++i) {
        run << byCounter.Value() + byField.Value();
        label.NextData();
    }
    EXPECT_EQ(run, QStringList({"1A", "2B", "3C", "4D", "5E", "6F"}));

    label.GoToPage(2, false, false);
    // (2 - 1) * 4 + 1 = 5. Counter and record both go back to it, although the loop above had
    // stepped on to label 7.
    EXPECT_EQ(label.PrintInfo().CurrentLabel, 5);
    EXPECT_EQ(byCounter.Value() + byField.Value(), QStringLiteral("5E"));
    label.GoToPage(1, false, false);
    EXPECT_EQ(byCounter.Value() + byField.Value(), QStringLiteral("1A"));
    // Page 3 starts at label 9, beyond the six records, so only the counter is checked.
    label.GoToPage(3, false, false);
    EXPECT_EQ(byCounter.Value(), QStringLiteral("9"));
}

TEST(LabelValues, CounterAloneDrivesTheRunAndRepetitionMultipliesLabels) {
    TTestLabel label;
    Counter(label, QStringLiteral("N"), 1, 3);
    auto& item = *label.NewItem<TTestDataItem>(TKZVFillType::ftCounter, QStringLiteral("N"));
    label.CheckPrintData();
    EXPECT_EQ(label.PrintInfo().FillType, TKZVFillType::ftCounter);
    // No page is opened first: after CheckPrintData the counter stands at its first value, and one
    // step gives 2.
    label.NextData();
    EXPECT_EQ(item.Value(), QStringLiteral("2"));

    TTestLabel plain;
    // Without a data source the count is labels times repetition, 10 * 2 = 20.
    plain.PrintInfo().SetNumLabs(10);
    plain.PrintInfo().SetRepetition(2);
    plain.CheckPrintData();
    EXPECT_EQ(plain.PrintInfo().LabelsToPrint, 20);
    EXPECT_EQ(plain.PrintInfo().FillType, TKZVFillType::ftNone);
}

TEST(LabelValues, GoingToAPageWithRepetitionZeroDoesNotDivideByZero) {
    TTestLabel label;
    label.Measure().SetRows(2);
    label.PrintInfo().SetRepetition(0);
    label.CheckPrintData();
    label.GoToPage(3, false, false);
    EXPECT_EQ(label.PrintInfo().CurrentPage, 3);
    label.GoToPage(3, false, true);  // the current page: nothing moves
    EXPECT_EQ(label.PrintInfo().CurrentPage, 3);
}

TEST(LabelValues, IntegerValueOfADecimalTextIsZero) {
    TTestLabel label;
    label.Data()->SetJson(QStringLiteral(R"({"rows":[{"w":"12.5"}]})"));
    label.Data()->SetDataSel(QStringLiteral("rows"));
    label.Data()->SetLinkData(true);
    label.Data()->PrepareData();
    label.Data()->FirstRecord();
    // The text is not cut to 12: if it is no whole number the result is 0, so a caller who wants
    // the amount needs DataNumValue.
    EXPECT_EQ(label.DataIntValue(QStringLiteral("w"), TKZVFillType::ftJson), 0);
    EXPECT_FLOAT_EQ(label.DataNumValue(QStringLiteral("w"), TKZVFillType::ftJson), 12.5f);
}

TEST(LabelValues, PreviewFillRefreshesEachPositionOnceAndSkipsTheFilledPage) {
    struct TPreviewItem : TTestItem {
        explicit TPreviewItem(TKZVBaseLabel& aOwner) : TTestItem(aOwner, TKZVItemType::itText, true) {}
        std::vector<QString> Seen;
        // Notes the counter at the moment of the refresh, which shows where the run stood when
        // this cell was filled.
        void UpdateData(bool) override { Seen.push_back(KZVab().CounterValue(QStringLiteral("N"))); }
    };
    TTestLabel label;
    label.Measure().SetRows(1);
    label.Measure().SetColumns(2);
    Counter(label, QStringLiteral("N"), 1, 4);
    label.NewItem<TTestDataItem>(TKZVFillType::ftCounter, QStringLiteral("N"));
    auto& left = static_cast<TPreviewItem&>(*label.AdoptItem(std::make_unique<TPreviewItem>(label)));
    auto& right = static_cast<TPreviewItem&>(*label.AdoptItem(std::make_unique<TPreviewItem>(label)));
    left.PreviewPos(1, 1);
    right.PreviewPos(2, 1);
    label.CheckPrintData();
    // A page has two cells, so page 2 starts at 3: the left item sees 3 and the right one, a step
    // later, 4.
    label.GoToPage(2, true, false);
    EXPECT_EQ(left.Seen, std::vector<QString>{QStringLiteral("3")});
    EXPECT_EQ(right.Seen, std::vector<QString>{QStringLiteral("4")});
    // With true as the last argument a page that is already current is left alone.
    label.GoToPage(2, true, true);
    EXPECT_EQ(left.Seen.size(), 1u);
}

// Without a record or counter to step, the cells are not walked one by one:
// a page of 32767 x 32767 labels fills its preview at once.
TEST(LabelValues, PreviewWithNothingToStepFillsTheWalkedCellsAtOnce) {
    struct TPreviewItem : TTestItem {
        explicit TPreviewItem(TKZVBaseLabel& aOwner) : TTestItem(aOwner, TKZVItemType::itText, true) {}
        int Updates = 0;
        void UpdateData(bool) override { ++Updates; }
    };
    struct Case {
        int32_t labels;
        std::vector<int> updates;  // of the items in the cells below
    };
    // Cells are counted row by row: the 40000th is column 40000 - 32767 = 7233 of row 2, so the
    // item in 7234 gets nothing. The largest int32_t exceeds the 32767 * 32767 = 1073676289 cells
    // of the sheet, so there the third item is filled too, but row 0 still is not.
    const Case cases[] = {{40000, {1, 1, 0, 0}}, {std::numeric_limits<int32_t>::max(), {1, 1, 1, 0}}};
    for (const Case& c : cases) {
        TTestLabel label;
        label.Measure().SetRows(KZVMaxSheetCount);
        label.Measure().SetColumns(KZVMaxSheetCount);
        label.PrintInfo().SetNumLabs(c.labels);
        // The label owns the items once they are adopted; these pointers are valid only as long as
        // it keeps them.
        std::vector<TPreviewItem*> items;
        // (column, row): the first cell, the 40000th cell, the one after it, a cell off the sheet
        for (const auto& [col, row] : {std::pair{1, 1}, {7233, 2}, {7234, 2}, {1, 0}}) {
            items.push_back(&static_cast<TPreviewItem&>(*label.AdoptItem(std::make_unique<TPreviewItem>(label))));
            items.back()->PreviewPos(static_cast<int16_t>(col), static_cast<int16_t>(row));
        }
        label.CheckPrintData();
        const auto start = std::chrono::steady_clock::now();
        label.GoToPage(1, true, false);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.labels;
        std::vector<int> updates;
        for (const TPreviewItem* item : items) updates.push_back(item->Updates);
        EXPECT_EQ(updates, c.updates) << c.labels;
    }
}

namespace {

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
        // SetGapRows sets the gap side by side, mtGapHorz, and SetGapColumns the one from row to
        // row, mtGapVert. The asserts below hold this fast, as the expected positions rest on it.
        m.SetGapRows(2);
        m.SetGapColumns(3);
        ASSERT_EQ(m.GetSize(TKZVMeasureType::mtMarginLeft, false), 5000);
        ASSERT_EQ(m.GetSize(TKZVMeasureType::mtMarginTop, false), 10000);
        ASSERT_EQ(m.GetSize(TKZVMeasureType::mtGapHorz, false), 2000);
        ASSERT_EQ(m.GetSize(TKZVMeasureType::mtGapVert, false), 3000);
    }
    std::vector<TKZVSheetCell> Cells(int32_t aPage, int32_t aLabel) {
        std::vector<TKZVSheetCell> cells;
        // The returned count must match the number of callbacks. The caller has to pass the label
        // a page starts with, such as 8 for page 2.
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
    // A cell lists label, row, column, left and top. Columns are 60 + 2 = 62 mm apart and rows 30
    // + 3 = 33 mm, so row 2, column 3 lies at 5000 + 2 * 62000 = 129000 and 10000 + 33000 = 43000.
    // Starting there, page 1 holds 1 + 3 + 3 = 7 labels.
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
    // 2.5 goes down to 2 and 3.5 up to 4; always rounding halves up would give 3 for the first.
    // 430.6 becomes 431, while DSX and DSY keep the fraction.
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
