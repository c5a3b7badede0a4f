#pragma once
// The blend from one sky colour toward another. A straight blend of red, green and blue between a
// deep blue and an amber passes through grey; this one blends lightness, colourfulness and hue in a
// perceptual colour space instead, so every colour on the way keeps its strength, and it turns the
// hue the way that never passes through green: blue to amber by violet and rose, as a sunset does.
#include "platform/core/math.hpp"

namespace sky {

// The colour a fraction `t` (0 to 1) of the way from `from` to `to`; `to` itself at 1.
qw::Color Blend(qw::Color from, qw::Color to, float t);

}  // namespace sky
