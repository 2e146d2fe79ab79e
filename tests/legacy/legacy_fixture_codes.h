#pragma once

#include "tests/legacy/legacy_fixture.h"

// Records of the code elements, byte by byte as their tables lay them out.
namespace fixture {

struct Bar {
    QByteArray Code = "88888";
    uint8_t CodeType = 4;                                                   // CODE39
    int32_t BarWidth = 30, BHeight = 1000, Distance = 0, FontHeight = 300;  // BHeight from version 18
    bool ShowNumber = true;
    int32_t LeftMargin = 300, TopMargin = 0;
    bool Checksum = false;  // from version 20, with Factor and CheckType
    int32_t Factor = 300;
    uint8_t CheckType = 1;
};

struct PolyPart {
    int32_t Color = 0xFFFFFF;
    bool Bold = false, Italic = false, Underline = false, AddPar = true, Transparent = true, Database = false;
    int32_t FontHeight = 400, FontColor = 0;
    QString Text;  // 8-bit before version 19
    QByteArray FontName = "Arial", FieldName, Format, IA;
};

struct Poly {
    uint8_t TextAlign = 3;
    bool IsBarcode = false;
    uint8_t CodeType = 11;  // EAN128C
    int32_t BarWidth = 30, BHeight = 1000, Distance = 0;
    bool ShowNumber = true;
    int32_t LeftMargin = 300, TopMargin = 0;
    bool Checksum = false;  // from version 20, with Factor and CheckType
    int32_t Factor = 200;
    uint8_t CheckType = 1;
    std::vector<PolyPart> Parts;
};

// Module width, row height, margins and ratio of a 2D code.
struct Sizes {
    int32_t BarWidth = 30, BHeight = 30, LeftMargin = 300, TopMargin = 0, Ratio = 0;
};

struct QrPart {
    bool AddPar = true, Database = false;
    QString Text;
    QByteArray FieldName, Format, IA;
};

void BarCode(Writer& aW, const Common& aCommon, const Data& aData, const Bar& aBar);
void PolyText(Writer& aW, const Common& aCommon, const Poly& aPoly);
void Pdf417(Writer& aW, const Common& aCommon, const Data& aData, const QByteArray& aCode, uint8_t aLevel,
            const Sizes& aSizes, int16_t aCols, int16_t aRows, bool aTruncated);
void DataMatrix(Writer& aW, const Common& aCommon, const Data& aData, const QByteArray& aCode, uint8_t aSize,
                uint8_t aShape, const Sizes& aSizes);
void QRCode(Writer& aW, const Common& aCommon, const Data& aData, const QString& aCode, uint8_t aEncoding,
            const Sizes& aSizes);
void QRCodePoly(Writer& aW, const Common& aCommon, const QString& aCode, uint8_t aEncoding, const Sizes& aSizes,
                const std::vector<QrPart>& aParts);

}  // namespace fixture
