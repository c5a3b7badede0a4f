#include "seasons/scr_seasonBG.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "run/scr_sceneManager.hpp"

QW_COMPONENT(scr_seasonBG) {}

qw::Color scr_seasonBG::SkyColour(Season season) {
    switch (season) {
        case Season::spring:
            return {0, 0.6f, 1, 1};
        case Season::summer:
            return {0.8f, 0.7f, 0.25f, 1};
        case Season::autumn:
            return {0, 0.15f, 0.35f, 1};
        case Season::winter:
            return {0.4f, 1, 1, 1};
    }
    return qw::Color::white();
}

void scr_seasonBG::Update() {
    qw::Camera* cam = qw::Camera::main();
    if (!cam) return;
    // About 63 % of what is left per second; a frame of a second or more lands on the colour.
    cam->backgroundColor = qw::Color::Lerp(cam->backgroundColor, SkyColour(scr_sceneManager::currentSeason),
                                           std::min(qw::Time::deltaTime(), 1.0f));
}
