/*
 * Sets up by hand what surrounds a fall into the water, for tests that drive the continue dialog
 * directly. The constructor binds the recording services and resets the static profile first, then
 * creates the objects, links them through their public fields, lets one frame pass and sets the
 * mode to ingame. A test calls Fall, which switches the dialog on, and reads the outcome from the
 * objects, the profile, the store or the recorded calls. Profile and services binding are
 * process-wide, so the destructor undoes both for the next test.
 */
#pragma once
// The pieces the continue dialog and the whale reach, made small: a bunny with its visual, the
// speed gauge, the run's two toggles, the dialog with its panels and buttons (switched off as the
// scene has it), the whale at the water's surface, a game-services provider that records, and the
// profile as a fresh installation has it.
#include "market/market_world.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/system/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "rescue/scr_rescueMe.hpp"
#include "rescue/scr_whale.hpp"
#include "run/scr_btnInventory.hpp"
#include "run/scr_btnPause.hpp"
#include "services/scr_achievements.hpp"
#include "services/scr_rateMe.hpp"
#include "services/scr_services.hpp"
#include "services/scr_videoAdsManager.hpp"
#include "support/fake_game_services.hpp"

namespace run_test {

class RescueWorld : public MarketWorld {
  protected:
    RescueWorld() {
        qw::Debug::SetEcho(false);
        qw::Debug::Clear();
        qw::ActiveGameServices::Bind(&services);
        scr_services::gameServiceConnected = true;
        ResetProfile();

        bunnySprite = &world.CreateObject("bunnySprite", &bunny->gameObject());
        bunny->bunnySprite = bunnySprite;
        gauge = &Add<scr_speedometer>("speedometer");
        market = AddToggle<scr_btnInventory>("tgl_market");
        pause = AddToggle<scr_btnPause>("tgl_pause");
        Add<scr_achievements>("achievements");
        videos = &Add<scr_videoAdsManager>("ads");

        controller = &world.CreateObject("touchController");
        gameOver = &world.CreateObject("GRP_gameOver");
        gameOver->SetActive(false);
        qw::GameObject& rateObject = world.CreateObject("GRP_rateMe");
        rateMe = rateObject.AddComponent<scr_rateMe>();
        rateMe->GRP_gameOver = gameOver;
        rateObject.SetActive(false);

        qw::GameObject& dialogObject = world.CreateObject("GRP_continue");
        // Switched off before the component goes on: the dialog does its opening work when its
        // object becomes active, and the fields filled in below have to be there by then.
        dialogObject.SetActive(false);
        dialog = dialogObject.AddComponent<scr_rescueMe>();
        dialogBox = &world.CreateObject("dialogBox", &dialogObject);
        shop = &world.CreateObject("carrotShop", &dialogObject);
        shop->SetActive(false);
        dialog->dialogBox = dialogBox;
        dialog->carrotShop = shop;
        dialog->btn_yes = world.CreateObject("btn_yes", dialogBox).AddComponent<qw::Button>();
        dialog->btn_no = world.CreateObject("btn_no", dialogBox).AddComponent<qw::Button>();
        dialog->displayWhaleCost = world.CreateObject("displayWhaleCost", dialogBox).AddComponent<qw::Text>();
        dialog->lbl_notEnoughCarrots = world.CreateObject("lbl_notEnough", shop).AddComponent<qw::Text>();
        dialog->gameOverOBJ = gameOver;
        dialog->GRP_controller = controller;
        dialog->playerSprite = bunnySprite;
        dialog->GRP_rateMe = &rateObject;

        surface = &world.CreateObject("waterSurface");
        surface->transform().SetPosition({3, 40, -2});
        whale = &Add<scr_whale>("whale");
        seat = &world.CreateObject("bunnyPlacer", &whale->gameObject());
        seat->transform().SetLocalPosition({0.7f, 1.3f, 0});
        fountain = &world.CreateTemplate("prtcl_fountain");
        // A one-shot spray of a second, like the real one: a played-out copy switches itself off.
        auto* spray = fountain->AddComponent<qw::ParticleSystem>();
        spray->looping = false;
        spray->duration = 1;
        whale->bunnyPlacer = seat;
        whale->prtcl_fountain = fountain;

        Frames(1);  // first frames of everything
        // Set after the first frame, so a test starts in play whatever the components did to the
        // mode in that frame.
        scr_sceneManager::gameMode = mode::ingame;
    }
    // This body runs before services is destroyed, and the world in the base class goes after it.
    // Unbinding here keeps the global pointer from outliving the fake.
    ~RescueWorld() override {
        ResetProfile();
        scr_services::gameServiceConnected = false;
        qw::ActiveGameServices::Bind(nullptr);
        qw::Debug::Clear();
        qw::Debug::SetEcho(true);
    }

    // Touches the static fields and not the store, so a test that needs a stored value writes it
    // itself, as the high-score tests do.
    static void ResetProfile() {
        scr_playerProfile::carrots = 0;
        scr_playerProfile::counter_gamesContinued = 0;
        scr_playerProfile::firstTimePlaying = true;
        scr_playerProfile::highScore = 0;
        scr_playerProfile::rated = false;
        scr_playerProfile::ratingSteps = 0;
        scr_rescueMe::paidContinues = 0;
    }

    // The toggle goes on before T, so a T that looks for it on its own object finds it.
    template <class T>
    qw::Toggle* AddToggle(const char* name) {
        qw::GameObject& o = world.CreateObject(name);
        qw::Toggle* toggle = o.AddComponent<qw::Toggle>();
        o.AddComponent<T>();
        return toggle;
    }

    // The bunny falls in with this score and this balance: the water opens the dialog.
    void Fall(int score, int carrots) {
        // Score and balance are set before the object is switched on, because opening uses them at
        // once. The dialog has to be off beforehand, or switching it on opens nothing; after a yes
        // without enough carrots it is still open.
        bunny->score = score;
        scr_playerProfile::carrots = carrots;
        scr_sceneManager::gameMode = mode::dead;
        dialog->gameObject().SetActive(true);
    }
    bool Open() const { return dialog->gameObject().activeSelf(); }
    std::string Price() const { return dialog->displayWhaleCost->text; }
    // The fallback of -999 stands for a missing key, so a value that was not stored does not pass
    // for a stored zero.
    int Stored(std::string_view key) const { return store.GetInt(key, -999); }
    std::size_t Scores() const { return services.Count(qw::FakeGameServices::Call::ReportScore); }

    qw::FakeGameServices services;
    qw::GameObject* bunnySprite = nullptr;
    scr_speedometer* gauge = nullptr;
    qw::Toggle* market = nullptr;
    qw::Toggle* pause = nullptr;
    scr_videoAdsManager* videos = nullptr;
    qw::GameObject* controller = nullptr;
    qw::GameObject* gameOver = nullptr;
    scr_rateMe* rateMe = nullptr;
    scr_rescueMe* dialog = nullptr;
    qw::GameObject* dialogBox = nullptr;
    qw::GameObject* shop = nullptr;
    qw::GameObject* surface = nullptr;
    scr_whale* whale = nullptr;
    qw::GameObject* seat = nullptr;
    qw::GameObject* fountain = nullptr;
};

}  // namespace run_test
