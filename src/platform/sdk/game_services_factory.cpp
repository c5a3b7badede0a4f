/*
 * Builds the provider the settings name and leaves its ownership with the caller. The provider's
 * file path is joined to the data directory here.
 */
#include "platform/sdk/game_services_factory.hpp"

#include <stdexcept>

#include "platform/sdk/http_exchange.hpp"
#include "platform/sdk/local_game_services.hpp"
#include "platform/sdk/remote_game_services.hpp"

namespace qw {

bool IsKnownGameServicesProvider(std::string_view provider) {
    return provider == "local" || provider == "remote";
}

std::unique_ptr<GameServices> CreateGameServices(const GameServicesSettings& settings,
                                                 const std::filesystem::path& dataDirectory) {
    if (settings.provider == "local")
        return std::make_unique<LocalGameServices>(dataDirectory / kLocalGameServicesFile, settings.local);
    if (settings.provider == "remote") {
        // A copy, because the settings are const; the shared lists then replace whatever the
        // remote section held.
        RemoteGameServicesOptions options = settings.remote;
        options.achievements = settings.local.achievements;
        options.leaderboards = settings.local.leaderboards;
        HttpExchangeOptions exchange;
        // Taken before options is moved into the provider below.
        exchange.baseUrl = options.url;
        try {
            return std::make_unique<RemoteGameServices>(dataDirectory / kRemoteGameServicesFile,
                                                        std::move(options), MakeHttpExchange(exchange));
        } catch (const std::invalid_argument& e) {
            // invalid_argument is not a runtime_error, so it is rethrown as the one type callers
            // are told to expect.
            throw std::runtime_error(e.what());
        }
    }
    throw std::runtime_error("unknown game-services provider '" + settings.provider + "'");
}

}  // namespace qw
