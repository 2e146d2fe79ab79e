#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <span>

#include "core/kzv_points.h"
#include "core/kzv_pto.h"
#include "core/kzv_rect.h"
#include "core/kzv_types.h"

// Plane geometry of the label model. Coordinates are micrometres (64-bit)
// unless a signature says single or double; Y grows downwards; angles are
// radians unless named degrees. Integer results round half to even.
namespace TDraw2D {

// Vectors, sides and distances
double CrossProduct(double x1, double y1, double x2, double y2, double x3, double y3);
// Taken in 128 bits; a result beyond 64 bits saturates (its sign stays right).
int64_t DotProduct(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
double Magnitude(int64_t x, int64_t y);
TKZVPto64 VectorPerpendicular(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2);
QPointF VectorPerpendicular(float X1, float Y1, float X2, float Y2);
// Sign tells the side of the directed line 1-2 the point lies on; 0 on it.
int64_t PointSide(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX, int64_t PY);
int32_t Distance(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
int64_t Int64Sqrt(int64_t aValue);
int64_t DistancePointToLine(int64_t pX, int64_t pY, int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2);
// Distance to the segment itself (its nearer end beyond its ends; a zero-length segment is a point).
double DistancePointToSegment(int64_t pX, int64_t pY, int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2);
// Degrees between (a1->a2) and (a1->p).
double AnglePointToLine(int64_t pX, int64_t pY, int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2);
double NormalizeAngle(double angle);

// Angle ranges
bool IsAngleWithinArc(double angle, double initialAngle, double finalAngle);
bool ArcContainsAngle(double angStart, double angEnd, double angFind, bool ClockWise);

// Circles and arcs
bool CircleTwoPoints(double x1, double y1, double x2, double y2, int64_t& cx, int64_t& cy, int64_t& r);
bool CircleThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, int64_t& cx, int64_t& cy,
                       int64_t& r);
bool ArcThreePoints(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t& cx, int64_t& cy,
                    int64_t& r, double& angStart, double& angEnd, double& angSweep, bool& ClockWise);
// Number of points (0, 1 or 2) where the infinite line 1-2 meets the circle.
int16_t LineCrossCircle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t cx, int64_t cy, int64_t r, int64_t& p1x,
                        int64_t& p1y, int64_t& p2x, int64_t& p2y);

// Lines
bool IntersectLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                    bool Cross, bool EndLine, int64_t& xi, int64_t& yi);
// Extends segment 3-4 to line 1-2; px, py are not used.
bool ExtendLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                 int32_t px, int32_t py, int64_t& ax1, int64_t& ay1, int64_t& ax2, int64_t& ay2);
// Trims or extends both segments to their intersection: a segment it cuts
// keeps the side of its press (px1, py1 for 1-2, px2, py2 for 3-4).
bool JoinLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4,
               int64_t px1, int64_t py1, int64_t px2, int64_t py2, int64_t& ax1, int64_t& ay1, int64_t& ax2,
               int64_t& ay2, int64_t& ax3, int64_t& ay3, int64_t& ax4, int64_t& ay4);
// Whether B comes after (1), level with (0) or before (-1) A along the
// direction from point 1 to point 2.
int CompareAlong(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t ax, int64_t ay, int64_t bx, int64_t by);
// Foot of the perpendicular on a horizontal or vertical line.
bool LinePerpenFromPoint(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t px, int64_t py, bool Cross,
                         int32_t& xi, int32_t& yi);
bool DrawParallelLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t distance, int64_t& x1p, int64_t& y1p,
                      int64_t& x2p, int64_t& y2p);
// The parallel at Distance on the side of (PX, PY).
void DrawParalLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX, int64_t PY, int64_t Distance,
                   int64_t& X3, int64_t& Y3, int64_t& X4, int64_t& Y4);
void PosMidParal(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Distance, int64_t& aPosX, int64_t& aPosY);
void PosMidParal(float X1, float Y1, float X2, float Y2, float Distance, float& aPosX, float& aPosY);
TKZVPtoA PoligonParalel(std::span<const TKZVPto> aPoints, int64_t aDist, bool aIn);
// Bend points of a link between two connection positions.
void CurvePoints(const TKZVBase& p1, const TKZVBase& p2, uint16_t aPos1, uint16_t aPos2, TKZVBase& pt1, TKZVBase& pt2);

// Hit tests
bool CursorOnPos(int32_t x1, int32_t y1, int32_t posX, int32_t posY, int32_t gap);
bool PointInLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t posX, int64_t posY, int32_t gap);
bool PointInCircle(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY, int32_t gap);
bool PointOnCircle(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY, int32_t gap);
bool PointInEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t posX, int64_t posY);
bool PointOnEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t posX, int64_t posY, int32_t gap);
// On the ring r +- aGap and inside the swept angles: start + sweep .. start
// for a negative sweep, start .. start + sweep otherwise, modulo a full turn.
bool PointInArc(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY, int32_t aGap, double dgAngStart,
                double dgAngSweep);
bool PointInBezier(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                   int64_t x, int64_t y, int32_t gap);
// True when the point lies above the line (Y down).
bool PosPoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py);

// Arrow heads and ticks: the head opens by pi / S to each side.
bool DrawArrow(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize, int64_t& x1p, int64_t& y1p,
               int64_t& x2p, int64_t& y2p, float S);
bool DrawArrow(float x1, float y1, float x2, float y2, int32_t arrowSize, float& x1p, float& y1p, float& x2p,
               float& y2p, float S);
bool DrawArrow(float x1, float y1, float angle, int32_t arrowSize, float& x1p, float& y1p, float& x2p, float& y2p,
               float S);
bool DrawArrow(int64_t x1, int64_t y1, int32_t arrowSize, TKZVAngle angle, int64_t& x1p, int64_t& y1p, int64_t& x2p,
               int64_t& y2p, float S);
bool DrawArrowArc(int64_t cx, int64_t cy, int64_t px, int64_t py, int32_t arrowSize, int64_t& x1p, int64_t& y1p,
                  int64_t& x2p, int64_t& y2p, bool clockWise, float S);
bool DrawLeft(float x1, float y1, float x2, float y2, int32_t arrowSize, float& x1p, float& y1p, float& x2p,
              float& y2p);
bool DrawLeft(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize, int64_t& x1p, int64_t& y1p,
              int64_t& x2p, int64_t& y2p);
bool DrawRight(float x1, float y1, float x2, float y2, int32_t arrowSize, float& x1p, float& y1p, float& x2p,
               float& y2p);
bool DrawRight(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize, int64_t& x1p, int64_t& y1p,
               int64_t& x2p, int64_t& y2p);

// Rotations: quarter turns about a centre, or any angle in degrees.
void RotatePoint(QPoint& aPo, const QPoint& Center, TKZVAngle Angle);
void Rotate(QRectF& Re, const QPointF& Center, TKZVAngle Angle);
QPoint RotatePoint(int32_t pX, int32_t pY, int32_t aCx, int32_t aCy, float aAngle);
QPointF RotatePoint(float pX, float pY, float aCx, float aCy, float aAngle);

// Boxes and segments
QRectF CenteredRect(float OriginalWidth, float OriginalHeight, const QRectF& WindowRect);
TKZVRect CenteredRect(float OriginalWidth, float OriginalHeight, const TKZVRect& WindowRect);
// Sorts the first three points by X; the fourth entry is exchange space.
void OrderPoints(std::span<QPoint> aPoint);
// Angles of the circular segment filled up to aUPercent (0..1) of the height.
void AngleSegment(float aUPercent, bool aRadian, bool aVert, float& angFrom, float& angMove);
void ArcSegment(float aUPercent, bool aVert, float& angFrom, float& angTo);

}  // namespace TDraw2D
