#pragma once

#include "barcodes/kzv_pdf417_fields.h"
#include "legacy/zv2dcode.h"

#include <QByteArray>

// A PDF417 symbol of its code or, data-bound, of the value drawn. Rows and
// columns asked for are 0 (automatic) or 1..90 and 1..30.
class TZVPdf417 : public TZV2DCode<TZVData> {
public:
    explicit TZVPdf417(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::dePdf417; }

    // Properties
    const QByteArray& Code() const { return fCode; }
    void SetCode(const QByteArray& aValue);
    TKZVPdf417CorrectionLevel CorrectionLevel() const { return f.FCorrecLevel; }
    void SetCorrectionLevel(TKZVPdf417CorrectionLevel aValue);
    int16_t RowCount() const { return f.FRows; }
    void SetRowCount(int16_t aValue);  // clamped to 0..90
    int16_t ColCount() const { return f.FCols; }
    void SetColCount(int16_t aValue);  // clamped to 0..30
    bool Truncated() const { return fTruncated; }
    void SetTruncated(bool aValue);

    // The encoded symbol
    const TPdf417Fields& Fields() const { return f; }
    // Whether the symbol holds its error correction words.
    bool Drawable() const;
    // Symbol extent in hundredths, margins included.
    int64_t SymbolWidth() const;
    int64_t SymbolHeight() const;

    // Encoder steps over the element's codewords; a failure leaves no symbol.
    void ClearCodeWords(int32_t aLast);
    void Encode();
    void ApplyCorrectionLevel();
    void AdjustSize();

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: the symbol of the code or, printed with data, of the bound value.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;

private:
    void SetDrawnCode(const QByteArray& aValue);
    void NoSymbol();

    QByteArray fCode = "PdfCode";
    bool fTruncated = false;
    TPdf417Fields f;
};
