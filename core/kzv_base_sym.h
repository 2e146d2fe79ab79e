#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <cstdint>

class TKZVBaseLibSymbol;
class TKZVBaseDraw;
class TBinaryWriter;

// One drawing element of a library symbol: a drawing command (pen width,
// fill colour, ...) or a shape. Elements are made by their symbol
// (TKZVBaseLibSymbol::NewItem), which owns them.
class TKZVBaseSym {
public:
    virtual ~TKZVBaseSym() = default;
    TKZVBaseSym(const TKZVBaseSym&) = delete;
    TKZVBaseSym& operator=(const TKZVBaseSym&) = delete;

    // Properties
    TKZVSymEle SymType() const { return fType; }
    TKZVBaseLibSymbol& Owner() const { return fOwner; }

    // Points, in the symbol's unit
    virtual float GetPointX(int32_t Index) const;
    virtual void SetPointX(int32_t Index, float aValue);
    virtual float GetPointY(int32_t Index) const;
    virtual void SetPointY(int32_t Index, float aValue);

    // Drawing: screen pixels, device pixels and millimetres of point aPos
    virtual float DrawX(int16_t aPos, const TKZVBaseDraw& drw) const;
    virtual int32_t PrintX(int16_t aPos, const TKZVBaseDraw& drw) const;
    virtual float DrawY(int16_t aPos, const TKZVBaseDraw& drw) const;
    virtual int32_t PrintY(int16_t aPos, const TKZVBaseDraw& drw) const;
    virtual float PointMMX(int16_t aPos, const TKZVBaseDraw& drw) const;
    virtual float PointMMY(int16_t aPos, const TKZVBaseDraw& drw) const;

    // Records: the element's JSON keys; Int32 element kind, then its fields
    virtual void WriteJson(TJson& jo) const = 0;
    virtual void WriteData(TBinaryWriter& bW) const = 0;

protected:
    TKZVBaseSym(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType) : fType(aType), fOwner(aOwner) {}

private:
    TKZVSymEle fType;
    TKZVBaseLibSymbol& fOwner;
};
