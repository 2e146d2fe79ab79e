/*
 * Splits text into characters and adds up a measurer's advances into widths and extents. The base
 * class builds on the virtual Metrics and Advances, so a new measurer needs to supply only these
 * two. The fixed measurer derives both from the font's height and weight alone, by integer
 * arithmetic.
 */
#include "platform/text_measurer.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

std::vector<QString> TextCharacters(const QString& text) {
    std::vector<QString> characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        characters.push_back(text.mid(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    return characters;
}

namespace {

// The advances and the extra after each, summed wide and kept in range.
int32_t TotalAdvance(const std::vector<int32_t>& advances, int32_t characterExtra) {
    // The 64-bit start value makes the whole sum 64-bit. The extra also follows the last
    // character: advances 5 and 5 with extra 2 give 14.
    const int64_t width = std::accumulate(advances.begin(), advances.end(), int64_t(0)) +
                          int64_t(characterExtra) * int64_t(advances.size());
    return int32_t(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t TTextMeasurer::Width(const TCanvasFont& font, const QString& text) {
    return TotalAdvance(Advances(font, text), 0);
}

TCanvasSize TTextMeasurer::Extent(const TCanvasFont& font, const QString& text, int32_t characterExtra) {
    return {TotalAdvance(Advances(font, text), characterExtra), Metrics(font).Height};
}

double TTextMeasurer::CharacterHeight(const TCanvasFont& font) {
    const TTextMetrics m = Metrics(font);
    return double(m.Height) - m.InternalLeading;
}

TTextMetrics TFixedTextMeasurer::Metrics(const TCanvasFont& font) {
    TTextMetrics m;
    if (font.Height >= 0) {
        m.Height = font.Height;
        m.InternalLeading = font.Height / 10;
    } else {
        // Widened before negating, since the negative of INT32_MIN does not fit in 32 bits. Height
        // -18 gives leading 2 and cell 20.
        const int64_t character = -int64_t(font.Height);
        m.InternalLeading = int32_t(character / 9);
        m.Height = int32_t(std::min<int64_t>(character + m.InternalLeading, INT32_MAX));
    }
    m.Ascent = int32_t(int64_t(m.Height) * 4 / 5);
    // Taken as the remainder, so that ascent and descent add up to the cell: 12 splits into 9 and
    // 3.
    m.Descent = m.Height - m.Ascent;
    m.Underline = m.Height / 10;
    return m;
}

std::vector<int32_t> TFixedTextMeasurer::Advances(const TCanvasFont& font, const QString& text) {
    const TTextMetrics m = Metrics(font);
    const int64_t character = int64_t(m.Height) - m.InternalLeading;
    // A cell of 20 has the character height 18 and advances 9, or 10 from weight 600 on.
    const int32_t advance = int32_t(font.Weight >= 600 ? character * 3 / 5 : character / 2);
    return std::vector<int32_t>(TextCharacters(text).size(), advance);
}
