#pragma once

#include <cstdint>

// Types of the legacy label editor.

// The system's button-face colour, the editor's ground.
inline constexpr uint32_t ZVclBtnFace = 0x8000000F;

// The design surface lies this far right of and below the scroll box's
// origin, with fillers as wide right of and below it.
inline constexpr int32_t ZVSurfaceOffset = 12;

// The tool the design surface creates or edits with.
enum class TZVDrawTool : uint8_t {
    dwSelection,
    dwLine,
    dwRect,
    dwText,
    dwBarCode,
    dwSymbol,
    dwAddText,
    dwImage,
    dwParagraph,
    dwTable,
    dwAskText,
    dwPolyText,
    dwLayout,
    dwPdf417,
    dwDataMatrix,
    dwMaxicode,
    dwListText,
    dwRank,
    dwQRCode,
    dwQRCodePoly,
    dwCircle,
    dwTriangle,
    dwDateTime,
    dwExtendLine,
    dwTrimLine,
    dwJoinLines
};

// Zoom steps; the last two fit the label to the scroll box.
enum class TZVZoom : uint8_t {
    zm50,
    zm75,
    zm100,
    zm125,
    zm150,
    zm175,
    zm200,
    zm250,
    zm300,
    zm350,
    zm400,
    zm450,
    zm500,
    zmWidth,
    zmFitAll
};

// The factor of a fixed zoom step; 0 for zmWidth and zmFitAll.
double ZVZoomFactor(TZVZoom aZoom);

// Snapping of new positions; snGrid is the one the document's elements test.
enum class TZVSnap : uint8_t { snPoint, snGrid, snNone };

// Free lines, or horizontal and vertical ones only.
enum class TZVLineMove : uint8_t { lmNone, lmOrto };

// Step of the line tools.
enum class TZVAction : uint8_t { acNone, acSelLineToAdjust, acSelRefLineOrRect, acSelRefLine };

// Look of the selection outline.
enum class TZVSelectStyle : uint8_t { ssRect, ssDotRect, ssLines, ssDotLines };

// Grid of points or of lines.
enum class TZVGridDraw : uint8_t { gdPoints, gdLines };

// What the current selection lets the surface drag.
enum class TZVDrag : uint8_t { drgNone, drgLine, drgObject, drgSizes, drgAligns, drgMulti };

// What a drag on the design surface changes.
enum class TZVDragType : uint8_t {
    dtMove,
    dtTop,
    dtLeft,
    dtBottom,
    dtRight,
    dtLeftTop,
    dtRightTop,
    dtLeftBottom,
    dtRightBottom,
    dtPoint1,
    dtPoint2,
    dtLine,
    dtMulti,
    dtColumn,
    dtRow
};

// The drags of a side or a corner handle.
constexpr bool ZVSizeDrag(TZVDragType aType) {
    return aType >= TZVDragType::dtTop && aType <= TZVDragType::dtRightBottom;
}

// The drags that move the selection whole.
constexpr bool ZVMoveDrag(TZVDragType aType) {
    return aType == TZVDragType::dtMove || aType == TZVDragType::dtLine || aType == TZVDragType::dtMulti;
}
