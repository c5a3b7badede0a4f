// Every text of every screen against what it is drawn on: each scene and each of its panels in
// its default look, the settings screen, the services' screens and the house ads, drawn headless at the
// reference window size. A text's background is the same frame drawn without that one text (its shadow stays,
// as the player sees it); its contrast is that of its strongest pixels against what is behind them, at
// least 4.5:1. The screens are drawn with less motion asked for, so pulsing hints and drifting petals hold
// their steady look rather than whatever moment the frame caught.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/register_types.hpp"
#include "platform/assets/message_catalog.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/render/window.hpp"
#include "platform/sdk/house_ads.hpp"
#include "platform/sdk/house_ads_screen.hpp"
#include "platform/sdk/local_game_services.hpp"
#include "platform/sdk/local_game_services_overlay.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "profile/profile_test_support.hpp"
#include "services/ServiceIds.hpp"
#include "services/ad_config.hpp"
#include "settings/settings_screen.hpp"
#include "shared/motion_preference.hpp"
#include "support/build_paths.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

constexpr double kLeastContrast = 4.5;
constexpr int kWidth = 540, kHeight = 960;

// Records the texts of a frame, or leaves the one numbered `skip` out of it.
class Recorder : public TextWatch {
  public:
    struct Drawn {
        std::string text;
        Rect box;
    };
    std::vector<Drawn> drawn;
    int skip = -1;

    bool Drawing(const TextStyle&, std::string_view text, const Rect& box) override {
        const int index = count_++;
        if (skip < 0) drawn.push_back({std::string(text), box});
        return index != skip;
    }
    void NewFrame() { count_ = 0; }

  private:
    int count_ = 0;
};

double Linear(Uint8 c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(const Uint8* p) {
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Pixels as RGBA bytes from the top left.
std::vector<Uint8> Bytes(SDL_Surface* s) {
    std::vector<Uint8> out(static_cast<std::size_t>(kWidth * kHeight * 4));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Uint32 v = 0;
            std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
            Uint8* o = &out[static_cast<std::size_t>((y * kWidth + x) * 4)];
            SDL_GetRGBA(v, s->format, &o[0], &o[1], &o[2], &o[3]);
        }
    return out;
}

struct Measured {
    int pixels = 0;        // pixels the text changes
    double contrast = 21;  // its strong pixels against what is behind them
};

// Compares the frame with the text and the frame without it, inside the text's box.
Measured Measure(const std::vector<Uint8>& with, const std::vector<Uint8>& without, const Rect& box) {
    std::vector<double> ratios;
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
    const int x1 = std::min(kWidth, static_cast<int>(std::ceil(box.xMax())));
    const int y0 = std::max(0, static_cast<int>(std::floor(kHeight - box.yMax())));
    const int y1 = std::min(kHeight, static_cast<int>(std::ceil(kHeight - box.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = static_cast<std::size_t>((y * kWidth + x) * 4);
            int diff = 0;
            for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(with[i + c] - without[i + c]));
            if (diff < 24) continue;
            ratios.push_back(Contrast(Luminance(&with[i]), Luminance(&without[i])));
        }
    Measured m;
    m.pixels = static_cast<int>(ratios.size());
    if (ratios.empty()) return m;
    // The glyphs' full pixels, not their softened edges.
    std::sort(ratios.begin(), ratios.end());
    m.contrast = ratios[static_cast<std::size_t>(static_cast<double>(ratios.size() - 1) * 0.9)];
    return m;
}

struct Screen {
    const char* name;
    const char* scene;
    // The modal panel of this screen: the texts behind its backdrop are not what is read, so only
    // its own are checked. Null: every text on the screen.
    const char* panel;
    // Turns the scene into this screen's look.
    std::function<void(World&)> show;
    // A screen drawn over everything: "settings", "achievements", "leaderboard", "banner",
    // "interstitial" or "video"; "" for none.
    const char* over = "";
};

void SetActive(World& world, const char* path, bool on) {
    GameObject* o = world.FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    o->SetActive(on);
}

auto Showing(std::vector<std::pair<const char*, bool>> changes) {
    return [changes](World& world) {
        for (const auto& [path, on] : changes) SetActive(world, path, on);
    };
}

const Screen kScreens[] = {
    {"logo", "sc_logo", nullptr, [](World&) {}},
    {"controls", "sc_menu", "Canvas/controllerMenu", [](World&) {}},
    {"daily bonus", "sc_menu", "Canvas/dailyBonusMenu",
     Showing({{"Canvas/controllerMenu", false}, {"Canvas/dailyBonusMenu", true}})},
    {"menu", "sc_menu", nullptr,
     Showing(
         {{"Canvas/controllerMenu", false}, {"Canvas/dailyBonusMenu", false}, {"Canvas/GRP_main", true}})},
    {"settings", "sc_menu", "the screen over it",
     Showing({{"Canvas/controllerMenu", false}, {"Canvas/dailyBonusMenu", false}, {"Canvas/GRP_main", true}}),
     "settings"},
    {"achievements", "sc_menu", "the screen over it", Showing({{"Canvas/controllerMenu", false}}),
     "achievements"},
    {"leaderboard", "sc_menu", "the screen over it", Showing({{"Canvas/controllerMenu", false}}),
     "leaderboard"},
    {"banner", "sc_menu", "the screen over it", Showing({{"Canvas/controllerMenu", false}}), "banner"},
    {"interstitial", "sc_inGame", "the screen over it", Showing({{"Canvas/GRP_market", false}}),
     "interstitial"},
    {"rewarded video", "sc_inGame", "the screen over it", Showing({{"Canvas/GRP_market", false}}), "video"},
    {"market", "sc_inGame", "Canvas/GRP_market", [](World&) {}},
    {"market store", "sc_inGame", "Canvas/GRP_market",
     Showing({{"Canvas/GRP_market/GRP_items", false}, {"Canvas/GRP_market/GRP_store", true}})},
    {"not enough carrots", "sc_inGame", "Canvas/GRP_market",
     Showing({{"Canvas/GRP_market/GRP_items", false},
              {"Canvas/GRP_market/GRP_store", false},
              {"Canvas/GRP_market/GRP_notEnoughCarrots", true}})},
    {"run", "sc_inGame", nullptr, Showing({{"Canvas/GRP_market", false}})},
    {"pause", "sc_inGame", "Canvas/GRP_pause",
     Showing({{"Canvas/GRP_market", false}, {"Canvas/GRP_pause", true}})},
    {"pause settings", "sc_inGame", "the screen over it",
     Showing({{"Canvas/GRP_market", false}, {"Canvas/GRP_pause", true}}), "settings"},
    {"continue", "sc_inGame", "Canvas/GRP_continue",
     Showing({{"Canvas/GRP_market", false}, {"Canvas/GRP_continue", true}})},
    {"carrot shop", "sc_inGame", "Canvas/GRP_continue",
     Showing({{"Canvas/GRP_market", false},
              {"Canvas/GRP_continue", true},
              {"Canvas/GRP_continue/dialogBox", false},
              {"Canvas/GRP_continue/carrotShop", true}})},
    {"rate prompt", "sc_inGame", "Canvas/GRP_rateMe",
     Showing({{"Canvas/GRP_market", false}, {"Canvas/GRP_rateMe", true}})},
    {"game over", "sc_inGame", "Canvas/GRP_gameOver",
     Showing({{"Canvas/GRP_market", false}, {"Canvas/GRP_gameOver", true}})},
};

class ScreenContrast : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
        app::RegisterAllTypes();
        ProjectSettings::SetActive(ProjectSettings::Load(fs::path(QW_ASSETS) / "config" / "project.json"));
        Debug::SetEcho(false);
        ASSERT_TRUE(Calendar::SetTimeLocale("C"));
        Calendar::SetNow({2025, 3, 14, 9, 30, 0});
        PlayerPrefs::Bind(&store_);
        ResetProfileStatics();
        MotionPreference::reduced = true;
        MessageCatalog::SetActive(MessageCatalog::Load(fs::path(QW_ASSETS) / "lang" / "en.json", "en"));
        EngineOptions options;
        options.assets = QW_ASSETS;
        engine_ = std::make_unique<Engine>(options);
        engine_->AddSystem(std::make_unique<AudioSystem>(*engine_, AudioSystemOptions{.loopback = true}));
        ui_ = &engine_->AddSystem(std::make_unique<UiSystem>());
        WindowOptions w;
        w.width = kWidth;
        w.height = kHeight;
        render_ = &engine_->AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(w)));
        render_->SetDrawEveryFrame(false);
        loader_ = std::make_unique<SceneLoader>(*engine_);
        SceneLoader::Install(*engine_, *loader_);
        engine_->LoadSceneNow(GetParam().scene);
        // Past the first frames, where the scene's components fill in their texts.
        // (The logo's texts fade in over its first seconds.)
        const int frames = std::string(GetParam().scene) == "sc_logo" ? 75 : 3;
        for (int i = 0; i < frames; ++i) engine_->Frame(1.0 / 30.0);
        GetParam().show(engine_->world());
        ShowOver(GetParam().over);
        engine_->Frame(1.0 / 30.0);
    }
    void ShowOver(const std::string& over) {
        if (over == "settings") {
            settings_ = std::make_unique<SettingsScreen>();
            settings_->Open();
        } else if (over == "achievements" || over == "leaderboard") {
            ServiceIds::Load(fs::path(QW_ASSETS) / "config" / "services.json");
            LocalGameServicesOptions options = ServiceIds::Settings().local;
            services_ = std::make_unique<LocalGameServices>(temp_.path() / "gs.sqlite", options);
            servicesScreen_ = std::make_unique<LocalGameServicesOverlay>(*services_);
            // Locked and unlocked rows and one under way, and a score on the board.
            services_->Activate();
            services_->Authenticate({});
            services_->Pump();
            services_->ReportProgress(options.achievements.at(0).id, 100, {});
            services_->ReportScore(120, options.leaderboards.at(0).id, {});
            services_->Pump();
            if (over == "achievements")
                services_->ShowAchievementsUI();
            else
                services_->ShowLeaderboardUI(options.leaderboards.at(0).id);
        } else if (!over.empty()) {
            AdConfig::Load(fs::path(QW_ASSETS) / "config" / "services.json");
            ads_ = std::make_unique<HouseAds>(AdConfig::Active().ads.local);
            adsScreen_ = std::make_unique<HouseAdsScreen>(*ads_);
            banner_ = ads_->CreateBanner("banner", AdSize::Banner, AdPosition::Bottom);
            interstitial_ = ads_->CreateInterstitial("interstitial");
            banner_->LoadAd({});
            interstitial_->LoadAd({});
            ads_->RewardBasedVideo().LoadAd({}, "video");
            for (int i = 0; i < 30 * 10; ++i) ads_->Tick(1.0 / 30);
            if (over == "banner") banner_->Show();
            if (over == "interstitial") interstitial_->Show();
            if (over == "video") ads_->RewardBasedVideo().Show();
        }
    }
    void TearDown() override {
        render_->context().Watch(nullptr);
        settings_.reset();
        servicesScreen_.reset();
        services_.reset();
        adsScreen_.reset();
        banner_.reset();
        interstitial_.reset();
        ads_.reset();
        engine_.reset();
        MessageCatalog::SetActive(MessageCatalog());
        PlayerPrefs::Bind(nullptr);
        MotionPreference::reduced = false;
    }
    std::vector<Uint8> Draw(Recorder& recorder) {
        recorder.NewFrame();
        render_->DrawFrame();
        SurfacePtr shot = render_->window().ReadPixels();
        EXPECT_TRUE(shot);
        return shot ? Bytes(shot.get()) : std::vector<Uint8>();
    }
    // The object that shows a text where it was drawn, for the message.
    std::string Owner(const std::string& text, const Rect& box) {
        std::string owner;
        ui_->Relayout(engine_->world());
        engine_->world().ForEachComponent([&](Component& c) {
            const auto* t = dynamic_cast<Text*>(&c);
            const auto* m = dynamic_cast<TextMesh*>(&c);
            if (!((t && t->text == text) || (m && m->text == text)) || !c.gameObject().activeInHierarchy() ||
                c.gameObject().name == "shadow")
                return;
            if (t) {
                const UiNode* n = ui_->layout().Find(c.gameObject());
                if (!n || !n->rect.Contains(box.center())) return;
            }
            owner = c.gameObject().Path();
        });
        return owner.empty() ? "the screen over it" : owner;
    }

    PreferencesStore store_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneLoader> loader_;
    TempDir temp_;
    std::unique_ptr<SettingsScreen> settings_;
    std::unique_ptr<LocalGameServices> services_;
    std::unique_ptr<LocalGameServicesOverlay> servicesScreen_;
    std::unique_ptr<HouseAds> ads_;
    std::unique_ptr<HouseAdsScreen> adsScreen_;
    std::unique_ptr<BannerView> banner_;
    std::unique_ptr<InterstitialAd> interstitial_;
    RenderSystem* render_ = nullptr;
    UiSystem* ui_ = nullptr;
};

TEST_P(ScreenContrast, EveryTextStandsOutFromWhatItIsOn) {
    Recorder recorder;
    render_->context().Watch(&recorder);
    const std::vector<Uint8> with = Draw(recorder);
    const std::vector<Recorder::Drawn> texts = recorder.drawn;
    // QW_CONTRAST_SHOTS=DIR keeps each screen's picture for a person to look at.
    if (const char* dir = std::getenv("QW_CONTRAST_SHOTS")) {
        render_->context().Watch(nullptr);
        render_->SaveScreenshot(fs::path(dir) / (ParamName(GetParam().name) + ".png"));
        render_->context().Watch(&recorder);
    }
    ASSERT_FALSE(texts.empty());
    int checked = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Recorder::Drawn& d = texts[i];
        if (!HasWords(d.text) && d.text.find_first_of("0123456789") == std::string::npos) continue;
        // A text drawn again over itself right after is its own shadow: the later one is read.
        const bool shadow = std::any_of(texts.begin() + static_cast<std::ptrdiff_t>(i) + 1, texts.end(),
                                        [&](const Recorder::Drawn& o) {
                                            return o.text == d.text && std::fabs(o.box.x - d.box.x) < 8 &&
                                                   std::fabs(o.box.y - d.box.y) < 8;
                                        });
        if (shadow) continue;
        recorder.skip = static_cast<int>(i);
        const std::vector<Uint8> without = Draw(recorder);
        recorder.skip = -1;
        const std::string owner = Owner(d.text, d.box);
        if (GetParam().panel && !owner.starts_with(GetParam().panel)) continue;
        const Measured m = Measure(with, without, d.box);
        if (m.pixels < 12) continue;  // hidden under something else, or off the screen
        ++checked;
        EXPECT_GE(m.contrast, kLeastContrast)
            << GetParam().name << ": " << owner << " \"" << d.text << "\" is " << m.contrast << ":1";
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenContrast, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return ParamName(info.param.name); });

}  // namespace
}  // namespace qw::test
