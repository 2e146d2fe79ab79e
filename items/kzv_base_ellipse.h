#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_item_linetype.h"

// The axis-parallel ellipse inscribed in the rectangle of points 1 and 2,
// with its centre and (non-negative) radii cached by CalcBounds.
class TKZVBaseEllipse : public TKZVLineTyped<TKZV2DItem>, public IKZVCenter {
public:
    // Lifecycle
    TKZVBaseEllipse(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseEllipse(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Centre (IKZVCenter) in the display unit, kept on the label (at the drawing scale)
    float CenterX() const;
    float CenterY() const;
    float GetCenterX() override { return CenterX(); }
    float GetCenterY() override { return CenterY(); }
    int64_t CalcCenterX() override;
    int64_t CalcCenterY() override;
    void SetCenterX(float aValue) override;
    void SetCenterY(float aValue) override;
    int64_t BaseCenterX() const { return fBaseX; }
    int64_t BaseCenterY() const { return fBaseY; }

    // Radii in the display unit, set about the cached centre; micrometres (Base)
    float RadioX() const;
    float RadioY() const;
    void SetRadioX(float aValue);
    void SetRadioY(float aValue);
    int32_t BaseRadioX() const { return fBaseRadioX; }
    int32_t BaseRadioY() const { return fBaseRadioY; }

    // Overrides
    // Filled with a visible fill: inside; otherwise on the ring of the tolerance. A flat ellipse is never hit.
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) override;
    void CalcBounds() override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;

    // Records: the area record, then the line type
    using TKZV2DItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    void SetRadii();
    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int32_t fBaseRadioX = 0;
    int32_t fBaseRadioY = 0;
};
