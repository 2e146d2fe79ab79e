#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_records.h"
#include "items/kzv_item_binding.h"
#include "items/kzv_item_font.h"
#include "items/kzv_item_placement.h"

#include <QString>
#include <cstdint>

// A box of word-wrapped text between two opposite corners. The renderer
// subclass wraps: its CalcSize stores the font metrics, the line height, the
// em ratio and the line layout (TxtLines); the model keeps the layout and
// writes it with the item, so that SVG needs no renderer.
constexpr float KZVMaxParaInterline = 4.0f;

class TKZVBasePara : public TKZV2DItem,
                     public IKZVWidthHeight,
                     public IKZVAngle,
                     public IKZVRadio,
                     public TKZVItemPlacement,
                     public TKZVItemData,
                     public TKZVItemFont {
public:
    // Lifecycle
    TKZVBasePara(TKZVItemHost& aOwner, bool aPreview);
    TKZVBasePara(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Text; binding stays when it is set. One undo step, which gives back the record.
    const QString& Text() const { return fText; }
    void SetText(const QString& aValue) override;
    // The same as SetText.
    void SetTextValue(const QString& aValue);

    // Font (IKZVFont)
    void SetFontName(const QString& aValue) override;
    void SetFontHeight(float aValue) override;
    void SetBaseFontHeight(int32_t aValue);  // micrometres
    void SetFontColor(TAlphaColor aValue) override;
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;
    void SetStrikeout(bool aValue) override;
    // Line spacing factor, 0.2 to 4.
    float Interline() const { return fInterline; }
    void SetInterline(float aValue) override;
    float GetInterline() override { return fInterline; }

    // Corners (IKZVRadio): the display unit, stored unrestricted
    float Radio() const;
    void SetRadio(float aValue) override;
    int32_t GetRadioBase() const { return fRadio; }
    float GetRadioMM() const { return static_cast<float>(fRadio) / 1000.0f; }
    void SetRadioBase(int32_t aValue);
    float GetRadio() override { return Radio(); }
    int32_t GetBaseRadio() override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override { SetRadioBase(aValue); }

    // Placement (IKZVPadding, IKZVAlign, IKZVAngle)
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;
    void SetHorzAlign(TKZVHorzAlign aValue) override;
    void SetVertAlign(TKZVVertAlign aValue) override;
    TKZVAngle GetAngle() override { return fAngle; }
    void SetAngle(TKZVAngle aValue) override;
    bool IncHeight() const { return fIncHeight; }
    void SetIncHeight(bool aValue) { Change(fIncHeight, aValue, 0, TKZVNotify::ntChanged); }
    bool DecHeight() const { return fDecHeight; }
    void SetDecHeight(bool aValue) { Change(fDecHeight, aValue, 0, TKZVNotify::ntChanged); }

    // Size (IKZVSize, IKZVWidthHeight): the display unit, no equality test
    float GetWidth() override { return Width(); }
    float GetHeight() override { return Height(); }
    void SetWidth(float aValue) override;
    void SetHeight(float aValue) override;

    // Measured values, stored by the renderer's CalcSize
    int32_t Ascent() const { return fAscent; }
    int32_t Descent() const { return fDescent; }
    int32_t LineSize() const { return fLineSize; }
    double Ratio() const { return fRatio; }
    const TxtLines& Lines() const { return aTxtPoints; }

    // Data binding (IKZVData)
    TKZVFillType FillType() override;
    void SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) override;
    void SetBinding(const TKZVBinding& aBinding, const QString& aFormat) override;

    // IKZVText
    float GetScaleX() override { return 1.0f; }
    QString GetText() override { return fText; }
    TKZVSPoint Position(const TKZVBaseDraw& drw) override;
    TAlphaColor FAColor() override { return fColor; }

    // Overrides
    float GetRefX() override;
    float GetRefY() override;
    bool IsData() override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;  // the font
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CalcBounds() override;
    void UpdateData(bool aFlag) override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the area record, then the paragraph's fields and its layout
    using TKZV2DItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    void SetBasePadding(int32_t& aField, int32_t aValue);
    void ReadDone() override { aIsData = Bound(); }
    void SetDefaults();

    int32_t fRadio = 0;
    QString fText;
    bool fIncHeight = false;
    bool fDecHeight = false;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fPosUnderline = 0;
    float fInterline = 1.0f;
    int32_t fLineSize = 0;
    double fRatio = 1.0;
    TxtLines aTxtPoints;
};
