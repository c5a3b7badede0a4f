/*
 * Handles a carrot from its enabling to its pickup. OnEnable switches the whole object on and then
 * settles the tutorial label by score; a touch by the bunny leads to Collect, which books the
 * carrot, shows the effect, tells the listeners and destroys the object.
 */
#include "creatures/scr_carrot.hpp"

#include "creatures/pickup_rules.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "platform/core/world.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/chain_activation.hpp"
#include "run/scr_sceneManager.hpp"
#include "services/creature_reports.hpp"
#include "shared/effect_spawn.hpp"
#include "shared/haptic_pulse.hpp"

QW_COMPONENT(scr_carrot) {
    type.QW_FIELD(ptcl_carrot).QW_FIELD(lbl_tutorial);
}

void scr_carrot::OnEnable() {
    // A label an earlier enabling hid comes back with the carrot.
    SetActiveWithDescendants(gameObject(), true);
    KeepTutorialLabelClear(lbl_tutorial);
    // Must follow the activation above, which would otherwise switch a hidden label on again.
    if (qw::GameObject* label = lbl_tutorial.get())
        if (BunnyScore() >= scr_sceneManager::lbl_tutorialLimit) label->SetActive(false);
}

void scr_carrot::OnTriggerEnter2D(qw::GameObject& other) {
    if (!IsBunny(other)) return;
    Collect();
}

void scr_carrot::Collect() {
    using P = scr_playerProfile;
    P::AddCarrots(1);
    // Counted before the report, so that the reported number includes this carrot.
    qw::CountUp(P::counter_ingameCarrotsCollected);
    ReportCarrotCount(P::counter_ingameCarrotsCollected);
    if (qw::GameObject* fx = ptcl_carrot.get()) {
        // The effect appears one unit above the carrot's position.
        const qw::Vector3 p = transform().position();
        SpawnEffect(*fx, {p.x, p.y + 1, p.z});
    }
    CarrotCollected.Raise();
    HapticPulse(HapticMoment::pickup);
    // Gone for good: a collected carrot is not pooled.
    qw::Destroy(gameObject());
}
