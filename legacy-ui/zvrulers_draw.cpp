/*
 * Draws a ruler's picture into its off-screen image. DrawRuler reads the look and scale from the
 * shared data and paints in layers: background, bar for the selected element, ticks with their
 * numbers, and the guide marker on top. Both directions go through the same steps, with h as
 * thickness and w as length, while TRulerPainter turns along and across into x and y. It also
 * leaves the marker's rectangle in fAlRect, which the mouse handlers test against. The shared data
 * must be set before the call.
 */
#include "legacy-ui/zvrulers.h"
#include "legacy-ui/zvrulers_ruler.h"
#include "legacy/zvutils.h"
#include "platform/canvas_colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

// Across the ruler from aFrom to aTo, the end left out, as the platform draws lines.
struct TSpan {
    int32_t From = 0;
    int32_t To = 0;
};

// Where each kind of tick runs across a ruler h thick, by style.
TSpan TickSpan(TZVRulerStyle aStyle, TZVTickKind aKind, int32_t h) {
    // For h = 20, rsStyle03 centres its ticks: ten 0 to 20, five 5 to 15, even 7 to 13, odd a
    // single pixel at 10. The default styles give a ten tick 14 to 19 but a five tick 10 to 19, as
    // the number takes the room above the ten tick.
    const int32_t q = h / 4;
    switch (aStyle) {
        case TZVRulerStyle::rsStyle03:
            switch (aKind) {
                case TZVTickKind::Ten: return {0, h};
                case TZVTickKind::Five: return {q, h - q};
                case TZVTickKind::Even: return {q + 2, h - q - 2};
                default: return {h / 2, h / 2 + 1};
            }
        case TZVRulerStyle::rsStyle04:
            switch (aKind) {
                case TZVTickKind::Ten: return {1, h - 1};
                case TZVTickKind::Five: return {h - h / 2, h - 1};
                default: return {h - h / 3, h - 1};
            }
        default:
            switch (aKind) {
                case TZVTickKind::Ten: return {h - h / 3, h - 1};
                case TZVTickKind::Five: return {h - h / 2, h - 1};
                default: return {h - h / 4, h - 1};
            }
    }
}

// Drawing along a ruler: "along" runs with its length, "across" over its thickness.
class TRulerPainter {
public:
    TRulerPainter(QImage& aImage, bool aVertical) : fPainter(&aImage), fVertical(aVertical) {}
    QPainter& Painter() { return fPainter; }

    void Across(int32_t aAlong, TSpan aSpan, const QColor& aColor) {
        // Thin rulers give empty spans: an even tick of rsStyle03 at h = 8 is {4, 4}. As drawLine
        // includes both its ends, drawing from 4 to 3 would still leave pixels.
        if (aSpan.To <= aSpan.From) return;
        fPainter.setPen(QPen(aColor, 1));
        if (fVertical)
            fPainter.drawLine(aSpan.From, aAlong, aSpan.To - 1, aAlong);
        else
            fPainter.drawLine(aAlong, aSpan.From, aAlong, aSpan.To - 1);
    }
    void Along(int32_t aAcross, int32_t aFrom, int32_t aTo, const QColor& aColor) {
        if (aTo <= aFrom) return;
        fPainter.setPen(QPen(aColor, 1));
        if (fVertical)
            fPainter.drawLine(aAcross, aFrom, aAcross, aTo - 1);
        else
            fPainter.drawLine(aFrom, aAcross, aTo - 1, aAcross);
    }
    void Fill(int32_t aAlong0, int32_t aAlong1, TSpan aAcross, const QColor& aColor) {
        const QRect r = fVertical ? QRect(aAcross.From, aAlong0, aAcross.To - aAcross.From, aAlong1 - aAlong0)
                                  : QRect(aAlong0, aAcross.From, aAlong1 - aAlong0, aAcross.To - aAcross.From);
        fPainter.fillRect(r, aColor);
    }

private:
    QPainter fPainter;
    bool fVertical;
};

}  // namespace

void TZVCustomRuler::DrawRuler() {
    const TZVDataRuler& d = *fData;
    fOffScreen = QImage(size(), QImage::Format_RGB32);
    const int32_t h = Thickness(), w = Length(), o = Origin();
    if (h <= 0 || w <= 0) return;
    const QColor color = CanvasQColor(d.Color()), toColor = CanvasQColor(d.ToColor());
    const QColor tickColor = CanvasQColor(d.TickColor());
    // The painter stays active on fOffScreen until r is destroyed at the end of the method, so the
    // image must not be replaced in between.
    TRulerPainter r(fOffScreen, fVertical);
    QPainter& painter = r.Painter();

    switch (d.Style()) {
        case TZVRulerStyle::rsStyle02:
            for (int32_t y = 0; y < h; ++y) {
                const QColor c =
                    CanvasQColor(ZVRampColor(ResolveCanvasColor(d.Color()), ResolveCanvasColor(d.ToColor()), y, h));
                if (fVertical) {
                    r.Along(y, 0, w, c);
                } else {
                    // The top ruler's corner is mitred: for y = 3 the row starts at x = 3, and
                    // column 3 has the same colour from row 4 down. The corner's columns so
                    // continue those of a left ruler of equal thickness.
                    r.Along(y, y, w, c);
                    r.Across(y, {y + 1, h}, c);
                }
            }
            break;
        case TZVRulerStyle::rsStyle03:
            r.Fill(0, w, {0, h}, color);
            // The band covers the middle half, 5 to 15 for h = 20, and on the top ruler starts
            // after the corner square.
            r.Fill(fVertical ? 0 : h, w, {h / 4, h - h / 4}, toColor);
            break;
        default: r.Fill(0, w, {0, h}, color); break;
    }

    const TZVRulerFrame& f = d.Frame();
    const double conv = fVertical ? d.ConvY() : d.ConvX();
    // The sum with the origin is taken in 64 bits and then clamped, so a value far off the ruler
    // cannot overflow.
    const auto pixel = [&](float aValue) { return ZVClamp32(int64_t{ZVTrunc32((long double)aValue * conv)} + o); };
    // An empty frame is all 0, so testing the far edge is enough to leave the bar out.
    if (d.ShowSize() && (fVertical ? f.Y2 : f.X2) > 0) {
        // On the top ruler the bar is kept out of the corner square, however far the label is
        // scrolled.
        const int32_t from = fVertical ? pixel(f.Y1) : std::max(h, pixel(f.X1));
        r.Fill(from, pixel(fVertical ? f.Y2 : f.X2), {h - 4, h - 1}, CanvasQColor(d.SizeColor()));
    }

    // Ten ticks make 10 mm in millimetres but one whole unit otherwise, so the numbers written are
    // whole.
    const double step = d.Units() == TZVUnits::unMM ? 1 : 0.1;
    const int32_t first = fVertical ? 0 : h;
    const int32_t end = fVertical ? w - 2 : w - h - 2;
    if (fVertical) fFont = d.Font();
    const QFontMetrics metrics(fFont);
    painter.setFont(fFont);
    painter.setPen(tickColor);
    const int32_t textTop = d.Style() == TZVRulerStyle::rsStyle03 ? h / 2 - metrics.height() / 2 - 1 : 1;
    // Opaque text clears the ticks already drawn beneath a number. A colour ramp has no single
    // colour to clear with, so there the text is transparent.
    if (d.Style() == TZVRulerStyle::rsStyle02) {
        painter.setBackgroundMode(Qt::TransparentMode);
    } else {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(d.Style() == TZVRulerStyle::rsStyle03 ? toColor : color);
    }
    for (const TZVTick& t : ZVRulerTicks(conv, step, o, first, end, d.Factor() >= 1)) {
        r.Across(t.Pos, TickSpan(d.Style(), t.Kind, h), tickColor);
        if (t.Kind != TZVTickKind::Ten) continue;
        const QString text = QString::number(t.Number);
        const int32_t tw = metrics.horizontalAdvance(text);
        const bool left = d.Style() == TZVRulerStyle::rsStyle04;
        painter.setPen(tickColor);
        painter.save();
        if (fVertical) {
            // Rotated by -90 degrees the text runs upwards from this point: 14 pixels wide at tick
            // 100, it starts at 107 and ends at 93, centred on the tick.
            painter.translate(left ? 1 : textTop, left ? t.Pos - 2 : t.Pos + tw / 2);
            painter.rotate(-90);
        } else {
            painter.translate(left ? t.Pos + 2 : t.Pos - tw / 2, left ? 1 : textTop);
        }
        painter.drawText(QRect(0, 0, tw, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
        painter.restore();
    }

    // Cleared before the early returns, so that a marker not drawn cannot be grabbed.
    fAlRect = {};
    if (!d.ShowAlign()) return;
    int32_t at = pixel(fVertical ? d.AlignY() : d.AlignX());
    if (!fVertical && at <= h) return;
    if (at > w / 2) --at;
    const QPoint corner = fVertical ? QPoint(h - 7, at - 3) : QPoint(at - 3, h - 7);
    painter.drawImage(corner, d.Marker(fVertical ? 1 : 0));
    // A QRect made from two points includes both: with at = 100 and h = 20 the top marker is
    // grabbed at x 97 to 102, y 13 to 19.
    fAlRect = fVertical ? QRect(QPoint(h - 7, at - 3), QPoint(h - 1, at + 2))
                        : QRect(QPoint(at - 3, h - 7), QPoint(at + 2, h - 1));
}
