#include "platform/text_measurer_qt.h"

#include "platform/font_mapping.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int32_t Round32(double value) { return int32_t(std::clamp(std::round(value), double(INT32_MIN), double(INT32_MAX))); }

}  // namespace

QFont TQtTextMeasurer::ReferenceFont(const TCanvasFont& font) {
    return MappedFont(font.Face, kReferencePixels, font.Weight, font.Italic, font.Underline);
}

double TQtTextMeasurer::Scale(const TCanvasFont& font) {
    if (font.Height > 0) {
        const QFontMetricsF metrics(ReferenceFont(font));
        const double cell = metrics.ascent() + metrics.descent();
        return cell > 0 ? font.Height / cell : 0.0;
    }
    const int64_t character = font.Height == 0 ? kDefaultCharacterHeight : -int64_t(font.Height);
    return double(character) / kReferencePixels;
}

TTextMetrics TQtTextMeasurer::Metrics(const TCanvasFont& font) {
    const QFontMetricsF metrics(ReferenceFont(font));
    const double scale = Scale(font);
    TTextMetrics m;
    m.Height = Round32((metrics.ascent() + metrics.descent()) * scale);
    m.Ascent = Round32(metrics.ascent() * scale);
    m.Descent = m.Height - m.Ascent;
    m.InternalLeading = m.Height - Round32(kReferencePixels * scale);
    m.Underline = Round32(metrics.underlinePos() * scale);
    return m;
}

std::vector<int32_t> TQtTextMeasurer::Advances(const TCanvasFont& font, const QString& text) {
    const QFontMetricsF metrics(ReferenceFont(font));
    const double scale = Scale(font);
    std::vector<int32_t> advances;
    for (const QString& character : TextCharacters(text))
        advances.push_back(Round32(metrics.horizontalAdvance(character) * scale));
    return advances;
}
