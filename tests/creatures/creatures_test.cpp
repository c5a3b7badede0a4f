// Carrots, chickens, turtles and the ride pickups in a run world without a scene file.
#include <gtest/gtest.h>

#include "platform/render/text_mesh.hpp"

#include <filesystem>
#include <string>

#include "creatures/scr_carrot.hpp"
#include "creatures/scr_chicken.hpp"
#include "creatures/scr_kangarooPowerUp.hpp"
#include "creatures/scr_minHeight.hpp"
#include "creatures/scr_owlPowerUp.hpp"
#include "creatures/scr_turtle.hpp"
#include "platform/core/world.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/system/prefs_store.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/run_world.hpp"
#include "support/killed_child.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using P = scr_playerProfile;

// The profile counters and the events are static and outlive a test, so the constructor resets
// those used here before anything is spawned. Without that, counts and handlers of an earlier test
// would leak into the next.
class Creatures : public run_test::RunWorld {
  protected:
    Creatures() {
        P::carrots = 0;
        P::counter_ingameCarrotsCollected = 0;
        P::counter_chickensStomped = 0;
        P::counter_turtlesStomped = 0;
        GameEvents::CarrotCollected.Clear();
        GameEvents::OnKangarooActivated.Clear();
        GameEvents::OnOwlActivated.Clear();
        bunny = &SpawnBunny();
        bunny->gameObject().SetLayer(9);
        gauge = &Add<scr_speedometer>("speedometer");
        Frames(1);
    }
    GameObject& Other(int layer) {
        GameObject& o = world.CreateObject("other");
        o.SetLayer(layer);
        return o;
    }

    scr_player* bunny = nullptr;
    scr_speedometer* gauge = nullptr;
};

// A global because the handler takes no arguments and two events may share it; each test that
// listens sets it to zero first.
int g_raised = 0;
struct Listener : Component {
    void Heard() { ++g_raised; }
};

TEST_F(Creatures, ACarrotIsTakenOnlyByTheBunnysLayersAndThenGone) {
    struct Case {
        int layer;
        bool taken;
    } const cases[] = {{9, true}, {12, true}, {8, false}, {10, false}, {4, false}, {0, false}};
    for (const Case& c : cases) {
        scr_carrot& carrot = Add<scr_carrot>("carrot");
        const int before = P::carrots;
        // The handler is called directly, so the outcome depends on the other object's layer alone
        // and not on colliders or physics steps.
        carrot.OnTriggerEnter2D(Other(c.layer));
        Frames(1);
        EXPECT_EQ(P::carrots, before + (c.taken ? 1 : 0)) << c.layer;
        EXPECT_EQ(world.Find("carrot") == nullptr, c.taken) << c.layer;
        // A carrot that was not taken has to go, or the next row's search by name would find it.
        if (GameObject* left = world.Find("carrot")) Destroy(*left);
        Frames(1);
    }
    // Two of the six rows, layers 9 and 12, take their carrot.
    EXPECT_EQ(P::counter_ingameCarrotsCollected, 2);
}

TEST_F(Creatures, EveryCarrotRaisesTheEventOnce) {
    Listener& l = Add<Listener>("listener");
    GameEvents::CarrotCollected.Add(&l, &Listener::Heard);
    g_raised = 0;
    for (int i = 0; i < 3; ++i) Add<scr_carrot>("carrot").OnTriggerEnter2D(bunny->gameObject());
    EXPECT_EQ(g_raised, 3);
    EXPECT_EQ(P::counter_ingameCarrotsCollected, 3);
}

TEST_F(Creatures, TutorialLabelsShowBelowFiveHundredMetres) {
    struct Case {
        int score;
        bool shown;
    } const cases[] = {{0, true}, {499, true}, {500, false}, {1200, false}};
    for (const Case& c : cases) {
        bunny->score = c.score;
        GameObject& holder = world.CreateObject("holder");
        // The holder stays off while it is put together, so the carrot is first enabled after its
        // label has been assigned. Enabling is the moment under test.
        holder.SetActive(false);
        GameObject& label = world.CreateObject("label", &holder);
        label.SetActive(false);  // hidden by an earlier enabling
        auto* words = world.CreateObject("text", &label).AddComponent<TextMesh>();
        auto* shadow = world.CreateObject("shadow", &words->gameObject()).AddComponent<TextMesh>();
        auto* carrot = holder.AddComponent<scr_carrot>();
        carrot->lbl_tutorial = label.ref();
        holder.SetActive(true);
        EXPECT_EQ(label.activeSelf(), c.shown) << c.score;
        // The words and their shadow keep inside the view and clear of the displays at its top.
        EXPECT_TRUE(words->viewFit.on && shadow->viewFit.on) << c.score;
        EXPECT_GT(shadow->viewFit.interfaceTop, 0);
        Destroy(holder);
        Frames(1);
    }
}

TEST_F(Creatures, AChickenSpringsByLevelAndCountsEveryStomp) {
    scr_chicken& chicken = Add<scr_chicken>("chicken");
    Frames(1);
    // Level 4 gives a spring of 38, and 64 once the super chicken is on, as in the rules' own
    // table.
    gauge->speedLvl = 4;
    chicken.OnCollisionEnter2D(bunny->gameObject());
    EXPECT_FLOAT_EQ(bunny->chickenHop, 38);
    EXPECT_TRUE(bunny->grounded);
    EXPECT_EQ(bunny->hopState, playerState::resetting);
    bunny->pUpActivated[static_cast<std::size_t>(productID::superChicken)] = true;
    chicken.OnCollisionEnter2D(bunny->gameObject());
    EXPECT_FLOAT_EQ(bunny->chickenHop, 64);
    EXPECT_EQ(P::counter_chickensStomped, 2);
}

TEST_F(Creatures, ATurtleSlowsOncePerActivationAndBouncesAlways) {
    GameObject& o = world.CreateObject("turtle");
    auto* turtle = o.AddComponent<scr_turtle>();
    Frames(1);
    // The first stomp takes level 5 to 4, the second leaves it alone, and one after the turtle has
    // been switched off and on takes it to 3.
    gauge->speedLvl = 5;
    bunny->speedLvlSteps = 7;
    turtle->OnCollisionEnter2D(Other(8));  // not the bunny: a bounce, nothing more
    EXPECT_EQ(gauge->speedLvl, 5);
    EXPECT_EQ(P::counter_turtlesStomped, 0);
    turtle->OnCollisionEnter2D(bunny->gameObject());
    EXPECT_EQ(gauge->speedLvl, 4);
    EXPECT_EQ(bunny->speedLvlSteps, 0);
    EXPECT_FLOAT_EQ(bunny->speedLaunchY, 66);  // the level-4 launch
    // Moved off resetting so that the check below shows the second stomp bouncing by itself, not a
    // state left over from the first.
    bunny->hopState = playerState::hopping;
    turtle->OnCollisionEnter2D(bunny->gameObject());
    EXPECT_EQ(bunny->hopState, playerState::resetting);
    EXPECT_EQ(gauge->speedLvl, 4);
    // A stomp on a used-up turtle bounces but is not counted.
    EXPECT_EQ(P::counter_turtlesStomped, 1);
    o.SetActive(false);
    o.SetActive(true);  // back with its platform
    // Switching the object back on is what clears the flag.
    EXPECT_FALSE(turtle->deactivated);
    turtle->OnCollisionEnter2D(bunny->gameObject());
    EXPECT_EQ(gauge->speedLvl, 3);
    EXPECT_EQ(P::counter_turtlesStomped, 2);
}

TEST_F(Creatures, APickupBroughtBackWithItsPlatformWorksAgain) {
    Listener& l = Add<Listener>("listener");
    GameEvents::OnKangarooActivated.Add(&l, &Listener::Heard);
    GameEvents::OnOwlActivated.Add(&l, &Listener::Heard);
    g_raised = 0;
    GameObject& platform = world.CreateObject("platform");
    GameObject& k = world.CreateObject("kangaroo", &platform);
    auto* kangaroo = k.AddComponent<scr_kangarooPowerUp>();
    GameObject& w = world.CreateObject("owl", &platform);
    auto* owl = w.AddComponent<scr_owlPowerUp>();
    // Layer 10 is not the bunny's, so the pickup must stay.
    kangaroo->OnTriggerEnter2D(Other(10));
    EXPECT_TRUE(k.activeSelf());
    for (int round = 0; round < 2; ++round) {
        kangaroo->OnTriggerEnter2D(bunny->gameObject());
        // Put back to 9 so that the 12 checked below has to come from the owl pickup.
        bunny->gameObject().SetLayer(9);
        owl->OnTriggerEnter2D(bunny->gameObject());
        EXPECT_EQ(bunny->gameObject().layer(), 12);  // up through the platforms
        EXPECT_FALSE(k.activeSelf());
        EXPECT_FALSE(w.activeSelf());
        // Stands in for the platform coming back: each pickup switched itself off when taken and
        // has to work again once switched on.
        k.SetActive(true);
        w.SetActive(true);
    }
    // Two rounds with two pickups each.
    EXPECT_EQ(g_raised, 4);
}

TEST_F(Creatures, MinHeightKeepsItsObjectOffBelowItsHeight) {
    struct Case {
        int score;
        bool on;
    } const cases[] = {{0, false}, {49, false}, {50, true}, {400, true}};
    for (const Case& c : cases) {
        bunny->score = c.score;
        GameObject& o = world.CreateObject("gated");
        // Off until minScore is set, so that switching it on makes the height check run against
        // 50. The limit itself counts as high enough: 49 stays off, 50 stays on.
        o.SetActive(false);
        o.AddComponent<scr_minHeight>()->minScore = 50;
        o.SetActive(true);
        EXPECT_EQ(o.activeSelf(), c.on) << c.score;
        Destroy(o);
        Frames(1);
    }
}

TEST_F(Creatures, ACollectedCarrotSurvivesAKilledProcess) {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qw-carrot-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / "prefs.sqlite";
    ASSERT_EQ(RunInKilledChild([&] {
                  PreferencesStore store;
                  if (!store.Open(file)) return;
                  PlayerPrefs::Bind(&store);
                  P::carrots = 41;
                  Add<scr_carrot>("carrot").OnTriggerEnter2D(bunny->gameObject());
                  // The process ends without destructors or a closing save, so the new count must
                  // already be in the file when the trigger handler returns.
                  KillThisProcess();
              }),
              "");
    {
        // A new store on the same file reads what reached the disk. The fallback of 0 keeps a
        // missing key apart from the expected 41 + 1.
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt(std::string(ProfileKeys::kCarrots), 0), 42);
    }
    // Leaves no store bound for the tests that follow.
    PlayerPrefs::Bind(nullptr);
    // With an error code remove_all does not throw, so a failed cleanup cannot fail the test.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace qw::test
