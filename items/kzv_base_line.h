#pragma once

#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_item_linetype.h"

// A straight line from point 1 to point 2.
class TKZVBaseLine : public TKZVLineTyped<TKZVBaseItem> {
public:
    // Lifecycle
    TKZVBaseLine(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseLine(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Overrides
    TKZVShapes Shape() const override { return {TKZVShape::shKeepsCorners, TKZVShape::shThin, TKZVShape::shSegment}; }
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    TKZVBase CenterPoint() override;  // the middle
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;

    // Records: the base record, then the line type
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;
};

// The middle of two points, halves toward point a.
TKZVBase KZVMiddleOf(const TKZVPto& a, const TKZVPto& b);
