#pragma once

#include "barcodes/kzv_datamatrix.h"
#include "items/kzv_matrix_code.h"

#include <QByteArray>

// A Data Matrix ECC 200 symbol of the bytes of its 8-bit text, the smallest
// square symbol that holds them. When none does, the item holds no symbol:
// it is the size of its paddings and writes only its background.
class TKZVBaseDataMatrix : public TKZVModuleCode {
public:
    // Lifecycle: a new item is encoded and sized at once
    TKZVBaseDataMatrix(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseDataMatrix(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Data: 8-bit text; a new text is encoded by the next size calculation
    const QByteArray& Code() const { return fCode; }
    void SetCode(const QByteArray& aValue);
    // Kept in the records; every encoding asks for the smallest square symbol.
    TECC200Size DMSize() const { return fDMSize; }
    void SetDMSize(TECC200Size aValue) { Change(fDMSize, aValue, 0, TKZVNotify::ntChanged); }
    TECC200Shape DMShape() const { return fDMShape; }
    void SetDMShape(TECC200Shape aValue) { Change(fDMShape, aValue, 0, TKZVNotify::ntChanged); }

    // Encodes the text and resizes.
    void Encode();

    // Records: the area record, then the code's fields
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    TKZVModuleLimits Limits() const override { return {190, 190, false}; }
    void AddCodeRows(TJson& jA) override;
    void StoreData(const QString& aValue) override;
    void ReadDone() override;

private:
    void SetDefaults();

    QByteArray fCode = QByteArrayLiteral("DMatrix");
    TECC200Size fDMSize = TECC200Size::ecc200_Autosize;
    TECC200Shape fDMShape = TECC200Shape::ecc200_Square;
};
