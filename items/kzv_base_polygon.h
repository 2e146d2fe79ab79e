#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_item_linetype.h"

// A closed polygon through any number of points.
class TKZVBasePolygon : public TKZVLineTyped<TKZV2DItem> {
public:
    // Lifecycle: the reader's polygon has no points
    TKZVBasePolygon(TKZVItemHost& aOwner, bool aPreview);
    TKZVBasePolygon(TKZVItemHost& aOwner, int32_t nPoints, bool aPreview);
    TKZVBasePolygon(TKZVItemHost& aOwner, TKZVLayer& aLayer, int32_t nPoints, bool aPreview);

    // The bounds recomputed after the points change.
    void Update() { CalcBounds(); }

    // Hit test: near an edge, or with aInside anywhere inside (even-odd rule).
    bool IsPointIn(int32_t aGap, bool aInside, int64_t X, int64_t Y);

    // Overrides
    TKZVShapes Shape() const override {
        return {TKZVShape::shGrowsByPoint, TKZVShape::shClosed, TKZVShape::shSnapVertices, TKZVShape::shNotSpaced};
    }
    // The inside counts when the fill shows.
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) override;
    TKZVBase CenterPoint() override;
    void Move(float ax, float ay, TKZVMoveOpt moveOP) override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;

    // Records: the area record, then the line type
    using TKZV2DItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;
};
