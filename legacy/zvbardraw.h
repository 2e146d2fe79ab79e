#pragma once

#include "barcodes/zvtypes_bar.h"

#include <QByteArray>
#include <cstdint>

// What ZVDrawBarPattern draws: a legacy bar pattern (one character a module:
// "0" to "4" spaces, "5" to "8" bars, "9" guard bars, "A" short bars) with its
// human-readable text; lengths in hundredths.
struct TZVBarDrawing {
    TZVBar CodeType = TZVBar::CODE39;
    QByteArray Pattern;
    QByteArray Text;
    QByteArray FontName = "Arial";
    bool ShowNumber = true;
    bool ShowMark = false;
    int32_t BarWidth = 30;
    int32_t BHeight = 1000;
    int32_t LeftMargin = 300;
    int32_t TopMargin = 0;
    int32_t FontHeight = 300;
    float Factor = 3.0f;
    // The text's character spacing and shift: the element's Distance. The
    // element's TextD stays as its file holds it.
    int32_t Distance = 0;
};

// Module widths of a pattern character: narrow, wide (rounded to even), 3/2 wide
// (halves away from zero) and twice wide; 0 for characters outside the alphabet.
struct TZVBarWidths {
    TZVBarWidths(int32_t aBarWidth, float aFactor);
    int64_t Of(char aModule) const;
    int64_t Narrow, Wide, WideAndHalf, DoubleWide;
};
