/*
 * Pins the bunny to the whale while the mode is whale, then gives the mode back to the run and
 * sets up the launch. Update repeats the pinning each frame and starts Wait, which holds the bunny
 * for kHoldSeconds and then changes the mode; that change is also what ends the pinning.
 */
#include "rescue/scr_whale.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/world.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"
#include "run/scr_speedometer.hpp"
#include "shared/effect_spawn.hpp"
#include "shared/instance.hpp"
#include "shared/physics_layers.hpp"

namespace {

constexpr float kAfterLaunchSeconds = 1;

// The bunny stands still on the whale's back, about to squash and launch.
void Hold(scr_player& bunny) {
    bunny.hopState = playerState::resetting;
    bunny.gameObject().SetLayer(PhysicsLayers::kBunnyFalling);
    bunny.grounded = true;
    if (qw::Rigidbody2D* body = bunny.bunnyRigidbody.get()) body->SetVelocity({0, 0});
    bunny.iPx = {0, 0};
    bunny.moveDirection = {0, 0};
}

}  // namespace

scr_whale* scr_whale::instance() {
    return qw::InstanceOf<scr_whale>();
}

QW_COMPONENT(scr_whale) {
    type.QW_FIELD(prtcl_fountain).QW_FIELD(bunnyPlacer).QW_FIELD(waterSurface);
}

void scr_whale::Start() {
    // Looked up by name, replacing whatever the field held before.
    waterSurface = gameObject().world().Find("waterSurface");
}

void scr_whale::Update() {
    if (scr_sceneManager::gameMode != mode::whale) return;
    scr_player* bunny = scr_player::instance();
    if (!bunny) return;
    if (const qw::GameObject* seat = bunnyPlacer.get())
        bunny->transform().SetPosition(seat->transform().position());
    if (qw::Rigidbody2D* body = bunny->bunnyRigidbody.get()) body->SetVelocity({0, 0});
    bunny->iPx = {0, 0};
    bunny->moveDirection = {0, 0};
    // The ride ends quietly: a poof would hide the rescue.
    if (bunny->kangarooMode) {
        bunny->kangarooMode = false;
        if (qw::Animator* anim = bunny->playerAnim.get()) anim->SetBool("kangarooMode", false);
    }
    // x is fixed at 0 and the whale sits 1 above the surface: a surface at y = -4 puts it at (0,
    // -3, 0).
    if (const qw::GameObject* surface = waterSurface.get())
        transform().SetPosition({0, surface->transform().position().y + 1, 0});
    // Each whale-mode frame starts another routine, about 90 at 60 frames a second over the
    // 1.5-second hold. The first to wake changes the mode, and the mode check after the wait keeps
    // the others from launching the bunny again.
    StartRoutine(Wait());
}

qw::Routine scr_whale::Wait() {
    if (scr_player* bunny = scr_player::instance()) Hold(*bunny);
    co_await qw::WaitForSeconds(kHoldSeconds);
    if (scr_sceneManager::gameMode == mode::whale) {
        if (qw::GameObject* fountain = prtcl_fountain.get(); fountain && bunnyPlacer) {
            const qw::Vector3 seat = bunnyPlacer->transform().position();
            SpawnEffect(*fountain, {seat.x, seat.y, seat.z + 1}, qw::Quaternion::Euler(90, 0, 0),
                        &gameObject());
        }
        // From here on Update no longer zeroes the bunny's movement, which leaves the launch bonus
        // set below free to act.
        scr_sceneManager::gameMode = mode::ingame;
        if (scr_speedometer* gauge = scr_speedometer::instance()) {
            scr_player::SetSpeedLevel(1);
            gauge->SpeedometerValue();
        }
        if (scr_player* bunny = scr_player::instance()) bunny->chickenHop = kLaunchBonus;
    }
    co_await qw::WaitForSeconds(kAfterLaunchSeconds);
}
