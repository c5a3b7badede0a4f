#pragma once
// A recorded run, as kept in the data folder and shared as a file: what the run started from and
// its input, frame by frame.
//
// Layout, little-endian ("v" an unsigned LEB128 varint, "s" a v length and that many bytes):
//   "QWRUN", u8 format version (1)
//   s game version, u64 assets hash, u64 code hash (the files and the code that play depends on)
//   s scene, u64 random state, u64 random increment, u8 control (0 touch, 1 gamepad, 2 tilt),
//   u16 frame width, u16 frame height (pixels), i64 calendar (local clock-face seconds since 1970)
//   v prefs count, each s key, u8 kind (0 integer, 1 text) and i32 or s value
//   s statics: every registered static at the start, as a compact JSON object
//   v frames and v fixed steps so far, f64 game time, fixed time, step accumulator and real time,
//   f32 time scale (the engine's clock at the start), u8 signed in to the game services (0 or 1)
//   i32 height reached, v frames, v input bytes, the input (input_frames.hpp)
//   v ghost track bytes, the track (ghost_track.hpp)
// and nothing after. A reader refuses anything else with one line saying why.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/system/prefs_store.hpp"
#include "platform/system/random.hpp"

namespace qw::replay {

inline constexpr std::uint8_t kRunFormatVersion = 1;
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
    std::string statics = "{}";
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
// Reads and checks every field and the whole input; throws RunFileError.
RunFile DecodeRunFile(std::span<const std::uint8_t> bytes);
// Throws RunFileError when the file was made by another build than this one.
void CheckSameBuild(const BuildFingerprint& file, const BuildFingerprint& here);

}  // namespace qw::replay
