/*
 * Three objects, each with a reset component, are faded, switched off and on again, and their
 * colours compared. Only the alpha may change, and only on the one drawable that the component
 * picks on its object.
 */
#include "presentation/scr_resetAlpha.hpp"

#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "run/run_world.hpp"

namespace run_test {
namespace {

class ResetAlpha : public RunWorld {};

// Shown again, a faded drawable is opaque in its own colour; the interface image wins over text.
TEST_F(ResetAlpha, ShowingAgainMakesTheDrawableOpaque) {
    qw::GameObject& label = world.CreateObject("label");
    qw::Text* text = label.AddComponent<qw::Text>();
    label.AddComponent<scr_resetAlpha>();
    qw::GameObject& picture = world.CreateObject("picture");
    qw::Image* image = picture.AddComponent<qw::Image>();
    qw::Text* caption = picture.AddComponent<qw::Text>();
    picture.AddComponent<scr_resetAlpha>();
    qw::GameObject& sprite = world.CreateObject("sprite");
    qw::SpriteRenderer* renderer = sprite.AddComponent<qw::SpriteRenderer>();
    sprite.AddComponent<scr_resetAlpha>();

    // The colours are faded after the components were added, so nothing done while adding them can
    // account for the opaque result.
    text->color = {0.9f, 0.2f, 0.1f, 0};
    image->color = {0.3f, 0.4f, 0.5f, 0};
    caption->color = {1, 1, 1, 0};
    renderer->material.color = {0.5f, 0.5f, 0.5f, 0.25f};
    for (qw::GameObject* o : {&label, &picture, &sprite}) {
        o->SetActive(false);
        // No frame runs before the checks: the reset has to happen during the switching on.
        o->SetActive(true);
    }
    EXPECT_EQ(text->color, (qw::Color{0.9f, 0.2f, 0.1f, 1}));
    EXPECT_EQ(image->color, (qw::Color{0.3f, 0.4f, 0.5f, 1}));
    EXPECT_EQ(caption->color.a, 0) << "one drawable per object";
    EXPECT_EQ(renderer->material.color, (qw::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace run_test
