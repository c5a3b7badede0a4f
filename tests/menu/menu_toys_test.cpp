// The start of a run and the menu's toys: what they count, pay and report, and what a balance
// still being worked out changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_types.hpp"
#include "menu/scr_btn_start.hpp"
#include "menu/scr_calculatingCarrots.hpp"
#include "menu/scr_carrotMenu.hpp"
#include "menu/scr_chickenMenu.hpp"
#include "menu/scr_displayPlayerCarrots.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/ui/text.hpp"
#include "profile/profile_keys.hpp"
#include "profile/profile_test_support.hpp"
#include "services/ServiceIds.hpp"
#include "services/scr_achievements.hpp"
#include "services/scr_services.hpp"
#include "support/build_paths.hpp"
#include "support/fake_game_services.hpp"

namespace qw::test {
namespace {

using P = scr_playerProfile;
using Call = FakeGameServices::Call;

// Each test gets a fake game service that is bound, signed in and marked connected, an
// achievements component in the world, and a scene builder that notes the name of a requested
// scene in loaded_ in place of building it. The binding and the connected flag are global state,
// so TearDown has to undo both before the next test.
class MenuToysTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        app::RegisterAllTypes();
        // The expected ids in the tests are read from this same table, so it has to be loaded
        // before a test builds its expectations.
        ServiceIds::Load(std::filesystem::path(QW_ASSETS) / "config" / "services.json");
        ActiveGameServices::Bind(&fake_);
        fake_.SetSignedIn(true);
        scr_services::gameServiceConnected = true;
        engine_.world().CreateObject("GameManager").AddComponent<scr_achievements>();
        engine_.sceneBuilder = [this](Engine&, const std::string& name) { loaded_.push_back(name); };
    }
    void TearDown() override {
        // The service is bound by address and fake_ is a member of the fixture, so the binding is
        // dropped before the fake is destroyed.
        ActiveGameServices::Bind(nullptr);
        scr_services::gameServiceConnected = false;
        ProfileTest::TearDown();
    }

    // Steps the engine at 30 frames a second: 30 frames make one second of game time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.Frame(1.0 / 30.0);
    }

    // The achievement ids of the calls of one kind, in order.
    std::vector<std::string> Ids(Call call) const {
        std::vector<std::string> ids;
        for (const auto& r : fake_.CallsOf(call)) ids.push_back(r.id);
        return ids;
    }

    // Puts a carrot at height y. The body goes on before the carrot component, so it is already
    // there when that component arrives.
    scr_carrotMenu* MakeCarrot(float y) {
        GameObject& o = engine_.world().CreateObject("carrot");
        o.transform().SetPosition({0, y, 0});
        o.AddComponent<Rigidbody2D>();
        return o.AddComponent<scr_carrotMenu>();
    }

    FakeGameServices fake_;
    std::vector<std::string> loaded_;
};

// One call to UpdateTimesPlayed has to count the run, clear the counters of a single run and ask
// for the game scene, while leaving the longer-lived counters alone.
TEST_F(MenuToysTest, RunStartCountsTheRunClearsTheRunCountersAndLoadsTheRun) {
    P::counter_gamesPlayed = 0;
    // The counters start at 7, not 0, so that a cleared counter can be told from one that was left
    // alone.
    for (int* counter :
         {&P::counter_rocksBroken, &P::counter_cloudWalker, &P::counter_kangaroosRidden,
          &P::counter_chickensStomped, &P::counter_turtlesStomped, &P::counter_ingameCarrotsCollected,
          &P::counter_maxSpeedReached, &P::counter_owlFlights, &P::counter_pinches, &P::counter_carrotsTapped,
          &P::counter_gamesContinued})
        *counter = 7;
    auto* start = engine_.world().CreateObject("btn_start").AddComponent<scr_btn_start>();
    start->UpdateTimesPlayed();
    EXPECT_EQ(P::counter_gamesPlayed, 1);
    for (int counter : {P::counter_rocksBroken, P::counter_cloudWalker, P::counter_kangaroosRidden,
                        P::counter_chickensStomped, P::counter_turtlesStomped,
                        P::counter_ingameCarrotsCollected, P::counter_maxSpeedReached})
        EXPECT_EQ(counter, 0);
    // Not the run's own: left as they were.
    for (int counter :
         {P::counter_owlFlights, P::counter_pinches, P::counter_carrotsTapped, P::counter_gamesContinued})
        EXPECT_EQ(counter, 7);
    // The load is looked for after a frame has run, not straight after the call.
    Frames(1);
    EXPECT_EQ(loaded_, std::vector<std::string>{"sc_inGame"});
}

// Plays 51 runs in a row, one more than the last threshold, so the runs between and after the
// thresholds are also shown to send the four steps and nothing else.
TEST_F(MenuToysTest, RunStartSendsTheFourStepsThenTheUnlockOfThatManyRuns) {
    auto* start = engine_.world().CreateObject("btn_start").AddComponent<scr_btn_start>();
    const std::vector<std::string> steps = {
        ServiceIds::achievement_100th_game_anniversary, ServiceIds::achievement_noob_no_more,
        ServiceIds::achievement_experienced_player, ServiceIds::achievement_pro_hopper};
    struct Unlock {
        int run;
        const std::string& id;
    };
    const std::vector<Unlock> unlocks = {{1, ServiceIds::achievement_first_game},
                                         {3, ServiceIds::achievement_warming_up},
                                         {10, ServiceIds::achievement_persistent},
                                         {20, ServiceIds::achievement_never_give_up},
                                         {50, ServiceIds::achievement_help_im_addicted}};
    // Index of the next unlock still to come. One index is enough because the list is sorted by
    // run and each entry is used once.
    std::size_t next = 0;
    for (int run = 1; run <= 51; ++run) {
        SCOPED_TRACE(run);
        fake_.ClearCalls();
        start->UpdateTimesPlayed();
        std::vector<std::string> expected = steps;
        // On run 3, next is 1 and unlocks[1].run is 3, so an unlock is expected; on run 4, next is
        // 2 and waits for run 10. On run 51, next equals the size, and the first test keeps the
        // list from being read past its end.
        const bool unlocks_now = next < unlocks.size() && unlocks[next].run == run;
        // The steps come first, then the unlock.
        std::vector<std::string> sent;
        for (const auto& r : fake_.Calls()) sent.push_back(r.id);
        // Moves next on only after unlocks_now has been worked out, since that value is needed
        // again for the report count below.
        if (unlocks_now) expected.push_back(unlocks[next++].id);
        EXPECT_EQ(sent, expected);
        // The comparison above covers ids and order but not the kind of call; these two check that
        // the steps are increments and the unlock a progress report.
        EXPECT_EQ(Ids(Call::IncrementAchievement), steps);
        EXPECT_EQ(fake_.Count(Call::ReportProgress), unlocks_now ? 1u : 0u);
    }
    // A restart of the application counts again from one: "First Game" once more.
    P::counter_gamesPlayed = 0;
    fake_.ClearCalls();
    start->UpdateTimesPlayed();
    EXPECT_EQ(Ids(Call::ReportProgress), std::vector<std::string>{ServiceIds::achievement_first_game});
}

// A negative balance means it is still being worked out: the carrot then bursts like any other,
// but pays nothing, raises no event and reports nothing.
TEST_F(MenuToysTest, ATappedCarrotPaysOneOnlyWhileTheBalanceIsKnown) {
    // The balance before and after the tap, how often the tapped event is heard, and how many
    // calls reach the game service.
    struct Case {
        int balance;
        int after;
        int raised;
        std::size_t reports;
    };
    // The paying cases come first, so the last balance they store is 42. The negative cases that
    // follow must leave that stored value alone, which the final check relies on.
    const std::vector<Case> cases = {{0, 1, 1, 2}, {41, 42, 1, 2}, {-1, -1, 0, 0}, {-5, -5, 0, 0}};
    GameObject& burst = engine_.world().CreateObject("ptcl_carrot");
    // The burst is a template for copies, so it is kept switched off itself.
    burst.SetActive(false);
    struct Listener : Component {
        int heard = 0;
        void Heard() { ++heard; }
    };
    auto* listener = engine_.world().CreateObject("counter").AddComponent<Listener>();
    // The event is static and outlives this test, so the listener is removed again below, before
    // its world goes away.
    scr_carrotMenu::OnCarrotTapped.Add(listener, &Listener::Heard);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        P::carrots = c.balance;
        listener->heard = 0;
        fake_.ClearCalls();
        scr_carrotMenu* carrot = MakeCarrot(10);
        carrot->ptcl_carrot = &burst;
        // Taken before the tap: the reference turns false once the object is destroyed, whereas
        // the raw carrot pointer cannot tell.
        Ref<GameObject> alive(&carrot->gameObject());
        // Gives the new carrot its first frame before it is tapped.
        Frames(1);
        carrot->CarrotTapped();
        Frames(1);
        EXPECT_EQ(P::carrots, c.after);
        EXPECT_EQ(listener->heard, c.raised);
        EXPECT_EQ(fake_.Calls().size(), c.reports);
        // A tap in the menu pays through the balance and leaves this counter at 0, even in the
        // cases that pay.
        EXPECT_EQ(P::counter_carrotsTapped, 0);
        EXPECT_FALSE(alive);  // burst in every case
    }
    scr_carrotMenu::OnCarrotTapped.Remove(listener, &Listener::Heard);
    EXPECT_EQ(store_.GetInt(ProfileKeys::kCarrots), 42);
}

// The limit is the height of the object named carrotDestroyer, here -20: a carrot at -19 stays and
// one at -21 goes.
TEST_F(MenuToysTest, AFlyingCarrotGoesWhenItFallsBelowTheDestroyer) {
    engine_.world().CreateObject("carrotDestroyer").transform().SetPosition({0, -20, 0});
    scr_carrotMenu* carrot = MakeCarrot(-19);
    Ref<GameObject> alive(&carrot->gameObject());
    Frames(1);
    EXPECT_TRUE(alive);
    carrot->transform().SetPosition({0, -21, 0});
    Frames(2);
    EXPECT_FALSE(alive);
}

// Two readings of the balance differ on purpose. The start group is hidden for exactly -1, while
// the counter reads "calculating" for any of the negative balances tried, so -5 shows both the
// start and that word.
TEST_F(MenuToysTest, TheCalculatingStateHidesTheStartOnlyForMinusOne) {
    World& world = engine_.world();
    GameObject& start = world.CreateObject("GRP_start");
    GameObject& calculating = world.CreateObject("lbl_calculating");
    calculating.SetActive(false);
    auto* state = world.CreateObject("calc").AddComponent<scr_calculatingCarrots>();
    state->GRP_start = &start;
    state->lbl_calculating = &calculating;
    auto* label = world.CreateObject("lbl_carrots").AddComponent<Text>();
    label->gameObject().AddComponent<scr_displayPlayerCarrots>();
    struct Case {
        int balance;
        bool startShown;
        const char* counter;
    };
    // The order makes the state change back and forth: -5 has to bring the start back after -1,
    // and the second -1 has to hide it again.
    for (const Case& c : std::vector<Case>{{-1, false, "calculating"},
                                           {-5, true, "calculating"},
                                           {-1, false, "calculating"},
                                           {0, true, "x0"},
                                           {125, true, "x125"}}) {
        SCOPED_TRACE(c.balance);
        P::carrots = c.balance;
        Frames(1);
        EXPECT_EQ(start.activeSelf(), c.startShown);
        EXPECT_EQ(calculating.activeSelf(), !c.startShown);
        EXPECT_EQ(label->text, c.counter);
    }
}

// The effect is copied for each of three events, unless the counter belongs to the market or has
// no effect set; the last case also shows that an unset effect is tolerated.
TEST_F(MenuToysTest, TheCounterPlaysItsEffectForEachArrivalExceptInTheMarket) {
    World& world = engine_.world();
    GameObject& fx = world.CreateObject("fx");
    fx.SetActive(false);
    struct Case {
        const char* name;
        bool withEffect;
        bool shop;
        std::size_t effectsPerEvent;
    };
    for (const Case& c : std::vector<Case>{{"menu counter", true, false, 1},
                                           {"market counter", true, true, 0},
                                           {"no effect set", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        GameObject& plate = world.CreateObject("plate");
        // The label sits under a plate of its own so that the copies, which appear beside it, can
        // be counted as children of the plate. With one effect per event that makes 1 + 3 * 1 = 4,
        // otherwise 1.
        GameObject& label = world.CreateObject("lbl_carrots", &plate);
        label.AddComponent<Text>();
        auto* counter = label.AddComponent<scr_displayPlayerCarrots>();
        if (c.withEffect) counter->prtcl_FX = &fx;
        counter->carrotShopFlag = c.shop;
        Frames(1);
        for (Event* e :
             {&GameEvents::CarrotCollected, &GameEvents::OnCarrotTapped, &GameEvents::OnCarrotDailyBonus})
            e->Raise();
        // The label itself and one copy of the effect per event, beside it under the parent.
        EXPECT_EQ(plate.children().size(), 1 + 3 * c.effectsPerEvent);
        Destroy(plate);
        Frames(1);
        // Gone with its scene: the events reach nothing of it any more.
        for (Event* e :
             {&GameEvents::CarrotCollected, &GameEvents::OnCarrotTapped, &GameEvents::OnCarrotDailyBonus})
            e->Raise();
    }
}

// A pinch is counted and reported when it ends, not when the chicken is tapped, and taps during it
// have no effect.
TEST_F(MenuToysTest, APinchLastsASecondAndCountsOnceWhenItEnds) {
    GameObject& chicken = engine_.world().CreateObject("chicken");
    auto* menuChicken = chicken.AddComponent<scr_chickenMenu>();
    GameObject& prize = engine_.world().CreateObject("prize");
    prize.SetActive(false);
    menuChicken->carrot = &prize;
    // A known balance, so that the first pinch may report.
    P::carrots = 3;
    Frames(1);
    menuChicken->ChickenTapped();
    EXPECT_EQ(chicken.children().size(), 1u);  // the carrot pops out of the chicken
    Frames(10);
    // This tap comes a third of a second into the pinch. Had it started the second over, only 25
    // frames, about 0.83 s, would have passed at the next count, and that count would still be 0.
    menuChicken->ChickenTapped();  // still pinched: ignored
    EXPECT_EQ(chicken.children().size(), 1u);
    EXPECT_EQ(P::counter_pinches, 0);
    // 10 + 25 = 35 frames, about 1.17 s since the first tap, which is past the one second.
    Frames(25);
    EXPECT_EQ(P::counter_pinches, 1);
    EXPECT_EQ(Ids(Call::IncrementAchievement),
              std::vector<std::string>{ServiceIds::achievement_leave_the_poor_chicken_alone});
    EXPECT_EQ(Ids(Call::ReportProgress), std::vector<std::string>{ServiceIds::achievement_chicken_pinch});

    // While the balance is unknown the pinch counts but reports nothing.
    P::carrots = -1;
    // Drops the calls of the first pinch, so that an empty list speaks for the second alone.
    fake_.ClearCalls();
    menuChicken->ChickenTapped();
    Frames(35);
    EXPECT_EQ(P::counter_pinches, 2);
    EXPECT_TRUE(fake_.Calls().empty());
}

}  // namespace
}  // namespace qw::test
