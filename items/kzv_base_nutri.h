#pragma once

#include "core/kzv_base_2ditem.h"
#include "items/kzv_item_binding.h"

#include <QChar>
#include <QString>
#include <cstdint>

class QRectF;

// A Nutri-Score mark: a rounded frame with an optional title and the five
// grades A to E in coloured cells, the chosen one enlarged on top. ntStyle1
// puts the letters in a row under the title, ntStyle2 in a column beside it;
// both turn with the item. The grade may be bound to data.
class TKZVBaseNutri : public TKZV2DItem,
                      public IKZVWidthHeight,
                      public IKZVAngle,
                      public TKZVItemData,
                      public IKZVRadio {
public:
    // Lifecycle
    TKZVBaseNutri(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseNutri(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Grade: "A" to "E"; any other character stores "A"
    QChar Value() const { return fValue; }
    void SetValue(QChar aValue);
    // 0 to 4 as "A" to "E"; any other number "A". ValChar: the grade's number.
    void SetValChar(int32_t aValue);
    int32_t ValChar() const;

    // Layout and texts
    TKZVNutriType NutriType() const { return fNutriType; }
    void SetNutriType(TKZVNutriType aValue) { Change(fNutriType, aValue, 0, TKZVNotify::ntChanged); }
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aValue) { Change(fTitle, aValue, 0, TKZVNotify::ntChanged); }
    bool ShowTitle() const { return fShowTitle; }
    void SetShowTitle(bool aValue) { Change(fShowTitle, aValue, 0, TKZVNotify::ntChanged); }
    bool BlackWhite() const { return fBlackWhite; }
    void SetBlackWhite(bool aValue) { Change(fBlackWhite, aValue, 0, TKZVNotify::ntRepaint); }
    TKZVHorzAlign TitleAlign() const { return fTitleAlign; }
    void SetTitleAlign(TKZVHorzAlign aValue) { Change(fTitleAlign, aValue, 0, TKZVNotify::ntRepaint); }
    // The cell colours of A to E, grades 0 to 4; another grade reads 0 and sets nothing.
    TAlphaColor GradeColor(int aGrade) const { return aGrade >= 0 && aGrade < 5 ? fGradeColors[aGrade] : 0; }
    void SetGradeColor(int aGrade, TAlphaColor aValue) {
        if (aGrade >= 0 && aGrade < 5) Change(fGradeColors[aGrade], aValue, 0, TKZVNotify::ntRepaint);
    }
    TAlphaColor TitleColor() const { return fTitleColor; }
    void SetTitleColor(TAlphaColor aValue) { Change(fTitleColor, aValue, 0, TKZVNotify::ntRepaint); }
    TAlphaColor CharColor() const { return fCharColor; }
    void SetCharColor(TAlphaColor aValue) { Change(fCharColor, aValue, 0, TKZVNotify::ntRepaint); }
    TAlphaColor ValueColor() const { return fValueColor; }
    void SetValueColor(TAlphaColor aValue) { Change(fValueColor, aValue, 0, TKZVNotify::ntRepaint); }

    // Lengths: millimetres, stored as micrometres without limits
    float Gap() const { return static_cast<float>(fGap) / 1000.0f; }
    void SetGap(float aValue);
    float GapValue() const { return static_cast<float>(fGapValue) / 1000.0f; }
    void SetGapValue(float aValue);
    float Margin() const { return static_cast<float>(fMargin) / 1000.0f; }
    void SetMargin(float aValue);
    // Corner radii in the display unit: the frame's at most half the height,
    // the cells' at most a twelfth of the width.
    float Radio() const;
    void SetRadio(float aValue) override;
    float InnerRadio() const;
    void SetInnerRadio(float aValue);
    float RadioMM() const { return static_cast<float>(fRadio) / 1000.0f; }
    float InnerRadioMM() const { return static_cast<float>(fInnerRadio) / 1000.0f; }

    // IKZVRadio, IKZVAngle, IKZVWidthHeight
    float GetRadio() override { return Radio(); }
    int32_t GetBaseRadio() override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override { Change(fRadio, aValue, 0, TKZVNotify::ntRepaint); }
    TKZVAngle GetAngle() override { return fAngle; }
    void SetAngle(TKZVAngle aValue) override;
    float GetWidth() override { return Width(); }
    float GetHeight() override { return Height(); }
    void SetWidth(float aValue) override { TKZV2DItem::SetWidth(aValue); }
    void SetHeight(float aValue) override { TKZV2DItem::SetHeight(aValue); }

    // Data binding (IKZVData): no value lists; the format is always empty
    TKZVFillType FillType() override;
    void SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) override;
    void SetBinding(const TKZVBinding& aBinding, const QString& aFormat) override;

    // Overrides
    bool IsData() override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void UpdateData(bool aFlag) override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the 2D record, then the mark's fields
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    void ReadDone() override;

    int32_t fMargin = 2000;
    int32_t fGap = 0;
    int32_t fGapValue = 1000;
    int32_t fRadio = 5000;
    int32_t fInnerRadio = 1000;
    QChar fValue = u'A';
    QString fTitle = QStringLiteral("NUTRI-SCORE");
    bool fShowTitle = true;
    bool fBlackWhite = false;
    TKZVHorzAlign fTitleAlign = TKZVHorzAlign::haLeft;
    TKZVNutriType fNutriType = TKZVNutriType::ntStyle1;
    TAlphaColor fGradeColors[5] = {0xFF00862D, 0xFF5BBF00, 0xFFFFC800, 0xFFFE7000, 0xFFFF0000};
    TAlphaColor fTitleColor = 0xFFBDC8D1;
    TAlphaColor fCharColor = 0xFFFFFFFF;
    TAlphaColor fValueColor = 0xFF90EE90;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
};

// The grade a character names: "A" to "E", "A" for any other.
QChar KZVNutriGrade(QChar aValue);
