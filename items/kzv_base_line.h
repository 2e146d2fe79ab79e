#pragma once

#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"

// A straight line from point 1 to point 2.
class TKZVBaseLine : public TKZVBaseItem, public IKZVStyle {
public:
    // Lifecycle
    TKZVBaseLine(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseLine(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Style (IKZVStyle): recorded, no notice
    TKZLineType LineType() const { return fLineType; }
    TKZLineType GetLineType() override { return fLineType; }
    void SetLineType(TKZLineType aValue) override;

    // Overrides
    TKZVShapes Shape() const override { return {TKZVShape::shKeepsCorners, TKZVShape::shThin, TKZVShape::shSegment}; }
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    TKZVBase CenterPoint() override;  // the middle
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;  // line type 0
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;

    // Records: the base record, then the line type
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    TKZLineType fLineType = TKZLineType::iiSolid;
};

// The middle of two points, halves toward point a.
TKZVBase KZVMiddleOf(const TKZVPto& a, const TKZVPto& b);
