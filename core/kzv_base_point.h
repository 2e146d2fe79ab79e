#pragma once

#include "core/kzv_base_item.h"

// The point item: one point, a target of links. Its bounds are the
// 1 mm square centred on it.
class TKZVBasePoint : public TKZVBaseItem, public IKZVLink {
public:
    // Lifecycle
    TKZVBasePoint(TKZVBaseLabel& aOwner, bool aPreview);
    TKZVBasePoint(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Overrides
    float GetRefX() override;
    float GetRefY() override;
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) override;
    void CalcBounds() override;
    TKZVShapes Shape() const override { return {TKZVShape::shExtentPoint}; }
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the base record alone

    // IKZVLink
    TKZVBase LinkPoint(uint16_t aPos) override;
    int32_t InternalID() override { return InID(); }
    bool CheckLink(int64_t bx, int64_t by, TKZLink& aLink) override;
};
