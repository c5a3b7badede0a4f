#pragma once
// The analytics provider of one session: made as the configuration says and bound for the game.
// Background work still out when the session ends is waited for, so nothing outlives the session.
#include <filesystem>
#include <memory>

#include "platform/sdk/analytics.hpp"
#include "platform/sdk/analytics_factory.hpp"

namespace qw {
class Engine;
}

namespace qw::app {

class AnalyticsSession {
  public:
    // Adds the background-work pump to the engine. Throws std::runtime_error for an unknown provider.
    AnalyticsSession(Engine& engine, const AnalyticsSettings& settings,
                     const std::filesystem::path& dataDirectory);
    ~AnalyticsSession();
    AnalyticsSession(const AnalyticsSession&) = delete;
    AnalyticsSession& operator=(const AnalyticsSession&) = delete;

  private:
    std::shared_ptr<Analytics> analytics_;
};

}  // namespace qw::app
