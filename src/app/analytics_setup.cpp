/*
 * Creates the analytics for one session, binds it in ActiveAnalytics and adds the pump for
 * background work to the engine.
 */
#include "app/analytics_setup.hpp"

#include "platform/engine/background_work_pump.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdk/active_analytics.hpp"
#include "platform/system/background_work.hpp"

namespace qw::app {

AnalyticsSession::AnalyticsSession(Engine& engine, const AnalyticsSettings& settings,
                                   const std::filesystem::path& dataDirectory)
    : analytics_(CreateAnalytics(settings, dataDirectory)) {
    engine.AddSystem(std::make_unique<BackgroundWorkPump>());
    ActiveAnalytics::Bind(analytics_);
}

AnalyticsSession::~AnalyticsSession() {
    // Background work ends while analytics_ is still bound and alive; members are destroyed only
    // after this body.
    BackgroundWork::WaitAll();
    if (ActiveAnalytics::Bound() == analytics_) ActiveAnalytics::Bind(nullptr);
}

}  // namespace qw::app
