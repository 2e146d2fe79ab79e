#include "legacy-ui/zvbaselab_types.h"

#include <cstddef>

namespace {

// clang-format off
constexpr double kZoomFactors[] = {
    0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4, 4.5, 5,  // zm50 … zm500
    0, 0,                                                       // zmWidth, zmFitAll
};
// clang-format on

}  // namespace

double ZVZoomFactor(TZVZoom aZoom) { return kZoomFactors[std::size_t(aZoom)]; }
