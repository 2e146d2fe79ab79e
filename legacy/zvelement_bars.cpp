/*
 * Draws a linear barcode from a string of module characters: background first, then bars, then the
 * optional line of text. TZVBarWidths gives each character a width, and ZVDrawBarPattern walks the
 * string twice with it, once to total the width for the background and once to place the bars.
 * Positions stay 64-bit offsets from one origin and are clamped to 32 bits, then turned by fAngle,
 * as they go to the canvas. For tdLab, FinishCode then records the extent and draws the marks.
 */
#include "barcodes/zv_utils_barcode.h"
#include "legacy/zvbardraw.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvelement.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/text_measurer.h"

#include <cmath>

namespace {

// Relies on enumerator order: a type declared before CODE39 gets left-aligned text, so a new
// enumerator's place decides its alignment.
bool SplitsDigits(TZVBar aCodeType) { return aCodeType < TZVBar::CODE39; }

// Half a width, a half rounded up as ZVRoundHalfUp rounds, in 64 bits: a symbol may be wider than 2^32.
int64_t HalfUp(int64_t aWidth) { return aWidth / 2 + (aWidth > 0 ? aWidth % 2 : 0); }

// One piece of the human-readable line: characters and x from the origin.
struct TTextPiece {
    QByteArray Text;
    int64_t X = 0;
};

}  // namespace

// Wide is rounded first and the larger widths derive from the rounded value. A bar width of 10 and
// a factor of 2.5 give 25, then 37.5 rounded to 38, and 50. Members initialise in declaration
// order, so Wide must be declared before the two that read it.
TZVBarWidths::TZVBarWidths(int32_t aBarWidth, float aFactor)
    : Narrow(aBarWidth),
      Wide(ZVRoundEven(static_cast<long double>(aBarWidth) * aFactor)),
      WideAndHalf(std::llround(static_cast<long double>(Wide) * 3 / 2)),
      DoubleWide(2 * Wide) {}

// '0' to '3' are gaps and '5' to '8' full bars in the same four widths; '4', '9' and 'A' are
// narrow. An unknown character takes no width and draws nothing.
int64_t TZVBarWidths::Of(char aModule) const {
    switch (aModule) {
        case '0':
        case '4':
        case '5':
        case '9':
        case 'A': return Narrow;
        case '1':
        case '6': return Wide;
        case '2':
        case '7': return WideAndHalf;
        case '3':
        case '8': return DoubleWide;
        default: return 0;
    }
}

void TZVElement::ZVDrawBarPattern(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType,
                                  const TZVBarDrawing& aBars) {
    const TZVIntPoint o = Offset(aPos, P1);
    const TZVBarWidths widths(aBars.BarWidth, aBars.Factor);
    // The left margin counts on both sides. With a margin of 100, a bar width of 10 and a factor
    // of 2, the pattern "516" gives 200 + 10 + 20 + 20 = 250.
    int64_t width = 2 * int64_t{aBars.LeftMargin};
    for (char module : aBars.Pattern) width += widths.Of(module);
    const int64_t height =
        int64_t{aBars.TopMargin} + aBars.BHeight + (aBars.ShowNumber ? int64_t{aBars.FontHeight} : 0);
    FillCodeBackground(aCanvas, o, width, height);

    aCanvas.SetBrush({TCanvasBrushStyle::bsSolid, fColor});
    aCanvas.SetPen({TCanvasPenStyle::psClear, 0, fColor, false});
    const int64_t guard = std::llround(3.0L * aBars.FontHeight / 4);
    // Integer division drops the remainder: a bar height of 250 gives short bars of 100, standing
    // on the common bottom line.
    const int64_t shortBar = 2 * int64_t{aBars.BHeight} / 5;
    const int64_t top = int64_t{aBars.TopMargin}, bottom = top + aBars.BHeight;
    int64_t x = aBars.LeftMargin;
    for (char module : aBars.Pattern) {
        const int64_t b = widths.Of(module);
        const auto bar = [&](int64_t aTop, int64_t aBottom) {
            FillTurned(
                aCanvas, o,
                {ZVClamp32(o.X + x), ZVClamp32(o.Y + aTop), ZVClamp32(o.X + x + b - 1), ZVClamp32(o.Y + aBottom)});
        };
        // Gaps match no branch and only advance x. A '9' bar runs below the others by three
        // quarters of the font height, into the text line.
        if (module >= '5' && module <= '8')
            bar(top, bottom);
        else if (module == '9')
            bar(top, bottom + guard);
        else if (module == 'A')
            bar(bottom - shortBar, bottom);
        x += b;
    }

    if (aBars.ShowNumber) {
        const TCanvasFont font{
            AnsiToString(aBars.FontName), aBars.FontHeight, 400, false, false, 1, fAngle * 10, fColor};
        aCanvas.SetFont(font);
        aCanvas.SetBrush({TCanvasBrushStyle::bsClear, fColor});
        aCanvas.SetTextAlign(SplitsDigits(aBars.CodeType) ? TCanvasTextAlign::taLeftTop
                                                          : TCanvasTextAlign::taTopCentre);
        aCanvas.SetCharacterExtra(aBars.Distance);
        TTextMeasurer& measurer = fOwner->TextMeasurer();
        // Measures with the same font and spacing that are set on the canvas, otherwise the pieces
        // would drift from their centres.
        const auto textWidth = [&](const QByteArray& aText) {
            return int64_t{measurer.Extent(font, AnsiToString(aText), aBars.Distance).Cx};
        };
        const QByteArray& text = aBars.Text;
        std::vector<TTextPiece> pieces;
        // Pieces of a short text that are missing are left out.
        const auto centred = [&](qsizetype aFrom, qsizetype aCount, int64_t aCentre) {
            const QByteArray group = text.mid(aFrom, aCount);
            if (!group.isEmpty()) pieces.push_back({group, aCentre - textWidth(group) / 2 + aBars.Distance});
        };
        // Sits two bar widths left of the first bar: a margin of 100, a digit 30 wide and a bar
        // width of 5 give 60 with no spacing. A small margin makes x negative.
        const auto leftDigit = [&] {
            const QByteArray digit = text.left(1);
            if (!digit.isEmpty())
                pieces.push_back({digit, int64_t{aBars.LeftMargin} - textWidth(digit) - 2 * int64_t{aBars.BarWidth} +
                                             aBars.Distance});
        };
        const auto rightDigit = [&](qsizetype aAt, int64_t aX) {
            if (aAt < text.size()) pieces.push_back({text.mid(aAt, 1), aX + 2 * int64_t{aBars.BarWidth}});
        };
        // Filled by the position helpers: group centres for centred, and for rightDigit the x that
        // it moves two bar widths further right.
        int64_t a = 0, b = 0, c = 0;
        const QByteArray& pattern = aBars.Pattern;
        switch (aBars.CodeType) {
            case TZVBar::EAN13:
                ZVEan13TextPositions(pattern, aBars.BarWidth, aBars.LeftMargin, aBars.Factor, a, b);
                leftDigit();
                centred(1, 6, a);
                centred(7, 6, b);
                break;
            case TZVBar::EAN8:
                ZVEan8TextPositions(pattern, aBars.BarWidth, aBars.LeftMargin, aBars.Factor, a, b);
                centred(0, 4, a);
                centred(4, 4, b);
                break;
            case TZVBar::UPCA:
                ZVUpcATextPositions(pattern, aBars.BarWidth, aBars.LeftMargin, aBars.Factor, a, b, c);
                leftDigit();
                centred(1, 5, a);
                centred(6, 5, b);
                rightDigit(11, c);
                break;
            case TZVBar::UPCE0:
                ZVUpcETextPositions(pattern, aBars.BarWidth, aBars.LeftMargin, aBars.Factor, a, b);
                leftDigit();
                centred(1, 6, a);
                rightDigit(7, b);
                break;
            // One piece at the middle of the whole symbol; the canvas centres it, so its width is
            // not measured.
            default: pieces.push_back({text, HalfUp(width) + aBars.Distance / 2}); break;
        }
        for (const TTextPiece& piece : pieces) {
            TZVIntPoint at{ZVClamp32(o.X + piece.X), ZVClamp32(o.Y + bottom)};
            // The font's own angle only slants the glyphs, so each piece's start point must be
            // turned about the origin as well.
            if (fAngle > 0) ZVRotatePoint(at, o, fAngle);
            aCanvas.TextOut({at.X, at.Y}, AnsiToString(piece.Text));
        }
    }
    if (aDrawType == TZVDrawType::tdLab)
        FinishCode(aCanvas, width, height, aBars.ShowMark, {aBars.LeftMargin, aBars.TopMargin}, false);
}
