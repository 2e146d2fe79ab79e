/*
 * Collects the step tables of all pictograms into one array of spans and looks them up by number.
 * While compiling, every step of every table is parsed once and its points are counted against
 * what its shape needs, so a malformed row stops the build. At run time only the range check and
 * the array access remain.
 */
#include "legacy/zvsymbol_pictoexpr.h"
#include "legacy/zvsymbol_pictogram.h"
#include "legacy/zvsymbol_pictograms1.h"
#include "legacy/zvsymbol_pictograms2.h"
#include "legacy/zvsymbol_pictograms3.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using namespace zvpictograms;

// Position sets the number: pictogram N sits at index N-1. A missing entry would leave an empty
// span at the end, which kTableValid rejects.
constexpr std::array<std::span<const TZVPictoStep>, ZVPictogramCount> kPictograms = {
    kPictogram1,  kPictogram2,  kPictogram3,  kPictogram4,  kPictogram5,  kPictogram6,  kPictogram7,  kPictogram8,
    kPictogram9,  kPictogram10, kPictogram11, kPictogram12, kPictogram13, kPictogram14, kPictogram15, kPictogram16,
    kPictogram17, kPictogram18, kPictogram19, kPictogram20, kPictogram21, kPictogram22, kPictogram23, kPictogram24,
    kPictogram25, kPictogram26, kPictogram27, kPictogram28, kPictogram29, kPictogram30, kPictogram31, kPictogram32,
    kPictogram33, kPictogram34, kPictogram35, kPictogram36, kPictogram37, kPictogram38, kPictogram39, kPictogram40,
    kPictogram41, kPictogram42, kPictogram43, kPictogram44, kPictogram45, kPictogram46, kPictogram47, kPictogram48};

// Every coordinate and width parses and every figure has the points it needs.
constexpr bool StepValid(const TZVPictoStep& aStep) {
    bool valid = true;
    size_t points = 0;
    // The callback returns nothing, so a bad coordinate is remembered in valid, which never turns
    // true again.
    const bool parsed = ZVPictoPoints(aStep.Geometry, [&](std::string_view aX, std::string_view aY) {
        valid = valid && ZVPictoTerms(aX, [](TZVPictoTerm) {}) && ZVPictoTerms(aY, [](TZVPictoTerm) {});
        ++points;
    });
    // Steps without a stroked outline may leave the width as "".
    const bool stroked = aStep.Pen != TZVPictoPen::None && aStep.Pen != TZVPictoPen::Font;
    if (!parsed || !valid || (stroked && !ZVPictoTerms(aStep.PenWidth, [](TZVPictoTerm) {}))) return false;
    switch (aStep.Shape) {
        case TZVPictoShape::Background:
        case TZVPictoShape::Rectangle:
        case TZVPictoShape::Ellipse:
        case TZVPictoShape::Line: return points == 2;
        case TZVPictoShape::Arc:
        // Two box corners plus a start and an end point.
        case TZVPictoShape::Pie: return points == 4;
        case TZVPictoShape::Text: return points == 1 && !ZVPictoQuoted(aStep.Geometry).empty();
        // Copies excludes the original: 11 copies at 30 degrees make 12 figures, a full circle.
        case TZVPictoShape::Turned: return points == 1 && aStep.Copies > 0;
        case TZVPictoShape::Bezier:
        case TZVPictoShape::PathBezier: return points >= 4;
        default: return points >= 2;
    }
}

// One constant per table, so that each is checked within the compiler's step limit.
template <size_t N>
constexpr bool kTableValid =
    !kPictograms[N].empty() && std::all_of(kPictograms[N].begin(), kPictograms[N].end(), StepValid);

template <size_t... N>
constexpr bool AllValid(std::index_sequence<N...>) {
    return (kTableValid<N> && ...);
}

static_assert(AllValid(std::make_index_sequence<ZVPictogramCount>{}), "a pictogram step does not parse");

}  // namespace

std::span<const TZVPictoStep> ZVPictogramSteps(int32_t aNumber) {
    // Checked before the cast, since 0 would otherwise become a huge index.
    if (aNumber < 1 || aNumber > ZVPictogramCount) return {};
    return kPictograms[size_t(aNumber - 1)];
}
