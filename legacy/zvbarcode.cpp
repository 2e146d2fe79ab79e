/*
 * Sets up a linear barcode element and streams its record. Saving writes the base record and then
 * the fields in a fixed order; loading follows that order but lets the file version decide how
 * lengths, symbology and check fields are read. A new field must take the same place in both
 * methods.
 */
#include "legacy/zvbarcode.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"

TZVBarCode::TZVBarCode(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVBarSettings<TZVData>(aOwner) {
    SetFontHeightStored(300);
    NameNew(aMadeBy, "Barcode");
}

void TZVBarCode::SetBarCode(const QByteArray& aValue) { SetProperty(fCode, aValue, "BarCode"); }

void TZVBarCode::SaveToStream(TBinaryWriter& aWriter) const {
    TZVData::SaveToStream(aWriter);
    ZVWriteAnsiStr(fCode, aWriter);
    aWriter.WriteByte(uint8_t(fCodeType));
    aWriter.WriteInt32(fBarWidth);
    aWriter.WriteInt32(fBHeight);
    aWriter.WriteInt32(fDistance);
    aWriter.WriteInt32(FontHeightHundredths());
    aWriter.WriteBoolean(fShowNumber);
    aWriter.WriteInt32(fLeftMargin);
    aWriter.WriteInt32(fTopMargin);
    WriteCheckFields(aWriter);
}

void TZVBarCode::LoadFromStream(TBinaryReader& aReader) {
    TZVData::LoadFromStream(aReader);
    const int32_t v = FileVersion();
    fCode = ZVReadAnsiStr(aReader);
    fCodeType = ZVReadCodeType(aReader.ReadByte(), v);
    fBarWidth = ZVReadLength(aReader, v);
    // Before version 18 no height is read, as that would shift every later field.
    fBHeight = v >= 18 ? ZVReadLength(aReader, v) : ZVTenthsToHundredths(1000);
    fDistance = ZVReadLength(aReader, v);
    SetFontHeightStored(ZVReadLength(aReader, v));
    fShowNumber = aReader.ReadBoolean();
    fLeftMargin = ZVReadLength(aReader, v);
    fTopMargin = ZVReadLength(aReader, v);
    // Needs fCodeType already set: an old file's factor depends on it.
    ReadCheckFields(aReader, v);
}
