/*
 * Turns a contact with the chicken into a stomp: the chicken goes flat, and the bunny is set to
 * squash and gets extra speed for its next launch. The flattened flag stays set until ResetAnim
 * clears it.
 */
#include "creatures/scr_chicken.hpp"

#include "creatures/creature_rules.hpp"
#include "creatures/pickup_rules.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/scr_player.hpp"
#include "run/scr_speedometer.hpp"
#include "services/creature_reports.hpp"
#include "shared/haptic_pulse.hpp"

QW_COMPONENT(scr_chicken) {
    type.QW_FIELD(anim)
        .QW_FIELD(snd_flattened)
        .QW_FIELD(prtcl_feather)
        .QW_FIELD(lbl_tutorial)
        .QW_METHOD(ResetAnim);
}

void scr_chicken::Start() {
    // Replaces whatever the anim field held before the first frame.
    anim = GetComponent<qw::Animator>();
}

void scr_chicken::OnEnable() {
    ShowTutorialEarly(lbl_tutorial);
}

void scr_chicken::OnCollisionEnter2D(qw::GameObject&) {
    Stomp();
}

void scr_chicken::ResetAnim() {
    if (qw::Animator* a = anim.get()) a->SetBool("flattened", false);
}

void scr_chicken::Stomp() {
    using P = scr_playerProfile;
    qw::CountUp(P::counter_chickensStomped);
    if (qw::Animator* a = anim.get()) a->SetBool("flattened", true);
    scr_player* bunny = scr_player::instance();
    if (bunny) {
        // Together with resetting below, this marks the bunny as squashing on a surface; PlanSteer
        // does not steer in that state.
        bunny->grounded = true;
        // Without a gauge the level counts as 0. At level 4 the spring is 2 * 4 + 30 = 38, or 3.5
        // * 4 + 50 = 64 with the super chicken.
        const scr_speedometer* gauge = scr_speedometer::instance();
        bunny->chickenHop =
            ChickenSpring(gauge ? gauge->speedLvl : 0, bunny->powerUp(productID::superChicken));
    }
    if (qw::AudioSource* voice = GetComponent<qw::AudioSource>()) voice->PlayOneShot(snd_flattened, 0.6f);
    HapticPulse(HapticMoment::stomp);
    if (qw::GameObject* feathers = prtcl_feather.get()) feathers->SetActive(true);
    if (bunny) bunny->hopState = playerState::resetting;
    ReportChickenCount(P::counter_chickensStomped);
}
