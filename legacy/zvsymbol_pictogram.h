#pragma once

#include "core/kzv_types.h"
#include "legacy/zvutils.h"
#include "platform/canvas_types.h"

#include <QString>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The built-in pictograms as data: each is a list of steps whose coordinates
// are sums of units derived from the side S of its square, such as "S-d5+h14"
// or "71%". A replay evaluates the steps for one square and hands every figure,
// with its pen and brush, to a sink: the canvas, or a converter.

inline constexpr int32_t ZVPictogramCount = 48;

enum class TZVPictoShape : uint8_t {
    Background,  // the square filled in BackColor, skipped when transparent
    Rectangle,
    Ellipse,
    Polygon,
    Polyline,
    Bezier,
    Line,
    Arc,  // box, start ray, end ray
    Pie,
    Text,        // "text" at (point)
    PathBezier,  // closed, filled and outlined at once
    PathPolygon,
    PathPolyline,
    Turned  // the previous figure turned Angle degrees about (point), Copies times
};

enum class TZVPictoPen : uint8_t { None, Color, BackColor, GeometricColor, GeometricBackColor, Font };

// BackOrNone: BackColor, or no brush when the element is transparent.
enum class TZVPictoFill : uint8_t { None, Color, BackColor, BackOrNone, Knockout, Fixed };

struct TZVPictoStep {
    TZVPictoShape Shape;
    std::string_view Geometry;  // points "(x, y)"; other words are read past
    TZVPictoPen Pen;
    std::string_view PenWidth;
    TZVPictoFill Fill;
    TColor FixedColor = 0;
    int32_t Angle = 0;
    int32_t Copies = 0;
};

// The steps of pictogram aNumber; empty outside 1 to 48.
std::span<const TZVPictoStep> ZVPictogramSteps(int32_t aNumber);

// What a replay needs besides the steps.
struct TZVPictoArgs {
    int32_t X = 0;  // top-left corner of the square
    int32_t Y = 0;
    int32_t Size = 0;
    int32_t Number = 0;
    TColor Color = 0;
    TColor BackColor = 0xFFFFFF;
    TColor Knockout = 0xFFFFFF;  // masks of pictogram 3
    bool Transparent = false;
    int32_t Angle = 0;  // the square turns about (X, Y); 0 keeps it upright
};

enum class TZVPictoOp : uint8_t { FillRect, Rectangle, Ellipse, Polygon, Polyline, PolyBezier, Line, Arc, Pie, Text };

// One figure in canvas units. Boxes are two corners; an arc or pie adds its
// start and end points. A path figure is closed, filled even-odd and outlined.
struct TZVPictoFigure {
    TZVPictoOp Op = TZVPictoOp::Line;
    bool Path = false;
    std::vector<TZVIntPoint> Points;
    QString Text;
    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;  // texts only
};

class TZVPictoSink {
public:
    virtual ~TZVPictoSink() = default;
    virtual void Figure(const TZVPictoFigure& aFigure) = 0;
};

// Runs the steps of aArgs.Number; a number outside 1 to 48 draws nothing.
void ZVReplayPictogram(const TZVPictoArgs& aArgs, TZVPictoSink& aSink);
