#include "seasons/scr_seasonBG.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "run/scr_sceneManager.hpp"
#include "seasons/sky_blend.hpp"

QW_COMPONENT(scr_seasonBG) {}

qw::Color scr_seasonBG::SkyColour(Season season) {
    switch (season) {
        // Each a sky of its own season.
        case Season::spring:  // fresh morning blue
            return {0.42f, 0.78f, 0.98f, 1};
        case Season::summer:  // deep clear blue of a hot day
            return {0.16f, 0.58f, 0.96f, 1};
        case Season::autumn:  // warm amber dusk
            return {0.96f, 0.64f, 0.40f, 1};
        case Season::winter:  // pale icy blue
            return {0.76f, 0.90f, 0.99f, 1};
    }
    return qw::Color::white();
}

void scr_seasonBG::Update() {
    qw::Camera* cam = qw::Camera::main();
    if (!cam) return;
    // About 63 % of what is left per second; a frame of a second or more lands on the colour. The
    // way there keeps to colours a sky can have (see sky::Blend).
    cam->backgroundColor = sky::Blend(cam->backgroundColor, SkyColour(scr_sceneManager::currentSeason),
                                      std::min(qw::Time::deltaTime(), 1.0f));
}
