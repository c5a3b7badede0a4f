/*
 * Watches an owl flight and lets the bunny go once its score has risen far enough. StartOwlFlight
 * stores the starting score and the length; Update compares against them while owlMode is set.
 */
#include "run/scr_owl.hpp"

#include "platform/core/component_registration.hpp"
#include "run/bunny_look.hpp"
#include "run/ride_clock.hpp"
#include "run/scr_player.hpp"
#include "run/scr_speedometer.hpp"
#include "shared/effect_spawn.hpp"

QW_COMPONENT(scr_owl) {
    type.QW_FIELD(scoreWhenGot).QW_FIELD(milage).QW_FIELD(prtcl_owlPoof);
}

void scr_owl::Start() {
    const scr_player* bunny = GetComponent<scr_player>();
    milage = bunny && bunny->powerUp(productID::superOwl) ? kSuperOwlFlight : kOwlFlight;
}

void scr_owl::Update() {
    scr_player* bunny = GetComponent<scr_player>();
    if (!bunny || !bunny->owlMode) return;
    // In 64 bits: a score and a start far apart must not overflow the difference.
    if (static_cast<long long>(bunny->score) - scoreWhenGot <= milage) return;
    if (qw::GameObject* poof = prtcl_owlPoof.get()) SpawnEffect(*poof, transform().position());
    SetBunnyAnimBool(bunny->bunnySprite.get(), "owlMode", false);
    bunny->hopState = playerState::hopping;
    const scr_speedometer* gauge = scr_speedometer::instance();
    // Replaces the vertical speed outright: 60 at speed level 3, 30 without a speedometer.
    bunny->moveDirection.y = static_cast<float>(OwlExitSpeed(gauge ? gauge->speedLvl : 0));
    bunny->owlMode = false;
}
