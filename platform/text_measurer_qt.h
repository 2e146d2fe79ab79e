#pragma once

#include "platform/text_measurer.h"

#include <QFont>

// Measures with the mapped free fonts at one reference pixel size and scales the
// results to the requested height, so that every height measures alike.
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
};
