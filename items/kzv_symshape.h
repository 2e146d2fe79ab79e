#pragma once

#include "core/kzv_pto.h"
#include "items/kzv_symcmd.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

// The shapes of a library symbol. Accessor index i names a stored coordinate
// (Coord); a transform position names the same one, except the arc's square
// (positions 4 and 5).
class TKZVSymShape : public TKZVSymCmd {
public:
    // Points in the owner's unit
    float GetPointX(int32_t Index) const override;
    void SetPointX(int32_t Index, float aValue) override;
    float GetPointY(int32_t Index) const override;
    void SetPointY(int32_t Index, float aValue) override;

    // Transforms of position aPos through the owner's drawing scale
    float DrawX(int16_t aPos, const TKZVBaseDraw& drw) const override;
    int32_t PrintX(int16_t aPos, const TKZVBaseDraw& drw) const override;
    float DrawY(int16_t aPos, const TKZVBaseDraw& drw) const override;
    int32_t PrintY(int16_t aPos, const TKZVBaseDraw& drw) const override;
    float PointMMX(int16_t aPos, const TKZVBaseDraw& drw) const override;
    float PointMMY(int16_t aPos, const TKZVBaseDraw& drw) const override;
    void ReadData(TBinaryReader& bR) override;
    // Micrometres of transform position aPos; 0 where it names nothing.
    virtual int64_t BaseAt(int16_t aPos, bool aY) const;

    // A JSON key of a coordinate: the accessor index and axis it goes through.
    struct TKey {
        const char* Key;
        int32_t Index;
        bool Y;
    };

protected:
    using TKZVSymCmd::TKZVSymCmd;
    // The stored coordinate accessor Index names on an axis; null for none.
    virtual int64_t* Coord(int32_t Index, bool aY) = 0;
    const int64_t* Coord(int32_t Index, bool aY) const { return const_cast<TKZVSymShape*>(this)->Coord(Index, aY); }
    // The 64-bit fields that lead the record, in order; written and read here.
    virtual std::vector<int64_t*> Fields();
    void WriteFields(TBinaryWriter& bW) const override;
    bool ReadKeys(const TJson& jo, std::initializer_list<TKey> aKeys);
    void WriteKeys(TJson& jo, std::initializer_list<TKey> aKeys) const;
};

class TKZVSymLine : public TKZVSymShape {
public:
    explicit TKZVSymLine(TKZVBaseLibSymbol& aOwner) : TKZVSymShape(aOwner, TKZVSymEle::syLine) {}
    void WriteJson(TJson& jo) const override;
    bool ReadJson(const TJson& jo) override;
    void Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const override;

protected:
    int64_t* Coord(int32_t Index, bool aY) override;
    std::vector<int64_t*> Fields() override;

private:
    int64_t fX1 = 0, fX2 = 0, fY1 = 0, fY2 = 0;
};

// A circle, and the base of the sector: centre (index 1) and radius (index 3).
class TKZVSymCircle : public TKZVSymShape {
public:
    explicit TKZVSymCircle(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType = TKZVSymEle::syCircle)
        : TKZVSymShape(aOwner, aType) {}
    void WriteJson(TJson& jo) const override;
    bool ReadJson(const TJson& jo) override;
    void Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const override;

protected:
    int64_t* Coord(int32_t Index, bool aY) override;
    std::vector<int64_t*> Fields() override;

    int64_t fX1 = 0, fY1 = 0, fR = 0;
};

// The part of a circle from Start through Sweep degrees.
class TKZVSymSector : public TKZVSymCircle {
public:
    explicit TKZVSymSector(TKZVBaseLibSymbol& aOwner) : TKZVSymCircle(aOwner, TKZVSymEle::sySector) {}
    float Start() const { return fStart; }
    void SetStart(float aValue);  // -359..359; the sweep shrinks to fit
    float Sweep() const { return fSweep; }
    void SetSweep(float aValue);  // 0..360 - |Start|
    void WriteJson(TJson& jo) const override;
    void ReadData(TBinaryReader& bR) override;
    bool ReadJson(const TJson& jo) override;

protected:
    void WriteFields(TBinaryWriter& bW) const override;

private:
    // The setters' ranges; the sweep's follows the start.
    static float StartIn(float aValue);
    float SweepIn(float aValue) const;

    float fStart = 0;
    float fSweep = 360;
};

class TKZVSymEllipse : public TKZVSymShape {
public:
    explicit TKZVSymEllipse(TKZVBaseLibSymbol& aOwner) : TKZVSymShape(aOwner, TKZVSymEle::syEllipse) {}
    void WriteJson(TJson& jo) const override;
    bool ReadJson(const TJson& jo) override;
    void Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const override;

protected:
    int64_t* Coord(int32_t Index, bool aY) override;
    std::vector<int64_t*> Fields() override;

private:
    int64_t fX1 = 0, fY1 = 0, fRX = 0, fRY = 0;
};

// Two corners (indexes 1 and 2) and a corner radius (index 3).
class TKZVSymRect : public TKZVSymShape {
public:
    explicit TKZVSymRect(TKZVBaseLibSymbol& aOwner) : TKZVSymShape(aOwner, TKZVSymEle::syRectangle) {}
    void WriteJson(TJson& jo) const override;
    bool ReadJson(const TJson& jo) override;
    void Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const override;

protected:
    int64_t* Coord(int32_t Index, bool aY) override;
    std::vector<int64_t*> Fields() override;

private:
    int64_t fX1 = 0, fX2 = 0, fY1 = 0, fY2 = 0, fRadio = 0;
};

// Polylines (closed as polygons) and Bezier paths (closed when Close): points
// 1..NumPoints of 32-bit micrometres.
class TKZVSymPoints : public TKZVSymShape {
public:
    TKZVSymPoints(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType) : TKZVSymShape(aOwner, aType) {}
    bool Closed() const { return fClosed; }
    void SetClosed(bool aValue) { fClosed = aValue; }
    bool IsPolygon() const { return fClosed; }
    bool Close() const { return fClosed; }
    int32_t NumPoints() const { return static_cast<int32_t>(fPoints.size()); }
    void SetNumPoints(int32_t aValue);
    // Kept to 32 bits, as the record holds them.
    void SetPointX(int32_t Index, float aValue) override;
    void SetPointY(int32_t Index, float aValue) override;
    void WriteJson(TJson& jo) const override;
    void ReadData(TBinaryReader& bR) override;
    bool ReadJson(const TJson& jo) override;
    void Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const override;

protected:
    int64_t* Coord(int32_t Index, bool aY) override;
    void WriteFields(TBinaryWriter& bW) const override;

private:
    const char* FlagKey() const;
    bool fClosed = false;
    std::vector<TKZVPto> fPoints;
};

using TKZVSymPolyline = TKZVSymPoints;
using TKZVSymBezier = TKZVSymPoints;

// An arc through three points; its circle and angles are computed from them.
class TKZVSymArc : public TKZVSymShape {
public:
    explicit TKZVSymArc(TKZVBaseLibSymbol& aOwner) : TKZVSymShape(aOwner, TKZVSymEle::syArc) {}
    // Centre, radius, angles and direction from the three points; three points
    // on one line leave them as they were.
    void CalcArc();
    int64_t BaseX() const { return fBaseX; }
    int64_t BaseY() const { return fBaseY; }
    int64_t BaseRadio() const { return fBaseRadio; }
    double StartAngle() const { return fStartAngle; }  // degrees
    double SweepAngle() const { return fSweepAngle; }  // degrees
    double EndAngle() const { return fEndAngle; }      // radians
    bool ClockWise() const { return fClockWise; }
    int64_t BaseAt(int16_t aPos, bool aY) const override;
    void WriteJson(TJson& jo) const override;
    void ReadData(TBinaryReader& bR) override;
    bool ReadJson(const TJson& jo) override;
    void Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const override;

protected:
    int64_t* Coord(int32_t Index, bool aY) override;
    std::vector<int64_t*> Fields() override;

private:
    int64_t fX1 = 0, fX2 = 0, fX3 = 0, fY1 = 0, fY2 = 0, fY3 = 0;
    double fStartAngle = 0, fSweepAngle = 0, fEndAngle = 0;
    bool fClockWise = false;
    int64_t fBaseX = 0, fBaseY = 0, fBaseRadio = 0;
};

class TKZVSymText : public TKZVSymShape {
public:
    explicit TKZVSymText(TKZVBaseLibSymbol& aOwner) : TKZVSymShape(aOwner, TKZVSymEle::syText) {}
    const QString& Text() const { return fText; }
    void SetText(const QString& aValue) { fText = aValue; }
    float Angle() const { return fAngle; }
    void SetAngle(float aValue);  // degrees 0..360, else 0
    TKZVHorzAlign HorzAlign() const { return fHorzAlign; }
    void SetHorzAlign(TKZVHorzAlign aValue) { fHorzAlign = aValue; }
    TKZVVertAlign VertAlign() const { return fVertAlign; }
    void SetVertAlign(TKZVVertAlign aValue) { fVertAlign = aValue; }
    void WriteJson(TJson& jo) const override;
    void ReadData(TBinaryReader& bR) override;
    bool ReadJson(const TJson& jo) override;
    void Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const override;

protected:
    int64_t* Coord(int32_t Index, bool aY) override;
    std::vector<int64_t*> Fields() override;
    void WriteFields(TBinaryWriter& bW) const override;

private:
    static float AngleIn(float aValue);

    int64_t fX1 = 0, fY1 = 0;
    QString fText;
    float fAngle = 0;
    TKZVHorzAlign fHorzAlign = TKZVHorzAlign::haLeft;
    TKZVVertAlign fVertAlign = TKZVVertAlign::vaTop;
};
