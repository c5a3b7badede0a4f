/*
 * Shops by itself while the market is open. On every fourth frame it searches the world for one
 * buy button that can be pressed and paid for, and clicks it. The first search that finds none
 * ends the shopping until SceneLoaded.
 */
#include "autoplay/autoplay_market.hpp"

#include "market/scr_buy.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/play_journal.hpp"
#include "platform/ui/button.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/scr_sceneManager.hpp"

namespace {
// The market's buttons take their state in the physics steps of the first frames.
constexpr long kFirstPress = 8;
constexpr long kPressEvery = 4;
}  // namespace

void AutoplayMarket::SceneLoaded(qw::Engine&) {
    framesInScene_ = 0;
    done_ = false;
}

void AutoplayMarket::BeginFrame(qw::Engine& engine) {
    ++framesInScene_;
    // Passes on frames 8, 12, 16 and so on.
    if (done_ || framesInScene_ < kFirstPress || (framesInScene_ - kFirstPress) % kPressEvery != 0) return;
    if (scr_sceneManager::gameMode != mode::market) return;
    qw::Button* next = nullptr;
    engine.world().ForEachComponent([&next](qw::Component& c) {
        auto* buy = dynamic_cast<scr_buy*>(&c);
        // Once a button is found the remaining components are skipped. The balance is read anew at
        // each search.
        if (next || !buy || buy->price > scr_playerProfile::carrots) return;
        qw::Button* button = buy->GetComponent<qw::Button>();
        if (button && button->IsInteractable()) next = button;
    });
    if (next) {
        qw::PlayJournal::NoteCall(next->gameObject(), "Button", "Click");
        next->Click();
    } else
        done_ = true;
}
