// The menu's panels over the days: which one opens, what the daily bonus shows and pays, and when
// the main group takes over.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/register_types.hpp"
#include "menu/scr_dailyBonus.hpp"
#include "menu/scr_mainMenu.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "profile/profile_keys.hpp"
#include "profile/profile_test_support.hpp"
#include "run/scr_sceneManager.hpp"

namespace qw::test {
namespace {

namespace keys = ProfileKeys;
using P = scr_playerProfile;

// The menu scene in small: the controller, the three panels it chooses from (all inactive), the
// bonus panel's labels and its claim button, and the profile object that loads first.
class MenuPanelsTest : public ProfileTest {
  protected:
    // The base set-up goes first, and the types are registered before BuildMenu creates any
    // component.
    void SetUp() override {
        ProfileTest::SetUp();
        app::RegisterAllTypes();
    }

    // The order matters: the profile is loaded before the menu manager exists, and the panels are
    // switched off before the manager runs, so a panel found active afterwards was opened by it.
    // The bonus component is added to an inactive object and leaves its labels alone until a test
    // or the manager opens the panel.
    void BuildMenu() {
        World& world = engine_.world();
        LoadProfile();
        controller_ = &world.CreateObject("controllerMenu");
        mainGroup_ = &world.CreateObject("GRP_main");
        bonus_ = &world.CreateObject("dailyBonusMenu");
        for (GameObject* o : {controller_, mainGroup_, bonus_}) o->SetActive(false);
        panel_ = bonus_->AddComponent<scr_dailyBonus>();
        panel_->GRP_mainMenu = mainGroup_;
        today_ = world.CreateObject("tmp_number", bonus_).AddComponent<Text>();
        today2_ = world.CreateObject("tmp_number2", bonus_).AddComponent<Text>();
        tomorrow_ = world.CreateObject("tmp_tomorrowNumber", bonus_).AddComponent<Text>();
        // A marker: a label that still reads this was never filled in by the bonus panel.
        for (Text* label : {today_, today2_, tomorrow_}) label->text = "scene text";
        panel_->tmp_number = today_;
        panel_->tmp_number2 = today2_;
        panel_->tmp_tomorrowNumber = tomorrow_;
        claim_ = world.CreateObject("btn_claim", bonus_).AddComponent<Button>();

        auto* menu = world.CreateObject("MenuManager").AddComponent<scr_mainMenu>();
        menu->controllerMenu = controller_;
        menu->dailyBonusMenu = bonus_;
        menu->GRP_main = mainGroup_;
        // The manager makes its choice in this frame, so callers can ask for OpenPanel straight
        // away.
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.Frame(1.0 / 30.0);
            // Engine time and calendar move together. The calendar steps after the frame, so the
            // first frame still sees exactly the time that was set.
            Calendar::Advance(1.0 / 30.0);
        }
    }

    // The panel that the controller opened, by name; "" for none, "several" for more than one.
    std::string OpenPanel() const {
        std::string open;
        for (const GameObject* o : {controller_, bonus_, mainGroup_}) {
            if (!o->activeSelf()) continue;
            // The first active panel gives its name, and a further one turns the result into
            // "several", so comparing with one name also proves that the others are closed.
            open = open.empty() ? o->name : "several";
        }
        return open;
    }

    // A launch that ends with the bonus shown and claimed, as the player leaves it.
    void PlayADay(DateTime at) {
        // The clock is set first because the launch compares it with the stored play date. The old
        // scene then gets a frame to disappear before BuildMenu creates a new one and points the
        // members at it. Opening a panel and claiming are left to the caller.
        Calendar::SetNow(at);
        engine_.world().DestroyAllSceneObjects();
        Frames(1);
        BuildMenu();
    }

    GameObject* controller_ = nullptr;
    GameObject* mainGroup_ = nullptr;
    GameObject* bonus_ = nullptr;
    scr_dailyBonus* panel_ = nullptr;
    Text* today_ = nullptr;
    Text* today2_ = nullptr;
    Text* tomorrow_ = nullptr;
    Button* claim_ = nullptr;
};

TEST_F(MenuPanelsTest, FirstStartOpensTheControlChoiceThenTheBonusPaysTenAndTheMenuFollows) {
    BuildMenu();
    EXPECT_EQ(OpenPanel(), "controllerMenu");
    EXPECT_EQ(scr_sceneManager::gameMode, mode::menu);
    EXPECT_EQ(P::openedContinuousDays, 1);

    // The control choice hands over to the bonus for a first-time player.
    controller_->SetActive(false);
    bonus_->SetActive(true);
    Frames(1);
    EXPECT_EQ(today_->text, "10 carrots!");
    EXPECT_EQ(today2_->text, "10 carrots!");
    EXPECT_EQ(tomorrow_->text, "20 carrots!");
    EXPECT_EQ(store_.GetString(keys::kPlayDate), Calendar::ToGeneralString(kNow.AddSeconds(0)));
    EXPECT_EQ(store_.GetInt(keys::kOpenedContinuousDays), 1);

    int raised = 0;
    struct Listener : Component {
        int* count = nullptr;
        void Heard() { ++*count; }
    };
    auto* listener = engine_.world().CreateObject("listener").AddComponent<Listener>();
    listener->count = &raised;
    // The event belongs to the class, not to this panel, so the listener is removed again right
    // after the claim instead of staying registered once its object is gone.
    scr_dailyBonus::OnCarrotDailyBonus.Add(listener, &Listener::Heard);
    panel_->GiveBonus();
    scr_dailyBonus::OnCarrotDailyBonus.Remove(listener, &Listener::Heard);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(P::carrots, 10);
    EXPECT_EQ(store_.GetInt(keys::kCarrots), 10);
    EXPECT_FALSE(P::firstTimePlaying);
    // The fallback is 1, so reading 0 proves that the flag was really stored.
    EXPECT_EQ(store_.GetInt(keys::kFirstTimePlaying, 1), 0);

    // The main group takes over about three seconds after the claim: 89 frames stay just below
    // that, and the two further ones reach 3.03 s.
    Frames(89);  // 2.97 s
    EXPECT_FALSE(mainGroup_->activeSelf());
    // Turns false once the object is destroyed, which the plain pointer bonus_ could not show.
    const Ref<GameObject> panel(bonus_);
    Frames(2);
    EXPECT_TRUE(mainGroup_->activeSelf());
    EXPECT_FALSE(panel);  // the panel is gone
}

TEST_F(MenuPanelsTest, TheClaimButtonPaysOnce) {
    keys::SetBool(keys::kFirstTimePlaying, false);
    // Thirty hours make it a new day. No streak is stored, so the load makes it 1 and a claim pays
    // 10; a second payment would show as 20.
    store_.SetString(keys::kPlayDate, PlayedAgo(30 * kHour));
    BuildMenu();
    ASSERT_EQ(OpenPanel(), "dailyBonusMenu");
    Frames(1);
    // As the scene binds it: the claim, then the button switches itself off.
    claim_->onClick.bindings().push_back({panel_->handle(), "scr_dailyBonus", "GiveBonus", std::nullopt});
    // The bindings run in order, so the first click pays and then disables the button, and the
    // second click finds it disabled.
    claim_->onClick.bindings().push_back({claim_->handle(), "Button", "SetInteractable", Value{false}});
    claim_->Click();
    claim_->Click();
    EXPECT_EQ(P::carrots, 10);
}

TEST_F(MenuPanelsTest, LaterLaunchesOpenByTheHoursSinceTheBonusLastOpened) {
    struct Case {
        const char* name;
        // Counted from the first launch at kNow. 47 hours still continue the streak, giving 2,
        // while 48 already start it again at 1.
        std::int64_t hoursLater;
        const char* panel;
        int streak;
        const char* today;
        const char* tomorrow;
    };
    // The first day's bonus opened and was claimed at kNow, with a streak of 1.
    const std::vector<Case> cases = {
        {"within a day", 20, "GRP_main", 1, "scene text", "scene text"},
        {"the next day", 30, "dailyBonusMenu", 2, "20 carrots!", "30 carrots!"},
        {"a day and 23 hours", 47, "dailyBonusMenu", 2, "20 carrots!", "30 carrots!"},
        {"two days", 48, "dailyBonusMenu", 1, "10 carrots!", "20 carrots!"},
        {"more than two days", 50, "dailyBonusMenu", 1, "10 carrots!", "20 carrots!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_.Close();
        // Every case needs a true first start, so neither the store nor the static profile values
        // may carry over. The later check for exactly 10 carrots would catch a balance left from
        // the case before.
        ResetProfileStatics();
        PlayADay(kNow);
        // Stands in for the player's choice of controls, which leads to the bonus on a first
        // start.
        controller_->SetActive(false);
        bonus_->SetActive(true);
        Frames(1);
        panel_->GiveBonus();
        // 3.3 seconds, enough for the panel to close and the main group to open before the next
        // launch.
        Frames(100);
        ASSERT_EQ(P::carrots, 10);

        PlayADay(kNow.AddSeconds(c.hoursLater * kHour));
        EXPECT_EQ(OpenPanel(), c.panel);
        Frames(1);
        EXPECT_EQ(P::openedContinuousDays, c.streak);
        EXPECT_EQ(today_->text, c.today);
        EXPECT_EQ(tomorrow_->text, c.tomorrow);
    }
}

// Today's amount is ten times the streak, capped at 50, and tomorrow's is the same sum for one day
// more: a streak of 4 shows 40 and 50, a streak of 5 shows 50 twice.
TEST_F(MenuPanelsTest, TheBonusGrowsWithTheStreakUpToFifty) {
    struct Case {
        int streak;
        const char* today;
        const char* tomorrow;
        int pays;
    };
    const std::vector<Case> cases = {
        {1, "10 carrots!", "20 carrots!", 10}, {2, "20 carrots!", "30 carrots!", 20},
        {4, "40 carrots!", "50 carrots!", 40}, {5, "50 carrots!", "50 carrots!", 50},
        {9, "50 carrots!", "50 carrots!", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        store_.Close();
        ResetProfileStatics();
        keys::SetBool(keys::kFirstTimePlaying, false);
        store_.SetInt(keys::kOpenedContinuousDays, c.streak - 1);  // the load adds today
        // 25 hours ago counts as the day before, so the streak goes on: a stored 3 becomes 4 and
        // pays 40.
        store_.SetString(keys::kPlayDate, PlayedAgo(25 * kHour));
        PlayADay(kNow);
        ASSERT_EQ(OpenPanel(), "dailyBonusMenu");
        Frames(1);
        EXPECT_EQ(today_->text, c.today);
        EXPECT_EQ(today2_->text, c.today);
        EXPECT_EQ(tomorrow_->text, c.tomorrow);
        panel_->GiveBonus();
        EXPECT_EQ(P::carrots, c.pays);
    }
}

// Two hours is no new day, so the streak stays at 3 and neither the labels nor the play date are
// touched. The claim works from the streak, not from the labels, and so pays 30.
TEST_F(MenuPanelsTest, APanelOpenedWithoutANewDayWritesNothingButStillPays) {
    keys::SetBool(keys::kFirstTimePlaying, false);
    store_.SetInt(keys::kOpenedContinuousDays, 3);
    const std::string played = PlayedAgo(2 * kHour);
    store_.SetString(keys::kPlayDate, played);
    BuildMenu();
    ASSERT_EQ(OpenPanel(), "GRP_main");
    bonus_->SetActive(true);  // by other means
    Frames(1);
    EXPECT_EQ(today_->text, "scene text");
    EXPECT_EQ(tomorrow_->text, "scene text");
    EXPECT_EQ(store_.GetString(keys::kPlayDate), played);
    panel_->GiveBonus();
    EXPECT_EQ(P::carrots, 30);
}

TEST_F(MenuPanelsTest, LosingFocusKeepsTheBalance) {
    keys::SetBool(keys::kFirstTimePlaying, false);
    store_.SetString(keys::kPlayDate, PlayedAgo(kHour));
    BuildMenu();
    // Bypasses the store, so the key can appear there only if the focus handler saves it. Gaining
    // focus must leave it absent; losing focus writes the 77.
    P::carrots = 77;  // changed in memory only
    auto* menu = engine_.world().FindObjectOfType<scr_mainMenu>();
    menu->OnApplicationFocus(true);
    EXPECT_FALSE(store_.HasKey(keys::kCarrots));
    menu->OnApplicationFocus(false);
    EXPECT_EQ(store_.GetInt(keys::kCarrots), 77);
}

}  // namespace
}  // namespace qw::test
