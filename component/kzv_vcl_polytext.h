#pragma once

#include "items/kzv_base_poly.h"

#include <QPointF>
#include <QRectF>

class TKZVBaseLabel;
class TKZVDraw;
class TKZVDataPoly;
struct TDeviceFont;

// The poly text as the component makes it: it measures its runs, or its code's caption font.
class TKZVPolyText : public TKZVBasePoly {
public:
    TKZVPolyText(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw& aDraw) override;
    // Prints the value of the data: bound runs take their printed widths, a
    // barcode is prepared again, a QR code encoded again.
    void Print(TKZVBaseDraw& aDraw) override;

private:
    void DrawRuns(TKZVDraw& drw);
    void DrawModules(TKZVDraw& drw);
    void PrintRuns(TKZVDraw& drw, QPointF aOrigin, const QRectF& aBox);
    static TDeviceFont PrintedRunFont(const TKZVDraw& drw, const TKZVDataPoly& aRun);
};
