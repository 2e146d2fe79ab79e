/*
 * Draws the PDF417 symbol as filled bars, re-encoding first if the value to show differs from the
 * one last encoded. Start and stop patterns run the full height in one piece; the rows between
 * them are drawn one by one, each with its indicators and data codewords. With no drawable symbol,
 * DrawNoSymbol takes over.
 */
#include "barcodes/kzv_pdf417_patterns.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvpdf417.h"
#include "platform/canvas.h"
#include "platform/codepage.h"

void TZVPdf417::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    QString bound;
    const QByteArray value = BoundValue(aDrawType, aFill, bound) ? StringToAnsi(bound) : fCode;
    if (value != f.FDCode) SetDrawnCode(value);
    if (!Drawable()) return DrawNoSymbol(*canvas, aPos, aDrawType);

    const TZVIntPoint o = Offset(aPos, P1);
    FillCodeBackground(*canvas, o, SymbolWidth(), SymbolHeight());
    canvas->SetBrush({TCanvasBrushStyle::bsSolid, Color()});
    canvas->SetPen({TCanvasPenStyle::psClear, 0, Color(), false});
    const int64_t module = fBWidth;
    const int64_t x0 = int64_t{o.X} + fLeftMargin, y0 = int64_t{o.Y} + fTopMargin;
    const int64_t yEnd = y0 + int64_t{fBHeight} * f.FYCount;
    // Bars first, spaces only advance; returns the x after the elements.
    const auto elements = [&](int64_t aX, int64_t aTop, int64_t aBottom, const auto& aWidths) {
        bool bar = true;
        for (const uint8_t w : aWidths) {
            const int64_t end = aX + w * module;
            if (bar) FillTurned(*canvas, o, {ZVClamp32(aX), ZVClamp32(aTop), ZVClamp32(end), ZVClamp32(aBottom)});
            aX = end;
            bar = !bar;
        }
        return aX;
    };
    elements(x0, y0, yEnd, TPdf417Patterns::Start);
    // The truncated form ends in one bar a single module wide, placed where the right indicator
    // would begin.
    if (fTruncated)
        elements(x0 + 17 * (int64_t{f.FXCount} + 2) * module, y0, yEnd, std::array<uint8_t, 1>{1});
    else
        elements(x0 + 17 * (int64_t{f.FXCount} + 3) * module, y0, yEnd, TPdf417Patterns::Stop);

    const int32_t rows = f.FYCount, cols = f.FXCount, level = f.FErrorLevel;
    size_t n = 0;
    int64_t y = y0;
    for (int32_t j = 0; j < rows; ++j, y += fBHeight) {
        // The indicators carry row count, level and column count in an order that changes with the
        // row's cluster. With 10 rows, 3 columns and level 2, row 4 has b = 30 and cluster 1, so
        // the left one is 30 + 0 + 6 = 36 and the right one 30 + 3 = 33.
        const int32_t b = 30 * (j / 3);
        const int32_t byRows = b + (rows - 1) / 3, byLevel = b + (rows - 1) % 3 + 3 * level, byCols = b + cols - 1;
        const int32_t cluster = j % 3;
        const int32_t left = cluster == 0 ? byRows : cluster == 1 ? byLevel : byCols;
        const int32_t right = cluster == 0 ? byCols : cluster == 1 ? byRows : byLevel;
        const auto character = [&](int64_t aX, int32_t aValue) {
            return elements(aX, y, y + fBHeight, TPdf417Patterns::Codeword(cluster, aValue));
        };
        int64_t x = character(x0 + 17 * module, left);
        // The index n runs on across rows, so the codewords are taken in reading order.
        for (int32_t c = 0; c < cols; ++c) x = character(x, f.FCodeWords[n++]);
        if (!fTruncated) character(x, right);
    }
    if (aDrawType == TZVDrawType::tdLab)
        FinishCode(*canvas, SymbolWidth(), SymbolHeight(), Data(), {fLeftMargin, fTopMargin}, true);
}
