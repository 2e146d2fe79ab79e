#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_item_linetype.h"

// The axis-parallel rectangle of points 1 and 2, with rounded corners of radius Radio.
class TKZVBaseRectangle : public TKZVLineTyped<TKZV2DItem>, public IKZVWidthHeight, public IKZVRadio {
public:
    // Lifecycle
    TKZVBaseRectangle(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseRectangle(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Corner radius (IKZVRadio): the display unit, at most half the height;
    // micrometres (Base) unlimited. Recorded.
    float Radio() const;
    void SetRadio(float aValue) override;
    float GetRadio() override { return Radio(); }
    int32_t GetBaseRadio() override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override;
    // Millimetres of the drawing; 0 for square corners.
    float RadioMM() const;

    // Size (IKZVWidthHeight)
    float GetWidth() override { return Width(); }
    float GetHeight() override { return Height(); }
    void SetWidth(float aValue) override { TKZV2DItem::SetWidth(aValue); }
    void SetHeight(float aValue) override { TKZV2DItem::SetHeight(aValue); }

    // Overrides
    // Filled, anywhere inside; otherwise on the band of the pen and the tolerance along the edges.
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    // Side middles, the centre, and the corners while they are square.
    bool SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;  // line type 0, radius (value 2)
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;

    // Records: the area record, the line type and the radius
    using TKZV2DItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    int32_t fRadio = 0;
};
