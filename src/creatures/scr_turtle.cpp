/*
 * Makes the turtle a surface to bounce off that also slows the game once per enabling. Each
 * contact sets the bunny squashing; the first by the bunny also counts the stomp, swaps the sprite
 * and lowers the speed level. The deactivated flag separates the two cases, and OnEnable clears
 * it.
 */
#include "creatures/scr_turtle.hpp"

#include "creatures/creature_rules.hpp"
#include "creatures/pickup_rules.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/scr_player.hpp"
#include "run/scr_speedometer.hpp"
#include "services/creature_reports.hpp"
#include "shared/haptic_pulse.hpp"

QW_COMPONENT(scr_turtle) {
    type.QW_FIELD(ptcl_turtleStars)
        .QW_FIELD(turtleHidden)
        .QW_FIELD(deactivated)
        .QW_FIELD(displayText)
        .QW_FIELD(lbl_tutorial);
}

void scr_turtle::ShowSprite(std::size_t entry) {
    // Entry 0 is the turtle ready to be stomped, entry 1 the stomped one. A list too short leaves
    // the sprite as it is.
    if (entry >= turtleHidden.size()) return;
    if (auto* r = GetComponent<qw::SpriteRenderer>()) r->sprite = turtleHidden[entry];
}

void scr_turtle::OnEnable() {
    ShowSprite(0);
    deactivated = false;
    ShowTutorialEarly(lbl_tutorial);
}

void scr_turtle::OnCollisionEnter2D(qw::GameObject& other) {
    Stomp(other);
}

void scr_turtle::Stomp(qw::GameObject& other) {
    // A bounce like off a platform, on every contact.
    if (scr_player* bunny = scr_player::instance()) {
        bunny->grounded = true;
        bunny->hopState = playerState::resetting;
    }
    // A turtle already stomped gives the bounce above and nothing more.
    if (deactivated || !IsBunny(other)) return;
    using P = scr_playerProfile;
    qw::CountUp(P::counter_turtlesStomped);
    HapticPulse(HapticMoment::stomp);
    ReportTurtleCount(P::counter_turtlesStomped);
    ShowSprite(1);
    SlowDown();
    if (qw::GameObject* stars = ptcl_turtleStars.get()) stars->SetActive(true);
    if (qw::GameObject* label = lbl_tutorial.get()) label->SetActive(false);
    deactivated = true;
}

void scr_turtle::SlowDown() {
    scr_player* bunny = scr_player::instance();
    scr_speedometer* gauge = scr_speedometer::instance();
    const int level = gauge ? gauge->speedLvl : 0;
    // From level 3 this gives 2, or 1 with the super clock. It stops at 0: level 1 with the clock
    // gives 0.
    const Slowdown s = TurtleSlowdown(level, bunny && bunny->powerUp(productID::superClock));
    // Progress toward the next speed level starts over.
    if (bunny) bunny->speedLvlSteps = 0;
    if (qw::TextMesh* label = displayText.get())
        if (label->text != s.message) label->text = s.message;
    // Silent: the gauge and the bunny's speeds follow, without the level-up announcement.
    if (gauge) {
        scr_player::SetSpeedLevel(s.level);
        gauge->SpeedometerValue();
    }
    // Runs even without a gauge, in which case the level itself was left alone.
    if (bunny) bunny->SpeedLevel();
}
