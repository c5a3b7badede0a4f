#pragma once
// The game-services provider of one session: made as the configuration says, reached by the game
// through ActiveGameServices, its handlers delivered by the engine's frame.
#include <filesystem>
#include <memory>

#include "platform/sdk/game_services.hpp"
#include "platform/sdk/game_services_factory.hpp"

namespace qw {
class Engine;
class LocalGameServicesOverlay;
}  // namespace qw

namespace qw::app {

// Names a game-services server that replaces the configured provider with the remote one.
inline constexpr const char* kServicesUrlVariable = "QUARNWICK_SERVICES";

class GameServicesSession {
  public:
    // Adds the pump (and the local provider's screens) to the engine, which must not run frames after
    // this session is gone. Throws std::runtime_error for a provider it does not know.
    GameServicesSession(Engine& engine, const GameServicesSettings& settings,
                        const std::filesystem::path& dataDirectory);
    ~GameServicesSession();
    GameServicesSession(const GameServicesSession&) = delete;
    GameServicesSession& operator=(const GameServicesSession&) = delete;

    GameServices& services() { return *services_; }
    // The provider's screens (local and remote), or null for another provider.
    LocalGameServicesOverlay* overlay() { return overlay_; }
    // Lets the screens take the input while they are up. Add it after every writer of input and
    // before the interface.
    void AddInputGate(Engine& engine);

  private:
    std::unique_ptr<GameServices> services_;
    LocalGameServicesOverlay* overlay_ = nullptr;  // owned by the engine
};

}  // namespace qw::app
