/*
 * Paints a rating as a run of equal marks, each a fill with an optional outline. Draw and Print
 * share the layout and the painting, and differ in canvas, paints, origin and value: the screen
 * fills up to Position, paper up to the value of the data.
 */
#include "component/kzv_vcl_rank.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_label.h"

#include <QPainterPath>
#include <QPolygonF>

namespace {

// The cell's width serves as the side in both directions, so cells are taken as square. Star
// points are percentages of that side: 50 in a cell 20 wide lies 10 from its edge.
QPainterPath RankShape(TKZVRankType aType, const QRectF& aCell) {
    const double L = aCell.left(), T = aCell.top(), s = aCell.width();
    QPainterPath path;
    switch (aType) {
        case TKZVRankType::rtSquare: path.addRect(aCell); break;
        case TKZVRankType::rtCircle: path.addEllipse(aCell); break;
        case TKZVRankType::rtStar: {
            QPolygonF points;
            for (const auto& p : kKZVRankStar) points << QPointF(L + s * p[0] / 100, T + s * p[1] / 100);
            path = SkiaPolygonPath(points);
            break;
        }
        case TKZVRankType::rtRhombus:
            path = SkiaPolygonPath(QPolygonF{{L + s / 2, T}, {L + s, T + s / 2}, {L + s / 2, T + s}, {L, T + s / 2}});
            break;
    }
    return path;
}

}  // namespace

void TKZVRank::DrawMarks(TKZVDraw& drw, TDevicePainter& aCanvas, QPointF aOrigin, int aFilled, TPaint& aFill,
                         TPaint& aPen, float aPenPx) {
    // Gap and size in millimetres, whatever the label's unit.
    const TKZVRankCells cells = KZVRankCells(RankPos(), Maximum(), drw.BasePtoX(Gap()), float(aOrigin.x()),
                                             float(aOrigin.y()), drw.BasePtoX(WidthMM()), drw.BasePtoY(HeightMM()));
    QRectF cell(cells.Left, cells.Top, cells.Side, cells.Side);
    for (int i = 1; i <= Maximum(); ++i, cell.translate(cells.StepX, cells.StepY)) {
        // With 3 filled of 5, marks 1 to 3 take the back colour and 4 and 5 the empty one. A
        // skipped empty mark keeps its place, as the loop header moves the cell on regardless.
        const bool filled = aFilled >= i;
        if (!filled && !DrawEmpty()) continue;
        const QPainterPath shape = RankShape(RankType(), cell);
        // Style and colour are set again for every mark because the screen passes one paint as
        // both aFill and aPen, and the outline below would otherwise carry over into the next
        // fill.
        aFill.Style = TPaintStyle::psFill;
        aFill.Color = AlphaColorRecompose(filled ? BackColor() : EmptyColor());
        aCanvas.DrawPath(shape, aFill);
        // Without a pen width the mark stays a plain fill.
        if (PenWidth() <= 0) continue;
        aPen.Style = TPaintStyle::psStroke;
        aPen.Color = AlphaColorRecompose(Color());
        aPen.Width = aPenPx;
        aCanvas.DrawPath(shape, aPen);
    }
}

void TKZVRank::Draw(TKZVBaseDraw& aDraw) {
    auto& drw = static_cast<TKZVDraw&>(aDraw);
    // The paint is shared between items, so a dash left by an earlier one must go.
    drw.kP.Dash.clear();
    drw.kP.AntiAlias = true;
    const QPointF origin(KZVDrawBaseX(drw, BoundsRect().Left) + drw.DSX(),
                         KZVDrawBaseY(drw, BoundsRect().Top) + drw.DSY());
    DrawMarks(drw, *drw.kC, origin, Position(), drw.kP, drw.kP, KZVDrawMMY(drw, PenWidth()));
}

// The bound value is not clamped: above Maximum fills every mark, not a number none.
void TKZVRank::Print(TKZVBaseDraw& aDraw) {
    auto& drw = static_cast<TKZVDraw&>(aDraw);
    const int value = PrintedValue(*this, true, FillType(), FillName(), Format(), QString::number(Position())).toInt();
    drw.aP.Dash.clear();
    const QPointF origin(KZVDrawBaseX(drw, BoundsRect().Left) + drw.DX(),
                         KZVDrawBaseY(drw, BoundsRect().Top) + drw.DY());
    DrawMarks(drw, *drw.aG, origin, value, drw.aB, drw.aP, drw.DrawBasePtoX(PenWidth()));
}
