#include "legacy/zvqrcode.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

TZVQRSymbol::TZVQRSymbol() { fLevel.SetBits(1); }

void TZVQRSymbol::Encode(const QString& aCode, ZVQRCode::TQRCodeEncoding aEncoding, int16_t& aRows, int16_t& aCols) {
    fData.clear();
    try {
        fEncoder.Encode(aCode, int(aEncoding), fLevel, fQRCode);
    } catch (const std::exception&) {
        fQRCode.SetMatrix(nullptr);
    }
    if (const ZVQRCode::TByteMatrix* matrix = fQRCode.Matrix()) {
        fData.assign(size_t(matrix->Width()), std::vector<bool>(size_t(matrix->Height())));
        for (int x = 0; x < matrix->Width(); ++x)
            for (int y = 0; y < matrix->Height(); ++y) fData[size_t(x)][size_t(y)] = matrix->Get(x, y) == 1;
    }
    aRows = aCols = int16_t(fData.size());
}

TZVQRCode::TZVQRCode(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZV2DCode<TZVData>(aOwner) {
    NameNew(aMadeBy, "QRCode");
    if (aMadeBy == TZVMadeBy::User) Encode(fCode);  // a reader encodes what it reads
}

void TZVQRCode::Encode(const QString& aCode) {
    fDCode = aCode;
    fSymbol.Encode(aCode, fEncoding, fRows, fCols);
}

void TZVQRCode::SetCode(const QString& aValue) {
    if (aValue == fCode) return;
    const TZVHostCallsWait step = RecordUndo();
    fCode = aValue;
    Encode(fCode);
    Repaint(QStringLiteral("Code"));
    Changed();
}

void TZVQRCode::SetEncoding(ZVQRCode::TQRCodeEncoding aValue) {
    if (aValue == fEncoding) return;
    const TZVHostCallsWait step = RecordUndo();
    fEncoding = aValue;
    Encode(fCode);
    Repaint(QStringLiteral("Encoding"));
    Changed();
}

void TZVQRCode::SaveToStream(TBinaryWriter& aWriter) const {
    TZVData::SaveToStream(aWriter);
    ZVWriteWideStr(fCode, aWriter);
    aWriter.WriteByte(uint8_t(fEncoding));
    WriteSizes(aWriter);
}

void TZVQRCode::LoadFromStream(TBinaryReader& aReader) {
    TZVData::LoadFromStream(aReader);
    fCode = ZVReadWideStr(aReader);
    fEncoding = KZVReadOrdinal(aReader.ReadByte(), ZVQRCode::TQRCodeEncoding::UTF8BOM);
    ReadSizes(aReader);
    Encode(fCode);
}

void TZVQRCode::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    QString bound;
    const QString value = BoundValue(aDrawType, aFill, bound) ? bound : fCode;
    if (value != fDCode) Encode(value);
    if (fSymbol.Modules().empty() || value.isEmpty()) return DrawNoSymbol(*canvas, aPos, aDrawType);
    DrawModules(*canvas, aPos, aDrawType, Data(),
                [this](int32_t aRow, int32_t aCol) { return fSymbol.Dark(aRow, aCol); });
}
