#include "legacy/zvbarcode.h"
#include "legacy/zvbardraw.h"
#include "legacy/zvbaselab.h"
#include "platform/canvas.h"
#include "platform/codepage.h"

void TZVBarCode::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    QString bound;
    fCCode = BoundValue(aDrawType, aFill, bound) ? StringToAnsi(bound) : fCode;
    if (!ZVBarDataValid(fCCode, fCodeType, fCheckSum, false)) {
        DrawInvalidCode(*canvas, aPos, aDrawType, fBHeight, 10);
        return;
    }
    QByteArray checkText;
    fCCode = ZVBarCodeText(fCCode, fCodeType, fCheckSum, fIgnoreParentheses, false, checkText, f128Auto);
    TextD = fDistance;
    TZVBarDrawing bars;
    bars.CodeType = fCodeType;
    bars.Pattern = ZVBarPattern(fCCode, fCodeType, f128Auto, fShowNumber, fCheckSum);
    bars.Text = fCCode;
    bars.FontName = FontName();
    bars.ShowNumber = fShowNumber;
    bars.ShowMark = Data();
    bars.BarWidth = fBarWidth;
    bars.BHeight = fBHeight;
    bars.LeftMargin = fLeftMargin;
    bars.TopMargin = fTopMargin;
    bars.FontHeight = FontHeightHundredths();
    bars.Factor = Factor();
    ZVDrawBarPattern(*canvas, aPos, aDrawType, bars);
}
