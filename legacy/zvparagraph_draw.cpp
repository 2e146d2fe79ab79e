/*
 * Wraps a paragraph's text into lines and draws them, turned if the element has an angle. Draw
 * paints background and border, builds an unturned frame, and has WrapText fill fLinesArray with
 * positions in that frame. It then turns each position about the same origin and writes the line.
 * On a circular label the line ends also follow the circle, whose centre is first turned back into
 * the unturned frame.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvparagraph.h"
#include "platform/canvas.h"
#include "platform/text_measurer.h"

#include <cmath>

namespace {

constexpr int32_t kFrameInset = 5;

// The sum is formed in 64 bits and then clamped, so extreme coordinates stop at the limit instead
// of wrapping round.
int32_t Plus(int32_t aA, int64_t aB) { return ZVClamp32(aA + aB); }

// The span of one line: its ends, or no room.
struct TLineSpan {
    int32_t Left = 0;
    int32_t Right = 0;
    bool Room = true;
};

// A negative radius means no circle. Otherwise, once either end lies outside, both ends come from
// the chord at height aY: with centre (500, 500), radius 500 and aY 200, the half chord is
// sqrt(250000 - 90000) = 400, so the span is 100 to 900.
TLineSpan SpanAt(const TZVIntRect& aFrame, int32_t aY, TZVIntPoint aCentre, long double aRadius) {
    TLineSpan span{aFrame.Left, aFrame.Right, true};
    if (aRadius < 0) return span;
    const long double dy = (long double)aY - aCentre.Y;
    const auto outside = [&](int32_t aX) {
        const long double dx = (long double)aX - aCentre.X;
        return dx * dx + dy * dy > aRadius * aRadius;
    };
    if (!outside(span.Left) && !outside(span.Right)) return span;
    const long double square = aRadius * aRadius - dy * dy;
    if (square < 0) return {0, 0, false};  // beyond the circle: no chord
    const long double half = std::sqrt(square);
    return {ZVClamp32(std::llround(aCentre.X - half)), ZVClamp32(std::llround(aCentre.X + half)), true};
}

}  // namespace

QString TZVParagraph::ShownText(TZVDrawType aDrawType, TZVFillType aFill) const {
    // The field's value is shown only off the design surface, in a field fill, with data binding
    // on and a field name stored.
    if (aDrawType == TZVDrawType::tdLab || aFill != TZVFillType::ftField || !Data() || StoredFieldName().isEmpty())
        return Text();
    QString value;
    Owner().GetFieldText(StoredFieldName(), {}, value, false);
    return value;
}

void TZVParagraph::EmitLine(const QString& aLine, int32_t aWidth, int32_t aBreaks, int32_t aJustWidth, int32_t aY,
                            int32_t aLeft, int32_t aRight) {
    // With a span of 100 to 900 and a width of 300, right alignment starts at 600 and centring at
    // 350. Justified lines start at the left, since their extra width is spread when they are
    // written.
    int64_t x = aLeft;
    switch (int(fAlignment) % 4) {
        case 1: x = int64_t{aRight} - aWidth; break;
        case 2: x = aLeft + (int64_t{aRight} - aLeft) / 2 - aWidth / 2; break;
        default: break;
    }
    fLinesArray.push_back({{ZVClamp32(x), aY}, aLine, aBreaks, aJustWidth});
}

void TZVParagraph::WrapText(TTextMeasurer& aMeasurer, const QString& aText, const TZVIntRect& aFrame,
                            TZVIntPoint aCentre, long double aRadius) {
    fLinesArray.clear();
    const int32_t h = FontHeightHundredths();
    // The lowest top at which a whole line still fits: a bottom of 1000 and a height of 300 give
    // 700.
    const int64_t lastTop = int64_t{aFrame.Bottom} - h;
    const bool justify = int(fAlignment) % 4 == 3;
    const TCanvasFont font = Font(false);
    const auto width = [&](const QString& aPart) { return aMeasurer.Extent(font, aPart, TextD).Cx; };
    int32_t y = aFrame.Top;
    TLineSpan span = SpanAt(aFrame, y, aCentre, aRadius);
    // Moves down at least one line, then past heights where the circle leaves no room. The test on
    // h keeps a zero height from looping for ever.
    const auto advance = [&] {
        do {
            y = Plus(y, h);
            span = SpanAt(aFrame, y, aCentre, aRadius);
        } while (!span.Room && y <= lastTop && h > 0);
    };
    if (!span.Room) advance();
    QString line;
    int64_t lineWidth = 0;
    int32_t breaks = 0;
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    qsizetype i = 0;
    const qsizetype n = aText.size();
    while (i < n && y <= lastTop) {
        int32_t returns = 0;
        for (; i < n && aText[i] == u'\r'; ++i) ++returns;
        // Returns standing directly together move down one line per pair, so four skip two lines.
        // With return and line feed pairs each pass sees a single return, and a blank line arises
        // from an empty word emitted at the next break.
        for (int32_t k = 0; k < returns / 2; ++k) advance();
        while (i < n && (aText[i] == u'\n' || aText[i] == u' ')) ++i;
        const qsizetype start = i;
        while (i < n && aText[i] != u' ' && !isBreak(aText[i])) ++i;
        const QString word = aText.mid(start, i - start);
        const int64_t available = int64_t{span.Right} - span.Left;
        if (lineWidth + width(QLatin1Char(' ') + word) > available) {
            // Only a line ended by wrapping is stretched: 1000 available and 940 used leave 60 to
            // spread over its gaps. Lines before a break and the last line pass 0.
            const int32_t just = justify ? ZVClamp32(available - lineWidth) : 0;
            if (y < aFrame.Bottom) EmitLine(line, ZVClamp32(lineWidth), breaks, just, y, span.Left, span.Right);
            line = word;
            lineWidth = width(word);
            breaks = 0;
            advance();
            continue;
        }
        if (line.isEmpty()) {
            line = word;
        } else {
            line += QLatin1Char(' ') + word;
            ++breaks;
        }
        // The joined line is measured as a whole, not added up word by word.
        lineWidth = width(line);
        if (i < n && isBreak(aText[i])) {
            if (y <= lastTop) EmitLine(line, ZVClamp32(lineWidth), breaks, 0, y, span.Left, span.Right);
            advance();
            line.clear();
            lineWidth = 0;
            breaks = 0;
        }
    }
    if (!line.isEmpty() && y <= lastTop) EmitLine(line, ZVClamp32(lineWidth), breaks, 0, y, span.Left, span.Right);

    const int64_t count = int64_t(fLinesArray.size());
    // Lines were laid from the top, so they are moved once their count is known. In a frame from 0
    // to 1000 with three lines of 200, middle shifts all by 200, and bottom puts them at 400, 600
    // and 800.
    const int32_t vertical = int(fAlignment) / 4;
    if (vertical == 1) {
        const int64_t shift = (int64_t{aFrame.Bottom} - count * h - aFrame.Top) / 2;
        if (shift > 0)
            for (TZvParLine& l : fLinesArray) l.Pos.Y = Plus(l.Pos.Y, shift);
    } else if (vertical == 2) {
        for (int64_t k = 0; k < count; ++k) fLinesArray[size_t(k)].Pos.Y = ZVClamp32(lastTop - (count - 1 - k) * h);
    }
}

void TZVParagraph::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    const TZVIntPoint a = Offset(aPos, P1), b = Offset(aPos, P2);
    canvas->SetBrush({Transparent() ? TCanvasBrushStyle::bsClear : TCanvasBrushStyle::bsSolid, BackColor()});
    if (!Transparent()) canvas->FillRect({a.X, a.Y, b.X, b.Y});
    if (ShowBorder()) {
        canvas->SetPen({TCanvasPenStyle::psInsideFrame, std::max(PenWidthHundredths(), 0), BorderColor(), false});
        canvas->Rectangle({a.X, a.Y, Plus(b.X, 1), Plus(b.Y, 1)});
    }
    PrepareCanvas(*canvas);
    canvas->SetBrush({TCanvasBrushStyle::bsClear, BackColor()});
    const QString text = ShownText(aDrawType, aFill);

    // The unturned frame and the origin it turns about.
    const int64_t w = int64_t{b.X} - a.X, h = int64_t{b.Y} - a.Y;
    TZVIntPoint origin = a;
    TZVIntRect frame{a.X, a.Y, b.X, b.Y};
    // At 90 and 270 degrees width and height change places: a box 400 wide and 100 high is wrapped
    // as a frame 100 wide and 400 high. Each origin is the corner of the box where the turned text
    // begins.
    switch (Angle()) {
        case 90:
            origin = {a.X, b.Y};
            frame = {a.X, b.Y, Plus(a.X, h), Plus(b.Y, w)};
            break;
        case 180:
            origin = b;
            frame = {b.X, b.Y, Plus(b.X, w), Plus(b.Y, h)};
            break;
        case 270:
            origin = {b.X, a.Y};
            frame = {b.X, a.Y, Plus(b.X, h), Plus(a.Y, w)};
            break;
        default: break;
    }
    const int64_t inset = int64_t{PenWidthHundredths()} + kFrameInset;
    frame = {Plus(frame.Left, inset), Plus(frame.Top, inset), Plus(frame.Right, -inset), Plus(frame.Bottom, -inset)};
    const int32_t labelWidth = Owner().Measure().WidthHundredths();
    long double radius = -1;
    TZVIntPoint centre = Offset(aPos, {labelWidth / 2, labelWidth / 2});
    if (Owner().Measure().LabelType() == TZorvekType::ltCircle) {
        radius = labelWidth / 2.0L;
        // Turning by the opposite angle brings the centre into the unturned frame, where WrapText
        // compares it with line positions.
        ZVRotatePoint(centre, origin, (360 - Angle()) % 360);
    }
    WrapText(canvas->Measurer(), text, frame, centre, radius);

    const bool justify = int(fAlignment) % 4 == 3;
    canvas->SetTextJustification(0, 0);
    for (TZvParLine& line : fLinesArray) {
        // This changes the stored line, so LinesArray holds turned positions after drawing.
        if (Angle() > 0) ZVRotatePoint(line.Pos, origin, Angle());
        if (justify) canvas->SetTextJustification(line.JustWidth, line.Breaks);
        canvas->TextOut({line.Pos.X, line.Pos.Y}, line.Line);
    }
    // Clears the spacing of the last justified line, so that later text on this canvas is not
    // stretched.
    canvas->SetTextJustification(0, 0);
    if (aDrawType == TZVDrawType::tdLab) MarkOnSurface({P1.X, P1.Y, P2.X, P2.Y});
}
