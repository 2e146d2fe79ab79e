#include "legacy/zvqrcodepoly.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/ordinal.h"

#include <QScopeGuard>

namespace {

// Two flags and four string counts.
constexpr qint64 kMinQrPartSize = 2 + 4 * 4;

}  // namespace

TZVQrPoly::TZVQrPoly(TZVQRCodePoly& aOwner) : TZVPolyPart(aOwner) {}

void TZVQrPoly::OwnerFollows() const {
    static_cast<TZVQRCodePoly&>(Owner()).AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
}

void TZVQrPoly::SaveToStream(TBinaryWriter& aWriter) const {
    aWriter.WriteBoolean(fAddPar);
    aWriter.WriteBoolean(fDatabase);
    ZVWriteWideStr(fText, aWriter);
    ZVWriteAnsiStr(StringToAnsi(fFieldName), aWriter);
    ZVWriteAnsiStr(StringToAnsi(fFormat), aWriter);
    ZVWriteAnsiStr(fIA, aWriter);
}

void TZVQrPoly::LoadFromStream(TBinaryReader& aReader) {
    fAddPar = aReader.ReadBoolean();
    fDatabase = aReader.ReadBoolean();
    fText = ZVReadWideStr(aReader);
    fFieldName = AnsiToString(ZVReadAnsiStr(aReader));
    fFormat = AnsiToString(ZVReadAnsiStr(aReader));
    fIA = ZVReadAnsiStr(aReader);
    ResolveAfterRead();
}

TZVQRCodePoly::TZVQRCodePoly(TZVCustomLab& aOwner, TZVMadeBy aMadeBy, bool aInsertFirst)
    : TZV2DCode<TZVBaseEx1D>(aOwner) {
    NameNew(aMadeBy, "QRCodePoly");
    if (aInsertFirst) AddPart(QStringLiteral("QRCode"), {}, {}, false);
    if (aMadeBy == TZVMadeBy::User)
        AsignText(TZVDrawType::tdLab, TZVFillType::ftField);  // a reader encodes what it reads
}

TZVQRCodePoly::~TZVQRCodePoly() = default;

TZVQrPoly* TZVQRCodePoly::GetElement(int32_t aElementNo) const {
    return aElementNo >= 1 && aElementNo <= ElementCount() ? fParts[size_t(aElementNo - 1)].get() : nullptr;
}

TZVQrPoly& TZVQRCodePoly::AddPart(const QString& aText, const QByteArray& aIA, const QString& aFieldName, bool aUndo) {
    const TZVHostCallsWait step = aUndo ? RecordUndo() : TZVHostCallsWait(Owner());
    auto part = std::make_unique<TZVQrPoly>(*this);
    part->Assign(aText, aIA, aFieldName);
    fParts.push_back(std::move(part));
    AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
    if (aUndo) Repaint({});
    Changed();
    return *fParts.back();
}

void TZVQRCodePoly::ClearElements() {
    if (fParts.empty()) return;
    const TZVHostCallsWait events(Owner());
    fParts.clear();
    AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
    Repaint({});
    Changed();
}

void TZVQRCodePoly::RemoveDataElement(int32_t aIndex) {
    if (!GetElement(aIndex)) return;
    const TZVHostCallsWait step = RecordUndo();
    fParts.erase(fParts.begin() + (aIndex - 1));
    Repaint({});
    AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
}

void TZVQRCodePoly::ExchangeDataElement(int32_t aDataPoly1, int32_t aDataPoly2) {
    if (!GetElement(aDataPoly1) || !GetElement(aDataPoly2)) return;
    const TZVHostCallsWait step = RecordUndo();
    std::swap(fParts[size_t(aDataPoly1 - 1)], fParts[size_t(aDataPoly2 - 1)]);
    Repaint({});
    AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
}

// The code is the assembly of the parts, which every drawing makes again: a
// value written would be gone before anything showed or kept it.
void TZVQRCodePoly::SetCode(const QString&) {}

void TZVQRCodePoly::SetEncoding(ZVQRCode::TQRCodeEncoding aValue) {
    if (aValue == fEncoding) return;
    const TZVHostCallsWait step = RecordUndo();
    fEncoding = aValue;
    Encode();
    Repaint(QStringLiteral("Encoding"));
    Changed();
}

void TZVQRCodePoly::AsignText(TZVDrawType aDrawType, TZVFillType aFill) {
    const bool withData = aFill == TZVFillType::ftField && aDrawType != TZVDrawType::tdLab;
    fCode.clear();
    for (const auto& part : fParts) {
        const QString& text = part->Compose(withData && part->Database());
        fCode += AnsiToString(part->IA()) + text;
    }
    Encode();
}

void TZVQRCodePoly::SaveToStream(TBinaryWriter& aWriter) const {
    TZVBaseEx1D::SaveToStream(aWriter);
    ZVWriteWideStr(fCode, aWriter);
    aWriter.WriteByte(uint8_t(fEncoding));
    WriteSizes(aWriter);
    aWriter.WriteInt32(ElementCount());
    for (const auto& part : fParts) part->SaveToStream(aWriter);
}

void TZVQRCodePoly::LoadFromStream(TBinaryReader& aReader) {
    TZVBaseEx1D::LoadFromStream(aReader);
    fCode = ZVReadWideStr(aReader);
    fEncoding = KZVReadOrdinal(aReader.ReadByte(), ZVQRCode::TQRCodeEncoding::UTF8BOM);
    ReadSizes(aReader);
    const int32_t count = aReader.ReadCount("QR code parts", kMinQrPartSize);
    for (int32_t i = 0; i < count; ++i) {
        auto part = std::make_unique<TZVQrPoly>(*this);
        part->LoadFromStream(aReader);
        fParts.push_back(std::move(part));
    }
    AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
}

void TZVQRCodePoly::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    AsignText(aDrawType, aFill);
    // A run draws its record's values; the element keeps the design's code.
    const auto designed = qScopeGuard([&] {
        if (aDrawType != TZVDrawType::tdLab) AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
    });
    if (fSymbol.Modules().empty()) return DrawNoSymbol(*canvas, aPos, aDrawType);
    DrawModules(*canvas, aPos, aDrawType, false,
                [this](int32_t aRow, int32_t aCol) { return fSymbol.Dark(aRow, aCol); });
}
