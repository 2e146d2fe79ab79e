#pragma once

#include "items/kzv_base_table.h"

class TKZVBaseLabel;
class TKZVDraw;
class TKZVColumn;
class TKZVTableCell;
struct TKZVRowCol;

// The data table as the component makes it: it wraps the title and every
// cell text into lines and, for printing (CalcSize(5)), lays the data rows
// out one under the other as far as they fit.
class TKZVTable : public TKZVBaseTable {
public:
    TKZVTable(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw& aDraw) override;
    // Loads the data rows and lays them out first; rows that do not fit are left out.
    void Print(TKZVBaseDraw& aDraw) override;

private:
    void MeasureTitle();
    void MeasureColumn(TKZVColumn& aColumn, bool aPrint);
    // Selects the cell's font and stores its metrics as the column's kind.
    void CellFont(TKZVColumn& aColumn, int16_t aKind, const TKZVTableCell& aCell);
    // A data row's record of line aIndex, wrapped or in the row's height.
    TKZVRowCol RowRecord(const TKZVColumn& aColumn, int32_t aIndex) const;
    void Paint(TKZVDraw& drw, bool aPaper);
    void PlacePrintedRows();
    void PlacePrintedFooter();

public:
    // Line index of the bottom of data row p.
    int32_t RowLine(int32_t p) const;

private:
    // The width of a column in micrometres.
    int32_t ColumnWidth(const TKZVColumn& aColumn) const;
};
