/*
 * Keeps a label table's settings, its owned columns and the layout derived from them, and writes
 * and reads the whole as one record. Stored column widths are percent shares; lengths such as band
 * and row heights are in hundredths. A setter stores its value and then recomputes what depends on
 * it: column positions from width, header and footer from the columns, and the row count last,
 * since it needs the other bands. Edits that can be undone record their step before touching a
 * field, then repaint and mark the label as changed.
 */
#include "legacy/zvtable.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <utility>

namespace {

// Its fixed fields and six empty strings.
constexpr qint64 kMinTableColumnSize = 64 + 6 * 4;

// Whether any column shows the band and the tallest of their cells.
template <typename Shows, typename Height>
void CalcBand(const std::vector<std::unique_ptr<TZVColumn>>& aColumns, Shows aShows, Height aHeight, bool& aVisible,
              int32_t& aH) {
    // Both outputs are reset first, so a table with no columns, or with none showing the band,
    // ends up hidden with height 0. A column that does not show the band adds nothing to the
    // height: shown cells of 300 and 500 beside a hidden one of 800 give 500.
    aVisible = false;
    aH = 0;
    for (const auto& column : aColumns) {
        if (!((*column).*aShows)()) continue;
        aVisible = true;
        aH = std::max(aH, ((*column).*aHeight)());
    }
}

}  // namespace

TZVTable::TZVTable(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVBaseEx2D(aOwner) {
    SetPenWidthStored(20);
    SetSelType(TZVSelType::stRect);
    NameNew(aMadeBy, "Table");
}

TZVTable::~TZVTable() = default;

template <typename T>
void TZVTable::SetTableProp(T& aField, const T& aValue, bool aRows, const char* aPropName) {
    // An equal value leaves before the undo step, so setting a property to what it already holds
    // neither records nor marks the label.
    if (aValue == aField) return;
    // The step must be recorded while the field still holds its old value.
    const TZVHostCallsWait step = RecordUndo();
    aField = aValue;
    // Only the row count can depend on these fields. Column positions, header and footer do not
    // read them, so a full recalculation is not needed.
    if (aRows) CalcRows();
    Repaint(QLatin1String(aPropName));
    Changed();
}

void TZVTable::SetGridColor(TColor aValue) { SetTableProp(fGridColor, aValue, false, "LineColor"); }
void TZVTable::SetGridStyle(TZVGridStyle aValue) { SetTableProp(fGridStyle, aValue, false, "GridStyle"); }
// The file holds no row colour: no step holds it and the label stays as saved.
void TZVTable::SetRowColor(TColor aValue) {
    if (aValue == fRowColor) return;
    const TZVHostCallsWait events(Owner());
    fRowColor = aValue;
    Repaint({});
}
float TZVTable::RowHeight() const { return ToUnits(fRowHeight); }
// The value is converted to hundredths before the comparison, so a float that converts to the
// stored number counts as no change.
void TZVTable::SetRowHeight(float aValue) { SetTableProp(fRowHeight, ToHundredths(aValue), true, "RowHeight"); }
void TZVTable::SetDrawTable(TZVDrawTable aValue) { SetTableProp(fDrawTable, aValue, false, ""); }
void TZVTable::SetTitleText(const QString& aValue) { SetTableProp(fTitle.Text, aValue, false, "TitleText"); }
// The title takes room from the body only while visible, so switching it changes the number of
// rows that fit.
void TZVTable::SetTitleVisible(bool aValue) { SetTableProp(fTitle.Visible, aValue, true, "TitleVisible"); }
float TZVTable::TitleHeight() const { return ToUnits(fTitle.Height); }
void TZVTable::SetTitleHeight(float aValue) { SetTableProp(fTitle.Height, ToHundredths(aValue), true, "TitleHeight"); }
float TZVTable::TitleFontHeight() const { return ToUnits(fTitle.FontHeight); }
void TZVTable::SetTitleFontHeight(float aValue) {
    SetTableProp(fTitle.FontHeight, ToHundredths(aValue), false, "TitleFontHeight");
}
void TZVTable::SetTitleFontName(const QString& aValue) { SetTableProp(fTitle.FontName, aValue, false, ""); }
void TZVTable::SetTitleBackColor(TColor aValue) { SetTableProp(fTitle.BackColor, aValue, false, ""); }
void TZVTable::SetTitleFontColor(TColor aValue) { SetTableProp(fTitle.FontColor, aValue, false, ""); }
void TZVTable::SetTitleFontBold(bool aValue) { SetTableProp(fTitle.Bold, aValue, false, ""); }
void TZVTable::SetTitleFontItalic(bool aValue) { SetTableProp(fTitle.Italic, aValue, false, ""); }
void TZVTable::SetTitleFontUnderline(bool aValue) { SetTableProp(fTitle.Underline, aValue, false, ""); }
void TZVTable::SetTitleTextAlignment(TAlignment aValue) { SetTableProp(fTitle.Alignment, aValue, false, ""); }

// One step: the table's record holds its columns.
void TZVTable::SetBackColor(TColor aValue) {
    // Columns carry their own colour, so a table already in aValue must still go on when one
    // column differs.
    const bool columns =
        std::ranges::any_of(fColumns, [aValue](const auto& aColumn) { return aColumn->Color() != aValue; });
    if (aValue == BackColor() && !columns) return;
    const TZVHostCallsWait step = RecordUndo();
    SetBackColorStored(aValue);
    for (const auto& column : fColumns) column->SetColorStored(aValue);
    Repaint(QStringLiteral("BackColor"));
    Changed();
}

void TZVTable::SetAngle(int32_t aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx2D::SetAngle(aValue);
    // A quarter turn swaps the sides that serve as width and extent, so all derived values are
    // redone, after the base call because they read the angle.
    RecalcAll();
}

TZVColumn* TZVTable::Column(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= ColumnCount()) return nullptr;
    return fColumns[size_t(aIndex)].get();
}

bool TZVTable::HasColumn(const TZVColumn& aColumn) const {
    // Compares addresses, so another column with equal contents does not count.
    return std::any_of(fColumns.begin(), fColumns.end(), [&aColumn](const auto& c) { return c.get() == &aColumn; });
}

void TZVTable::ClearColumns() {
    if (fColumns.empty()) return;
    const TZVHostCallsWait events(Owner());
    fColumns.clear();
    // With the list empty this also hides the header and footer, and their room goes to the body
    // rows.
    RecalcAll();
    Repaint({});
    Changed();
}

TZVColumn& TZVTable::AddColumn(std::unique_ptr<TZVColumn> aColumn) {
    const TZVHostCallsWait step = RecordUndo();
    if (aColumn->Width() == 0 && fColumns.empty()) {
        aColumn->SetWidthStored(100);
    } else if (aColumn->Width() == 0) {
        aColumn->SetWidthStored(10);
        // The new column is not in the list yet, so no column needs excluding. Widths of 60 and 40
        // become 50 and 40, followed by the new 10.
        AdjustOtherWidths(nullptr, 10, true);
    }
    fColumns.push_back(std::move(aColumn));
    RecalcAll();
    Repaint({});
    Changed();
    // The list holds pointers, so this reference stays good when later additions make the vector
    // grow; it ends when the column is removed.
    return *fColumns.back();
}

void TZVTable::RemoveColumn(int32_t aIndex) {
    if (!Column(aIndex)) return;
    const TZVHostCallsWait step = RecordUndo();
    // Read before the erase, which destroys the column.
    const int32_t width = fColumns[size_t(aIndex)]->Width();
    fColumns.erase(fColumns.begin() + aIndex);
    // The freed share goes to whichever column is now first, which keeps the sum of the widths:
    // removing the middle one of 30, 50 and 20 leaves 80 and 20.
    if (!fColumns.empty()) fColumns.front()->SetWidthStored(ZVClamp32(int64_t{fColumns.front()->Width()} + width));
    RecalcAll();
    Repaint({});
    Changed();
}

void TZVTable::ExchangeColumns(int32_t aCol1, int32_t aCol2) {
    if (!Column(aCol1) || !Column(aCol2)) return;
    const TZVHostCallsWait step = RecordUndo();
    std::swap(fColumns[size_t(aCol1)], fColumns[size_t(aCol2)]);
    // Positions depend on order, and the last column takes the remainder, so both must be redone.
    // The set of columns is unchanged, so the row count still holds.
    CalcColumnPositions();
    CalcHeader();
    CalcFooter();
    Repaint({});
    Changed();
}

void TZVTable::AdjustOtherWidths(const TZVColumn* aColumn, int32_t aAmount, bool aShrink) {
    const TZVHostCallsWait events(Owner());
    bool changed = false;
    for (auto& column : fColumns) {
        if (aAmount <= 0) break;
        // A column at or below the minimum is passed over when growing as well as when shrinking.
        if (column.get() == aColumn || column->Width() <= ZVMinColumnWidth) continue;
        // Shrinking spreads over several columns: 20 taken from 12 and 30 leaves 5 and 17. Growing
        // gives the whole amount to the first eligible column, and the loop then ends.
        const int32_t step = aShrink ? std::min(aAmount, column->Width() - ZVMinColumnWidth) : aAmount;
        column->SetWidthStored(ZVClamp32(int64_t{column->Width()} + (aShrink ? -step : step)));
        aAmount -= step;
        changed = true;
    }
    // Positions are not recomputed here; a caller has to do that afterwards, as AddColumn does
    // through RecalcAll.
    if (changed) Changed();
}

int32_t TZVTable::TableWidth() const {
    // At 90 and 270 degrees the columns run along Y, so width and extent trade axes.
    const bool turned = Angle() == 90 || Angle() == 270;
    return turned ? ZVClamp32(int64_t{P2.Y} - P1.Y) : ZVClamp32(int64_t{P2.X} - P1.X);
}

int32_t TZVTable::TableExtent() const {
    const bool turned = Angle() == 90 || Angle() == 270;
    return turned ? ZVClamp32(int64_t{P2.X} - P1.X) : ZVClamp32(int64_t{P2.Y} - P1.Y);
}

void TZVTable::CalcColumnPositions() {
    const int64_t w = TableWidth();
    int64_t s = 0;
    for (size_t i = 0; i < fColumns.size(); ++i) {
        TZVColumn& column = *fColumns[i];
        const int64_t width =
            i + 1 == fColumns.size() ? w - s : ZVRoundEven((long double)(int64_t{column.Width()} * w) / 100);
        column.PosT = ZVClamp32(s);
        column.ColWidth = ZVClamp32(width);
        s += column.ColWidth;
    }
}

void TZVTable::CalcHeader() {
    CalcBand(fColumns, &TZVColumn::ShowTitle, &TZVColumn::TitleHeightHundredths, fHeaderVisible, fHeaderH);
}

void TZVTable::CalcFooter() {
    CalcBand(fColumns, &TZVColumn::ShowFooter, &TZVColumn::FooterHeightHundredths, fFooterVisible, fFooterH);
}

void TZVTable::CalcRows() {
    // This also keeps the division below from dividing by zero.
    if (fRowHeight <= 0) {
        fRows = 0;
        return;
    }
    int64_t body = TableExtent();
    if (fTitle.Visible) body -= fTitle.Height;
    if (fHeaderVisible) body -= fHeaderH;
    if (fFooterVisible) body -= fFooterH;
    // A partial row is not counted: an extent of 10000 less a title of 1000 and a header of 500
    // leaves 8500, which holds 8 rows of 1000.
    fRows = ZVClamp32(body / fRowHeight);
}

void TZVTable::RecalcAll() {
    CalcColumnPositions();
    CalcHeader();
    // Header and footer must be settled before CalcRows, which subtracts their heights.
    CalcFooter();
    CalcRows();
}

void TZVTable::SetX1(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx2D::SetX1(aValue);
    CalcColumnPositions();
    CalcHeader();
    CalcFooter();
}

void TZVTable::SetX2(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx2D::SetX2(aValue);
    CalcColumnPositions();
    CalcHeader();
    CalcFooter();
}

void TZVTable::SetY1(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx2D::SetY1(aValue);
    // Y is the extent of an upright table but the width of a turned one, so either the rows or the
    // column positions may be affected.
    RecalcAll();
}

void TZVTable::SetY2(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx2D::SetY2(aValue);
    RecalcAll();
}

void TZVTable::UpdateFromBorder() {
    TZVBaseEx2D::UpdateFromBorder();
    RecalcAll();
}

void TZVTable::SetBorder(const TZVIntRect& aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx2D::SetBorder(aValue);
    // With an editor present, the second corner is taken from the pixel border just set; without
    // one, P2 stays as the base call left it. The recalculation follows because it reads P2.
    if (const TZVCustomEditor* editor = Owner().Editor())
        P2 = {editor->ScreenToHundredthsX(Border().Right), editor->ScreenToHundredthsY(Border().Bottom)};
    RecalcAll();
}

void TZVTable::SaveToStream(TBinaryWriter& aWriter) const {
    // The order of these writes is the file format, and LoadFromStream reads in the same order, so
    // a field added or moved here must change there too.
    TZVBaseEx2D::SaveToStream(aWriter);
    aWriter.WriteInt32(int32_t(fGridColor));
    aWriter.WriteByte(uint8_t(fGridStyle));
    aWriter.WriteBoolean(FixedHeight);
    aWriter.WriteInt32(fRowHeight);
    aWriter.WriteBoolean(fTitle.Visible);
    aWriter.WriteBoolean(fTitle.Bold);
    aWriter.WriteBoolean(fTitle.Italic);
    aWriter.WriteBoolean(fTitle.Underline);
    aWriter.WriteInt32(fTitle.FontHeight);
    aWriter.WriteInt32(fTitle.Height);
    aWriter.WriteInt32(int32_t(fTitle.BackColor));
    aWriter.WriteInt32(int32_t(fTitle.FontColor));
    aWriter.WriteByte(uint8_t(fTitle.Alignment));
    aWriter.WriteByte(uint8_t(fDrawTable));
    ZVWriteWideStr(fTitle.Text, aWriter);
    ZVWriteWideStr(fTitle.FontName, aWriter);
    aWriter.WriteInt32(ColumnCount());
    for (const auto& column : fColumns) column->SaveToStream(aWriter);
}

void TZVTable::LoadFromStream(TBinaryReader& aReader) {
    TZVBaseEx2D::LoadFromStream(aReader);
    // The version decides both how texts are read and which unit the heights are in.
    const int32_t v = FileVersion();
    const auto readText = [&aReader, v] {
        // Files up to version 18 hold the texts as ANSI strings, later ones as wide strings.
        return v <= 18 ? AnsiToString(ZVReadAnsiStr(aReader)) : ZVReadWideStr(aReader);
    };
    fGridColor = TColor(aReader.ReadInt32());
    fGridStyle = KZVReadOrdinal(aReader.ReadByte(), TZVGridStyle::gsBoth);
    FixedHeight = aReader.ReadBoolean();
    fRowHeight = aReader.ReadInt32();
    fTitle.Visible = aReader.ReadBoolean();
    fTitle.Bold = aReader.ReadBoolean();
    fTitle.Italic = aReader.ReadBoolean();
    fTitle.Underline = aReader.ReadBoolean();
    fTitle.FontHeight = aReader.ReadInt32();
    fTitle.Height = aReader.ReadInt32();
    fTitle.BackColor = TColor(aReader.ReadInt32());
    fTitle.FontColor = TColor(aReader.ReadInt32());
    fTitle.Alignment = KZVReadOrdinal(aReader.ReadByte(), TAlignment::taCenter);
    fDrawTable = KZVReadOrdinal(aReader.ReadByte(), TZVDrawTable::dtRows);
    fTitle.Text = readText();
    fTitle.FontName = readText();
    // Older files hold these three lengths in tenths, so a stored 100 becomes 1000. This has to
    // precede RecalcAll, which divides by the row height.
    if (v < ZVHundredthsVersion)
        for (int32_t* value : {&fRowHeight, &fTitle.FontHeight, &fTitle.Height}) *value = ZVTenthsToHundredths(*value);
    const int32_t count = aReader.ReadCount("table columns", kMinTableColumnSize);
    for (int32_t i = 0; i < count; ++i) {
        auto column = std::make_unique<TZVColumn>(*this);
        column->LoadFromStream(aReader);
        // Columns are appended to what the list already holds, as nothing here clears it.
        fColumns.push_back(std::move(column));
    }
    // Positions, band heights and the row count are not in the record, so they are derived once
    // all columns are in.
    RecalcAll();
}
