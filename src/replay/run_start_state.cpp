/*
 * Copies the engine's counts, clock, sign-in, random source, control choice and statics into a
 * RunStart and writes them back for a replay. The static values are stored as a bare list without
 * names, so both directions go through StaticsByName, and a hash of the names checks that a
 * position means the same static on both sides. Screen size, calendar and preferences are captured
 * too, but RestoreRunStart does not touch them. The scene name is left to the caller of
 * CaptureRunStart.
 */
#include "replay/run_start_state.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/sdk/game_services.hpp"
#include "platform/system/cache_file.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/screen.hpp"
#include "replay/run_file_error.hpp"
#include "shared/control_choice.hpp"

namespace qw::replay {

namespace {

// In name order: the same on every platform, whatever order the types registered in.
std::vector<const StaticInfo*> StaticsByName() {
    std::vector<const StaticInfo*> all;
    for (const auto& st : Registry::statics()) all.push_back(&st);
    std::sort(all.begin(), all.end(),
              [](const StaticInfo* a, const StaticInfo* b) { return a->name < b->name; });
    return all;
}

// Chains the names into one hash; the values do not enter it. The zero byte after each name keeps
// the borders apart: without it "ab", "c" and "a", "bc" would feed in the same bytes. Its length
// is spelled out because a plain literal would end at that zero and come out empty.
std::uint64_t StaticsLayout(const std::vector<const StaticInfo*>& statics) {
    std::uint64_t h = CacheFile::kHashStart;
    for (const StaticInfo* st : statics) {
        h = CacheFile::Hash(h, st->name);
        h = CacheFile::Hash(h, std::string_view("\0", 1));
    }
    return h;
}

}  // namespace

RunStart CaptureRunStart(const BuildFingerprint& build, const Engine& engine) {
    RunStart s;
    const Time::State& t = Time::state();
    s.frames = engine.frames();
    s.fixedSteps = engine.fixedSteps();
    s.gameTime = t.gameTime;
    s.fixedTime = t.fixedTime;
    s.accumulator = t.accumulator;
    s.realTime = t.realTime;
    s.timeScale = t.timeScale;
    s.signedIn = ActiveGameServices::Get().IsAuthenticated();
    s.build = build;
    s.random = Random::SaveState();
    s.control = static_cast<std::uint8_t>(ControlChoice::currentController);
    s.width = static_cast<std::uint16_t>(Screen::width());
    s.height = static_cast<std::uint16_t>(Screen::height());
    s.calendarSeconds = Calendar::Now().ToSeconds();
    s.prefs = PlayerPrefs::Store().Entries();
    const std::vector<const StaticInfo*> statics = StaticsByName();
    s.staticsLayout = StaticsLayout(statics);
    s.statics = nlohmann::json::array();
    for (const StaticInfo* st : statics) s.statics.push_back(st->get());
    return s;
}

void RestoreRunStart(const RunStart& start, Engine& engine) {
    engine.ResumeCounts(start.frames, start.fixedSteps);
    Time::State& t = Time::state();
    // The frame number is not stored on its own; the engine's count serves for both.
    t.frame = start.frames;
    t.gameTime = start.gameTime;
    t.fixedTime = start.fixedTime;
    t.accumulator = start.accumulator;
    t.realTime = start.realTime;
    t.timeScale = start.timeScale;
    if (start.signedIn) {
        // The sign-in the run found done, done again before its first frame.
        GameServices& services = ActiveGameServices::Get();
        services.Activate();
        services.Authenticate([](bool) {});
        services.Pump();
    }
    // Comes after the sign-in, so whatever that does to the random source, the control choice or
    // the statics is overwritten by the recorded values.
    Random::RestoreState(start.random);
    ControlChoice::currentController = static_cast<ControlChoice::controlType>(start.control);
    const std::vector<const StaticInfo*> statics = StaticsByName();
    // Checked before the first set, so a mismatch changes no static. The hash says nothing about
    // the length of the stored list, so the count is compared too, which keeps the index below in
    // range.
    if (start.staticsLayout != StaticsLayout(statics) || start.statics.size() != statics.size())
        throw RunFileError("statics: recorded by a game with other statics");
    // Stops at the first refusal; the statics before it keep the recorded values.
    for (std::size_t i = 0; i < statics.size(); ++i)
        if (auto error = statics[i]->set(start.statics[i]))
            throw RunFileError("statics: " + statics[i]->name + ": " + *error);
}

}  // namespace qw::replay
