#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Values of the drawing canvas. Coordinates are integer logical units (1/100 mm
// on labels, pixels in dialogs); the mapping turns them into device pixels.

struct TCanvasPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TCanvasPoint&) const = default;
};

struct TCanvasSize {
    int32_t Cx = 0;
    int32_t Cy = 0;
    bool operator==(const TCanvasSize&) const = default;
};

// Right and bottom lie outside the rectangle, as everywhere on the canvas.
struct TCanvasRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TCanvasRect&) const = default;
};

// Platform colour 0x00BBGGRR; 0x80000000 + index names a system colour.
using TCanvasColor = uint32_t;

// Anisotropic mapping: device = (logical - WindowOrg) * ViewportExt / WindowExt + ViewportOrg.
struct TCanvasMapping {
    TCanvasPoint WindowOrg;
    TCanvasSize WindowExt{1, 1};
    TCanvasPoint ViewportOrg;
    TCanvasSize ViewportExt{1, 1};
    bool operator==(const TCanvasMapping&) const = default;
};

enum class TCanvasPenStyle : uint8_t { psSolid, psDot, psClear, psInsideFrame };

// Width in logical units; 0 is one device pixel whatever the mapping. A geometric
// pen has flat ends and mitred joins, the others round ends and joins.
struct TCanvasPen {
    TCanvasPenStyle Style = TCanvasPenStyle::psSolid;
    int32_t Width = 0;
    TCanvasColor Color = 0;
    bool Geometric = false;
    bool operator==(const TCanvasPen&) const = default;
};

enum class TCanvasBrushStyle : uint8_t { bsSolid, bsClear };

struct TCanvasBrush {
    TCanvasBrushStyle Style = TCanvasBrushStyle::bsSolid;
    TCanvasColor Color = 0x00FFFFFF;
    bool operator==(const TCanvasBrush&) const = default;
};

// Height > 0 is the cell height, < 0 the character height (cell less internal
// leading). Escapement in tenths of a degree counter-clockwise on the page.
struct TCanvasFont {
    QString Face = QStringLiteral("Arial");
    int32_t Height = 0;
    int32_t Weight = 400;
    bool Italic = false;
    bool Underline = false;
    uint8_t Charset = 1;  // kept with the font; texts are Unicode, so it selects nothing
    int32_t Escapement = 0;
    TCanvasColor Color = 0;
    bool operator==(const TCanvasFont&) const = default;
};

// Where the point given to text output lies on the text box.
enum class TCanvasTextAlign : uint8_t { taLeftTop, taTopCentre };

// Extra spread over the break characters (spaces) of each text written.
struct TCanvasJustification {
    int32_t Extra = 0;
    int32_t Breaks = 0;
    bool operator==(const TCanvasJustification&) const = default;
};

// Union of ellipses (logical boxes), moved by Offset; no ellipse means no clipping.
struct TCanvasClip {
    std::vector<TCanvasRect> Ellipses;
    TCanvasPoint Offset;
    bool operator==(const TCanvasClip&) const = default;
};

// Everything that changes how the next primitive looks.
struct TCanvasState {
    TCanvasMapping Mapping;
    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;
    TCanvasTextAlign TextAlign = TCanvasTextAlign::taLeftTop;
    int32_t CharacterExtra = 0;
    TCanvasJustification Justification;
    TCanvasClip Clip;
    bool operator==(const TCanvasState&) const = default;
};
