#include "platform/text_measurer_qt.h"

#include "platform/font_mapping.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int32_t Round32(double value) { return int32_t(std::clamp(std::round(value), double(INT32_MIN), double(INT32_MAX))); }

// Logical units per reference pixel: a positive height is the cell (the font's
// metrics are asked for then only), a negative one the character.
template <class TMetrics>
double ScaleWith(const TCanvasFont& font, const TMetrics& metrics) {
    if (font.Height > 0) {
        const QFontMetricsF& m = metrics();
        const double cell = m.ascent() + m.descent();
        return cell > 0 ? font.Height / cell : 0.0;
    }
    const int64_t character = font.Height == 0 ? TQtTextMeasurer::kDefaultCharacterHeight : -int64_t(font.Height);
    return double(character) / TQtTextMeasurer::kReferencePixels;
}

}  // namespace

QFont TQtTextMeasurer::ReferenceFont(const TCanvasFont& font) {
    return MappedFont(font.Face, kReferencePixels, font.Weight, font.Italic, font.Underline);
}

double TQtTextMeasurer::Scale(const TCanvasFont& font) {
    return ScaleWith(font, [&] { return QFontMetricsF(ReferenceFont(font)); });
}

TQtTextMeasurer::TReference& TQtTextMeasurer::Reference(const TCanvasFont& font) {
    const TReferenceKey key{font.Face, font.Weight, font.Italic, font.Underline};
    if (auto found = fReferences.find(key); found != fReferences.end()) return *found->second;
    if (fReferences.size() >= kMaxReferences) fReferences.clear();
    return *fReferences.emplace(key, std::make_unique<TReference>(ReferenceFont(font))).first->second;
}

TTextMetrics TQtTextMeasurer::Metrics(const TCanvasFont& font) {
    const QFontMetricsF& metrics = Reference(font).Metrics;
    const double scale = ScaleWith(font, [&]() -> const QFontMetricsF& { return metrics; });
    TTextMetrics m;
    m.Height = Round32((metrics.ascent() + metrics.descent()) * scale);
    m.Ascent = Round32(metrics.ascent() * scale);
    m.Descent = m.Height - m.Ascent;
    m.InternalLeading = m.Height - Round32(kReferencePixels * scale);
    m.Underline = Round32(metrics.underlinePos() * scale);
    return m;
}

std::vector<int32_t> TQtTextMeasurer::Advances(const TCanvasFont& font, const QString& text) {
    TReference& reference = Reference(font);
    const double scale = ScaleWith(font, [&]() -> const QFontMetricsF& { return reference.Metrics; });
    std::vector<int32_t> advances;
    for (const QString& character : TextCharacters(text)) {
        auto found = reference.Advances.constFind(character);
        if (found == reference.Advances.cend())
            found = reference.Advances.insert(character, reference.Metrics.horizontalAdvance(character));
        advances.push_back(Round32(*found * scale));
    }
    return advances;
}
