#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <string_view>

// JSON numbers of the label's parts: lengths rounded to three decimals, halves to even.
double KZVRound3(double aValue);
void KZVPutRounded(TJson& aObject, std::string_view aKey, double aValue);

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
};
