#pragma once

#include "core/kzv_base_2ditem.h"
#include "items/kzv_item_linetype.h"

#include <QString>
#include <cstdint>

// A package: a framed rectangle showing a box of the three dimensions
// SizeWidth, SizeLength and SizeHeight (plain numbers of the package, which do
// not size the item), drawn as a wire frame or solid faces in isometric view
// (flat as a rectangle when the height is 0), with or without a list of the
// named dimensions in its left 35 %. The renderer's CalcSize measures the two
// fonts ("Arial" at FontHeightSize and FontHeightBox) into the fields below.
class TKZVBasePackage : public TKZVLineTyped<TKZV2DItem>, public IKZVWidthHeight, public IKZVRadio {
public:
    // Lifecycle
    TKZVBasePackage(TKZVItemHost& aOwner, bool aPreview);
    TKZVBasePackage(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // The package
    float SizeWidth() const { return fWidth; }
    void SetSizeWidth(float aValue) { Change(fWidth, aValue, 0, TKZVNotify::ntChanged); }
    float SizeLength() const { return fLength; }
    void SetSizeLength(float aValue) { Change(fLength, aValue, 0, TKZVNotify::ntChanged); }
    float SizeHeight() const { return fHeight; }
    void SetSizeHeight(float aValue) { Change(fHeight, aValue, 0, TKZVNotify::ntChanged); }
    // The number picture of the values; empty means "0".
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { Change(fFormat, aValue, 0, TKZVNotify::ntChanged); }
    const QString& NameWidth() const { return fNameWidth; }
    void SetNameWidth(const QString& aValue) { Change(fNameWidth, aValue, 0, TKZVNotify::ntChanged); }
    const QString& NameLength() const { return fNameLength; }
    void SetNameLength(const QString& aValue) { Change(fNameLength, aValue, 0, TKZVNotify::ntChanged); }
    const QString& NameHeight() const { return fNameHeight; }
    void SetNameHeight(const QString& aValue) { Change(fNameHeight, aValue, 0, TKZVNotify::ntChanged); }
    TKZVPackageStyle Style() const { return fStyle; }
    void SetStyle(TKZVPackageStyle aValue) { Change(fStyle, aValue, 0, TKZVNotify::ntChanged); }

    // Frame and texts
    // Display unit, at most half the height; no lower limit.
    float Radio() const;
    void SetRadio(float aValue) override;
    float RadioMM() const;  // millimetres of the drawing
    float GetRadio() override { return Radio(); }
    int32_t GetBaseRadio() override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override;
    TAlphaColor BoxColor() const { return fBoxColor; }
    void SetBoxColor(TAlphaColor aValue);
    TAlphaColor FontColor() const { return fFontColor; }
    void SetFontColor(TAlphaColor aValue);
    // Millimetres, at least 1.
    float FontHeightSize() const { return static_cast<float>(fFontHSizes) / 1000.0f; }
    void SetFontHeightSize(float aValue);
    float FontHeightBox() const { return static_cast<float>(fFontHBox) / 1000.0f; }
    void SetFontHeightBox(float aValue);

    // Measured font metrics (micrometres) and font-size factors
    int32_t AscSizes() const { return fAscSizes; }
    int32_t DesSizes() const { return fDesSizes; }
    int32_t AscBox() const { return fAscBox; }
    int32_t DesBox() const { return fDesBox; }
    double RatioSizes() const { return fRatioSizes; }
    double RatioBox() const { return fRatioBox; }

    // IKZVWidthHeight
    float GetWidth() override { return Width(); }
    float GetHeight() override { return Height(); }
    void SetWidth(float aValue) override { TKZV2DItem::SetWidth(aValue); }
    void SetHeight(float aValue) override { TKZV2DItem::SetHeight(aValue); }

    // Overrides
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool SnapPoint(int32_t, TKZVSnap, int64_t, int64_t, TKZVRef&) override { return false; }
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    TKZVBase CenterPoint() override { return BoundsCenter(); }
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the 2D record, then the package's fields
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    // A font height in micrometres, at least 1 mm.
    void SetBaseFontHeight(int32_t& aField, int32_t aValue);
    // A value as its text: the number picture, escaped for SVG.
    QString ValueText(float aValue) const;

    int32_t fRadio = 0;
    TKZVPackageStyle fStyle = TKZVPackageStyle::poSolidDim;
    float fWidth = 50;
    float fLength = 40;
    float fHeight = 0;
    QString fFormat = QStringLiteral("0 mm");
    QString fNameWidth = QStringLiteral("width");
    QString fNameLength = QStringLiteral("lenght");
    QString fNameHeight = QStringLiteral("height");
    TAlphaColor fFontColor = 0xFF000000;
    TAlphaColor fBoxColor = 0xFF808080;
    // Measured by the renderer; neither written nor read.
    int32_t fAscSizes = 0;
    int32_t fDesSizes = 0;
    int32_t fFontHSizes = 4000;
    double fRatioSizes = 1.0;
    int32_t fAscBox = 0;
    int32_t fDesBox = 0;
    int32_t fFontHBox = 2500;
    double fRatioBox = 1.0;
};
