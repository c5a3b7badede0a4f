/*
 * Reads the configuration's analytics section into settings, then builds the provider those
 * settings name. Parsing is lenient: a wrong value adds a line to the caller's problem list and
 * leaves the default in place, so one pass can gather several mistakes. Creation is strict and
 * throws on a name it cannot build.
 */
#include "platform/sdk/analytics_factory.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace qw {

namespace {

void ParseLocal(const nlohmann::json& local, AnalyticsSettings& out, std::vector<std::string>& problems) {
    if (!local.is_object()) {
        problems.push_back("analytics.local must be an object");
        return;
    }
    for (const auto& [key, value] : local.items()) {
        if (key != "dependencyStatus") {
            problems.push_back("unknown option analytics.local." + key);
            continue;
        }
        // The type test comes first because get_ref throws on a value that is not a string. A
        // non-string and an unknown name both end as nullopt and share one message.
        const auto status =
            value.is_string() ? DependencyStatusFromName(value.get_ref<const std::string&>()) : std::nullopt;
        if (status)
            out.local.dependencyStatus = *status;
        else
            problems.push_back("analytics.local.dependencyStatus must name a result, such as \"Available\"");
    }
}

}  // namespace

AnalyticsSettings ParseAnalyticsSettings(const nlohmann::json& section, std::vector<std::string>& problems) {
    AnalyticsSettings out;
    if (!section.is_object()) {
        problems.push_back("\"analytics\" must be an object");
        return out;
    }
    for (const auto& [key, value] : section.items()) {
        if (key == "provider") {
            // Only a match writes the provider, so after a bad name the settings still hold the
            // default.
            if (value.is_string() && value.get_ref<const std::string&>() == "local")
                out.provider = "local";
            else
                problems.push_back("unknown analytics provider " + value.dump());
        } else if (key == "local") {
            ParseLocal(value, out, problems);
        } else {
            problems.push_back("unknown key analytics." + key);
        }
    }
    return out;
}

std::shared_ptr<Analytics> CreateAnalytics(const AnalyticsSettings& settings,
                                           const std::filesystem::path& dataDirectory) {
    // Checked again here because settings can also be filled in without the parser.
    if (settings.provider == "local")
        return std::make_shared<LocalAnalytics>(dataDirectory / kLocalAnalyticsFile, settings.local);
    throw std::runtime_error("unknown analytics provider '" + settings.provider + "'");
}

}  // namespace qw
