#pragma once

#include "barcodes/kzv_qrcode_mode.h"
#include "core/kzv_base_item.h"
#include "items/kzv_code_modules.h"
#include "items/kzv_data_poly.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// A list of runs whose result texts, joined, are shown in one of three modes:
// side by side as text (poText), as a linear barcode with the first run's
// font for its number (poBarcode), or as a QR Code (poQR). Anchored at point
// 1 like a text; point 2 follows from the measured runs or the code. The
// renderer measures the runs (or the first run's font) and then calls CalcCode.
class TKZVBasePoly : public TKZVBaseItem,
                     public IKZVBarcode,
                     public IKZVBack,
                     public IKZVAngle,
                     public IKZVRadio,
                     public IKZVAlign,
                     public IKZVPadding {
public:
    // Lifecycle: no frame, no runs
    TKZVBasePoly(TKZVItemHost& aOwner, bool aPreview);
    TKZVBasePoly(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);
    ~TKZVBasePoly() override;

    // Runs, counted from 1
    int32_t ItemCount() const { return static_cast<int32_t>(fItems.size()); }
    // Null for 0 or above the count; a negative index raises EArgumentOutOfRangeException.
    TKZVDataPoly* GetItem(int32_t Index) const;
    // A run at the end with the text and the field as given (unbound until its
    // Field is set), in the font of the first run.
    TKZVDataPoly& AddElement(const QString& aText, const QString& aField);
    // Raises EArgumentOutOfRangeException outside 1..ItemCount.
    void Remove(int32_t aIndex);
    // Swaps the runs at list positions aIndex1 and aIndex2, counted from 0.
    void Exchange(int32_t aIndex1, int32_t aIndex2);
    // The runs' result texts, joined.
    QString GetResText() const;
    // The data value of a bound run: the label's own data, or a detail.
    QString RunValue(const TKZVDataPoly& aRun) const;

    // Mode and data source
    TKZVPolyType PolyType() const { return fType; }
    void SetPolyType(TKZVPolyType aValue);
    // The data source without its marker ("¬" the label's dataset, ":" a detail); GetSymData with it.
    QString Data() const { return fData.mid(1); }
    const QString& GetSymData() const { return fData; }
    void SetData(const QString& aValue) { Change(fData, aValue, 0, TKZVNotify::ntChanged); }

    // Placement (IKZVPadding, IKZVAlign, IKZVAngle); paddings in millimetres
    float PaddingX() const { return static_cast<float>(fPaddingX) / 1000.0f; }
    float PaddingY() const { return static_cast<float>(fPaddingY) / 1000.0f; }
    float GetPaddingX() override { return PaddingX(); }
    float GetPaddingY() override { return PaddingY(); }
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;
    TKZVHorzAlign HorzAlign() const { return fHorzAlign; }
    TKZVVertAlign VertAlign() const { return fVertAlign; }
    TKZVHorzAlign GetHorzAlign() override { return fHorzAlign; }
    TKZVVertAlign GetVertAlign() override { return fVertAlign; }
    void SetHorzAlign(TKZVHorzAlign aValue) override;
    // Always vaTop in poBarcode.
    void SetVertAlign(TKZVVertAlign aValue) override;
    TKZVAngle GetAngle() override { return fAngle; }
    void SetAngle(TKZVAngle aValue) override;

    // Frame corners (IKZVRadio): at most half the tallest measured run
    float Radio() const { return fOwner.GetVal(fRadio, false); }
    float GetRadio() override { return Radio(); }
    int32_t GetBaseRadio() override { return fRadio; }
    float GetRadioMM() const { return static_cast<float>(fRadio) / 1000.0f; }
    void SetRadio(float aValue) override;
    void SetBaseRadio(int32_t aValue) override { SetRadioBase(aValue); }
    void SetRadioBase(int32_t aValue);

    // Background (IKZVBack); the setters record commands
    TAlphaColor BackColor() const { return fBackColor; }
    TAlphaColor GetBackColor() override { return fBackColor; }
    void SetBackColor(TAlphaColor aValue) override;
    bool Filled() const { return fFill; }
    bool GetFilled() override { return fFill; }
    void SetFilled(bool aValue) override;

    // The codes: bars or modules in millimetres
    float BarWidth() const { return static_cast<float>(fBarWidth) / 1000.0f; }
    void SetBarWidth(float aValue);
    float BarHeight() const { return static_cast<float>(fBarHeight) / 1000.0f; }
    void SetBarHeight(float aValue);
    // Wide : narrow in poBarcode, module height : width in poQR.
    float BarWidthFactor() const { return fFactor; }
    void SetBarWidthFactor(float aValue);
    float Distance() const { return static_cast<float>(fDistance) / 1000.0f; }
    void SetDistance(float aValue);
    // The three below store only: the code follows at the next measurement.
    bool ShowNumber() const { return fShowNumber; }
    void SetShowNumber(bool aValue) { Change(fShowNumber, aValue, 0, TKZVNotify::ntChanged); }
    bool Checksum() const { return fCheckSum; }
    void SetChecksum(bool aValue) { Change(fCheckSum, aValue, 0, TKZVNotify::ntChanged); }
    TKZVBarType CodeType() const { return fCodeType; }
    // Keeps the factor in the symbology's limits, as a new mode does.
    void SetCodeType(TKZVBarType aValue);
    TKZVCheckType CheckType() const { return fCheckType; }
    TKZV128AutoType E128Auto() const { return f128Auto; }
    void SetE128Auto(TKZV128AutoType aValue) { Change(f128Auto, aValue, 0, TKZVNotify::ntChanged); }
    // Encodes the QR matrix again, in every mode.
    KZVQRCode::TQRCodeEncoding Encoding() const { return fEncoding; }
    void SetEncoding(KZVQRCode::TQRCodeEncoding aValue);
    const QByteArray& BarCode() const { return fCode; }

    // The code of the last measurement
    bool IsValid() const { return fIsValid; }
    const QByteArray& CCode() const { return fCCode; }
    const QByteArray& DrCode() const { return fDrCode; }
    const TKZVModules& Modules() const { return fModules; }
    int32_t BarCodeWidth() const { return fBarCodeWidth; }
    int32_t BarCodeHeight() const { return fBarCodeHeight; }
    double Ratio() const { return fRatio; }

    // The font-free half of the renderer's size calculation, after it measured
    // the runs (poText) or the first run's font (poBarcode).
    void CalcCode();
    // poBarcode: the joined result texts as 8-bit text; empty in the other modes.
    void UpdateCode();
    // The code's width and height with the paddings, stored and returned.
    int32_t CalcCodeWidth(const QByteArray& aPattern, bool aEncode, int16_t aCols);
    int32_t CalcCodeHeight(int16_t aRows);
    // Point 2 from the code's size (code modes); the box in every mode.
    void SizeToCode();
    // The QR matrix of the result texts; no matrix when no version holds them.
    void EncodeQR();
    // The factor's limits in the current mode.
    void ClampFactor();
    // aFactor as the symbology keeps it.
    float FactorIn(float aFactor) const;

    // IKZVBarcode
    float GetBarWidth() override { return BarWidth(); }
    float GetBarHeight() override { return BarHeight(); }
    float GetBarWidthFactor() override { return fFactor; }
    // The first run's font, Arial at 3 mm without runs.
    float GetFontHeight() override;
    bool GetShowNumber() override { return fShowNumber; }
    TKZVBarType GetCodeType() override { return fCodeType; }
    QByteArray GetCCode() override { return fCCode; }
    QByteArray GetDrCode() override { return fDrCode; }
    QByteArray GetBarCode() override;
    QString GetFontName() override;
    float DrawValue(float aValue, int32_t dpi) override { return fOwner.GetDrawValue(aValue, dpi); }
    int32_t PrintValue(float aValue, int32_t dpi) override { return fOwner.GetPrintValue(aValue, dpi); }

    // Overrides
    float GetRefX() override;
    float GetRefY() override;
    bool IsData() override;
    void DataBindings(std::vector<std::pair<TKZVFillType, QString>>& aList) override;
    void UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;  // colour 2, flag 1
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CalcBounds() override;
    TKZVShapes Shape() const override { return {TKZVShape::shKeepsCorners, TKZVShape::shExtentBounds}; }
    void UpdateData(bool aFlag) override;
    void CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt) override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the base record, then the poly-text's fields and its runs
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    // The setters of the lengths in micrometres.
    void SetBasePaddingX(int32_t aValue);
    void SetBasePaddingY(int32_t aValue);
    void SetBaseBarWidth(int32_t aValue);
    void SetBaseBarHeight(int32_t aValue);
    // After a read: the QR matrix and the factor's limits.
    void ReadDone() override;

    std::vector<std::unique_ptr<TKZVDataPoly>> fItems;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    TKZVHorzAlign fHorzAlign = TKZVHorzAlign::haLeft;
    TKZVVertAlign fVertAlign = TKZVVertAlign::vaTop;
    QString fData;
    TKZVPolyType fType = TKZVPolyType::poText;
    int32_t fBarWidth = 300;
    int32_t fDistance = 0;
    int32_t fBarHeight = 10000;
    int32_t fRadio = 0;
    bool fShowNumber = true;
    bool fCheckSum = false;
    TKZVCheckType fCheckType = TKZVCheckType::ctMod10;
    TKZVBarType fCodeType = TKZVBarType::btCODE39;
    float fFactor = 3.0f;
    TKZV128AutoType f128Auto = TKZV128AutoType::at128None;
    TAlphaColor fBackColor = 0xFFFFFFFF;
    bool fFill = true;
    QByteArray fCode;
    QByteArray fCCode;
    QByteArray fDrCode;
    int16_t fRows = 0;
    int16_t fCols = 0;
    KZVQRCode::TQRCodeEncoding fEncoding = KZVQRCode::TQRCodeEncoding::Automatic;
    TKZVModules fModules;
    bool fIsValid = false;
    int32_t fBarCodeWidth = 0;
    int32_t fBarCodeHeight = 0;
    double fRatio = 1.0;

private:
    void SetDefaults();
    // Resizes after a padding or module change, as the mode asks.
    void ResizeCode(bool aWidth);
};
