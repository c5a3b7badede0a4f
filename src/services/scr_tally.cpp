/*
 * Sets up analytics as a chain: Start asks for a dependency check, and only an Available answer
 * leads to InitializeTally, which configures the provider and then logs the login event. Another
 * status is logged as an error and ends the chain.
 */
#include "services/scr_tally.hpp"

#include <string>

#include "platform/core/component_registration.hpp"
#include "platform/sdk/active_analytics.hpp"
#include "platform/system/log.hpp"

std::atomic<bool> scr_tally::tallyInitialized{false};

namespace {

// 30 * 60 * 1000 = 1,800,000 ms, half an hour.
constexpr std::int64_t kSessionTimeoutMs = 30 * 60 * 1000;

}  // namespace

void scr_tally::Start() {
    qw::ActiveAnalytics::Get()->CheckAndFixDependenciesAsync([](qw::DependencyStatus status) {
        if (status == qw::DependencyStatus::Available) {
            InitializeTally();
            return;
        }
        qw::Debug::LogError("Could not resolve all analytics dependencies: " +
                            std::string(qw::DependencyStatusName(status)));
    });
}

void scr_tally::InitializeTally() {
    // Fetched once: a provider unbound meanwhile stays alive for the rest of the set-up.
    const auto analytics = qw::ActiveAnalytics::Get();
    analytics->SetAnalyticsCollectionEnabled(true);
    analytics->SetUserProperty(qw::kUserPropertySignUpMethod, "Google");
    analytics->SetUserId("uber_user_510");
    analytics->SetSessionTimeoutDuration(kSessionTimeoutMs);
    // Raised after the configuration calls, so a thread that reads true finds them already made.
    tallyInitialized = true;
    AnalyticsLogin();
}

void scr_tally::AnalyticsLogin() {
    qw::ActiveAnalytics::Get()->LogEvent(qw::kEventLogin);
}

QW_COMPONENT(scr_tally) {
    type.QW_STATIC(tallyInitialized);
}
