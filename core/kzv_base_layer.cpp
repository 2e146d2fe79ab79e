#include "core/kzv_base_layer.h"

#include "core/kzv_base_json.h"
#include "core/kzv_labelowner.h"
#include "core/kzv_msg.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/ordinal.h"

#include <memory>
#include <nlohmann/json.hpp>

TKZVLayer::TKZVLayer(TKZVLabelOwner& aOwner, const QString& aName) : fOwner(aOwner), fName(aName) {}

TKZVLayer& TKZVLayer::Create(TKZVLabelOwner& aOwner) { return aOwner.AdoptLayer(New(aOwner)); }

std::unique_ptr<TKZVLayer> TKZVLayer::New(TKZVLabelOwner& aOwner) {
    return std::unique_ptr<TKZVLayer>(new TKZVLayer(aOwner, TKZVMsg::GetPropValue(QStringLiteral("Default"))));
}

TKZVLayer& TKZVLayer::CreateFromData(TKZVLabelOwner& aOwner, int32_t aVersion, TBinaryReader& aReader) {
    std::unique_ptr<TKZVLayer> layer = New(aOwner);
    layer->ReadData(aVersion, aReader);
    return aOwner.AdoptLayer(std::move(layer));
}

TKZVLayer& TKZVLayer::CreateFromJson(TKZVLabelOwner& aOwner, int32_t aVersion, const TJson& aObject) {
    std::unique_ptr<TKZVLayer> layer = New(aOwner);
    layer->ReadJson(aVersion, aObject);
    return aOwner.AdoptLayer(std::move(layer));
}

TKZVLayer& TKZVLayer::Create(TKZVLabelOwner& aOwner, const QString& aName, TAlphaColor aColor, TAlphaColor bColor) {
    std::unique_ptr<TKZVLayer> layer(new TKZVLayer(aOwner, aName));
    layer->fColor = aColor;
    layer->fBackColor = bColor;
    return aOwner.AdoptLayer(std::move(layer));
}

void TKZVLayer::Assign(const TKZVLayer& aSource) {
    fName = aSource.fName;
    fColor = aSource.fColor;
    fBackColor = aSource.fBackColor;
    fZPos = aSource.fZPos;
    fPenWidth = aSource.fPenWidth;
    const bool strikeout = fFont.Strikeout;  // not copied
    fFont = aSource.fFont;
    fFont.Strikeout = strikeout;
    fFill = aSource.fFill;
    fLineType = aSource.fLineType;
}

void TKZVLayer::SetName(const QString& aValue) {
    if (aValue == fName) return;
    if (aValue.isEmpty()) throw Exception(TKZVMsg::GetErrorValue(QStringLiteral("EmptyText")));
    fName = aValue;
}

void TKZVLayer::SetColor(TAlphaColor aValue) { fColor = aValue; }
void TKZVLayer::SetBackColor(TAlphaColor aValue) { fBackColor = aValue; }
void TKZVLayer::SetLineType(TKZLineType aValue) { fLineType = aValue; }
void TKZVLayer::SetBold(bool aValue) { fFont.Bold = aValue; }
void TKZVLayer::SetItalic(bool aValue) { fFont.Italic = aValue; }
void TKZVLayer::SetUnderline(bool aValue) { fFont.Underline = aValue; }
void TKZVLayer::SetStrikeout(bool aValue) { fFont.Strikeout = aValue; }
void TKZVLayer::SetFontName(const QString& aValue) { fFont.Name = aValue; }
void TKZVLayer::SetFontColor(TAlphaColor aValue) { fFont.Color = aValue; }
void TKZVLayer::SetFill(bool aValue) { fFill = aValue; }

float TKZVLayer::PenWidth() const { return KZVBaseToMM(fPenWidth); }
float TKZVLayer::FontHeight() const { return KZVBaseToMM(fFont.Height); }
void TKZVLayer::SetPenWidth(float aValue) { fPenWidth = KZVMMToBase32(aValue); }
void TKZVLayer::SetFontHeight(float aValue) { fFont.Height = KZVMMToBase32(aValue); }

void TKZVLayer::SetColor(TAlphaColor aValue, bool UpdateItems) {
    SetColor(aValue);
    if (UpdateItems) fOwner.ApplyLayer(*this, TKZVLayerApply::laColor);
}

void TKZVLayer::SetBackColor(TAlphaColor aValue, bool UpdateItems) {
    SetBackColor(aValue);
    if (UpdateItems) fOwner.ApplyLayer(*this, TKZVLayerApply::laBackColor);
}

void TKZVLayer::SetFontColor(TAlphaColor aValue, bool UpdateItems) {
    SetFontColor(aValue);
    if (UpdateItems) fOwner.ApplyLayer(*this, TKZVLayerApply::laFontColor);
}

void TKZVLayer::SetValues() { fOwner.ApplyLayer(*this, TKZVLayerApply::laValues); }

void TKZVLayer::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(fName);
    aWriter.WriteUInt32(fColor);
    aWriter.WriteUInt32(fBackColor);
    fFont.WriteRun(aWriter, true);
    aWriter.WriteInt32(static_cast<int32_t>(fOptions.Bits() & 0xFF));
    aWriter.WriteUInt16(fZPos);
    aWriter.WriteInt32(fPenWidth);
    aWriter.WriteInt32(static_cast<int32_t>(fLineType));
    aWriter.WriteBoolean(fFill);
}

void TKZVLayer::ReadData(int32_t /*aVersion*/, TBinaryReader& aReader) {
    fName = aReader.ReadString();
    fColor = aReader.ReadUInt32();
    fBackColor = aReader.ReadUInt32();
    fFont.ReadRun(aReader, true);
    fOptions = TKZLayerOpts::FromBits(static_cast<uint32_t>(aReader.ReadInt32()) & 0xFF);
    fZPos = aReader.ReadUInt16();
    fPenWidth = aReader.ReadInt32();
    fLineType = KZVReadOrdinal(aReader.ReadInt32(), TKZLineType::ii411);
    fFill = aReader.ReadBoolean();
}

void TKZVLayer::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj();
    aWriter.Put("Name", fName);
    KZVPutAlphaColor(aWriter, "Color", fColor);
    KZVPutAlphaColor(aWriter, "BackColor", fBackColor);
    aWriter.Put("Fill", fFill);
    aWriter.Put("ZPos", static_cast<int>(fZPos));
    KZVPutOptions(aWriter, fOptions, true);
    fFont.WriteJson(aWriter);
    aWriter.Put("LineType", static_cast<int>(fLineType));
    KZVPutLength(aWriter, "PenWidth", fPenWidth, TKZVUnits::unMM);
}

void TKZVLayer::ReadJson(int32_t /*aVersion*/, const TJson& aObject) {
    fName = KZVJson::Str(aObject, "Name");
    fColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "Color"));
    fBackColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "BackColor"));
    fFill = KZVJson::Bool(aObject, "Fill");
    fZPos = KZVJson::IntSaturated<uint16_t>(aObject, "ZPos");
    fOptions = KZVReadOptions(aObject, true);
    TAlphaColor fontColor = 0;
    fFont.Height = fFont.ReadJson(aObject, fontColor);
    SetFontColor(fontColor, false);
    fLineType = KZVJsonOrdinal(aObject, "LineType", TKZLineType::ii411);
    fPenWidth = KZVJsonLength(aObject, "PenWidth");
}
