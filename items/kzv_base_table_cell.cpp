/*
 * Stores the format and text of a column's header, row and footer cells and moves them to and from
 * binary and JSON records. A change that affects measuring passes through SetLayout, which marks
 * the column in the owning table and notifies it, while a change of look refreshes the editing
 * state. Header and footer put their own fields after the shared cell part, so the base method
 * runs first. The binary form is positional, so a reader must take the fields in its writer's
 * order; JSON finds them by key.
 */
#include "items/kzv_base_table_cell.h"

#include "core/kzv_base_json.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_column.h"
#include "items/kzv_base_table.h"
#include "items/kzv_item_font.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <cmath>
#include <nlohmann/json.hpp>

TKZVTableCell::TKZVTableCell(TKZVColumn& aOwner) : fOwner(aOwner) {}

// Assigns the fields directly, so LayoutChanged does not run and the table is not marked for
// measuring here.
void TKZVTableCell::AssignFormat(const TKZVTableCell& aSource) {
    fHeight = aSource.fHeight;
    fFont = aSource.fFont;
    fFillBack = aSource.fFillBack;
    fBackColor = aSource.fBackColor;
    fHorzAlign = aSource.fHorzAlign;
    fVertAlign = aSource.fVertAlign;
    fWrapText = aSource.fWrapText;
    fGradient = aSource.fGradient;
    fGradColor = aSource.fGradColor;
    fInterline = aSource.fInterline;
}

// The comparison comes after conversion to micrometres, 8 mm against a stored 8000, so setting the
// same height again starts no measuring.
void TKZVTableCell::SetHeight(float aValue) { SetLayout(fHeight, KZVMMToBase32(aValue)); }
void TKZVTableCell::SetFontHeight(float aValue) { SetLayout(fFont.Height, KZVMMToBase32(aValue)); }

void TKZVTableCell::SetInterline(float aValue) {
    if (aValue == fInterline) return;
    // A NaN would pass through clamp and never equal the stored value, so each later call would
    // count as a change; it becomes the minimum instead. A spacing of 5 is stored as 3, and a
    // second 5 ends in SetLayout, because 3 is already there.
    SetLayout(fInterline,
              std::isnan(aValue) ? KZVMinInterline : std::clamp(aValue, KZVMinInterline, KZVMaxCellInterline));
}

void TKZVTableCell::LayoutChanged() {
    TKZVBaseTable& table = fOwner.Owner();
    // The column is marked before the notification, so that a measuring started by it finds which
    // column to redo.
    table.SetUpdateColumn(fOwner.ColumnIndex());
    table.NotifyChanged();
}

void TKZVTableCell::LookChanged() { fOwner.Owner().KZVab().UpdateEditing(false); }

void TKZVTableCell::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fHeight);
    bW.WriteInt32(fFont.Height);
    bW.WriteInt16(static_cast<int16_t>(fHorzAlign));
    bW.WriteInt16(static_cast<int16_t>(fVertAlign));
    bW.WriteBoolean(fFillBack);
    bW.WriteUInt32(fBackColor);
    bW.WriteInt16(static_cast<int16_t>(fGradient));
    bW.WriteUInt32(fGradColor);
    fFont.WriteRun(bW, false);
    bW.WriteString(fText);
    bW.WriteSingle(fInterline);
}

// Assigns without notifying. The wrap flag is not among these bytes, so the cell keeps the one it
// had, which is true for a new cell.
void TKZVTableCell::ReadData(int32_t /*aVersion*/, TBinaryReader& bR) {
    fHeight = bR.ReadInt32();
    fFont.Height = bR.ReadInt32();
    fHorzAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    fVertAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVVertAlign::vaBottom);
    fFillBack = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
    fGradient = KZVReadOrdinal(bR.ReadInt16(), TKZVGradient::grVert);
    fGradColor = bR.ReadUInt32();
    fFont.ReadRun(bR, false);
    fText = bR.ReadString();
    fInterline = bR.ReadSingleIn(KZVMinInterline, KZVMaxCellInterline);
}

void TKZVTableCell::WriteJson(TJsonWriter& aWriter) const {
    KZVPutLength(aWriter, "Height", fHeight, TKZVUnits::unMM);
    aWriter.Put("HorzAlign", static_cast<int>(fHorzAlign));
    aWriter.Put("VertAlign", static_cast<int>(fVertAlign));
    aWriter.Put("FillBackground", fFillBack);
    KZVPutAlphaColor(aWriter, "BackColor", fBackColor);
    aWriter.Put("Gradient", static_cast<int>(fGradient));
    KZVPutAlphaColor(aWriter, "GradColor", fGradColor);
    fFont.WriteJson(aWriter);
    aWriter.Put("Text", fText);
    aWriter.PutSingle("Interline", fInterline);
    // Wrapping is the rule; only its absence is written.
    if (!fWrapText) aWriter.Put("WrapText", false);
}

// Height, font height and line spacing go through the setters and may notify the table about a
// column that is not in its list yet; TKZVBaseTable::ReadDone sets the mark to all columns.
void TKZVTableCell::ReadJson(int32_t /*aVersion*/, const TJson& aObject) {
    SetLayout(fHeight, KZVJsonLength(aObject, "Height"));
    fHorzAlign = KZVJsonOrdinal(aObject, "HorzAlign", TKZVHorzAlign::haJustify);
    fVertAlign = KZVJsonOrdinal(aObject, "VertAlign", TKZVVertAlign::vaBottom);
    fFillBack = KZVJson::Bool(aObject, "FillBackground");
    fBackColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "BackColor"));
    fGradient = KZVJsonOrdinal(aObject, "Gradient", TKZVGradient::grVert);
    fGradColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "GradColor"));
    SetLayout(fFont.Height, fFont.ReadJson(aObject, fFont.Color));
    fText = KZVJson::Str(aObject, "Text");
    SetInterline(KZVJson::Single(aObject, "Interline"));
    // A missing key means wrapping, which matches WriteJson leaving the key out when the flag is
    // true.
    fWrapText = !KZVJson::Has(aObject, "WrapText") || KZVJson::Bool(aObject, "WrapText");
}

// Header

void TKZVColumnHeader::AssignFormat(const TKZVTableCell& aSource) {
    TKZVTableCell::AssignFormat(aSource);
    // The source may also be a row or footer cell; then only the shared format is taken, and this
    // header keeps its border colour, pen width and visibility.
    if (const auto* header = dynamic_cast<const TKZVColumnHeader*>(&aSource)) {
        fBorderColor = header->fBorderColor;
        fPenWidth = header->fPenWidth;
        fVisible = header->fVisible;
    }
}

void TKZVColumnHeader::SetPenWidth(float aValue) { fPenWidth = KZVMMToBase32(aValue); }

// Adds 1 + 4 + 4 = 9 bytes to the cell part. kMinColumnBytes in the table's records counts them,
// so a field added here changes that sum too.
void TKZVColumnHeader::WriteData(TBinaryWriter& bW) const {
    TKZVTableCell::WriteData(bW);
    bW.WriteBoolean(fVisible);
    bW.WriteInt32(fPenWidth);
    bW.WriteUInt32(fBorderColor);
}

void TKZVColumnHeader::ReadData(int32_t aVersion, TBinaryReader& bR) {
    TKZVTableCell::ReadData(aVersion, bR);
    fVisible = bR.ReadBoolean();
    fPenWidth = bR.ReadInt32();
    fBorderColor = bR.ReadUInt32();
}

void TKZVColumnHeader::WriteJson(TJsonWriter& aWriter) const {
    TKZVTableCell::WriteJson(aWriter);
    aWriter.Put("Visible", fVisible);
    KZVPutLength(aWriter, "PenWidth", fPenWidth, TKZVUnits::unMM);
    KZVPutAlphaColor(aWriter, "BorderColor", fBorderColor);
}

void TKZVColumnHeader::ReadJson(int32_t aVersion, const TJson& aObject) {
    TKZVTableCell::ReadJson(aVersion, aObject);
    fVisible = KZVJson::Bool(aObject, "Visible");
    fPenWidth = KZVJsonLength(aObject, "PenWidth");
    fBorderColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "BorderColor"));
}

// Footer

void TKZVColumnFooter::SetFooter(TKZVFooter aValue) {
    if (fFooter == aValue) return;
    fFooter = aValue;
    TKZVBaseTable& table = fOwner.Owner();
    // Marks all columns, where LayoutChanged would mark this one only.
    table.SetUpdateColumn(-1);
    table.NotifyChanged();
}

void TKZVColumnFooter::SetPenWidth(float aValue) { fPenWidth = KZVMMToBase32(aValue); }

// Adds at least 2 + 4 + 4 + 1 = 11 bytes, the last one for an empty format; kMinColumnBytes counts
// these as well.
void TKZVColumnFooter::WriteData(TBinaryWriter& bW) const {
    TKZVTableCell::WriteData(bW);
    bW.WriteInt16(static_cast<int16_t>(fFooter));
    bW.WriteInt32(fPenWidth);
    bW.WriteUInt32(fBorderColor);
    bW.WriteString(fFormat);
}

void TKZVColumnFooter::ReadData(int32_t aVersion, TBinaryReader& bR) {
    TKZVTableCell::ReadData(aVersion, bR);
    fFooter = KZVReadOrdinal(bR.ReadInt16(), TKZVFooter::foStdDev);
    fPenWidth = bR.ReadInt32();
    fBorderColor = bR.ReadUInt32();
    fFormat = bR.ReadString();
}

void TKZVColumnFooter::WriteJson(TJsonWriter& aWriter) const {
    TKZVTableCell::WriteJson(aWriter);
    aWriter.Put("Operation", static_cast<int>(fFooter));
    KZVPutLength(aWriter, "PenWidth", fPenWidth, TKZVUnits::unMM);
    KZVPutAlphaColor(aWriter, "BorderColor", fBorderColor);
    aWriter.Put("Format", fFormat);
}

void TKZVColumnFooter::ReadJson(int32_t aVersion, const TJson& aObject) {
    TKZVTableCell::ReadJson(aVersion, aObject);
    // Assigned directly and not through SetFooter, so reading the aggregate does not notify the
    // table.
    fFooter = KZVJsonOrdinal(aObject, "Operation", TKZVFooter::foStdDev);
    fPenWidth = KZVJsonLength(aObject, "PenWidth");
    fBorderColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "BorderColor"));
    fFormat = KZVJson::Str(aObject, "Format");
}
