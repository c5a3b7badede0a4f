/*
 * Keeps a text label equal to the player's carrot balance by polling it each frame, and spawns an
 * effect when one of three carrot events is raised. The number and the effect are independent:
 * events never touch the text. Start subscribes and OnDestroy unsubscribes, with subscribed_
 * linking the two.
 */
#include "menu/scr_displayPlayerCarrots.hpp"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/core/component_registration.hpp"
#include "platform/core/world.hpp"
#include "profile/scr_playerProfile.hpp"
#include "shared/game_events.hpp"

QW_COMPONENT(scr_displayPlayerCarrots) {
    type.QW_FIELD(prtcl_FX).QW_FIELD(carrotShopFlag).QW_METHOD(CarrotCountFX);
}

void scr_displayPlayerCarrots::Start() {
    // With no effect to spawn, or in the market copy, there is nothing to listen for; the label
    // still updates.
    if (prtcl_FX && !carrotShopFlag) {
        GameEvents::CarrotCollected.Add(this, &scr_displayPlayerCarrots::CarrotCountFX);
        GameEvents::OnCarrotTapped.Add(this, &scr_displayPlayerCarrots::CarrotCountFX);
        GameEvents::OnCarrotDailyBonus.Add(this, &scr_displayPlayerCarrots::CarrotCountFX);
        subscribed_ = true;
    }
    displayQuantity = GetComponent<qw::Text>();
}

void scr_displayPlayerCarrots::OnDestroy() {
    // Tests what Start did rather than the fields it looked at, which may have changed since.
    if (!subscribed_) return;
    GameEvents::CarrotCollected.Remove(this, &scr_displayPlayerCarrots::CarrotCountFX);
    GameEvents::OnCarrotTapped.Remove(this, &scr_displayPlayerCarrots::CarrotCountFX);
    GameEvents::OnCarrotDailyBonus.Remove(this, &scr_displayPlayerCarrots::CarrotCountFX);
}

void scr_displayPlayerCarrots::Update() {
    qw::Text* label = displayQuantity.get();
    if (!label) return;
    const int carrots = scr_playerProfile::carrots;
    // A negative balance is not shown as a number; the word stands in until it reaches zero or
    // more.
    if (carrots < 0) {
        if (label->text != "calculating") label->text = "calculating";
        return;
    }
    // Written in place, so an unchanged balance costs nothing.
    std::array<char, 16> buffer{'x'};
    // Digits go in after the leading x, so 25 becomes "x25". The largest int needs 11 characters,
    // which fits in 16. No terminator is written, so the view below takes its length from end.
    auto [end, ec] = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size(), carrots);
    if (ec != std::errc{}) return;
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    if (label->text != text) label->text.assign(text);
}

void scr_displayPlayerCarrots::CarrotCountFX() {
    qw::GameObject* fx = prtcl_FX.get();
    qw::GameObject* parent = gameObject().parent();
    if (!fx) return;
    // The effect becomes a sibling of the label, placed at the parent's position; a label without
    // a parent uses its own.
    qw::Instantiate(*fx, parent ? parent->transform().position() : transform().position(),
                    qw::Quaternion::identity(), parent);
}
