/*
 * Turns each SDK call into a line of text and keeps dependency-check continuations until Answer
 * runs them. One mutex guards both lists, so the game and the test may use the fake from different
 * threads.
 */
#include "support/fake_analytics.hpp"

#include <utility>

namespace qw {

std::vector<std::string> FakeAnalytics::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::size_t FakeAnalytics::PendingChecks() const {
    std::lock_guard lock(mutex_);
    return checks_.size();
}

void FakeAnalytics::Answer(DependencyStatus status) {
    std::vector<DependencyContinuation> due;
    {
        std::lock_guard lock(mutex_);
        // Taken under the lock but run after it is released: a continuation that configures
        // analytics comes back into Record, which would deadlock on the same mutex. A check made
        // meanwhile waits for the next Answer.
        due.swap(checks_);
    }
    for (auto& then : due)
        if (then) then(status);
}

void FakeAnalytics::Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void FakeAnalytics::CheckAndFixDependenciesAsync(DependencyContinuation then) {
    // Record takes and releases the mutex itself, so it must come before the lock below.
    Record("check");
    std::lock_guard lock(mutex_);
    checks_.push_back(std::move(then));
}

void FakeAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Record(std::string("enable:") + (enabled ? "true" : "false"));
}

void FakeAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    Record("property:" + std::string(name) + "=" + std::string(value));
}

void FakeAnalytics::SetUserId(std::string_view userId) {
    Record("userId:" + std::string(userId));
}

void FakeAnalytics::SetSessionTimeoutDuration(std::int64_t milliseconds) {
    Record("timeout:" + std::to_string(milliseconds));
}

void FakeAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    Record("event:" + std::string(name) + "/" + std::to_string(parameters.size()));
}

}  // namespace qw
