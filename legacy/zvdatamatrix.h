#pragma once

#include "barcodes/kzv_datamatrix.h"
#include "legacy/zv2dcode.h"

#include <QByteArray>
#include <vector>

// A Data Matrix ECC 200 symbol, always the smallest square that holds the
// code; the stored size and shape are kept for the record only.
class TZVDataMatrix : public TZV2DCode<TZVData> {
public:
    explicit TZVDataMatrix(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deDataMatrix; }

    // Properties
    const QByteArray& Code() const { return fCode; }
    void SetCode(const QByteArray& aValue);
    TECC200Size DMSize() const { return fDMSize; }
    TECC200Shape DMShape() const { return fDMShape; }
    // The encoded modules of the drawn code, row after row, 1 dark; empty when it cannot be encoded.
    const std::vector<uint8_t>& Modules() const { return fData; }
    const QByteArray& DrawnCode() const { return fDCode; }

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: the symbol of the code or, printed with data, of the bound value.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;

private:
    // Encodes aCode as the drawn code; data the encoder refuses leave no symbol.
    void Encode(const QByteArray& aCode);

    QByteArray fCode = "DataMatrixCode";
    QByteArray fDCode;
    TECC200Size fDMSize = TECC200Size::ecc200_Autosize;
    TECC200Shape fDMShape = TECC200Shape::ecc200_Square;
    std::vector<uint8_t> fData;
};
