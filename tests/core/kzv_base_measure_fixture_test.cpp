/*
 * Pins the binary and JSON forms of TKZVMeasure to hand-written constants, once for a label sheet
 * and once for a drawing. A Set helper fills the measure of a fake owner, the output is compared
 * with the constant, and a second owner in reading state loads that same constant and is checked
 * by the matching Expect helper. The helpers are shared by the binary and JSON tests, so a changed
 * value has to be updated in the record, the JSON text and both helpers together.
 */
#include "core/kzv_base_measure.h"

#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

#include <gtest/gtest.h>

// Hand-written records of the page geometry: every field holds a value of its own, so that two fields
// exchanged in both the writer and the reader show.
namespace {

// Strings have a one-byte length in front and numbers are little-endian: 24 f4 00 00 is 0xf424, or
// 62500 µm for a width of 62.5 mm. The paper size takes two bytes, while counts, lengths and the
// draw scale take four.
const QByteArray kLabellingRecord = HexBytes({
    "03 54 61 67",     // LabelName "Tag"
    "02 41 6c",        // Author "Al"
    "01 4e",           // Note "N"
    "24 f4 00 00",     // Width 62500 µm
    "b8 88 00 00",     // Height 35000 µm
    "88 13 00 00",     // MarginLeft 5000 µm
    "10 27 00 00",     // MarginTop 10000 µm
    "07 00 00 00",     // Rows 7
    "03 00 00 00",     // Columns 3
    "d0 07 00 00",     // GapRows 2000 µm
    "dc 05 00 00",     // GapColumns 1500 µm
    "50 34 03 00",     // PaperWidth 210000 µm
    "28 88 04 00",     // PaperHeight 297000 µm
    "09 00",           // PaperSize 9
    "02 41 34",        // PaperName "A4"
    "01 00 00 00",     // DrawScale 1
    "00",              // ContinousPaper false
    "00",              // LabelType ltRect
    "a0 0f 00 00",     // InnerCircle 4000 µm
    "04 30 2e 30 30",  // Format "0.00"
    "00",              // IncludeUnit false
});

// Lengths appear here in millimetres, where the binary record has micrometres. The draw scale has
// no key in this mode, although the binary record still carries it as 1.
constexpr const char* kLabellingJson = R"({
  "LabelName": "Tag", "Author": "Al", "Note": "N",
  "LabelWidth": 62.5, "LabelHeight": 35, "MarginLeft": 5, "MarginTop": 10,
  "Rows": 7, "Columns": 3, "RowGap": 2, "ColumnGap": 1.5,
  "PaperWidth": 210, "PaperHeight": 297, "PaperSize": 9, "PaperName": "A4",
  "ContinousPaper": false, "LabelType": 0, "InnerCircle": 4, "Format": "0.00", "IncludeUnit": false
})";

// A drawing adds the title block; the label takes the paper size.
const QByteArray kDrawingRecord = HexBytes({
    "04 50 6c 61 6e",  // LabelName "Plan"
    "02 41 6c",        // Author "Al"
    "00",              // Note ""
    "28 88 04 00",     // Width 297000 µm
    "a0 68 06 00",     // Height 420000 µm
    "88 13 00 00",     // MarginLeft 5000 µm
    "10 27 00 00",     // MarginTop 10000 µm
    "07 00 00 00",     // Rows 7
    "03 00 00 00",     // Columns 3
    "a0 0f 00 00",     // GapRows 4000 µm
    "a0 0f 00 00",     // GapColumns 4000 µm
    "28 88 04 00",     // PaperWidth 297000 µm
    "a0 68 06 00",     // PaperHeight 420000 µm
    "08 00",           // PaperSize 8
    "02 41 33",        // PaperName "A3"
    "32 00 00 00",     // DrawScale 50
    "00",              // ContinousPaper false
    "00",              // LabelType ltRect
    "00 00 00 00",     // InnerCircle 0
    "00",              // Format ""
    "01",              // IncludeUnit true
    "01 50",           // Promoter "P"
    "01 51",           // Project "Q"
    "01 54",           // Title "T"
    "01 44",           // Date "D"
    "02 00 00 00",     // PlanNumber 2
});

// Both gaps are 4 mm here, so an exchange of the two shows only in the labelling constants, where
// they are 2 and 1.5. Compared with the labelling text, DrawScale and the five title block keys
// are added.
constexpr const char* kDrawingJson = R"({
  "LabelName": "Plan", "Author": "Al", "Note": "",
  "LabelWidth": 297, "LabelHeight": 420, "MarginLeft": 5, "MarginTop": 10,
  "Rows": 7, "Columns": 3, "RowGap": 4, "ColumnGap": 4,
  "PaperWidth": 297, "PaperHeight": 420, "PaperSize": 8, "PaperName": "A3", "DrawScale": 50,
  "ContinousPaper": false, "LabelType": 0, "InnerCircle": 0, "Format": "", "IncludeUnit": true,
  "Promoter": "P", "Project": "Q", "Title": "T", "Date": "D", "PlanNumber": 2
})";

// Sets only what differs from a fresh measure. The 5 and 10 mm margins, the 7 by 3 grid, the A4
// paper and the scale of 1 are defaults, so changing a default also breaks the fixtures.
void SetLabelling(TKZVMeasure& m) {
    m.SetLabelName(QStringLiteral("Tag"));
    m.SetAuthor(QStringLiteral("Al"));
    m.SetNote(QStringLiteral("N"));
    m.SetWidth(62.5f);
    m.SetHeight(35.0f);
    m.SetGapRows(2.0f);
    m.SetGapColumns(1.5f);
    m.SetInnerCircle(4.0f);
    m.SetFormat(QStringLiteral("0.00"));
    m.SetIncludeUnit(false);
}

void ExpectLabelling(const TKZVMeasure& m) {
    EXPECT_EQ(m.LabelName(), QStringLiteral("Tag"));
    EXPECT_EQ(m.Author(), QStringLiteral("Al"));
    EXPECT_EQ(m.Note(), QStringLiteral("N"));
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtLabelWidth, false), 62500);
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtLabelHeight, false), 35000);
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtMarginLeft, false), 5000);
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtMarginTop, false), 10000);
    EXPECT_EQ(m.Rows(), 7);
    EXPECT_EQ(m.Columns(), 3);
    // The gap set by SetGapRows is fetched as mtGapHorz and the one set by SetGapColumns as
    // mtGapVert; 2000 and 1500 differ so that a swap fails.
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtGapHorz, false), 2000);
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtGapVert, false), 1500);
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtPaperWidth, false), 210000);
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtPaperHeight, false), 297000);
    EXPECT_EQ(m.PaperSize(), 9);
    EXPECT_EQ(m.PaperName(), QStringLiteral("A4"));
    EXPECT_EQ(m.DrawScale(), 1);
    EXPECT_FALSE(m.ContinousPaper());
    EXPECT_EQ(m.LabelType(), TKZorvekType::ltRect);
    // InnerCircle() returns the length as a float in the owner's unit, while GetSize returns whole
    // micrometres.
    EXPECT_FLOAT_EQ(m.InnerCircle(), 4.0f);
    EXPECT_EQ(m.Format(), QStringLiteral("0.00"));
    EXPECT_FALSE(m.IncludeUnit());
}

// Relies on what the setters do in drawing mode. The name "A3" alone brings paper size 8 and 297
// by 420 mm, and the label takes the same dimensions, so no width or height is set here. The
// margins, grid and gaps stay at their defaults.
void SetDrawing(TKZVMeasure& m) {
    m.SetLabelName(QStringLiteral("Plan"));
    m.SetAuthor(QStringLiteral("Al"));
    m.SetPaperName(QStringLiteral("A3"));
    m.SetDrawScale(50);
    m.SetPromoter(QStringLiteral("P"));
    m.SetProject(QStringLiteral("Q"));
    m.SetTitle(QStringLiteral("T"));
    m.SetDate(QStringLiteral("D"));
    m.SetPlanNumber(2);
}

// Label and paper are checked separately although the values agree, because the record stores both
// pairs.
void ExpectDrawing(const TKZVMeasure& m) {
    EXPECT_EQ(m.LabelName(), QStringLiteral("Plan"));
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtLabelWidth, false), 297000);
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtLabelHeight, false), 420000);
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtPaperWidth, false), 297000);
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtPaperHeight, false), 420000);
    EXPECT_EQ(m.PaperSize(), 8);
    EXPECT_EQ(m.PaperName(), QStringLiteral("A3"));
    EXPECT_EQ(m.DrawScale(), 50);
    EXPECT_TRUE(m.IncludeUnit());
    EXPECT_EQ(m.Promoter(), QStringLiteral("P"));
    EXPECT_EQ(m.Project(), QStringLiteral("Q"));
    EXPECT_EQ(m.Title(), QStringLiteral("T"));
    EXPECT_EQ(m.Date(), QStringLiteral("D"));
    EXPECT_EQ(m.PlanNumber(), 2);
}

}  // namespace

TEST(KZVMeasureFixture, LabellingRecordHasTheFieldsInFileOrder) {
    TFakeLabelOwner owner;
    SetLabelling(owner.Measure());
    EXPECT_EQ(BinaryOf(owner.Measure()).toHex(' '), kLabellingRecord.toHex(' '));

    TFakeLabelOwner reader;
    // In reading state the paper name is stored without a table lookup and setters do not mark the
    // owner modified; a file being loaded is not an edit.
    reader.Reading = true;
    ReadBinary(reader.Measure(), kLabellingRecord);
    ExpectLabelling(reader.Measure());
}

TEST(KZVMeasureFixture, LabellingJsonHasTheKeysInFileOrder) {
    TFakeLabelOwner owner;
    SetLabelling(owner.Measure());
    EXPECT_EQ(TextOf(KeyedJsonOf(owner.Measure(), "Measures")), JsonText(kLabellingJson));

    TFakeLabelOwner reader;
    reader.Reading = true;
    // The file version is passed in separately, since the measure's own object has no version key.
    // The constant is the content of "Measures" without an outer key.
    reader.Measure().ReadJson(3000, KZVJson::Parse(kLabellingJson));
    ExpectLabelling(reader.Measure());
}

TEST(KZVMeasureFixture, DrawingRecordEndsWithTheTitleBlock) {
    // The owner has to be created in drawing mode: a labelling measure ignores the title block
    // setters, and its record has no title block.
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    SetDrawing(owner.Measure());
    EXPECT_EQ(BinaryOf(owner.Measure()).toHex(' '), kDrawingRecord.toHex(' '));

    TFakeLabelOwner reader(TKZVEditorMode::emDrawing);
    reader.Reading = true;
    // The reading owner needs the same mode as the writer, because the record itself does not say
    // whether a title block follows.
    ReadBinary(reader.Measure(), kDrawingRecord);
    ExpectDrawing(reader.Measure());
}

TEST(KZVMeasureFixture, DrawingJsonCarriesScaleAndTitleBlock) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    SetDrawing(owner.Measure());
    EXPECT_EQ(TextOf(KeyedJsonOf(owner.Measure(), "Measures")), JsonText(kDrawingJson));

    TFakeLabelOwner reader(TKZVEditorMode::emDrawing);
    reader.Reading = true;
    reader.Measure().ReadJson(3000, KZVJson::Parse(kDrawingJson));
    ExpectDrawing(reader.Measure());
}
