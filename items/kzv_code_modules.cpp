/*
 * Turns text into a grid of QR modules and writes code symbols as SVG rectangles. KZVEncodeQR
 * copies the encoder's matrix into a flat row-by-row list, which KZVSvgModules walks to write one
 * rectangle for each dark module. Rotation is worked into the coordinates, so the elements carry
 * no transform.
 */
#include "items/kzv_code_modules.h"

#include "barcodes/kzv_qrcode.h"
#include "barcodes/kzv_qrcode_encoder.h"
#include "core/kzv_utils_draw2d.h"

#include <algorithm>
#include <limits>

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative size.
int32_t KZVCodeSize(int64_t aValue) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(aValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void KZVEncodeQR(const QString& aText, KZVQRCode::TQRCodeEncoding aEncoding, TKZVModules& aModules) {
    KZVQRCode::TEncoder encoder;
    KZVQRCode::TQRCode code;
    encoder.Encode(aText, static_cast<int>(aEncoding), KZVQRCode::TErrorCorrectionLevel(), code);
    // Cleared before the error check, so a failed encoding leaves an empty grid and not the
    // previous symbol.
    aModules.Clear();
    const KZVQRCode::TByteMatrix* matrix = code.Matrix();
    if (encoder.EncoderError() || !matrix) return;
    aModules.Rows = matrix->Height();
    aModules.Cols = matrix->Width();
    // Rows follow one another: in a 21 by 21 symbol, row 2, column 3 is entry 2 * 21 + 3 = 45 of
    // 441.
    aModules.Dark.reserve(static_cast<size_t>(aModules.Rows) * aModules.Cols);
    for (int y = 0; y < aModules.Rows; ++y)
        for (int x = 0; x < aModules.Cols; ++x) aModules.Dark.push_back(matrix->Get(x, y) == 1 ? 1 : 0);
}

namespace {

// "<rect" with the box, open for its fill.
QString RectOpen(const TKZVSvgNum& aNum, const QRectF& aRect) {
    return QStringLiteral("<rect x=\"") + aNum(static_cast<float>(aRect.left())) + QStringLiteral("\" y=\"") +
           aNum(static_cast<float>(aRect.top())) + QStringLiteral("\" width=\"") +
           aNum(static_cast<float>(aRect.width())) + QStringLiteral("\" height=\"") +
           aNum(static_cast<float>(aRect.height())) + QStringLiteral("\" ");
}

}  // namespace

QString KZVSvgCodeRect(const TKZVSvgNum& aNum, QRectF aRect, TKZVAngle aAngle, QPointF aPivot, TAlphaColor aColor) {
    // The rectangle is a by-value copy, so turning it in place leaves the caller's untouched.
    if (aAngle != TKZVAngle::ag0) TDraw2D::Rotate(aRect, aPivot, aAngle);
    return RectOpen(aNum, aRect) + KZVSvgFillText(aColor) + QStringLiteral("/>");
}

void KZVSvgModules(QStringList& svg, const TKZVSvgNum& aNum, const TKZVModules& aModules, QPointF aOrigin, float aWidth,
                   float aHeight, TKZVAngle aAngle, QPointF aPivot, TAlphaColor aColor) {
    // Each position is computed from its index, so rounding does not add up along a row: origin
    // 10, width 0.3 and column 4 give 11.2. All modules turn about the same pivot, which keeps the
    // grid together.
    for (int32_t r = 0; r < aModules.Rows; ++r)
        for (int32_t c = 0; c < aModules.Cols; ++c)
            if (aModules.IsDark(r, c))
                svg.append(KZVSvgCodeRect(aNum,
                                          QRectF(aOrigin.x() + c * static_cast<double>(aWidth),
                                                 aOrigin.y() + r * static_cast<double>(aHeight), aWidth, aHeight),
                                          aAngle, aPivot, aColor));
}

// Takes no angle, so the box must already be turned. Append it before the modules, or it will be
// painted over them.
QString KZVSvgCodeBack(const TKZVSvgNum& aNum, const QRectF& aBox, TAlphaColor aBackColor) {
    return RectOpen(aNum, aBox) + KZVSvgFillText(aBackColor) + QStringLiteral(" stroke-width=\"0\"/>");
}
