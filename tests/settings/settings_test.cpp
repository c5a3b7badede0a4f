// The player's settings and their screen: what is stored and when, keys that survive a restart,
// conflicting keys refused with a message, and the screen driven by keys alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_mix.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/ui/text.hpp"
#include "profile/settings_keys.hpp"
#include "settings/player_settings.hpp"
#include "settings/settings_screen.hpp"
#include "shared/motion_preference.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

using Action = KeyBindings::Action;

// Key bindings, volumes, motion, text size and input are static state shared by the whole process,
// so each test starts by loading from an empty store and ends by putting them back. Otherwise one
// test's changes would leak into the next.
class Settings : public ::testing::Test {
  protected:
    void SetUp() override { Restart(); }
    void TearDown() override {
        // Unbound first, because store_ is destroyed after this and PlayerPrefs must not keep
        // pointing at it.
        PlayerPrefs::Bind(nullptr);
        KeyBindings::Reset();
        AudioMix::music = AudioMix::sounds = 1;
        MotionPreference::reduced = false;
        Text::sizeFactor = 1;
        Input::state() = InputState{};
    }
    // Closes the store and opens it again, as a new launch does, and loads the settings from it.
    void Restart() {
        // PlayerPrefs lets go of the store before it closes and gets it back only once it is open
        // again, so nothing goes through it in between.
        PlayerPrefs::Bind(nullptr);
        store_.Close();
        // A failure here leaves Restart at once, so no settings are loaded from a store that did
        // not open.
        ASSERT_TRUE(store_.Open(dir_.path() / "prefs.db"));
        PlayerPrefs::Bind(&store_);
        // Emptied before the load, so the list holds only codes passed since this launch.
        switched_.clear();
        PlayerSettings::Load({"de", "en", "fr"}, [this](const std::string& code) {
            switched_.push_back(code);
            return true;
        });
    }
    // One frame of the screen on a 1080 x 1920 screen, with these keys pressed.
    void Frame(SettingsScreen& screen, std::initializer_list<KeyCode> keys, int scancode = 0) {
        InputState& input = Input::state();
        input.BeginFrame();
        for (KeyCode k : keys) input.PressKey(k);
        // Set on every frame, so that with the default 0 a scancode from an earlier frame cannot
        // linger and be taken as a new key.
        input.lastKeyDown = scancode;
        screen.CaptureInput(input, 1080, 1920);
        // Released only after the screen has seen the press, so the same key in the next Frame
        // counts as a new press.
        for (KeyCode k : keys) input.ReleaseKey(k);
    }

    // Declared before store_, and so destroyed after it: the database is closed before its folder
    // goes.
    TempDir dir_;
    PreferencesStore store_;
    std::vector<std::string> switched_;
};

TEST_F(Settings, DefaultsAreAppliedAndNothingIsStoredUntilChanged) {
    EXPECT_EQ(PlayerSettings::soundPercent(), 100);
    EXPECT_EQ(KeyBindings::left, SDL_SCANCODE_LEFT);
    EXPECT_EQ(KeyBindings::pause, SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(MotionPreference::reduced);
    EXPECT_FLOAT_EQ(Text::sizeFactor, 1);
    for (const auto& e : store_.Entries()) EXPECT_FALSE(e.key.starts_with("pp")) << e.key;
}

TEST_F(Settings, EveryChangeIsKeptUnderItsOwnKeyAndReadBackAtTheNextLaunch) {
    PlayerSettings::SetSoundPercent(130);  // clamped
    PlayerSettings::SetMusicPercent(40);
    PlayerSettings::SetReducedMotion(true);
    PlayerSettings::SetLargerText(true);
    PlayerSettings::StepLanguage(2);  // "", de, en: en
    ASSERT_TRUE(PlayerSettings::Bind(Action::Left, SDL_SCANCODE_J));
    ASSERT_TRUE(PlayerSettings::Bind(Action::Pause, SDL_SCANCODE_P));
    // The key is stored under its name, not its scancode number.
    EXPECT_EQ(store_.GetString(SettingsKeys::kKeyLeft), "J");

    // The values in memory are wiped by hand, so the keys and the motion flag found after the
    // restart can only come from the store.
    KeyBindings::Reset();
    MotionPreference::reduced = false;
    Restart();
    EXPECT_EQ(PlayerSettings::soundPercent(), 100);
    EXPECT_FLOAT_EQ(AudioMix::music, 0.4f);
    EXPECT_TRUE(MotionPreference::reduced);
    EXPECT_GT(Text::sizeFactor, 1);
    EXPECT_EQ(PlayerSettings::language(), "en");
    EXPECT_EQ(KeyBindings::left, SDL_SCANCODE_J);
    // Right was never bound, so it keeps its default beside the two stored keys.
    EXPECT_EQ(KeyBindings::right, SDL_SCANCODE_RIGHT);
    EXPECT_EQ(KeyBindings::pause, SDL_SCANCODE_P);
}

TEST_F(Settings, AKeyTakenOrKeptIsRefusedAndSwappedKeysLoad) {
    struct Case {
        Action action;
        SDL_Scancode key;
        bool bound;
    };
    // The rows run in order on the same bindings, so a refusal must change nothing: Left still has
    // its arrow when the fifth row binds it again, and that is accepted because a key does not
    // clash with its own action.
    for (const Case& c : std::vector<Case>{{Action::Left, SDL_SCANCODE_RIGHT, false},    // steers right
                                           {Action::Right, SDL_SCANCODE_ESCAPE, false},  // pauses
                                           {Action::Pause, SDL_SCANCODE_RETURN, false},  // presses buttons
                                           {Action::Left, SDL_SCANCODE_A, false},        // steers already
                                           {Action::Left, SDL_SCANCODE_LEFT, true},      // its own key again
                                           {Action::Pause, SDL_SCANCODE_P, true}}) {
        EXPECT_EQ(PlayerSettings::Bind(c.action, c.key), c.bound) << static_cast<int>(c.key);
    }
    EXPECT_EQ(KeyBindings::pause, SDL_SCANCODE_P);
    // The refused Escape for Right must not reach the store either.
    EXPECT_FALSE(store_.HasKey(SettingsKeys::kKeyRight));

    // Written straight to the store, since Bind refuses Right's key for Left while Right holds it.
    // Load has to judge the keys together: checked one by one against the defaults, each half of
    // the swap would look like a clash.
    store_.SetString(SettingsKeys::kKeyLeft, "Right");
    store_.SetString(SettingsKeys::kKeyRight, "Left");
    Restart();
    EXPECT_EQ(KeyBindings::left, SDL_SCANCODE_RIGHT);
    EXPECT_EQ(KeyBindings::right, SDL_SCANCODE_LEFT);

    // Stored nonsense or a clash gives the defaults back.
    store_.SetString(SettingsKeys::kKeyLeft, "no such key");
    store_.SetString(SettingsKeys::kKeyRight, "P");
    // Right and Pause now both ask for P, while Left has a name no key bears.
    store_.SetString(SettingsKeys::kKeyPause, "P");
    Restart();
    EXPECT_EQ(KeyBindings::left, SDL_SCANCODE_LEFT);
    EXPECT_EQ(KeyBindings::right, SDL_SCANCODE_RIGHT);
    EXPECT_EQ(KeyBindings::pause, SDL_SCANCODE_ESCAPE);
}

TEST_F(Settings, TheScreenIsWorkedByKeysAloneAndKeepsThemFromTheGame) {
    SettingsScreen screen;
    screen.Open();
    Frame(screen, {KeyCode::DownArrow});  // music
    EXPECT_EQ(screen.focus(), SettingsScreen::kMusic);
    Frame(screen, {KeyCode::LeftArrow});
    EXPECT_EQ(PlayerSettings::musicPercent(), 90);
    // This reads the same input state the screen was given, so the screen has to take the press
    // out of it.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow)) << "the game saw the key";
    Frame(screen, {KeyCode::DownArrow});
    Frame(screen, {KeyCode::RightArrow});  // language: the next after the system's
    EXPECT_EQ(switched_.back(), "de");
    Frame(screen, {KeyCode::DownArrow});
    Frame(screen, {KeyCode::Return});  // reduced motion on
    EXPECT_TRUE(MotionPreference::reduced);

    // Up past the top comes round to the keys: pause, then steer right.
    for (int i = 0; i < 4; ++i) Frame(screen, {KeyCode::UpArrow});
    // From reduced motion, four presses go to language, music, the top row and then round to the
    // last row.
    EXPECT_EQ(screen.focus(), SettingsScreen::kKeyPause);
    Frame(screen, {KeyCode::UpArrow});
    // The Return that starts the capture also arrives as a scancode, and the screen must still be
    // waiting afterwards rather than take that press as the new key.
    Frame(screen, {KeyCode::Return}, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(screen.capturing());
    // Only a scancode is sent, as capturing looks at the raw key. A refused key ends the capture
    // too, so another Return is needed before trying L.
    Frame(screen, {}, SDL_SCANCODE_LEFT);  // steers left: refused
    EXPECT_FALSE(screen.capturing());
    EXPECT_EQ(KeyBindings::right, SDL_SCANCODE_RIGHT);
    Frame(screen, {KeyCode::Return}, SDL_SCANCODE_RETURN);
    Frame(screen, {}, SDL_SCANCODE_L);
    EXPECT_EQ(KeyBindings::right, SDL_SCANCODE_L);
    EXPECT_EQ(store_.GetString(SettingsKeys::kKeyRight), "L");

    // No capture is running by now, so Escape closes the screen.
    Frame(screen, {KeyCode::Escape});
    EXPECT_FALSE(screen.IsOpen());
}

}  // namespace
}  // namespace qw::test
