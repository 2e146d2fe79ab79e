#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_base_circle.h"
#include "items/kzv_item_linetype.h"

// A slice of the disc in the square of points 1 and 2: from StartAngle
// (degrees, clockwise on the page, turned with the item's quarter turns)
// over SweepAngle degrees. A sweep of 360 is the whole disc.
class TKZVBaseSector : public TKZVLineTyped<TKZV2DItem>, public IKZVAngle, public IKZVRadio, public IKZVCenter {
public:
    // Lifecycle
    TKZVBaseSector(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseSector(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Angles in degrees
    float StartAngle() const { return fAngleStart; }
    void SetStartAngle(float aValue);  // -359 .. 360
    float SweepAngle() const { return fAngleGap; }
    void SetSweepAngle(float aValue);  // 0 .. 360 - |StartAngle|
    // The start after the item's quarter turns.
    float CalcStart() const;

    // Quarter turns (IKZVAngle)
    TKZVAngle GetAngle() override { return fAngle; }
    void SetAngle(TKZVAngle aValue) override { TKZVBaseItem::SetAngle(aValue); }

    // Centre and radius: the display unit, or micrometres (Base)
    float CenterX() const;
    float CenterY() const;
    float GetCenterX() override { return CenterX(); }
    float GetCenterY() override { return CenterY(); }
    int64_t CalcCenterX() override;
    int64_t CalcCenterY() override;
    // Kept on the label (at the drawing scale).
    void SetCenterX(float aValue) override;
    void SetCenterY(float aValue) override;
    int64_t BaseCenterX() const { return fDisc.X; }
    int64_t BaseCenterY() const { return fDisc.Y; }
    float Radio() const;
    float GetRadio() override { return Radio(); }
    int32_t GetBaseRadio() override;
    void SetRadio(float aValue) override;
    void SetBaseRadio(int32_t aValue) override;

    // Overrides
    TKZVShapes Shape() const override { return {TKZVShape::shExtentCorners, TKZVShape::shUnclamped}; }
    // Filled with a visible fill: the slice; otherwise its arc and its two radii.
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool IsInRect(const TKZVRect& aRect, bool aIntersect) override;
    bool SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) override;
    void UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void CalcBounds() override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;

    // Records: the area record, the line type and the two angles
    using TKZV2DItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    // The setters' ranges: a start of -359 to 360 degrees, a sweep of 0 to aMost.
    static float StartIn(float aValue);
    static float SweepIn(float aValue, float aMost);
    bool WholeDisc() const { return fAngleGap >= 360; }
    // The direction (degrees) lies in the sweep.
    bool InSweep(double aDegrees) const;
    TKZVPto Polar(double aDegrees) const;
    void SetRadius(int64_t aRadius);

    float fAngleStart = 0;
    float fAngleGap = 0;
    TKZVDisc fDisc;
};
