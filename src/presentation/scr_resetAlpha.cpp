#include "presentation/scr_resetAlpha.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

QW_COMPONENT(scr_resetAlpha) {}

void scr_resetAlpha::OnEnable() {
    if (auto* image = GetComponent<qw::Image>()) {
        image->color.a = 1;
    } else if (auto* renderer = GetComponent<qw::Renderer>(); renderer && !GetComponent<qw::TextMesh>()) {
        renderer->material.color.a = 1;
    } else if (auto* text = GetComponent<qw::Text>()) {
        text->color.a = 1;
    } else if (auto* label = GetComponent<qw::TextMesh>()) {
        label->color.a = 1;
    }
}
