#pragma once
// An analytics SDK for tests: records every call (from any thread) and holds the dependency check
// until the test answers it, from the thread and at the moment the test picks.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/analytics.hpp"

namespace qw {

class FakeAnalytics final : public Analytics {
  public:
    // "enable:true", "property:sign_up_method=Google", "userId:x", "timeout:1800000", "event:login/0".
    std::vector<std::string> Calls() const;
    std::size_t PendingChecks() const;
    // Answers every check made so far, on the calling thread.
    void Answer(DependencyStatus status);

    void CheckAndFixDependenciesAsync(DependencyContinuation then) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view userId) override;
    void SetSessionTimeoutDuration(std::int64_t milliseconds) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) override;

  private:
    void Record(std::string call);

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<DependencyContinuation> checks_;
};

}  // namespace qw
