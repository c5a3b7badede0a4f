/*
 * Splits the enum value into column and row: LowerLeft, 6, gives (0, 0).
 */
#include "platform/render/text_anchor.hpp"

namespace qw {

Vector2 AnchorPoint(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace qw
