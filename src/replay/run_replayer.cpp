/*
 * Feeds a run file back into the engine frame by frame. The first scene unload restores the start
 * state; after that each frame is read once, by PrepareFrame if the frame loop asks ahead for its
 * length, otherwise by AtInput. AtInput and AfterBots each overwrite the input state and then make
 * that half's recorded calls, so the calls run against the recorded input. Once the reader has no
 * more frames, both leave the input alone.
 */
#include "replay/run_replayer.hpp"

#include <nlohmann/json.hpp>

#include "platform/assets/json_file.hpp"
#include "platform/automation/script.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/sdk/house_ads.hpp"
#include "replay/run_file_error.hpp"
#include "replay/run_start_state.hpp"

namespace qw::replay {

namespace {

class InputEdge : public EngineSystem {
  public:
    explicit InputEdge(RunReplayer& replayer) : replayer_(replayer) {}
    void BeginFrame(Engine& engine) override { replayer_.AtInput(engine); }
    void SceneUnloaded(Engine& engine) override { replayer_.SceneUnloaded(engine); }

  private:
    RunReplayer& replayer_;
};

class BotsEdge : public EngineSystem {
  public:
    explicit BotsEdge(RunReplayer& replayer) : replayer_(replayer) {}
    void BeginFrame(Engine& engine) override { replayer_.AfterBots(engine); }

  private:
    RunReplayer& replayer_;
};

}  // namespace

void RunRecordedCall(std::string_view text, Engine& engine) {
    nlohmann::json step = ParseJsonOrDiscarded(text);
    // The key alone decides, not its value. Syncs and placards are handled apart from script
    // steps, and pass without effect when there is no physics world or no bound ads object.
    if (step.is_object() && step.contains("sync")) {
        if (PhysicsWorld* world = PhysicsWorld::current()) world->SyncTransforms();
        return;
    }
    if (step.is_object() && step.contains("placard")) {
        if (HouseAds* ads = HouseAds::Bound()) ads->ClosePlacard();
        return;
    }
    try {
        // The step becomes a script of its own that is run as frame 0, so any frame number it
        // carried is overwritten.
        step["frame"] = 0;
        Script one = Script::FromJson({{"steps", nlohmann::json::array({std::move(step)})}}, "run file");
        one.RunFrame(0, engine, ScriptHooks{});
    } catch (const UsageError& e) {
        throw RunFileError(std::string("the run does not fit this game: ") + e.what());
    }
}

// reader_ is built from run_.input, not from the moved-from parameter, which relies on run_ being
// declared before reader_.
RunReplayer::RunReplayer(RunFile run) : run_(std::move(run)), reader_(run_.input, run_.frames) {}

std::unique_ptr<EngineSystem> RunReplayer::MakeInputEdge() {
    return std::make_unique<InputEdge>(*this);
}

std::unique_ptr<EngineSystem> RunReplayer::MakeBotsEdge() {
    return std::make_unique<BotsEdge>(*this);
}

void RunReplayer::SceneUnloaded(Engine& engine) {
    // The run starts where the recorder took its start: as its scene is about to be built.
    if (started_) return;
    started_ = true;
    RestoreRunStart(run_.start, engine);
}

// For a run of 2 frames the second call brings played_ to 2, so AtEnd() is already true while that
// frame is still to be run; finished_ follows on the third call, which finds nothing to read.
bool RunReplayer::PrepareFrame() {
    prepared_ = true;
    inFrame_ = !finished_ && reader_.Next(frame_);
    if (inFrame_) ++played_;
    if (!inFrame_) finished_ = true;
    return inFrame_;
}

void RunReplayer::AtInput(Engine& engine) {
    if (!prepared_) PrepareFrame();
    // Cleared so that the next frame is read anew; left set, AtInput would play this same frame
    // again.
    prepared_ = false;
    if (!inFrame_) return;
    Input::state() = frame_.atInput;
    for (std::string_view call : frame_.callsAtInput) RunRecordedCall(call, engine);
}

void RunReplayer::AfterBots(Engine& engine) {
    if (!inFrame_) return;
    Input::state() = frame_.afterBots;
    for (std::string_view call : frame_.callsAfterBots) RunRecordedCall(call, engine);
}

}  // namespace qw::replay
