// The run scene file as a player meets it: the market at load, the start of play, pause and mute.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "run/scr_btnPause.hpp"
#include "run/scr_speedometer.hpp"
#include "run_scene.hpp"

namespace run_test {
namespace {

// Works the loaded scene through its own controls: it flips the canvas toggles, sends keys, mouse
// and focus changes, steps frames, and reads back the game mode, time scale, volume and the bunny.
// The scene opens in the market, so tests about play call StartPlay first, which closes the market
// and waits out the delay. Pause and mute both act on the one static listener volume, and several
// tests check that one control leaves the state of another intact. A second fixture runs the same
// scene with the bot at the controls.
class InGame : public RunScene {
  protected:
    qw::Toggle& Market() { return Get<qw::Toggle>("Canvas/tgl_market"); }
    qw::Toggle& Pause() { return Get<qw::Toggle>("Canvas/tgl_pause"); }
    qw::Toggle& Sound() { return Get<qw::Toggle>("Canvas/tgl_audio"); }
    // Steps the engine itself because the press has to fall between BeginFrame and the frame;
    // Frames() would call BeginFrame after the press.
    void Escape() {
        qw::Input::state().BeginFrame();
        qw::Input::state().PressKey(qw::KeyCode::Escape);
        engine->Frame(kFrame);
        qw::Input::state().ReleaseKey(qw::KeyCode::Escape);
    }
    void StartPlay() {
        Frames(2);
        Market().SetIsOn(false);
        // Twenty frames are about 0.67 s, enough to pass the half second between closing the
        // market and the start of play.
        Frames(20);
        ASSERT_EQ(scr_sceneManager::gameMode, mode::ingame);
    }
};

TEST_F(InGame, OpensInTheMarketAtLevelOneWithTheBunnyHoppingInPlace) {
    EXPECT_EQ(scr_sceneManager::gameMode, mode::market);
    Frames(1);
    EXPECT_EQ(scr_speedometer::instance()->speedLvl, 1);
    EXPECT_EQ(Get<qw::Text>("Canvas/speedometer/levelPlate/lbl_level").text, "1") << "the level in words too";
    EXPECT_TRUE(At("Canvas/touchController").activeSelf()) << "touch control shows the touch areas";
    scr_player& bunny = *scr_player::instance();
    const qw::Vector3 start = bunny.transform().position();
    bool launched = false, landedAgain = false;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        launched = launched || bunny.hopState == playerState::hopping;
        // The scene's first touchdown also leads to resetting, so a landing counts here just after
        // a launch has been seen.
        landedAgain = landedAgain || (launched && bunny.hopState == playerState::resetting);
    }
    EXPECT_TRUE(launched);
    EXPECT_TRUE(landedAgain) << "the hop cycle goes round on the spot";
    EXPECT_NEAR(bunny.transform().position().y, start.y, 0.1f);
    EXPECT_EQ(bunny.score, 0);
}

TEST_F(InGame, ClosingTheMarketStartsPlayHalfASecondLater) {
    Frames(30);
    Market().SetIsOn(false);
    // 14 frames are 0.47 s; the three that follow make 0.57 s, so the switch has to fall between
    // the two checks.
    Frames(14);  // just under half a second
    EXPECT_EQ(scr_sceneManager::gameMode, mode::market);
    EXPECT_TRUE(At("Canvas/GRP_market").activeSelf());
    Frames(3);
    EXPECT_EQ(scr_sceneManager::gameMode, mode::ingame);
    EXPECT_FALSE(At("Canvas/GRP_market").activeSelf());
    // Reopened during the run, the market holds the bunny again.
    Market().SetIsOn(true);
    EXPECT_TRUE(At("Canvas/GRP_market").activeSelf());
    EXPECT_EQ(scr_sceneManager::gameMode, mode::market);
}

TEST_F(InGame, EscapePausesOnlyDuringPlay) {
    Frames(2);
    Escape();
    EXPECT_FALSE(Pause().isOn()) << "no pause from the market";
    StartPlay();
    Escape();
    EXPECT_TRUE(Pause().isOn());
    EXPECT_EQ(qw::Time::timeScale(), 0);
    EXPECT_EQ(qw::AudioListener::volume, 0);
    EXPECT_TRUE(At("Canvas/GRP_pause").activeSelf());
    EXPECT_FALSE(Market().interactable);
    EXPECT_FALSE(Sound().interactable);
    const qw::Vector3 frozen = scr_player::instance()->transform().position();
    // The engine still runs its frames, but at time scale 0 thirty of them must leave the position
    // exactly equal, not merely close.
    Frames(30);
    EXPECT_EQ(scr_player::instance()->transform().position(), frozen);
    // The same key resumes, so Escape has to be heard while game time stands still.
    Escape();
    EXPECT_FALSE(Pause().isOn());
    EXPECT_EQ(qw::Time::timeScale(), 1);
    EXPECT_EQ(qw::AudioListener::volume, 1);
    EXPECT_FALSE(At("Canvas/GRP_pause").activeSelf());
    EXPECT_TRUE(Market().interactable);
    EXPECT_TRUE(Sound().interactable);
}

TEST_F(InGame, ResumeRestoresTheTimeScaleOfThePauseAndKeepsAMute) {
    StartPlay();
    Sound().SetIsOn(true);
    EXPECT_EQ(qw::AudioListener::volume, 0);
    // A scale other than 1 shows that resuming brings back the value found at the pause, not a
    // fixed 1.
    qw::Time::SetTimeScale(0.5f);
    Pause().SetIsOn(true);
    Pause().SetIsOn(false);
    EXPECT_EQ(qw::Time::timeScale(), 0.5f);
    EXPECT_EQ(qw::AudioListener::volume, 0) << "a muted game stays silent";
}

TEST_F(InGame, PauseInTheMarketLeavesTheMarketToggleAlone) {
    Frames(2);
    Pause().SetIsOn(true);
    // Unlike a pause during play, which locks the market toggle, this one leaves it usable; the
    // sound toggle is locked in both cases.
    EXPECT_TRUE(Market().interactable);
    EXPECT_FALSE(Sound().interactable);
    Pause().SetIsOn(false);
}

TEST_F(InGame, LosingFocusPausesAndRegainingItDoesNot) {
    StartPlay();
    engine->QueueFocus(false);
    Frames(1);
    EXPECT_TRUE(Pause().isOn());
    // A second loss of focus must not flip the toggle back, which would resume the game.
    engine->QueueFocus(false);
    Frames(1);
    EXPECT_TRUE(Pause().isOn()) << "already paused: stays paused";
    engine->QueueFocus(true);
    Frames(1);
    EXPECT_TRUE(Pause().isOn());
}

TEST_F(InGame, AMuteCarriesIntoTheNextRun) {
    Frames(1);
    Sound().SetIsOn(true);
    engine->LoadSceneNow("sc_inGame");
    Frames(1);
    // Sound() looks the toggle up by path again, so this is the one of the newly loaded scene,
    // which has to show the mute carried over.
    EXPECT_TRUE(Sound().isOn());
    EXPECT_EQ(qw::AudioListener::volume, 0);
}

TEST_F(InGame, ArrowKeysPressTheTouchAreas) {
    StartPlay();
    scr_player& bunny = *scr_player::instance();
    qw::Input::state().PressKey(qw::KeyCode::LeftArrow);
    Frames(1);
    EXPECT_FLOAT_EQ(bunny.iPx.x, -0.3f);
    qw::Input::state().ReleaseKey(qw::KeyCode::LeftArrow);
    // Left is tried with an arrow and right with a letter, so both kinds of key are covered. The
    // old key is released in the same frame, and the steering goes straight from -0.3 to 0.3.
    qw::Input::state().PressKey(qw::KeyCode::D);
    Frames(1);
    EXPECT_FLOAT_EQ(bunny.iPx.x, 0.3f);
    qw::Input::state().ReleaseKey(qw::KeyCode::D);
    Frames(1);
    EXPECT_FLOAT_EQ(bunny.iPx.x, 0);
}

TEST_F(InGame, TheMouseOnATouchAreaSteers) {
    StartPlay();
    scr_player& bunny = *scr_player::instance();
    qw::InputState& in = qw::Input::state();
    const qw::Vector2 screen = engine->system<qw::UiSystem>()->screenSize();
    const float w = screen.x, h = screen.y;
    struct Case {
        float x;
        float expected;
    };
    // The positions are fractions of the screen size the interface reports: 0.2 of the width falls
    // in the left area, 0.8 in the right.
    for (const Case c : {Case{0.2f, -0.3f}, Case{0.8f, 0.3f}}) {
        in.BeginFrame();
        in.mousePosition = {c.x * w, 0.5f * h, 0};
        in.mouseDown = in.mouseHeld = true;
        engine->Frame(kFrame);
        EXPECT_FLOAT_EQ(bunny.iPx.x, c.expected);
        in.BeginFrame();
        in.mouseHeld = false;
        in.mouseUp = true;
        engine->Frame(kFrame);
        EXPECT_FLOAT_EQ(bunny.iPx.x, 0) << "letting go stops the steering";
    }
}

TEST_F(InGame, LandingsBoingAndTheMusicFollowsTheLevel) {
    Frames(1);
    EXPECT_FLOAT_EQ(Get<qw::AudioSource>("Main Camera").pitch, 1.0f) << "level 1";
    EXPECT_TRUE(Get<qw::AudioSource>("Main Camera").isPlaying());
    // The bunny hops on the spot in the market; catch a touchdown.
    scr_player& bunny = *scr_player::instance();
    // Stops at the touchdown or after 90 frames, 3 s; the assertion below catches a bunny that did
    // not land in time.
    for (int i = 0; i < 90 && !(bunny.hopState == playerState::resetting && bunny.grounded); ++i) Frames(1);
    ASSERT_TRUE(bunny.grounded);
    const qw::AudioSource& boing = Get<qw::AudioSource>("platforms/ground");
    EXPECT_TRUE(boing.isPlaying());
    EXPECT_GE(boing.pitch, 1.0f);
    EXPECT_LE(boing.pitch, 3.0f);
    EXPECT_GE(boing.volume, 0.25f);
    EXPECT_LE(boing.volume, 0.5f);
    scr_speedometer& gauge = *scr_speedometer::instance();
    gauge.speedLvl = 4;
    // The level is set by hand, so the two calls have to be made by hand too: after SpeedLevel the
    // music's pitch is checked, after SpeedAnnouncement the gauge's sound, slider, number and
    // colour.
    scr_player::instance()->SpeedLevel();
    EXPECT_FLOAT_EQ(Get<qw::AudioSource>("Main Camera").pitch, 1.45f);
    gauge.SpeedAnnouncement();
    EXPECT_TRUE(Get<qw::AudioSource>("Canvas/speedometer").isPlaying());
    EXPECT_EQ(Get<qw::Slider>("Canvas/speedometer").value(), 4);
    EXPECT_EQ(Get<qw::Text>("Canvas/speedometer/levelPlate/lbl_level").text, "4");
    const qw::Color fill = Get<qw::Image>("Canvas/speedometer/Fill Area/Fill").color;
    // At level 4 of 10 red stands at 4/10 and green at the remaining 6/10.
    EXPECT_FLOAT_EQ(fill.r, 0.4f);
    EXPECT_FLOAT_EQ(fill.g, 0.6f);
    EXPECT_FLOAT_EQ(fill.b, 0.25f);
}

class Autoplay : public RunScene {
  protected:
    Autoplay() : RunScene(true) {}
};

TEST_F(Autoplay, ClimbsTheColumn) {
    // 100 s of game time. Nothing here closes the market, so the bot has to start play itself, and
    // it must still be in play at the end.
    Frames(3000);
    const scr_player& bunny = *scr_player::instance();
    EXPECT_EQ(scr_sceneManager::gameMode, mode::ingame);
    EXPECT_GT(bunny.score, 100);
    EXPECT_GE(bunny.landings, 20);
}

}  // namespace
}  // namespace run_test
