/*
 * Puts the object at the saved high score's height once, then keeps it level with the bunny
 * sideways. The first frame in which the bunny is higher spawns the effect, shows the label and
 * destroys the object.
 */
#include "run/scr_scoreLine.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/world.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/scr_player.hpp"
#include "shared/effect_spawn.hpp"

QW_COMPONENT(scr_scoreLine) {
    type.QW_FIELD(prtcl_highscore).QW_FIELD(lbl_highscore).QW_FIELD(myRenderer);
}

void scr_scoreLine::Start() {
    myRenderer = GetComponent<qw::Renderer>();
    if (scr_playerProfile::highScore > 0)
        transform().SetPosition({0, static_cast<float>(scr_playerProfile::highScore), 0});
}

void scr_scoreLine::Update() {
    const qw::Renderer* r = myRenderer.get();
    const scr_player* bunny = scr_player::instance();
    // The burst test comes after this return too, so a line whose renderer is not visible neither
    // moves nor bursts.
    if (!r || !bunny || !r->isVisible()) return;
    const qw::Vector3 at = bunny->transform().position();
    const qw::Vector3 p = transform().position();
    transform().SetPosition({at.x, p.y, p.z});
    if (scr_playerProfile::highScore <= 0 || at.y <= p.y) return;
    if (qw::GameObject* fx = prtcl_highscore.get()) SpawnEffect(*fx, at);
    if (qw::GameObject* label = lbl_highscore.get()) label->SetActive(true);
    qw::Destroy(gameObject());
}
