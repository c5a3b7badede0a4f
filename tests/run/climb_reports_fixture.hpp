/*
 * Binds a fake game service as the active one for the lifetime of a SignedInReports object, so
 * that a test can play part of a run and then read which achievements were unlocked or stepped.
 * Construction loads the ids, binds and signs in before it adds the achievements component;
 * destruction undoes the binding and the connected flag.
 */
#pragma once
// A signed-in game-services fake with the run's achievements component, to read back what the
// climb reports.
#include <string>
#include <vector>

#include "platform/sdk/active_game_services.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/ServiceIds.hpp"
#include "services/scr_achievements.hpp"
#include "services/scr_services.hpp"
#include "support/build_paths.hpp"
#include "support/fake_game_services.hpp"

namespace run_test {

class SignedInReports {
  public:
    explicit SignedInReports(qw::World& world) {
        // The ids are global and stay loaded, so later fixtures in the same process skip the file.
        if (!ServiceIds::Loaded()) ServiceIds::Load(std::string(QW_ASSETS) + "/config/services.json");
        qw::ActiveGameServices::Bind(&fake);
        scr_services::gameServiceConnected = true;
        fake.SetSignedIn(true);
        world.CreateObject("achievements").AddComponent<scr_achievements>();
        // These counters are static and would otherwise carry over from an earlier test.
        scr_playerProfile::counter_rocksBroken = 0;
        scr_playerProfile::counter_cloudWalker = 0;
        scr_playerProfile::counter_kangaroosRidden = 0;
        scr_playerProfile::counter_owlFlights = 0;
    }
    ~SignedInReports() {
        // The fake is a member and dies with this object, so the global binding must be cleared
        // first.
        qw::ActiveGameServices::Bind(nullptr);
        scr_services::gameServiceConnected = false;
    }
    // A copy would hold a second fake that is not the bound one, and destroying it would unbind
    // the original.
    SignedInReports(const SignedInReports&) = delete;
    SignedInReports& operator=(const SignedInReports&) = delete;

    std::vector<std::string> Unlocks() const { return Ids(qw::FakeGameServices::Call::ReportProgress); }
    std::vector<std::string> Steps() const { return Ids(qw::FakeGameServices::Call::IncrementAchievement); }
    void Clear() { fake.ClearCalls(); }

    qw::FakeGameServices fake;

  private:
    // Ids come back in call order with repeats kept, so a double report stays visible.
    std::vector<std::string> Ids(qw::FakeGameServices::Call call) const {
        std::vector<std::string> ids;
        for (const auto& r : fake.CallsOf(call)) ids.push_back(r.id);
        return ids;
    }
};

}  // namespace run_test
