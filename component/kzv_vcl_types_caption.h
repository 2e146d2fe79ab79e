#pragma once

#include "core/kzv_pto.h"
#include "core/kzv_types.h"

#include <QString>
#include <cstdint>

// A caption measured and placed along the line from A to B: its width (times
// the drawing scale), ascent and descent (micrometres), its screen and print
// origins, its angle (radians) and the two ends of the line's gap, the first
// nearer A.
struct TKZVCaption {
    int32_t Width = 0;
    int32_t Ascent = 0;
    int32_t Descent = 0;
    int64_t TxtX = 0, TxtY = 0;
    int64_t PTxtX = 0, PTxtY = 0;
    float Angle = 0;
    TKZVPto Gap1, Gap2;
};

// The caption of a font aHeight micrometres high at the drawing scale aScale.
TKZVCaption KZVPlaceCaption(const QString& aText, const QString& aFontName, bool aBold, bool aItalic, int32_t aHeight,
                            int32_t aScale, const TKZVPto& aA, const TKZVPto& aB, TKZVTextPos aTextPos);
