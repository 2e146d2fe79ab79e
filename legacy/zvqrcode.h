#pragma once

#include "barcodes/zvqrcode.h"
#include "legacy/zv2dcode.h"

#include <QString>
#include <vector>

// The QR encoder objects of a QR element and the modules of its last
// encoding, indexed [column][row]; none when the encoder made no matrix.
class TZVQRSymbol {
public:
    TZVQRSymbol();
    // Encodes aCode at level L; aRows and aCols become the symbol's size (0 without one).
    void Encode(const QString& aCode, ZVQRCode::TQRCodeEncoding aEncoding, int16_t& aRows, int16_t& aCols);
    const std::vector<std::vector<bool>>& Modules() const { return fData; }
    bool Dark(int32_t aRow, int32_t aCol) const { return fData[size_t(aCol)][size_t(aRow)]; }

private:
    ZVQRCode::TEncoder fEncoder;
    ZVQRCode::TErrorCorrectionLevel fLevel;
    ZVQRCode::TQRCode fQRCode;
    std::vector<std::vector<bool>> fData;
};

// A QR Code model 2 symbol of its code at level L.
class TZVQRCode : public TZV2DCode<TZVData> {
public:
    explicit TZVQRCode(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deQRCode; }

    // Properties
    const QString& Code() const { return fCode; }
    void SetCode(const QString& aValue);
    ZVQRCode::TQRCodeEncoding Encoding() const { return fEncoding; }
    void SetEncoding(ZVQRCode::TQRCodeEncoding aValue);
    const TZVQRSymbol& Symbol() const { return fSymbol; }
    const QString& DrawnCode() const { return fDCode; }

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: the symbol of the code or, printed with data, of the bound value.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;

protected:
    bool SquareModules() const override { return true; }

private:
    void Encode(const QString& aCode);

    QString fCode = QStringLiteral("QRCode");
    QString fDCode;
    ZVQRCode::TQRCodeEncoding fEncoding = ZVQRCode::TQRCodeEncoding::Automatic;
    TZVQRSymbol fSymbol;
};
