/*
 * Stores the shapes of a library symbol and moves their coordinates between setters, binary
 * records, JSON and drawing transforms. Each shape maps an index and axis to a stored micrometre
 * value through Coord, and the shared accessors, transforms and key readers work through that
 * mapping. Shapes with a fixed set of 64-bit coordinates also list them in Fields, which sets
 * their record order, while point lists write their own 32-bit layout. Extent gives the bounds
 * candidates. An arc also keeps a circle and angles derived from its points, which CalcArc has to
 * renew after a point changes.
 */
#include "items/kzv_symshape.h"

#include "core/kzv_base_json.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

// Accessors and transforms

float TKZVSymShape::GetPointX(int32_t Index) const {
    // Null means that the index names no coordinate, as with a point past the end of a polyline;
    // the result is then 0.
    const int64_t* c = Coord(Index, false);
    return c ? ToUnit(*c) : 0;
}

float TKZVSymShape::GetPointY(int32_t Index) const {
    const int64_t* c = Coord(Index, true);
    return c ? ToUnit(*c) : 0;
}

void TKZVSymShape::SetPointX(int32_t Index, float aValue) {
    // An index that names nothing is ignored. Only the coordinate changes here, so after moving an
    // arc's point the caller must run CalcArc itself.
    if (int64_t* c = Coord(Index, false)) *c = FromUnit(aValue);
}

void TKZVSymShape::SetPointY(int32_t Index, float aValue) {
    if (int64_t* c = Coord(Index, true)) *c = FromUnit(aValue);
}

// The transforms below all fetch their value through this virtual method, so a shape that
// overrides it, as the arc does, adds positions to every one of them at once.
int64_t TKZVSymShape::BaseAt(int16_t aPos, bool aY) const {
    const int64_t* c = Coord(aPos, aY);
    return c ? *c : 0;
}

float TKZVSymShape::DrawX(int16_t aPos, const TKZVBaseDraw& drw) const {
    return Owner().DrawX(BaseAt(aPos, false), drw);
}
int32_t TKZVSymShape::PrintX(int16_t aPos, const TKZVBaseDraw& drw) const {
    return Owner().PrintX(BaseAt(aPos, false), drw);
}
float TKZVSymShape::DrawY(int16_t aPos, const TKZVBaseDraw& drw) const {
    return Owner().DrawY(BaseAt(aPos, true), drw);
}
int32_t TKZVSymShape::PrintY(int16_t aPos, const TKZVBaseDraw& drw) const {
    return Owner().PrintY(BaseAt(aPos, true), drw);
}
// Both axes use the same DrawMM conversion, unlike the Draw and Print pairs, which have one owner
// method per axis.
float TKZVSymShape::PointMMX(int16_t aPos, const TKZVBaseDraw& drw) const {
    return Owner().DrawMM(BaseAt(aPos, false), drw);
}
float TKZVSymShape::PointMMY(int16_t aPos, const TKZVBaseDraw& drw) const {
    return Owner().DrawMM(BaseAt(aPos, true), drw);
}

// Empty by default for a shape that writes its record by itself, as the point lists do.
std::vector<int64_t*> TKZVSymShape::Fields() { return {}; }

void TKZVSymShape::WriteFields(TBinaryWriter& bW) const {
    // The cast is needed because Fields hands out writable pointers for ReadData; here they are
    // only read.
    for (const int64_t* v : const_cast<TKZVSymShape*>(this)->Fields()) bW.WriteInt64(*v);
}

// Coordinates beyond the drawing are refused.
void TKZVSymShape::ReadData(TBinaryReader& bR) {
    // Fields is virtual, so this loop fills the derived shape's own members in the order
    // WriteFields wrote them.
    for (int64_t* v : Fields()) {
        *v = bR.ReadInt64();
        if (!KZVCoordFits(*v))
            throw EReadError(QStringLiteral("Symbol coordinate %1 lies outside the drawing").arg(*v));
    }
}

bool TKZVSymShape::ReadKeys(const TJson& jo, std::initializer_list<TKey> aKeys) {
    // All keys are looked up before any is stored, so a missing key returns false with the shape
    // unchanged.
    for (const TKey& k : aKeys)
        if (!KZVJson::Has(jo, k.Key)) return false;
    // A coordinate out of range is clamped here, whereas the binary reader throws for it.
    for (const TKey& k : aKeys)
        if (int64_t* c = Coord(k.Index, k.Y)) *c = KZVClampCoord(KZVJsonCoord(jo, k.Key, Owner().Units()));
    return true;
}

void TKZVSymShape::WriteKeys(TJson& jo, std::initializer_list<TKey> aKeys) const {
    // The pointer is used without a null test, so a key table may only name indexes that Coord
    // resolves for that shape.
    for (const TKey& k : aKeys) KZVJson::PutFloat(jo, k.Key, JsonLength(*Coord(k.Index, k.Y)));
}

// Line: point 2 at index 2, point 1 elsewhere

namespace {
// The rectangle uses this table too, for its two corners, so a change here alters the JSON of both
// shapes.
constexpr std::initializer_list<TKZVSymShape::TKey> kLineKeys{
    {"X1", 1, false}, {"Y1", 1, true}, {"X2", 2, false}, {"Y2", 2, true}};
}

int64_t* TKZVSymLine::Coord(int32_t Index, bool aY) {
    if (Index == 2) return aY ? &fY2 : &fX2;
    return aY ? &fY1 : &fX1;
}

// This order is the record layout, x before y for each point, and it differs from the order in
// which the members are declared. Reordering it would make existing records read wrongly.
std::vector<int64_t*> TKZVSymLine::Fields() { return {&fX1, &fY1, &fX2, &fY2}; }

void TKZVSymLine::WriteJson(TJson& jo) const { WriteKeys(jo, kLineKeys); }
bool TKZVSymLine::ReadJson(const TJson& jo) { return ReadKeys(jo, kLineKeys); }

void TKZVSymLine::Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const {
    aXs.insert(aXs.end(), {fX1, fX2});
    aYs.insert(aYs.end(), {fY1, fY2});
}

// Circle: radius at index 3, centre elsewhere

namespace {
constexpr std::initializer_list<TKZVSymShape::TKey> kCircleKeys{{"CX", 1, false}, {"CY", 1, true}, {"R", 3, false}};
}

int64_t* TKZVSymCircle::Coord(int32_t Index, bool aY) {
    // The radius has no axis, so both axes return the same field.
    if (Index == 3) return &fR;
    return aY ? &fY1 : &fX1;
}

std::vector<int64_t*> TKZVSymCircle::Fields() { return {&fX1, &fY1, &fR}; }

void TKZVSymCircle::WriteJson(TJson& jo) const { WriteKeys(jo, kCircleKeys); }
bool TKZVSymCircle::ReadJson(const TJson& jo) { return ReadKeys(jo, kCircleKeys); }

// The whole circle, whatever a sector's angles.
void TKZVSymCircle::Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const {
    // A centre at 1000 with radius 400 gives the candidates 600 and 1400.
    aXs.insert(aXs.end(), {fX1 - fR, fX1 + fR});
    aYs.insert(aYs.end(), {fY1 - fR, fY1 + fR});
}

// Sector

float TKZVSymSector::StartIn(float aValue) { return std::isnan(aValue) ? 0 : std::clamp(aValue, -359.0f, 359.0f); }

// The sweep may use what the start leaves of 360 degrees. As the start stays within -359 to 359,
// the upper bound is at least 1 and never falls below the lower one, which std::clamp requires.
float TKZVSymSector::SweepIn(float aValue) const {
    return std::isnan(aValue) ? 0 : std::clamp(aValue, 0.0f, 360 - std::abs(fStart));
}

void TKZVSymSector::SetStart(float aValue) {
    if (aValue == fStart) return;
    fStart = StartIn(aValue);
    // With a sweep of 300, a start of -100 cuts the sweep to 260. Setting the start back to 0
    // later does not restore the 300.
    if (std::abs(fStart) + fSweep > 360) fSweep = 360 - std::abs(fStart);
}

void TKZVSymSector::SetSweep(float aValue) {
    if (aValue == fSweep) return;
    // Limited by the current start, so set the start first: with a start of 90, a sweep of 360
    // becomes 270.
    fSweep = SweepIn(aValue);
}

void TKZVSymSector::WriteFields(TBinaryWriter& bW) const {
    // The centre and radius lead the record; ReadData takes them in the same order.
    TKZVSymCircle::WriteFields(bW);
    bW.WriteSingle(fStart);
    bW.WriteSingle(fSweep);
}

void TKZVSymSector::ReadData(TBinaryReader& bR) {
    TKZVSymCircle::ReadData(bR);
    fStart = StartIn(bR.ReadSingle());
    // Must follow the start, because SweepIn measures against the fStart just read.
    fSweep = SweepIn(bR.ReadSingle());
}

void TKZVSymSector::WriteJson(TJson& jo) const {
    TKZVSymCircle::WriteJson(jo);
    KZVJson::PutSingle(jo, "Start", fStart);
    KZVJson::PutSingle(jo, "Sweep", fSweep);
}

bool TKZVSymSector::ReadJson(const TJson& jo) {
    // The sector's own keys are tested before the circle is read, since that call already stores
    // values; a missing key thus leaves the whole sector as it was.
    if (!KZVJson::Has(jo, "Start") || !KZVJson::Has(jo, "Sweep") || !TKZVSymCircle::ReadJson(jo)) return false;
    fStart = StartIn(KZVJson::Single(jo, "Start"));
    fSweep = SweepIn(KZVJson::Single(jo, "Sweep"));
    return true;
}

// Ellipse: radii at index 3, centre elsewhere

namespace {
constexpr std::initializer_list<TKZVSymShape::TKey> kEllipseKeys{
    {"CX", 1, false}, {"CY", 1, true}, {"RX", 3, false}, {"RY", 3, true}};
}

int64_t* TKZVSymEllipse::Coord(int32_t Index, bool aY) {
    // Unlike the circle, index 3 holds a separate radius for each axis.
    if (Index == 3) return aY ? &fRY : &fRX;
    return aY ? &fY1 : &fX1;
}

std::vector<int64_t*> TKZVSymEllipse::Fields() { return {&fX1, &fY1, &fRX, &fRY}; }

void TKZVSymEllipse::WriteJson(TJson& jo) const { WriteKeys(jo, kEllipseKeys); }
bool TKZVSymEllipse::ReadJson(const TJson& jo) { return ReadKeys(jo, kEllipseKeys); }

void TKZVSymEllipse::Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const {
    aXs.insert(aXs.end(), {fX1 - fRX, fX1 + fRX});
    aYs.insert(aYs.end(), {fY1 - fRY, fY1 + fRY});
}

// Rectangle: corner 2 at index 2, radius at 3, corner 1 elsewhere

int64_t* TKZVSymRect::Coord(int32_t Index, bool aY) {
    if (Index == 2) return aY ? &fY2 : &fX2;
    // The corner radius answers on both axes.
    if (Index == 3) return &fRadio;
    return aY ? &fY1 : &fX1;
}

std::vector<int64_t*> TKZVSymRect::Fields() { return {&fX1, &fY1, &fX2, &fY2, &fRadio}; }

void TKZVSymRect::WriteJson(TJson& jo) const {
    WriteKeys(jo, kLineKeys);
    WriteKeys(jo, {{"Radio", 3, false}});
}

// The radius is optional.
bool TKZVSymRect::ReadJson(const TJson& jo) {
    if (!ReadKeys(jo, kLineKeys)) return false;
    // The result is dropped on purpose: without the key, the present radius stays.
    ReadKeys(jo, {{"Radio", 3, false}});
    return true;
}

void TKZVSymRect::Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const {
    aXs.insert(aXs.end(), {fX1, fX2});
    aYs.insert(aYs.end(), {fY1, fY2});
}

// Polyline and Bezier

namespace {

// A number of a point list, to the micrometre; beyond the 32-bit range the nearest bound.
int64_t SymbolPointBase(const TJson& aValue, TKZVUnits aUnit) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return std::clamp(KZVUnitDoubleToBase(aUnit, aValue.get<double>()), lo, hi);
}

}  // namespace

// One stored flag goes under two JSON names, depending on the command's type.
const char* TKZVSymPoints::FlagKey() const { return SymType() == TKZVSymEle::syPolyline ? "Polygon" : "Close"; }

void TKZVSymPoints::SetNumPoints(int32_t aValue) {
    // The upper limit is 32767, the largest count the record's Int16 can hold. Growing adds
    // default points at the end, and shrinking drops the last ones.
    fPoints.resize(static_cast<size_t>(std::clamp<int32_t>(aValue, 0, std::numeric_limits<int16_t>::max())));
}

int64_t* TKZVSymPoints::Coord(int32_t Index, bool aY) {
    // Points count from 1, so index 1 is fPoints[0]; 0 and anything past the last point give null.
    if (Index < 1 || Index > NumPoints()) return nullptr;
    TKZVPto& p = fPoints[static_cast<size_t>(Index - 1)];
    return aY ? &p.bY : &p.bX;
}

void TKZVSymPoints::SetPointX(int32_t Index, float aValue) {
    // Overrides the base setter to convert to 32 bits, because WriteFields casts each coordinate
    // to Int32.
    if (int64_t* c = Coord(Index, false)) *c = KZVUnitToBase32(Owner().Units(), aValue);
}

void TKZVSymPoints::SetPointY(int32_t Index, float aValue) {
    if (int64_t* c = Coord(Index, true)) *c = KZVUnitToBase32(Owner().Units(), aValue);
}

void TKZVSymPoints::WriteFields(TBinaryWriter& bW) const {
    bW.WriteBoolean(fClosed);
    // The count fits, as SetNumPoints and ReadData both keep it within Int16.
    bW.WriteInt16(static_cast<int16_t>(fPoints.size()));
    for (const TKZVPto& p : fPoints) {
        bW.WriteInt32(static_cast<int32_t>(p.bX));
        bW.WriteInt32(static_cast<int32_t>(p.bY));
    }
}

void TKZVSymPoints::ReadData(TBinaryReader& bR) {
    fClosed = bR.ReadBoolean();
    const int16_t count = bR.ReadInt16();
    // Each point takes 8 bytes, two Int32, so a count of 3 needs 24 bytes left. Testing this first
    // keeps a bad count from allocating points the record cannot fill.
    if (count < 0 || bR.Remaining() < qint64{count} * 8)
        throw EReadError(QStringLiteral("Symbol point count %1 does not fit the record").arg(count));
    fPoints.assign(static_cast<size_t>(count), TKZVPto{});
    for (TKZVPto& p : fPoints) {
        p.bX = bR.ReadInt32();
        p.bY = bR.ReadInt32();
    }
}

void TKZVSymPoints::WriteJson(TJson& jo) const {
    KZVJson::Put(jo, FlagKey(), fClosed);
    // The list is flat, x and y in turn, without a nested array for each point.
    TJson& points = KZVJson::Arr(jo, "Points");
    for (const TKZVPto& p : fPoints) {
        points.push_back(KZVJson::FromNumber(JsonLength(p.bX)));
        points.push_back(KZVJson::FromNumber(JsonLength(p.bY)));
    }
}

bool TKZVSymPoints::ReadJson(const TJson& jo) {
    if (!KZVJson::Has(jo, FlagKey()) || !KZVJson::Has(jo, "Points")) return false;
    const TJson& points = KZVJson::Arr(jo, "Points");
    // An odd number of values would leave an x without its y, and more than 32767 points could not
    // be written to a record.
    if (points.size() % 2 != 0 || points.size() / 2 > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        return false;
    fClosed = KZVJson::Bool(jo, FlagKey());
    SetNumPoints(static_cast<int32_t>(points.size() / 2));
    for (int32_t i = 1; i <= NumPoints(); ++i) {
        // Point i starts at element 2 * (i - 1), so point 2 takes elements 2 and 3.
        const auto at = static_cast<size_t>(2 * (i - 1));
        if (!points[at].is_number() || !points[at + 1].is_number()) return false;
        TKZVPto& p = fPoints[static_cast<size_t>(i - 1)];
        p.bX = SymbolPointBase(points[at], Owner().Units());
        p.bY = SymbolPointBase(points[at + 1], Owner().Units());
    }
    return true;
}

void TKZVSymPoints::Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const {
    for (const TKZVPto& p : fPoints) {
        aXs.push_back(p.bX);
        aYs.push_back(p.bY);
    }
}

// Arc: points 2 and 3 at their indexes, point 1 elsewhere

namespace {
constexpr std::initializer_list<TKZVSymShape::TKey> kArcKeys{{"X1", 1, false}, {"Y1", 1, true},  {"X2", 2, false},
                                                             {"Y2", 2, true},  {"X3", 3, false}, {"Y3", 3, true}};
}

int64_t* TKZVSymArc::Coord(int32_t Index, bool aY) {
    if (Index == 2) return aY ? &fY2 : &fX2;
    if (Index == 3) return aY ? &fY3 : &fX3;
    return aY ? &fY1 : &fX1;
}

// Positions 4 and 5: the corners of the square around the circle.
int64_t TKZVSymArc::BaseAt(int16_t aPos, bool aY) const {
    // With a centre at 5000 and a radius of 2000, position 4 gives 3000 and position 5 gives 7000.
    // Both rest on the last successful CalcArc.
    const int64_t centre = aY ? fBaseY : fBaseX;
    if (aPos == 4) return centre - fBaseRadio;
    if (aPos == 5) return centre + fBaseRadio;
    return TKZVSymShape::BaseAt(aPos, aY);
}

void TKZVSymArc::CalcArc() {
    int64_t cx = 0, cy = 0, r = 0;
    double start = 0, end = 0, sweep = 0;
    bool clockWise = false;
    // The results go to locals first, so a failed calculation leaves the previous circle and
    // angles in place.
    if (!TDraw2D::ArcThreePoints(fX1, fY1, fX2, fY2, fX3, fY3, cx, cy, r, start, end, sweep, clockWise)) return;
    fBaseX = cx;
    fBaseY = cy;
    fBaseRadio = r;
    fStartAngle = start * KZVDegPerRad;
    fSweepAngle = sweep * KZVDegPerRad;
    // Stays in radians, while the start and sweep above are turned into degrees.
    fEndAngle = end;
    fClockWise = clockWise;
}

std::vector<int64_t*> TKZVSymArc::Fields() { return {&fX1, &fY1, &fX2, &fY2, &fX3, &fY3}; }

void TKZVSymArc::ReadData(TBinaryReader& bR) {
    TKZVSymShape::ReadData(bR);
    // The record holds only the three points, so the circle and angles are computed again after
    // each read.
    CalcArc();
}

void TKZVSymArc::WriteJson(TJson& jo) const { WriteKeys(jo, kArcKeys); }

bool TKZVSymArc::ReadJson(const TJson& jo) {
    if (!ReadKeys(jo, kArcKeys)) return false;
    // JSON carries only the points as well, so the derived values are renewed here.
    CalcArc();
    return true;
}

// The three defining points, not the curve.
void TKZVSymArc::Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const {
    aXs.insert(aXs.end(), {fX1, fX2, fX3});
    aYs.insert(aYs.end(), {fY1, fY2, fY3});
}

// Text: the anchor at every index

int64_t* TKZVSymText::Coord(int32_t, bool aY) { return aY ? &fY1 : &fX1; }

// An angle out of range becomes 0 rather than the nearest bound: 450 and -90 both give 0, while
// 360 stays. NaN fails both comparisons and also gives 0.
float TKZVSymText::AngleIn(float aValue) { return aValue >= 0 && aValue <= 360 ? aValue : 0; }

void TKZVSymText::SetAngle(float aValue) { fAngle = AngleIn(aValue); }

std::vector<int64_t*> TKZVSymText::Fields() { return {&fX1, &fY1}; }

void TKZVSymText::WriteFields(TBinaryWriter& bW) const {
    // The anchor comes first, then the angle, text and alignments; ReadData must keep the same
    // sequence, as the record carries no field names.
    TKZVSymShape::WriteFields(bW);
    bW.WriteSingle(fAngle);
    bW.WriteString(fText);
    bW.WriteInt16(static_cast<int16_t>(fHorzAlign));
    bW.WriteInt16(static_cast<int16_t>(fVertAlign));
}

void TKZVSymText::ReadData(TBinaryReader& bR) {
    TKZVSymShape::ReadData(bR);
    fAngle = AngleIn(bR.ReadSingle());
    fText = bR.ReadString();
    fHorzAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    fVertAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVVertAlign::vaBottom);
}

void TKZVSymText::WriteJson(TJson& jo) const {
    WriteKeys(jo, {{"X1", 1, false}, {"Y1", 1, true}});
    KZVJson::PutSingle(jo, "Angle", fAngle);
    KZVJson::Put(jo, "Text", fText);
    KZVJson::Put(jo, "AlignHorz", static_cast<int>(fHorzAlign));
    KZVJson::Put(jo, "AlignVert", static_cast<int>(fVertAlign));
}

bool TKZVSymText::ReadJson(const TJson& jo) {
    // These keys are checked before ReadKeys stores the anchor, so a missing one changes nothing.
    for (const char* key : {"Angle", "Text", "AlignHorz", "AlignVert"})
        if (!KZVJson::Has(jo, key)) return false;
    if (!ReadKeys(jo, {{"X1", 1, false}, {"Y1", 1, true}})) return false;
    SetAngle(KZVJson::Single(jo, "Angle"));
    fText = KZVJson::Str(jo, "Text");
    fHorzAlign = KZVJsonOrdinal(jo, "AlignHorz", TKZVHorzAlign::haJustify);
    fVertAlign = KZVJsonOrdinal(jo, "AlignVert", TKZVVertAlign::vaBottom);
    return true;
}

void TKZVSymText::Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const {
    // Only the anchor counts; the width and height of the written text are not part of the bounds.
    aXs.push_back(fX1);
    aYs.push_back(fY1);
}
