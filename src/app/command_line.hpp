#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qw::app {

struct ScreenshotRequest {
    std::string file;
    std::int64_t frame = -1;  // -1: the last frame
};

struct Options {
    bool headless = false;
    std::string scene = "sc_logo";
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path assets;
    std::optional<std::string> now;
    std::optional<std::string> script;
    std::optional<std::string> dump;
    bool report = false;
    bool autoplay = false;
    std::string autoplayContinue;  // "", "pay" or "decline"
    std::string autoplayMarket;    // "", "buy" or "none"
    std::vector<ScreenshotRequest> screenshots;
    std::optional<std::pair<std::string, std::string>> renderAudio;  // clip name, WAV file
    std::optional<std::pair<int, int>> windowSize;  // the window's, or headless the frame's, pixels
    std::optional<std::string> language;            // a catalogue code, or "pseudo"
    std::optional<std::string> services;            // a game-services server for the remote provider
    std::optional<std::filesystem::path> replay;    // a run file to play back
    std::optional<std::pair<std::string, std::filesystem::path>> exportRun;  // "best" or "last", the file
    std::optional<std::filesystem::path> runToRace;  // a run file given alone: its bunny is the ghost
    bool help = false;
    bool version = false;
};

// Throws UsageError naming the argument at fault.
Options ParseCommandLine(int argc, const char* const* argv);
const char* UsageText();
const char* VersionText();

}  // namespace qw::app
