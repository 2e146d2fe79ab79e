#pragma once

#include "legacy/zvelement.h"
#include "legacy/zvtable_column.h"

#include <memory>
#include <vector>

class TDataSet;

// The title band of a table.
struct TTableTitle {
    QString Text = QStringLiteral("Table Title");
    bool Visible = true;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor BackColor = 0xC0C0C0;
    TColor FontColor = 0;
    QString FontName = QStringLiteral("Arial");
    int32_t FontHeight = 500;  // hundredths
    int32_t Height = 1000;
    TAlignment Alignment = TAlignment::taCenter;
};

// A table of the detail dataset's records: a title band, a header band with
// the column titles, body rows of a fixed height and a footer band of one
// aggregate per column. Its width W runs across the columns and its extent E
// along the rows; both follow Angle (0, 90, 180 or 270).
class TZVTable : public TZVBaseEx2D {
public:
    // Lifecycle
    explicit TZVTable(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    ~TZVTable() override;
    TZVEle ElementType() const override { return TZVEle::deTable; }

    // Properties
    QString EditTable() const { return {}; }
    TColor GridColor() const { return fGridColor; }
    void SetGridColor(TColor aValue);
    TZVGridStyle GridStyle() const { return fGridStyle; }
    void SetGridStyle(TZVGridStyle aValue);
    TColor RowColor() const { return fRowColor; }
    void SetRowColor(TColor aValue);
    float RowHeight() const;
    void SetRowHeight(float aValue);
    int32_t RowHeightHundredths() const { return fRowHeight; }
    TZVDrawTable DrawTable() const { return fDrawTable; }
    void SetDrawTable(TZVDrawTable aValue);
    bool FixedHeight = false;
    void SetBackColor(TColor aValue) override;
    void SetAngle(int32_t aValue) override;

    // Title
    const TTableTitle& TableTitle() const { return fTitle; }
    const QString& TitleText() const { return fTitle.Text; }
    void SetTitleText(const QString& aValue);
    bool TitleVisible() const { return fTitle.Visible; }
    void SetTitleVisible(bool aValue);
    float TitleHeight() const;
    void SetTitleHeight(float aValue);
    float TitleFontHeight() const;
    void SetTitleFontHeight(float aValue);
    const QString& TitleFontName() const { return fTitle.FontName; }
    void SetTitleFontName(const QString& aValue);
    TColor TitleBackColor() const { return fTitle.BackColor; }
    void SetTitleBackColor(TColor aValue);
    TColor TitleFontColor() const { return fTitle.FontColor; }
    void SetTitleFontColor(TColor aValue);
    bool TitleFontBold() const { return fTitle.Bold; }
    void SetTitleFontBold(bool aValue);
    bool TitleFontItalic() const { return fTitle.Italic; }
    void SetTitleFontItalic(bool aValue);
    bool TitleFontUnderline() const { return fTitle.Underline; }
    void SetTitleFontUnderline(bool aValue);
    TAlignment TitleTextAlignment() const { return fTitle.Alignment; }
    void SetTitleTextAlignment(TAlignment aValue);

    // Columns, 0-based, left to right
    int32_t ColumnCount() const { return int32_t(fColumns.size()); }
    TZVColumn* Column(int32_t aIndex) const;  // null outside the list
    bool HasColumn(const TZVColumn& aColumn) const;
    // Every column goes, with no undo step: the label is marked.
    void ClearColumns();
    void ClearOwnedParts() override { fColumns.clear(); }
    // Appends a column made with this table as owner; a width of 0 becomes
    // 100 for the first column, else 10 taken from the others.
    TZVColumn& AddColumn(std::unique_ptr<TZVColumn> aColumn);
    void RemoveColumn(int32_t aIndex);
    void ExchangeColumns(int32_t aCol1, int32_t aCol2);
    // aAmount percent points taken from (aShrink) or given to the columns
    // other than aColumn that are above 5, first ones first; none goes below 5
    // and what they cannot give is dropped. No undo step: a change marks the label.
    void AdjustOtherWidths(const TZVColumn* aColumn, int32_t aAmount, bool aShrink);

    // Bands, derived from the columns and the geometry
    int32_t TableWidth() const;   // W: across the columns
    int32_t TableExtent() const;  // E: along the rows
    void CalcColumnPositions();
    void CalcHeader();
    void CalcFooter();
    // Rows := the body rows that fit; none when RowHeight is not positive.
    void CalcRows();
    bool HeaderVisible() const { return fHeaderVisible; }
    int32_t HeaderH() const { return fHeaderH; }
    bool FooterVisible() const { return fFooterVisible; }
    int32_t FooterH() const { return fFooterH; }
    int32_t Rows() const { return fRows; }

    // Geometry
    void SetX1(float aValue) override;
    void SetX2(float aValue) override;
    void SetY1(float aValue) override;
    void SetY2(float aValue) override;
    void UpdateFromBorder() override;
    void SetBorder(const TZVIntRect& aValue) override;
    TRefPoints GetRefPoints() const override { return {P1, P2}; }

    // Records: the table's fields, then its columns.
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: placeholders on the design surface; the detail dataset's
    // records when printed with it open.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;

private:
    friend class TZVColumn;  // records and repaints as the table

    template <typename T>
    void SetTableProp(T& aField, const T& aValue, bool aRows, const char* aPropName);
    void RecalcAll();  // positions, header, footer and rows

    TColor fGridColor = 0xC0C0C0;
    TColor fRowColor = 0xC0C0C0;
    int32_t fRowHeight = 1000;
    TZVGridStyle fGridStyle = TZVGridStyle::gsBoth;
    TZVDrawTable fDrawTable = TZVDrawTable::dtColumns;
    bool fFooterVisible = false;
    bool fHeaderVisible = false;
    int32_t fFooterH = 0;
    int32_t fHeaderH = 0;
    int32_t fRows = 0;
    TTableTitle fTitle;
    std::vector<std::unique_ptr<TZVColumn>> fColumns;
};
