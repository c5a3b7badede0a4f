/*
 * Feeds made-up finger states to a TouchListener on a camera and checks which touch messages reach
 * two boxes, and in what order. The fixture's Frame puts the fingers into the global input state
 * and runs one engine frame; the TouchRecorder on each box then appends what it receives to one
 * shared log. Frame does not clear that log, so a test clears it before the frame it wants to
 * check. Every test runs once for each of the two collider modes.
 */
#include "menu/TouchListener.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/project_settings.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/display.hpp"
#include "support/allocation_counter.hpp"

namespace {

using qw::TouchPhase;
using Log = std::vector<std::string>;

// Writes down every touch message its object receives: "A Down 0 began" is finger 0's touch,
// in the phase it had when the message went.
class TouchRecorder : public qw::Component {
  public:
    // Not owned. While it is null the recorder still receives messages but drops them.
    Log* log = nullptr;
    void Down(qw::Touch t) { Note("Down", t); }
    void Drag(qw::Touch t) { Note("Drag", t); }
    void Over(qw::Touch t) { Note("Over", t); }
    void Enter(qw::Touch t) { Note("Enter", t); }
    void Exit(qw::Touch t) { Note("Exit", t); }
    void Up(qw::Touch t) { Note("Up", t); }
    void UpAsButton(qw::Touch t) { Note("UpAsButton", t); }
    // Ties the message names to the recording methods. The log uses the short form, so OnTouchDown
    // shows up as "Down".
    static void Register() {
        qw::Registry::Type<TouchRecorder>("TouchRecorder")
            .Method("OnTouchDown", &TouchRecorder::Down)
            .Method("OnTouchDrag", &TouchRecorder::Drag)
            .Method("OnTouchOver", &TouchRecorder::Over)
            .Method("OnTouchEnter", &TouchRecorder::Enter)
            .Method("OnTouchExit", &TouchRecorder::Exit)
            .Method("OnTouchUp", &TouchRecorder::Up)
            .Method("OnTouchUpAsButton", &TouchRecorder::UpAsButton);
    }

  private:
    void Note(const char* what, const qw::Touch& t) {
        // Leaves before any string is built, which the allocation test depends on.
        if (!log) return;
        log->push_back(gameObject().name + " " + what + " " + std::to_string(t.fingerId) + " " +
                       std::string(qw::TouchPhaseName(t.phase)));
    }
};

// Where a finger is: over A, over B or over nothing.
enum class At { A, B, None };

// One finger's input for one frame. The place is symbolic, and ScreenOf turns it into pixels.
struct Finger {
    int id;
    At at;
    TouchPhase phase;
};

// A camera at z -10 looking at two boxes 4 units wide, A left of the centre and B right of it,
// with 48 screen pixels a unit on a 540 x 960 screen.
class TouchRouting : public ::testing::TestWithParam<TouchListener::ColliderMode> {
  protected:
    // Input state and display are global, so they are set before the engine runs its first frame.
    // The camera shows 20 units over 960 pixels, which gives the 48 pixels a unit, and 540 pixels
    // across show x from -5.625 to 5.625. The boxes reach from 3 to 7 units off centre, so their
    // outer parts are off screen but their middles are not. The closing frame has no touches, so a
    // test begins with the scene already running.
    TouchRouting() {
        qw::Registry::RegisterQueued();
        TouchRecorder::Register();
        qw::Input::state() = qw::InputState{};
        qw::Display::Set(540, 960);
        engine.AddSystem(std::make_unique<qw::PhysicsSystem>(engine.world(), qw::ProjectSettings()));
        camera = &engine.world().CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0, 0, -10});
        auto* cam = camera->AddComponent<qw::Camera>();
        cam->orthographicSize = 10;
        cam->farClipPlane = 100;
        listener = camera->AddComponent<TouchListener>();
        listener->colliderMode = GetParam();
        a = &Box("A", {-5, 0, 0});
        b = &Box("B", {5, 0, 0});
        engine.Frame(1.0 / 30);
    }
    // The input state outlives the engine, so a finger left down here would otherwise still be
    // there for whatever runs next.
    ~TouchRouting() override { qw::Input::state() = qw::InputState{}; }

    qw::GameObject& Box(const std::string& name, qw::Vector3 at) {
        qw::GameObject& o = engine.world().CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<qw::BoxCollider2D>()->SetSize({4, 4});
        // Both boxes write to the same log, which keeps the order of messages between A and B as
        // well as within each.
        o.AddComponent<TouchRecorder>()->log = &log;
        return o;
    }
    // The middle of A is at x 270 - 240 = 30 and that of B at 510. The screen's centre, 270, is
    // world x 0 and lies in the gap between the boxes, which end at -3 and start at 3.
    static qw::Vector2 ScreenOf(At at) {
        switch (at) {
            case At::A:
                return {270 - 5 * 48, 480};
            case At::B:
                return {270 + 5 * 48, 480};
            case At::None:
                break;
        }
        return {270, 480};
    }
    // One frame with these fingers; fingers left out stand still (or are gone once ended).
    void Frame(const std::vector<Finger>& fingers) {
        // Must come before SetTouch: it carries the earlier touches into the new frame, and the
        // listed fingers then overwrite theirs. An empty list therefore means a held finger is
        // stationary, not lifted.
        qw::Input::state().BeginFrame();
        for (const Finger& f : fingers) qw::Input::state().SetTouch(f.id, ScreenOf(f.at), f.phase);
        engine.Frame(1.0 / 30);
    }

    // Every finger still down is lifted where it is, and the screen is left empty.
    void LiftAll() {
        qw::InputState& in = qw::Input::state();
        in.BeginFrame();
        for (int i = 0; i < in.touchCount; ++i) {
            // Copied out of the array because SetTouch changes the state that the loop is reading.
            const qw::Touch t = in.touches[static_cast<std::size_t>(i)];
            in.SetTouch(t.fingerId, t.position, TouchPhase::Ended);
        }
        engine.Frame(1.0 / 30);
        // The frame without touches also makes the listener forget last positions. Without it, a
        // case starting with a bare move would be judged against where the finger was in the case
        // before.
        Frame({});
    }

    qw::Engine engine;
    qw::GameObject* camera = nullptr;
    qw::GameObject* a = nullptr;
    qw::GameObject* b = nullptr;
    TouchListener* listener = nullptr;
    Log log;
};

// One scripted run. Both lists have one entry per frame, and each expected log is the complete
// list of messages for its frame, in order.
struct RoutingCase {
    const char* name;
    std::vector<std::vector<Finger>> frames;
    std::vector<Log> expected;  // per frame
};

constexpr auto Began = TouchPhase::Began;
constexpr auto Moved = TouchPhase::Moved;
constexpr auto Still = TouchPhase::Stationary;
constexpr auto Ended = TouchPhase::Ended;
constexpr auto Canceled = TouchPhase::Canceled;

// The rows pin these rules. Drag goes to the object the finger went down on, wherever the finger
// is now, and comes before Over, Enter or Exit. On a change of object the new one gets Enter
// before the old one gets Exit. A lift sends Up to the held object, preceded by UpAsButton if the
// finger is over it. An object already held by one finger gives a second finger no Down, Drag or
// Up. A cancel sends nothing and releases the object.
const std::vector<RoutingCase> kCases = {
    {"TapOnAnObject",
     {{{0, At::A, Began}}, {{0, At::A, Ended}}},
     {{"A Down 0 began"}, {"A UpAsButton 0 ended", "A Up 0 ended"}}},
    {"DownOnASlideToBLiftOnB",
     {{{0, At::A, Began}}, {{0, At::B, Moved}}, {{0, At::B, Still}}, {{0, At::B, Ended}}},
     {{"A Down 0 began"},
      {"A Drag 0 moved", "B Enter 0 moved", "A Exit 0 moved"},
      {"A Drag 0 stationary", "B Over 0 stationary"},
      {"A Up 0 ended"}}},
    {"RestingOnTheObjectItWentDownOn",
     {{{0, At::A, Began}}, {{0, At::A, Still}}, {{0, At::A, Still}}},
     {{"A Down 0 began"},
      {"A Drag 0 stationary", "A Over 0 stationary"},
      {"A Drag 0 stationary", "A Over 0 stationary"}}},
    {"MovingWithinOneObject",
     {{{0, At::A, Began}}, {{0, At::A, Moved}}},
     {{"A Down 0 began"}, {"A Drag 0 moved", "A Over 0 moved"}}},
    {"CanceledBySystemSendsNoUpAndForgetsTheFinger",
     {{{0, At::A, Began}}, {{0, At::A, Canceled}}, {{0, At::A, Began}}},
     {{"A Down 0 began"}, {}, {"A Down 0 began"}}},
    {"TwoFingersDownOnOneObjectInOneFrame",
     {{{0, At::A, Began}, {1, At::A, Began}}, {}, {{0, At::A, Ended}, {1, At::A, Ended}}},
     {{"A Down 0 began"},
      {"A Drag 0 stationary", "A Over 0 stationary", "A Over 1 stationary"},
      {"A UpAsButton 0 ended", "A Up 0 ended"}}},
    {"ASecondFingerLaterOnATrackedObjectOnlyEntersAndExits",
     {{{0, At::A, Began}},
      {{1, At::A, Began}},
      {{1, At::B, Moved}},
      {{1, At::B, Ended}},
      {{0, At::A, Ended}}},
     {{"A Down 0 began"},
      {"A Drag 0 stationary", "A Over 0 stationary"},
      {"A Drag 0 stationary", "A Over 0 stationary", "B Enter 1 moved", "A Exit 1 moved"},
      {"A Drag 0 stationary", "A Over 0 stationary"},
      {"A UpAsButton 0 ended", "A Up 0 ended"}}},
    {"TwoFingersOnTwoObjectsCrossOver",
     {{{0, At::A, Began}, {1, At::B, Began}},
      {{0, At::B, Moved}, {1, At::A, Moved}},
      {{0, At::B, Ended}, {1, At::A, Ended}}},
     {{"A Down 0 began", "B Down 1 began"},
      {"A Drag 0 moved", "B Enter 0 moved", "A Exit 0 moved", "B Drag 1 moved", "A Enter 1 moved",
       "B Exit 1 moved"},
      {"A Up 0 ended", "B Up 1 ended"}}},
    {"DownOnNothingThenOntoAnObject",
     {{{0, At::None, Began}},
      {{0, At::A, Moved}},
      {{0, At::None, Moved}},
      {{0, At::A, Moved}},
      {{0, At::A, Ended}}},
     {{}, {"A Enter 0 moved"}, {"A Exit 0 moved"}, {"A Enter 0 moved"}, {}}},
    {"MovingOverNothingSendsNothing",
     {{{0, At::None, Began}}, {{0, At::None, Moved}}, {{0, At::None, Ended}}},
     {{}, {}, {}}},
    {"AMoveWithoutALastPositionCountsAsStayingPut", {{{0, At::B, Moved}}}, {{"B Over 0 moved"}}},
    {"LiftedOffTheObjectAfterComingBack",
     {{{0, At::A, Began}}, {{0, At::B, Moved}}, {{0, At::A, Moved}}, {{0, At::A, Ended}}},
     {{"A Down 0 began"},
      {"A Drag 0 moved", "B Enter 0 moved", "A Exit 0 moved"},
      {"A Drag 0 moved", "A Enter 0 moved", "B Exit 0 moved"},
      {"A UpAsButton 0 ended", "A Up 0 ended"}}},
};

TEST_P(TouchRouting, MessagesFollowThePhaseTable) {
    for (const RoutingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Stops the test on a mismatch, because the loop uses the frame index to read the expected
        // logs too.
        ASSERT_EQ(c.frames.size(), c.expected.size());
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            log.clear();
            Frame(c.frames[i]);
            EXPECT_EQ(log, c.expected[i]) << "frame " << i;
        }
        // The cases share one engine, so each must leave the screen empty. Messages from this
        // lifting are thrown away by the next clear.
        LiftAll();
    }
}

// Had the position over nothing been remembered, the move onto A would log "A Enter 0 moved", as
// it does in the table's case of a finger that slides onto an object.
TEST_P(TouchRouting, AFrameWithoutTouchesForgetsTheLastPositions) {
    Frame({{0, At::None, Began}});
    Frame({{0, At::None, Ended}});
    Frame({});
    // Finger 0 comes back already moving over A: no last position, so it counts as staying put.
    log.clear();
    Frame({{0, At::A, Moved}});
    EXPECT_EQ(log, (Log{"A Over 0 moved"}));
}

TEST_P(TouchRouting, AnObjectDestroyedWhileHeldGetsNoLaterMessages) {
    Frame({{0, At::A, Began}});
    // The frame after this one lets the destruction take effect while the finger is still down;
    // its messages are cleared unchecked. What counts is that the later lift finds no receiver,
    // and that finger 0 can then take hold of B as usual.
    engine.world().Destroy(*a);
    Frame({});
    log.clear();
    Frame({{0, At::A, Ended}});
    EXPECT_EQ(log, Log{});
    Frame({{0, At::B, Began}});
    EXPECT_EQ(log, (Log{"B Down 0 began"}));
}

TEST_P(TouchRouting, ADisabledRouterSendsNothing) {
    // Switched off before the first touch, so neither the press nor the lift may produce a
    // message.
    listener->SetEnabled(false);
    Frame({{0, At::A, Began}});
    Frame({{0, At::A, Ended}});
    EXPECT_EQ(log, Log{});
}

TEST_P(TouchRouting, OnlyCollidersTheCameraShowsAreTouched) {
    auto* cam = camera->GetComponent<qw::Camera>();
    a->SetLayer(5);
    // Clears bit 5 and keeps the rest, so A's layer is the one the camera leaves out.
    cam->cullingMask = ~(1u << 5);
    Frame({{0, At::A, Began}});
    EXPECT_EQ(log, Log{});
    Frame({{0, At::A, Ended}});
}

// Depths along the view, with the camera at -10 and its planes at 0.3 and 100: the nearer of two
// boxes under the finger wins, and nothing behind the camera or past the far plane is touched.
TEST_P(TouchRouting, TheHitTestLooksBetweenTheCamerasPlanes) {
    struct DepthCase {
        float z;
        bool hit;
    };
    // Distances from the camera at -10: -9.8 is 0.2 away, short of the near plane at 0.3, and -9.6
    // is 0.4 away, just past it. 89.9 is 99.9 away, just inside the far plane, and 95 is 105 away,
    // beyond it. -20 lies behind the camera.
    const DepthCase cases[] = {{-20, false}, {-9.8f, false}, {-9.6f, true},
                               {0, true},    {89.9f, true},  {95, false}};
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.z);
        a->transform().SetPosition({-5, 0, c.z});
        b->transform().SetPosition({-5, 0, c.z + 0.05f});  // just behind A, under the same finger
        log.clear();
        Frame({{0, At::A, Began}});
        // Canceled instead of ended, since a cancel sends no message: the log then holds the Down
        // alone, and the finger is free for the next depth.
        Frame({{0, At::A, Canceled}});
        if (c.hit)
            EXPECT_EQ(log, (Log{"A Down 0 began"}));
        else if (c.z + 0.05f > -9.7f && c.z + 0.05f < 90.0f)
            EXPECT_EQ(log, (Log{"B Down 0 began"}));
        else
            EXPECT_EQ(log, Log{});
    }
}

TEST_P(TouchRouting, SteadyTouchingAllocatesNothing) {
    // Recording builds strings and grows the log, which would be counted as allocations of the
    // touch handling.
    a->GetComponent<TouchRecorder>()->log = nullptr;
    b->GetComponent<TouchRecorder>()->log = nullptr;
    // Built before counting starts. One round covers pressing, sliding between boxes, resting, a
    // third finger over nothing, lifting, canceling and an empty frame.
    const std::vector<std::vector<Finger>> cycle = {
        {{0, At::A, Began}, {1, At::B, Began}},
        {{0, At::B, Moved}},
        {},
        {{1, At::A, Moved}, {2, At::None, Began}},
        {{0, At::B, Ended}, {1, At::A, Ended}, {2, At::A, Canceled}},
        {}};
    for (const auto& frame : cycle) Frame(frame);  // the first round may settle
    // Created after the warm-up round, so it covers the ten rounds that follow, 60 frames in all.
    qw::test::AllocationCounter counter;
    for (int round = 0; round < 10; ++round)
        for (const auto& frame : cycle) Frame(frame);
    EXPECT_EQ(counter.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothHitTests, TouchRouting,
                         ::testing::Values(TouchListener::ColliderMode::Collider,
                                           TouchListener::ColliderMode::FlatCollider),
                         [](const auto& info) {
                             // Gives the two runs readable name endings in place of index numbers.
                             return info.param == TouchListener::ColliderMode::Collider ? "Collider"
                                                                                        : "FlatCollider";
                         });

}  // namespace
