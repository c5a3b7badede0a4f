/*
 * Compares the carrot balance with the continue's price every frame and repaints the button only
 * when the answer changes, so a changed balance or price shows without any event.
 */
#include "rescue/scr_continueAffordLook.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "profile/scr_playerProfile.hpp"
#include "rescue/scr_rescueMe.hpp"

QW_COMPONENT(scr_continueAffordLook) {
    type.QW_FIELD(shortColor).QW_FIELD(shortMark);
}

namespace {
// Exactly the price is enough: at a price of 50, 50 carrots pass and 49 do not.
bool Affordable() {
    return scr_playerProfile::carrots >= scr_rescueMe::Price();
}
}  // namespace

void scr_continueAffordLook::OnEnable() {
    shown_ = false;
    Show(Affordable());
}

void scr_continueAffordLook::Update() {
    const bool affordable = Affordable();
    if (!shown_ || affordable != affordable_) Show(affordable);
}

void scr_continueAffordLook::Show(bool affordable) {
    shown_ = true;
    affordable_ = affordable;
    if (qw::Image* image = GetComponent<qw::Image>())
        image->color = affordable ? qw::Color::white() : shortColor;
    if (qw::GameObject* mark = shortMark.get()) mark->SetActive(!affordable);
}
