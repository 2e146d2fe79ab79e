/*
 * Converts logical shapes, clips and texts into device-pixel geometry and works out which pixels
 * they touch. Points go through DeviceX and DeviceY, which round to whole pixels; DeviceFigure
 * builds fill and outline paths from them, and StrokeArea widens an outline for a thick pen.
 * FillPixels and ThinOutlinePixels turn such paths into inclusive pixel boxes. Text is rounded
 * later: PlaceText keeps a real-valued transform and rounds the corners of the turned box.
 */
#include "platform/canvas_geometry.h"

#include "platform/text_measurer.h"

#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace {

// Device coordinates are kept within this range; beyond it nothing is visible anyway.
constexpr int64_t kDeviceLimit = int64_t(1) << 40;

// Nearest integer of num / den, halves away from zero, held within the device range.
int64_t DivRound(__int128 num, __int128 den) {
    if (den == 0) den = 1;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Adds half the denominator before truncating, with negatives mirrored: 5/2 gives (10 + 2) / 4
    // = 3 and -5/2 gives -3.
    const __int128 q = num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
    return int64_t(std::clamp<__int128>(q, -kDeviceLimit, kDeviceLimit));
}

double Scale(int32_t viewport, int32_t window) { return window == 0 ? double(viewport) : double(viewport) / window; }

QPointF IndexPoint(const TCanvasMapping& m, TCanvasPoint p) {
    return QPointF(double(DeviceX(m, p.X)), double(DeviceY(m, p.Y)));
}

// Edges snapped to 1/4096 pixel so that rounding noise does not move a bound.
double Snap(double v) { return std::round(v * 4096.0) / 4096.0; }

bool IsBoxFigure(TCanvasOp op) {
    return op == TCanvasOp::coRectangle || op == TCanvasOp::coRoundRect || op == TCanvasOp::coEllipse ||
           op == TCanvasOp::coArc || op == TCanvasOp::coPie;
}

// Angle on the page of the ray from the centre through p, made parametric for the ellipse.
double ParametricAngle(const QRectF& shape, const QPointF& p) {
    const QPointF c = shape.center();
    // Device y grows downwards, so it is negated to get the counter-clockwise angle that
    // QPainterPath's arcs expect.
    const double ray = std::atan2(-(p.y() - c.y()), p.x() - c.x());
    const double rx = std::max(shape.width() / 2, 1e-9), ry = std::max(shape.height() / 2, 1e-9);
    // Arc angles are taken on the circle before it is squeezed into the ellipse. For a 200 by 100
    // shape a 45 degree ray gives atan2(1/50, 1/100), about 63.4 degrees.
    return std::atan2(std::sin(ray) / ry, std::cos(ray) / rx) * 180.0 / std::numbers::pi;
}

void AddBoxShape(QPainterPath& path, const TCanvasState& state, const TCanvasPrimitive& p, const QRectF& shape) {
    switch (p.Op) {
        case TCanvasOp::coRectangle: path.addRect(shape); break;
        case TCanvasOp::coRoundRect: {
            // The point holds the full width and height of the corner ellipse. It is a size, so it
            // is scaled without the origins, halved to a radius and capped at half the shape.
            const QPointF corner = p.Points.empty() ? QPointF() : QPointF(p.Points[0].X, p.Points[0].Y);
            const double rx =
                std::abs(corner.x() * Scale(state.Mapping.ViewportExt.Cx, state.Mapping.WindowExt.Cx)) / 2;
            const double ry =
                std::abs(corner.y() * Scale(state.Mapping.ViewportExt.Cy, state.Mapping.WindowExt.Cy)) / 2;
            path.addRoundedRect(shape, std::min(rx, shape.width() / 2), std::min(ry, shape.height() / 2));
            break;
        }
        case TCanvasOp::coEllipse: path.addEllipse(shape); break;
        case TCanvasOp::coArc:
        case TCanvasOp::coPie: {
            const QPointF s = p.Points.size() > 0 ? IndexPoint(state.Mapping, p.Points[0]) : QPointF();
            const QPointF e = p.Points.size() > 1 ? IndexPoint(state.Mapping, p.Points[1]) : QPointF();
            path.addPath(ArcPath(shape, s, e, p.Op == TCanvasOp::coPie));
            break;
        }
        default: break;
    }
}

void AddPointFigure(QPainterPath& path, const TCanvasMapping& m, const TCanvasPrimitive& p, bool close) {
    if (p.Points.empty()) return;
    path.moveTo(IndexPoint(m, p.Points[0]));
    if (p.Op == TCanvasOp::coPolyBezier) {
        // Takes points in threes, two controls and an end, and drops an incomplete last group.
        // With 6 points, 1 to 3 make a curve while 4 and 5 are ignored.
        for (size_t i = 1; i + 2 < p.Points.size(); i += 3)
            path.cubicTo(IndexPoint(m, p.Points[i]), IndexPoint(m, p.Points[i + 1]), IndexPoint(m, p.Points[i + 2]));
    } else {
        for (size_t i = 1; i < p.Points.size(); ++i) path.lineTo(IndexPoint(m, p.Points[i]));
    }
    if (close || p.Op == TCanvasOp::coPolygon) path.closeSubpath();
}

}  // namespace

QPainterPath ArcPath(const QRectF& shape, QPointF start, QPointF end, bool pie) {
    QPainterPath path;
    const double a0 = ParametricAngle(shape, start);
    // Equal rays give the whole ellipse.
    double sweep = std::fmod(ParametricAngle(shape, end) - a0, 360.0);
    // fmod keeps the sign, so an end behind the start gives a negative sweep: from 90 to 0 degrees
    // is -90, which becomes 270 counter-clockwise.
    if (sweep <= 1e-9) sweep += 360.0;
    if (pie) {
        path.moveTo(shape.center());
        path.arcTo(shape, a0, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(shape, a0);
        path.arcTo(shape, a0, sweep);
    }
    return path;
}

int32_t ClampToInt32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The origin is added after rounding and shifts the result by whole pixels. With both origins 0, a
// window extent of 100 and a viewport extent of 50, x = 3 gives 1.5 and lands on 2.
int64_t DeviceX(const TCanvasMapping& m, int64_t x) {
    return DivRound(__int128(x - m.WindowOrg.X) * m.ViewportExt.Cx, m.WindowExt.Cx) + m.ViewportOrg.X;
}

int64_t DeviceY(const TCanvasMapping& m, int64_t y) {
    return DivRound(__int128(y - m.WindowOrg.Y) * m.ViewportExt.Cy, m.WindowExt.Cy) + m.ViewportOrg.Y;
}

namespace {

// aWindow / aViewport scaled by aTo / aFrom, reduced; halved together until both fit 32 bits.
void StretchExtent(int32_t& aWindow, int32_t& aViewport, int32_t aFrom, int32_t aTo) {
    int64_t window = int64_t(aWindow) * std::max(aFrom, 1);
    int64_t viewport = int64_t(aViewport) * aTo;
    if (const int64_t g = std::gcd(window, viewport); g > 1) {
        window /= g;
        viewport /= g;
    }
    while (std::abs(window) > INT32_MAX || std::abs(viewport) > INT32_MAX) {
        window /= 2;
        viewport /= 2;
    }
    // A window that is zero, from the start or after halving, becomes 1 so that it stays usable as
    // a divisor.
    aWindow = int32_t(window == 0 ? 1 : window);
    aViewport = int32_t(viewport);
}

}  // namespace

TCanvasMapping StretchedMapping(const TCanvasMapping& aMapping, TCanvasSize aPage, const TCanvasRect& aTarget) {
    TCanvasMapping m = aMapping;
    const int32_t width = aTarget.Right - aTarget.Left, height = aTarget.Bottom - aTarget.Top;
    StretchExtent(m.WindowExt.Cx, m.ViewportExt.Cx, aPage.Cx, width);
    StretchExtent(m.WindowExt.Cy, m.ViewportExt.Cy, aPage.Cy, height);
    // The viewport origin is a page position, so it scales with the page and then moves to the
    // target's corner: 100 on a page 800 wide, put onto 50 to 450, becomes 100 * 400 / 800 + 50 =
    // 100.
    m.ViewportOrg.X =
        ClampToInt32(DivRound(__int128(aMapping.ViewportOrg.X) * width, std::max(aPage.Cx, 1)) + int64_t(aTarget.Left));
    m.ViewportOrg.Y =
        ClampToInt32(DivRound(__int128(aMapping.ViewportOrg.Y) * height, std::max(aPage.Cy, 1)) + int64_t(aTarget.Top));
    return m;
}

int PenPixels(const TCanvasState& state) {
    if (state.Pen.Style == TCanvasPenStyle::psClear) return 0;
    // Only the horizontal scale counts. Width 3 at half scale gives 1.5 and rounds to 2; zero and
    // negative widths are lifted to one pixel by the clamp below.
    const double width =
        std::max(0, state.Pen.Width) * std::abs(Scale(state.Mapping.ViewportExt.Cx, state.Mapping.WindowExt.Cx));
    return int(std::clamp<double>(std::round(width), 1.0, 1e6));
}

QRectF DeviceBox(const TCanvasMapping& m, const TCanvasRect& box) {
    const int64_t l = DeviceX(m, box.Left), r = DeviceX(m, box.Right);
    const int64_t t = DeviceY(m, box.Top), b = DeviceY(m, box.Bottom);
    return QRectF(double(std::min(l, r)), double(std::min(t, b)), double(std::abs(r - l)), double(std::abs(b - t)));
}

TDeviceFigure DeviceFigure(const TCanvasState& state, const TCanvasPrimitive& p,
                           const std::vector<TCanvasPrimitive>& pathFigures) {
    TDeviceFigure f;
    f.Pen = PenPixels(state);
    f.Thin = f.Pen == 1;
    // Dots need a logical width of at most 1 as well; a wider dotted pen that scales down to one
    // pixel is not marked dotted.
    f.Dotted = f.Thin && state.Pen.Style == TCanvasPenStyle::psDot && state.Pen.Width <= 1;
    f.Geometric = state.Pen.Geometric;
    if (IsBoxFigure(p.Op)) {
        const QRectF box = DeviceBox(state.Mapping, p.Box);
        // Outline points are pixel indices, so right and bottom move in by one: a box with edges 0
        // and 10 covers pixels 0 to 9, and its outline runs from 0 to 9.
        QRectF shape(box.left(), box.top(), std::max(0.0, box.width() - 1), std::max(0.0, box.height() - 1));
        if (f.Pen > 1 && state.Pen.Style == TCanvasPenStyle::psInsideFrame) {
            // Moves the centre line in by half the pen: edges 0 and 20 with a 4 pixel pen give 2
            // and 18. The cap keeps a small box from turning inside out.
            const double inset = std::min({f.Pen / 2.0, box.width() / 2, box.height() / 2});
            shape = box.adjusted(inset, inset, -inset, -inset);
        }
        AddBoxShape(f.Outline, state, p, shape);
        f.Open = p.Op == TCanvasOp::coArc;
        if (!f.Open) f.Fill = f.Outline;
    } else if (p.Op == TCanvasOp::coStrokeAndFillPath) {
        // Collected figures are mapped with the state passed in now, not with one stored beside
        // them, and each is closed whatever its own kind.
        for (const TCanvasPrimitive& figure : pathFigures) AddPointFigure(f.Outline, state.Mapping, figure, true);
        f.Fill = f.Outline;
    } else {
        AddPointFigure(f.Outline, state.Mapping, p, false);
        f.Open = p.Op != TCanvasOp::coPolygon;
        if (!f.Open) f.Fill = f.Outline;
    }
    f.Fill.setFillRule(Qt::OddEvenFill);
    // Comes last because Fill was copied from Outline above; a clear pen removes the outline but
    // leaves the fill.
    if (f.Pen == 0) f.Outline = QPainterPath();
    return f;
}

QPainterPath StrokeArea(const TDeviceFigure& f) {
    if (f.Pen <= 1 || f.Outline.isEmpty()) return {};
    QPainterPathStroker stroker;
    stroker.setWidth(f.Pen);
    stroker.setCapStyle(f.Geometric ? Qt::FlatCap : Qt::RoundCap);
    stroker.setJoinStyle(f.Geometric ? Qt::MiterJoin : Qt::RoundJoin);
    // An odd width is centred on the pixel, an even one on its top-left corner.
    const double shift = f.Pen % 2 ? 0.5 : 0.0;
    return stroker.createStroke(f.Outline.translated(shift, shift));
}

bool TDeviceClipCache::Update(const TCanvasState& state) {
    // The mapping matters only while there are ellipses to map, so without them a mapping change
    // keeps the cache valid.
    if (fValid && fClip == state.Clip && (state.Clip.Ellipses.empty() || fMapping == state.Mapping)) return false;
    fPath = DeviceClip(state);
    fPixels = FillPixels(fPath);
    fClip = state.Clip;
    fMapping = state.Mapping;
    fValid = true;
    return true;
}

QPainterPath DeviceClip(const TCanvasState& state) {
    QPainterPath clip;
    clip.setFillRule(Qt::WindingFill);
    for (TCanvasRect e : state.Clip.Ellipses) {
        const TCanvasPoint d = state.Clip.Offset;
        e = {ClampToInt32(int64_t(e.Left) + d.X), ClampToInt32(int64_t(e.Top) + d.Y),
             ClampToInt32(int64_t(e.Right) + d.X), ClampToInt32(int64_t(e.Bottom) + d.Y)};
        QPainterPath one;
        one.addEllipse(DeviceBox(state.Mapping, e));
        clip = clip.united(one);
    }
    return clip;
}

TTextPlacement PlaceText(const TCanvasState& state, TTextMeasurer& measurer, TCanvasPoint at, const QString& text) {
    TTextPlacement t;
    const std::vector<QString> characters = TextCharacters(text);
    const std::vector<int32_t> advances = measurer.Advances(state.Font, text);
    const TTextMetrics metrics = measurer.Metrics(state.Font);
    const TCanvasJustification& j = state.Justification;
    int64_t position = 0, breakIndex = 0;
    for (size_t i = 0; i < advances.size(); ++i) {
        t.Offsets.push_back(position);
        position += int64_t(advances[i]) + state.CharacterExtra;
        // Differences of running totals are added, so the shares sum to Extra exactly: 7 over 3
        // breaks adds 2, 2 and 3. Spaces past the given number of breaks get nothing.
        if (j.Breaks > 0 && i < characters.size() && characters[i] == QLatin1String(" ") && breakIndex < j.Breaks) {
            // The extra spreads over the breaks; earlier breaks take the remainder.
            position += (int64_t(j.Extra) * (breakIndex + 1)) / j.Breaks - (int64_t(j.Extra) * breakIndex) / j.Breaks;
            ++breakIndex;
        }
    }
    t.Width = position;
    t.Height = metrics.Height;
    t.Ascent = metrics.Ascent;
    t.Left = state.TextAlign == TCanvasTextAlign::taTopCentre ? -(t.Width / 2) : 0;

    // Turn counter-clockwise on the page (y grows downwards); quarter turns exactly.
    const int32_t tenths = ((state.Font.Escapement % 3600) + 3600) % 3600;
    double cosA, sinA;
    // The remainder above brings negative angles into 0 to 3599, so -900 arrives here as 2700.
    // Computed cosines and sines would leave tiny residues at quarter turns.
    switch (tenths) {
        case 0:
            cosA = 1;
            sinA = 0;
            break;
        case 900:
            cosA = 0;
            sinA = 1;
            break;
        case 1800:
            cosA = -1;
            sinA = 0;
            break;
        case 2700:
            cosA = 0;
            sinA = -1;
            break;
        default: {
            const double a = tenths * std::numbers::pi / 1800.0;
            cosA = std::cos(a);
            sinA = std::sin(a);
        }
    }
    const QTransform turn(cosA, -sinA, sinA, cosA, double(at.X), double(at.Y));
    const TCanvasMapping& m = state.Mapping;
    const QTransform map(Scale(m.ViewportExt.Cx, m.WindowExt.Cx), 0, 0, Scale(m.ViewportExt.Cy, m.WindowExt.Cy),
                         m.ViewportOrg.X - m.WindowOrg.X * Scale(m.ViewportExt.Cx, m.WindowExt.Cx),
                         m.ViewportOrg.Y - m.WindowOrg.Y * Scale(m.ViewportExt.Cy, m.WindowExt.Cy));
    // Qt applies the left factor first, so the text is turned in logical units and then mapped to
    // the device.
    t.LogicalToDevice = turn * map;
    const QRectF box(double(t.Left), 0.0, double(t.Width), double(t.Height));
    for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}) {
        const QPointF d = t.LogicalToDevice.map(corner);
        t.DeviceBox << QPointF(std::round(d.x()), std::round(d.y()));
    }
    return t;
}

namespace {

// The pixel at or below a device coordinate, held within the device range: a turned text box or a wide
// pen can reach far beyond it.
int64_t FloorPixel(double v) {
    // clamp lets NaN through, and converting it to an integer is undefined.
    if (std::isnan(v)) return 0;
    return int64_t(std::floor(std::clamp(v, -double(kDeviceLimit), double(kDeviceLimit))));
}

}  // namespace

TPixelBox FillPixels(const QPainterPath& path) {
    if (path.isEmpty()) return {};
    const QRectF r = path.boundingRect();
    // A pixel counts when its centre lies past the left edge and not past the right one: edges 2
    // and 5 give 2 to 4. A sliver from 2.6 to 2.9 holds no centre and gives 3 to 2, an empty box.
    return {FloorPixel(Snap(r.left()) - 0.5) + 1, FloorPixel(Snap(r.top()) - 0.5) + 1,
            FloorPixel(Snap(r.right()) - 0.5), FloorPixel(Snap(r.bottom()) - 0.5)};
}

TPixelBox ThinOutlinePixels(const TDeviceFigure& f) {
    if (f.Outline.isEmpty()) return {};
    QPainterPath path = f.Outline;
    const int n = path.elementCount();
    if (f.Open && n >= 2) {
        // The last pixel of an open outline is left out.
        const QPointF last = path.elementAt(n - 1), before = path.elementAt(n - 2);
        const QPointF d = last - before;
        const double step = std::max(std::abs(d.x()), std::abs(d.y()));
        // Steps the end back by one pixel along the longer axis: a line from (0, 0) to (10, 5) now
        // ends at (9, 4.5). A final piece shorter than one pixel is left alone.
        if (step >= 1) path.setElementPositionAt(n - 1, last.x() - d.x() / step, last.y() - d.y() / step);
    }
    const QRectF r = path.boundingRect();
    return {FloorPixel(Snap(r.left()) + 0.5), FloorPixel(Snap(r.top()) + 0.5), FloorPixel(Snap(r.right()) + 0.5),
            FloorPixel(Snap(r.bottom()) + 0.5)};
}

TPixelBox Unite(const TPixelBox& a, const TPixelBox& b) {
    // An empty box must not take part in the minima: the default one has Left 0 and would pull a
    // box from 5 to 9 out to 0 to 9.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

TPixelBox Intersect(const TPixelBox& a, const TPixelBox& b) {
    if (a.Empty() || b.Empty()) return {};
    TPixelBox r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom)};
    // Boxes that do not meet come back as the default empty box, so empty results compare equal.
    return r.Empty() ? TPixelBox{} : r;
}
