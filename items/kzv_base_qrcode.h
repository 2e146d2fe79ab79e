#pragma once

#include "barcodes/kzv_qrcode_mode.h"
#include "items/kzv_matrix_code.h"

#include <QString>

// A QR Code model 2 symbol of its text at level L, in the smallest version
// that holds it. When no version does, the item holds no symbol: it is the
// size of its paddings and writes only its background.
class TKZVBaseQRCode : public TKZVModuleCode {
public:
    // Lifecycle: a new item is encoded and sized at once
    TKZVBaseQRCode(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseQRCode(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Data: stored with its acute vowels made plain; encoded by the next size calculation
    const QString& Code() const { return fCode; }
    void SetCode(const QString& aValue);
    // The data mode; a new one encodes at once.
    KZVQRCode::TQRCodeEncoding Encoding() const { return fEncoding; }
    void SetEncoding(KZVQRCode::TQRCodeEncoding aValue);

    // Encodes the text and resizes.
    void Encode();

    // Records: the area record, then the code's fields
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    TKZVModuleLimits Limits() const override { return {190, 190, true}; }
    void AddCodeRows(TJson& jA) override;
    void StoreData(const QString& aValue) override;
    void ReadDone() override;

private:
    void SetDefaults();

    QString fCode = QStringLiteral("QR");
    KZVQRCode::TQRCodeEncoding fEncoding = KZVQRCode::TQRCodeEncoding::Automatic;
};
