/*
 * Creates the configured provider, registers its pump and any screens as engine systems, then
 * binds it for the game; the input gate is left to a separate call so the caller can choose its
 * place among the systems.
 */
#include "app/game_services_setup.hpp"

#include "platform/engine/engine.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/sdk/game_services_pump.hpp"
#include "platform/sdk/local_game_services_input_gate.hpp"
#include "platform/sdk/local_game_services_notice.hpp"
#include "platform/sdk/local_game_services_overlay.hpp"
#include "platform/sdk/services_screens.hpp"

namespace qw::app {

GameServicesSession::GameServicesSession(Engine& engine, const GameServicesSettings& settings,
                                         const std::filesystem::path& dataDirectory)
    : services_(CreateGameServices(settings, dataDirectory)) {
    engine.AddSystem(std::make_unique<GameServicesPump>());
    if (auto* screens = dynamic_cast<ServicesScreens*>(services_.get())) {
        overlay_ = &engine.AddSystem(std::make_unique<LocalGameServicesOverlay>(*screens));
        engine.AddSystem(std::make_unique<LocalGameServicesNotice>(*screens));
    }
    ActiveGameServices::Bind(services_.get());
}

void GameServicesSession::AddInputGate(Engine& engine) {
    // Without provider screens the overlay is null and nothing is added.
    if (overlay_) engine.AddSystem(std::make_unique<LocalGameServicesInputGate>(*overlay_));
}

GameServicesSession::~GameServicesSession() {
    // Clears the binding only while it is still this session's, so a provider bound since then
    // stays.
    if (ActiveGameServices::Bound() == services_.get()) ActiveGameServices::Bind(nullptr);
}

}  // namespace qw::app
