#pragma once

#include "platform/canvas_types.h"

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

class TTextMeasurer;

// One drawing operation with its arguments, as the back-ends and the display
// list see it. New kinds of primitive get new operations and fields here.
enum class TCanvasOp : uint8_t {
    coFillRect,
    coRectangle,
    coRoundRect,
    coEllipse,
    coArc,
    coPie,
    coLine,
    coPolygon,
    coPolyline,
    coPolyBezier,
    coBeginPath,
    coStrokeAndFillPath,
    coTextOut,
    coPicture
};

// Lines, polygons and curves: the figures a path collects.
bool IsPathFigure(TCanvasOp op);

struct TCanvasPrimitive {
    TCanvasOp Op = TCanvasOp::coFillRect;
    TCanvasRect Box;  // figures in a box, the picture's box
    // Lines and polygons; round corners (width, height); arc start and end rays; the text point.
    std::vector<TCanvasPoint> Points;
    QString Text;
    std::optional<TCanvasRect> ClipBox;  // text output clipped to a box
    QImage Picture;
};

// A drawing surface with the rules of the platform's graphics interface: integer
// logical units mapped anisotropically to device pixels, figures in a box exclude
// its right and bottom edges, and the state set below stays until changed.
class TCanvas {
public:
    explicit TCanvas(TTextMeasurer& measurer) : fMeasurer(measurer) {}
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // State.
    const TCanvasState& State() const { return fState; }
    void SetState(const TCanvasState& state) { fState = state; }
    void SetWindowExt(TCanvasSize extent) { fState.Mapping.WindowExt = extent; }
    void SetViewportExt(TCanvasSize extent) { fState.Mapping.ViewportExt = extent; }
    void SetWindowOrg(TCanvasPoint origin) { fState.Mapping.WindowOrg = origin; }
    void SetViewportOrg(TCanvasPoint origin) { fState.Mapping.ViewportOrg = origin; }
    void SetPen(const TCanvasPen& pen) { fState.Pen = pen; }
    void SetBrush(const TCanvasBrush& brush) { fState.Brush = brush; }
    void SetFont(const TCanvasFont& font) { fState.Font = font; }
    void SetTextAlign(TCanvasTextAlign align) { fState.TextAlign = align; }
    void SetCharacterExtra(int32_t extra) { fState.CharacterExtra = extra; }
    void SetTextJustification(int32_t extra, int32_t breaks) { fState.Justification = {extra, breaks}; }
    // Ellipses in logical units; the clip follows them when the mapping changes later.
    void SetClipEllipses(std::vector<TCanvasRect> ellipses) { fState.Clip = {std::move(ellipses), {}}; }
    void OffsetClip(int32_t dx, int32_t dy);
    void ClearClip() { fState.Clip = {}; }
    TCanvasPoint ToDevice(TCanvasPoint logical) const;
    // The logical rectangle that the device's surface shows, a unit wider on each
    // side; none for a device without bounds.
    std::optional<TCanvasRect> VisibleBox() const;

    // Text: the extent has the cell height and counts the character extra and the justification.
    TTextMeasurer& Measurer() const { return fMeasurer; }
    TCanvasSize TextExtent(const QString& text) const;
    void TextOut(TCanvasPoint at, const QString& text, std::optional<TCanvasRect> clipBox = std::nullopt);

    // Figures: outlined with the pen, filled with the brush.
    void FillRect(const TCanvasRect& box);  // brush only
    void Rectangle(const TCanvasRect& box);
    void RoundRect(const TCanvasRect& box, int32_t cornerWidth, int32_t cornerHeight);
    void Ellipse(const TCanvasRect& box);
    // Counter-clockwise on the page from the ray through start to the ray through end.
    void Arc(const TCanvasRect& box, TCanvasPoint start, TCanvasPoint end);
    void Pie(const TCanvasRect& box, TCanvasPoint start, TCanvasPoint end);
    void Line(TCanvasPoint from, TCanvasPoint to);
    void Polygon(std::vector<TCanvasPoint> points);
    void Polyline(std::vector<TCanvasPoint> points);
    void PolyBezier(std::vector<TCanvasPoint> points);  // 3k + 1 points
    // Lines, polygons and curves between the two calls form one path; its open
    // figures close, its interior fills even-odd and its outline is stroked.
    void BeginPath();
    void StrokeAndFillPath();
    void DrawPicture(const QImage& picture, const TCanvasRect& box);

    // Sends a primitive (as a display list replays it).
    void Perform(const TCanvasPrimitive& primitive);
    // Figures collected since BeginPath; empty outside a path.
    const std::vector<TCanvasPrimitive>& PathFigures() const { return fPath; }
    bool InPath() const { return fInPath; }

protected:
    virtual void Draw(const TCanvasPrimitive& primitive) = 0;
    // The device's surface in pixels, when it has bounds.
    virtual std::optional<TCanvasSize> DeviceSize() const { return std::nullopt; }

private:
    TTextMeasurer& fMeasurer;
    TCanvasState fState;
    bool fInPath = false;
    std::vector<TCanvasPrimitive> fPath;
};
