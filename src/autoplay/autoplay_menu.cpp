#include "autoplay/autoplay_menu.hpp"

#include <string_view>

#include "menu/scr_btnLoadScene.hpp"
#include "menu/scr_btn_start.hpp"
#include "menu/scr_mainMenu.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/play_journal.hpp"
#include "platform/ui/button.hpp"

namespace {

// A look at the screen before each press, as a player takes.
constexpr long kFirstPress = 20;
constexpr long kPressEvery = 20;
// The logo hands over by itself when its fade ends; a player who sees it still there taps.
constexpr long kLogoPatience = 150;

// The first button under the object that can be pressed now; with a name, only that one.
qw::Button* PressableIn(const qw::GameObject& root, std::string_view name = {}) {
    if (!root.activeInHierarchy()) return nullptr;
    if (auto* button = root.GetComponent<qw::Button>())
        if (button->IsInteractable() && (name.empty() || root.name == name)) return button;
    for (const qw::GameObject* child : root.children())
        if (qw::Button* found = PressableIn(*child, name)) return found;
    return nullptr;
}

qw::Button* LoaderOf(const qw::GameObject& root, std::string_view scene) {
    if (!root.activeInHierarchy()) return nullptr;
    if (const auto* loader = root.GetComponent<scr_btnLoadScene>(); loader && loader->lvlString == scene)
        if (auto* button = root.GetComponent<qw::Button>(); button && button->IsInteractable()) return button;
    for (const qw::GameObject* child : root.children())
        if (qw::Button* found = LoaderOf(*child, scene)) return found;
    return nullptr;
}

qw::Button* StartButtonIn(const qw::GameObject& root) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.GetComponent<scr_btn_start>())
        if (auto* button = root.GetComponent<qw::Button>(); button && button->IsInteractable()) return button;
    for (const qw::GameObject* child : root.children())
        if (qw::Button* found = StartButtonIn(*child)) return found;
    return nullptr;
}

}  // namespace

void AutoplayMenu::SceneLoaded(qw::Engine&) {
    framesInScene_ = 0;
    lastPress_ = 0;
    idle_ = false;
}

void AutoplayMenu::BeginFrame(qw::Engine& engine) {
    ++framesInScene_;
    if (idle_ || framesInScene_ < kFirstPress || framesInScene_ - lastPress_ < kPressEvery) return;
    if (engine.sceneName() == "sc_logo") {
        if (framesInScene_ < kLogoPatience) return;
        qw::Button* skip = nullptr;
        for (qw::GameObject* root : engine.world().roots())
            if (!skip) skip = LoaderOf(*root, "sc_menu");
        if (skip) {
            qw::PlayJournal::NoteCall(skip->gameObject(), "Button", "Click");
            skip->Click();
        }
        lastPress_ = framesInScene_;
        return;
    }
    // The menu comes with its scene file, so a scene without one at the first look (the run)
    // never gets one.
    const scr_mainMenu* menu = engine.world().FindObjectOfType<scr_mainMenu>();
    if (!menu) {
        idle_ = true;
        return;
    }
    qw::Button* next = nullptr;
    if (const qw::GameObject* choice = menu->controllerMenu.get()) next = PressableIn(*choice, "btn_touch");
    if (const qw::GameObject* bonus = menu->dailyBonusMenu.get(); !next && bonus) next = PressableIn(*bonus);
    if (const qw::GameObject* group = menu->GRP_main.get(); !next && group) next = StartButtonIn(*group);
    if (!next) return;
    lastPress_ = framesInScene_;
    qw::PlayJournal::NoteCall(next->gameObject(), "Button", "Click");
    next->Click();
}
