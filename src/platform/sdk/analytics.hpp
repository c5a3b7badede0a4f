#pragma once
// The analytics SDK as the game calls it. Every call may come from any thread: the dependency
// check's continuation runs off the main loop and configures the SDK from there.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace qw {

// What the dependency check found. Only Available lets the SDK be used.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

// "Available", "UnavailableMissing", ...
std::string_view DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

// The standard names the SDK knows.
inline constexpr std::string_view kUserPropertySignUpMethod = "sign_up_method";
inline constexpr std::string_view kEventLogin = "login";

struct AnalyticsParameter {
    std::string_view name;
    std::variant<std::int64_t, double, std::string_view> value;
};

// Runs once, off the main loop, never inside the call that takes it. It must own what it uses.
using DependencyContinuation = std::function<void(DependencyStatus)>;

class Analytics {
  public:
    virtual ~Analytics() = default;

    // Checks (and where it can, repairs) what the SDK needs, then hands the result on.
    virtual void CheckAndFixDependenciesAsync(DependencyContinuation then) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetSessionTimeoutDuration(std::int64_t milliseconds) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) = 0;
};

}  // namespace qw
