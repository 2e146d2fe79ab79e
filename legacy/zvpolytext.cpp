#include "legacy/zvpolytext.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"

#include <algorithm>

namespace {

// Colour, six flags, font height and colour, five string counts.
constexpr qint64 kMinPartSize = 4 + 6 + 4 + 4 + 5 * 4;

}  // namespace

TZVPolyText::TZVPolyText(TZVCustomLab& aOwner, TZVMadeBy aMadeBy, bool aInsertFirst)
    : TZVBarSettings<TZVBaseEx1D>(aOwner) {
    SetTextAlignStored(TTextAlign::taLeTo);
    fCodeType = TZVBar::EAN128C;
    NameNew(aMadeBy, "PolyText");
    if (aInsertFirst) AddPart(QStringLiteral("text1"), {}, {}, false);
}

TZVPolyText::~TZVPolyText() = default;

TZVDataPoly* TZVPolyText::GetElement(int32_t aElementNo) const {
    return aElementNo >= 1 && aElementNo <= ElementCount() ? fParts[size_t(aElementNo - 1)].get() : nullptr;
}

TZVDataPoly& TZVPolyText::AddPart(const QString& aText, const QByteArray& aIA, const QString& aFieldName, bool aUndo) {
    const TZVHostCallsWait step = aUndo ? RecordUndo() : TZVHostCallsWait(Owner());
    auto part = std::make_unique<TZVDataPoly>(*this);
    part->Assign(aText, aIA, aFieldName);
    fParts.push_back(std::move(part));
    if (aUndo) Repaint({});
    Changed();
    return *fParts.back();
}

void TZVPolyText::ClearElements() {
    if (fParts.empty()) return;
    const TZVHostCallsWait events(Owner());
    fParts.clear();
    Repaint({});
    Changed();
}

void TZVPolyText::RemoveDataElement(int32_t aIndex) {
    if (!GetElement(aIndex)) return;
    const TZVHostCallsWait step = RecordUndo();
    fParts.erase(fParts.begin() + (aIndex - 1));
    Repaint({});
}

void TZVPolyText::ExchangeDataElement(int32_t aDataPoly1, int32_t aDataPoly2) {
    if (!GetElement(aDataPoly1) || !GetElement(aDataPoly2)) return;
    const TZVHostCallsWait step = RecordUndo();
    std::swap(fParts[size_t(aDataPoly1 - 1)], fParts[size_t(aDataPoly2 - 1)]);
    Repaint({});
}

void TZVPolyText::SetIsBarcode(bool aValue) {
    if (aValue == fIsBarcode) return;
    const TZVHostCallsWait step = RecordUndo();
    fIsBarcode = aValue;
    AlignInCell(true);
    Repaint(QStringLiteral("IsBarcode"));
    Changed();
}

void TZVPolyText::SetTextAlign(TTextAlign aValue) {
    if (aValue == TextAlign()) return;
    const TZVHostCallsWait step = RecordUndo();
    SetTextAlignStored(aValue);
    Repaint(QStringLiteral("TextAlign"));
    Changed();
}

// One step for the element and its parts.
void TZVPolyText::SetColor(TColor aValue) {
    const bool parts =
        std::ranges::any_of(fParts, [aValue](const auto& aPart) { return aPart->FontColor() != aValue; });
    if (aValue == Color() && !parts) return;
    const TZVHostCallsWait step = RecordUndo();
    SetColorStored(aValue);
    for (const auto& part : fParts) part->SetFontColorStored(aValue);
    Repaint(QStringLiteral("Color"));
    Changed();
}

void TZVPolyText::SetBackColor(TColor aValue) {
    const bool parts = std::ranges::any_of(fParts, [aValue](const auto& aPart) { return aPart->Color != aValue; });
    if (aValue == BackColor() && !parts) return;
    const TZVHostCallsWait step = RecordUndo();
    SetBackColorStored(aValue);
    for (const auto& part : fParts) part->SetColorStored(aValue);
    Repaint(QStringLiteral("BackColor"));
    Changed();
}

void TZVPolyText::SetTransparent(bool aValue) {
    const bool parts =
        std::ranges::any_of(fParts, [aValue](const auto& aPart) { return aPart->Transparent() != aValue; });
    if (aValue == Transparent() && !parts) return;
    const TZVHostCallsWait step = RecordUndo();
    SetTransparentStored(aValue);
    for (const auto& part : fParts) part->SetTransparentStored(aValue);
    Repaint(QStringLiteral("Transparent"));
    Changed();
}

void TZVPolyText::SetBorder(const TZVIntRect& aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx1D::SetBorder(aValue);
    if (const TZVCustomEditor* editor = Owner().Editor())
        P2 = {editor->ScreenToHundredthsX(aValue.Right), editor->ScreenToHundredthsY(aValue.Bottom)};
}

void TZVPolyText::SaveToStream(TBinaryWriter& aWriter) const {
    TZVBaseEx1D::SaveToStream(aWriter);
    aWriter.WriteByte(uint8_t(TextAlign()));
    aWriter.WriteBoolean(fIsBarcode);
    aWriter.WriteByte(uint8_t(fCodeType));
    aWriter.WriteInt32(fBarWidth);
    aWriter.WriteInt32(fBHeight);
    aWriter.WriteInt32(fDistance);
    aWriter.WriteBoolean(fShowNumber);
    aWriter.WriteInt32(fLeftMargin);
    aWriter.WriteInt32(fTopMargin);
    WriteCheckFields(aWriter);
    aWriter.WriteInt32(ElementCount());
    for (const auto& part : fParts) part->SaveToStream(aWriter);
}

void TZVPolyText::LoadFromStream(TBinaryReader& aReader) {
    TZVBaseEx1D::LoadFromStream(aReader);
    const int32_t v = FileVersion();
    const uint8_t align = aReader.ReadByte();
    const uint8_t lastAlign = v >= ZVHundredthsVersion ? 8 : 5;
    SetTextAlignStored(align > lastAlign ? TTextAlign::taLeTo : TTextAlign(align));
    fIsBarcode = aReader.ReadBoolean();
    fCodeType = ZVReadCodeType(aReader.ReadByte(), v);
    fBarWidth = ZVReadLength(aReader, v);
    fBHeight = ZVReadLength(aReader, v);
    fDistance = ZVReadLength(aReader, v);
    fShowNumber = aReader.ReadBoolean();
    fLeftMargin = ZVReadLength(aReader, v);
    fTopMargin = ZVReadLength(aReader, v);
    ReadCheckFields(aReader, v);
    const int32_t count = aReader.ReadCount("poly text parts", kMinPartSize);
    for (int32_t i = 0; i < count; ++i) {
        auto part = std::make_unique<TZVDataPoly>(*this);
        part->LoadFromStream(aReader);
        fParts.push_back(std::move(part));
    }
}
