#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <cstdint>

class TJsonWriter;

class TKZVLabelOwner;
class TBinaryReader;
class TBinaryWriter;

// The smallest terminator the setters keep (micrometres), and a size raised to it.
constexpr int32_t KZVMinTermSize = 500;
constexpr int32_t KZVTermSizeIn(int32_t aBase) { return aBase < KZVMinTermSize ? KZVMinTermSize : aBase; }

// Label-wide settings of links: terminator colours and size, gap to the linked items.
class TKZVSettings {
public:
    // Lifecycle
    explicit TKZVSettings(TKZVLabelOwner& aOwner) : fOwner(aOwner) {}
    void Assign(const TKZVSettings& aSource);

    // Properties (sizes in millimetres)
    TAlphaColor TermColor() const { return fTermColor; }
    void SetTermColor(TAlphaColor aValue);
    TAlphaColor FillTermColor() const { return fFillTermColor; }
    void SetFillTermColor(TAlphaColor aValue);
    float TermSize() const;
    void SetTermSize(float aValue);
    float LinkGap() const;
    void SetLinkGap(float aValue);
    int32_t BaseLinkGap() const { return fLinkGap; }

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    TKZVLabelOwner& fOwner;
    TAlphaColor fTermColor = 0xFF000000;
    TAlphaColor fFillTermColor = 0xFFFFFFFF;
    int32_t fTermSize = 1500;
    int32_t fLinkGap = 5000;
};
