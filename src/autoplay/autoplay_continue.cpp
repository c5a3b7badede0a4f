#include "autoplay/autoplay_continue.hpp"

#include "platform/engine/engine.hpp"
#include "platform/input/play_journal.hpp"
#include "platform/sdk/house_ads.hpp"
#include "platform/ui/button.hpp"
#include "profile/scr_playerProfile.hpp"
#include "rescue/scr_rescueMe.hpp"
#include "services/scr_videoAdsManager.hpp"

namespace {
// Long enough that the open dialog can be seen in a recorded run.
constexpr long kLookFrames = 30;
// A video that has not paid out by then is given up on.
constexpr long kVideoPatienceFrames = 30 * 40;

// A press the bot makes is kept with the run's input, so that its replay presses too.
void Click(qw::Button& button) {
    qw::PlayJournal::NoteCall(button.gameObject(), "Button", "Click");
    button.Click();
}

void Press(qw::Ref<qw::Button>& button) {
    if (qw::Button* b = button.get()) Click(*b);
}

// The video box's own button, or the first one inside it.
qw::Button* VideoButton(qw::GameObject& box) {
    if (auto* b = box.GetComponent<qw::Button>()) return b;
    for (qw::GameObject* child : box.children())
        if (child->activeInHierarchy())
            if (qw::Button* b = VideoButton(*child)) return b;
    return nullptr;
}

}  // namespace

scr_rescueMe* AutoplayContinue::Dialog(qw::World& world) {
    if (scr_rescueMe* kept = dialog_.get(); kept && !kept->gameObject().isDestroying()) return kept;
    scr_rescueMe* found = world.FindObjectOfType<scr_rescueMe>();
    dialog_ = qw::Ref<scr_rescueMe>(found);
    return found;
}

void AutoplayContinue::SceneLoaded(qw::Engine&) {
    framesOpen_ = 0;
    framesWatching_ = 0;
    watching_ = false;
}

// A placard takes all input: the bot waits out its countdown, then uses its close control. True
// while one is up.
bool AutoplayContinue::PlacardInTheWay() {
    qw::HouseAds* ads = qw::HouseAds::Bound();
    if (!ads || !ads->PlacardUp()) return false;
    if (ads->placard()->watched()) {
        qw::PlayJournal::Note("placard", "close");
        ads->ClosePlacard();
    }
    return true;
}

void AutoplayContinue::BeginFrame(qw::Engine& engine) {
    if (PlacardInTheWay()) return;
    scr_rescueMe* dialog = Dialog(engine.world());
    if (!dialog || !dialog->gameObject().activeInHierarchy()) {
        framesOpen_ = 0;
        framesWatching_ = 0;
        watching_ = false;
        return;
    }
    if (++framesOpen_ == kLookFrames) Answer();
    if (!watching_) return;
    // A reward is paid once the placard is down.
    // Waiting for the video to pay out; the dialog's own check keeps the box up to date.
    if (scr_playerProfile::carrots >= scr_rescueMe::Price()) {
        watching_ = false;
        Press(dialog->btn_yes);
    } else if (++framesWatching_ > kVideoPatienceFrames) {
        watching_ = false;
        Press(dialog->btn_no);
    }
}

void AutoplayContinue::Answer() {
    scr_rescueMe* dialog = Dialog(qw::Engine::current()->world());
    if (!dialog) return;
    if (!pay_) {
        Press(dialog->btn_no);
        return;
    }
    if (scr_playerProfile::carrots >= scr_rescueMe::Price()) {
        Press(dialog->btn_yes);
        return;
    }
    scr_videoAdsManager* videos = scr_videoAdsManager::instance();
    qw::GameObject* box = videos ? videos->videoAdBox.get() : nullptr;
    qw::Button* watch = box && box->activeInHierarchy() ? VideoButton(*box) : nullptr;
    if (watch && watch->IsInteractable()) {
        Click(*watch);
        watching_ = true;
        framesWatching_ = 0;
        return;
    }
    Press(dialog->btn_no);
}
