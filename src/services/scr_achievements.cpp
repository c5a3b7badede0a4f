#include "services/scr_achievements.hpp"

#include <array>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "platform/core/component_registration.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/system/log.hpp"
#include "services/scr_services.hpp"
#include "shared/instance.hpp"

namespace {

// A handler may run frames after the call, when the caller's text is gone: it names its id through a
// copy kept here. Ids repeat (the height unlocks every frame), so each is copied once.
const std::string* KeptId(std::string_view id) {
    static std::set<std::string, std::less<>> kept;
    auto it = kept.find(id);
    if (it == kept.end()) it = kept.emplace(id).first;
    return &*it;
}

// Built on the stack: a report repeated every frame must not allocate for its log line.
void LogOutcome(bool ok, std::string_view id) {
    const std::string_view head = ok ? "Successfully reported achievement " : "Failed to report achievement ";
    std::array<char, 256> line;
    if (head.size() + id.size() > line.size()) {
        const std::string whole = std::string(head) + std::string(id);
        ok ? qw::Debug::Log(whole) : qw::Debug::LogError(whole);
        return;
    }
    std::memcpy(line.data(), head.data(), head.size());
    std::memcpy(line.data() + head.size(), id.data(), id.size());
    const std::string_view text(line.data(), head.size() + id.size());
    ok ? qw::Debug::Log(text) : qw::Debug::LogError(text);
}

}  // namespace

scr_achievements* scr_achievements::instance() {
    return qw::InstanceOf<scr_achievements>();
}

void scr_achievements::AchievementReached(int /*ID*/, std::string_view /*name*/,
                                          std::string_view achievementId, double progress) {
    AchievementReached(achievementId, progress);
}

void scr_achievements::AchievementReached(std::string_view achievementId, double progress) {
    if (!scr_services::gameServiceConnected) return;
    const std::string* id = KeptId(achievementId);
    qw::ActiveGameServices::Get().ReportProgress(*id, progress, [id](bool ok) { LogOutcome(ok, *id); });
}

void scr_achievements::IncrementAchievementById(std::string_view achievementId, std::int32_t steps) {
    static const qw::ResultHandler ignore = [](bool) {};
    qw::GameServices& services = qw::ActiveGameServices::Get();
    if (!services.IsAuthenticated()) return;
    services.IncrementAchievement(achievementId, steps, ignore);
}

QW_COMPONENT(scr_achievements) {}
