#pragma once

#include "barcodes/kzv_qrcode_mode.h"
#include "core/kzv_types.h"
#include "items/kzv_item_svg.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The module matrix of a two-dimensional code: Rows x Cols bytes, row after
// row, 1 dark. Empty when the item holds no symbol.
struct TKZVModules {
    int32_t Rows = 0;
    int32_t Cols = 0;
    std::vector<uint8_t> Dark;

    bool IsDark(int32_t aRow, int32_t aCol) const { return Dark[static_cast<size_t>(aRow) * Cols + aCol] != 0; }
    void Clear() { *this = {}; }
    bool operator==(const TKZVModules&) const = default;
};

// A size computed wide, kept within 32 bits.
int32_t KZVCodeSize(int64_t aValue);

// aText as a QR Code at level L; no symbol when no version holds it.
void KZVEncodeQR(const QString& aText, KZVQRCode::TQRCodeEncoding aEncoding, TKZVModules& aModules);

// One element of a code as "<rect", in millimetres, turned by aAngle about aPivot.
QString KZVSvgCodeRect(const TKZVSvgNum& aNum, QRectF aRect, TKZVAngle aAngle, QPointF aPivot, TAlphaColor aColor);
// One line per dark module, the first at aOrigin, each aWidth x aHeight.
void KZVSvgModules(QStringList& svg, const TKZVSvgNum& aNum, const TKZVModules& aModules, QPointF aOrigin, float aWidth,
                   float aHeight, TKZVAngle aAngle, QPointF aPivot, TAlphaColor aColor);
// The filled background of a code's box (millimetres), without stroke.
QString KZVSvgCodeBack(const TKZVSvgNum& aNum, const QRectF& aBox, TAlphaColor aBackColor);
