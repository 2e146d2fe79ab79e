#include "platform/text_measurer_qt.h"

#include "platform/font_mapping.h"

#include <QFontMetricsF>
#include <cmath>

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
    m.Height = int32_t(std::lround((metrics.ascent() + metrics.descent()) * scale));
    m.Ascent = int32_t(std::lround(metrics.ascent() * scale));
    m.Descent = m.Height - m.Ascent;
    m.InternalLeading = m.Height - int32_t(std::lround(kReferencePixels * scale));
    return m;
}

std::vector<int32_t> TQtTextMeasurer::Advances(const TCanvasFont& font, const QString& text) {
    const QFontMetricsF metrics(ReferenceFont(font));
    const double scale = Scale(font);
    std::vector<int32_t> advances;
    for (const QString& character : TextCharacters(text))
        advances.push_back(int32_t(std::lround(metrics.horizontalAdvance(character) * scale)));
    return advances;
}
