#include "items/kzv_base_table.h"

#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_msg.h"
#include "core/kzv_units.h"

#include <QScopeGuard>
#include <algorithm>
#include <utility>

namespace {

// Smallest length of a position array; entries beyond the lines in use stay 0.
constexpr size_t kMinPositions = 40;
// More rows than any label holds: the bound of a layout read from a damaged file.
constexpr int32_t kMaxRows = 10000;

// Message keys indexed by the numeric value of TKZVFooter, so their order has to follow that
// enumeration.
constexpr const char* kFooterNames[] = {"", "Count", "Min", "Max", "Sum", "Mean", "Median", "Variance", "StdDev"};

}  // namespace

TKZVBaseTable::TKZVBaseTable(TKZVItemHost& aOwner, bool aPreview)
    : TKZV2DItem(aOwner, TKZVItemType::itTable, aPreview) {
    SetDefaults();
}

TKZVBaseTable::TKZVBaseTable(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZV2DItem(aOwner, TKZVItemType::itTable, aLayer, aPreview) {
    SetDefaults();
}

TKZVBaseTable::~TKZVBaseTable() = default;

// Both constructors come through here, so the title exists from then on and the other methods use
// it without a null test.
void TKZVBaseTable::SetDefaults() {
    fTitle = std::make_unique<TKZVBaseTitle>(*this);
    fPosDraw.assign(kMinPositions, 0);
    fPosPrint.assign(kMinPositions, 0);
    ClearLinePos();
}

// While a label is being read or updated, a new column must not trigger the sharing of widths,
// which would overwrite the widths of columns already there.
bool TKZVBaseTable::Settling() const {
    return fOwner.HasState(TKZorvekState::lsReading) || fOwner.HasState(TKZorvekState::lsUpdating);
}

// Properties

void TKZVBaseTable::SetGridType(TKZVGrid aValue) {
    Change(fGridType, aValue, 0, TKZVNotify::ntRepaint, [this] { fOwner.UpdateEditing(false); });
}

void TKZVBaseTable::SetGridColor(TAlphaColor aValue) {
    Change(fGridColor, aValue, 0, TKZVNotify::ntRepaint, [this] { fOwner.UpdateEditing(false); });
}

void TKZVBaseTable::SetGridWidth(float aValue) { Change(fGridWidth, KZVMMToBase32(aValue), 0, TKZVNotify::ntRepaint); }

void TKZVBaseTable::SetPaddingX(float aValue) { SetBasePadding(fPaddingX, KZVMMToBase32(aValue)); }
void TKZVBaseTable::SetPaddingY(float aValue) { SetBasePadding(fPaddingY, KZVMMToBase32(aValue)); }

void TKZVBaseTable::SetHorzAlign(TKZVHorzAlign aValue) {
    // The table keeps no alignment of its own here; the title's value is compared and set.
    ChangeWhole(aValue != fTitle->HorzAlign(), TKZVNotify::ntNone, [&] { fTitle->SetHorzAlign(aValue); });
}

void TKZVBaseTable::SetVertAlign(TKZVVertAlign aValue) {
    ChangeWhole(aValue != fTitle->VertAlign(), TKZVNotify::ntNone, [&] { fTitle->SetVertAlign(aValue); });
}

void TKZVBaseTable::SetBasePadding(int32_t& aField, int32_t aValue) {
    // A negative padding is stored as 0.
    Change(aField, std::max(aValue, 0), 0, TKZVNotify::ntChanged);
}

// Columns

TKZVColumn* TKZVBaseTable::GetColumn(int32_t Index) const {
    // Columns count from 1 here; 0 or an index past the end gives null.
    if (Index < 1 || Index > ColumnCount()) return nullptr;
    return fColumns[static_cast<size_t>(Index - 1)].get();
}

int32_t TKZVBaseTable::IndexOf(const TKZVColumn& aColumn) const {
    for (size_t i = 0; i < fColumns.size(); ++i)
        if (fColumns[i].get() == &aColumn) return static_cast<int32_t>(i) + 1;
    // Found columns are numbered from 1, so -1 passed on to GetColumn gives null.
    return -1;
}

// Appends a column that takes its header and row formats, but not its footer's, from the first
// column. The table owns it through a pointer, so the returned reference stays valid when more
// columns are added and ends with the column's removal.
TKZVColumn& TKZVBaseTable::AddColumn(const QString& aText, const QString& aField) {
    auto column = std::make_unique<TKZVColumn>(*this);
    column->SetField(aField);
    if (!fColumns.empty()) {
        column->ColumnHead().AssignFormat(fColumns.front()->ColumnHead());
        column->ColumnRow().AssignFormat(fColumns.front()->ColumnRow());
    }
    TKZVColumn& result = *fColumns.emplace_back(std::move(column));
    result.ColumnHead().SetText(aText);
    result.ColumnRow().SetText(aText);
    if (!Settling()) AdjustColWidth();
    return result;
}

// Fixed columns keep their width; the others share the rest equally.
void TKZVBaseTable::AdjustColWidth() {
    // Widths are percentages. One fixed column of 40 and two free ones give the free ones 30 each;
    // if the fixed ones exceed 100, the free ones get 0. With no free column the widths stay as
    // they are.
    float fixed = 0;
    int32_t freeCount = 0;
    for (const auto& column : fColumns) {
        if (column->FixedWidth())
            fixed += column->Percent();
        else
            ++freeCount;
    }
    if (freeCount > 0) {
        const float share = std::max(100 - fixed, 0.0f) / static_cast<float>(freeCount);
        for (const auto& column : fColumns)
            if (!column->FixedWidth()) column->SetBasePercent(share);
    }
    NotifyChanged();
}

void TKZVBaseTable::Exchange(int32_t aIndex1, int32_t aIndex2) {
    // These indexes count from 0, unlike those of GetColumn and Remove. An index out of range
    // swaps nothing, but the steps below still run.
    const auto count = static_cast<int32_t>(fColumns.size());
    if (aIndex1 >= 0 && aIndex1 < count && aIndex2 >= 0 && aIndex2 < count)
        std::swap(fColumns[static_cast<size_t>(aIndex1)], fColumns[static_cast<size_t>(aIndex2)]);
    // Heights do not depend on the column order, so only the numbered sample texts are renewed.
    CalcLayout(false, false);
    fUpdate = -1;
    NotifyChanged();
}

void TKZVBaseTable::Remove(int32_t aIndex) {
    if (aIndex < 1 || aIndex > ColumnCount()) return;
    fColumns.erase(fColumns.begin() + (aIndex - 1));
    AdjustColWidth();
    // The removed column may have been the tallest or the only one with a footer, so the band
    // heights are computed again.
    CalcLayout(true, false);
}

// Layout

int64_t TKZVBaseTable::ItemHeight() const { return GetPoint(2).bY - GetPoint(1).bY; }

void TKZVBaseTable::CalcBandHeights() {
    // A height of 0 means the band is absent, and the layout tests exactly that. The argument 1, 2
    // or 3 of BaseHeight selects header, row or footer.
    fHeader = fRow = fFooter = 0;
    for (const auto& column : fColumns) {
        if (column->ColumnHead().Visible()) fHeader = std::max(fHeader, column->BaseHeight(1, true));
        fRow = std::max(fRow, column->BaseHeight(2, true));
        if (column->ColumnFoot().Footer() != TKZVFooter::foNone)
            fFooter = std::max(fFooter, column->BaseHeight(3, true));
    }
}

int32_t TKZVBaseTable::RowsFit(bool aPrint) const {
    // A table of fixed size, or one on the label, has its own height to fill; otherwise the room
    // reaches from point 1 to the label's bottom edge.
    int64_t room = fFixedSize || !aPrint
                       ? ItemHeight()
                       : fOwner.Measure().GetSize(TKZVMeasureType::mtLabelHeight, true) - GetPoint(1).bY;
    room -= int64_t{fHeader} + fFooter;
    if (fTitle->Visible()) room -= fTitle->BaseHeight();
    // Without columns the row height is 0 and must not be divided by.
    if (fRow <= 0) return 0;
    // A started row does not count: room 23000 and row height 7000 give 3. Clamping in 64 bits
    // first keeps the narrowing within range.
    return static_cast<int32_t>(std::clamp<int64_t>(room / fRow, 0, kMaxRows));
}

void TKZVBaseTable::CalcLayout(bool aCalc, bool aPrint) {
    if (aCalc) {
        CalcBandHeights();
        const bool title = fTitle->Visible();
        const int32_t rows = RowsFit(false);
        // Title 5000, header 8000, row 7000, footer 6000 and height 42000 leave room for 3 rows
        // and give 7 positions: 5000, 13000, 20000, 27000, 34000, then the footer's top at 36000
        // and the bottom at 42000.
        fPosCount = (fHeader > 0 ? 2 : 1) + (fFooter > 0 ? 1 : 0) + (title ? 1 : 0) + rows;
        std::vector<int32_t>& pos = CurrentPos();
        pos.assign(std::max(kMinPositions, static_cast<size_t>(fPosCount)), 0);
        const int64_t height = ItemHeight();
        const int64_t top = (title ? fTitle->BaseHeight() : 0) + fHeader;
        size_t i = 0;
        if (title) pos[i++] = fTitle->BaseHeight();
        if (fHeader > 0) pos[i++] = static_cast<int32_t>(top);
        // For print the row lines and the footer's top stay 0 here, to be entered through
        // SetLinePos.
        if (!aPrint) {
            for (int32_t k = 1; k <= rows; ++k) pos[i++] = static_cast<int32_t>(top + int64_t{fRow} * k);
            if (fFooter > 0) pos[static_cast<size_t>(fPosCount - 2)] = static_cast<int32_t>(height - fFooter);
        }
        pos[static_cast<size_t>(fPosCount - 1)] = static_cast<int32_t>(height);
    }
    if (aPrint) return;
    for (int32_t k = 1; k <= ColumnCount(); ++k) {
        TKZVColumn& column = *GetColumn(k);
        // Sample texts for the label, "Col-01" for the first column, and the footer's function
        // name in place of a result.
        column.SetLineTxt(QStringLiteral("Col-%1").arg(k, 2, 10, QLatin1Char('0')), 1);
        if (fFooter <= 0) continue;
        const TKZVFooter footer = column.ColumnFoot().Footer();
        column.SetLineTxt(footer == TKZVFooter::foNone
                              ? QString()
                              : TKZVMsg::GetDialogsValue(QLatin1String(kFooterNames[static_cast<int>(footer)])),
                          2);
    }
}

// Keeping two arrays lets output be laid out without disturbing the positions shown on the label.
std::vector<int32_t>& TKZVBaseTable::CurrentPos() {
    return fDrawState == TKZVDrawState::dsLabel ? fPosDraw : fPosPrint;
}

const std::vector<int32_t>& TKZVBaseTable::CurrentPos() const {
    return fDrawState == TKZVDrawState::dsLabel ? fPosDraw : fPosPrint;
}

int32_t TKZVBaseTable::GetLinePos(int32_t Index) const {
    const std::vector<int32_t>& pos = CurrentPos();
    // An index outside the array reads as 0.
    return Index >= 0 && static_cast<size_t>(Index) < pos.size() ? pos[static_cast<size_t>(Index)] : 0;
}

// The printed layout grows its array as the renderer places rows.
void TKZVBaseTable::SetLinePos(int32_t Index, int32_t aValue) {
    // The margin of 4 covers title, header, footer and bottom lines, and the bound keeps a wrong
    // index from growing the array without limit.
    if (Index < 0 || Index > kMaxRows + 4) return;
    std::vector<int32_t>& pos = CurrentPos();
    if (static_cast<size_t>(Index) >= pos.size()) pos.resize(static_cast<size_t>(Index) + 1, 0);
    int32_t& entry = pos[static_cast<size_t>(Index)];
    if (fDrawState == TKZVDrawState::dsLabel) {
        entry = aValue;
    } else if (aValue == -1) {
        // The value -1 is no position but marks the end of the printed rows: index 4 sets the
        // count to 4 with a header and to 5 without.
        fPrintCount = fHeader > 0 ? Index : Index + 1;
        entry = 0;
    } else {
        // The largest value reported for a line wins, so 12000 followed by 9000 leaves 12000. This
        // relies on the array being cleared before a new layout.
        entry = std::max(entry, aValue);
    }
}

void TKZVBaseTable::ClearLinePos() {
    // Clears only the set of the current drawing state and keeps its length.
    std::vector<int32_t>& pos = CurrentPos();
    std::fill(pos.begin(), pos.end(), 0);
}

int32_t TKZVBaseTable::LineCount() const {
    // Five printed rows with title, header and footer give 5 + 2 + 1 + 1 - 0 - 1 = 8 lines, or 9
    // at fixed size.
    if (fDrawState == TKZVDrawState::dsLabel) return fPosCount;
    // Title, header, rows, then the footer's top (fixed: and the bottom).
    return fPrintCount + 2 + (fTitle->Visible() ? 1 : 0) + (fHeader > 0 ? 1 : 0) - (fFooter > 0 ? 0 : 1) -
           (fFixedSize ? 0 : 1);
}

// Data

bool TKZVBaseTable::IsData() {
    TKZVData* data = fOwner.Data();
    // FirstDetail returns the number of detail rows, so a detail without rows counts as no data.
    return data && data->FirstDetail(fDetail) > 0;
}

// The rows of the detail, then the footers, which are computed for no rows too.
// They are laid out in the printed positions, whatever the drawing state: a
// preview copy is filled before it is drawn.
void TKZVBaseTable::UpdateData(bool /*aFlag*/) {
    const TKZVDrawState state = fDrawState;
    // Puts the drawing state back on every way out, and only after CalcSize below has run in the
    // print state.
    const auto restore = qScopeGuard([this, state] { fDrawState = state; });
    fDrawState = TKZVDrawState::dsPrint;
    TKZVData* data = fOwner.Data();
    fPrintCount = data ? data->FirstDetail(fDetail) : 0;
    // Has to follow the switch to the print state, or the label's own positions would be wiped.
    ClearLinePos();
    for (const auto& column : fColumns) column->PrepareLines(fPrintCount + 3);
    if (data) {
        for (int32_t i = 1; i <= fPrintCount; ++i) {
            for (const auto& column : fColumns)
                column->SetLineTxt(data->DataDetailValue(fDetail, column->Field(), column->Format()), i + 2);
            // The data has one current row for all columns, so it moves on only after every column
            // has taken its value.
            data->NextDetail(fDetail);
        }
        for (const auto& column : fColumns) {
            const TKZVColumnFooter& foot = column->ColumnFoot();
            column->SetLineTxt(foot.Footer() == TKZVFooter::foNone
                                   ? QString()
                                   : data->GetDetailCalc(fDetail, column->Field(), foot.Format(), foot.Footer()),
                               2);
        }
    }
    fUpdate = -1;
    CalcSize(5);
}

// Geometry

void TKZVBaseTable::CalcBounds() {
    // The two points may be any opposite corners, so the rectangle is put in order before its
    // edges are used.
    const TKZVPto p1 = GetPoint(1);
    const TKZVPto p2 = GetPoint(2);
    fBoundsRect = TKZVRect::Create(p1.bX, p1.bY, p2.bX, p2.bY);
    fBoundsRect.NormalizeRect();
}

TKZVBase TKZVBaseTable::CenterPoint() {
    // Works from the stored bounds, so CalcBounds has to run after a point changes.
    return TKZVBase::Create(fBoundsRect.Left + fBoundsRect.GetWidth() / 2,
                            fBoundsRect.Top + fBoundsRect.GetHeight() / 2);
}

void TKZVBaseTable::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // Narrows the caller's sets to what a table supports and adds nothing, so calling it for
    // several items in turn leaves the properties they share.
    aPropsBase =
        aPropsBase & TKZVInpectorBaseTypes{iyID,      iyLayer,         iy2D,         iyBack, iyTwoPoint, iyBorder,
                                           iyPadding, iyAlignHorzVert, iyWidthHeight};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyTable};
}

void TKZVBaseTable::WriteSVG(QStringList& /*svg*/, QStringList& /*defs*/, TKZVExportSVG /*ExportType*/,
                             float /*Factor*/, bool /*attrID*/) {}
