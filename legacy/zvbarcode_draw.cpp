/*
 * Turns the element's own code, or the value bound to it, into a bar pattern and hands it over
 * with the settings. The raw data is validated first; what is refused gets the invalid mark, and
 * what passes is completed before the pattern is made.
 */
#include "legacy/zvbarcode.h"
#include "legacy/zvbardraw.h"
#include "legacy/zvbaselab.h"
#include "platform/canvas.h"
#include "platform/codepage.h"

void TZVBarCode::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    QString bound;
    const bool isBound = BoundValue(aDrawType, aFill, bound);
    fCCode = isBound ? StringToAnsi(bound) : fCode;
    // A bound code without a value (a removed counter, an empty field) is no symbol.
    if ((isBound && fCCode.isEmpty()) || !ZVBarDataValid(fCCode, fCodeType, fCheckSum, false)) {
        DrawInvalidCode(*canvas, aPos, aDrawType, fBHeight, 10);
        return;
    }
    QByteArray checkText;
    // From here the pattern and the readable text come from the same completed string.
    fCCode = ZVBarCodeText(fCCode, fCodeType, fCheckSum, fIgnoreParentheses, false, checkText, f128Auto);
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
    // The getter clamps; fFactor itself may lie outside its type's range.
    bars.Factor = Factor();
    bars.Distance = fDistance;
    ZVDrawBarPattern(*canvas, aPos, aDrawType, bars);
}
