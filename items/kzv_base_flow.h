#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_records.h"
#include "items/kzv_item_font.h"
#include "items/kzv_item_linetype.h"
#include "items/kzv_item_placement.h"

#include <QString>
#include <cstdint>
#include <vector>

// A flowchart node: a box of one of fifteen shapes between points 1 (top
// left) and 2 (bottom right), with a multi-line text and sixteen connection
// positions numbered clockwise from the top-left corner. The renderer subclass
// lays the text out: its CalcSize stores the font metrics, the line height and
// the laid-out lines (TxtLines), which the model keeps, writes and draws.
constexpr float KZVMaxFlowInterline = 4.0f;

class TKZVBaseFlow : public TKZVLineTyped<TKZV2DItem>,
                     public IKZVWidthHeight,
                     public IKZVLink,
                     public TKZVItemPlacement,
                     public TKZVItemFont {
public:
    // Lifecycle
    TKZVBaseFlow(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseFlow(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Shape and outline
    TKZVFlowType FlowType() const { return fFlowType; }
    void SetFlowType(TKZVFlowType aValue);

    // Shadow and gradient: held and stored for the drawing side
    TKZVGradient Gradient() const { return fGradient; }
    void SetGradient(TKZVGradient aValue);
    TAlphaColor GradientToColor() const { return fGradColor; }
    void SetGradientToColor(TAlphaColor aValue);
    TAlphaColor ShadowColor() const { return fShadowColor; }
    void SetShadowColor(TAlphaColor aValue);
    float ShadowDX() const { return static_cast<float>(fShadowDX) / 1000.0f; }  // millimetres
    float ShadowDY() const { return static_cast<float>(fShadowDY) / 1000.0f; }
    void SetShadowDX(float aValue);
    void SetShadowDY(float aValue);

    // Text: one undo step, which gives back the record.
    const QString& Text() const { return fText; }
    void SetText(const QString& aValue) override;

    // Font (IKZVFont)
    void SetFontName(const QString& aValue) override;
    void SetFontHeight(float aValue) override;
    void SetBaseFontHeight(int32_t aValue);  // micrometres
    void SetFontColor(TAlphaColor aValue) override;
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;
    void SetStrikeout(bool aValue) override;
    float Interline() const { return fInterline; }
    void SetInterline(float aValue) override;
    float GetInterline() override { return fInterline; }

    // Placement (IKZVPadding, IKZVAlign)
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;
    void SetHorzAlign(TKZVHorzAlign aValue) override;
    void SetVertAlign(TKZVVertAlign aValue) override;

    // Size (IKZVWidthHeight): the display unit
    float GetWidth() override { return Width(); }
    float GetHeight() override { return Height(); }
    void SetWidth(float aValue) override { TKZV2DItem::SetWidth(aValue); }
    void SetHeight(float aValue) override { TKZV2DItem::SetHeight(aValue); }

    // Measured values, stored by the renderer's CalcSize
    int32_t Ascent() const { return fAscent; }
    int32_t Descent() const { return fDescent; }
    int32_t PosUnderline() const { return fPosUnderline; }
    int32_t LineSize() const { return fLineSize; }
    double Ratio() const { return fRatio; }
    const TxtLines& Lines() const { return aTxtPoints; }

    // Connection points (IKZVLink)
    // The connection point aPos when the shape offers it; else aPoint is left as it was.
    bool OfferedPoint(uint16_t aPos, TKZVBase& aPoint);
    // A position the shape does not offer gives the node's centre.
    TKZVBase LinkPoint(uint16_t aPos) override;
    int32_t InternalID() override { return InID(); }
    bool CheckLink(int64_t bx, int64_t by, TKZLink& aLink) override;
    // The last angle and point placed on an ellipse.
    float AngleLine() const { return fAngleLine; }

    // IKZVText
    float GetScaleX() override { return 1.0f; }
    QString GetText() override { return fText; }
    TKZVSPoint Position(const TKZVBaseDraw& drw) override;
    TAlphaColor FAColor() override { return fColor; }

    // Overrides
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;  // line type 0 and the font
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CalcBounds() override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the area record, then the node's fields and its layout
    using TKZV2DItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    // Micrometres.
    void SetBasePadding(int32_t& aField, int32_t aValue);
    void SetBaseShadow(int32_t& aField, int32_t aValue);
    void SetDefaults();

    int32_t fShadowDX = 0;
    int32_t fShadowDY = 0;
    TAlphaColor fShadowColor = 0xFFC0C0C0;
    TKZVFlowType fFlowType = TKZVFlowType::ftTerminator;
    TKZVGradient fGradient = TKZVGradient::grNone;
    TAlphaColor fGradColor = 0;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fPosUnderline = 0;
    double fRatio = 1.0;
    QString fText;
    TxtLines aTxtPoints;
    float fInterline = 1.0f;
    int32_t fLineSize = 0;
    float fAngleLine = 0;
    TKZVBase fPointLine;

private:
    // A connection point at a hit box: centre, half sizes, and the point recorded.
    struct TCandidate {
        uint16_t Pos;
        TKZVBase Centre;
        int64_t HalfX, HalfY;
        TKZVBase Point;
    };
    std::vector<TCandidate> Candidates();
    // The point at angle aAngle on the ellipse inscribed in (X1, Y1) + (aW, aH).
    TKZVBase EllipsePoint(double aAngle, int64_t aW, int64_t aH);
    // The offered point aPos with the node's extent (aW, aH) from point 1.
    bool AnchorPoint(uint16_t aPos, int64_t aW, int64_t aH, TKZVBase& aPoint);
};
