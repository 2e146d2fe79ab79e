/*
 * Turns a byte string into square Data Matrix modules and draws them. SetCode, LoadFromStream and
 * Draw go through Encode, which fills the modules and notes in fDCode which value they stand for.
 * Draw encodes again only when the value to show differs from that note.
 */
#include "legacy/zvdatamatrix.h"

#include "barcodes/zvdatamatrix.h"
#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/ordinal.h"

TZVDataMatrix::TZVDataMatrix(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZV2DCode<TZVData>(aOwner) {
    NameNew(aMadeBy, "DataMatrix");
    if (aMadeBy == TZVMadeBy::User) Encode(fCode);  // a reader encodes what it reads
}

void TZVDataMatrix::Encode(const QByteArray& aCode) {
    // Noted before the attempt, so a value the encoder refuses is not tried again on each Draw.
    fDCode = aCode;
    const std::vector<uint8_t> bytes(aCode.begin(), aCode.end());
    try {
        ZVEncodeDataMatrix(bytes, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square, fRows, fCols, fData);
    } catch (const std::exception&) {
        // Empty fData is what sends Draw to DrawNoSymbol.
        fRows = 0;
        fCols = 0;
        fData.clear();
    }
}

void TZVDataMatrix::SetCode(const QByteArray& aValue) {
    if (aValue == fCode) return;
    const TZVHostCallsWait step = RecordUndo();
    fCode = aValue;
    Encode(fCode);
    Repaint(QStringLiteral("Code"));
    Changed();
}

void TZVDataMatrix::SaveToStream(TBinaryWriter& aWriter) const {
    TZVData::SaveToStream(aWriter);
    ZVWriteAnsiStr(fCode, aWriter);
    aWriter.WriteByte(uint8_t(fDMSize));
    aWriter.WriteByte(uint8_t(fDMShape));
    WriteSizes(aWriter);
}

void TZVDataMatrix::LoadFromStream(TBinaryReader& aReader) {
    TZVData::LoadFromStream(aReader);
    // Reads in the order SaveToStream writes; the modules are not in the record, so Encode
    // rebuilds them at the end.
    fCode = ZVReadAnsiStr(aReader);
    fDMSize = KZVReadOrdinal(aReader.ReadByte(), TECC200Size::ecc200_16x48);
    fDMShape = KZVReadOrdinal(aReader.ReadByte(), TECC200Shape::ecc200_Rectangle);
    ReadSizes(aReader);
    Encode(fCode);
}

void TZVDataMatrix::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    QString bound;
    // A bound value replaces the modules but not fCode, so a later pass showing fCode encodes
    // anew.
    const QByteArray value = BoundValue(aDrawType, aFill, bound) ? StringToAnsi(bound) : fCode;
    if (value != fDCode) Encode(value);
    if (fData.empty() || value.isEmpty()) return DrawNoSymbol(*canvas, aPos, aDrawType);
    DrawModules(*canvas, aPos, aDrawType, Data(),
                [this](int32_t aRow, int32_t aCol) { return fData[size_t(aRow) * size_t(fCols) + size_t(aCol)] == 1; });
}
