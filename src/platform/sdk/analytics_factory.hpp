#pragma once
// Picks the analytics provider named in the configuration's "analytics" section.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/sdk/analytics.hpp"
#include "platform/sdk/local_analytics.hpp"

namespace qw {

struct AnalyticsSettings {
    std::string provider = "local";
    LocalAnalyticsOptions local;
};

// {"provider": "local", "local": {"dependencyStatus": "Available"}}; every key is optional. What is
// wrong is added to `problems`, one entry each.
AnalyticsSettings ParseAnalyticsSettings(const nlohmann::json& section, std::vector<std::string>& problems);

// Throws std::runtime_error naming a provider it does not know.
std::shared_ptr<Analytics> CreateAnalytics(const AnalyticsSettings& settings,
                                           const std::filesystem::path& dataDirectory);

}  // namespace qw
