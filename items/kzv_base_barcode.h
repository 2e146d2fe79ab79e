#pragma once

#include "items/kzv_code_item.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The wide : narrow ratio a symbology allows: 2 for EAN, UPC, Code 93 and
// Code 128, whose elements are one to four modules; 2 to 3 where wide bars
// have a fixed ratio (2.25 to 3 for Matrix 2 of 5); 1 to 6 for the others.
float KZVClampFactor(TKZVBarType aType, float aFactor);
// Narrow bars and spaces aNarrow wide, wide ones Round(aNarrow x aFactor),
// the wider classes 3/2 and 2 times that; other characters add nothing.
int64_t KZVPatternWidth(const QByteArray& aPattern, int32_t aNarrow, float aFactor);

// A linear barcode: data of one of the 23 symbologies with its check digits,
// drawn as bars of the item's colour with the number under them. The anchor
// lies on the symbol's top edge by the horizontal alignment. The renderer
// measures the font into the ascent, descent and ratio, then calls CalcCode.
class TKZVBaseBarcode : public TKZVCodeItem, public IKZVBarcode {
public:
    // The least bar width and height (micrometres).
    static constexpr int32_t kMinBarWidth = 100;
    static constexpr int32_t kMinBarHeight = 2000;

    // Lifecycle
    TKZVBaseBarcode(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseBarcode(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Data: 8-bit text; the setters leave the new size to the next measurement
    const QByteArray& BarCode() const { return fCode; }
    void SetBarCode(const QByteArray& aValue);
    TKZVBarType CodeType() const { return fCodeType; }
    void SetCodeType(TKZVBarType aValue);
    bool Checksum() const { return fCheckSum; }
    void SetChecksum(bool aValue);
    bool IgnoreParentheses() const { return fIgnoreParentheses; }
    void SetIgnoreParentheses(bool aValue);
    TKZVCheckType CheckType() const { return fCheckType; }
    TKZV128AutoType E128Auto() const { return f128Auto; }
    void SetE128Auto(TKZV128AutoType aValue) { Change(f128Auto, aValue, 0, TKZVNotify::ntChanged); }

    // Bars and text (millimetres); each resizes the item
    void SetBarWidth(float aValue);
    void SetBarHeight(float aValue);
    float BarWidthFactor() const { return fFactor; }
    void SetBarWidthFactor(float aValue);
    float Distance() const { return static_cast<float>(fDistance) / 1000.0f; }
    void SetDistance(float aValue);
    bool ShowNumber() const { return fShowNumber; }
    void SetShowNumber(bool aValue);
    const QString& FontName() const { return fFontName; }
    void SetFontName(const QString& aValue);
    float FontHeight() const { return static_cast<float>(fFontHeight) / 1000.0f; }
    int32_t BaseFontHeight() const { return fFontHeight; }
    void SetFontHeight(float aValue);

    // Placement (IKZVPadding)
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;
    // haJustify is stored as haLeft.
    void SetHorzAlign(TKZVHorzAlign aValue);

    // The symbol
    bool IsValid() const { return fIsValid; }
    const QByteArray& CCode() const { return fCCode; }
    const QByteArray& DrCode() const { return fDrCode; }
    int32_t Ascent() const { return fAscent; }
    int32_t Descent() const { return fDescent; }
    double Ratio() const { return fRatio; }
    // The font-free half of the renderer's size calculation, after it measured
    // the font: validity, the prepared code and its pattern, the size.
    void CalcCode();
    // Stores and returns the symbol's width: the pattern's (or, with aPrepare,
    // of the code prepared anew), or 60 narrow bars while invalid, with the paddings.
    int32_t CalcWidth(const QByteArray& aPattern, bool aPrepare);
    int32_t CalcHeight() const;
    // The height from CalcHeight, then point 2 and the box.
    void UpdateSize() override;
    void ClampFactor();

    // IKZVBarcode
    float GetBarWidth() override { return BarWidth(); }
    float GetBarHeight() override { return BarHeight(); }
    float GetPaddingX() override { return PaddingX(); }
    float GetPaddingY() override { return PaddingY(); }
    float GetBarWidthFactor() override { return fFactor; }
    TKZVHorzAlign GetHorzAlign() override { return fHorzAlign; }
    TKZVAngle GetAngle() override { return fAngle; }
    float GetFontHeight() override { return FontHeight(); }
    bool GetShowNumber() override { return fShowNumber; }
    TKZVBarType GetCodeType() override { return fCodeType; }
    QByteArray GetCCode() override { return fCCode; }
    QByteArray GetDrCode() override { return fDrCode; }
    QByteArray GetBarCode() override { return fCode; }
    QString GetFontName() override { return fFontName; }
    float DrawValue(float aValue, int32_t dpi) override { return fOwner.GetDrawValue(aValue, dpi); }
    int32_t PrintValue(float aValue, int32_t dpi) override { return fOwner.GetPrintValue(aValue, dpi); }

    // Overrides
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the area record, then the code's fields
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    // The setters of the lengths in micrometres.
    void SetBaseBarWidth(int32_t aValue);
    void SetBaseBarHeight(int32_t aValue);
    void SetBaseFontHeight(int32_t aValue);
    void SetBasePaddingX(int32_t aValue);
    void SetBasePaddingY(int32_t aValue);
    void StoreData(const QString& aValue) override;
    int16_t DataCalcKind() const override { return 2; }
    void ReadDone() override;
    // The prepared code and pattern of the stored data; sets E128Auto.
    void Prepare(QByteArray& aCode, QByteArray& aPattern);

    QByteArray fCode;
    int32_t fDistance = 0;
    bool fShowNumber = true;
    bool fCheckSum = false;
    TKZVCheckType fCheckType = TKZVCheckType::ctMod10;
    TKZVBarType fCodeType = TKZVBarType::btCODE39;
    float fFactor = 3.0f;
    TKZV128AutoType f128Auto = TKZV128AutoType::at128None;
    bool fIgnoreParentheses = false;
    QString fFontName = QStringLiteral("Arial");
    int32_t fAscent = 2716;
    int32_t fDescent = 636;
    int32_t fPosUnderline = 0;
    int32_t fLineSize = 0;
    int32_t fFontHeight = 3000;
    double fRatio = 1.0;
    QByteArray fCCode;
    QByteArray fDrCode;
    bool fIsValid = false;
};
