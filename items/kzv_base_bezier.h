#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_item_linetype.h"
#include "items/kzv_item_terms.h"

#include <functional>

class TKZVBaseLabel;

// A path of cubic Bezier segments: point 1, then two control points and an
// end point per segment; filled, it closes by the chord back to point 1.
class TKZVBaseBezier : public TKZVLineTyped<TKZV2DItem>, public TKZVItemTerms {
public:
    // Lifecycle: the terminators from the label's settings; the reader's curve has no points
    TKZVBaseBezier(TKZVBaseLabel& aOwner, bool aPreview);
    TKZVBaseBezier(TKZVBaseLabel& aOwner, int32_t nPoints, bool aPreview);
    TKZVBaseBezier(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, int32_t nPoints, bool aPreview);

    // The bounds recomputed after the points change.
    void Update() { CalcBounds(); }

    // Overrides
    TKZVShapes Shape() const override {
        return {TKZVShape::shGrowsByPoint, TKZVShape::shSnapEnds, TKZVShape::shNotSpaced};
    }
    // Near a complete segment, or when filled near the closing chord.
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) override;
    TKZVBase CenterPoint() override;
    void Move(float ax, float ay, TKZVMoveOpt moveOP) override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;

    // Records: the area record, the line type, then the terminators
    using TKZV2DItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    bool ChangeTerms(bool aChanged, const std::function<void()>& aStore) override {
        return ChangeWhole(aChanged, TKZVNotify::ntRepaint, aStore);
    }
};
