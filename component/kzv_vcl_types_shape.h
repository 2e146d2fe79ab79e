#pragma once

#include "core/kzv_types.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>

class TKZVDraw;
class TKZVItemTerms;
struct TKZVPto;

// What the renderers of lines and areas share: points on both paths, the
// stroke and pen set-ups, line-end decorations and fill-then-outline.

// A model point in screen pixels with the cell offset.
QPointF SkiaPto(const TKZVDraw& drw, const TKZVPto& aPto);
// A model point on paper: unrounded, or in whole pixels.
QPointF PrintPtoF(const TKZVDraw& drw, const TKZVPto& aPto);
QPointF PrintPto(const TKZVDraw& drw, const TKZVPto& aPto);

// A point in whole pixels.
QPointF KZVRoundedPoint(QPointF aPoint);

// Screen stroke: colour, butt caps, width (mm, at least 1 pixel), dash, anti-aliased.
void SkiaStroke(TKZVDraw& drw, TAlphaColor aColor, float aPenWidth, TKZLineType aLineType, TKZVItemState aState);
// Paper pen: colour, dash and width (mm, at least 1 pixel).
void GdipOutline(TKZVDraw& drw, TAlphaColor aColor, float aPenWidth, TKZLineType aLineType);

// Both ends of a line: each tip with the point its line comes from, or with
// its direction angle (radians) in the reference's x when aUseAngle.
struct TKZVLineEnds {
    QPointF From, FromRef, To, ToRef;
    bool UseAngle = false;
};
void DrawSkiaTerms(TKZVDraw& drw, const TKZVItemTerms& aTerms, TAlphaColor aLineColor, const TKZVLineEnds& aEnds);
void PrintGdipTerms(TKZVDraw& drw, const TKZVItemTerms& aTerms, const TKZVLineEnds& aEnds);

struct TKZVAreaStyle {
    bool Filled = false;
    TAlphaColor BackColor = 0;
    TAlphaColor Color = 0;
    float PenWidth = 0;  // millimetres
    TKZLineType LineType = TKZLineType::iiSolid;
    TKZVItemState State = TKZVItemState::isNormal;
};
// The fill (when its colour shows), then the outline of aOutline, on the screen.
void DrawSkiaArea(TKZVDraw& drw, const TKZVAreaStyle& aStyle, const QPainterPath& aFill, const QPainterPath& aOutline);
// The fill whenever filled, then the outline, on paper.
void PrintGdipArea(TKZVDraw& drw, const TKZVAreaStyle& aStyle, const QPainterPath& aPath);

class TKZV2DItem;
// The box of points 1 and 2 on the screen and, unrounded, on paper.
QRectF SkiaItemBox(const TKZVDraw& drw, const TKZV2DItem& aItem);
QRectF PrintItemBox(const TKZVDraw& drw, const TKZV2DItem& aItem);
TKZVAreaStyle AreaStyleOf(const TKZV2DItem& aItem, TKZLineType aLineType);
// An arc of the oval from aStart over aSweep degrees, both growing clockwise on the device.
void AddDeviceArc(QPainterPath& aPath, const QRectF& aOval, double aStart, double aSweep);
// The item box with corners of radius aRadius (micrometres) on the screen:
// the outline inside the box unless a visible fill lies under it.
void DrawSkiaBoxFrame(TKZVDraw& drw, const TKZV2DItem& aItem, TKZLineType aLineType, int64_t aRadius);
// On paper, with corners of radius aRadiusMM; filled whatever the alpha, outlined on the edge.
void PrintGdipBoxFrame(TKZVDraw& drw, const TKZV2DItem& aItem, TKZLineType aLineType, float aRadiusMM);
// A circle or ellipse: the oval in the item box on both paths.
void DrawSkiaOvalItem(TKZVDraw& drw, const TKZV2DItem& aItem, TKZLineType aLineType);
void PrintGdipOvalItem(TKZVDraw& drw, const TKZV2DItem& aItem, TKZLineType aLineType);

// A caption along a line: its font, its origins (micrometres times the drawing
// scale) and its angle (radians, clockwise on the device).
struct TKZVLineCaption {
    QString Text;
    QString Face;
    float HeightMM = 0;
    bool Bold = false, Italic = false, Underline = false;
    TAlphaColor Color = 0;
    int64_t TxtX = 0, TxtY = 0, PTxtX = 0, PTxtY = 0;
    float Angle = 0;
};
// The baseline starts at the screen origin; on paper the box's top-left corner is at the print origin.
void DrawSkiaCaption(TKZVDraw& drw, const TKZVLineCaption& aCaption);
void PrintGdiCaption(TKZVDraw& drw, const TKZVLineCaption& aCaption);
// The caption interrupts the line in these positions.
bool KZVCaptionGap(TKZVTextPos aTextPos, const QString& aText);
