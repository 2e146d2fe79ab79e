#pragma once

#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_item_linetype.h"
#include "items/kzv_item_terms.h"

#include <functional>

class TKZVBaseLabel;

// An open chain of any number of points with a terminator at each end.
class TKZVBasePolyLine : public TKZVLineTyped<TKZVBaseItem, 1>, public TKZVItemTerms {
public:
    // Lifecycle: the terminators from the label's settings
    TKZVBasePolyLine(TKZVBaseLabel& aOwner, bool aPreview);
    TKZVBasePolyLine(TKZVBaseLabel& aOwner, int32_t nPoints, bool aPreview);
    TKZVBasePolyLine(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, int32_t nPoints, bool aPreview);

    // Points: appended in the display unit, without undo or bounds
    void AddPoint(float X, float Y);
    void Update() { CalcBounds(); }

    // Overrides
    TKZVShapes Shape() const override {
        return {TKZVShape::shGrowsByPoint, TKZVShape::shSnapVertices, TKZVShape::shNotSpaced};
    }
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;

    // Records: the base record, the line type, then the terminators
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    bool ChangeTerms(bool aChanged, const std::function<void()>& aStore) override {
        return ChangeWhole(aChanged, TKZVNotify::ntRepaint, aStore);
    }
};
