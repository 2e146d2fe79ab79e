#pragma once

#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_font.h"
#include "items/kzv_item_linetype.h"
#include "items/kzv_item_terms.h"

#include <QString>
#include <functional>

class TKZVBaseLabel;

// A line from point 1 to point 2 with a terminator at each end and a caption:
// the typed text or the line's measured length. Points 3 and 4 bound the gap
// left in the line for a caption across it. The renderer's CalcSize calls the
// model's (the caption text), then measures and places the caption.
class TKZVBaseArrowLine : public TKZVLineTyped<TKZVBaseItem, 3, TKZVNotify::ntRepaint>,
                          public TKZVItemTerms,
                          public IKZVSText,
                          public IKZVFont,
                          public IKZVMeasured {
public:
    // Lifecycle: the terminators from the label's settings
    TKZVBaseArrowLine(TKZVBaseLabel& aOwner, bool aPreview);
    TKZVBaseArrowLine(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Caption (IKZVSText, IKZVMeasured)
    const QString& Text() const { return fText; }
    QString GetText() override { return fText; }
    void SetText(const QString& aValue) override;
    const QString& DisplayText() const { return fDText; }
    TKZVTextPos TextPos() const { return fTextPos; }
    // tpHorz sets the caption level, tpVert upright.
    void SetTextPos(TKZVTextPos aValue);
    bool TextMeasure() override { return fTextMeasure; }
    void SetTextMeasure(bool aValue);
    float TextAngle() const { return fAngleText; }

    // Font (IKZVFont): no interline; the strike-out flag is only kept
    const TKZVFont& Font() const { return fFont; }
    float GetInterline() override { return 1.0f; }
    QString GetFontName() override { return fFont.Name; }
    float GetFontHeight() override { return fFont.HeightMM(); }
    bool GetBold() override { return fFont.Bold; }
    bool GetItalic() override { return fFont.Italic; }
    bool GetUnderline() override { return fFont.Underline; }
    TAlphaColor GetFontColor() override { return fFont.Color; }
    void SetFontName(const QString& aValue) override;
    void SetFontColor(TAlphaColor aValue) override;
    void SetFontHeight(float aValue) override;  // at least 1 mm
    void SetBaseFontHeight(int32_t aValue);     // micrometres
    void SetInterline(float) override {}
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;
    void SetStrikeout(bool) override {}

    // Placement stored by the renderer (micrometres, radians)
    int32_t TextWidth() const { return fTxtWidth; }

    // Overrides
    TKZVShapes Shape() const override {
        return {TKZVShape::shKeepsCorners, TKZVShape::shThin, TKZVShape::shSegment, TKZVShape::shFirstTwoPoints};
    }
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    void UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void CalcBounds() override;
    // The caption text; the renderer then places it.
    void CalcSize(int16_t aKind) override;
    TKZVBase CenterPoint() override;  // the middle of points 1 and 2
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    // line type 3, font name (text 1), font colour (colour 3), bold, italic, underline (flags 2 to 4)
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;

    // Records: the base record, the terminators, the font and the caption
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    bool ChangeTerms(bool aChanged, const std::function<void()>& aStore) override {
        return ChangeWhole(aChanged, TKZVNotify::ntRepaint, aStore);
    }
    void ReadDone() override { fDText = fText; }

    TKZVFont fFont{.Height = 3500};
    QString fText;
    QString fDText;
    TKZVTextPos fTextPos = TKZVTextPos::tpAbove;
    bool fTextMeasure = false;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fTxtWidth = 0;
    float fAngleText = 0;
    int64_t fTxtX = 0;
    int64_t fTxtY = 0;
    int64_t fPTxtX = 0;
    int64_t fPTxtY = 0;
};
