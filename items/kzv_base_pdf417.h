#pragma once

#include "barcodes/kzv_pdf417_fields.h"
#include "items/kzv_matrix_code.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <functional>

// A PDF417 symbol of the bytes 32 to 126 of its 8-bit text: rows of code
// words between start and stop patterns, with row indicators. The item keeps
// the code words of its last encoding; text, rows, columns and level change
// the symbol only through Encode (the renderer's size calculation runs it for
// a new text). When the text has no byte to encode or its words fit no symbol
// of 30 columns by 90 rows, the item holds no symbol: it is one column by
// three rows in size and writes no bars.
// The dark elements of a symbol, unturned from aOrigin, each module aBw x aBh:
// start, stop and each row's indicators and words. Nothing without a symbol.
void KZVPdf417Bars(const TPdf417Fields& aPdf, bool aTruncated, QPointF aOrigin, double aBw, double aBh,
                   const std::function<void(const QRectF&)>& aDark);

class TKZVBasePDF417 : public TKZVMatrixCode {
public:
    // Lifecycle: a new item is encoded and sized at once
    TKZVBasePDF417(TKZVItemHost& aOwner, bool aPreview);
    TKZVBasePDF417(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Data: 8-bit text
    const QByteArray& Code() const { return fPdf.FDCode; }
    void SetCode(const QByteArray& aValue);

    // The symbol asked for; each encodes again
    TKZVPdf417CorrectionLevel CorrectionLevel() const { return fPdf.FCorrecLevel; }
    void SetCorrectionLevel(TKZVPdf417CorrectionLevel aValue);
    // 0 is automatic; rows 0..90, columns 0..30.
    int16_t RowCount() const { return fPdf.FRows; }
    void SetRowCount(int16_t aValue);
    int16_t ColCount() const { return fPdf.FCols; }
    void SetColCount(int16_t aValue);
    // Compact PDF417: no right row indicator, a one-module stop; the size follows at the next encoding.
    bool Truncated() const { return fTruncated; }
    void SetTruncated(bool aValue) { Change(fTruncated, aValue, 0, TKZVNotify::ntChanged); }

    // The symbol of the last encoding
    bool HasSymbol() const { return fPdf.FXCount > 0 && fPdf.FYCount > 0; }
    uint16_t XCount() const { return fPdf.FXCount; }
    uint16_t YCount() const { return fPdf.FYCount; }
    int32_t ErrorLevel() const { return fPdf.FErrorLevel; }
    int32_t NumErrorCWords() const { return fPdf.FNumErrorCWords; }
    int32_t UsedCWords() const { return fPdf.FUsedCWords; }
    const TCodeWords& CodeWords() const { return fPdf.FCodeWords; }
    const TPdf417Fields& Fields() const { return fPdf; }
    // Encodes the text, lays the words out and resizes.
    void Encode();
    int32_t CalcWidth() const override;
    int32_t CalcHeight() const override;

    // Records: the area record, then the code's fields
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    TKZVModuleLimits Limits() const override { return {200, 260, true}; }
    void WriteSymbol(QStringList& svg, const TKZVSvgNum& aNum, QPointF aOrigin, QPointF aPivot) override;
    void AddCodeRows(TJson& jA) override;
    void StoreData(const QString& aValue) override;
    void ReadDone() override;

private:
    void SetDefaults();

    TPdf417Fields fPdf;
    bool fTruncated = false;
};
