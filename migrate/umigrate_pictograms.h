#pragma once

#include "core/kzv_types.h"
#include "legacy/zvsymbol_pictogram.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class TKZVLibSymbol;
class TKZVLibrary;

// The legacy pictograms that become symbols of the library shipped beside the
// program, and the converter that makes those symbols from the legacy figures.
//
// A pictogram of number n is replayed in a square of side Divisor millimetres
// centred on the symbol's (0, 0), so that a symbol item placed at the centre
// of the legacy square at scale FontHeight / Divisor covers that square.

inline constexpr const char* kMigrateSymbolsFile = "symbols.lyp";

struct TMigratePictogram {
    int32_t Number;
    const char* Name;
    int32_t Divisor;  // side of the symbol's square in millimetres
};

// clang-format off
inline constexpr std::array<TMigratePictogram, 13> kMigratePictograms = {{
    {1, "Green Dot - color", 10},
    {2, "CE", 10},
    {3, "FCC", 15},
    {4, "Do Not Litter", 10},
    {5, "Cross", 16},
    {6, "Danger II", 16},
    {7, "Tidyman", 16},
    {8, "Danger I", 16},
    {9, "electrical hazard", 20},
    {12, "Radiactive danger", 20},
    {13, "Recycle color", 12},
    {14, "bluetooth", 13},
    {15, "wifi", 27},
}};
// clang-format on

// The row of a legacy pictogram number; none for numbers without a symbol.
std::optional<TMigratePictogram> MigratePictogram(int32_t aNumber);

// Appends each legacy figure to a symbol as its commands, in millimetres
// from aCentre (legacy hundredths of a millimetre). Pens scale with the
// symbol; a figure without an outline is outlined in its fill colour at no
// width, and one with neither draws nothing. Texts are left out: no pictogram
// of the table has one.
class TMigratePictoSink : public TZVPictoSink {
public:
    TMigratePictoSink(TKZVLibSymbol& aSymbol, TZVIntPoint aCentre);
    void Figure(const TZVPictoFigure& aFigure) override;

private:
    float X(int32_t aX) const;
    float Y(int32_t aY) const;
    void Style(const TZVPictoFigure& aFigure);
    void Shape(const TZVPictoFigure& aFigure);
    void Arc(const TZVPictoFigure& aFigure, bool aPie);

    TKZVLibSymbol& fSymbol;
    TZVIntPoint fCentre;
    // What the commands so far have set; unset before the first figure.
    std::optional<TAlphaColor> fFore, fBack;
    std::optional<float> fWidth;
    std::optional<bool> fFilled, fRound;
};

// The symbol of one table row, made from its legacy pictogram.
TKZVLibSymbol& MigrateAddPictogram(TKZVLibrary& aLibrary, const TMigratePictogram& aRow);
// Every symbol of the table, saved as a library file.
void MigrateSaveSymbols(const QString& aFileName);
