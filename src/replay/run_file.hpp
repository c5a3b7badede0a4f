#pragma once
// A recorded run, as kept in the data folder and shared as a file: what the run started from and
// its input, frame by frame.
//
// Layout, little-endian ("v" an unsigned LEB128 varint, "z" a v of a zigzagged signed number, "s"
// a v length and that many bytes):
//   "QWRUN", u8 format version (2)
//   s game version, u64 assets hash, u64 code hash (the files and the code that play depends on)
//   s scene, u64 random state, u64 random increment, u8 control (0 touch, 1 gamepad, 2 tilt),
//   v frame width, v frame height (pixels), z calendar (local clock-face seconds since 1970)
//   v prefs count, each: u8 length of the start it shares with the key before, s the rest of the
//   key, u8 kind (0 integer, 1 text) and z or s value
//   u64 statics layout (a hash of the registered statics' names, in name order), v count and
//   each static's value in that order: u8 kind (0 null, 1 false, 2 true, 3 z integer, 4 f32,
//   5 f64, 6 s text, 7 s JSON)
//   v frames and v fixed steps so far, u8 clock bits (1 game time, 2 fixed time, 4 step
//   accumulator, 8 real time: each there when not 0, as an f64 in that order; 16 an f32 time scale
//   follows, else it is 1; 32 signed in to the game services) (the engine's clock at the start)
//   z height reached, v frames, v input size, v packed size, the input (input_frames.hpp) packed
//   (packed_bytes.hpp)
//   v ghost track bytes, the track (ghost_track.hpp)
// and nothing after. A reader refuses anything else with one line saying why.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/system/prefs_store.hpp"
#include "platform/system/random.hpp"

namespace qw::replay {

inline constexpr std::uint8_t kRunFormatVersion = 2;
inline constexpr std::uint64_t kMaxRunFrames = 30ull * 60 * 60 * 6;  // six hours

// What a build plays with: a file from any other is refused.
struct BuildFingerprint {
    std::string gameVersion;
    std::uint64_t assetsHash = 0;
    std::uint64_t codeHash = 0;
};

struct RunStart {
    BuildFingerprint build;
    std::string scene;
    Pcg32::State random;
    std::uint8_t control = 0;
    std::uint16_t width = 0, height = 0;
    std::int64_t calendarSeconds = 0;
    std::vector<PreferencesStore::Entry> prefs;
    // Every registered static at the start, its value in name order, and which statics those were.
    std::uint64_t staticsLayout = 0;
    nlohmann::json statics = nlohmann::json::array();
    // The engine's clock: frames and fixed steps so far, and the time state.
    std::int64_t frames = 0, fixedSteps = 0;
    double gameTime = 0, fixedTime = 0, accumulator = 0, realTime = 0;
    float timeScale = 1;
    bool signedIn = false;
};

struct RunFile {
    RunStart start;
    std::int32_t heightReached = 0;
    std::uint64_t frames = 0;
    std::vector<std::uint8_t> input;
    std::vector<std::uint8_t> track;
};

std::vector<std::uint8_t> EncodeRunFile(const RunFile& run);
// The file without its ghost track: what a replay plays from. Written afresh from the decoded
// run, so two files that play alike give the same bytes however their input was packed.
std::vector<std::uint8_t> EncodePlay(const RunFile& run);
// Reads and checks every field and the whole input; throws RunFileError.
RunFile DecodeRunFile(std::span<const std::uint8_t> bytes);
// Throws RunFileError when the file was made by another build than this one.
void CheckSameBuild(const BuildFingerprint& file, const BuildFingerprint& here);

}  // namespace qw::replay
