/*
 * Measures text by asking Qt at one fixed reference size and scaling the answers to the requested
 * height. Metrics and Advances both fetch a cached TReference, work out the scale from its ascent
 * and descent, and round only after scaling. The height is not part of the cache key, so all
 * heights of a face with the same weight and style share the measured advances.
 */
#include "platform/text_measurer_qt.h"

#include "platform/font_mapping.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Clamped while still a double, because converting an out-of-range value to int32_t is undefined.
int32_t Round32(double value) { return int32_t(std::clamp(std::round(value), double(INT32_MIN), double(INT32_MAX))); }

// Logical units per reference pixel: a positive height is the cell (ascent and
// descent are asked for then only), a negative one the character.
template <class TCell>
double ScaleWith(const TCanvasFont& font, const TCell& cellOf) {
    if (font.Height > 0) {
        const double cell = cellOf();
        // With a reference cell of 1250, height 20 scales by 0.016, while height -20 scales by 20
        // / 1000 = 0.02. An empty cell gives 0 instead of a division by zero.
        return cell > 0 ? font.Height / cell : 0.0;
    }
    const int64_t character = font.Height == 0 ? TQtTextMeasurer::kDefaultCharacterHeight : -int64_t(font.Height);
    return double(character) / TQtTextMeasurer::kReferencePixels;
}

}  // namespace

QFont TQtTextMeasurer::ReferenceFont(const TCanvasFont& font) {
    return MappedFont(font.Face, kReferencePixels, font.Weight, font.Italic, font.Underline);
}

// Works without the cache, being static; the font is built and asked only when the height is
// positive.
double TQtTextMeasurer::Scale(const TCanvasFont& font) {
    return ScaleWith(font, [&] {
        const QFontMetricsF metrics(ReferenceFont(font));
        return metrics.ascent() + metrics.descent();
    });
}

// Members are initialised in the order of their declaration, so Metrics must stay declared before
// the three values read from it.
TQtTextMeasurer::TReference::TReference(const QFont& font)
    : Metrics(font), Ascent(Metrics.ascent()), Descent(Metrics.descent()), Underline(Metrics.underlinePos()) {}

TQtTextMeasurer::TReference& TQtTextMeasurer::Reference(const TCanvasFont& font) {
    TReferenceKey key{font.Face, font.Weight, font.Italic, font.Underline};
    if (fLast && key == fLastKey) return *fLast;
    auto found = fReferences.find(key);
    if (found == fReferences.end()) {
        // Clearing also destroys the object fLast points to, which is set anew below. A reference
        // returned by an earlier call must therefore not be kept across another one.
        if (fReferences.size() >= kMaxReferences) fReferences.clear();
        found = fReferences.emplace(key, std::make_unique<TReference>(ReferenceFont(font))).first;
    }
    // The key is moved only now, after find and emplace have used it.
    fLastKey = std::move(key);
    fLast = found->second.get();
    return *fLast;
}

TTextMetrics TQtTextMeasurer::Metrics(const TCanvasFont& font) {
    const TReference& reference = Reference(font);
    const double cell = reference.Ascent + reference.Descent;
    const double scale = ScaleWith(font, [&] { return cell; });
    TTextMetrics m;
    m.Height = Round32(cell * scale);
    m.Ascent = Round32(reference.Ascent * scale);
    m.Descent = m.Height - m.Ascent;
    // The rounded cell less the rounded character height: height -20 with a reference cell of 1250
    // gives 25 - 20 = 5.
    m.InternalLeading = m.Height - Round32(kReferencePixels * scale);
    m.Underline = Round32(reference.Underline * scale);
    return m;
}

// A character measured alone, once: a lone surrogate stands for itself.
double TQtTextMeasurer::TReference::Advance(char32_t aCharacter) {
    const auto measure = [&] {
        const QString text =
            aCharacter > 0xFFFF ? QString::fromUcs4(&aCharacter, 1) : QString(QChar(char16_t(aCharacter)));
        return Metrics.horizontalAdvance(text);
    };
    if (aCharacter > 0xFFFF) {
        auto found = Astral.constFind(aCharacter);
        if (found == Astral.cend()) found = Astral.insert(aCharacter, measure());
        return *found;
    }
    // The high byte picks the page and the low byte the slot: 0x0416 is slot 0x16 of page 4. A
    // page is allocated when its first character is met.
    auto& page = Pages[aCharacter >> 8];
    if (!page) {
        page = std::make_unique<std::array<double, 256>>();
        // A negative value marks a character not measured yet; 0 cannot, as it is a valid advance.
        page->fill(-1);
    }
    double& advance = (*page)[aCharacter & 0xFF];
    if (advance < 0) advance = measure();
    return advance;
}

std::vector<int32_t> TQtTextMeasurer::Advances(const TCanvasFont& font, const QString& text) {
    TReference& reference = Reference(font);
    const double scale = ScaleWith(font, [&] { return reference.Ascent + reference.Descent; });
    std::vector<int32_t> advances;
    advances.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Each character is measured alone and rounded by itself, so kerning between neighbours
        // has no effect and a width is the sum of whole units.
        advances.push_back(Round32(reference.Advance(character) * scale));
    }
    return advances;
}
