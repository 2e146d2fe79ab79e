#pragma once

#include "platform/text_measurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <map>
#include <memory>
#include <tuple>

// Measures with the mapped free fonts at one reference pixel size and scales the
// results to the requested height, so that every height measures alike. Each
// instance keeps the fonts and advances it has met: one thread uses it.
class TQtTextMeasurer : public TTextMeasurer {
public:
    static constexpr int kReferencePixels = 1000;
    // Character height used for a font of height 0.
    static constexpr int32_t kDefaultCharacterHeight = 12;

    TTextMetrics Metrics(const TCanvasFont& font) override;
    std::vector<int32_t> Advances(const TCanvasFont& font, const QString& text) override;
    // Exact: the reference size at the font's scale.
    double CharacterHeight(const TCanvasFont& font) override { return kReferencePixels * Scale(font); }

    // The font drawn at the reference size, and the logical units per reference pixel.
    static QFont ReferenceFont(const TCanvasFont& font);
    static double Scale(const TCanvasFont& font);

private:
    struct TReference {
        explicit TReference(const QFont& font) : Metrics(font) {}
        QFontMetricsF Metrics;
        QHash<QString, double> Advances;  // reference pixels, per character
    };
    using TReferenceKey = std::tuple<QString, int32_t, bool, bool>;
    static constexpr size_t kMaxReferences = 64;
    TReference& Reference(const TCanvasFont& font);

    std::map<TReferenceKey, std::unique_ptr<TReference>> fReferences;
};
