#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "services/scr_achievements.hpp"

// An achievement unlocked when a run or profile counter reaches exactly its threshold.
struct CountedUnlock {
    int threshold;
    const std::string& achievement;
};

// Reports the unlock whose threshold the count equals, then one step on each incremental
// achievement of the counter.
template <std::size_t U, std::size_t S>
void ReportCounted(int count, const std::array<CountedUnlock, U>& unlocks,
                   const std::array<const std::string*, S>& steps) {
    scr_achievements* a = scr_achievements::instance();
    if (!a) return;
    for (const CountedUnlock& u : unlocks)
        if (count == u.threshold) a->AchievementReached(u.achievement, 100.0);
    for (const std::string* s : steps) a->IncrementAchievementById(*s, 1);
}
