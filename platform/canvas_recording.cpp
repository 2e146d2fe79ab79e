/*
 * Keeps drawn primitives as a list with shared states and can play it back or print it as text.
 * Draw stores a primitive with the index of its state and its pixel bounds; equal consecutive
 * states are stored once. Replay sets the state before performing a primitive, so the list can be
 * drawn on another canvas, also stretched onto a rectangle. Dump writes one line per entry,
 * preceded by the state lines that changed.
 */
#include "platform/canvas_recording.h"

#include <QStringList>

namespace {

const char* OpName(TCanvasOp op) {
    constexpr const char* kNames[] = {
        "fillrect", "rectangle",  "roundrect", "ellipse",           "arc",     "pie",    "line", "polygon",
        "polyline", "polybezier", "beginpath", "strokeandfillpath", "textout", "picture"};
    // The operation's value is the index, so the names must stay in the order of TCanvasOp, and a
    // new operation needs its name at the matching place.
    return kNames[size_t(op)];
}

QString Point(TCanvasPoint p) { return QStringLiteral("%1,%2").arg(p.X).arg(p.Y); }
QString Rect(const TCanvasRect& r) {
    return QStringLiteral("%1,%2 %3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}
// Padded with zeros to eight hex digits, so 0xFF prints as 000000FF.
QString Color(TCanvasColor c) { return QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0')).toUpper(); }

QString PenText(const TCanvasPen& pen) {
    constexpr const char* kStyles[] = {"solid", "dot", "clear", "insideframe"};
    return QStringLiteral("pen %1 %2 %3%4")
        .arg(QLatin1String(kStyles[size_t(pen.Style)]))
        .arg(pen.Width)
        .arg(Color(pen.Color), pen.Geometric ? QStringLiteral(" geometric") : QString());
}

QString FontText(const TCanvasFont& f) {
    return QStringLiteral("font \"%1\" %2 w%3%4%5 cs%6 esc%7 %8")
        .arg(f.Face)
        .arg(f.Height)
        .arg(f.Weight)
        .arg(f.Italic ? QStringLiteral(" italic") : QString(), f.Underline ? QStringLiteral(" underline") : QString())
        .arg(f.Charset)
        .arg(f.Escapement)
        .arg(Color(f.Color));
}

// The lines of the state that differ from the previous one (all of them for the first).
void DumpState(QStringList& out, const TCanvasState& s, const TCanvasState* before) {
    const TCanvasMapping& m = s.Mapping;
    if (!before || !(before->Mapping == m))
        out << QStringLiteral("mapping window %1 %2x%3 viewport %4 %5x%6")
                   .arg(Point(m.WindowOrg))
                   .arg(m.WindowExt.Cx)
                   .arg(m.WindowExt.Cy)
                   .arg(Point(m.ViewportOrg))
                   .arg(m.ViewportExt.Cx)
                   .arg(m.ViewportExt.Cy);
    if (!before || !(before->Pen == s.Pen)) out << PenText(s.Pen);
    // The whole brush is compared, so a colour change under a clear style still writes a line,
    // though without the colour.
    if (!before || !(before->Brush == s.Brush)) {
        const bool clear = s.Brush.Style == TCanvasBrushStyle::bsClear;
        out << (clear ? QStringLiteral("brush clear") : QStringLiteral("brush solid %1").arg(Color(s.Brush.Color)));
    }
    if (!before || !(before->Font == s.Font)) out << FontText(s.Font);
    if (!before || before->TextAlign != s.TextAlign)
        out << (s.TextAlign == TCanvasTextAlign::taTopCentre ? QStringLiteral("align topcentre")
                                                             : QStringLiteral("align lefttop"));
    if (!before || before->CharacterExtra != s.CharacterExtra) out << QStringLiteral("extra %1").arg(s.CharacterExtra);
    if (!before || !(before->Justification == s.Justification))
        out << QStringLiteral("justify %1 %2").arg(s.Justification.Extra).arg(s.Justification.Breaks);
    if (!before || !(before->Clip == s.Clip)) {
        QStringList ellipses;
        for (const TCanvasRect& e : s.Clip.Ellipses) ellipses << Rect(e);
        out << QStringLiteral("clip [%1] offset %2").arg(ellipses.join(QStringLiteral("; ")), Point(s.Clip.Offset));
    }
}

QString EntryText(const TDisplayEntry& e) {
    const TCanvasPrimitive& p = e.Primitive;
    QStringList parts{QLatin1String(OpName(p.Op))};
    switch (p.Op) {
        case TCanvasOp::coFillRect:
        case TCanvasOp::coRectangle:
        case TCanvasOp::coEllipse:
        case TCanvasOp::coRoundRect:
        case TCanvasOp::coArc:
        case TCanvasOp::coPie: parts << Rect(p.Box); break;
        case TCanvasOp::coPicture:
            parts << Rect(p.Box) << QStringLiteral("%1x%2").arg(p.Picture.width()).arg(p.Picture.height());
            break;
        default: break;
    }
    for (const TCanvasPoint& point : p.Points) parts << Point(point);
    if (p.Op == TCanvasOp::coTextOut) {
        parts << QStringLiteral("\"%1\"").arg(p.Text);
        if (p.ClipBox) parts << QStringLiteral("clip %1").arg(Rect(*p.ClipBox));
    }
    // Entries with empty bounds, such as figures collected into a path, get no bounds part.
    if (!e.Bounds.Empty())
        parts << QStringLiteral("@ %1,%2..%3,%4")
                     .arg(e.Bounds.Left)
                     .arg(e.Bounds.Top)
                     .arg(e.Bounds.Right)
                     .arg(e.Bounds.Bottom);
    return parts.join(QLatin1Char(' '));
}

}  // namespace

void TDisplayList::Replay(TCanvas& target) const {
    for (const TDisplayEntry& e : Entries) {
        // at throws on a state index outside the list instead of reading past it.
        target.SetState(States.at(e.State));
        target.Perform(e.Primitive);
    }
}

void TDisplayList::ReplayStretched(TCanvas& target, TCanvasSize aPage, const TCanvasRect& aTarget) const {
    // The states are copied and remapped once, up front, so the recording stays unchanged and
    // entries sharing a state do not stretch it twice.
    std::vector<TCanvasState> states = States;
    for (TCanvasState& state : states) state.Mapping = StretchedMapping(state.Mapping, aPage, aTarget);
    for (const TDisplayEntry& e : Entries) {
        target.SetState(states.at(e.State));
        target.Perform(e.Primitive);
    }
}

QString TDisplayList::Dump() const {
    QStringList out;
    const TCanvasState* before = nullptr;
    for (const TDisplayEntry& e : Entries) {
        const TCanvasState& state = States.at(e.State);
        DumpState(out, state, before);
        // Points into States, which this const call does not change, so it is still valid at the
        // next entry.
        before = &state;
        out << EntryText(e);
    }
    // The text ends with a line break unless there are no entries, which gives an empty string.
    return out.join(QLatin1Char('\n')) + (out.isEmpty() ? QString() : QStringLiteral("\n"));
}

TRecordingCanvas::TRecordingCanvas(TTextMeasurer& measurer, TCanvasSize pixels) : TCanvas(measurer) {
    fPage.Pixels = pixels;
}

// Hands the page over and starts an empty one of the same size. Its state list is empty too, so
// the next draw stores its state again and the new page does not depend on the old one.
TRecordedPage TRecordingCanvas::TakePage() {
    TRecordedPage page = std::move(fPage);
    fPage = TRecordedPage{page.Pixels, {}};
    return page;
}

void TRecordingCanvas::Draw(const TCanvasPrimitive& primitive) {
    TDisplayList& list = fPage.List;
    // Only the last stored state is compared: changing to another state and back stores three,
    // while ten primitives in a row under one state share one.
    if (list.States.empty() || !(list.States.back() == State())) list.States.push_back(State());
    list.Entries.push_back({primitive, list.States.size() - 1, Bounds(primitive)});
}

// Finds the pixels a primitive can light, using the geometry the painting canvas draws with, and
// cuts them by the clip. Figures of an open path give an empty box here; they are counted when the
// path is painted.
TPixelBox TRecordingCanvas::Bounds(const TCanvasPrimitive& p) {
    const TCanvasState& s = State();
    const bool solid = s.Brush.Style == TCanvasBrushStyle::bsSolid;
    TPixelBox box;
    switch (p.Op) {
        case TCanvasOp::coBeginPath: return {};
        case TCanvasOp::coFillRect:
        case TCanvasOp::coPicture: {
            if (p.Op == TCanvasOp::coFillRect && !solid) return {};
            QPainterPath path;
            path.addRect(DeviceBox(s.Mapping, p.Box));
            box = FillPixels(path);
            break;
        }
        case TCanvasOp::coTextOut: {
            const TTextPlacement t = PlaceText(s, Measurer(), p.Points.empty() ? TCanvasPoint{} : p.Points[0], p.Text);
            QPainterPath path;
            path.addPolygon(t.DeviceBox);
            box = FillPixels(path);
            if (p.ClipBox) {
                QPainterPath clip;
                clip.addRect(DeviceBox(s.Mapping, *p.ClipBox));
                box = Intersect(box, FillPixels(clip));
            }
            break;
        }
        default: {
            if (InPath() && IsPathFigure(p.Op)) return {};
            const TDeviceFigure f = DeviceFigure(s, p, PathFigures());
            // A clear brush leaves the box empty, so the pen alone decides the bounds. With a
            // clear pen StrokeArea returns nothing and the fill alone remains.
            if (solid) box = FillPixels(f.Fill);
            box = Unite(box, f.Thin ? ThinOutlinePixels(f) : FillPixels(StrokeArea(f)));
        }
    }
    fClip.Update(s);
    // An empty clip path means that nothing is clipped, not that nothing shows. The clip counts by
    // its bounding box, so the result can be larger than the pixels really lit.
    return fClip.Path().isEmpty() ? box : Intersect(box, fClip.Pixels());
}
