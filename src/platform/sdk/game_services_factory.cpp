/*
 * Builds the game-services provider from its settings and hands the caller sole ownership.
 */
#include "platform/sdk/game_services_factory.hpp"

#include <stdexcept>

#include "platform/sdk/local_game_services.hpp"

namespace qw {

bool IsKnownGameServicesProvider(std::string_view provider) {
    return provider == "local";
}

std::unique_ptr<GameServices> CreateGameServices(const GameServicesSettings& settings,
                                                 const std::filesystem::path& dataDirectory) {
    // Every name the check accepts becomes the local provider, so a second known name needs its
    // own branch here.
    if (IsKnownGameServicesProvider(settings.provider))
        return std::make_unique<LocalGameServices>(dataDirectory / kLocalGameServicesFile, settings.local);
    throw std::runtime_error("unknown game-services provider '" + settings.provider + "'");
}

}  // namespace qw
