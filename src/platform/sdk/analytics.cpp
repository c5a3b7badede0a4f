/*
 * Maps dependency statuses to names and back through one table, scanned in either direction.
 */
#include "platform/sdk/analytics.hpp"

#include <array>
#include <utility>

namespace qw {

namespace {

// The size is written out: a ninth row fails to compile until it is raised, while a missing row
// would leave a zeroed entry that maps an empty name to Available.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : kNames)
        if (value == status) return name;
    return "UnavailableOther";
}

std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (known == name) return value;
    // The match is exact, so "available" gives nullopt rather than UnavailableOther.
    return std::nullopt;
}

}  // namespace qw
