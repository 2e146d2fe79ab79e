/*
 * Holds the editable state of one table column and turns changes to it into undoable, repainted
 * changes of the owning table. Most setters pass through Set, which compares, records undo,
 * stores, recomputes the layout and repaints; width and field name follow the same sequence by
 * hand because they must first work out the value to store. Lengths are kept in hundredths and
 * converted to the lab's units only at the public accessors, while the column width is a
 * percentage. Saving and loading go through two methods that must agree field by field, and
 * loading also converts older file versions.
 */
#include "legacy/zvtable_column.h"

#include "legacy/zvbaselab.h"
#include "legacy/zvtable.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/dataset.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The kind of formatting a detail field's type asks for; none for other types.
bool KindOfField(TFieldType aType, TZVFieldKind& aKind) {
    // Types not listed here leave aKind untouched, so SetFieldName can pass its member directly
    // and keep the earlier kind when a text field, say, is chosen.
    switch (aType) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftWord:
        case TFieldType::ftLongWord:
        case TFieldType::ftShortint: aKind = TZVFieldKind::fkNumber; return true;
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftExtended: aKind = TZVFieldKind::fkFloat; return true;
        case TFieldType::ftDate:
        case TFieldType::ftTime:
        case TFieldType::ftDateTime: aKind = TZVFieldKind::fkTime; return true;
        default: return false;
    }
}

// The order bold, italic, underline is part of the file layout and must match ReadStyleFlags. The
// footer style does not use this pair, because its flags are stored in another order.
void WriteStyleFlags(TBinaryWriter& aWriter, const TZVCellStyle& aStyle) {
    aWriter.WriteBoolean(aStyle.Bold);
    aWriter.WriteBoolean(aStyle.Italic);
    aWriter.WriteBoolean(aStyle.Underline);
}

void ReadStyleFlags(TBinaryReader& aReader, TZVCellStyle& aStyle) {
    aStyle.Bold = aReader.ReadBoolean();
    aStyle.Italic = aReader.ReadBoolean();
    aStyle.Underline = aReader.ReadBoolean();
}

TAlignment ReadAlignment(TBinaryReader& aReader) { return KZVReadOrdinal(aReader.ReadByte(), TAlignment::taCenter); }

}  // namespace

TZVColumn::TZVColumn(TZVTable& aOwner) : fOwner(aOwner) {}

float TZVColumn::Units(int32_t aValue) const { return float(fOwner.Owner().HundredthsToUnits(aValue)); }

// The returned object has to be kept in a local: the setters hold it until they return, so it
// outlives their store, recalculation and change notice.
TZVHostCallsWait TZVColumn::RecordUndo() { return fOwner.RecordUndo(); }

void TZVColumn::OwnerChanged() { fOwner.Changed(); }

// Runs the chosen steps in a fixed order, whatever order the flags were combined in. For example,
// rcHeader | rcRows is 2 | 8 = 10, which runs CalcHeader and then CalcRows.
void TZVColumn::Recalc(uint8_t aRecalc) {
    if (aRecalc & rcPositions) fOwner.CalcColumnPositions();
    if (aRecalc & rcHeader) fOwner.CalcHeader();
    if (aRecalc & rcFooter) fOwner.CalcFooter();
    if (aRecalc & rcRows) fOwner.CalcRows();
}

template <typename T>
void TZVColumn::Set(T& aField, const T& aValue, uint8_t aRecalc, TShown aShown) {
    // An equal value ends here, so it leaves no undo step, repaint or change notice.
    if (aValue == aField) return;
    // Undo is recorded before the assignment, while the table still holds the old value.
    const TZVHostCallsWait step = RecordUndo();
    aField = aValue;
    Recalc(aRecalc);
    // Decided after the store, so the show flags have their new values. A title change while the
    // title is hidden is still recorded and reported, but not repainted.
    const bool shown = aShown == TShown::Always || (aShown == TShown::WithTitle && fShowTitle) ||
                       (aShown == TShown::WithFooter && fShowFooter);
    if (shown) fOwner.Repaint({});
    fOwner.Changed();
}

// Converts before comparing, so a value that comes to the hundredths already stored counts as no
// change.
void TZVColumn::SetLength(int32_t& aField, float aValue, uint8_t aRecalc, TShown aShown) {
    Set(aField, fOwner.Owner().UnitsToHundredths(aValue), aRecalc, aShown);
}

// Body cells have no show flag, so the body setters repaint on every real change.
void TZVColumn::SetColor(TColor aValue) { Set(fColor, aValue, rcNone, TShown::Always); }
void TZVColumn::SetAlign(TAlignment aValue) { Set(fBody.Align, aValue, rcPositions, TShown::Always); }
void TZVColumn::SetFontColor(TColor aValue) { Set(fBody.FontColor, aValue, rcNone, TShown::Always); }
void TZVColumn::SetFontName(const QByteArray& aValue) { Set(fBody.FontName, aValue, rcNone, TShown::Always); }
float TZVColumn::FontHeight() const { return Units(fBody.FontHeight); }
void TZVColumn::SetFontHeight(float aValue) { SetLength(fBody.FontHeight, aValue, rcNone, TShown::Always); }
void TZVColumn::SetBold(bool aValue) { Set(fBody.Bold, aValue, rcNone, TShown::Always); }
void TZVColumn::SetItalic(bool aValue) { Set(fBody.Italic, aValue, rcNone, TShown::Always); }
void TZVColumn::SetUnderline(bool aValue) { Set(fBody.Underline, aValue, rcNone, TShown::Always); }

// Uses Always because the flag is already false when a title has just been hidden; WithTitle would
// then skip the repaint and leave the old title on the canvas.
void TZVColumn::SetShowTitle(bool aValue) { Set(fShowTitle, aValue, rcHeader | rcRows, TShown::Always); }
// Compared exactly, so that a change of case alone is taken.
void TZVColumn::SetTitle(const QString& aValue) { Set(fTitle, aValue, rcNone, TShown::WithTitle); }
void TZVColumn::SetTitleColor(TColor aValue) { Set(fTitleColor, aValue, rcNone, TShown::Always); }
float TZVColumn::TitleHeight() const { return Units(fTitleHeight); }
// Rows are drawn from below the header band, so a new title height needs the header recomputed and
// then the rows.
void TZVColumn::SetTitleHeight(float aValue) { SetLength(fTitleHeight, aValue, rcHeader | rcRows, TShown::WithTitle); }
void TZVColumn::SetTitleAlign(TAlignment aValue) { Set(fTitleStyle.Align, aValue, rcHeader, TShown::WithTitle); }
void TZVColumn::SetTitleFontColor(TColor aValue) { Set(fTitleStyle.FontColor, aValue, rcNone, TShown::Always); }
float TZVColumn::TitleFontHeight() const { return Units(fTitleStyle.FontHeight); }
void TZVColumn::SetTitleFontHeight(float aValue) {
    SetLength(fTitleStyle.FontHeight, aValue, rcNone, TShown::WithTitle);
}
void TZVColumn::SetTitleBold(bool aValue) { Set(fTitleStyle.Bold, aValue, rcNone, TShown::Always); }
void TZVColumn::SetTitleItalic(bool aValue) { Set(fTitleStyle.Italic, aValue, rcNone, TShown::Always); }
void TZVColumn::SetTitleUnderline(bool aValue) { Set(fTitleStyle.Underline, aValue, rcNone, TShown::Always); }

// As with the title, Always is needed so that hiding the footer also repaints.
void TZVColumn::SetShowFooter(bool aValue) { Set(fShowFooter, aValue, rcFooter | rcRows, TShown::Always); }
float TZVColumn::FooterHeight() const { return Units(fFooterHeight); }
void TZVColumn::SetFooterHeight(float aValue) {
    SetLength(fFooterHeight, aValue, rcFooter | rcRows, TShown::WithFooter);
}
void TZVColumn::SetFooterAlign(TAlignment aValue) { Set(fFooterStyle.Align, aValue, rcFooter, TShown::Always); }
float TZVColumn::FooterFontHeight() const { return Units(fFooterStyle.FontHeight); }
void TZVColumn::SetFooterFontHeight(float aValue) {
    SetLength(fFooterStyle.FontHeight, aValue, rcNone, TShown::WithFooter);
}

void TZVColumn::SetWidth(int32_t aValue) {
    // This cap decides the result only for an unlisted column of a table without columns; the
    // branches below set their own upper limit.
    aValue = std::min(aValue, 100);
    const int32_t n = fOwner.ColumnCount();
    const bool listed = fOwner.HasColumn(*this);
    int32_t width = aValue;
    // A sole column fills the table. Otherwise every other column must keep at least the minimum:
    // with three listed columns the range is 5 to 100 - 5 * 2 = 90. A column not yet in the list
    // needs room beside all three, so its upper limit is 100 - 5 * 3 = 85.
    if (listed && n == 1)
        width = 100;
    else if (listed)
        width = std::clamp(aValue, ZVMinColumnWidth, 100 - ZVMinColumnWidth * (n - 1));
    else if (n > 0)
        width = std::clamp(aValue, ZVMinColumnWidth, 100 - ZVMinColumnWidth * n);
    // Compares the limited width, so asking for 95 when the column already stands at its limit of
    // 90 changes nothing.
    if (width == fWidth) return;
    const TZVHostCallsWait step = RecordUndo();
    const int32_t difference = fWidth - width;
    fWidth = width;
    // Passes the size of the change and whether this column grew. Going from 30 to 40 gives a
    // difference of -10, so the call receives 10 and true. The difference is never zero here, as
    // equal widths have already returned.
    if (listed && n > 1) fOwner.AdjustOtherWidths(this, std::abs(difference), difference <= 0);
    Recalc(rcPositions | rcHeader | rcFooter);
    fOwner.Repaint({});
    fOwner.Changed();
}

QString TZVColumn::FieldName() const {
    bool floatAsDateTime = false;
    QString caption;
    // Only the caption is wanted; the date-time flag is required by the call and dropped.
    fOwner.Owner().DetailFieldCaption(fFieldName, floatAsDateTime, caption);
    return caption;
}

void TZVColumn::SetFieldName(const QString& aValue) {
    TZVCustomLab& lab = fOwner.Owner();
    bool floatAsDateTime = false;
    QString stored;
    lab.ResolveDetailFieldName(aValue, floatAsDateTime, stored);
    // Compares the resolved form, so two spellings that resolve to the same stored name are no
    // change.
    if (stored == fFieldName) return;
    const TZVHostCallsWait step = RecordUndo();
    fFieldName = stored;
    fOwner.Changed();
    TDataSet* detail = lab.Detail();
    if (!detail) return;
    // Remembers whether this method opened the dataset, so that one already active stays open and
    // one found closed is closed again.
    const bool opened = !detail->Active();
    if (opened) detail->Open();
    // FieldKind keeps its previous value when the field is not found or its type has no kind, just
    // as it does without a detail dataset.
    if (const TField* field = detail->FindField(fFieldName)) KindOfField(field->DataType(), FieldKind);
    if (opened) detail->Close();
}

// The sequence and size of these writes are the file layout, so any change here needs the same
// change in LoadFromStream. FieldKind, the derived positions and the footer aggregates are not
// written.
void TZVColumn::SaveToStream(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(int32_t(fColor));
    aWriter.WriteInt32(fWidth);
    WriteStyleFlags(aWriter, fBody);
    aWriter.WriteInt32(fBody.FontHeight);
    aWriter.WriteInt32(int32_t(fBody.FontColor));
    aWriter.WriteInt32(int32_t(fTitleColor));
    aWriter.WriteInt32(int32_t(fTitleStyle.FontColor));
    aWriter.WriteInt32(fTitleHeight);
    aWriter.WriteInt32(fTitleStyle.FontHeight);
    aWriter.WriteByte(uint8_t(fBody.Align));
    aWriter.WriteByte(uint8_t(fTitleStyle.Align));
    WriteStyleFlags(aWriter, fTitleStyle);
    aWriter.WriteBoolean(fShowTitle);
    aWriter.WriteBoolean(fShowFooter);
    aWriter.WriteByte(uint8_t(fDrawTable));
    aWriter.WriteInt32(int32_t(fFooterColor));
    aWriter.WriteInt32(int32_t(fFooterStyle.FontColor));
    aWriter.WriteBoolean(fFooterStyle.Bold);
    aWriter.WriteBoolean(fFooterStyle.Underline);  // underline before italic
    aWriter.WriteBoolean(fFooterStyle.Italic);
    aWriter.WriteByte(uint8_t(fFooterStyle.Align));
    aWriter.WriteInt32(fFooterHeight);
    aWriter.WriteInt32(fFooterStyle.FontHeight);
    aWriter.WriteByte(uint8_t(fFooterType));
    // The title alone is written as wide text; the field name and format are converted to ANSI
    // first.
    ZVWriteWideStr(fTitle, aWriter);
    ZVWriteAnsiStr(fBody.FontName, aWriter);
    ZVWriteAnsiStr(fTitleStyle.FontName, aWriter);
    ZVWriteAnsiStr(fFooterStyle.FontName, aWriter);
    ZVWriteAnsiStr(StringToAnsi(fFieldName), aWriter);
    ZVWriteAnsiStr(StringToAnsi(fFormat), aWriter);
}

// Assigns the members directly, with no undo record, recalculation or repaint, so the caller has
// to bring the layout up to date.
void TZVColumn::LoadFromStream(TBinaryReader& aReader) {
    // The lab's file version must be set before its columns load, since it selects the title
    // encoding and the length unit below.
    const int32_t v = fOwner.Owner().FileVersion();
    fColor = TColor(aReader.ReadInt32());
    fWidth = aReader.ReadInt32();
    ReadStyleFlags(aReader, fBody);
    fBody.FontHeight = aReader.ReadInt32();
    fBody.FontColor = TColor(aReader.ReadInt32());
    fTitleColor = TColor(aReader.ReadInt32());
    fTitleStyle.FontColor = TColor(aReader.ReadInt32());
    fTitleHeight = aReader.ReadInt32();
    fTitleStyle.FontHeight = aReader.ReadInt32();
    fBody.Align = ReadAlignment(aReader);
    fTitleStyle.Align = ReadAlignment(aReader);
    ReadStyleFlags(aReader, fTitleStyle);
    fShowTitle = aReader.ReadBoolean();
    fShowFooter = aReader.ReadBoolean();
    fDrawTable = KZVReadOrdinal(aReader.ReadByte(), TZVDrawTable::dtRows);
    fFooterColor = TColor(aReader.ReadInt32());
    fFooterStyle.FontColor = TColor(aReader.ReadInt32());
    fFooterStyle.Bold = aReader.ReadBoolean();
    fFooterStyle.Underline = aReader.ReadBoolean();
    fFooterStyle.Italic = aReader.ReadBoolean();
    fFooterStyle.Align = ReadAlignment(aReader);
    fFooterHeight = aReader.ReadInt32();
    fFooterStyle.FontHeight = aReader.ReadInt32();
    fFooterType = KZVReadOrdinal(aReader.ReadByte(), TZVFooterType::ftCount);
    fTitle = v <= 18 ? AnsiToString(ZVReadAnsiStr(aReader)) : ZVReadWideStr(aReader);
    fBody.FontName = ZVReadAnsiStr(aReader);
    fTitleStyle.FontName = ZVReadAnsiStr(aReader);
    fFooterStyle.FontName = ZVReadAnsiStr(aReader);
    fFieldName = AnsiToString(ZVReadAnsiStr(aReader));
    fFormat = AnsiToString(ZVReadAnsiStr(aReader));
    // Newer files already hold hundredths, and converting them again would enlarge the lengths.
    if (v >= ZVHundredthsVersion) return;
    // Older font, title and footer heights are in tenths: a stored font height of 40 becomes 400.
    for (int32_t* value :
         {&fWidth, &fBody.FontHeight, &fTitleHeight, &fTitleStyle.FontHeight, &fFooterHeight, &fFooterStyle.FontHeight})
        *value = ZVTenthsToHundredths(*value);
}
