/*
 * Drives a world through creation, activation, frames, scene loads and destruction, and checks the
 * order in which components receive their hooks. Probes append "label:Hook" lines to one shared
 * journal, which the tests filter and compare with an expected list. The fixture empties the
 * journal before a test starts, and a test that cares about a later phase clears it again after
 * its setup. Other cases cover lookup by type, copying of templates and the clock that decides how
 * many fixed steps a frame holds.
 */
#include <gtest/gtest.h>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "probe.hpp"

namespace qw::test {
namespace {

using Lifecycle = ProbeTest;

// Each case builds a small hierarchy, does one thing and names the hooks it expects, in order.
struct Case {
    const char* name;
    std::function<void(World&)> act;
    Lines expected;
};

// The label is set after AddComponent returns, so a hook that runs during the call still sees the
// default "?". On a template or an inactive object no hook runs yet, and the label is in place in
// time.
Probe& Add(GameObject& o, const std::string& label) {
    auto* p = o.AddComponent<Probe>();
    p->label = label;
    return *p;
}

// An active scene object whose probe is labelled before it wakes.
Probe& Spawn(World& w, const std::string& label) {
    GameObject& o = w.CreateObject(label);
    // Holding the object inactive delays Awake until the label is set; otherwise the journal would
    // show "?:Awake".
    o.SetActive(false);
    Probe& p = Add(o, label);
    o.SetActive(true);
    return p;
}

TEST_F(Lifecycle, HookOrderTable) {
    const std::vector<Case> cases = {
        {"created active: Awake then OnEnable, parent before child",
         [](World& w) {
             // Adding probes to a template runs no hooks, so the lines in the journal come from
             // the copy. A whole object finishes Awake and OnEnable before its child begins.
             GameObject& root = w.CreateTemplate("T");
             Add(root, "a1");
             Add(root, "a2");
             GameObject& child = w.CreateTemplate("C", &root);
             Add(child, "c");
             w.Instantiate(root);
         },
         {"a1:Awake", "a2:Awake", "a1:OnEnable", "a2:OnEnable", "c:Awake", "c:OnEnable"}},
        {"created inactive runs nothing until activated, then Awake once",
         [](World& w) {
             GameObject& root = w.CreateTemplate("T");
             // The copy takes over the inactive state, which is why Instantiate writes nothing
             // ahead of the "--" marker. The second activation brings OnEnable again but no second
             // Awake.
             root.SetActive(false);
             Add(root, "x");
             GameObject& copy = w.Instantiate(root);
             Journal().push_back("--");
             copy.SetActive(true);
             copy.SetActive(false);
             copy.SetActive(true);
         },
         {"--", "x:Awake", "x:OnEnable", "x:OnDisable", "x:OnEnable"}},
        {"activating a parent skips its inactive child",
         [](World& w) {
             GameObject& root = w.CreateTemplate("T");
             root.SetActive(false);
             Add(root, "p");
             GameObject& child = w.CreateTemplate("C", &root);
             child.SetActive(false);
             Add(child, "c");
             GameObject& copy = w.Instantiate(root);
             copy.SetActive(true);
             Journal().push_back("--");
             // The child is taken from the copy, since activating the template's own child would
             // wake nothing. Its Awake was held back until this moment, although its parent woke
             // earlier.
             copy.children()[0]->SetActive(true);
         },
         {"p:Awake", "p:OnEnable", "--", "c:Awake", "c:OnEnable"}},
        {"deactivation disables the object, then its descendants",
         [](World& w) {
             GameObject& root = w.CreateTemplate("T");
             Add(root, "p");
             GameObject& child = w.CreateTemplate("C", &root);
             Add(child, "c");
             GameObject& copy = w.Instantiate(root);
             Journal().clear();
             copy.SetActive(false);
         },
         {"p:OnDisable", "c:OnDisable"}},
        {"deactivation inside Awake takes effect at once",
         [](World& w) {
             GameObject& root = w.CreateTemplate("T");
             Probe& a = Add(root, "a");
             // The action gets the probe it runs on, so it switches off the copy and not the
             // template. It takes effect before the object is finished: a gets no OnEnable, and b,
             // next on the same object, gets not even Awake.
             a.onAwake = [](Probe& p) { p.gameObject().SetActive(false); };
             Add(root, "b");
             w.Instantiate(root);
         },
         {"a:Awake"}},
    };
    for (const auto& c : cases) {
        Journal().clear();
        c.act(world);
        Lines got;
        // Filter would drop the "--" markers, so the three hooks are picked out by hand here.
        for (const auto& e : Journal())
            if (e == "--" || e.find(":Awake") != std::string::npos ||
                e.find(":OnEnable") != std::string::npos || e.find(":OnDisable") != std::string::npos)
                got.push_back(e);
        EXPECT_EQ(got, c.expected) << c.name;
        // The cases share one world, so the copies are removed and flushed before the next case.
        // The hooks this causes come after the comparison, and the clear at the top of the loop
        // discards them.
        world.DestroyAllSceneObjects();
        world.FlushDestroyed();
    }
}

TEST_F(Lifecycle, StartRunsOnceBeforeFirstUpdateAndCopiesStartInTheNextPass) {
    GameObject& tmpl = world.CreateTemplate("T");
    Add(tmpl, "spawned");
    Probe& a = Spawn(world, "a");
    bool spawned = false;
    a.onUpdate = [&](Probe&) {
        // Without the flag the second frame would make another copy, whose Awake would show up in
        // the expected list.
        if (!spawned) {
            spawned = true;
            world.Instantiate(tmpl);
        }
    };
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    // The copy made in Update starts at the next pass, the following frame's first fixed step.
    EXPECT_EQ(Filter({"Start", "Update", "Awake"}), (Lines{"a:Awake", "a:Start", "a:Update", "spawned:Awake",
                                                           "spawned:Start", "a:Update", "spawned:Update"}));
    // Awake and OnEnable fill places 0 and 1, so Start at 2 and FixedUpdate at 3 show that Start
    // came directly before the copy's first fixed step.
    Lines spawnedHooks;
    for (const auto& e : Journal())
        if (e.rfind("spawned:", 0) == 0) spawnedHooks.push_back(e);
    EXPECT_EQ(spawnedHooks[2], "spawned:Start");
    EXPECT_EQ(spawnedHooks[3], "spawned:FixedUpdate");
}

TEST_F(Lifecycle, SceneLoadWakesEverythingBeforeAnyStart) {
    // The builder ignores the scene name, so both loads create "one" and "two" and the same labels
    // appear for the old scene and the new one.
    engine.sceneBuilder = [](Engine& e, const std::string&) {
        for (const char* n : {"one", "two"}) Spawn(e.world(), n);
    };
    engine.LoadSceneNow("first");
    engine.Frame(kFrame);
    EXPECT_EQ(Filter({"Awake", "OnEnable", "Start"}),
              (Lines{"one:Awake", "one:OnEnable", "two:Awake", "two:OnEnable", "one:Start", "two:Start"}));

    // A deferred load tears the old scene down at the end of the frame.
    Journal().clear();
    // The request only notes the load; the frame carries it out. Both old objects get OnDisable
    // and OnDestroy before the new ones wake, so two scenes do not overlap.
    engine.RequestSceneLoad("second");
    engine.Frame(kFrame);
    const Lines got = Filter({"OnDisable", "OnDestroy", "Awake"});
    EXPECT_EQ(got, (Lines{"one:OnDisable", "one:OnDestroy", "two:OnDisable", "two:OnDestroy", "one:Awake",
                          "two:Awake"}));
}

TEST_F(Lifecycle, LoadRequestedDuringTeardownIsIgnored) {
    int builds = 0;
    std::vector<std::string> names;
    engine.sceneBuilder = [&](Engine& e, const std::string& name) {
        ++builds;
        names.push_back(name);
        GameObject& o = e.world().CreateObject("o");
        Probe& p = Add(o, name);
        // Tearing down scene "a" to make room for "b" runs this hook in the middle of a load, and
        // its request must not replace or follow "b".
        p.onDestroy = [](Probe&) { SceneManager::LoadScene("fromDestroy"); };
    };
    engine.LoadSceneNow("a");
    engine.RequestSceneLoad("b");
    engine.Frame(kFrame);
    // A request kept from the teardown would be carried out in this second frame and add
    // "fromDestroy" to the names.
    engine.Frame(kFrame);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndStopsHooksAtOnce) {
    GameObject& a = world.CreateObject("A");
    Probe& pa = Add(a, "a");
    GameObject& b = world.CreateObject("B");
    Add(b, "b");
    GameObject& child = world.CreateObject("child", &b);
    Add(child, "bc");
    // a was created first, so its Update runs before b's turn in the same frame. Destroy stops b's
    // and its child's Update at once, while their OnDisable and OnDestroy still follow in that
    // frame, finished for the parent before the child.
    pa.onUpdate = [&](Probe&) { world.Destroy(b); };
    Ref<GameObject> rb = &b;
    Ref<GameObject> rchild = &child;
    engine.Frame(kFrame);
    // b was destroyed by a's Update, which ran first: b received no Update.
    EXPECT_EQ(Filter({"Update", "OnDestroy", "OnDisable"}),
              (Lines{"a:Update", "b:OnDisable", "b:OnDestroy", "bc:OnDisable", "bc:OnDestroy"}));
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rchild);
    // A Ref to a released object tests as false, and using it throws instead of reaching freed
    // memory.
    EXPECT_THROW(rb->SetActive(true), std::logic_error);
}

// Only LateUpdate of its own; and one that has every hook through the probe it derives from.
class LateOnly : public Component {
  public:
    std::string label = "?";
    void LateUpdate() override { Journal().push_back(label + ":LateUpdate"); }
};
class DerivedProbe : public Probe {};

TEST_F(Lifecycle, StepsKeepCreationOrderThroughDestroysAndReusedSlots) {
    Registry::Type<LateOnly>("LateOnly");
    Registry::Type<DerivedProbe>("DerivedProbe").Base<Probe>();
    // LateOnly has no Awake that could write the label, so it may be set on an active object.
    auto late = [&](const std::string& label) {
        GameObject& o = world.CreateObject(label);
        o.AddComponent<LateOnly>()->label = label;
        return &o;
    };
    auto derived = [&](const std::string& label) {
        GameObject& o = world.CreateObject(label);
        o.SetActive(false);
        o.AddComponent<DerivedProbe>()->label = label;
        o.SetActive(true);
        return &o;
    };
    GameObject& a = Spawn(world, "a").gameObject();
    GameObject& b = Spawn(world, "b").gameObject();
    late("c");
    GameObject* d = derived("d");
    // With b gone, d moves from third to second among the Updates and from fourth to third among
    // the LateUpdates, because c has LateUpdate alone. Destroying d next therefore needs its new
    // place in each list, not the one it was created with.
    world.Destroy(b);
    engine.Frame(kFrame);
    // The holes b left are closed; d, now at another place in every list, goes next.
    world.Destroy(*d);
    engine.Frame(kFrame);
    Spawn(world, "e");  // takes a freed slot, yet comes last
    late("f");
    Journal().clear();
    engine.Frame(kFrame);
    // Order follows creation and not slot number: e comes after c although it was given a freed
    // slot. All Updates run before the first LateUpdate.
    EXPECT_EQ(Filter({"Update", "LateUpdate"}), (Lines{"a:Update", "e:Update", "a:LateUpdate", "c:LateUpdate",
                                                       "e:LateUpdate", "f:LateUpdate"}));
    // Removing the very first entry shifts all the others, which must keep their order.
    world.Destroy(a);
    engine.Frame(kFrame);
    Journal().clear();
    engine.Frame(kFrame);
    EXPECT_EQ(Filter({"Update", "LateUpdate"}),
              (Lines{"e:Update", "c:LateUpdate", "e:LateUpdate", "f:LateUpdate"}));
}

// DerivedProbe overrides nothing itself, so a check that looks for hooks in the class alone would
// leave it out. One frame of 1/30 s holds a single fixed step of 0.02 s, hence one FixedUpdate.
TEST_F(Lifecycle, DerivedHooksAreStepped) {
    Registry::Type<DerivedProbe>("DerivedProbe").Base<Probe>();
    GameObject& o = world.CreateObject("d");
    o.SetActive(false);
    o.AddComponent<DerivedProbe>()->label = "d";
    o.SetActive(true);
    engine.Frame(kFrame);
    EXPECT_EQ(Filter({"Update", "LateUpdate", "FixedUpdate"}),
              (Lines{"d:FixedUpdate", "d:Update", "d:LateUpdate"}));
}

// A lookup made every frame keeps its answer, yet sees a newcomer after a miss, drops an object
// that is going at once and never hands back a released one.
TEST_F(Lifecycle, TypeLookupFollowsComponentsComingAndGoing) {
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    Probe& first = Spawn(world, "first");
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &first);
    // Asked twice, so that a remembered answer is tested as well as a fresh search.
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &first);
    world.Destroy(first.gameObject());
    // The object is not released until the frame below, yet the lookup must already pass it over.
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    engine.Frame(kFrame);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    Probe& second = Spawn(world, "second");  // may reuse the first one's slot
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &second);
    GameObject& holder = world.CreateObject("holder");
    auto* added = holder.AddComponent<DerivedProbe>();
    // What remains is a DerivedProbe, so a lookup by the base type has to find derived components
    // too.
    world.Destroy(second.gameObject());
    EXPECT_EQ(world.FindObjectOfType<Probe>(), added);
    {
        Engine other;  // another world answers for itself
        EXPECT_EQ(other.world().FindObjectOfType<Probe>(), nullptr);
    }
    // Neither the miss in the other world nor the end of that engine may disturb the answer kept
    // for this one.
    EXPECT_EQ(world.FindObjectOfType<Probe>(), added);
}

TEST_F(Lifecycle, CopyRemapsReferencesInsideTheCopyAndKeepsOthers) {
    GameObject& outside = world.CreateObject("Outside");
    GameObject& tmpl = world.CreateTemplate("T");
    GameObject& tchild = world.CreateTemplate("Child", &tmpl);
    Probe& p = Add(tmpl, "p");
    // This target lies inside the template and must become the copy's own child. The one set on q
    // points outside and must stay as it is; a plain value such as pings is carried over.
    p.target = &tchild;
    Probe& q = Add(tchild, "q");
    q.target = &outside;
    q.pings = 7;
    GameObject& copy = world.Instantiate(tmpl, {3, 4, 0}, Quaternion::identity());
    auto* cp = copy.GetComponent<Probe>();
    auto* cq = copy.children()[0]->GetComponent<Probe>();
    EXPECT_EQ(cp->target.get(), copy.children()[0]);
    EXPECT_EQ(cq->target.get(), &outside);
    EXPECT_EQ(cq->pings, 7);
    EXPECT_EQ(copy.transform().position(), (Vector3{3, 4, 0}));
    EXPECT_FALSE(tmpl.activeInHierarchy());
}

TEST_F(Lifecycle, FixedStepsFollowTheAccumulator) {
    GameObject& o = world.CreateObject("o");
    Add(o, "p");
    struct Row {
        double frame;
        float scale;
        int steps;
    };
    // Steps are frame time times scale, divided by 0.02 and rounded down: 0.1 gives 5, and 0.1 at
    // half speed gives 0.05, so 2. A frame of 1.0 counts as a third of a second, which holds 16.
    for (const Row& r :
         {Row{0.1, 1, 5}, Row{0.1, 0, 0}, Row{0.02, 1, 1}, Row{1.0, 1, 16}, Row{0.1, 0.5f, 2}}) {
        // What a row leaves over would count towards the next. The 1.0 row leaves about 0.013,
        // which would lift the last row from 0.05 to 0.063 and give 3 steps instead of 2.
        Time::state().accumulator = 0;
        Time::SetTimeScale(r.scale);
        Journal().clear();
        engine.Frame(r.frame);
        EXPECT_EQ(static_cast<int>(Filter({"FixedUpdate"}).size()), r.steps)
            << "frame " << r.frame << " scale " << r.scale;
    }
}

TEST_F(Lifecycle, HeadlessFramesDoNotDriftOverAnHour) {
    for (int i = 0; i < 108000; ++i) engine.Frame(kFrame);
    // 108000 frames of 1/30 s make 3600 s. Neighbouring floats are about 0.00024 apart there, so
    // this tolerance demands a clock kept in double. Fixed time may trail by up to one step, which
    // the next line allows for.
    EXPECT_NEAR(Time::timeAsDouble(), 3600.0, 1e-6);
    EXPECT_NEAR(Time::state().fixedTime, 3600.0, 0.02 + 1e-6);
}

TEST_F(Lifecycle, TimeReadingsInsideFixedStep) {
    GameObject& o = world.CreateObject("o");
    struct Reader : Component {
        // The -1 would show that a hook did not run. Inside FixedUpdate deltaTime reads as the
        // step length, and inside Update as the length of the frame.
        float fixedDt = -1, updateDt = -1;
        void FixedUpdate() override { fixedDt = Time::deltaTime(); }
        void Update() override { updateDt = Time::deltaTime(); }
    };
    auto* r = o.AddComponent<Reader>();
    engine.Frame(0.05);
    EXPECT_FLOAT_EQ(r->fixedDt, 0.02f);
    EXPECT_FLOAT_EQ(r->updateDt, 0.05f);
    engine.Frame(5.0);  // a long stall counts as a third of a second
    EXPECT_FLOAT_EQ(r->updateDt, 1.0f / 3.0f);
}

TEST_F(Lifecycle, FocusReachesActiveComponentsAtTheNextFrame) {
    GameObject& o = world.CreateObject("o");
    Add(o, "on");
    GameObject& off = world.CreateObject("off");
    Add(off, "off");
    off.SetActive(false);
    // Queued focus changes wait for the next frame, so the journal must still be empty after this
    // call. The "0" in Focus0 stands for false.
    engine.QueueFocus(false);
    EXPECT_TRUE(Filter({"Focus0"}).empty());
    engine.Frame(kFrame);
    EXPECT_EQ(Filter({"Focus0"}), (Lines{"on:Focus0"}));
}

}  // namespace
}  // namespace qw::test
