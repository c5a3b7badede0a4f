#pragma once
#include "platform/render/sprite_library.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/toggle.hpp"

// The run's toggles show their state by swapping the picture of their own image.
inline void SetTogglePicture(qw::Toggle& toggle, const qw::SpriteRef& picture) {
    if (picture.empty()) return;
    if (qw::Image* image = toggle.image()) image->sprite = picture;
}
