#include "app/game_session.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "app/asset_search.hpp"
#include "app/build_fingerprint.hpp"
#include "app/language_setup.hpp"
#include "app/modal_panels_setup.hpp"
#include "app/register_types.hpp"
#include "autoplay/autoplay_bot.hpp"
#include "autoplay/autoplay_continue.hpp"
#include "autoplay/autoplay_market.hpp"
#include "autoplay/autoplay_menu.hpp"
#include "ghost/ghost_runner.hpp"
#include "platform/assets/asset_catalog.hpp"
#include "platform/assets/config_error.hpp"
#include "platform/assets/message_catalog.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/automation/script_system.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/input/sdl_input_reader.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_textures.hpp"
#include "platform/render/view_area.hpp"
#include "platform/render/window.hpp"
#include "platform/sdk/http_exchange.hpp"
#include "platform/sdk/local_game_services_overlay.hpp"
#include "platform/sdk/score_run.hpp"
#include "platform/sdk/services_panel_layout.hpp"
#include "platform/system/application.hpp"
#include "platform/system/data_dir.hpp"
#include "platform/system/log.hpp"
#include "platform/ui/ui_system.hpp"
#include "profile/ghost_preference.hpp"
#include "replay/run_file_error.hpp"
#include "services/ServiceIds.hpp"
#include "services/ad_config.hpp"
#include "settings/player_settings.hpp"
#include "settings/settings_screen.hpp"

namespace qw::app {

namespace {

// A configuration file found as any asset is; when there is none, the path the error names.
std::filesystem::path ConfigFile(const AssetCatalog& assets, const char* name) {
    auto found = assets.FindFile("config", name, {".json"});
    return found.empty() ? assets.Dir("config") / (std::string(name) + ".json") : found;
}

std::filesystem::path CacheIn(const std::filesystem::path& cache, const char* part) {
    return cache.empty() ? cache : cache / part;
}

nlohmann::json PrefsAsJson(const PreferencesStore& store) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& e : store.Entries()) std::visit([&](const auto& v) { j[e.key] = v; }, e.value);
    return j;
}

ScriptHooks MakeScriptHooks(GameSession& s) {
    ScriptHooks hooks;
    Engine* engine = s.engine.get();
    DumpSources* sources = &s.dumpSources;
    GameSession* session = &s;
    hooks.dump = [engine, sources](const std::string& file) { WriteStateDump(*engine, *sources, file); };
    hooks.screenshot = [session](const std::string& file) {
        std::string why;
        if (session->render && !session->render->SaveScreenshot(file, &why))
            throw UsageError(file + ": " + why);
    };
    hooks.resizeWindow = [session](int width, int height) {
        if (session->render) session->render->ResizeWindow(width, height);
    };
    hooks.screenPointOf = [engine](GameObject& target) -> std::optional<Vector2> {
        auto* ui = engine->system<UiSystem>();
        return ui ? ui->ScreenPointOf(target) : std::nullopt;
    };
    return hooks;
}

ghost::GhostRunner::Ghost GhostOf(const replay::RunFile& run) {
    return {replay::GhostTrack::Decode(run.track, run.frames), run.heightReached};
}

ghost::GhostRunner::Options GhostOptions(const Options& o, const replay::KeptRuns& kept) {
    ghost::GhostRunner::Options go;
    if (o.runToRace) {
        // A shared run: read once, and refused at launch when it cannot be.
        try {
            const ghost::GhostRunner::Ghost shared = GhostOf(replay::OpenRunFile(*o.runToRace));
            go.source = [shared] { return std::optional(shared); };
        } catch (const replay::RunFileError& e) {
            throw UsageError(e.what());
        }
        return go;
    }
    const replay::KeptRuns* runs = &kept;
    go.source = [runs]() -> std::optional<ghost::GhostRunner::Ghost> {
        const auto best = runs->Find("best");
        if (!best) return std::nullopt;
        try {
            return GhostOf(replay::OpenRunFile(*best));
        } catch (const replay::RunFileError&) {
            return std::nullopt;  // the next best run takes its place
        }
    };
    return go;
}

}  // namespace

GameSession::~GameSession() {
    // The scene's behaviours may still read preferences and services while they are torn down.
    gameServices.reset();
    analytics.reset();
    engine.reset();
    ads.reset();
    PlayerPrefs::Bind(nullptr);
    if (recorder) CurrentRun::Bind(nullptr);
    recorder.reset();
    if (!throwawayDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(throwawayDir, ec);
    }
}

namespace {

// A fresh folder for what a replay's services write, so that the player's own are never touched.
std::filesystem::path MakeThrowawayDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarnwick-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no folder for the replay: " + pattern);
    return pattern;
}

}  // namespace

void PrepareSession(const Options& o, GameSession& s, std::unique_ptr<replay::RunReplayer> replayer) {
    const AssetFolders assets = FindAssets(AssetPlacesOf(o.assets));
    const AssetCatalog config(assets.root, assets.fallback);
    ProjectSettings::SetActive(ProjectSettings::Load(ConfigFile(config, "project")));
    ServiceIds::Load(ConfigFile(config, "services"));
    FocusNavigator::SetPanels(LoadModalPanels(ConfigFile(config, "panels")));
    AdConfig::Load(ConfigFile(config, "services"));

    s.replayer = std::move(replayer);
    if (s.replayer) s.throwawayDir = MakeThrowawayDir();
    const auto dataDir =
        s.replayer ? s.throwawayDir : (o.dataDir.empty() ? DefaultDataDirectory() : o.dataDir);
    // Sounds and sprites made once and read back at later launches.
    const auto cache = CacheDirectory(o.dataDir);
    SpriteTextures::SetDiskCache(CacheIn(cache, "sprites"));
    if (s.replayer) {
        // In memory, as the run found the store.
        for (const auto& e : s.replayer->run().start.prefs)
            std::visit(
                [&](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::int32_t>)
                        s.prefs.SetInt(e.key, v);
                    else
                        s.prefs.SetString(e.key, v);
                },
                e.value);
    } else {
        s.prefs.Open(dataDir / kPrefsFileName);
        s.keptRuns = std::make_unique<replay::KeptRuns>(dataDir / "runs");
        replay::KeptRuns* kept = s.keptRuns.get();
        s.recorder = std::make_unique<replay::RunRecorder>(replay::RunRecorder::Options{
            .runScene = "sc_inGame",
            .build = ThisBuild(o),
            .runEnded = [kept](const replay::RunFile& run, std::span<const std::uint8_t> bytes) {
                kept->Keep(run, bytes);
            }});
        CurrentRun::Bind(s.recorder.get());
    }
    PlayerPrefs::Bind(&s.prefs);
    SetUpLanguage(config.Dir("lang"), o.language);
    const std::filesystem::path langDir = config.Dir("lang");
    PlayerSettings::Load(AvailableLanguages(langDir),
                         [langDir](const std::string& code) { return SwitchLanguage(langDir, code); });

    RegisterAllTypes();
    Application::state().headless = o.headless;

    EngineOptions eo;
    eo.fixedStep = ProjectSettings::Active().fixedStep;
    eo.headless = o.headless;
    eo.assets = assets.root;
    eo.fallbackAssets = assets.fallback;
    s.engine = std::make_unique<Engine>(eo);
    Engine& engine = *s.engine;

    std::optional<Script> script;
    if (o.script) script = Script::Load(*o.script);
    WindowOptions wo;
    wo.headless = o.headless;
    if (o.windowSize) std::tie(wo.width, wo.height) = *o.windowSize;
    // A headless frame cannot grow, so it is made as large as the script will ask for.
    if (script)
        for (const Script::Step& step : script->steps())
            if (step.action == "windowSize") {
                wo.roomWidth = std::max(wo.roomWidth, step.body[0].get<int>());
                wo.roomHeight = std::max(wo.roomHeight, step.body[1].get<int>());
            }
    auto window = std::make_unique<Window>(wo);
    Window* win = window.get();

    // Systems take their turns in the order they are added. Devices first: scripted input, added
    // later, has the last word in a frame; the interface routes the pointer after both.
    InputReaderHooks inputHooks;
    inputHooks.toggleFullscreen = [win] { win->ToggleFullscreen(); };
    inputHooks.windowEvent = [win](const SDL_WindowEvent& we) { win->HandleWindowEvent(we); };
    engine.AddSystem(
        std::make_unique<SdlInputReader>(InputReaderOptions{.headless = o.headless}, inputHooks));
    // Before the first scene, so its clip names are checked against the loaded clips.
    engine.AddSystem(std::make_unique<AudioSystem>(
        engine, AudioSystemOptions{.loopback = o.headless, .clipCache = CacheIn(cache, "clips")}));
    // A replay plays what was, and reaches no server: its services are the local ones, in its throwaway
    // folder.
    GameServicesSettings servicesSettings = ServiceIds::Settings();
    if (s.replayer) {
        servicesSettings.provider = "local";
    } else if (o.services) {
        // A server named outside the configuration (a friend's; the page's ?services=) takes over.
        servicesSettings.provider = "remote";
        servicesSettings.remote.url = *o.services;
    } else if (const char* url = std::getenv(kServicesUrlVariable); url && *url) {
        std::string why;
        if (!IsServerAddress(url, why))
            throw ConfigError(std::string(kServicesUrlVariable) + ": '" + url + "' " + why);
        servicesSettings.provider = "remote";
        servicesSettings.remote.url = url;
    }
    s.gameServices = std::make_unique<GameServicesSession>(engine, servicesSettings, dataDir);
    s.analytics = std::make_unique<AnalyticsSession>(engine, ServiceIds::AnalyticsConfig(), dataDir);
    s.ads = std::make_unique<AdsSession>(engine, AdConfig::Active().ads);
    if (script) engine.AddSystem(std::make_unique<ScriptSystem>(std::move(*script), MakeScriptHooks(s)));
    // The input as it reaches the game, recorded or played back.
    if (s.recorder) engine.AddSystem(s.recorder->MakeInputEdge());
    if (s.replayer) engine.AddSystem(s.replayer->MakeInputEdge());
    // The SDKs' screens are modal: while one is up it takes the frame's input before the interface sees it.
    s.gameServices->AddInputGate(engine);
    s.ads->AddScreen(engine);
    engine.AddSystem(std::make_unique<SettingsScreen>());
    // The ghost switch lives above the settings: the menu's switch and this row share one key.
    SettingsScreen::SetExtraSwitch("ghost runs", &GhostShown, &SetGhostShown);
    engine.AddSystem(std::make_unique<UiSystem>());
    // After the devices, the script and the pointer, so its steering has the last word in a frame.
    if (o.autoplayMarket == "buy") engine.AddSystem(std::make_unique<AutoplayMarket>());
    if (o.autoplay) engine.AddSystem(std::make_unique<AutoplayBot>());
    if (!o.autoplayContinue.empty())
        engine.AddSystem(std::make_unique<AutoplayContinue>(o.autoplayContinue == "pay"));
    if (o.autoplay) engine.AddSystem(std::make_unique<AutoplayMenu>());
    // The input as the bots left it.
    if (s.recorder) engine.AddSystem(s.recorder->MakeBotsEdge());
    if (s.replayer) engine.AddSystem(s.replayer->MakeBotsEdge());
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine.world(), ProjectSettings::Active()));
    EffectsStepper::Install(engine);
    // A replay shows the run alone; any other run races the best one kept, or the one given.
    if (!s.replayer) engine.AddSystem(std::make_unique<ghost::GhostRunner>(GhostOptions(o, *s.keptRuns)));
    s.render = &engine.AddSystem(std::make_unique<RenderSystem>(std::move(window)));

    s.dumpSources.masterVolume = [] { return AudioListener::volume; };
    s.dumpSources.prefs = [&s] { return PrefsAsJson(s.prefs); };
    AdsSession* ads = s.ads.get();
    s.dumpSources.extra.emplace_back("ads", [ads] { return ads->Describe(); });
    GameServicesSession* services = s.gameServices.get();
    s.dumpSources.extra.emplace_back("gameServicesScreen", [services] {
        LocalGameServicesOverlay* overlay = services->overlay();
        return nlohmann::json(overlay ? overlay->OpenPanelName() : "");
    });
    s.dumpSources.extra.emplace_back("gameServicesControls", [services] {
        LocalGameServicesOverlay* overlay = services->overlay();
        if (!overlay || !overlay->IsOpen()) return nlohmann::json(nullptr);
        const ServicesPanelLayout l = LayOutServicesPanel(ViewArea::Main().clear);
        auto rect = [](const Rect& r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); };
        return nlohmann::json{{"close", rect(l.close)},
                              {"previous", rect(l.previous)},
                              {"next", rect(l.next)},
                              {"page", overlay->Page() + 1},
                              {"pages", overlay->PageCount()}};
    });
    // The language the texts are drawn in this launch ("pseudo" for the made-up one).
    s.dumpSources.extra.emplace_back("language",
                                     [] { return nlohmann::json(MessageCatalog::Active().language()); });
    // Only while the keys hold a focus or a panel keeps one, so pointer runs dump as before.
    s.dumpSources.extra.emplace_back("focus", [&engine] {
        auto* ui = engine.system<UiSystem>();
        Selectable* focused = FocusNavigator::focused();
        GameObject* panel = ui ? ui->focus().topPanel() : nullptr;
        if (!focused && !panel) return nlohmann::json(nlohmann::json::value_t::discarded);
        nlohmann::json j;
        j["widget"] = focused ? nlohmann::json(focused->gameObject().Path()) : nlohmann::json(nullptr);
        j["panel"] = panel ? nlohmann::json(panel->Path()) : nlohmann::json(nullptr);
        return j;
    });
    s.dumpSources.screenRects = [&engine]() -> ScreenRectOf {
        auto* ui = engine.system<UiSystem>();
        if (!ui) return {};
        ui->Relayout(engine.world());
        return [ui](const GameObject& o) -> std::optional<std::array<float, 4>> {
            const UiNode* n = ui->layout().Find(o);
            if (!n) return std::nullopt;
            return std::array<float, 4>{n->rect.x, n->rect.y, n->rect.width, n->rect.height};
        };
    };
    s.dumpSources.log = [] {
        nlohmann::json lines = nlohmann::json::array();
        for (auto& l : Debug::Lines(200)) lines.push_back(std::move(l));
        return lines;
    };

    s.loader = std::make_unique<SceneLoader>(engine);
    SceneLoader::Install(engine, *s.loader);
}

}  // namespace qw::app
