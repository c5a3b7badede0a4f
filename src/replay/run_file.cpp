#include "replay/run_file.hpp"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>

#include "platform/automation/script.hpp"
#include "platform/automation/usage_error.hpp"
#include "replay/byte_io.hpp"
#include "replay/ghost_track.hpp"
#include "replay/input_frames.hpp"

namespace qw::replay {

namespace {

constexpr std::string_view kMagic = "QWRUN";
constexpr std::size_t kMaxName = 256;
constexpr std::size_t kMaxPrefs = 4096;
constexpr std::size_t kMaxPrefText = 64 * 1024;
constexpr std::size_t kMaxStatics = 256 * 1024;
constexpr std::size_t kMaxBody = 64 * 1024 * 1024;

// A call as a replay runs it: a script step of its own, or the placard's close.
void CheckCall(std::string_view text) {
    const nlohmann::json step = nlohmann::json::parse(text, nullptr, false);
    if (step.is_discarded() || !step.is_object() || step.size() != 1)
        throw RunFileError("call: not a step \"" + std::string(text.substr(0, 80)) + "\"");
    const auto only = step.begin();
    const std::string& action = only.key();
    const nlohmann::json& body = only.value();
    if (action == "sync") {
        if (body != true) throw RunFileError("call: a sync is true");
        return;
    }
    if (action == "placard") {
        if (body != "close") throw RunFileError("call: unknown placard action");
        return;
    }
    if (action != "call" && action != "set" && action != "focus")
        throw RunFileError("call: unknown action \"" + action + "\"");
    try {
        nlohmann::json script = {{"steps", nlohmann::json::array({step})}};
        script["steps"][0]["frame"] = 1;
        (void)Script::FromJson(script, "run file");
    } catch (const UsageError& e) {
        throw RunFileError(std::string("call: ") + e.what());
    }
}

void CheckInput(const RunFile& run) {
    InputFrameReader reader(run.input, run.frames);
    ReplayFrame frame;
    // A repeated call points at the same bytes as its first: each is checked once.
    std::unordered_set<const char*> checked;
    auto check = [&](std::string_view call) {
        if (checked.insert(call.data()).second) CheckCall(call);
    };
    while (reader.Next(frame)) {
        for (std::string_view call : frame.callsAtInput) check(call);
        for (std::string_view call : frame.callsAfterBots) check(call);
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeRunFile(const RunFile& run) {
    std::vector<std::uint8_t> out;
    out.reserve(256 + run.input.size() + run.track.size() + run.start.statics.size());
    ByteWriter w(out);
    for (char c : kMagic) w.U8(static_cast<std::uint8_t>(c));
    w.U8(kRunFormatVersion);
    const RunStart& s = run.start;
    w.Text(s.build.gameVersion);
    w.Fixed(s.build.assetsHash, 8);
    w.Fixed(s.build.codeHash, 8);
    w.Text(s.scene);
    w.Fixed(s.random.state, 8);
    w.Fixed(s.random.increment, 8);
    w.U8(s.control);
    w.Fixed(s.width, 2);
    w.Fixed(s.height, 2);
    w.Fixed(static_cast<std::uint64_t>(s.calendarSeconds), 8);
    w.Varint(s.prefs.size());
    for (const auto& e : s.prefs) {
        w.Text(e.key);
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
            w.U8(0);
            w.Fixed(static_cast<std::uint32_t>(*i), 4);
        } else {
            w.U8(1);
            w.Text(std::get<std::string>(e.value));
        }
    }
    w.Text(s.statics);
    w.Varint(static_cast<std::uint64_t>(s.frames));
    w.Varint(static_cast<std::uint64_t>(s.fixedSteps));
    for (double d : {s.gameTime, s.fixedTime, s.accumulator, s.realTime}) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        w.Fixed(bits, 8);
    }
    w.F32(s.timeScale);
    w.U8(s.signedIn ? 1 : 0);
    w.Fixed(static_cast<std::uint32_t>(run.heightReached), 4);
    w.Varint(run.frames);
    w.Varint(run.input.size());
    out.insert(out.end(), run.input.begin(), run.input.end());
    w.Varint(run.track.size());
    out.insert(out.end(), run.track.begin(), run.track.end());
    return out;
}

RunFile DecodeRunFile(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    if (bytes.size() < kMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic)
        throw RunFileError("not a recorded run (no QWRUN mark)");
    (void)r.Bytes(kMagic.size(), "mark");
    const std::uint8_t version = r.U8("format version");
    if (version != kRunFormatVersion)
        throw RunFileError("format version " + std::to_string(version) + ", this game reads " +
                           std::to_string(kRunFormatVersion));
    RunFile run;
    RunStart& s = run.start;
    s.build.gameVersion = r.Text(kMaxName, "game version");
    s.build.assetsHash = r.Fixed(8, "assets hash");
    s.build.codeHash = r.Fixed(8, "code hash");
    s.scene = r.Text(kMaxName, "scene");
    if (s.scene.empty()) throw RunFileError("scene: empty");
    s.random.state = r.Fixed(8, "random state");
    s.random.increment = r.Fixed(8, "random increment");
    if (!(s.random.increment & 1u)) throw RunFileError("random increment: even");
    s.control = r.U8("control");
    if (s.control > 2) throw RunFileError("control: " + std::to_string(s.control) + " is out of range");
    s.width = static_cast<std::uint16_t>(r.Fixed(2, "frame width"));
    s.height = static_cast<std::uint16_t>(r.Fixed(2, "frame height"));
    if (s.width < 16 || s.height < 16 || s.width > 8192 || s.height > 8192)
        throw RunFileError("frame size: " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                           " is out of range");
    s.calendarSeconds = static_cast<std::int64_t>(r.Fixed(8, "calendar"));
    // Years 1 to 9999, as the calendar writes them.
    if (s.calendarSeconds < -62135596800LL || s.calendarSeconds > 253402300799LL)
        throw RunFileError("calendar: out of range");
    const std::size_t prefs = r.Count(kMaxPrefs, "prefs count");
    std::string lastKey;
    for (std::size_t i = 0; i < prefs; ++i) {
        PreferencesStore::Entry e;
        e.key = r.Text(kMaxName, "prefs key");
        if (i > 0 && e.key <= lastKey) throw RunFileError("prefs key: \"" + e.key + "\" out of order");
        lastKey = e.key;
        const std::uint8_t kind = r.U8("prefs kind");
        if (kind == 0)
            e.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Fixed(4, "prefs value")));
        else if (kind == 1)
            e.value = r.Text(kMaxPrefText, "prefs value");
        else
            throw RunFileError("prefs kind: " + std::to_string(kind) + " is out of range");
        s.prefs.push_back(std::move(e));
    }
    s.statics = r.Text(kMaxStatics, "statics");
    if (const auto j = nlohmann::json::parse(s.statics, nullptr, false); j.is_discarded() || !j.is_object())
        throw RunFileError("statics: not a JSON object");
    s.frames = static_cast<std::int64_t>(r.Count(std::uint64_t{1} << 40, "start frame"));
    s.fixedSteps = static_cast<std::int64_t>(r.Count(std::uint64_t{1} << 42, "start fixed steps"));
    for (double* d : {&s.gameTime, &s.fixedTime, &s.accumulator, &s.realTime}) {
        const std::uint64_t bits = r.Fixed(8, "start time");
        std::memcpy(d, &bits, sizeof bits);
        if (!std::isfinite(*d) || *d < 0 || *d > 1e12) throw RunFileError("start time: out of range");
    }
    s.timeScale = r.F32("time scale");
    if (!std::isfinite(s.timeScale) || s.timeScale < 0 || s.timeScale > 100)
        throw RunFileError("time scale: out of range");
    const std::uint8_t signedIn = r.U8("signed in");
    if (signedIn > 1) throw RunFileError("signed in: " + std::to_string(signedIn) + " is out of range");
    s.signedIn = signedIn == 1;
    run.heightReached = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Fixed(4, "height reached")));
    run.frames = r.Count(kMaxRunFrames, "frames");
    if (run.frames == 0) throw RunFileError("frames: none");
    const std::size_t inputSize = r.Count(kMaxBody, "input size");
    const auto input = r.Bytes(inputSize, "input");
    run.input.assign(input.begin(), input.end());
    const std::size_t trackSize = r.Count(kMaxBody, "track size");
    const auto track = r.Bytes(trackSize, "track");
    run.track.assign(track.begin(), track.end());
    if (r.left() != 0) throw RunFileError("bytes after the end of the run");
    CheckInput(run);
    (void)GhostTrack::Decode(run.track, run.frames);
    return run;
}

void CheckSameBuild(const BuildFingerprint& file, const BuildFingerprint& here) {
    if (file.gameVersion != here.gameVersion)
        throw RunFileError("recorded by version " + file.gameVersion + ", this is " + here.gameVersion);
    if (file.assetsHash != here.assetsHash)
        throw RunFileError("recorded with other assets (assets hash differs)");
    if (file.codeHash != here.codeHash)
        throw RunFileError("recorded by another build of the game (code hash differs)");
}

}  // namespace qw::replay
