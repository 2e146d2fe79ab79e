#pragma once

#include "platform/canvas_types.h"

#include <QString>
#include <vector>

// Font metrics in the logical units of the font's height.
struct TTextMetrics {
    int32_t Height = 0;  // cell: ascent + descent
    int32_t Ascent = 0;
    int32_t Descent = 0;
    int32_t InternalLeading = 0;  // cell less the character height
    int32_t Underline = 0;        // the underline's distance below the baseline
    bool operator==(const TTextMetrics&) const = default;
};

// Measures text for a canvas font; widths are whole logical units per character.
class TTextMeasurer {
public:
    virtual ~TTextMeasurer() = default;

    virtual TTextMetrics Metrics(const TCanvasFont& font) = 0;
    // One advance per character (a surrogate pair is one character), without extra spacing.
    virtual std::vector<int32_t> Advances(const TCanvasFont& font, const QString& text) = 0;

    // The character height (em) of a font in its logical units: the cell less the internal leading.
    virtual double CharacterHeight(const TCanvasFont& font);

    int32_t Width(const TCanvasFont& font, const QString& text);
    // Width plus the character extra after every character, and the cell height.
    TCanvasSize Extent(const TCanvasFont& font, const QString& text, int32_t characterExtra);
};

// The characters of a text: a surrogate pair counts once.
std::vector<QString> TextCharacters(const QString& text);

// Fixed metrics for tests. A cell height h has the internal leading h div 10;
// a character height c the cell c + c div 9. The ascent is 4/5 of the cell
// (rounded down); the underline lies a tenth of the cell below the baseline. Each character advances half the character
// height, or 3/5 of it when the weight is 600 or more.
class TFixedTextMeasurer : public TTextMeasurer {
public:
    TTextMetrics Metrics(const TCanvasFont& font) override;
    std::vector<int32_t> Advances(const TCanvasFont& font, const QString& text) override;
};
