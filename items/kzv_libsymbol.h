#pragma once

#include "core/kzv_base_libsymbol.h"
#include "core/kzv_types.h"
#include "items/kzv_symcmd.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

class TBinaryReader;
class TBinaryWriter;

// A library symbol: its drawing commands, their records (the symbol record of
// library and label files, and the definition object of JSON files), bounds
// and origin, and the builders that make symbols in code:
//
//     auto sym = TKZVLibSymbol::AddSymbol("CE", "Marks", "", TKZVUnits::unMM, 0, 0);
//     sym->LineWidth(0.5).Circle(5, 5, 4).Path(true).Line(0, 0, 10, 0).Path(false);
//
// Builders take coordinates in the symbol's unit, pen width and font height
// in millimetres and angles in degrees; style and closed shapes are not
// appended while a path is open.
class TKZVLibSymbol : public TKZVBaseLibSymbol {
public:
    // Lifecycle
    TKZVLibSymbol() = default;
    // A new symbol with a new GUID; raises for a unit the enumeration lacks.
    static std::unique_ptr<TKZVLibSymbol> AddSymbol(const QString& aName, const QString& aCategory,
                                                    const QString& aNote, TKZVUnits aUnit, float aInsertX,
                                                    float aInsertY);
    // A new GUID in the symbols' form: braced, upper case.
    static QString NewGuid();
    // A symbol read from its record, bounds and origin computed.
    static std::unique_ptr<TKZVLibSymbol> Read(TBinaryReader& bR);
    std::unique_ptr<TKZVBaseLibSymbol> Clone() const override;

    // Commands, 1-based; null outside the list
    TKZVSymCmd* Command(int32_t Index) const;
    bool PathOpen() const { return fOpenPath; }

    // Builders
    TKZVLibSymbol& LineWidth(float aValue);
    TKZVLibSymbol& LineType(TKZLineType aValue);
    TKZVLibSymbol& ForeColor(TAlphaColor aValue);
    TKZVLibSymbol& BackColor(TAlphaColor aValue);
    TKZVLibSymbol& Filled(bool aValue);
    TKZVLibSymbol& RoundCap(bool aValue);
    TKZVLibSymbol& ScalePen(bool aValue);
    TKZVLibSymbol& FontColor(TAlphaColor aValue);
    TKZVLibSymbol& FontHeight(float aValue);
    TKZVLibSymbol& FontBold(bool aValue);
    TKZVLibSymbol& FontItalic(bool aValue);
    TKZVLibSymbol& FontUnderline(bool aValue);
    TKZVLibSymbol& FontName(const QString& aValue);
    TKZVLibSymbol& Line(float aX1, float aY1, float aX2, float aY2);
    TKZVLibSymbol& Circle(float aX1, float aY1, float aR);
    TKZVLibSymbol& Sector(float aX1, float aY1, float aR, float aStart, float aSweep);
    TKZVLibSymbol& Ellipse(float aX1, float aY1, float aRX, float aRY);
    TKZVLibSymbol& Rectangle(float aX1, float aY1, float aX2, float aY2, float aR);
    TKZVLibSymbol& Rectangle(float aX1, float aY1, float aWidth, float aHeight);
    // Flat lists x1, y1, x2, y2 ...; an odd count raises.
    TKZVLibSymbol& Polyline(std::span<const float> aPoints);
    TKZVLibSymbol& Polygon(std::span<const float> aPoints);
    TKZVLibSymbol& Bezier(std::span<const float> aPoints, bool IsClose);
    TKZVLibSymbol& Polyline(std::initializer_list<float> aPoints) { return Polyline(std::span(aPoints)); }
    TKZVLibSymbol& Polygon(std::initializer_list<float> aPoints) { return Polygon(std::span(aPoints)); }
    TKZVLibSymbol& Bezier(std::initializer_list<float> aPoints, bool IsClose) {
        return Bezier(std::span(aPoints), IsClose);
    }
    TKZVLibSymbol& Arc(float aX1, float aY1, float aX2, float aY2, float aX3, float aY3);
    TKZVLibSymbol& Text(float aX1, float aY1, const QString& aText, TKZVHorzAlign aHorz, TKZVVertAlign aVert,
                        float aAngle);
    // True opens a path (once); false closes it.
    TKZVLibSymbol& Path(bool aValue);
    TKZVLibSymbol& LinkPoint(float aX1, float aY1);

    // Bounds of the shapes and the origin
    void CalcBounds() override;
    void CalcOrigin() override;

    // Records: the base record, Int32 command count and the commands
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(TBinaryReader& bR) override;
    // The definition object and its compact text.
    TJson WriteJson() const override;
    QString JsonDef() const override;
    // Reads a definition; on failure aMsg says why and the symbol is unchanged.
    bool ParseJson(const TJson& aJson, QString& aMsg) override;

private:
    template <typename T, typename... Args>
    T* Append(bool aInPath, Args&&... args);
    TKZVLibSymbol& Points(TKZVSymEle aType, std::span<const float> aPoints, bool aClosed);
    bool ParseInto(const TJson& aJson, QString& aMsg);
};
