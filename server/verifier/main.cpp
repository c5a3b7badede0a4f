// quarnwick-verify: checks one submitted run for the game-services server by replaying it headless
// with the game's own simulation. The server starts one process per run, so that the game's
// process-wide state never sees two runs at once, and limits it from outside.
//
//   quarnwick-verify --fingerprint [--assets DIR]
//       one line: {"version", "assetsHash", "codeHash"} of the build and assets it plays with
//   quarnwick-verify --run FILE --work-dir DIR --max-frames N [--assets DIR]
//       one line {"refused": CODE, "reason": TEXT} when the run cannot count, or else the line
//       {"frames": F, "recordedHeight": H, "playDigest": D} and then the game's report line of the
//       replay; D is the SHA-256 (hex) of the run as it plays (the file without its ghost track), by
//       which the server tells one run from another however its file was dressed
// Exit 0 when it printed its verdict; anything else is a failure of the check, not of the run.
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/allocation_count.hpp"
#include "app/build_fingerprint.hpp"
#include "app/command_line.hpp"
#include "app/game_app.hpp"
#include "app/register_types.hpp"
#include "digests.hpp"
#include "replay/run_file.hpp"
#include "replay/run_file_error.hpp"
#include "replay/run_recorder.hpp"

namespace {

using nlohmann::json;

struct Arguments {
    bool fingerprint = false;
    std::string run;
    std::string workDir;
    std::string assets;
    std::uint64_t maxFrames = 0;
};

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--fingerprint") {
            a.fingerprint = true;
        } else if (arg == "--run") {
            a.run = value();
        } else if (arg == "--work-dir") {
            a.workDir = value();
        } else if (arg == "--assets") {
            a.assets = value();
        } else if (arg == "--max-frames") {
            const std::string text = value();
            std::size_t used = 0;
            a.maxFrames = std::stoull(text, &used);
            if (used != text.size() || a.maxFrames == 0)
                throw std::runtime_error("--max-frames wants a count");
        } else {
            throw std::runtime_error("unknown argument " + arg);
        }
    }
    if (!a.fingerprint && (a.run.empty() || a.workDir.empty() || a.maxFrames == 0))
        throw std::runtime_error("--run, --work-dir and --max-frames are needed");
    return a;
}

void Say(const json& line) {
    std::fputs((line.dump() + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void Refuse(const char* code, const std::string& reason) {
    Say({{"refused", code}, {"reason", reason}});
}

// The refusal for a run of another build, or none when it is this one's.
const char* BuildRefusal(const qw::replay::BuildFingerprint& file, const qw::replay::BuildFingerprint& here) {
    if (file.gameVersion != here.gameVersion) return "version_mismatch";
    if (file.assetsHash != here.assetsHash) return "assets_mismatch";
    if (file.codeHash != here.codeHash) return "build_mismatch";
    return nullptr;
}

int Verify(const Arguments& a, const qw::app::Options& options) {
    std::ifstream in(a.run, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + a.run);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    qw::replay::RunFile run;
    try {
        run = qw::replay::DecodeRunFile(bytes);
    } catch (const qw::replay::RunFileError& e) {
        Refuse("damaged_run", e.what());
        return 0;
    }
    const auto here = qw::app::ThisBuild(options);
    if (const char* code = BuildRefusal(run.start.build, here)) {
        try {
            qw::replay::CheckSameBuild(run.start.build, here);
        } catch (const qw::replay::RunFileError& e) {
            Refuse(code, e.what());
        }
        return 0;
    }
    // The game records runs of its run scene only; a file that starts elsewhere was made by hand.
    if (const std::string runScene = qw::replay::RunRecorder::Options{}.runScene;
        run.start.scene != runScene) {
        Refuse("damaged_run",
               "the run starts in scene \"" + run.start.scene.substr(0, 64) + "\", not " + runScene);
        return 0;
    }
    if (run.frames > a.maxFrames) {
        Refuse("run_too_long", "the run has " + std::to_string(run.frames) + " frames; this server replays " +
                                   std::to_string(a.maxFrames) + " at most");
        return 0;
    }
    const std::vector<std::uint8_t> play = qw::replay::EncodePlay(run);
    Say({{"frames", run.frames},
         {"recordedHeight", run.heightReached},
         {"playDigest", qw::server::Sha256Hex({reinterpret_cast<const char*>(play.data()), play.size()})}});
    qw::app::Options replay = options;
    replay.headless = true;
    replay.report = true;
    replay.replay = a.run;
    replay.dataDir = a.workDir;
    return qw::app::RunGame(replay, &qw::app::HeapAllocations);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Arguments a = Parse(argc, argv);
        qw::app::Options options;
        options.assets = a.assets;
        qw::app::RegisterAllTypes();
        if (a.fingerprint) {
            const auto here = qw::app::ThisBuild(options);
            Say({{"version", here.gameVersion},
                 {"assetsHash", Hex(here.assetsHash)},
                 {"codeHash", Hex(here.codeHash)}});
            return 0;
        }
        return Verify(a, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarnwick-verify: %s\n", e.what());
        return 1;
    }
}
