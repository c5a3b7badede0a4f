/*
 * Drives the control-choice panel as its buttons would and checks what a choice leaves behind: the
 * static current type, three stored integers, one visible marker, a closed panel and, for a
 * first-time player, the daily bonus. The fixture builds a small world around the manager and
 * binds a real preferences store, while a recorder listens to that store's SQLite connection to
 * see the order of writes. Tests fill in the manager's fields, run a frame so that it marks the
 * current type, then call its methods. The current type and first-time flag are static, so the
 * fixture resets them on both sides of a test.
 */
#include "menu/scr_controlManager.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"

namespace {

using Type = scr_controlManager::controlType;

// Every key the store writes, in the order the writes reach the database: each connection opened
// while a recorder lives reports its statements here.
class WriteRecorder {
  public:
    // SQLite runs an auto extension on connections opened after it is registered, so a connection
    // that is already open goes unrecorded. The cast is there because the API takes a plain
    // function pointer yet calls it with the three arguments of Attach.
    WriteRecorder() {
        current_ = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Attach));
    }
    // Cancelling affects new connections only. One that is already traced keeps its callback,
    // which then finds current_ null and returns.
    ~WriteRecorder() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Attach));
        current_ = nullptr;
    }
    // current_ holds the address of one particular object, which a copy would not take over.
    WriteRecorder(const WriteRecorder&) = delete;
    WriteRecorder& operator=(const WriteRecorder&) = delete;

    std::vector<std::string> keys;

  private:
    // The trace is registered without a context pointer, so the callback finds its recorder here.
    // One recorder at a time: a second would take over the first one's statements.
    static inline WriteRecorder* current_ = nullptr;

    // Any result other than SQLITE_OK would make the opening of the connection fail.
    static int Attach(sqlite3* db, const char**, const void*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Traced, nullptr);
        return SQLITE_OK;
    }
    static int Traced(unsigned, void*, void* statement, void*) {
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        const char* sql = sqlite3_sql(stmt);
        // rfind from position 0 is a prefix test, so reads, table creation and transaction
        // statements are passed over.
        if (!current_ || !sql || std::string_view(sql).rfind("INSERT", 0) != 0) return 0;
        // The key is the statement's first bound value, the first quoted text once expanded.
        char* expanded = sqlite3_expanded_sql(stmt);
        // The expanded text is null when memory runs out. Otherwise SQLite allocated it, so it is
        // copied first and then released with sqlite3_free.
        const std::string text = expanded ? expanded : "";
        sqlite3_free(expanded);
        const auto open = text.find('\'');
        const auto close = open == std::string::npos ? open : text.find('\'', open + 1);
        // For VALUES('ppTiltController',1) this keeps the text between the first two quotes.
        // Without a quote both positions are npos and nothing is recorded.
        if (close != std::string::npos) current_->keys.push_back(text.substr(open + 1, close - open - 1));
        return 0;
    }
};

class ControlChoice : public ::testing::Test {
  protected:
    // The store is bound before any component exists, so the preferences the manager touches go to
    // it. The bonus and the markers start switched off, so finding one on later means the code
    // under test did it.
    ControlChoice() {
        qw::Registry::RegisterQueued();
        store_ = std::make_unique<qw::PreferencesStore>();
        qw::PlayerPrefs::Bind(store_.get());
        scr_controlManager::currentController = Type::touch;
        scr_playerProfile::firstTimePlaying = false;
        qw::World& world = engine_.world();
        menu = &world.CreateObject("ControllerMenu");
        bonus = &world.CreateObject("DailyBonus");
        bonus->SetActive(false);
        for (std::size_t i = 0; i < markers.size(); ++i) {
            markers[i] = &world.CreateObject("Marker" + std::to_string(i), menu);
            markers[i]->SetActive(false);
        }
        manager = menu->AddComponent<scr_controlManager>();
        manager->controllerMenu = menu;
        manager->dailyBonusMenu = bonus;
        for (qw::GameObject* m : markers) manager->selectionBox.emplace_back(m);
    }
    // This body runs before the members are destroyed, so the global binding is gone before store_
    // is.
    ~ControlChoice() override {
        qw::PlayerPrefs::Bind(nullptr);
        scr_controlManager::currentController = Type::touch;
        scr_playerProfile::firstTimePlaying = false;
    }
    std::array<bool, 3> Shown() const {
        return {markers[0]->activeSelf(), markers[1]->activeSelf(), markers[2]->activeSelf()};
    }

    WriteRecorder writes;  // before the store, so its connection is traced
    std::unique_ptr<qw::PreferencesStore> store_;
    qw::Engine engine_;
    qw::GameObject* menu = nullptr;
    qw::GameObject* bonus = nullptr;
    std::array<qw::GameObject*, 3> markers{};
    scr_controlManager* manager = nullptr;
};

// The choices are lambdas without captures, which convert to plain function pointers.
struct ChoiceCase {
    const char* name;
    void (*choose)(scr_controlManager&);
    Type chosen;
    std::array<int, 3> stored;  // tilt, gamepad, touch
    std::array<bool, 3> shown;  // markers 0 touch, 1 gamepad, 2 tilt
};

// The two arrays run in opposite orders: touch is the last stored value but the first marker,
// while gamepad sits in the middle of both.
const ChoiceCase kChoices[] = {
    {"Touch", [](scr_controlManager& m) { m.ActivateTouch(); }, Type::touch, {0, 0, 1}, {true, false, false}},
    {"GamePad",
     [](scr_controlManager& m) { m.ActivateGamePad(); },
     Type::gamepad,
     {0, 1, 0},
     {false, true, false}},
    {"Tilt", [](scr_controlManager& m) { m.ActivateTilt(); }, Type::tilt, {1, 0, 0}, {false, false, true}},
};

TEST_F(ControlChoice, EachChoiceStoresTheThreeKeysInOrderAndShowsOnlyItsMarker) {
    // The frame comes first so that the marking done on the first frame is over and cannot blur
    // what a choice does.
    engine_.Frame(1.0 / 30);
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.name);
        // Every other marker on, so a choice has to switch them off.
        for (qw::GameObject* m : markers) m->SetActive(true);
        // The previous choice closed the panel, so it is opened again for the closing check to
        // mean something.
        menu->SetActive(true);
        writes.keys.clear();
        c.choose(*manager);
        EXPECT_EQ(scr_controlManager::currentController, c.chosen);
        // Comparing the whole list also catches a key written twice or an extra one.
        EXPECT_EQ(writes.keys,
                  (std::vector<std::string>{"ppTiltController", "ppGamepadController", "ppTouchController"}));
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(store_->GetInt(ProfileKeys::kTiltController, -1), c.stored[0]);
        EXPECT_EQ(store_->GetInt(ProfileKeys::kGamepadController, -1), c.stored[1]);
        EXPECT_EQ(store_->GetInt(ProfileKeys::kTouchController, -1), c.stored[2]);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FALSE(menu->activeSelf());
        EXPECT_FALSE(bonus->activeSelf()) << "a returning player's choice only closes the panel";
    }
}

TEST_F(ControlChoice, AFirstTimePlayerWhoPicksTiltGoesOnToTheDailyBonus) {
    scr_playerProfile::firstTimePlaying = true;
    engine_.Frame(1.0 / 30);
    manager->ActivateTilt();
    EXPECT_EQ(store_->GetInt(ProfileKeys::kTiltController, -1), 1);
    EXPECT_EQ(store_->GetInt(ProfileKeys::kGamepadController, -1), 0);
    EXPECT_EQ(store_->GetInt(ProfileKeys::kTouchController, -1), 0);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(bonus->activeSelf());
}

TEST_F(ControlChoice, TheFirstFrameMarksTheCurrentTypeAndLeavesTheOthers) {
    // Marker 2 is on beforehand, so touch gives markers 0 and 2, gamepad gives 1 and 2, and tilt
    // gives 2 alone.
    const struct {
        Type current;
        std::array<bool, 3> shown;
    } cases[] = {{Type::touch, {true, false, true}},
                 {Type::gamepad, {false, true, true}},
                 {Type::tilt, {false, false, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.current));
        scr_controlManager::currentController = c.current;
        // The tilt marker is on already: the first frame does not switch markers off.
        for (qw::GameObject* m : markers) m->SetActive(false);
        markers[2]->SetActive(true);
        // A component has one first frame, hence a fresh manager for each case. The fixture's own
        // manager has its first frame in the touch pass, where it marks the same marker.
        qw::GameObject& panel = engine_.world().CreateObject("Panel");
        auto* fresh = panel.AddComponent<scr_controlManager>();
        for (qw::GameObject* m : markers) fresh->selectionBox.emplace_back(m);
        engine_.Frame(1.0 / 30);
        EXPECT_EQ(Shown(), c.shown);
        engine_.world().Destroy(panel);
        engine_.Frame(1.0 / 30);
    }
}

TEST_F(ControlChoice, TheReopenButtonShowsThePanelAgain) {
    engine_.Frame(1.0 / 30);
    manager->ActivateGamePad();
    // Without this, the last check would pass on a panel that had never closed.
    ASSERT_FALSE(menu->activeSelf());
    manager->ActivateControllerMenu();
    EXPECT_TRUE(menu->activeSelf());
}

TEST_F(ControlChoice, AScenePanelWithTooFewMarkersStillChooses) {
    // Only the touch marker is left, so tilt's index 2 lies past the end of the list. The type
    // must still change and marker 0 must still end up off.
    manager->selectionBox.resize(1);
    engine_.Frame(1.0 / 30);
    manager->ActivateTilt();
    EXPECT_EQ(scr_controlManager::currentController, Type::tilt);
    EXPECT_FALSE(markers[0]->activeSelf());
}

// The menu's button that opens the panel wears the chosen control's icon, from the start and after
// each choice; other buttons keep theirs.
TEST_F(ControlChoice, TheButtonThatOpensThePanelShowsTheChosenIcon) {
    qw::World& world = engine_.world();
    // The fixture's panel goes away, leaving the manager built below as the one that sets icons.
    engine_.world().Destroy(*menu);
    engine_.Frame(1.0 / 30);
    scr_controlManager::currentController = Type::gamepad;
    qw::GameObject& panel = world.CreateObject("Panel");
    auto* m = panel.AddComponent<scr_controlManager>();
    // The order follows the values of the control type, touch 0, gamepad 1, tilt 2, because the
    // names are indexed by it further down.
    for (const char* icon : {"ui_control_touch", "ui_control_gamepad", "ui_control_tilt"}) {
        qw::GameObject& choice = world.CreateObject(icon, &panel);
        choice.AddComponent<qw::Image>()->sprite.name = icon;
        // Each marker is a child of the object that carries the icon of its choice.
        m->selectionBox.emplace_back(&world.CreateObject("selected", &choice));
    }
    auto button = [&](const char* name, const char* method) {
        qw::GameObject& o = world.CreateObject(name);
        auto* picture = o.AddComponent<qw::Image>();
        // Both buttons start with the touch icon, so a gamepad icon on the opener after the first
        // frame must have been set by the manager.
        picture->sprite.name = "ui_control_touch";
        o.AddComponent<qw::Button>()->onClick.bindings().push_back(
            {m->handle(), "scr_controlManager", method, {}});
        return picture;
    };
    const qw::Image* opener = button("btn_controls", "ActivateControllerMenu");
    // This button is bound to the same manager, so only the method name sets it apart from the
    // opener.
    const qw::Image* other = button("btn_other", "ActivateTilt");
    engine_.Frame(1.0 / 30);
    EXPECT_EQ(opener->sprite.name, "ui_control_gamepad") << "the stored choice, at the start";
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.name);
        c.choose(*m);
        const char* names[] = {"ui_control_touch", "ui_control_gamepad", "ui_control_tilt"};
        EXPECT_EQ(opener->sprite.name, names[static_cast<int>(c.chosen)]);
        EXPECT_EQ(other->sprite.name, "ui_control_touch");
    }
}

}  // namespace
