#pragma once
// The analytics provider used by default: every call becomes one JSON line appended to a file in the
// data directory. Lines already there are never rewritten; a file that cannot be written is logged
// once and the calls go on without it. Safe from any thread.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/analytics.hpp"

namespace qw {

struct LocalAnalyticsOptions {
    // What the dependency check reports; anything but Available plays a device without the SDK.
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // Milliseconds since the Unix epoch, for each line. Empty: the system clock.
    std::function<std::int64_t()> clock;
};

inline constexpr const char* kLocalAnalyticsFile = "analytics.jsonl";

class LocalAnalytics final : public Analytics, public std::enable_shared_from_this<LocalAnalytics> {
  public:
    // Make it with std::make_shared: the dependency check keeps it alive while it runs.
    LocalAnalytics(std::filesystem::path file, LocalAnalyticsOptions options);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void CheckAndFixDependenciesAsync(DependencyContinuation then) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view userId) override;
    void SetSessionTimeoutDuration(std::int64_t milliseconds) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) override;

    const std::filesystem::path& File() const { return file_; }

  private:
    // `fields` is the inside of a JSON object without its braces.
    void Append(std::string_view call, const std::string& fields);
    std::int64_t NowMs() const;

    std::filesystem::path file_;
    LocalAnalyticsOptions options_;
    std::mutex mutex_;
    std::FILE* out_ = nullptr;  // owned; closed by the destructor
    bool failureLogged_ = false;
};

}  // namespace qw
