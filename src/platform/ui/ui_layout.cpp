#include "platform/ui/ui_layout.hpp"

#include <utility>

#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"

namespace qw {

UiLayout::UiLayout() {
    canvases_.reserve(8);
}

void UiLayout::Build(World& world, Vector2 screen) {
    nodes_.Clear();
    canvases_.clear();
    for (GameObject* root : world.roots())
        if (Canvas* c = root->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvases_.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->overlayOrder < canvases_[j - 1]->overlayOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    for (Canvas* c : canvases_) c->LayOut(nodes_, screen);
}

void UiLayout::BuildCanvas(Canvas& canvas, Vector2 screen) {
    nodes_.Clear();
    canvas.LayOut(nodes_, screen);
}

}  // namespace qw
