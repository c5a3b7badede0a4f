/*
 * Signs the player in without a button press: Awake sets the frame rate, publishes the component
 * for instance(), activates the game services and then authenticates. The answer goes to a handler
 * that touches only static state, so it needs no live component. Until a sign-in succeeds,
 * scr_achievements drops its unlock reports.
 */
#include "services/logoSceneManager.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/system/application.hpp"
#include "platform/system/log.hpp"
#include "services/scr_services.hpp"
#include "shared/instance.hpp"

namespace {

constexpr int kFrameRate = 30;

// Made once and shared by every sign-in of the launch.
const qw::ResultHandler& SignInHandler() {
    static const qw::ResultHandler handler = [](bool ok) {
        if (ok) {
            qw::Debug::Log("Login Sucess");
            scr_services::gameServiceConnected = true;
        } else {
            // A failure leaves gameServiceConnected as it was and starts no second attempt.
            qw::Debug::Log("Login failed");
        }
    };
    return handler;
}

}  // namespace

logoSceneManager* logoSceneManager::instance() {
    return qw::InstanceOf<logoSceneManager>();
}

void logoSceneManager::Awake() {
    qw::Application::SetTargetFrameRate(kFrameRate);
    qw::InstanceCacheOf<logoSceneManager>().set(this);
    qw::ActiveGameServices::Get().Activate();
    AutoLogIn();
}

void logoSceneManager::AutoLogIn() {
    qw::ActiveGameServices::Get().Authenticate(SignInHandler());
}

QW_COMPONENT(logoSceneManager) {
    type.QW_METHOD(AutoLogIn);
}
