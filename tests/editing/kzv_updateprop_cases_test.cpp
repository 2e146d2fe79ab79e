/*
 * Checks what one inspector edit does to the selected items, to the JSON it answers, to the
 * observer and to the undo list. A test sets the selection, sends a value to a cell through
 * EditCell, then compares the answer as text and the items through their getters or their Record.
 * The cell is addressed by property, row kind, row type and position. The fixture's label, its
 * text and its rectangle carry their state from one edit to the next within a test, so the order
 * of the calls matters wherever a later expectation starts from an earlier result.
 */
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "editing/kzv_updateprop.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_base_dim.h"
#include "items/kzv_base_image.h"
#include "items/kzv_base_pdf417.h"
#include "items/kzv_base_rank.h"
#include "items/kzv_base_rectangle.h"
#include "items/kzv_base_text.h"
#include "platform/exceptions.h"
#include "tests/core/test_label.h"
#include "tests/editing/editing_label.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using enum TKZVInsProp;
// The row kind decides which enumeration the row type is read from: kBase goes with
// TKZVInsTypeBase, kItem with TKZVInsType. A type passed with the wrong kind would address another
// row.
constexpr int32_t kBase = 1;
constexpr int32_t kItem = 2;
constexpr auto T = [](auto aType) { return static_cast<int32_t>(aType); };

// Indent -1 gives compact JSON on one line. Because answers are compared as strings, the expected
// literals fix the order of the keys as well as their values.
std::string Text(const TJson& aJson) { return KZVJson::Dump(aJson, -1).toStdString(); }

// A text and a rectangle, both selected, with an observer.
class UpdatePropCases : public TEditingTest {
protected:
    void SetUp() override {
        TEditingTest::SetUp();
        fLabel.BeginUpdate(true);  // measured as the editor's items are
        fText = static_cast<TKZVBaseText*>(fLabel.AddBaseText(5000, 5000));
        fText->SetText(QStringLiteral("Lot"));
        // Micrometres here, millimetres in the cells: the left edge lies at 20 mm and the right at
        // 30 mm, which the corner and size test counts on.
        fRect = static_cast<TKZVBaseRectangle*>(fLabel.AddBaseRectangle(20000, 10000, 10000, 8000));
        fLabel.EndUpdate();
        SelectItems(fLabel, {fText, fRect});
        // Attached last, so the notices of building and selecting the items don't reach the
        // observer.
        fLabel.Attach(fObserver);
    }
    void TearDown() override {
        // fObserver is declared after fLabel and so is destroyed first; detaching here keeps the
        // label from outliving an observer it still knows.
        fLabel.Detach(fObserver);
        TEditingTest::TearDown();
    }
    // Looks at everything gathered since Codes was last cleared, so a test clears it just before
    // the edit it asks about.
    bool Edits(int aCode) const { return std::count(fObserver.Codes.begin(), fObserver.Codes.end(), aCode) > 0; }

    TKZorvek fLabel;
    TKZVBaseText* fText = nullptr;
    TKZVBaseRectangle* fRect = nullptr;
    TTestObserver fObserver{0};
};

}  // namespace

TEST_F(UpdatePropCases, ALabelThatIsNotEditableAnswersNullAndChangesNothing) {
    for (const bool interactive : {false, true}) {
        // The flag drives both passes: first a label set not editable, then an editable one put
        // into interactive mode. Either state alone must be enough to refuse the edit.
        SCOPED_TRACE(interactive);
        fLabel.SetEditable(interactive);
        if (interactive) fLabel.SetEditorMode(TKZVEditorMode::emInteractive);
        const std::string before = Record(*fRect);
        const int32_t group = fLabel.UnReID();
        fObserver.Codes.clear();
        const TJson result = EditCell(fLabel, ipFloat, kBase, T(TKZVInsTypeBase::iyBorder), 1, R"({"ext":2})");
        EXPECT_TRUE(result.is_null());
        EXPECT_EQ(Record(*fRect), before);
        EXPECT_EQ(fLabel.UnReID(), group);  // no bracket opened
        EXPECT_TRUE(fObserver.Codes.empty());
    }
}

TEST_F(UpdatePropCases, AnEmptySelectionOrAnotherRowKindAnswersAnEmptyObjectAndStillEndsTheEdit) {
    struct Case {
        bool select;
        int32_t kind;
    };
    for (const Case c : {Case{false, kBase}, Case{true, 0}, Case{true, 3}}) {
        SCOPED_TRACE(c.kind);
        if (!c.select) fLabel.ClearSelection(false);
        const std::string text = Record(*fText), rect = Record(*fRect);
        fObserver.Codes.clear();
        const TJson result =
            EditCell(fLabel, ipColor, c.kind, T(TKZVInsTypeBase::iyBorder), 2, R"({"i64":4294901760})");
        EXPECT_EQ(Text(result), "{}");
        EXPECT_EQ(Record(*fText), text);
        EXPECT_EQ(Record(*fRect), rect);
        // Unlike the refused edit above, which answers null and stays silent, an edit that finds
        // nothing to change still runs to its end and tells the observer.
        EXPECT_TRUE(Edits(static_cast<int>(TKZVChangeCode::ccEditing)));
        EXPECT_FALSE(fLabel.HasState(TKZorvekState::lsUpdating));
    }
}

TEST_F(UpdatePropCases, AFontHeightChangesTheTextAndSkipsTheRectangle) {
    const std::string rect = Record(*fRect);
    // The rectangle comes after the text in the selection, so the answer also shows that a skipped
    // item doesn't wipe the value left by the one before it.
    const TJson result = EditCell(fLabel, ipFloat, kBase, T(TKZVInsTypeBase::iyFont), 1, R"({"ext":7.5})");
    EXPECT_EQ(Text(result), R"({"ext":7.5})");
    EXPECT_FLOAT_EQ(fText->FontHeight(), 7.5f);
    EXPECT_EQ(Record(*fRect), rect);
    EXPECT_FALSE(fLabel.UpdateSel());  // the handles were rebuilt after the loop
}

TEST_F(UpdatePropCases, AColourOfTheBorderRowMakesBothItemsRedAndEchoesTheValue) {
    // 4294901760 is 0xFFFF0000, opaque red as ARGB. It is beyond the range of a signed 32-bit
    // integer, hence the i64 key.
    const TJson result = EditCell(fLabel, ipColor, kBase, T(TKZVInsTypeBase::iyBorder), 2, R"({"i64":4294901760})");
    EXPECT_EQ(Text(result), R"({"i64":4294901760})");
    EXPECT_EQ(fText->Color(), 0xFFFF0000u);
    EXPECT_EQ(fRect->Color(), 0xFFFF0000u);
}

TEST_F(UpdatePropCases, ACornerOrASizeOfARectangleNamesTheOtherCellItMoved) {
    SelectItems(fLabel, {fRect});
    // The left edge stays at 20, so moving the right edge from 30 to 36 makes the width 16, which
    // Link reports for the width cell. The next edit starts from there: a width of 12 puts the
    // right edge at 20 + 12 = 32, and Link now names the corner cell.
    EXPECT_EQ(Text(EditCell(fLabel, ipFloat, kBase, T(TKZVInsTypeBase::iyTwoPoint), 3, R"({"ext":36})")),
              R"({"ext":36,"Link":[{"Kind":1,"Type":20,"Pos":1,"Prop":1,"ext":16}]})");
    EXPECT_EQ(Text(EditCell(fLabel, ipFloat, kBase, T(TKZVInsTypeBase::iyWidthHeight), 1, R"({"ext":12})")),
              R"({"ext":12,"Link":[{"Kind":1,"Type":6,"Pos":3,"Prop":1,"ext":32}]})");
    EXPECT_EQ(fRect->GetPoint(2).bX, 32000);
}

TEST_F(UpdatePropCases, TwoSelectedItemsLeaveTheSecondOnesValueInTheResult) {
    auto* bars = static_cast<TKZVBaseBarcode*>(fLabel.AddBaseBarcode(0, 20000, "12345670", TKZVBarType::btEAN8));
    auto* other = static_cast<TKZVBaseBarcode*>(fLabel.AddBaseBarcode(0, 40000, "12345670", TKZVBarType::btEAN8));
    // 30 also differs from the 12 sent below, so finding 12 on this barcode afterwards proves that
    // the edit reached the second item.
    other->SetBarHeight(30);  // kept at most 100, so the second answers its own height
    SelectItems(fLabel, {bars, other});
    EXPECT_EQ(Text(EditCell(fLabel, ipFloat, kItem, T(TKZVInsType::iyBarcode), 6, R"({"ext":12})")), R"({"ext":12})");
    EXPECT_FLOAT_EQ(bars->BarHeight(), 12);
    EXPECT_FLOAT_EQ(other->BarHeight(), 12);
}

// An entry for one class meets an item of another: the item is skipped.
TEST_F(UpdatePropCases, AnEntryForOneClassSkipsItemsOfAnother) {
    auto* pdf = static_cast<TKZVBasePDF417*>(fLabel.AddBasePDF417(0, 20000, "PDF"));
    // The rectangle stands before the PDF417, so a loop that stopped at the first item of another
    // class would leave the code at "PDF".
    SelectItems(fLabel, {fRect, pdf, fText});
    const std::string rect = Record(*fRect);
    const TJson result = EditCell(fLabel, ipMemo, kBase, T(TKZVInsTypeBase::iyMemo), 3, R"({"txt":"Lot 7"})");
    EXPECT_EQ(Text(result), R"({"txt":"Lot 7"})");
    EXPECT_EQ(pdf->Code(), "Lot 7");
    EXPECT_EQ(Record(*fRect), rect);
    EXPECT_FALSE(fLabel.HasState(TKZorvekState::lsUpdating));
}

// A setter's error ends the edit first: the bracket is closed and the items
// before it keep their values.
TEST_F(UpdatePropCases, ASettersErrorPropagatesOnceTheEditIsClosed) {
    fObserver.Codes.clear();
    // Both items are sent one ID: the text, first in the selection, takes it, and the rectangle's
    // setter throws on the duplicate. The text isn't rolled back.
    EXPECT_THROW(EditCell(fLabel, ipText, kBase, T(TKZVInsTypeBase::iyID), 1, R"({"txt":"Same"})"), Exception);
    EXPECT_EQ(fText->ID(), QStringLiteral("Same"));
    EXPECT_NE(fRect->ID(), QStringLiteral("Same"));
    EXPECT_FALSE(fLabel.HasState(TKZorvekState::lsUpdating));
    EXPECT_TRUE(Edits(static_cast<int>(TKZVChangeCode::ccEditing)));

    QTemporaryDir dir;
    fLabel.SetImageFolder(dir.filePath(QStringLiteral("images")));
    QImage(2, 2, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("a.png")));
    TKZVBaseItem* image = fLabel.AddBaseImage(0, 0, 10000, 10000, dir.filePath(QStringLiteral("a.png")));
    SelectItems(fLabel, {image});
    // The file can't be loaded from a folder that doesn't exist. Only the fact of an exception is
    // checked, not its type as in the ID case.
    EXPECT_ANY_THROW(EditCell(fLabel, ipImage, kItem, T(TKZVInsType::iyImage), 1, R"({"txt":"/nowhere/missing.png"})"));
    EXPECT_FALSE(fLabel.HasState(TKZorvekState::lsUpdating));
    // the label takes the next edit as usual
    EXPECT_EQ(Text(EditCell(fLabel, ipBool, kItem, T(TKZVInsType::iyImage), 1, R"({"bol":false})")),
              R"({"bol":false})");
}

// A layer or a dimension style outside the label's list leaves the item as it was.
TEST_F(UpdatePropCases, AListPositionOutsideTheLayersOrStylesChangesNothing) {
    TKZVLayer& second = fLabel.AddLayer();
    // Cell positions count from 0 while GetLayer counts from 1, so with two layers 0 and 1 are
    // valid and 2 is the first past the end. The answer is the position still held, not the one
    // sent.
    for (const char* value : {R"({"int":-1})", R"({"int":2})", R"({"int":99})"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Text(EditCell(fLabel, ipList, kBase, T(TKZVInsTypeBase::iyLayer), 1, value)), R"({"int":0})");
        EXPECT_EQ(fText->Layer(), fLabel.GetLayer(1));
    }
    EXPECT_EQ(Text(EditCell(fLabel, ipList, kBase, T(TKZVInsTypeBase::iyLayer), 1, R"({"int":1})")), R"({"int":1})");
    EXPECT_EQ(fRect->Layer(), &second);

    TKZorvek drawing;
    drawing.SetEditorMode(TKZVEditorMode::emDrawing);
    TKZVDimStyle::Create(drawing, QStringLiteral("Second"), 0xFF000000, 0xFFFFFFFF, true, false);
    auto* dim = static_cast<TKZVBaseDim*>(drawing.AddBaseDim(0, 20000, 50000, 20000, 25000, 10000));
    SelectItems(drawing, {dim});
    EXPECT_EQ(Text(EditCell(drawing, ipList, kItem, T(TKZVInsType::iyDimStyle), 1, R"({"int":1})")), R"({"int":1})");
    // Sent while the second style is in use, so the answer 1 shows that a position out of range
    // keeps the current style rather than falling back to the first.
    EXPECT_EQ(Text(EditCell(drawing, ipList, kItem, T(TKZVInsType::iyDimStyle), 1, R"({"int":5})")), R"({"int":1})");
    EXPECT_EQ(dim->DimStyle(), drawing.GetDimStyle(2));
    EXPECT_EQ(Text(EditCell(drawing, ipList, kItem, T(TKZVInsType::iyDimStyle), 1, R"({"int":0})")), R"({"int":0})");
    EXPECT_EQ(dim->DimStyle(), drawing.GetDimStyle(1));
}

// Whole numbers are kept within their types, and an ordinal outside its
// enumeration changes nothing.
TEST_F(UpdatePropCases, WholeNumbersSaturateAndForeignOrdinalsChangeNothing) {
    SelectItems(fLabel, {fRect});
    // Alpha fills one byte. Plain narrowing would turn 300 into 44 and -4 into 252; the expected
    // 255 and 0 show that the number is limited before it is converted.
    EXPECT_EQ(Text(EditCell(fLabel, ipAlpha, kBase, T(TKZVInsTypeBase::iyBack), 1, R"({"int":300})")),
              R"({"int":255})");
    EXPECT_EQ(fRect->BackColor() >> 24, 255u);
    EXPECT_EQ(Text(EditCell(fLabel, ipAlpha, kBase, T(TKZVInsTypeBase::iyBack), 1, R"({"int":-4})")), R"({"int":0})");

    auto* rank = static_cast<TKZVBaseRank*>(fLabel.AddBaseRank(0, 30000, 30000, 6000));
    SelectItems(fLabel, {rank});
    // Cut to 16 bits, 65537 would become 1 and pass as a small number. The answer 50 shows that it
    // stayed large until the rank's own limit was applied.
    EXPECT_EQ(Text(EditCell(fLabel, ipInt, kItem, T(TKZVInsType::iyRank), 4, R"({"int":65537})")), R"({"int":50})");

    SelectItems(fLabel, {fText});
    const std::string text = Record(*fText);
    // Cut to a byte, 260 would be 4 and -1 would be 255. The expected 0 is the ordinal the text
    // already holds in both cells, and the Record after the loop covers all six edits.
    for (const char* value : {R"({"int":4})", R"({"int":260})", R"({"int":-1})"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Text(EditCell(fLabel, ipList, kBase, T(TKZVInsTypeBase::iyAngle), 1, value)), R"({"int":0})");
        EXPECT_EQ(Text(EditCell(fLabel, ipAlignHorzVert, kBase, T(TKZVInsTypeBase::iyAlignHorzVert), 2, value)),
                  R"({"int":0})");
    }
    EXPECT_EQ(Record(*fText), text);
}

// A setter that keeps the value within limits: the result is what the item holds.
TEST_F(UpdatePropCases, AClampedImageRadiusOrPaddingAnswersTheValueKept) {
    QTemporaryDir dir;
    fLabel.SetImageFolder(dir.filePath(QStringLiteral("images")));
    QImage(2, 2, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("a.png")));
    auto* image =
        static_cast<TKZVBaseImage*>(fLabel.AddBaseImage(0, 0, 20000, 10000, dir.filePath(QStringLiteral("a.png"))));
    SelectItems(fLabel, {image});
    // On this 20 x 10 mm image the 50 sent comes back as 10 here and as 2.5 for the padding, so
    // the answer must be read from the item after its setter has run; an echo of the input would
    // fail.
    EXPECT_EQ(Text(EditCell(fLabel, ipFloat, kItem, T(TKZVInsType::iyImage), 6, R"({"ext":50})")), R"({"ext":10})");
    EXPECT_EQ(Text(EditCell(fLabel, ipFloat, kItem, T(TKZVInsType::iyImage), 7, R"({"ext":50})")), R"({"ext":2.5})");
    EXPECT_FLOAT_EQ(image->Padding(), 2.5f);
}

TEST_F(UpdatePropCases, TheMemoRowsOtherPositionsOnlyRebuildTheHandles) {
    const std::string text = Record(*fText);
    // The answer is empty because no item took the value, yet UpdateSel is false afterwards, just
    // as after the font height edit that did change an item.
    EXPECT_EQ(Text(EditCell(fLabel, ipMemo, kBase, T(TKZVInsTypeBase::iyMemo), 7, R"({"txt":"x"})")), "{}");
    EXPECT_EQ(Record(*fText), text);
    EXPECT_FALSE(fLabel.UpdateSel());
}

TEST_F(UpdatePropCases, OneEditOfTwoItemsIsOneUndoStepAndTwoEditsOfOneItemAreTwo) {
    const int32_t border = T(TKZVInsTypeBase::iyBorder);
    const std::string text = Record(*fText), rect = Record(*fRect);
    EditCell(fLabel, ipColor, kBase, border, 2, R"({"i64":4294901760})");
    const std::string redText = Record(*fText), redRect = Record(*fRect);
    // A single Undo has to bring back both items; with one step for each item, one of them would
    // still be red.
    fLabel.Undo();
    EXPECT_EQ(Record(*fText), text);
    EXPECT_EQ(Record(*fRect), rect);
    fLabel.Redo();
    EXPECT_EQ(Record(*fText), redText);
    EXPECT_EQ(Record(*fRect), redRect);

    SelectItems(fLabel, {fRect});
    // Counted after the Redo, so the red edit is back on the list and the two edits below come on
    // top of it.
    const int32_t steps = fLabel.UndoCount();
    EditCell(fLabel, ipColor, kBase, border, 2, R"({"i64":4278255360})");
    const std::string green = Record(*fRect);
    // The colours are 0xFF00FF00, green, and 0xFF0000FF, blue. Both go to the same cell of the
    // same item, the case in which merged steps would lose green: the first Undo must stop at
    // green and the second at red.
    EditCell(fLabel, ipColor, kBase, border, 2, R"({"i64":4278190335})");
    ASSERT_GT(fLabel.UndoCount(), steps);
    fLabel.Undo();
    EXPECT_EQ(Record(*fRect), green);  // the second edit joins no earlier one
    fLabel.Undo();
    EXPECT_EQ(Record(*fRect), redRect);
    // The text was red before these two edits and wasn't selected for them, so two Undos must not
    // reach the step that coloured it.
    EXPECT_EQ(Record(*fText), redText);
}
