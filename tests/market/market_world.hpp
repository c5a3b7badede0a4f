#pragma once
// A run world with a bunny, an in-memory preferences store and a balance of our choosing, for
// the market's small components.
#include "platform/system/prefs_store.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/run_world.hpp"
#include "shared/game_events.hpp"

namespace run_test {

class MarketWorld : public RunWorld {
  protected:
    MarketWorld() {
        qw::PlayerPrefs::Bind(&store);
        scr_playerProfile::carrots = 0;
        GameEvents::OnActivating.Clear();
        bunny = &SpawnBunny();
    }
    ~MarketWorld() override {
        GameEvents::OnActivating.Clear();
        scr_playerProfile::carrots = 0;
        qw::PlayerPrefs::Bind(nullptr);
    }
    bool Bought(productID id) const { return bunny->powerUp(id); }
    // One physics step and more: 1/30 s holds one 0.02 s step at least every frame.
    void Step() { Frames(1); }

    qw::PreferencesStore store;  // in memory
    scr_player* bunny = nullptr;
};

}  // namespace run_test
