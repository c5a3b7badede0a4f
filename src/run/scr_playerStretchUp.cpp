/*
 * Stretches or squashes this object's scale during play according to the bunny's hop state and
 * upward speed. StretchStep is plain arithmetic on its arguments, and Update feeds it the current
 * scale and stores the result.
 */
#include "run/scr_playerStretchUp.hpp"

#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"

QW_COMPONENT(scr_playerStretchUp) {}

qw::Vector3 StretchStep(qw::Vector3 scale, playerState state, float riseSpeed, float dt) {
    const float x = std::fabs(scale.x), y = scale.y;
    if (state == playerState::falling || state == playerState::resetting) {
        // A tall shape snaps back to normal at once, while a squashed one recovers gradually:
        // height 0.95 and width 1.05 with dt 0.02 become 0.971 and 1.029.
        if (y >= 1) return {1, 1, 1};
        const float y2 = y + dt * x;
        return {2 - y2, y2, 1};
    }
    if (riseSpeed > 12) {
        // Rising fast: tall and thin.
        if (y >= 1.1f) return scale;
        const float y2 = y + 2 * dt * x;
        return {2 - y2, y2, 1};
    }
    // Near the top of the hop: short and wide.
    if (x >= 1.05f) return scale;
    const float x2 = x + dt * 0.9f * x * y;
    return {x2, 2 - x2, 1};
}

void scr_playerStretchUp::Update() {
    if (scr_sceneManager::gameMode != mode::ingame) return;
    const scr_player* bunny = scr_player::instance();
    if (!bunny) return;
    qw::Transform& t = transform();
    t.SetLocalScale(
        StretchStep(t.localScale(), bunny->hopState, bunny->moveDirection.y, qw::Time::deltaTime()));
}
