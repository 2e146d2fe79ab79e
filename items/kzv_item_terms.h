#pragma once

#include "core/kzv_capabilities.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QStringList>
#include <cstdint>
#include <functional>

class TBinaryReader;
class TBinaryWriter;
class TJsonWriter;
class TKZVSettings;

// The two line-end terminators of polylines, arcs, arrow lines and Bezier
// curves: a kind, a fill colour (the outline takes the item's colour) and a
// size each. New items take the label's settings. The setters change the item
// through ChangeTerms, as its own setters change it.
class TKZVItemTerms : public IKZVSTerm {
public:
    TKZVTermType FromType() const { return fFromType; }
    TKZVTermType ToType() const { return fToType; }
    TAlphaColor FromColor() const { return fFromColor; }
    TAlphaColor ToColor() const { return fToColor; }
    float SizeFrom() const { return static_cast<float>(fSizeFrom) / 1000.0f; }  // millimetres
    float SizeTo() const { return static_cast<float>(fSizeTo) / 1000.0f; }
    int32_t BaseSizeFrom() const { return fSizeFrom; }
    int32_t BaseSizeTo() const { return fSizeTo; }

    // IKZVSTerm
    float GetSizeFrom() override { return SizeFrom(); }
    float GetSizeTo() override { return SizeTo(); }
    TAlphaColor GetFromColor() override { return fFromColor; }
    TAlphaColor GetToColor() override { return fToColor; }
    TKZVTermType GetFromType() override { return fFromType; }
    TKZVTermType GetToType() override { return fToType; }
    void SetFromType(TKZVTermType aValue) override;
    void SetToType(TKZVTermType aValue) override;
    void SetFromColor(TAlphaColor aValue) override;
    void SetToColor(TAlphaColor aValue) override;
    // Millimetres, rounded to micrometres; at least 0.5 mm.
    void SetSizeFrom(float aValue) override;
    void SetSizeTo(float aValue) override;

protected:
    void InitTerms(const TKZVSettings& aSettings);
    // When aChanged, aStore writes the item's terminators as one change of the item; true then.
    virtual bool ChangeTerms(bool aChanged, const std::function<void()>& aStore) = 0;

    // Records: the kinds (Int16 each), then the colours and the sizes; JSON
    // "FromType", "SizeFrom", "FromColor", "ToType", "SizeTo", "ToColor".
    void WriteTermKinds(TBinaryWriter& bW) const;
    void ReadTermKinds(TBinaryReader& bR);
    void WriteTermLooks(TBinaryWriter& bW) const;
    void ReadTermLooks(TBinaryReader& bR);
    void WriteTermsJson(TJsonWriter& aWriter) const;
    void ReadTermsJson(const TJson& aJson);

    // The terminators of a chain in millimetres: the start at (x1, y1) away
    // from (x2, y2), the end at (xn, yn) away from (xp, yp); stroked with aColor.
    void TermsSvg(QStringList& svg, TKZVExportSVG aExportType, float aFactor, TAlphaColor aColor, float aPenWidth,
                  float x1, float y1, float x2, float y2, float xp, float yp, float xn, float yn) const;
    // The kinds and colours (kind 2, iyLink) and the sizes (kind 1, iySize), each when asked and missing.
    void TermsInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) const;

    TKZVTermType fFromType = TKZVTermType::ttNone;
    TKZVTermType fToType = TKZVTermType::ttNone;
    TAlphaColor fFromColor = 0xFFFFFFFF;
    TAlphaColor fToColor = 0xFFFFFFFF;
    int32_t fSizeFrom = 1500;
    int32_t fSizeTo = 1500;

private:
    void SetSize(int32_t& aField, float aValue);
    template <typename T>
    void SetTerm(T& aField, T aValue) {
        ChangeTerms(aValue != aField, [&] { aField = aValue; });
    }
};
