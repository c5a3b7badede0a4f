#pragma once
// Picks the game-services provider named in the configuration.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/game_services.hpp"
#include "platform/sdk/local_game_services_options.hpp"
#include "platform/sdk/remote_game_services_options.hpp"

namespace qw {

struct GameServicesSettings {
    std::string provider = "local";
    LocalGameServicesOptions local;
    // Its achievements and leaderboards are the local ones'.
    RemoteGameServicesOptions remote;
};

// The local provider keeps its file here, inside the data directory.
inline constexpr const char* kLocalGameServicesFile = "gameservices.sqlite";
// The remote provider's device key and queue.
inline constexpr const char* kRemoteGameServicesFile = "remote-services.sqlite";

// The providers CreateGameServices can make ("local", "remote").
bool IsKnownGameServicesProvider(std::string_view provider);

// Throws std::runtime_error naming a provider it does not know, or a bad server address.
std::unique_ptr<GameServices> CreateGameServices(const GameServicesSettings& settings,
                                                 const std::filesystem::path& dataDirectory);

}  // namespace qw
