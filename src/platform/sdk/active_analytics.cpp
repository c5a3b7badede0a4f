/*
 * Holds the analytics provider behind a mutex and hands out shared_ptr copies, so rebinding cannot
 * destroy a provider that a caller still holds. While none is bound, Get returns a NoAnalytics
 * that drops everything except the dependency check.
 */
#include "platform/sdk/active_analytics.hpp"

#include <mutex>
#include <utility>

#include "platform/system/background_work.hpp"

namespace qw {

namespace {

class NoAnalytics final : public Analytics {
  public:
    void CheckAndFixDependenciesAsync(DependencyContinuation then) override {
        BackgroundWork::Start([then = std::move(then)] {
            if (then) then(DependencyStatus::UnavailableMissing);
        });
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void SetUserId(std::string_view) override {}
    void SetSessionTimeoutDuration(std::int64_t) override {}
    void LogEvent(std::string_view, std::span<const AnalyticsParameter>) override {}
};

struct Binding {
    std::mutex mutex;
    std::shared_ptr<Analytics> bound;
};

// A local static is built on first use, so binding works even during the static initialisation of
// other files.
Binding& TheBinding() {
    static Binding binding;
    return binding;
}

}  // namespace

void ActiveAnalytics::Bind(std::shared_ptr<Analytics> analytics) {
    Binding& b = TheBinding();
    std::lock_guard lock(b.mutex);
    b.bound = std::move(analytics);
}

std::shared_ptr<Analytics> ActiveAnalytics::Bound() {
    Binding& b = TheBinding();
    std::lock_guard lock(b.mutex);
    return b.bound;
}

std::shared_ptr<Analytics> ActiveAnalytics::Get() {
    // Bound copies under the lock, so the provider outlives an unbind that follows right after.
    if (auto bound = Bound()) return bound;
    static const std::shared_ptr<Analytics> none = std::make_shared<NoAnalytics>();
    return none;
}

}  // namespace qw
