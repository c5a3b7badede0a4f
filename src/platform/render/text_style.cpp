/*
 * Rounds up to the next step, then to whole pixels: 100 gives 102.
 */
#include "platform/render/text_style.hpp"

#include <cmath>

namespace qw {

float QuantiseTextSize(float pixels) {
    if (!(pixels > 1)) return 1;
    return std::round(std::exp2(std::ceil(std::log2(pixels) * 12.0f - 1e-3f) / 12.0f));
}

}  // namespace qw
