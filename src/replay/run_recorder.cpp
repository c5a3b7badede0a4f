/*
 * Turns the engine's frame callbacks into a run file. Leaving any scene ends the run under way and
 * captures a start state; if the scene loaded next is the run scene, that state becomes the new
 * run's start. Within a frame, AtInput copies the input, AfterBots writes the frame with both
 * input states and both call lists, and FrameDone resets the sync count. collecting_ points at the
 * list that takes calls at the moment, so this order decides which half of which frame a call
 * belongs to.
 */
#include "replay/run_recorder.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/input/play_journal.hpp"
#include "platform/physics/physics_world.hpp"
#include "replay/run_start_state.hpp"
#include "run/scr_player.hpp"

namespace qw::replay {

namespace {

// Carries the scene changes and the frame's end as well, so BotsEdge needs only its one turn.
class InputEdge : public EngineSystem {
  public:
    explicit InputEdge(RunRecorder& recorder) : recorder_(recorder) {}
    void BeginFrame(Engine& engine) override { recorder_.AtInput(engine.frameSeconds()); }
    void LateFrame(Engine&) override { recorder_.FrameDone(); }
    void SceneUnloaded(Engine& engine) override { recorder_.SceneUnloaded(engine); }
    void SceneLoaded(Engine& engine) override { recorder_.SceneLoaded(engine); }

  private:
    RunRecorder& recorder_;
};

class BotsEdge : public EngineSystem {
  public:
    explicit BotsEdge(RunRecorder& recorder) : recorder_(recorder) {}
    void BeginFrame(Engine&) override { recorder_.AfterBots(); }

  private:
    RunRecorder& recorder_;
};

// Rough size of the header before the input; for the report while a run is under way.
std::size_t HeaderBytes(const RunStart& s) {
    // With a 5-letter version, the 9-letter sc_inGame, 10 statics and no preferences this gives 96
    // + 5 + 9 + 40 = 150.
    std::size_t n = 96 + s.build.gameVersion.size() + s.scene.size() + 4 * s.statics.size();
    for (const auto& e : s.prefs) n += e.key.size() + 8;
    return n;
}

}  // namespace

RunRecorder::RunRecorder(Options options) : options_(std::move(options)) {
    callsAtInput_.Reserve(4096);
    callsAfterBots_.Reserve(4096);
    track_.Reserve(30 * 60 * 30);  // half an hour of points before it grows
    // The listener holds this, so the destructor has to take it out again. Syncs are noted before
    // the step is added: one that happened earlier must also be replayed earlier.
    PlayJournal::Listen([this](std::string_view step) {
        if (!recording_) return;
        NoteSyncs();
        collecting_->Add(step);
    });
}

RunRecorder::~RunRecorder() {
    PlayJournal::Listen({});
}

std::unique_ptr<EngineSystem> RunRecorder::MakeInputEdge() {
    return std::make_unique<InputEdge>(*this);
}

std::unique_ptr<EngineSystem> RunRecorder::MakeBotsEdge() {
    return std::make_unique<BotsEdge>(*this);
}

void RunRecorder::SceneUnloaded(Engine& engine) {
    // The old run is closed while run_ still holds its own start; the new start waits in
    // candidate_ until the next scene's name is known.
    EndRun();
    candidate_ = CaptureRunStart(options_.build, engine);
    candidate_.scene = engine.sceneName();  // the one being left; the new name is set on load
}

void RunRecorder::SceneLoaded(Engine& engine) {
    if (engine.sceneName() != options_.runScene) return;
    run_.start = std::move(candidate_);
    run_.heightReached = 0;
    run_.frames = 0;
    run_.input.clear();
    run_.track.clear();
    run_.start.scene = engine.sceneName();
    writer_.Reset();
    track_.Reset();
    callsAtInput_.Clear();
    callsAfterBots_.Clear();
    collecting_ = &callsAtInput_;
    height_ = 0;
    recording_ = true;
    // Syncs made while the scene was being built count as seen, so the first frame does not record
    // them.
    FrameDone();
}

// Adds at most one sync call per look, however many happened: with 5 seen and 7 now, one call is
// added and 7 becomes the seen count. A world met for the first time only sets the count, as there
// is nothing to compare it with.
void RunRecorder::NoteSyncs() {
    const PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return;
    if (world != syncWorld_) {
        syncWorld_ = world;
        syncsSeen_ = world->syncs();
        return;
    }
    if (world->syncs() == syncsSeen_) return;
    syncsSeen_ = world->syncs();
    collecting_->Add(R"({"sync":true})");
}

void RunRecorder::FrameDone() {
    // The physics steps' own syncs happen in a replay too.
    const PhysicsWorld* world = PhysicsWorld::current();
    syncWorld_ = world;
    syncsSeen_ = world ? world->syncs() : 0;
}

void RunRecorder::AtInput(double frameSeconds) {
    if (!recording_) return;
    frameSeconds_ = frameSeconds;
    // Belongs to callsAtInput_, so it has to come before collecting_ moves on.
    NoteSyncs();
    atInput_ = Input::state();
    collecting_ = &callsAfterBots_;
}

void RunRecorder::AfterBots() {
    if (!recording_) return;
    NoteSyncs();
    writer_.Frame(frameSeconds_, atInput_, callsAtInput_, Input::state(), callsAfterBots_);
    callsAtInput_.Clear();
    callsAfterBots_.Clear();
    // Calls made from here on, in the rest of this frame, go into the next frame's first list.
    collecting_ = &callsAtInput_;
    // Where the bunny stands as this frame's input reaches it: the frame before's end.
    if (const scr_player* bunny = scr_player::instance()) {
        const Vector3 at = bunny->transform().position();
        track_.AddFrame(writer_.frames(), {at.x, at.y});
        height_ = std::max(height_, bunny->score);
    }
}

// recording_ is cleared first, so a second call does nothing. A run without a single frame is
// dropped and not reported.
void RunRecorder::EndRun() {
    if (!recording_) return;
    recording_ = false;
    if (writer_.frames() == 0) return;
    writer_.Finish();
    run_.frames = writer_.frames();
    run_.input = writer_.bytes();
    run_.track = track_.Encode();
    run_.heightReached = height_;
    const std::vector<std::uint8_t> bytes = EncodeRunFile(run_);
    lastKeptBytes_ = bytes.size();
    if (options_.runEnded) options_.runEnded(run_, bytes);
}

// An estimate while recording, with one byte counted for each track point; otherwise the exact
// size of the last encoded run, or 0 before there was one.
std::size_t RunRecorder::recordedBytes() const {
    if (!recording_) return lastKeptBytes_;
    return HeaderBytes(run_.start) + writer_.bytes().size() + writer_.frames() / GhostTrack::kFramesPerPoint;
}

}  // namespace qw::replay

namespace qw::replay {

// Works on copies, so finishing the input here leaves the live writer able to take more frames.
std::vector<std::uint8_t> RunRecorder::RunFileBytes() const {
    if (!recording_ || writer_.frames() == 0) return {};
    InputFrameWriter writer = writer_;
    writer.Finish();
    RunFile run = run_;
    run.frames = writer.frames();
    run.input = writer.bytes();
    run.track = track_.Encode();
    // As a replay to this frame's end reads it: the score of the moment, which went into the report.
    const scr_player* bunny = scr_player::instance();
    // height_ was last raised in AfterBots, so points scored since then are only on the bunny: 40
    // kept and 43 on the bunny gives 43.
    run.heightReached = bunny ? std::max(height_, bunny->score) : height_;
    return EncodeRunFile(run);
}

}  // namespace qw::replay
