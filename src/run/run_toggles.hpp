#pragma once
#include "platform/core/ref.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/toggle.hpp"

// The run's toggles show their state by swapping the picture of their own image.
inline void SetTogglePicture(qw::Toggle& toggle, const qw::SpriteRef& picture) {
    if (picture.empty()) return;
    if (qw::Image* image = toggle.image()) image->sprite = picture;
}

// The toggle beside the live component T, kept in its field on first use: others may ask before
// that component's first frame. Null without such a component.
template <class T>
qw::Toggle* LiveToggle(qw::Ref<qw::Toggle> T::*field) {
    T* self = T::instance();
    if (!self) return nullptr;
    qw::Ref<qw::Toggle>& toggle = self->*field;
    if (!toggle) toggle = self->template GetComponent<qw::Toggle>();
    return toggle.get();
}
