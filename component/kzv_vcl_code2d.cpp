/*
 * Paints two-dimensional symbols on the screen or on paper from a walk, a callback that hands over
 * dark rectangles in module units. DrawSkiaSymbol and PrintSymbol find the symbol's corner from
 * point 1, the alignment and the padding, and both end in KZVFillModules, which scales modules to
 * device size. The screen route turns the painter about that corner, while the print route leaves
 * the turn to PrintModules, which pivots about point 1. The paints kP and aB are shared state, so
 * their colour and smoothing must be set before the fill.
 */
#include "component/kzv_vcl_code2d.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_pto.h"
#include "core/kzv_utils_layout.h"
#include "items/kzv_matrix_code.h"
#include "platform/device_painter.h"

#include <QTransform>
#include <vector>

void KZVWalkModules(const TKZVModules& aModules, const TKZVDarkSink& aDark) {
    for (int32_t r = 0; r < aModules.Rows; ++r)
        for (int32_t c = 0; c < aModules.Cols;) {
            if (!aModules.IsDark(r, c)) {
                ++c;
                continue;
            }
            // Joins neighbouring dark modules: columns 2, 3 and 4 dark in row r give one rectangle
            // at x 2, width 3, height 1, and c then stands at 5.
            const int32_t first = c;
            while (c < aModules.Cols && aModules.IsDark(r, c)) ++c;
            aDark(QRectF(first, r, c - first, 1));
        }
}

// Whole module numbers under a scale keep print output small.
void KZVFillModules(TDevicePainter& c, const TKZVSymbolWalk& aWalk, double mw, double mh, const TPaint& p) {
    std::vector<QRectF> rects;
    aWalk([&](const QRectF& r) { rects.push_back(r); });
    c.Save();
    c.Concat(QTransform::fromScale(mw, mh));
    c.FillRects(rects, p);
    c.Restore();
}

void DrawSkiaSymbol(TKZVDraw& drw, TKZVMatrixCode& aItem, bool aBound, const TKZVSymbolWalk& aWalk) {
    TPaint& p = drw.kP;
    p.Dash.clear();
    p.Style = TPaintStyle::psFill;
    const QRectF bounds = SkiaBounds(drw, aItem);
    if (aItem.Filled()) {
        p.AntiAlias = true;
        p.Color = aItem.BackColor();
        drw.kC->DrawRect(bounds, p);
    }
    if (aBound && drw.State() == TKZVDrawState::dsLabel)
        drw.DrawSkiaMarker(KZVDrawBaseX(drw, aItem.BoundsRect().Left), KZVDrawBaseY(drw, aItem.BoundsRect().Top));
    // Smoothing is off for the modules, since blended edges would show as faint seams between
    // touching rows.
    p.AntiAlias = false;
    p.Color = aItem.Color();
    const TKZVPto p1 = aItem.GetPoint(1);
    float x = p1.DrawX(drw) + drw.DSX(), y = p1.DrawY(drw) + drw.DSY();
    KZVRotatedOrigin(x, y, aItem.HorzAlign(), aItem.VertAlign(), aItem.Angle(), aItem.PaddingX() * drw.MMyToPto(),
                     aItem.PaddingY() * drw.MMyToPto(), float(bounds.width()), float(bounds.height()));
    TDevicePainter& c = *drw.kC;
    c.Save();
    c.Translate(x, y);
    c.Rotate(TurnOf(aItem.Angle()));
    KZVFillModules(c, aWalk, aItem.BarWidth() * drw.MMyToPto(), aItem.BarHeight() * drw.MMyToPto(), p);
    c.Restore();
}

void PrintSymbol(TKZVDraw& drw, TKZVMatrixCode& aItem, int64_t aWidth, int64_t aHeight, const TKZVSymbolWalk& aWalk) {
    const auto w = float(KZVPrintBaseX(drw, aWidth)), h = float(KZVPrintBaseY(drw, aHeight));
    const TKZVPto p1 = aItem.GetPoint(1);
    const QPointF a(p1.DrawX(drw) + float(drw.DX()), p1.DrawY(drw) + float(drw.DY()));
    drw.aB.Style = TPaintStyle::psFill;
    drw.aB.AntiAlias = false;
    if (aItem.Filled()) {
        QRectF box(a, QSizeF(w, h));
        KZVAlignRectF(box, aItem.HorzAlign(), aItem.VertAlign(), aItem.Angle());
        drw.aB.Color = AlphaColorRecompose(aItem.BackColor());
        drw.aG->DrawRect(box, drw.aB);
    }
    drw.aB.Color = AlphaColorRecompose(aItem.Color());
    auto x = float(a.x()), y = float(a.y());
    // Worked out unturned with ag0, because PrintModules applies the angle; passing it here too
    // would count the turn twice.
    KZVRotatedOrigin(x, y, aItem.HorzAlign(), aItem.VertAlign(), TKZVAngle::ag0, aItem.PaddingX() * drw.MMyToPto(),
                     aItem.PaddingY() * drw.MMyToPto(), w, h);
    PrintModules(drw, a, QPointF(x, y), aItem.Angle(), aWalk, aItem.BarWidth() * drw.MMyToPto(),
                 aItem.BarHeight() * drw.MMyToPto());
}

void PrintModules(TKZVDraw& drw, QPointF aPivot, QPointF aStart, TKZVAngle aAngle, const TKZVSymbolWalk& aWalk,
                  double mw, double mh) {
    // QTransform products apply from left to right: shift the start relative to the pivot, turn,
    // shift back. With pivot (100, 100), start (110, 100) and a turn of 90 degrees, module (0, 0)
    // lands at (100, 110).
    const QTransform turn = QTransform::fromTranslate(aStart.x() - aPivot.x(), aStart.y() - aPivot.y()) *
                            QTransform().rotate(TurnOf(aAngle)) * QTransform::fromTranslate(aPivot.x(), aPivot.y());
    TDevicePainter& c = *drw.aG;
    c.Save();
    c.Concat(turn);
    KZVFillModules(c, aWalk, mw, mh, drw.aB);
    c.Restore();
}
