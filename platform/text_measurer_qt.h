#pragma once

#include "platform/text_measurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <array>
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
    // A font at the reference size and the advances (reference pixels) of the
    // characters met so far: the Basic Multilingual Plane in pages of 256, the
    // characters beyond it by code point.
    struct TReference {
        explicit TReference(const QFont& font);
        double Advance(char32_t aCharacter);

        QFontMetricsF Metrics;
        double Ascent, Descent, Underline;  // asked once: each asks the font engine again
        std::array<std::unique_ptr<std::array<double, 256>>, 256> Pages;
        QHash<char32_t, double> Astral;
    };
    using TReferenceKey = std::tuple<QString, int32_t, bool, bool>;
    static constexpr size_t kMaxReferences = 64;
    TReference& Reference(const TCanvasFont& font);

    std::map<TReferenceKey, std::unique_ptr<TReference>> fReferences;
    // The font of the last call, which the next one mostly asks for again.
    TReferenceKey fLastKey;
    TReference* fLast = nullptr;
};
