/*
 * Turns an encoded bar pattern into SVG rectangles and, if wanted, the digits below them.
 * BarOrigin() finds where the unturned bars start for the angle and alignment; one pass over the
 * pattern then moves a cursor along and draws the dark bars. Bars and digits are laid out as if
 * unturned and rotated by attribute, the bars about their own origin and the digits about the
 * aligned anchor, and both land in the same frame.
 */
#include "items/kzv_svg_barcode.h"

#include "barcodes/kzv_barcode.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_code_modules.h"
#include "items/kzv_item_svg.h"
#include "platform/codepage.h"

#include <QRectF>
#include <array>

namespace {

using enum TKZVBarType;

// The bar layout's origin and the anchor's shift along the bars.
struct TBarOrigin {
    float X0, Y0, DX, DY;
};

TBarOrigin BarOrigin(TKZVAngle aAngle, TKZVHorzAlign aHorz, float aX, float aY, float aPadX, float aPadY, float aE) {
    // A justified code is placed as a left-aligned one.
    const std::array<float, 3> shift{0, aE / 2, aE};
    // The shift is 0, half or all of the extent, so the alignment's first three ordinals index the
    // table. Right-aligned at 100 with padding 2 and extent 30, the unturned bars start at 100 + 2
    // - 30 = 72.
    const float s = shift[aHorz == TKZVHorzAlign::haJustify ? 0 : static_cast<size_t>(aHorz)];
    switch (aAngle) {
        case TKZVAngle::ag90: return {aX + aPadY, aY - aPadX + s, 0, -s};
        case TKZVAngle::ag180: return {aX - aPadX + s, aY - aPadY, -s, 0};
        case TKZVAngle::ag270: return {aX - aPadY, aY + aPadX - s, 0, s};
        default: return {aX + aPadX - s, aY + aPadY, s, 0};
    }
}

// How a digit group meets its x: it ends there, is centred on it or starts from it.
enum class TTail : uint8_t { tlEnd, tlMiddle, tlStart };

}  // namespace

QString KZVSvgBarcode(IKZVBarcode& aBarcode, TAlphaColor aColor, int64_t aExtent, int32_t aDrawScale,
                      const QByteArray& aCode, const QByteArray& aPattern, float aFactor, float aX, float aY,
                      float aPadX, float aPadY, double aRatio, TKZVExportSVG aExport) {
    const TKZVSvgNum num{aExport, aFactor};
    // Micrometres at the drawing scale become millimetres: 50000 at scale 2 gives 25.
    const float extent = static_cast<float>(static_cast<double>(aExtent) / (aDrawScale * 1000.0));
    const float narrow = aBarcode.GetBarWidth();
    const float factor = aBarcode.GetBarWidthFactor();
    const float wide = narrow * factor;
    // Indexed by TKZVDrawWidth, so the order must follow its ordinals. A narrow bar of 0.5 with
    // factor 2 gives 0.5, 1, 1.5 and 2.
    const std::array<float, 4> widths{narrow, wide, wide * 3 / 2, wide * 2};
    const float height = aBarcode.GetBarHeight();
    const float guard = aBarcode.GetFontHeight() * 3 / 4;
    const float drop = height * 2 / 5;
    const TKZVAngle angle = aBarcode.GetAngle();
    const TKZVHorzAlign horz = aBarcode.GetHorzAlign();
    const TBarOrigin o = BarOrigin(angle, horz, aX, aY, aPadX, aPadY, extent);
    const QPointF pivot(o.X0, o.Y0);

    QString result;
    float cx = o.X0;
    for (const char c : aPattern) {
        TKZVDrawWidth width = TKZVDrawWidth::dw0;
        TKZVDrawBar kind = TKZVDrawBar::dbW;
        TBarcode::FillBarData(c, width, kind);
        const float w = widths[static_cast<size_t>(width)];
        float top = o.Y0, bottom = o.Y0 + height;
        // Short bars keep the common foot and lose their top: at height 10 the drop is 4. Guard
        // bars instead reach down beside the digits.
        if (kind == TKZVDrawBar::dbB2) top = bottom - drop;
        if (kind == TKZVDrawBar::dbEB) bottom += guard;
        if (kind == TKZVDrawBar::dbB || kind == TKZVDrawBar::dbB2 || kind == TKZVDrawBar::dbEB)
            result += KZVSvgCodeRect(num, QRectF(QPointF(cx, top), QPointF(cx + w, bottom)), angle, pivot, aColor);
        // Spaces draw nothing but still take their width.
        cx += w;
    }
    if (!aBarcode.GetShowNumber()) return result;

    // The aligned anchor before the paddings. BarOrigin() has the paddings already turned with the
    // angle; the digits add them unturned below and rotate about this point.
    const float m = aX - o.DX;
    const float n = aY - o.DY;
    QString transform;
    if (angle != TKZVAngle::ag0)
        transform = QStringLiteral(" transform=\"") + KZVSvgRotate(num, angle, m, n) + QStringLiteral(" \"");
    // The digits hang from the bars' foot, as the drawing puts them.
    const auto size = static_cast<float>(aBarcode.GetFontHeight() * aRatio);
    // The y and the font are the same for each group, so this part is built once.
    const QString head = QStringLiteral("\" y=\"") + num(n + aPadY + height + size * KZVSvgEmAscent) +
                         QStringLiteral("\" font-family=\"") +
                         KZVSvgFontFamily(aBarcode.GetFontName(), false, false, false) +
                         QStringLiteral("\" font-size=\"") + num(size) + QStringLiteral("\" ") + KZVSvgFillText(aColor);
    const auto text = [&](float aTextX, TTail aTail, const QByteArray& aChars) {
        QString tail;
        switch (aTail) {
            case TTail::tlEnd: tail = KZVSvgAnchor(TKZVHorzAlign::haRight) + transform; break;
            case TTail::tlMiddle: tail = KZVSvgAnchor(TKZVHorzAlign::haCenter) + transform; break;
            case TTail::tlStart: tail = transform; break;
        }
        QString chars;
        KZVSvgEscape(AnsiToString(aChars), chars);
        result += QStringLiteral("<text x=\"") + num(aTextX) + head + tail +
                  QStringLiteral(" xml:space=\"preserve\">") + chars + QStringLiteral("</text>");
    };
    // Copy(code, i, k) of the 1-based position i.
    const auto copy = [&](qsizetype i, qsizetype k) { return aCode.mid(i - 1, k); };
    const float left = m + aPadX;
    float t1 = 0, t2 = 0, t3 = 0;
    // The position helpers fill t1 to t3 with offsets from the first bar. A code shorter than its
    // type expects gives short or empty groups, as mid() stops at the end.
    switch (aBarcode.GetCodeType()) {
        case btEAN13:
            TBarcode::Ean13Pos(aPattern, narrow, factor, t1, t2);
            // The first digit stands left of the bars: 1234567890128 is split into 1, 234567 and
            // 890128.
            text(left, TTail::tlEnd, copy(1, 1));
            text(left + t1, TTail::tlMiddle, copy(2, 6));
            text(left + t2, TTail::tlMiddle, copy(8, 6));
            break;
        case btEAN8:
            TBarcode::Ean8Pos(aPattern, narrow, factor, t1, t2);
            text(left + t1, TTail::tlMiddle, copy(1, 4));
            text(left + t2, TTail::tlMiddle, copy(5, 4));
            break;
        case btUPCA:
            TBarcode::UPCAPos(aPattern, narrow, factor, t1, t2, t3);
            text(left, TTail::tlEnd, copy(1, 1));
            text(left + t1, TTail::tlMiddle, copy(2, 5));
            text(left + t2, TTail::tlMiddle, copy(7, 5));
            // The check digit starts to the right of the bars, so the split is 1, 5, 5 and 1.
            text(left + t3, TTail::tlStart, copy(12, 1));
            break;
        case btUPCE0:
            TBarcode::UPCEPos(aPattern, narrow, factor, t1, t2);
            text(left, TTail::tlEnd, copy(1, 1));
            text(left + t1, TTail::tlMiddle, copy(2, 6));
            text(left + t2, TTail::tlStart, copy(8, 1));
            break;
        // Centred from m, not from left, because the extent is that of the item's box.
        default: text(m + extent / 2, TTail::tlMiddle, aCode); break;
    }
    return result;
}
