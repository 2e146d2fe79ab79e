#pragma once

#include "core/kzv_records.h"
#include "core/kzv_types.h"

#include <QString>
#include <cstdint>

class TKZVDraw;
class TTextMeasurer;

// Text measuring in micrometres for the renderers' size calculations: a font
// is selected with FontSettings, then texts are measured and broken into lines
// with it. The measurer, the selected font and its cached metrics belong to
// the calling thread, so a print thread measures apart from the user interface.
class TKZVCalc {
public:
    // The measurer of this thread: the one set (not owned), else a Qt measurer.
    static TTextMeasurer& Measurer();
    static void SetMeasurer(TTextMeasurer* aMeasurer);
    // Forgets the selected font.
    static void Reset();

    // Selects a font whose text line is fHeight high and answers its ascent,
    // descent, underline position (below the baseline) and line height, all in
    // micrometres, and the ratio of its cell to its character height.
    static void FontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI, int32_t& oAsc, int32_t& oDes,
                             int32_t& oUnd, int32_t& oLh, double& oRatio);
    // The width of a text in the selected font.
    static int32_t CalcTxtSize(const QString& txt);

    // Breaks a text into the lines of a box mWidth wide and mHeight high (0:
    // as high as it needs) with paddings and a line spacing factor; answers
    // mHeight, or the height needed. A word wider than the box takes a line of
    // its own, clipped by the box.
    static int32_t CalcTxtPts(const QString& txt, TxtLines& fTxt, int32_t mWidth, int32_t mHeight, int32_t aPadH,
                              int32_t aPadV, TKZVHorzAlign hAlign, TKZVVertAlign vAlign, float Inter);
    // The same inside a flowchart shape: rows are centred and as wide as the shape allows.
    static int32_t CalcFlowTxtPoints(const QString& txt, TxtLines& fTxt, int32_t mWidth, int32_t mHeight, int32_t aPadH,
                                     int32_t aPadV, TKZVFlowType aFlowType, float aInter);
    // The same on paper, in printer pixels with the print font aF of the
    // context, in a box aWidth x aHeight; aLineHeight in pixels. Answers the
    // height used (0 without lines); aDecHeight keeps the lines at the top.
    static int32_t CalcCanvasTxtPts(const QString& aText, TKZVDraw& aDrw, TxtLines& aLines, bool aDecHeight,
                                    bool aIncHeight, TKZVVertAlign vAlign, TKZVHorzAlign hAlign, float aLineHeight,
                                    int32_t aWidth, int32_t aHeight);
};

// The width, ascent and descent of a text in a font whose character (em)
// height is aHeight, all in micrometres, by this thread's measurer; no font
// is selected for the calls above.
void GdiTextExtent(const QString& aText, const QString& aFontName, bool aBold, bool aItalic, int32_t aHeight,
                   int32_t& aWidth, int32_t& aAscent, int32_t& aDescent);
