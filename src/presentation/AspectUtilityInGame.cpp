/*
 * Fits the game camera's viewport to a wanted width-to-height ratio and has a second camera clear
 * the bars. Awake picks the camera and fills the shared statics, then SetCamera computes the
 * viewport; Update calls it again when the screen size changes. The pixel helpers read the
 * viewport back from the same camera, so they follow each new fit.
 */
#include "presentation/AspectUtilityInGame.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/system/application.hpp"
#include "platform/system/log.hpp"
#include "platform/system/screen.hpp"

bool AspectUtilityInGame::_landscapeModeOnly = true;
float AspectUtilityInGame::wantedAspectRatio = 1.3f;
qw::Ref<qw::Camera> AspectUtilityInGame::cam;
qw::Ref<qw::Camera> AspectUtilityInGame::backgroundCam;
int AspectUtilityInGame::adaptedWidth_ = 0;
int AspectUtilityInGame::adaptedHeight_ = 0;

QW_COMPONENT(AspectUtilityInGame) {
    type.QW_FIELD(_wantedAspectRatio)
        .QW_FIELD(landscapeModeOnly)
        .QW_STATIC(_landscapeModeOnly)
        .QW_STATIC(wantedAspectRatio);
}

namespace {

float TwoDecimals(float v) {
    return std::trunc(v * 100) / 100;
}

qw::Rect Viewport() {
    const qw::Camera* c = AspectUtilityInGame::cam.get();
    return c ? c->rect : qw::Rect{0, 0, 1, 1};
}

}  // namespace

void AspectUtilityInGame::Awake() {
    // Leaving here keeps adapting_ false, which also turns Update off.
    if (qw::Application::isMobilePlatform()) return;
    _landscapeModeOnly = landscapeModeOnly;
    qw::Camera* own = GetComponent<qw::Camera>();
    if (!own) {
        own = qw::Camera::main();
        if (own) qw::Debug::Log("Setting the main camera " + own->gameObject().name);
    }
    if (!own) {
        qw::Debug::LogError("No camera available");
        return;
    }
    // SetCamera works from these statics, so they must be filled before it is called. Another
    // instance waking later replaces them for everyone.
    cam = qw::Ref<qw::Camera>(own);
    wantedAspectRatio = _wantedAspectRatio;
    adapting_ = true;
    SetCamera();
}

void AspectUtilityInGame::Update() {
    if (!adapting_) return;
    if (qw::Screen::width() != adaptedWidth_ || qw::Screen::height() != adaptedHeight_) SetCamera();
}

void AspectUtilityInGame::SetCamera() {
    qw::Camera* c = cam.get();
    if (!c) return;
    // Recorded before the size is used, so Update does not adapt again each frame, yet after the
    // camera check, so a size counts as handled only when there was a camera to adapt.
    adaptedWidth_ = qw::Screen::width();
    adaptedHeight_ = qw::Screen::height();
    float width = static_cast<float>(qw::Screen::width());
    float height = static_cast<float>(qw::Screen::height());
    if (qw::Screen::isLandscape())
        qw::Debug::Log("Landscape detected...");
    else if (width < height && _landscapeModeOnly)
        std::swap(width, height);  // measured as if the device were turned
    const float current = width / height;

    if (TwoDecimals(current) == TwoDecimals(wantedAspectRatio)) {
        c->rect = {0, 0, 1, 1};
        // The view fills the window again, so no bars are left to clear.
        if (qw::Camera* bg = backgroundCam.get()) qw::Destroy(bg->gameObject());
        return;
    }
    if (current > wantedAspectRatio) {
        // Too wide: the bars go left and right. At 1920 by 1080 with 1.3 wanted, current is about
        // 1.778 and inset about 0.269, so the view starts at 0.134 and is 0.731 wide, which is
        // 1404 pixels, or 1.3 times the height.
        const float inset = 1 - wantedAspectRatio / current;
        c->rect = {inset * 0.5f, 0, 1 - inset, 1};
    } else {
        // Too narrow: the bars go above and below. A square window with 1.3 wanted gives an inset
        // of about 0.231, half of it on each side.
        const float inset = 1 - current / wantedAspectRatio;
        c->rect = {0, inset * 0.5f, 1, 1 - inset};
    }
    // One background camera serves every later size, since it clears whatever the game view leaves
    // free.
    if (backgroundCam.get()) return;
    qw::World* world = qw::World::current();
    if (!world) return;
    qw::GameObject& o = world->CreateObject("BackgroundCam");
    auto* bg = o.AddComponent<qw::Camera>();
    // Drawn before every other camera, it only clears to black.
    bg->depth = -2147483648.0f;
    bg->clearFlags = qw::CameraClearFlags::SolidColor;
    bg->backgroundColor = qw::Color::black();
    bg->cullingMask = 0;
    backgroundCam = qw::Ref<qw::Camera>(bg);
}

int AspectUtilityInGame::screenWidth() {
    return static_cast<int>(Viewport().width * static_cast<float>(qw::Screen::width()));
}

int AspectUtilityInGame::screenHeight() {
    return static_cast<int>(Viewport().height * static_cast<float>(qw::Screen::height()));
}

int AspectUtilityInGame::xOffset() {
    return static_cast<int>(Viewport().x * static_cast<float>(qw::Screen::width()));
}

int AspectUtilityInGame::yOffset() {
    return static_cast<int>(Viewport().y * static_cast<float>(qw::Screen::height()));
}

qw::Rect AspectUtilityInGame::screenRect() {
    const qw::Rect v = Viewport();
    const auto w = static_cast<float>(qw::Screen::width());
    const auto h = static_cast<float>(qw::Screen::height());
    return {v.x * w, v.y * h, v.width * w, v.height * h};
}

// Measured from the viewport's corner and not clamped: over the left bar x is negative.
qw::Vector3 AspectUtilityInGame::mousePosition() {
    const qw::Vector3 p = qw::Input::mousePosition();
    return {p.x - static_cast<float>(xOffset()), p.y - static_cast<float>(yOffset()), p.z};
}

// Unlike mousePosition, this stays in whole-screen pixels; a pointer over a bar is held at the
// viewport's nearest edge.
qw::Vector3 AspectUtilityInGame::guiMousePosition() {
    const qw::Rect r = screenRect();
    const qw::Vector3 p = qw::Input::mousePosition();
    return {std::clamp(p.x, r.x, r.x + r.width), std::clamp(p.y, r.y, r.y + r.height), p.z};
}
