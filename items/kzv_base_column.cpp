/*
 * Manages one table column: its share of the table's width, the font metrics and texts of its
 * lines, and its records. It holds a reference to its table, which must outlive it, and reaches
 * its sibling columns through that table when a new width has to be balanced. Its three cells are
 * created with the column and take part in both record formats in the order header, row, footer.
 */
#include "items/kzv_base_column.h"

#include "core/kzv_base_json.h"
#include "core/kzv_itemhost.h"
#include "items/kzv_base_table.h"
#include "platform/binary_stream.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {
constexpr int32_t kMinLines = 12;
// A width in percent of the table's, as the binary reader keeps it.
constexpr float kMinPercent = 0.0f;
constexpr float kMaxPercent = 100.0f;
}  // namespace

// The cells receive a column still under construction. fOwner is declared first and is already
// bound by then, but fLines and the metrics are not built yet.
TKZVColumn::TKZVColumn(TKZVBaseTable& aOwner)
    : fOwner(aOwner),
      fColumnHead(std::make_unique<TKZVColumnHeader>(*this)),
      fColumnRow(std::make_unique<TKZVColumnRow>(*this)),
      fColumnFoot(std::make_unique<TKZVColumnFooter>(*this)),
      fLines(kMinLines) {}

int32_t TKZVColumn::ColumnIndex() const { return fOwner.IndexOf(*this); }

// The width is taken from the free columns, or given to them, in single precision.
void TKZVColumn::SetPercent(float aValue) {
    aValue = std::clamp(aValue, kMinPercent, kMaxPercent);
    const TKZVItemHost& label = fOwner.KZVab();
    // During a read or update the width is stored alone, so widths set one after another do not
    // push each other around.
    if (label.HasState(TKZorvekState::lsReading) || label.HasState(TKZorvekState::lsUpdating)) {
        fPercent = aValue;
        fOwner.NotifyChanged();
        return;
    }
    // A single column fills the table, whatever width was asked for.
    if (fOwner.ColumnCount() == 1) {
        fPercent = 100;
        fOwner.SetUpdateColumn(0);
        fOwner.NotifyChanged();
        return;
    }
    float fixed = 0;
    float free = 0;
    int32_t freeCount = 0;
    for (int32_t i = 1; i <= fOwner.ColumnCount(); ++i) {
        const TKZVColumn* other = fOwner.GetColumn(i);
        if (other == this) continue;
        if (other->fFixedWidth) {
            fixed += other->fPercent;
        } else {
            free += other->fPercent;
            ++freeCount;
        }
    }
    const float own = fPercent;
    // Width that no column holds counts as free. With 20 fixed, two free columns of 30 and own 10,
    // the sum is 90 and free becomes 70. Asking for 40 then leaves 70 + 10 - 40 = 40, so the free
    // columns get 20 each and the total is 100.
    if (fixed + free + own < 100) free = 100 - fixed - own;
    // A width that would leave nothing for the free columns is not taken, and the widths stay as
    // they were.
    if (aValue < free + own) {
        free = free + own - aValue;
        fPercent = aValue;
        // The free columns share equally, not in proportion to their earlier widths; freeCount
        // guards the division.
        if (free > 0 && freeCount > 0)
            for (int32_t i = 1; i <= fOwner.ColumnCount(); ++i) {
                TKZVColumn* other = fOwner.GetColumn(i);
                if (other != this && !other->fFixedWidth) other->fPercent = free / static_cast<float>(freeCount);
            }
    }
    // Runs even if the width was not taken.
    fOwner.SetUpdateColumn(-1);
    fOwner.NotifyChanged();
}

// Metrics

TKZVColumn::TFontMetrics TKZVColumn::Metrics(int16_t aType) const {
    switch (aType) {
        case 1: return fHead;
        case 2: return fRow;
        case 3: return fFoot;
        default: return {};
    }
}

void TKZVColumn::FontSettings(int16_t aType, int32_t aAsc, int32_t aDesc, int32_t aPosU, double aRat) {
    TFontMetrics* m = aType == 1 ? &fHead : aType == 2 ? &fRow : aType == 3 ? &fFoot : nullptr;
    if (m) *m = {aAsc, aDesc, aPosU, aRat};
}

int32_t TKZVColumn::BaseHeight(int16_t aType, bool aCheckFont) const {
    const TKZVTableCell* cell = nullptr;
    switch (aType) {
        case 1: cell = fColumnHead.get(); break;
        case 2: cell = fColumnRow.get(); break;
        case 3: cell = fColumnFoot.get(); break;
        default: return 0;
    }
    return aCheckFont ? std::max(cell->BaseHeight(), cell->BaseFontHeight()) : cell->BaseHeight();
}

// Lines

TKZVRowCol TKZVColumn::GetLineTxt(int32_t Index) const {
    if (Index < 0 || Index >= LineCount()) return {};
    return fLines[static_cast<size_t>(Index)];
}

void TKZVColumn::SetLineTxt(const QString& aText, int32_t Index) {
    // Replaces the text alone; SetData replaces the whole line, with its height and flags.
    if (Index >= 0 && Index < LineCount()) fLines[static_cast<size_t>(Index)].aTxt = aText;
}

void TKZVColumn::SetData(int32_t aIndex, const TKZVRowCol& aData) {
    if (aIndex >= 0 && aIndex < LineCount()) fLines[static_cast<size_t>(aIndex)].Assign(aData);
}

void TKZVColumn::PrepareLines(int32_t aCount) {
    // Above 12 the count is taken exactly, at 12 or below the lines stay as they are: after 40
    // lines, a call with 20 shrinks to 20, while a call with 5 keeps 40.
    if (aCount > kMinLines) fLines.resize(static_cast<size_t>(aCount));
    // Starts at index 3, so the first three lines keep their flag; ResetPrint clears those too.
    for (size_t i = 3; i < fLines.size(); ++i) fLines[i].aPrint = false;
}

void TKZVColumn::ResetPrint() {
    for (TKZVRowCol& line : fLines) line.aPrint = false;
}

// Records

void TKZVColumn::WriteData(TBinaryWriter& bW) const {
    // This order is the binary format; ReadData must mirror it.
    bW.WriteSingle(fPercent);
    bW.WriteBoolean(fFixedWidth);
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    fColumnHead->WriteData(bW);
    fColumnRow->WriteData(bW);
    fColumnFoot->WriteData(bW);
}

void TKZVColumn::ReadData(int32_t aVersion, TBinaryReader& bR) {
    fPercent = bR.ReadSingleIn(kMinPercent, kMaxPercent);
    fFixedWidth = bR.ReadBoolean();
    fField = bR.ReadString();
    fFormat = bR.ReadString();
    fColumnHead->ReadData(aVersion, bR);
    fColumnRow->ReadData(aVersion, bR);
    fColumnFoot->ReadData(aVersion, bR);
}

void TKZVColumn::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope column = aWriter.Obj();
    aWriter.Put("Field", fField);
    aWriter.Put("Format", fFormat);
    // The key says Width, but the value is the percent share, not a length.
    KZVPutRounded(aWriter, "Width", fPercent);
    aWriter.Put("FixedWidth", fFixedWidth);
    const std::pair<const char*, const TKZVTableCell*> cells[] = {
        {"ColumnHead", fColumnHead.get()}, {"ColumnRow", fColumnRow.get()}, {"ColumnFoot", fColumnFoot.get()}};
    for (const auto& [key, cell] : cells) {
        // Declared inside the loop so that one cell's object ends before the next begins.
        const TJsonScope object = aWriter.Obj(key);
        cell->WriteJson(aWriter);
    }
}

void TKZVColumn::ReadJson(int32_t aVersion, const TJson& aObject) {
    fField = KZVJson::Str(aObject, "Field");
    fFormat = KZVJson::Str(aObject, "Format");
    fPercent = KZVJson::Single(aObject, "Width");
    fFixedWidth = KZVJson::Bool(aObject, "FixedWidth");
    fColumnHead->ReadJson(aVersion, KZVJson::Obj(aObject, "ColumnHead"));
    fColumnRow->ReadJson(aVersion, KZVJson::Obj(aObject, "ColumnRow"));
    fColumnFoot->ReadJson(aVersion, KZVJson::Obj(aObject, "ColumnFoot"));
}
