/*
 * Draws a link as at most one SVG element, chosen by its type, and appends the terminators of its
 * ends after it. ReadEnds supplies p1 and p2, while route points and arc values are used as they
 * stand, so the route must have been calculated before. Stroke, pen width and dash are prepared
 * once and shared by the shapes.
 */
#include "core/kzv_base_settings.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_link.h"
#include "items/kzv_item_svg.h"

#include <cmath>
#include <numbers>

void TKZVBaseLink::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                            bool attrID) {
    using enum TKZLinkType;
    if (!ReadEnds()) return;
    const TKZVSvgNum num{ExportType, Factor};
    const QString id = SvgID(attrID);
    QString stroke, pen, dash;
    KZVSvgStroke(fColor, stroke);
    KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, pen, PenWidth(), Factor);
    KZVSvgDashArray(fLineType, dash);
    const auto pt = [&](const TKZVBase& p, QChar aSeparator) {
        return num(BaseToMM(p.X)) + aSeparator + num(BaseToMM(p.Y));
    };
    // Route points are numbered from 1 here, so the loops run from 1 to n inclusive.
    const auto routePt = [&](int32_t i, QChar aSeparator) {
        return num(GetLinkPointMMX(i)) + aSeparator + num(GetLinkPointMMY(i));
    };
    const QString tail = stroke + QStringLiteral(" fill=\"none\" stroke-width=\"") + pen + QStringLiteral("\"") + dash;
    const int32_t n = NumLinkPoints();
    const auto line = [&] {
        return QStringLiteral("<line") + id + QStringLiteral(" x1=\"") + num(BaseToMM(p1.X)) +
               QStringLiteral("\" y1=\"") + num(BaseToMM(p1.Y)) + QStringLiteral("\" x2=\"") + num(BaseToMM(p2.X)) +
               QStringLiteral("\" y2=\"") + num(BaseToMM(p2.Y)) + QStringLiteral("\" ") + stroke +
               QStringLiteral(" stroke-width=\"") + pen + QStringLiteral("\"") + dash + QStringLiteral("/>");
    };
    switch (fLinkType) {
        case ltDirLine: svg.append(line()); break;
        // fSweep is in radians: -4 exceeds pi in size and sets the large-arc flag, 2 does not.
        // With fClockWise false, -4 gives the flags 0 1,0, where the leading 0 is the rotation of
        // the ellipse.
        case ltArc: {
            // Large-arc flag from the sweep, sweep flag from the direction.
            const QString flags =
                QStringLiteral(" 0 %1,%2 ").arg(std::abs(fSweep) > std::numbers::pi ? 1 : 0).arg(fClockWise ? 1 : 0);
            const QString r = num(BaseToMM(fRadio));
            // Both ends are computed from centre, radius and angles instead of p1 and p2, so that
            // they fit the radius written.
            const auto start = static_cast<float>(fStart), end = static_cast<float>(fEnd);
            svg.append(QStringLiteral("<path") + id + QStringLiteral(" d=\"M ") + num(PolarXMM(fCx, fRadio, start)) +
                       u',' + num(PolarYMM(fCy, fRadio, start)) + QStringLiteral(" A ") + r + u',' + r + flags +
                       num(PolarXMM(fCx, fRadio, end)) + u',' + num(PolarYMM(fCy, fRadio, end)) +
                       QStringLiteral("\" ") + tail + QStringLiteral("/>"));
            break;
        }
        case ltCurve:
            CurveControls(pa, pb);
            svg.append(QStringLiteral("<path") + id + QStringLiteral(" d=\"M ") + pt(p1, u',') + QStringLiteral(" C") +
                       pt(pa, u' ') + u' ' + pt(pb, u' ') + u' ' + pt(p2, u',') + QStringLiteral("\" ") + stroke +
                       QStringLiteral(" stroke-width=\"") + pen + QStringLiteral("\" fill=\"transparent\"") + dash +
                       QStringLiteral("/>"));
            break;
        case ltRoundCorner: {
            // Without route points the C command would get a single coordinate pair, which is no
            // complete curve. The terminators below are still written.
            if (n == 0) break;
            QString d = QStringLiteral("<path") + id + QStringLiteral(" d=\"M ") + pt(p1, u',') + QStringLiteral(" C ");
            // The n points and p2 are read in threes: the 14 from CalcLinkPoints plus p2 make five
            // curves.
            for (int32_t i = 1; i <= n; ++i) d += (i > 1 ? QStringLiteral(" ") : QString()) + routePt(i, u',');
            QString cap;
            KZVSvgLineCap(true, cap);
            svg.append(d + u' ' + pt(p2, u',') + QStringLiteral("\" ") + tail + cap + QStringLiteral("/>"));
            break;
        }
        default: {
            if (n == 0) {
                svg.append(line());
                break;
            }
            QString d = QStringLiteral("<polyline") + id + QStringLiteral(" points=\"") + pt(p1, u',');
            for (int32_t i = 1; i <= n; ++i) d += u' ' + routePt(i, u',');
            svg.append(d + u' ' + pt(p2, u',') + QStringLiteral("\" ") + tail + QStringLiteral("/>"));
            break;
        }
    }

    const TKZVSettings& settings = fOwner.Settings();
    // Decides where a terminator looks: to the neighbouring route point, or straight to the other
    // end if the type does not use such points or has none.
    const bool routed = fLinkType != ltDirLine && fLinkType != ltArc && fLinkType != ltCurve && n > 0;
    const auto terminator = [&](TKZVTermType aType, TAlphaColor aFill, const TKZVBase& aEnd, const TKZVBase& aOther,
                                int32_t aRoutePoint) {
        if (aType == TKZVTermType::ttNone) return;
        const float x = BaseToMM(aEnd.X), y = BaseToMM(aEnd.Y);
        QString text;
        if (fLinkType == ltArc) {
            // This order of arguments gives the tangent, which is the radius angle less a quarter
            // turn: an end straight to the right of the centre yields -pi/2, and the added pi
            // makes it pi/2 for the other direction.
            double angle = std::atan2(static_cast<double>(fCx - aEnd.X), static_cast<double>(aEnd.Y - fCy));
            if (!fClockWise) angle += std::numbers::pi;
            // The angle stands in the place of the neighbour's X, and 0 in that of its Y.
            KZVSvgTerminator(aType, ExportType, fColor, x, y, static_cast<float>(angle), 0, PenWidth(), Factor,
                             settings.TermSize(), aFill, 8, true, text);
        } else {
            const float nx = routed ? GetLinkPointMMX(aRoutePoint) : BaseToMM(aOther.X);
            const float ny = routed ? GetLinkPointMMY(aRoutePoint) : BaseToMM(aOther.Y);
            KZVSvgTerminator(aType, ExportType, settings.TermColor(), x, y, nx, ny, PenWidth(), Factor,
                             settings.TermSize(), aFill, 8, false, text);
        }
        svg.append(text);
    };
    terminator(fFromType, fFromColor, p1, p2, 1);
    // The last route point is the neighbour of p2, as the first is that of p1.
    terminator(fToType, fToColor, p2, p1, n);
}
