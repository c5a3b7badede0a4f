/*
 * Turns a recorded run into bytes and back. WritePlay writes everything a replay needs; EncodePlay
 * stops there, and EncodeRunFile adds the ghost track. DecodeRunFile reads the same fields in the
 * same order, checks their ranges, then walks the whole input and the track before it returns.
 * Writer and reader mirror each other field by field, so a change to one needs the same change in
 * the other. Whether the file suits the running build is a separate question, answered by
 * CheckSameBuild.
 */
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
#include "replay/packed_bytes.hpp"

namespace qw::replay {

namespace {

constexpr std::string_view kMagic = "QWRUN";
constexpr std::size_t kMaxName = 256;
constexpr std::size_t kMaxPrefs = 4096;
// Bounds a text preference and also a text static; kMaxStatics bounds the JSON text of a single
// static. These limits are applied on reading only.
constexpr std::size_t kMaxPrefText = 64 * 1024;
constexpr std::size_t kMaxStatics = 256 * 1024;
constexpr std::size_t kMaxBody = 64 * 1024 * 1024;
constexpr std::size_t kMaxStaticValues = 4096;

// A call as a replay runs it: a script step of its own, or the placard's close.
void CheckCall(std::string_view text) {
    // With exceptions turned off, broken text comes back as a discarded value and gets the same
    // RunFileError as a step that is not an object with exactly one key.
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
        // Wraps the step as a script of one, so the script parser does the checking: {"call": X}
        // becomes {"steps": [{"call": X, "frame": 1}]}. The parsed script is dropped; only its
        // UsageError matters, and it is rethrown as RunFileError so that callers have one type to
        // catch.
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
        // Goes by address, not by text: equal calls stored in two places are both checked.
        if (checked.insert(call.data()).second) CheckCall(call);
    };
    while (reader.Next(frame)) {
        for (std::string_view call : frame.callsAtInput) check(call);
        for (std::string_view call : frame.callsAfterBots) check(call);
    }
}

// Moves the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. For a negative v the right shift gives all ones, which flips the
// doubled value: -3 doubles to -6 and flips to 5.
std::uint64_t Zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The inverse: 5 halves to 2, and its low bit makes the mask -1, which flips 2 to -3.
std::int64_t Unzigzag(std::uint64_t z) {
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
}

// These numbers are the kind bytes in the file, so reordering them would change how existing files
// read.
enum ValueKind : std::uint8_t { kNull, kFalse, kTrue, kInteger, kFloat, kDouble, kText, kJson };
// The first four must stay 1 << 0 to 1 << 3, in the order of the times arrays in WritePlay and
// DecodeRunFile, which test them by index.
enum ClockBits : std::uint8_t {
    kGameTime = 1,
    kFixedTime = 2,
    kAccumulator = 4,
    kRealTime = 8,
    kTimeScale = 16,
    kSignedIn = 32
};

void WriteValue(ByteWriter& w, const nlohmann::json& v) {
    if (v.is_null()) return w.U8(kNull);
    if (v.is_boolean()) return w.U8(v.get<bool>() ? kTrue : kFalse);
    // An unsigned value above INT64_MAX has no signed form; it drops through to the JSON text at
    // the end.
    if (v.is_number_integer() && (v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT64_MAX : true)) {
        w.U8(kInteger);
        return w.Varint(Zigzag(v.get<std::int64_t>()));
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        const auto f = static_cast<float>(d);
        // Four bytes are enough when the float converts back to the same double: 0.5 does, 0.1
        // does not and takes eight. NaN never equals itself, so it needs its own test.
        if (static_cast<double>(f) == d || std::isnan(d)) {
            w.U8(kFloat);
            return w.F32(f);
        }
        w.U8(kDouble);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return w.Fixed(bits, 8);
    }
    if (v.is_string()) {
        w.U8(kText);
        return w.Text(v.get_ref<const std::string&>());
    }
    // What is left: arrays, objects and the large unsigned integers from above.
    w.U8(kJson);
    w.Text(v.dump());
}

nlohmann::json ReadValue(ByteReader& r) {
    const std::uint8_t kind = r.U8("statics");
    switch (kind) {
        case kNull:
            return nullptr;
        case kFalse:
            return false;
        case kTrue:
            return true;
        case kInteger:
            // Comes back signed even where the writer held an unsigned number; the JSON library
            // compares the two by value.
            return Unzigzag(r.Varint("statics"));
        case kFloat:
            return static_cast<double>(r.F32("statics"));
        case kDouble: {
            const std::uint64_t bits = r.Fixed(8, "statics");
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case kText:
            return r.Text(kMaxPrefText, "statics");
        case kJson: {
            nlohmann::json j = nlohmann::json::parse(r.Text(kMaxStatics, "statics"), nullptr, false);
            if (j.is_discarded()) throw RunFileError("statics: a value that is not JSON");
            return j;
        }
        default:
            throw RunFileError("statics: value kind " + std::to_string(kind) + " is out of range");
    }
}

// Stops at 255 because the count is stored in one byte. After "audio.effects", the key
// "audio.music" shares 6 bytes and only "music" is written.
std::size_t SharedStart(const std::string& a, const std::string& b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && n < 255 && a[n] == b[n]) ++n;
    return n;
}

}  // namespace

namespace {

// Everything up to the ghost's track, which is written last because play never reads it.
void WritePlay(const RunFile& run, std::vector<std::uint8_t>& out) {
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
    w.Varint(s.width);
    w.Varint(s.height);
    w.Varint(Zigzag(s.calendarSeconds));
    w.Varint(s.prefs.size());
    // The first key is compared with this empty one, so it shares nothing and is written in full.
    const std::string none;
    const std::string* lastKey = &none;
    // Entries go out in the order they stand. DecodeRunFile refuses keys that do not strictly
    // rise, so prefs must be sorted by key and free of duplicates.
    for (const auto& e : s.prefs) {
        const std::size_t shared = SharedStart(*lastKey, e.key);
        w.U8(static_cast<std::uint8_t>(shared));
        w.Text(std::string_view(e.key).substr(shared));
        lastKey = &e.key;
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
            w.U8(0);
            w.Varint(Zigzag(*i));
        } else {
            w.U8(1);
            w.Text(std::get<std::string>(e.value));
        }
    }
    w.Fixed(s.staticsLayout, 8);
    w.Varint(s.statics.size());
    for (const auto& v : s.statics) WriteValue(w, v);
    // The engine's frame count when the run began; the length of the run itself is run.frames,
    // further down.
    w.Varint(static_cast<std::uint64_t>(s.frames));
    w.Varint(static_cast<std::uint64_t>(s.fixedSteps));
    const double times[] = {s.gameTime, s.fixedTime, s.accumulator, s.realTime};
    // Values at their defaults take no space beyond this byte. A start with only game time and
    // real time set gives 1 + 8 = 9, and two f64 follow. Being signed in is the bit alone.
    std::uint8_t bits = (s.timeScale != 1 ? kTimeScale : 0) | (s.signedIn ? kSignedIn : 0);
    for (int i = 0; i < 4; ++i)
        if (times[i] != 0) bits |= static_cast<std::uint8_t>(1 << i);
    w.U8(bits);
    for (int i = 0; i < 4; ++i) {
        if (!(bits & (1 << i))) continue;
        std::uint64_t b = 0;
        std::memcpy(&b, &times[i], sizeof b);
        w.Fixed(b, 8);
    }
    if (bits & kTimeScale) w.F32(s.timeScale);
    w.Varint(Zigzag(run.heightReached));
    w.Varint(run.frames);
    const std::vector<std::uint8_t> packed = PackBytes(run.input);
    // The unpacked size has to be stored as well, because UnpackBytes stops by it.
    w.Varint(run.input.size());
    w.Varint(packed.size());
    out.insert(out.end(), packed.begin(), packed.end());
}

}  // namespace

std::vector<std::uint8_t> EncodePlay(const RunFile& run) {
    std::vector<std::uint8_t> out;
    out.reserve(256 + run.input.size());
    WritePlay(run, out);
    return out;
}

// The play part comes first and unchanged, so the bytes of EncodePlay are a prefix of these.
std::vector<std::uint8_t> EncodeRunFile(const RunFile& run) {
    std::vector<std::uint8_t> out;
    out.reserve(256 + run.input.size() + run.track.size());
    WritePlay(run, out);
    ByteWriter(out).Varint(run.track.size());
    out.insert(out.end(), run.track.begin(), run.track.end());
    return out;
}

RunFile DecodeRunFile(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    // The length is compared first, so that the view over the mark never reaches past a short
    // buffer.
    if (bytes.size() < kMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic)
        throw RunFileError("not a recorded run (no QWRUN mark)");
    (void)r.Bytes(kMagic.size(), "mark");
    // Checked before any other field, since the layout of the rest depends on it.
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
    // PCG adds this number at each step and needs it odd to run through its full period.
    if (!(s.random.increment & 1u)) throw RunFileError("random increment: even");
    s.control = r.U8("control");
    if (s.control > 2) throw RunFileError("control: " + std::to_string(s.control) + " is out of range");
    const std::uint64_t width = r.Varint("frame width"), height = r.Varint("frame height");
    // Checked at 64 bits, before narrowing: a width of 65552 would otherwise turn into 16 and
    // pass.
    if (width < 16 || height < 16 || width > 8192 || height > 8192)
        throw RunFileError("frame size: " + std::to_string(width) + "x" + std::to_string(height) +
                           " is out of range");
    s.width = static_cast<std::uint16_t>(width);
    s.height = static_cast<std::uint16_t>(height);
    s.calendarSeconds = Unzigzag(r.Varint("calendar"));
    // Years 1 to 9999, as the calendar writes them.
    if (s.calendarSeconds < -62135596800LL || s.calendarSeconds > 253402300799LL)
        throw RunFileError("calendar: out of range");
    const std::size_t prefs = r.Count(kMaxPrefs, "prefs count");
    std::string lastKey;
    for (std::size_t i = 0; i < prefs; ++i) {
        PreferencesStore::Entry e;
        const std::size_t shared = r.U8("prefs key");
        // The shared part is cut from the key just before, so it cannot be longer than that key.
        if (shared > lastKey.size()) throw RunFileError("prefs key: shares more than the key before has");
        e.key = lastKey.substr(0, shared) + r.Text(kMaxName, "prefs key");
        // The limit on the read covers only the rest of the key; with up to 255 shared bytes the
        // joined key could still be too long.
        if (e.key.size() > kMaxName) throw RunFileError("prefs key: longer than " + std::to_string(kMaxName));
        // Strictly rising, so duplicates are refused too. The first key has nothing before it, and
        // may even be empty.
        if (i > 0 && e.key <= lastKey) throw RunFileError("prefs key: \"" + e.key + "\" out of order");
        lastKey = e.key;
        const std::uint8_t kind = r.U8("prefs kind");
        if (kind == 0) {
            const std::int64_t v = Unzigzag(r.Varint("prefs value"));
            // Tested as 64 bits, because the cast below would silently drop the upper half.
            if (v < INT32_MIN || v > INT32_MAX) throw RunFileError("prefs value: not a 32-bit integer");
            e.value = static_cast<std::int32_t>(v);
        } else if (kind == 1) {
            e.value = r.Text(kMaxPrefText, "prefs value");
        } else {
            throw RunFileError("prefs kind: " + std::to_string(kind) + " is out of range");
        }
        s.prefs.push_back(std::move(e));
    }
    // Only carried along: decoding does not compare it with the statics of the running game.
    s.staticsLayout = r.Fixed(8, "statics layout");
    const std::size_t statics = r.Count(kMaxStaticValues, "statics count");
    // A byte at least for each: a count larger than the bytes is a damaged file.
    if (statics > r.left()) throw RunFileError("statics: the file is cut short");
    for (std::size_t i = 0; i < statics; ++i) s.statics.push_back(ReadValue(r));
    // Both limits lie far below the int64 maximum, so the casts cannot give a negative count.
    s.frames = static_cast<std::int64_t>(r.Count(std::uint64_t{1} << 40, "start frame"));
    s.fixedSteps = static_cast<std::int64_t>(r.Count(std::uint64_t{1} << 42, "start fixed steps"));
    const std::uint8_t bits = r.U8("clock");
    // The known bits add up to 63, so a byte with 64 or 128 set is refused.
    if (bits & ~(kGameTime | kFixedTime | kAccumulator | kRealTime | kTimeScale | kSignedIn))
        throw RunFileError("clock: unknown bits " + std::to_string(bits));
    // Same order as in WritePlay. A time whose bit is clear keeps the 0 it has from RunStart, and
    // the time scale likewise keeps its 1.
    double* times[] = {&s.gameTime, &s.fixedTime, &s.accumulator, &s.realTime};
    for (int i = 0; i < 4; ++i) {
        if (!(bits & (1 << i))) continue;
        const std::uint64_t b = r.Fixed(8, "start time");
        std::memcpy(times[i], &b, sizeof b);
        // The finite test is needed for NaN, which would pass both comparisons.
        if (!std::isfinite(*times[i]) || *times[i] < 0 || *times[i] > 1e12)
            throw RunFileError("start time: out of range");
    }
    if (bits & kTimeScale) {
        s.timeScale = r.F32("time scale");
        if (!std::isfinite(s.timeScale) || s.timeScale < 0 || s.timeScale > 100)
            throw RunFileError("time scale: out of range");
    }
    s.signedIn = (bits & kSignedIn) != 0;
    const std::int64_t reached = Unzigzag(r.Varint("height reached"));
    if (reached < INT32_MIN || reached > INT32_MAX) throw RunFileError("height reached: out of range");
    run.heightReached = static_cast<std::int32_t>(reached);
    run.frames = r.Count(kMaxRunFrames, "frames");
    // The upper limit comes to 648000 frames; a run with none is refused as well.
    if (run.frames == 0) throw RunFileError("frames: none");
    const std::size_t inputSize = r.Count(kMaxBody, "input size");
    const std::size_t packedSize = r.Count(kMaxBody, "packed input size");
    // Throws unless the packed bytes give exactly inputSize bytes and are all used up.
    run.input = UnpackBytes(r.Bytes(packedSize, "input"), inputSize, "input");
    const std::size_t trackSize = r.Count(kMaxBody, "track size");
    const auto track = r.Bytes(trackSize, "track");
    run.track.assign(track.begin(), track.end());
    if (r.left() != 0) throw RunFileError("bytes after the end of the run");
    // The fields are in place now, and this goes through the content: every frame of the input and
    // each call in it, then the track, whose decoded form is dropped. A bad call in the last frame
    // is thus refused at loading, not halfway through a replay.
    CheckInput(run);
    (void)GhostTrack::Decode(run.track, run.frames);
    return run;
}

// All three must match, and the first difference is the one reported. The version comes first
// because its message tells a player the most. DecodeRunFile does not call this, so a caller about
// to replay a file has to.
void CheckSameBuild(const BuildFingerprint& file, const BuildFingerprint& here) {
    if (file.gameVersion != here.gameVersion)
        throw RunFileError("recorded by version " + file.gameVersion + ", this is " + here.gameVersion);
    if (file.assetsHash != here.assetsHash)
        throw RunFileError("recorded with other assets (assets hash differs)");
    if (file.codeHash != here.codeHash)
        throw RunFileError("recorded by another build of the game (code hash differs)");
}

}  // namespace qw::replay
