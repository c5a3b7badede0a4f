/*
 * Starting a run is one ordered pass: the lifetime count goes up first, because the unlocks below
 * compare against the new number, then the profile's per-run counters are zeroed. Reports are sent
 * only if an achievements object exists, and the run scene is loaded last whether or not they
 * were.
 */
#include "menu/scr_btn_start.hpp"

#include <array>

#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "platform/engine/engine.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/ServiceIds.hpp"
#include "services/scr_achievements.hpp"

namespace {

struct RunsUnlock {
    int runs;
    const char* name;
    // A reference, not a copy: the string it is bound to must outlive the table.
    const std::string& achievement;
};

}  // namespace

void scr_btn_start::UpdateTimesPlayed() {
    using P = scr_playerProfile;
    qw::CountUp(P::counter_gamesPlayed);
    // The run's own counters; owl flights, pinches, taps and continues are not the run's.
    P::counter_rocksBroken = 0;
    P::counter_cloudWalker = 0;
    P::counter_kangaroosRidden = 0;
    P::counter_chickensStomped = 0;
    P::counter_turtlesStomped = 0;
    P::counter_ingameCarrotsCollected = 0;
    P::counter_maxSpeedReached = 0;

    if (scr_achievements* reports = scr_achievements::instance()) {
        for (const std::string* steps :
             {&ServiceIds::achievement_100th_game_anniversary, &ServiceIds::achievement_noob_no_more,
              &ServiceIds::achievement_experienced_player, &ServiceIds::achievement_pro_hopper})
            reports->IncrementAchievementById(*steps, 1);
        const std::array<RunsUnlock, 5> unlocks{{
            {1, "First Game", ServiceIds::achievement_first_game},
            {3, "played3x", ServiceIds::achievement_warming_up},
            {10, "played10x", ServiceIds::achievement_persistent},
            {20, "played20x", ServiceIds::achievement_never_give_up},
            {50, "played50x", ServiceIds::achievement_help_im_addicted},
        }};
        // Equality, not a threshold, sends each unlock only on the run that reaches its number: a
        // count of 10 sends played10x, while 11 matches no row.
        for (const RunsUnlock& u : unlocks)
            if (P::counter_gamesPlayed == u.runs)
                reports->AchievementReached(0, u.name, u.achievement, 100.0);
    }
    qw::SceneManager::LoadScene("sc_inGame");
}

QW_COMPONENT(scr_btn_start) {
    type.QW_METHOD(UpdateTimesPlayed);
}
