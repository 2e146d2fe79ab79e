#pragma once

#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"

#include <QString>

class TKZVBaseLabel;
class TKZVDimStyle;

// A dimension of a scaled drawing: the distance between points 1 and 2,
// drawn as extension lines (3-7, 4-8), a dimension line (5-6) with two heads
// and a text, all styled by one of the label's dimension styles. Points 3 to
// 8 are placed by the label, 9 and 10 (the gap for the text) by the renderer.
// After a read the style is handed over by the label; until then IdDim holds
// the stored style ID and the bounds wait.
class TKZVBaseDim : public TKZVBaseItem, public IKZVDimRef {
public:
    // Lifecycle: the label's active style, which must exist
    TKZVBaseDim(TKZVBaseLabel& aOwner, bool aPreview);
    TKZVBaseDim(TKZVBaseLabel& aOwner, TKZDimType aType, bool aPreview);
    TKZVBaseDim(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, TKZDimType aType, bool aPreview);

    // Properties
    TKZDimType DimType() const { return fDimType; }
    bool DimExt() const { return fDimExt; }
    void SetDimExt(bool aValue);
    const QString& Text() const { return fText; }
    // Notifies only while the text is shown.
    void SetText(const QString& aValue);
    bool TextMeasure() const { return fTextMeasure; }
    void SetTextMeasure(bool aValue);
    const QString& DisplayText() const { return fDText; }
    float TextAngle() const { return fAngleText; }
    int16_t IdDim() const { return fIdDim; }
    int32_t TextWidth() const { return fTxtWidth; }  // stored by the renderer

    // Style (IKZVDimRef): a new style notifies; none keeps the current one
    TKZVDimStyle* DimStyle() const { return fDimStyle; }
    int16_t DimStyleID() override { return fIdDim; }
    TKZVDimStyle* GetDimStyle() override { return fDimStyle; }
    void SetDimStyle(TKZVDimStyle* aValue) override;

    // Overrides
    TKZVShapes Shape() const override {
        return {TKZVShape::shKeepsCorners, TKZVShape::shThin, TKZVShape::shSegment, TKZVShape::shPastedInPlace,
                TKZVShape::shSidedByPoint};
    }
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) override;
    void UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    // Waits while the label reads: the points depend on the style linked afterwards.
    void CalcBounds() override;
    // The shown text: the measured distance with the style's prefix, format and suffix, or the typed text.
    void CalcSize(int16_t aKind) override;
    TKZVBase CenterPoint() override;  // the middle of the dimension line
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;

    // Records: the base record, the style's ID, the kind, the flags, the text and its angle
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    void ReadDone() override { fDText = fText; }

    TKZVBaseLabel& fLabel;
    TKZDimType fDimType;
    bool fDimExt = false;
    bool fTextMeasure = true;
    QString fText;
    QString fDText;
    TKZVDimStyle* fDimStyle;
    int16_t fIdDim = 0;
    int32_t fTxtWidth = 0;
    float fAngleText = 0;
    int64_t fTxtX = 0;
    int64_t fTxtY = 0;
    int64_t fPTxtX = 0;
    int64_t fPTxtY = 0;
};
