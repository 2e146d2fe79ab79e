#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_item_linetype.h"

#include <cstdint>

// A disc in micrometres: the geometry of circles and of the items drawn on one.
struct TKZVDisc {
    int64_t X = 0;
    int64_t Y = 0;
    int64_t R = 0;

    // The disc of the square spanned by two points: centre at their middle,
    // radius half the X distance.
    static TKZVDisc OfSquare(const TKZVPto& p1, const TKZVPto& p2);
    // A centre coordinate moved so that the disc lies between 0 and aLimit
    // (the far edge wins when the disc is wider than that).
    static int64_t ClampCentre(int64_t aCentre, int64_t aRadius, int64_t aLimit);
    // With a visible fill the disc itself (the tolerance widening it only
    // along the axes); otherwise the ring of the outline, r +- aTol.
    bool Hit(bool aVisibleFill, int32_t aTol, int64_t aX, int64_t aY) const;
    // The disc and the rectangle share a point (edges included).
    bool Meets(const TKZVRect& aRect) const;
    // snCenter only: the centre within aTol of (aX, aY) on both axes.
    bool Snap(int32_t aTol, TKZVSnap aSnap, int64_t aX, int64_t aY, TKZVRef& aRef) const;
};

// Moves one centre coordinate of a shape spanned by points 1 and 2 to
// aValue, kept (ClampCentre) with aRadius between 0 and aLimit, and the two
// points with it; the base bounds follow, a cache is the caller's. Gives the centre.
int64_t KZVMoveCentre(TKZVBaseItem& aItem, TKZVPosType aAxis, int64_t aValue, int64_t aRadius, int64_t aLimit);

// A circle in the square of points 1 and 2, with its centre and radius cached.
class TKZVBaseCircle : public TKZVLineTyped<TKZV2DItem>, public IKZVRadio, public IKZVCenter {
public:
    // Lifecycle
    TKZVBaseCircle(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseCircle(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Centre and radius: the display unit, or micrometres (Base)
    int64_t CalcCenterX() override;
    int64_t CalcCenterY() override;
    int64_t BaseCenterX() const { return fDisc.X; }
    int64_t BaseCenterY() const { return fDisc.Y; }
    float CenterX() const;
    float CenterY() const;
    float GetCenterX() override { return CenterX(); }
    float GetCenterY() override { return CenterY(); }
    // Kept on the label (at the drawing scale).
    void SetCenterX(float aValue) override;
    void SetCenterY(float aValue) override;
    float Radio() const;
    int32_t BaseRadio() const;
    float GetRadio() override { return Radio(); }
    int32_t GetBaseRadio() override { return BaseRadio(); }
    // Recorded; the square grows around the cached centre. Not limited by the label.
    void SetRadio(float aValue) override;
    void SetBaseRadio(int32_t aValue) override;
    const TKZVDisc& Disc() const { return fDisc; }

    // Overrides
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool IsInRect(const TKZVRect& aRect, bool aIntersect) override;
    bool SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) override;
    void CalcBounds() override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;  // line type 0, radius (value 2)
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;

    // Records: the area record, then the line type
    using TKZV2DItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    TKZVDisc fDisc;
};
