#pragma once

#include "core/kzv_base_item.h"
#include "items/kzv_item_binding.h"
#include "items/kzv_item_font.h"
#include "items/kzv_item_placement.h"

#include <QString>
#include <cstdint>

// A single line of text at an anchor (point 1): the alignments say where the
// anchor lies on the text box, which then turns about it by the item's angle.
// Point 2 is derived from the measured size. The renderer subclass measures:
// its CalcSize stores the font metrics, the line height and the width of the
// displayed text, then calls CalcBounds; the model never measures itself.
// The horizontal scale's range.
constexpr float KZVMinScaleX = 0.5f;
constexpr float KZVMaxScaleX = 2.0f;

class TKZVBaseText : public TKZVBaseItem,
                     public IKZVBack,
                     public IKZVRadio,
                     public TKZVItemPlacement,
                     public TKZVItemData,
                     public IKZVAngle,
                     public TKZVItemFont {
public:
    // Lifecycle
    TKZVBaseText(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseText(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Text; a binding stores its field name as the text
    const QString& Text() const { return fText; }
    void SetText(const QString& aValue) override;
    // What is shown: the text, or the data value while labels are produced.
    const QString& DisplayText() const { return dText; }
    int32_t DispWidth() const { return fDispWidth; }

    // Font (IKZVFont; the interline of a text is its horizontal scale)
    void SetFontName(const QString& aValue) override;
    void SetFontHeight(float aValue) override;
    void SetBaseFontHeight(int32_t aValue);  // micrometres
    void SetFontColor(TAlphaColor aValue) override;
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;
    void SetStrikeout(bool aValue) override;
    float ScaleX() const { return fScaleX; }
    void SetScaleX(float aValue);
    float GetInterline() override { return fScaleX; }
    void SetInterline(float aValue) override { SetScaleX(aValue); }

    // Background and frame corners (IKZVBack, IKZVRadio)
    TAlphaColor BackColor() const { return fBackColor; }
    TAlphaColor GetBackColor() override { return fBackColor; }
    void SetBackColor(TAlphaColor aValue) override;
    bool Filled() const { return fFill; }
    bool GetFilled() override { return fFill; }
    void SetFilled(bool aValue) override;
    // Millimetres; at most half the measured line height once measured.
    float Radio() const { return GetRadioMM(); }
    void SetRadio(float aValue) override;
    float GetRadioMM() const { return static_cast<float>(fRadio) / 1000.0f; }
    void SetRadioBase(int32_t aValue);
    float GetRadio() override { return GetRadioMM(); }
    int32_t GetBaseRadio() override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override { SetRadioBase(aValue); }

    // Placement (IKZVPadding, IKZVAlign, IKZVAngle); each recomputes the box
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;
    void SetHorzAlign(TKZVHorzAlign aValue) override;
    void SetVertAlign(TKZVVertAlign aValue) override;
    TKZVAngle GetAngle() override { return fAngle; }
    void SetAngle(TKZVAngle aValue) override;
    // The box in the display unit (not restricted).
    float Width() const;
    float Height() const;

    // Measured values, stored by the renderer's CalcSize
    int32_t Ascent() const { return fAscent; }
    int32_t Descent() const { return fDescent; }
    int32_t PosUnderline() const { return fPosUnderline; }
    int32_t MeasuredWidth() const { return fWidth; }
    int32_t LineHeight() const { return fHeight; }
    double Ratio() const { return fRatio; }

    // Data binding (IKZVData); the fill type reads ftNone unless the label's data is linked
    TKZVFillType FillType() override;
    void SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) override;
    void SetBinding(const TKZVBinding& aBinding, const QString& aFormat) override;

    // IKZVText
    float GetHeight() override { return Height(); }
    QString GetText() override { return fText; }
    TKZVSPoint Position(const TKZVBaseDraw& drw) override;
    TAlphaColor FAColor() override { return fColor; }
    // GetScaleX is the renderer's: it answers ScaleX.

    // Overrides
    float GetRefX() override;
    float GetRefY() override;
    bool IsData() override;
    void UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;  // text 2, colour 2, flag 1 and the font
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CalcBounds() override;
    TKZVShapes Shape() const override { return {TKZVShape::shKeepsCorners, TKZVShape::shExtentBounds}; }
    void UpdateData(bool aFlag) override;
    void CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt) override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the base record, then the text's fields
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    void SetDefaults();
    void SetBasePadding(int32_t& aField, int32_t aValue);
    // The bounds of a text aWidth x aHeight micrometres, padded, placed and turned as CalcBounds places them.
    TKZVRect BoundsOf(int32_t aWidth, int32_t aHeight) const;
    // After a read: the shown text and the data flag.
    void ReadDone() override;
    // The text alone, a binding kept (while the data is unlinked, and by an undo of the text).
    void StoreText(const QString& aValue);
    // What a read shows: the field name while bound, else the text.
    void ShowStored();

    TAlphaColor fBackColor = 0xFFFFFFFF;
    bool fFill = false;
    int32_t fRadio = 0;
    QString fText;
    int32_t fDispWidth = 0;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fPosUnderline = 0;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    float fScaleX = 1.0f;
    double fRatio = 1.0;
    QString dText;
};
