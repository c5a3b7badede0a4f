#pragma once
// Records every run: from the moment its scene starts until the scene is left or the game
// closes. The input is taken at two edges of each frame: after the devices and the script have
// written it, and after the bots have; calls that change play come from the play journal.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/engine_system.hpp"
#include "platform/sdk/score_run.hpp"
#include "replay/ghost_track.hpp"
#include "replay/input_frames.hpp"
#include "replay/run_file.hpp"

namespace qw::replay {

class RunRecorder final : public ScoreRun {
  public:
    struct Options {
        std::string runScene = "sc_inGame";
        BuildFingerprint build;
        // Each finished run, to be kept, with its bytes as encoded.
        std::function<void(const RunFile&, std::span<const std::uint8_t>)> runEnded;
    };
    explicit RunRecorder(Options options);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // The systems to add to the engine at the two edges: after the script, after the bots.
    std::unique_ptr<EngineSystem> MakeInputEdge();
    std::unique_ptr<EngineSystem> MakeBotsEdge();

    // Ends the run under way (the game closes): it is kept up to its last frame.
    void EndRun();
    bool recording() const { return recording_; }
    // Bytes of the run under way as it would be kept, or of the last one kept.
    std::size_t recordedBytes() const;
    // The run under way as a run file, as if it ended now (a score's proof); empty between runs.
    std::vector<std::uint8_t> RunFileBytes() const override;

    // The edges' turns, for the systems above (and tests).
    void SceneUnloaded(Engine& engine);
    void SceneLoaded(Engine& engine);
    void AtInput(double frameSeconds);
    void AfterBots();
    void FrameDone();

  private:
    Options options_;
    RunStart candidate_;  // taken as every scene is left, for the next one if it is a run
    RunFile run_;
    InputFrameWriter writer_;
    GhostTrack track_;
    PackedCalls callsAtInput_, callsAfterBots_;
    PackedCalls* collecting_ = &callsAtInput_;
    InputState atInput_;
    double frameSeconds_ = kFirstFrameSeconds;
    bool recording_ = false;
    std::int32_t height_ = 0;
    std::size_t lastKeptBytes_ = 0;
    const void* syncWorld_ = nullptr;
    std::uint64_t syncsSeen_ = 0;
    // A look at the colliders outside the physics steps (a bot's, a script's) passes the moved
    // transforms on to the bodies there and then: kept as a call, in its place among the others.
    void NoteSyncs();
};

}  // namespace qw::replay
