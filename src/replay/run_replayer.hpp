#pragma once
// Plays a recorded run back: in the places where the recorder took the input, it puts back what
// the run saw and makes the calls the run made. The devices, scripts and bots have no say.
#include <memory>

#include "platform/engine/engine_system.hpp"
#include "replay/input_frames.hpp"
#include "replay/run_file.hpp"

namespace qw::replay {

class RunReplayer {
  public:
    explicit RunReplayer(RunFile run);
    RunReplayer(const RunReplayer&) = delete;
    RunReplayer& operator=(const RunReplayer&) = delete;

    // In the recorder's places: after the script's, after the bots'.
    std::unique_ptr<EngineSystem> MakeInputEdge();
    std::unique_ptr<EngineSystem> MakeBotsEdge();

    const RunFile& run() const { return run_; }
    bool finished() const { return finished_; }
    // Every frame of the run has been handed out.
    bool AtEnd() const { return played_ >= run_.frames; }

    // Reads the next frame before the engine runs it; false after the last. Its length is the one
    // the run's frame had, for the frame loop to hand the engine.
    bool PrepareFrame();
    double frameSeconds() const { return frame_.seconds; }

    void SceneUnloaded(Engine& engine);
    void AtInput(Engine& engine);
    void AfterBots(Engine& engine);

  private:
    RunFile run_;
    InputFrameReader reader_;
    ReplayFrame frame_;
    bool started_ = false;
    bool finished_ = false;
    bool inFrame_ = false;
    bool prepared_ = false;
    std::uint64_t played_ = 0;
};

// Runs one recorded call (a script step, or the placard's close). Throws RunFileError when the
// game has nothing it names.
void RunRecordedCall(std::string_view step, Engine& engine);

}  // namespace qw::replay
