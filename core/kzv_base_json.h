#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>
#include <string_view>

// JSON numbers of the label's parts: lengths rounded to three decimals, halves to even.
double KZVRound3(double aValue);
// Factors and scales: two decimals, halves to even.
double KZVRound2(double aValue);
void KZVPutRounded(TJson& aObject, std::string_view aKey, double aValue);
// A length of aBase micrometres in the display unit: three decimals in
// millimetres, otherwise as many as it takes (three at least) for the value to
// read back, through a single in that unit, to the same micrometre.
void KZVPutLength(TJson& aObject, std::string_view aKey, int64_t aBase, TKZVUnits aUnit);

// The "Options" object of layers and items: the Booleans "Visible", "Print",
// "Selectable", "Export" and, with aBox, "Box". Reading clears every other option.
void KZVPutOptions(TJson& aParent, TKZLayerOpts aOptions, bool aBox);
TKZLayerOpts KZVReadOptions(const TJson& aParent, bool aBox);

// The "Font" object of layers and dimension styles.
struct TKZVFontJson {
    QString Name;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;
    float Height = 0;  // millimetres
    TAlphaColor Color = 0;

    void Write(TJson& aParent) const;
    static TKZVFontJson Read(const TJson& aParent);
    // The face and the four style flags into an owner's fields.
    void StoreStyle(QString& aName, bool& aBold, bool& aItalic, bool& aUnderline, bool& aStrikeout) const;
};
