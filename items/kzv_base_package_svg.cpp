/*
 * Draws the package as SVG: a frame, an optional list of named dimensions on the left, and the box
 * with its captions in the remaining area. TPackageView carries the isometric case, and its Fit
 * has to succeed before PX and PY give usable positions. The box is placed in micrometres and
 * turned into millimetres when its elements are written. The font metrics must have been measured
 * beforehand, since line spacing, baselines and margins come from them.
 */
#include "core/kzv_round.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_package.h"
#include "items/kzv_item_svg.h"
#include "platform/format.h"

#include <cmath>
#include <numbers>

QString TKZVBasePackage::ValueText(float aValue) const {
    QString text;
    // Escaping comes after formatting, because the format may carry literal text of its own, as "0
    // mm" does, and that text has to be legal in SVG too.
    KZVSvgEscape(FormatFloat(fFormat.isEmpty() ? QStringLiteral("0") : fFormat, aValue), text);
    return text;
}

namespace {

// The isometric projection of the box corners (w, l, h) in micrometres,
// fitted into an area and centred on it.
struct TPackageView {
    // W, L and H are the package's plain numbers; K scales them to micrometres, and (X0, Y0) is
    // where corner (0, 0, 0) lands. Until Fit has run, K is 1 and the origin is 0.
    double W, L, H;
    double X0 = 0, Y0 = 0, K = 1;

    float PX(double w, double l) const { return static_cast<float>(X0 + std::cos(std::numbers::pi / 6) * (w - l) * K); }
    // Y grows downwards: w and l move a point up the page and h moves it down, so for positive
    // sizes h = 0 is the top face and h = H the bottom one. With K = 1, (50, 40, 0) lies 45 above
    // Y0 and (0, 0, 30) lies 30 below it.
    float PY(double w, double l, double h) const {
        return static_cast<float>(Y0 - (std::sin(std::numbers::pi / 6) * (w + l) * K - h * K));
    }
    // False when the box or the area has no extent.
    bool Fit(const TKZVRect& aArea) {
        X0 = static_cast<double>(aArea.Left + aArea.GetWidth() / 2);
        Y0 = static_cast<double>(aArea.Top + aArea.GetHeight() / 2);
        K = 1;
        // The extent at K = 1, taken from the outermost corners: W 50, L 40 and H 30 measure about
        // 77.9 by 75.
        const double width = PX(W, 0) - PX(0, L), height = PY(0, 0, H) - PY(W, L, 0);
        // Written as a negation so that NaN, for which both comparisons are false, is rejected as
        // well.
        if (!(width > 0 && height > 0)) return false;
        // The smaller ratio keeps the proportions and lets both directions fit: for that box in an
        // area of 30000 by 30000 the ratios are about 385 and 400, and 385 is taken.
        K = std::min(static_cast<double>(aArea.GetWidth()) / width, static_cast<double>(aArea.GetHeight()) / height);
        if (!std::isfinite(K) || K <= 0) return false;
        const float left = PX(0, L), top = PY(W, L, 0), right = PX(W, 0), bottom = PY(0, 0, H);
        // Corner (0, 0, 0) is not the middle of the drawing, so the origin moves by the distance
        // between the two centres. With the same box and X0 at 50000, the drawing spans about
        // 36667 to 66667, its middle is 51667, and X0 becomes 48333.
        X0 += X0 - static_cast<double>(KZVRound((right - left) / 2 + left));
        Y0 += Y0 - static_cast<double>(KZVRound((bottom - top) / 2 + top));
        return true;
    }
};

}  // namespace

// Every length in millimetres of the drawing.
void TKZVBasePackage::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                               bool attrID) {
    const TKZVSvgNum c{ExportType, Factor};
    const auto mm = [this](double aBase) { return BaseToMM(KZVRound(aBase)); };
    const auto stroke = [](TAlphaColor aColor) {
        QString text;
        KZVSvgStroke(aColor, text);
        return text;
    };
    QString pen, thin, dash;
    KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, pen, PenWidth(), Factor);
    KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, thin, 0.1f, Factor);
    KZVSvgDashArray(fLineType, dash);
    const TKZVRect& bounds = fBoundsRect;
    const float left = BaseToMM(bounds.Left), top = BaseToMM(bounds.Top);

    const QString corner = fRadio != 0 ? QStringLiteral(" rx=\"") + c(RadioMM()) + QStringLiteral("\" ") : QString();
    const QString fill = fFill ? KZVSvgFillText(fBackColor) + u' ' : QStringLiteral(" fill=\"none\" ");
    svg.append(QStringLiteral("<rect") + SvgID(attrID) + QStringLiteral(" x=\"") + c(left) + QStringLiteral("\" y=\"") +
               c(top) + QStringLiteral("\" width=\"") + c(WidthMM()) + QStringLiteral("\" height=\"") + c(HeightMM()) +
               QStringLiteral("\" ") + corner + fill + stroke(fColor) + QStringLiteral(" stroke-width=\"") + pen +
               u'"' + dash + QStringLiteral("/>"));

    const QString arial = KZVSvgFontFamily(QStringLiteral("Arial"), false, false, false);
    // Each text hangs from (x, y), or stands on it when aOnTop, by the measured metrics of its
    // font (the list's or the captions'); a turned one about (x, y).
    const auto text = [&](float x, float y, bool aList, TKZVHorzAlign aAlign, const QString& value,
                          bool aTurned = false, bool aOnTop = false) {
        const float size = aList ? FontHeightSize() * static_cast<float>(fRatioSizes)
                                 : FontHeightBox() * static_cast<float>(fRatioBox);
        const float baseline =
            y + KZVSvgBaselineShift(aOnTop ? TKZVVertAlign::vaBottom : TKZVVertAlign::vaTop,
                                    KZVBaseToMM(aList ? fAscSizes : fAscBox), KZVBaseToMM(aList ? fDesSizes : fDesBox));
        // The turn is about the anchor (x, y), not the shifted baseline, so the baseline shift
        // turns along with the text.
        const QString turn =
            aTurned ? QStringLiteral(" transform=\"rotate(-90 ") + c(x) + u' ' + c(y) + QStringLiteral(")\"")
                    : QString();
        svg.append(QStringLiteral("<text x=\"") + c(x) + QStringLiteral("\" y=\"") + c(baseline) +
                   QStringLiteral("\" font-family=\"") + arial + QStringLiteral("\" font-size=\"") + c(size) +
                   QStringLiteral("\" ") + KZVSvgFillText(fFontColor) + turn + KZVSvgAnchor(aAlign) +
                   QStringLiteral(" xml:space=\"preserve\">") + value + QStringLiteral("</text>"));
    };
    using enum TKZVHorzAlign;
    QString nameWidth, nameLength, nameHeight;
    KZVSvgEscape(fNameWidth, nameWidth);
    KZVSvgEscape(fNameLength, nameLength);
    KZVSvgEscape(fNameHeight, nameHeight);

    const bool listed = fStyle == TKZVPackageStyle::psWireFrameDim || fStyle == TKZVPackageStyle::poSolidDim;
    const int64_t listWidth = KZVRound(static_cast<double>(bounds.GetWidth()) * 0.35);
    if (listed) {
        const float nx = left + BaseToMM(2000), vx = left + BaseToMM(listWidth);
        const float y0 = top + BaseToMM(KZVRound(static_cast<double>(bounds.GetHeight()) * 0.5));
        // The height of one list line. Entries hang from their y, so with a package height six
        // lines cover y0 - 3d to y0 + 3d, and without one four lines cover y0 - 2d to y0 + 2d;
        // either way the list is centred on y0.
        const float d = BaseToMM(int64_t{fAscSizes} + fDesSizes);
        if (fHeight != 0) {
            text(vx, y0, true, haRight, ValueText(fLength));
            text(nx, y0 - d, true, haLeft, nameLength);
            text(vx, y0 - 2 * d, true, haRight, ValueText(fWidth));
            text(nx, y0 - 3 * d, true, haLeft, nameWidth);
            text(nx, y0 + d, true, haLeft, nameHeight);
            text(vx, y0 + 2 * d, true, haRight, ValueText(fHeight));
        } else {
            text(nx, y0, true, haLeft, nameLength);
            text(vx, y0 + d, true, haRight, ValueText(fLength));
            text(nx, y0 - 2 * d, true, haLeft, nameWidth);
            text(vx, y0 - d, true, haRight, ValueText(fWidth));
        }
    }

    TKZVRect area = bounds;
    if (listed) area.Left += listWidth;
    // One caption line plus 2 mm on each side, because the captions are placed outside the box or
    // rectangle.
    const int64_t margin = int64_t{fAscBox} + fDesBox + 2000;
    area = TKZVRect::Create(area.Left + margin, area.Top + margin, area.Right - margin, area.Bottom - margin);
    // With no room left for a box, the frame and the list already appended stay as the whole
    // drawing.
    if (area.GetWidth() <= 0 || area.GetHeight() <= 0) return;
    const bool solid = fStyle == TKZVPackageStyle::poSolidNoDim || fStyle == TKZVPackageStyle::poSolidDim;

    if (fHeight != 0) {
        TPackageView view{fWidth, fLength, fHeight};
        if (!view.Fit(area)) return;
        const double W = fWidth, L = fLength, H = fHeight;
        struct TCorner {
            double w, l, h;
        };
        const auto point = [&](const TCorner& p) {
            return c(mm(view.PX(p.w, p.l))) + u',' + c(mm(view.PY(p.w, p.l, p.h)));
        };
        if (solid) {
            // Only the three faces towards the viewer, h = 0, w = 0 and l = 0, which share corner
            // (0, 0, 0), so no hidden face has to be painted over. The corners go round each face;
            // in another order the polygon would cross itself.
            const TCorner faces[3][4] = {{{0, 0, 0}, {W, 0, 0}, {W, L, 0}, {0, L, 0}},
                                         {{0, L, 0}, {0, 0, 0}, {0, 0, H}, {0, L, H}},
                                         {{0, 0, 0}, {0, 0, H}, {W, 0, H}, {W, 0, 0}}};
            for (const auto& face : faces)
                svg.append(QStringLiteral("<polygon points=\"") + point(face[0]) + u' ' + point(face[1]) + u' ' +
                           point(face[2]) + u' ' + point(face[3]) + QStringLiteral("\" ") + KZVSvgFillText(fBoxColor) +
                           u' ' + stroke(fColor) + QStringLiteral(" stroke-width=\"") + thin + QStringLiteral("\"/>"));
        } else {
            // Nine of the twelve edges; the three that meet at the hidden corner (W, L, H) are
            // left out.
            const TCorner edges[9][2] = {{{0, 0, 0}, {W, 0, 0}}, {{W, 0, 0}, {W, L, 0}}, {{W, L, 0}, {0, L, 0}},
                                         {{0, L, 0}, {0, L, H}}, {{0, L, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, H}},
                                         {{0, 0, H}, {W, 0, H}}, {{W, 0, 0}, {W, 0, H}}, {{0, L, H}, {0, 0, H}}};
            for (const auto& edge : edges)
                svg.append(QStringLiteral("<line x1=\"") + c(mm(view.PX(edge[0].w, edge[0].l))) +
                           QStringLiteral("\" y1=\"") + c(mm(view.PY(edge[0].w, edge[0].l, edge[0].h))) +
                           QStringLiteral("\" x2=\"") + c(mm(view.PX(edge[1].w, edge[1].l))) +
                           QStringLiteral("\" y2=\"") + c(mm(view.PY(edge[1].w, edge[1].l, edge[1].h))) +
                           QStringLiteral("\" ") + stroke(fBoxColor) + QStringLiteral(" stroke-width=\"") + thin +
                           QStringLiteral("\"/>"));
        }
        // The front edge at the width end, not rounded.
        const double scale = DrawScale() * 1000.0;
        const auto hx = static_cast<float>(view.PX(W, 0) / scale);
        const auto hy = static_cast<float>((view.PY(W, 0, 0) / scale + view.PY(W, 0, H) / scale) / 2);
        // Turned by -90 degrees, a hanging text extends to the right of its point, so the height
        // stands outside the box.
        text(hx, hy, false, haCenter, ValueText(fHeight), true);
        // Set at the middle of the lower left edge and right-aligned, as the width is left-aligned
        // at the lower right edge, so both captions run away from the box.
        text(mm((view.PX(0, 0) + view.PX(0, L)) / 2), mm((view.PY(0, L, H) + view.PY(0, 0, H)) / 2), false, haRight,
             ValueText(fLength));
        text(mm((view.PX(0, 0) + view.PX(W, 0)) / 2), mm((view.PY(W, 0, H) + view.PY(0, 0, H)) / 2), false, haLeft,
             ValueText(fWidth));
        return;
    }

    // Flat: the largest rectangle of proportions width : length, centred.
    if (!(fWidth > 0 && fLength > 0)) return;
    const TKZVRect r = TDraw2D::CenteredRect(fWidth, fLength, area);
    // Stops inside the height attribute; both branches below begin with its closing quote.
    const QString rectStart = QStringLiteral("<rect x=\"") + c(BaseToMM(r.Left)) + QStringLiteral("\" y=\"") +
                              c(BaseToMM(r.Top)) + QStringLiteral("\" width=\"") + c(BaseToMM(r.GetWidth())) +
                              QStringLiteral("\" height=\"") + c(BaseToMM(r.GetHeight()));
    svg.append(
        rectStart +
        (solid ? QStringLiteral("\" ") + KZVSvgFillText(fBoxColor) + u' ' : QStringLiteral("\" fill=\"none\" ")) +
        stroke(fBoxColor) + QStringLiteral(" stroke-width=\"") + thin + QStringLiteral("\"/>"));
    const float bx = BaseToMM(r.Left + r.GetWidth() / 2), by = BaseToMM(r.Bottom);
    const float sx = BaseToMM(r.Left), sy = BaseToMM(r.Top + r.GetHeight() / 2);
    // The caption under the rectangle names its horizontal side.
    const bool wide = r.GetWidth() > r.GetHeight();
    // Pairs the longer side on the page with the larger number, whichever way the rectangle lies.
    // Length 40 and width 50 in a wide rectangle give false, so the width goes underneath and the
    // length to the side.
    const bool lengthFirst = fLength >= fWidth ? wide : !wide;
    text(bx, by, false, haCenter, ValueText(lengthFirst ? fLength : fWidth));
    // Turned and standing on its point, the text extends to the left, away from the rectangle.
    text(sx, sy, false, haCenter, ValueText(lengthFirst ? fWidth : fLength), true, true);
}
