/*
 * Turns drawing calls into primitives and sends them all through Perform, which keeps track of the
 * path and hands each one to the back-end's Draw. A primitive does not carry the pen, brush, font
 * or mapping; these stay in fState, which a back-end can read through State(). Figures are
 * collected only between BeginPath and StrokeAndFillPath, and the coordinate methods work on the
 * mapping in the state.
 */
#include "platform/canvas.h"

#include "platform/canvas_geometry.h"
#include "platform/text_measurer.h"

#include <algorithm>
#include <cmath>

namespace {

TCanvasPrimitive Shape(TCanvasOp op, const TCanvasRect& box, std::vector<TCanvasPoint> points = {}) {
    TCanvasPrimitive p;
    p.Op = op;
    p.Box = box;
    p.Points = std::move(points);
    return p;
}

}  // namespace

bool IsPathFigure(TCanvasOp op) {
    return op == TCanvasOp::coLine || op == TCanvasOp::coPolygon || op == TCanvasOp::coPolyline ||
           op == TCanvasOp::coPolyBezier;
}

void TCanvas::OffsetClip(int32_t dx, int32_t dy) {
    // Successive offsets add up; the sum is taken in 64 bits so that it stops at the Int32 limits
    // instead of overflowing.
    fState.Clip.Offset.X = ClampToInt32(int64_t(fState.Clip.Offset.X) + dx);
    fState.Clip.Offset.Y = ClampToInt32(int64_t(fState.Clip.Offset.Y) + dy);
}

TCanvasPoint TCanvas::ToDevice(TCanvasPoint logical) const {
    return {ClampToInt32(DeviceX(fState.Mapping, logical.X)), ClampToInt32(DeviceY(fState.Mapping, logical.Y))};
}

std::optional<TCanvasRect> TCanvas::VisibleBox() const {
    const std::optional<TCanvasSize> size = DeviceSize();
    const TCanvasMapping& m = fState.Mapping;
    // The viewport extents are divisors below, so a zero one has no inverse.
    if (!size || m.ViewportExt.Cx == 0 || m.ViewportExt.Cy == 0) return std::nullopt;
    const auto logical = [](int64_t aDevice, int32_t aWindowOrg, int32_t aViewportOrg, int32_t aWindowExt,
                            int32_t aViewportExt) {
        // With origins 0, a window extent of 1000 and a viewport extent of 500, device 200 is
        // logical 400. The product is taken in double, where it cannot overflow.
        return aWindowOrg + static_cast<double>(aDevice - aViewportOrg) * aWindowExt / aViewportExt;
    };
    const double x1 = logical(0, m.WindowOrg.X, m.ViewportOrg.X, m.WindowExt.Cx, m.ViewportExt.Cx);
    const double x2 = logical(size->Cx, m.WindowOrg.X, m.ViewportOrg.X, m.WindowExt.Cx, m.ViewportExt.Cx);
    const double y1 = logical(0, m.WindowOrg.Y, m.ViewportOrg.Y, m.WindowExt.Cy, m.ViewportExt.Cy);
    const double y2 = logical(size->Cy, m.WindowOrg.Y, m.ViewportOrg.Y, m.WindowExt.Cy, m.ViewportExt.Cy);
    const auto bound = [](double aValue) {
        // Converting a double beyond the 64-bit range is undefined, so the value is cut first.
        return ClampToInt32(static_cast<int64_t>(std::clamp(aValue, -1e18, 1e18)));
    };
    // Extents of opposite sign flip an axis, hence min and max. Rounding goes outwards before the
    // extra unit: 0 to 400 gives -1 to 401.
    return TCanvasRect{bound(std::floor(std::min(x1, x2)) - 1), bound(std::floor(std::min(y1, y2)) - 1),
                       bound(std::ceil(std::max(x1, x2)) + 1), bound(std::ceil(std::max(y1, y2)) + 1)};
}

TCanvasSize TCanvas::TextExtent(const QString& text) const {
    const TTextPlacement placement = PlaceText(fState, fMeasurer, {}, text);
    return {ClampToInt32(placement.Width), placement.Height};
}

void TCanvas::TextOut(TCanvasPoint at, const QString& text, std::optional<TCanvasRect> clipBox) {
    TCanvasPrimitive p = Shape(TCanvasOp::coTextOut, {}, {at});
    p.Text = text;
    p.ClipBox = clipBox;
    Perform(p);
}

void TCanvas::FillRect(const TCanvasRect& box) { Perform(Shape(TCanvasOp::coFillRect, box)); }
void TCanvas::Rectangle(const TCanvasRect& box) { Perform(Shape(TCanvasOp::coRectangle, box)); }
void TCanvas::Ellipse(const TCanvasRect& box) { Perform(Shape(TCanvasOp::coEllipse, box)); }

void TCanvas::RoundRect(const TCanvasRect& box, int32_t cornerWidth, int32_t cornerHeight) {
    Perform(Shape(TCanvasOp::coRoundRect, box, {{cornerWidth, cornerHeight}}));
}

void TCanvas::Arc(const TCanvasRect& box, TCanvasPoint start, TCanvasPoint end) {
    Perform(Shape(TCanvasOp::coArc, box, {start, end}));
}

void TCanvas::Pie(const TCanvasRect& box, TCanvasPoint start, TCanvasPoint end) {
    Perform(Shape(TCanvasOp::coPie, box, {start, end}));
}

void TCanvas::Line(TCanvasPoint from, TCanvasPoint to) { Perform(Shape(TCanvasOp::coLine, {}, {from, to})); }
void TCanvas::Polygon(std::vector<TCanvasPoint> points) { Perform(Shape(TCanvasOp::coPolygon, {}, std::move(points))); }

void TCanvas::Polyline(std::vector<TCanvasPoint> points) {
    Perform(Shape(TCanvasOp::coPolyline, {}, std::move(points)));
}

void TCanvas::PolyBezier(std::vector<TCanvasPoint> points) {
    Perform(Shape(TCanvasOp::coPolyBezier, {}, std::move(points)));
}

void TCanvas::BeginPath() { Perform(Shape(TCanvasOp::coBeginPath, {})); }
void TCanvas::StrokeAndFillPath() { Perform(Shape(TCanvasOp::coStrokeAndFillPath, {})); }

void TCanvas::DrawPicture(const QImage& picture, const TCanvasRect& box) {
    TCanvasPrimitive p = Shape(TCanvasOp::coPicture, box);
    // QImage is implicitly shared, so this copies no pixels.
    p.Picture = picture;
    Perform(p);
}

void TCanvas::Perform(const TCanvasPrimitive& primitive) {
    switch (primitive.Op) {
        case TCanvasOp::coBeginPath:
            // The flag is set before Draw, so the back-end already sees InPath(); the figures of a
            // path still open are dropped.
            fInPath = true;
            fPath.clear();
            Draw(primitive);
            return;
        case TCanvasOp::coStrokeAndFillPath:
            // Draw comes first because the back-end can read the collected figures in
            // PathFigures() only until they are cleared.
            Draw(primitive);
            fInPath = false;
            fPath.clear();
            return;
        default:
            // Stored before Draw, so PathFigures() already ends with this figure. Boxes, text and
            // pictures are drawn but not collected.
            if (fInPath && IsPathFigure(primitive.Op)) fPath.push_back(primitive);
            Draw(primitive);
    }
}
