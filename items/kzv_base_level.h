#pragma once

#include "core/kzv_base_2ditem.h"
#include "items/kzv_base_circle.h"
#include "items/kzv_item_binding.h"
#include "items/kzv_item_font.h"

#include <QString>
#include <cstdint>

// A level gauge: Value out of Maximum shown in the circle of the square of
// points 1 and 2, as a liquid filling the disc (fluid types) or as an arc
// round it (radial types), with an optional caption. The geometry is the
// circle's (TKZVDisc). Value may be bound to data, which gives the printed text.
class TKZVBaseLevel : public TKZV2DItem,
                      public IKZVSText,
                      public IKZVAngle,
                      public TKZVItemData,
                      public TKZVItemFontBase,
                      public IKZVRadio,
                      public IKZVCenter {
public:
    // Lifecycle
    TKZVBaseLevel(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseLevel(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // The gauge; the value setters refresh the display text
    TKZVLevelType LevelType() const { return fLevelType; }
    void SetLevelType(TKZVLevelType aValue) { Change(fLevelType, aValue, 0, TKZVNotify::ntChanged); }
    float Value() const { return fValue; }
    void SetValue(float aValue);  // -1000 to Maximum
    float Maximum() const { return fMaximum; }
    void SetMaximum(float aValue);  // 0 to 1000; lowers Value
    float AngleGap() const { return fAngleGap; }
    void SetAngleGap(float aValue);  // degrees, 0 to 270
    TAlphaColor ValueColor() const { return fValueColor; }
    void SetValueColor(TAlphaColor aValue);  // recorded
    // The caption; recorded.
    const QString& Text() const { return fText; }
    QString GetText() override { return fText; }
    void SetText(const QString& aValue) override;
    // The caption, or the value in percent of Maximum by the format.
    const QString& DisplayText() const { return fDText; }
    // The bound value's text, set by UpdateData.
    const QString& PrintText() const { return fPText; }

    // Caption font (IKZVFont); the interline is always 1
    void SetFontName(const QString& aValue) override;
    void SetFontHeight(float aValue) override;  // at least 1 mm
    void SetBaseFontHeight(int32_t aValue);     // micrometres
    void SetFontColor(TAlphaColor aValue) override;
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;
    void SetStrikeout(bool aValue) override;
    float GetInterline() override { return 1.0f; }
    void SetInterline(float) override {}
    double Ratio() const { return fRatio; }

    // Angle (IKZVAngle)
    TKZVAngle GetAngle() override { return fAngle; }
    void SetAngle(TKZVAngle aValue) override;

    // Centre and radius as the circle's (IKZVCenter, IKZVRadio)
    int64_t CalcCenterX() override;
    int64_t CalcCenterY() override;
    float CenterX() const;
    float CenterY() const;
    float GetCenterX() override { return CenterX(); }
    float GetCenterY() override { return CenterY(); }
    // Kept on the label (at the drawing scale).
    void SetCenterX(float aValue) override;
    void SetCenterY(float aValue) override;
    float Radio() const;
    float GetRadio() override { return Radio(); }
    int32_t GetBaseRadio() override;
    void SetRadio(float aValue) override;
    void SetBaseRadio(int32_t aValue) override;
    const TKZVDisc& Disc() const { return fDisc; }

    // Data binding (IKZVData): no value lists
    TKZVFillType FillType() override;
    void SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) override;
    void SetBinding(const TKZVBinding& aBinding, const QString& aFormat) override;

    // Overrides
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool IsInRect(const TKZVRect& aRect, bool aIntersect) override;
    bool SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) override;
    bool IsData() override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    // Colours 3 and 5, text 3 and the font name and flags.
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CalcBounds() override;
    void RotateLeft() override;
    void RotateRight() override;
    void UpdateData(bool aFlag) override;
    TKZVBase CenterPoint() override { return TKZVBase::Create(fDisc.X, fDisc.Y); }
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the 2D record, then the gauge's fields
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    void ReadDone() override;
    void UpdateDisplayText();
    // The square around the cached centre with radius aRadius.
    void PlaceSquare(int32_t aRadius);
    // The liquid turns with the fluid types, the arc's start with the radial ones.
    void SwapLevelType();

    TAlphaColor fValueColor = 0xFFFFD700;
    TKZVLevelType fLevelType = TKZVLevelType::ltFluidVert;
    float fValue = 50;
    float fMaximum = 100;
    QString fText;
    float fAngleGap = 0;
    TKZVDisc fDisc;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    double fRatio = 1.0;
    float fAngleF = 0;
    float fAngleS = 0;
    QString fDText;
    QString fPText;
};
