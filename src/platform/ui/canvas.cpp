#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/registry.hpp"

namespace qw {

float Canvas::ScaleFor(Vector2 screen, Vector2 reference) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

UiRect Canvas::RootRect(Vector2 screen, Vector2 reference) {
    const float k = ScaleFor(screen, reference);
    return {{0, 0}, {screen.x / k, screen.y / k}};
}

void Canvas::Register() {
    Registry::Type<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace qw
