#pragma once

#include "items/kzv_base_rank.h"

#include <QPointF>

class TDevicePainter;
class TKZVDraw;
struct TPaint;

// The rating as the component makes it: a row or column of marks, the first
// Position of them filled (on paper: the bound value, not clamped).
class TKZVRank : public TKZVBaseRank {
public:
    using TKZVBaseRank::TKZVBaseRank;

    void Draw(TKZVBaseDraw& aDraw) override;
    void Print(TKZVBaseDraw& aDraw) override;

private:
    void DrawMarks(TKZVDraw& drw, TDevicePainter& aCanvas, QPointF aOrigin, int aFilled, TPaint& aFill, TPaint& aPen,
                   float aPenPx);
};
