#pragma once

#include "core/kzv_records.h"
#include "core/kzv_types.h"

#include <QString>
#include <cstdint>
#include <functional>

// The box a text is broken into lines for. Limit 0 means as high as the text
// needs; lines start FirstY down and are LineHeight apart.
struct TKZVWrapBox {
    int64_t Columns = 0;  // usable width of every row, unless RowWidth says
    int64_t Limit = 0;
    int64_t FirstY = 0;
    int64_t LineHeight = 0;
    int64_t PadV = 0;
    std::function<int64_t(const QString&)> Width;
    // Usable width of the row at y; a piece too wide for its row moves down to a wider one.
    std::function<int64_t(int64_t y)> RowWidth;
    // Offset of a row at y holding a text w wide.
    std::function<int64_t(int64_t y, int64_t w)> Place;
};

// Word wrap: hard breaks at CR or LF (a pair of them is one break), else
// between words; the spaces leading a paragraph count, those before a wrapped
// word end the line before it. Answers the y the layout ended at.
int64_t KZVWrapText(const QString& aText, TxtLines& aLines, const TKZVWrapBox& aBox);
// Moves laid-out lines to the vertical alignment inside a box aHeight high.
void KZVAlignLines(TxtLines& aLines, int64_t aHeight, int64_t aLineHeight, int64_t aPadV, TKZVVertAlign aAlign);
