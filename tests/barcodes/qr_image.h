#pragma once

#include "barcodes/kzv_qrcode_byte_matrix.h"

#include <QByteArray>
#include <QImage>

#include <string>

namespace QrTest {

// 8-bit grey image of the matrix, moduleSize pixels per module, quietZone modules around it.
QImage DrawSymbol(const KZVQRCode::TByteMatrix& matrix, int moduleSize = 2, int quietZone = 4);

struct TDecoded {
    bool Valid = false;
    QByteArray Bytes;     // raw segment content
    std::string ECLevel;  // "L", "M", "Q" or "H"
};

// Reads one QR Code from a grey image with ZXing.
TDecoded DecodeSymbol(const QImage& image);

// The matrix as ASCII art: one line per row, 'X' dark, ' ' light, '?' unset.
std::string ToArt(const KZVQRCode::TByteMatrix& matrix);

}  // namespace QrTest
