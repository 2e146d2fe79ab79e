#pragma once

#include "items/kzv_base_nutri.h"

#include <QRectF>
#include <functional>

class TKZVDraw;

// The Nutri-Score mark as the component makes it: the box, the title band and
// the five cells, the grade's drawn last and enlarged over its neighbours.
class TKZVNutriScore : public TKZVBaseNutri {
public:
    using TKZVBaseNutri::TKZVBaseNutri;

    void Draw(TKZVBaseDraw& aDraw) override;
    void Print(TKZVBaseDraw& aDraw) override;

private:
    // The content rectangle inside the margin, for point 1 at (aX1, aY1).
    QRectF Inner(const TKZVDraw& drw, float aX1, float aY1) const;
    // The title band's base b (the title's font is b / 3 - v high).
    float TitleBase(const QRectF& aInner) const;
    // Cuts the title band when shown, shrinks by v and places the first cell.
    void PlaceCells(QRectF& aInner, float v, float g, QRectF& aCell, float& aSide) const;
    // Draws the cells in their order: aDrawCell(cell, letter 0..4, is the grade).
    void WalkCells(QRectF aCell, float aStep, float v, int aGrade,
                   const std::function<void(const QRectF&, int, bool)>& aDrawCell) const;
};
