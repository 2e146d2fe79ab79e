/*
 * Measures the data table and places its printed rows, working in micrometres. CalcSize lets the
 * base class go first, wraps the title, has the lines laid out and then stores wrapped text
 * records in the columns. A column's record 0 is its header, 1 the design row, 2 the footer, and
 * data row p is record p + 2. For aKind 5 the data rows are stacked by height and the footer is
 * put below them. Texts are wrapped in the font selected last, so CellFont has to run before a
 * cell is wrapped.
 */
#include "component/kzv_vcl_table.h"

#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_round.h"
#include "items/kzv_base_column.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Clamps instead of wrapping round. The lower bound is -kMax, so a result can always be negated.
int32_t ToInt32(int64_t aValue) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp<int64_t>(aValue, -kMax, kMax));
}

}  // namespace

TKZVTable::TKZVTable(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseTable(aOwner, aPreview) {}

void TKZVTable::CalcSize(int16_t aKind) {
    TKZVBaseTable::CalcSize(aKind);
    const bool print = aKind == 5;
    if (fTitle->Visible()) MeasureTitle();
    CalcLayout(true, print);
    // The layout ends with the design table's bottom; printed rows bring their own positions, which only rise.
    if (print && fPosCount > 0) CurrentPos()[static_cast<size_t>(fPosCount - 1)] = 0;
    // With -1 every column is measured; any other value is a column number, and only that column
    // is measured, for the design layout even when aKind is 5.
    if (fUpdate == -1) {
        for (const auto& column : fColumns) MeasureColumn(*column, print);
        if (print) {
            // The rows come first, because the footer's line follows from the fPrintCount and the
            // last row position they leave.
            PlacePrintedRows();
            PlacePrintedFooter();
        }
    } else if (TKZVColumn* column = GetColumn(fUpdate)) {
        MeasureColumn(*column, false);
    }
}

void TKZVTable::MeasureTitle() {
    TKZVBaseTitle& title = *fTitle;
    int32_t ascent = 0, descent = 0, underline = 0, line = 0;
    double ratio = 1.0;
    TKZVCalc::FontSettings(title.FontName(), title.BaseFontHeight(), title.Bold(), title.Italic(), ascent, descent,
                           underline, line, ratio);
    const int32_t width = ToInt32(WidthScaled());
    title.SetBaseSize(width, ascent, descent, ratio);
    TxtLines lines;
    TKZVCalc::CalcTxtPts(title.Text(), lines, width, title.BaseHeight(), 0, 0, title.HorzAlign(), title.VertAlign(),
                         title.Interline());
    title.SetLines(lines);
}

void TKZVTable::MeasureColumn(TKZVColumn& aColumn, bool aPrint) {
    if (!aPrint) aColumn.ResetPrint();
    const TKZVColumnHeader& head = aColumn.ColumnHead();
    if (head.Visible()) {
        CellFont(aColumn, 1, head);
        TKZVRowCol record{
            .aHeight = fHeader, .aLines = {}, .aTxt = head.Text(), .aPrint = true, .aType = TKZVRowType::rwHead};
        // The header text gets the whole column width and header height; rows and footers take the
        // padding off.
        TKZVCalc::CalcTxtPts(record.aTxt, record.aLines, ColumnWidth(aColumn), fHeader, 0, 0, head.HorzAlign(),
                             head.VertAlign(), head.Interline());
        aColumn.SetData(0, record);
    }
    CellFont(aColumn, 2, aColumn.ColumnRow());
    if (!aPrint) aColumn.SetData(1, RowRecord(aColumn, 1));
    const TKZVColumnFooter& foot = aColumn.ColumnFoot();
    if (foot.Footer() != TKZVFooter::foNone) {
        CellFont(aColumn, 3, foot);
        TKZVRowCol record{.aHeight = fFooter,
                          .aLines = {},
                          .aTxt = aColumn.GetLineTxt(2).aTxt,
                          .aPrint = true,
                          .aType = TKZVRowType::rwFoot};
        TKZVCalc::CalcTxtPts(record.aTxt, record.aLines, ToInt32(ColumnWidth(aColumn) - 2 * int64_t{fPaddingX}),
                             ToInt32(fFooter - 2 * int64_t{fPaddingY}), fPaddingX, fPaddingY, foot.HorzAlign(),
                             foot.VertAlign(), 1.0f);
        aColumn.SetData(2, record);
    }
}

void TKZVTable::CellFont(TKZVColumn& aColumn, int16_t aKind, const TKZVTableCell& aCell) {
    int32_t ascent = 0, descent = 0, underline = 0, line = 0;
    double ratio = 1.0;
    TKZVCalc::FontSettings(aCell.FontName(), aCell.BaseFontHeight(), aCell.Bold(), aCell.Italic(), ascent, descent,
                           underline, line, ratio);
    aColumn.FontSettings(aKind, ascent, descent, underline, ratio);
}

TKZVRowCol TKZVTable::RowRecord(const TKZVColumn& aColumn, int32_t aIndex) const {
    const TKZVColumnRow& cell = aColumn.ColumnRow();
    TKZVRowCol record{.aHeight = fRow,
                      .aLines = {},
                      .aTxt = aColumn.GetLineTxt(aIndex).aTxt,
                      .aPrint = true,
                      .aType = TKZVRowType::rwRow};
    // Padding counts on both sides: a column 30000 wide with fPaddingX 1000 wraps at 28000. The
    // product is 64-bit, so it cannot overflow before it is clamped.
    const int32_t width = ToInt32(ColumnWidth(aColumn) - 2 * int64_t{fPaddingX});
    // A wrapping cell passes height 0 and takes the height CalcTxtPts returns; any other cell
    // keeps fRow.
    const int32_t height = cell.WrapText() ? 0 : ToInt32(fRow - 2 * int64_t{fPaddingY});
    const int32_t needed = TKZVCalc::CalcTxtPts(record.aTxt, record.aLines, width, height, fPaddingX, fPaddingY,
                                                cell.HorzAlign(), cell.VertAlign(), cell.Interline());
    if (cell.WrapText()) record.aHeight = needed;
    return record;
}

// A row is as tall as its tallest cell; the first row that does not fit ends the printed rows.
void TKZVTable::PlacePrintedRows() {
    // A table without a fixed size may grow from its point 1 down to the label's height. The title
    // is not taken off here but counted in used.
    const int64_t room =
        (fFixedSize ? ItemHeight() : fOwner.Measure().GetSize(TKZVMeasureType::mtLabelHeight, true) - GetPoint(1).bY) -
        fHeader - fFooter;
    int64_t used = fTitle->Visible() ? fTitle->BaseHeight() : 0;
    std::vector<TKZVRowCol> cells(fColumns.size());
    // With room 20000, a title of 5000 and rows of 6000, used becomes 11000 and 17000; a third row
    // would need 23000, so fPrintCount drops to 2. A row that fills the room exactly still fits.
    for (int32_t p = 1; p <= fPrintCount; ++p) {
        int64_t height = 0;
        for (size_t k = 0; k < fColumns.size(); ++k) {
            TKZVColumn& column = *fColumns[k];
            CellFont(column, 2, column.ColumnRow());
            cells[k] = RowRecord(column, p + 2);
            height = std::max<int64_t>(height, cells[k].aHeight);
        }
        if (used + height > room) {
            SetLinePos(RowLine(p), -1);
            fPrintCount = p - 1;
            return;
        }
        // Stored only once the row is known to fit, so a rejected row leaves no records behind.
        for (size_t k = 0; k < fColumns.size(); ++k) fColumns[k]->SetData(p + 2, cells[k]);
        used += height;
        SetLinePos(RowLine(p), ToInt32(used + fHeader));
    }
}

void TKZVTable::PlacePrintedFooter() {
    // This may be the line that a row which did not fit marked with -1; the footer overwrites it.
    const int32_t line = RowLine(fPrintCount + 1);
    if (fFixedSize) {
        const int32_t height = ToInt32(ItemHeight());
        SetLinePos(line, height - fFooter);
        SetLinePos(line + 1, height);
    } else {
        SetLinePos(line, ToInt32(int64_t{GetLinePos(RowLine(fPrintCount))} + fFooter));
    }
}

int32_t TKZVTable::RowLine(int32_t p) const { return p + (fTitle->Visible() ? 1 : 0) + (fHeader > 0 ? 1 : 0) - 1; }

int32_t TKZVTable::ColumnWidth(const TKZVColumn& aColumn) const {
    return ToInt32(KZVRound(static_cast<double>(WidthScaled()) * aColumn.Percent() / 100.0));
}
