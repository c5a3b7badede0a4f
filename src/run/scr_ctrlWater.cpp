/*
 * Raises the water during a run and scores close calls. The fixed step measures the bunny's
 * distance above the surface, and Update turns the latest distance into a band that decides the
 * water's speed, the view size and the close-call state. Outside a run, or with the bunny at 60 or
 * lower, the water only follows the camera sideways.
 */
#include "run/scr_ctrlWater.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"
#include "run/scr_speedometer.hpp"
#include "run/water_bands.hpp"
#include "services/climb_reports.hpp"

QW_COMPONENT(scr_ctrlWater) {
    type.QW_FIELD(speed)
        .QW_FIELD(distance)
        .QW_FIELD(surface)
        .QW_FIELD(closeCallFlag)
        .QW_FIELD(closeCalls)
        .QW_FIELD(playerTransform);
}

void scr_ctrlWater::Start() {
    if (scr_player* p = scr_player::instance()) playerTransform = &p->gameObject();
    MeasureDistance();
}

void scr_ctrlWater::FixedUpdate() {
    MeasureDistance();
}

void scr_ctrlWater::MeasureDistance() {
    const qw::GameObject* bunny = playerTransform.get();
    const qw::GameObject* s = surface.get();
    // With either object missing the last distance stands.
    if (bunny && s) distance = bunny->transform().position().y - s->transform().position().y;
}

void scr_ctrlWater::FollowCamera(float cameraX, float y) {
    transform().SetPosition({cameraX, y, kDepth});
}

void scr_ctrlWater::Update() {
    qw::Camera* camera = qw::Camera::main();
    const qw::GameObject* bunnyObject = playerTransform.get();
    const float y = transform().position().y;
    const float cameraX = camera ? camera->transform().position().x : transform().position().x;

    if (scr_sceneManager::gameMode != mode::ingame) {
        FollowCamera(cameraX, y);
        // A close call begun in one run must not be counted in the next.
        closeCallFlag = false;
        return;
    }
    if (!bunnyObject || bunnyObject->transform().position().y <= kStillUpTo) {
        FollowCamera(cameraX, y);
        return;
    }

    const float dt = qw::Time::deltaTime();
    const WaterBand band = BandOf(distance);
    speed = WaterSpeed(band, distance);
    if (camera) camera->orthographicSize = NextViewSize(band, camera->orthographicSize, dt);

    if (band == WaterBand::close) {
        const auto* bunny = bunnyObject->GetComponent<scr_player>();
        // Only arms the close call. It is counted on reaching the escape band, and the flag
        // survives other bands in between, so one dip scores once however long it lasts.
        if (bunny && bunny->hopState == playerState::falling) closeCallFlag = true;
    } else if (band == WaterBand::escape && closeCallFlag) {
        closeCallFlag = false;
        // The report takes the count from before this close call, so it is read ahead of CountUp.
        const std::int32_t before = closeCalls;
        qw::CountUp(closeCalls);
        ReportCloseCall(before);
    }

    // Without a speedometer the water rises as at speed level 0.
    const scr_speedometer* gauge = scr_speedometer::instance();
    FollowCamera(cameraX, y + WaterRise(speed, gauge ? gauge->speedLvl : 0, dt));
}
