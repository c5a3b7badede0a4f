/*
 * Plays a short swell and fade timed by age_: Play sets it to 0, Update advances it, and Settle
 * returns it to -1 with the plate and glow at rest. A Play during an answer starts it over.
 */
#include "market/scr_balanceFeedback.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"
#include "shared/game_events.hpp"

QW_COMPONENT(scr_balanceFeedback) {
    type.QW_FIELD(glow).QW_FIELD(duration).QW_FIELD(swell).QW_METHOD(Play);
}

namespace {
void SetPlateScale(qw::GameObject& label, float scale) {
    qw::GameObject* plate = label.parent();
    if (plate) plate->transform().SetLocalScale({scale, scale, 1});
}
}  // namespace

void scr_balanceFeedback::Start() {
    GameEvents::OnActivating.Add(this, &scr_balanceFeedback::Play);
    subscribed_ = true;
}

void scr_balanceFeedback::OnDestroy() {
    // An object destroyed before its Start has subscribed nothing, so there is nothing to remove.
    if (subscribed_) GameEvents::OnActivating.Remove(this, &scr_balanceFeedback::Play);
}

void scr_balanceFeedback::Play() {
    // A counter out of sight (the shop's copy while the market sells) has nothing to show.
    if (!gameObject().activeInHierarchy()) return;
    age_ = 0;
    if (qw::GameObject* g = glow.get()) g->SetActive(true);
}

void scr_balanceFeedback::Update() {
    if (age_ < 0) return;
    age_ += qw::Time::unscaledDeltaTime();
    // A duration of zero or less ends the answer at once instead of dividing by it.
    const float t = duration > 0 ? std::min(age_ / duration, 1.0f) : 1.0f;
    if (t >= 1) {
        Settle();
        return;
    }
    // Half a sine wave: with swell 0.25 the scale goes from 1 to 1.25 at t = 0.5 and back.
    SetPlateScale(gameObject(), 1 + swell * std::sin(3.14159265f * t));
    if (qw::GameObject* g = glow.get())
        if (qw::Image* image = g->GetComponent<qw::Image>()) image->color.a = 1 - t;
}

void scr_balanceFeedback::OnDisable() {
    // Update does not run while disabled, so an answer cut short would leave the plate swollen.
    if (age_ >= 0) Settle();
}

void scr_balanceFeedback::Settle() {
    age_ = -1;
    SetPlateScale(gameObject(), 1);
    if (qw::GameObject* g = glow.get()) g->SetActive(false);
}
