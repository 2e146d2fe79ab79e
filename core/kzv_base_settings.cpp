#include "core/kzv_base_settings.h"

#include "core/kzv_base_json.h"
#include "core/kzv_labelowner.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "platform/binary_stream.h"

#include <algorithm>
#include <nlohmann/json.hpp>

void TKZVSettings::Assign(const TKZVSettings& aSource) {
    fTermColor = aSource.fTermColor;
    fFillTermColor = aSource.fFillTermColor;
    fTermSize = aSource.fTermSize;
    const bool gapChanged = fLinkGap != aSource.fLinkGap;
    fLinkGap = aSource.fLinkGap;
    if (gapChanged) fOwner.LayOutAgain(TKZVLayOut::lyLinks);
}

void TKZVSettings::SetTermColor(TAlphaColor aValue) {
    if (KZVStore(fOwner, fTermColor, aValue)) fOwner.NotifyObservers(TKZVChangeCode::ccRepaint);
}

void TKZVSettings::SetFillTermColor(TAlphaColor aValue) {
    if (KZVStore(fOwner, fFillTermColor, aValue)) fOwner.NotifyObservers(TKZVChangeCode::ccRepaint);
}

float TKZVSettings::TermSize() const { return KZVBaseToMM(fTermSize); }
float TKZVSettings::LinkGap() const { return KZVBaseToMM(fLinkGap); }

void TKZVSettings::SetTermSize(float aValue) { KZVStore(fOwner, fTermSize, KZVTermSizeIn(KZVMMToBase32(aValue))); }
void TKZVSettings::SetLinkGap(float aValue) {
    if (KZVStore(fOwner, fLinkGap, std::max(KZVMMToBase32(aValue), 0))) fOwner.LayOutAgain(TKZVLayOut::lyLinks);
}

void TKZVSettings::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteUInt32(fTermColor);
    aWriter.WriteUInt32(fFillTermColor);
    aWriter.WriteInt32(fTermSize);
    aWriter.WriteInt32(fLinkGap);
}

void TKZVSettings::ReadData(int32_t /*aVersion*/, TBinaryReader& aReader) {
    fTermColor = aReader.ReadUInt32();
    fFillTermColor = aReader.ReadUInt32();
    fTermSize = KZVTermSizeIn(aReader.ReadInt32());
    fLinkGap = std::max(aReader.ReadInt32(), 0);
}

void TKZVSettings::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj("Settings");
    KZVPutAlphaColor(aWriter, "TermColor", fTermColor);
    KZVPutAlphaColor(aWriter, "FillTermColor", fFillTermColor);
    KZVPutLength(aWriter, "TermSize", fTermSize, TKZVUnits::unMM);
    KZVPutLength(aWriter, "LinkGap", fLinkGap, TKZVUnits::unMM);
}

void TKZVSettings::ReadJson(int32_t /*aVersion*/, const TJson& aObject) {
    SetTermColor(TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "TermColor")));
    SetFillTermColor(TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "FillTermColor")));
    fTermSize = KZVTermSizeIn(KZVJsonLength(aObject, "TermSize"));
    fLinkGap = std::max(KZVJsonLength(aObject, "LinkGap"), 0);
}
