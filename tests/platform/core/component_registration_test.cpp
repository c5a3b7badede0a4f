/*
 * Checks that the Registry finds component types by name and that what it hands out works on real
 * objects. The QW_COMPONENT blocks queue their registrations and RegisterQueued carries them out;
 * other cases call Registry::Type directly. Through a TypeInfo the tests then check, assign and
 * dump fields, call methods and follow base links. The registry is shared by the whole program, so
 * the test types carry names of their own.
 */
#include "platform/core/component_registration.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.hpp"

#include "menu/scr_controlManager.hpp"
#include "run/scr_sceneManager.hpp"

// Declared in this file, derived before base, the way two component files may be linked.
namespace qw::test {
class RegTestBase : public Component {
  public:
    int shared = 1;
    void Poke() { ++shared; }
};
class RegTestDerived : public RegTestBase {
    // hidden_ is private, and this is what lets the registration block outside the class name
    // &Self::hidden_.
    QW_REFLECTED;
    float hidden_ = 0.5f;

  public:
    static inline int counter = 3;
};
}  // namespace qw::test

// The type is found as "RegTestDerived", without its namespaces. The block stands before its
// base's on purpose, so the link cannot count on the base being known already.
QW_COMPONENT(qw::test::RegTestDerived, qw::test::RegTestBase) {
    type.Field("hidden", &Self::hidden_).QW_STATIC(counter);
}
QW_COMPONENT(qw::test::RegTestBase) {
    type.QW_FIELD(shared).QW_METHOD(Poke);
}

namespace qw::test {
namespace {

TEST(ComponentRegistration, NamesComeFromTheIdentifierAndBasesLinkInAnyOrder) {
    // Each case that needs the queued types calls this itself, since gtest may run a case alone or
    // in another order. Repeated calls must therefore do no harm.
    Registry::RegisterQueued();
    const TypeInfo* derived = Registry::Find("RegTestDerived");
    const TypeInfo* base = Registry::Find("RegTestBase");
    ASSERT_NE(derived, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(derived->IsA(*base));
    // The base's field and method reach the derived type although the base registered after it.
    ASSERT_NE(derived->field("shared"), nullptr);
    ASSERT_NE(derived->method("Poke"), nullptr);
    ASSERT_NE(derived->field("hidden"), nullptr);
    EXPECT_NE(Registry::FindStatic("RegTestDerived.counter"), nullptr);

    RegTestDerived c;
    // The method comes from the base's registration but runs on a derived object, taking shared
    // from 1 to 2.
    derived->method("Poke")->call(c, {});
    EXPECT_EQ(c.shared, 2);
    EXPECT_EQ(derived->field("hidden")->dump(c), 0.5f);
}

// Component as the second base: what a registration binds (member pointers, accessors) must reach
// the component's own bytes, not those of the base before it.
struct RegTestPadding {
    // Sits ahead of the Component part and pushes it away from the object's start. The known
    // values reveal a write that lands too low.
    double padding[3] = {1, 2, 3};
};
struct RegTestMixed : RegTestPadding, Component {
    float size = 1.0f;
    int level_ = 0;
    int level() const { return level_; }
    // The factor of ten tells the setter from a direct write: assigning 3 must leave 30.
    void SetLevel(int l) { level_ = l * 10; }
    void Scale(float f) { size *= f; }
};

TEST(ComponentRegistration, FieldsPropertiesAndMethodsReachTheirMembersBehindAnotherBase) {
    Registry::Type<RegTestMixed>("RegTestMixed")
        .Field("size", &RegTestMixed::size)
        .Property("level", &RegTestMixed::level, &RegTestMixed::SetLevel)
        .Method("Scale", &RegTestMixed::Scale);
    const TypeInfo* t = Registry::Find("RegTestMixed");
    ASSERT_NE(t, nullptr);
    RegTestMixed c;
    // This reference points past the padding, at the Component part. The accessors receive it and
    // have to find their way back to the whole object before they use a member pointer.
    Component& asComponent = c;
    const LoadContext none;

    t->field("size")->assign(asComponent, 4.0, none);
    EXPECT_EQ(c.size, 4.0f);
    EXPECT_EQ(t->field("size")->dump(asComponent), 4.0f);
    t->field("level")->assign(asComponent, 3, none);  // through the setter
    EXPECT_EQ(c.level_, 30);
    EXPECT_EQ(t->field("level")->dump(asComponent), 30);
    ASSERT_EQ(t->method("Scale")->arity, 1);
    EXPECT_EQ(t->method("Scale")->argType, "float");
    // Called by name with a boxed argument: 4.0 scaled by 0.5 gives 2.0.
    t->method("Scale")->call(asComponent, Value{0.5f});
    EXPECT_EQ(c.size, 2.0f);
    EXPECT_EQ(c.padding[0], 1);
    EXPECT_EQ(c.padding[1], 2);
    EXPECT_EQ(c.padding[2], 3);
    EXPECT_FALSE(t->field("size")->remap);  // a float holds no reference
}

TEST(ComponentRegistration, ARangeNarrowedTwiceAcceptsWhatBothAllow) {
    struct Ranged : Component {
        float size = 0;
    };
    // The second range narrows the first and does not replace it: the larger low end, 0, and the
    // smaller high end, 10. With only the second, -1 would pass; with only the first, 50 would.
    Registry::Type<Ranged>("RegTestRanged").Field("size", &Ranged::size).Range(0, 100).Range(-5, 10);
    const FieldInfo* f = Registry::Find("RegTestRanged")->field("size");
    ASSERT_NE(f, nullptr);
    const LoadContext none;
    const struct {
        json value;
        bool accepted;
    } cases[] = {{0, true}, {10, true}, {5.5, true}, {-1, false}, {10.5, false}, {50, false}, {"big", false}};
    // check returns a message on refusal and nothing on success, hence the negation. A value of
    // the wrong type, "big", is refused the same way.
    for (const auto& c : cases) EXPECT_EQ(!f->check(c.value, none), c.accepted) << c.value.dump();
    EXPECT_NE(f->check(50, none)->find("outside 0 to 10"), std::string::npos) << *f->check(50, none);
}

TEST(ComponentRegistration, ExplicitBaseLinksWhicheverSideRegistersFirst) {
    struct Early : Component {
        int depth = 0;
    };
    struct Late : Early {};
    // Names Early as a base before Early is registered, so the link has to be completed later,
    // when the next line adds it.
    Registry::Type<Late>("RegTestLate").Base<Early>();
    Registry::Type<Early>("RegTestEarly").Field("depth", &Early::depth);
    const TypeInfo* late = Registry::Find("RegTestLate");
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->IsA(*Registry::Find("RegTestEarly")));
    EXPECT_NE(late->field("depth"), nullptr);
}

TEST(ComponentRegistration, EngineAndGameTypesRegisterThemselves) {
    Registry::RegisterQueued();
    // Looked up by text alone, so the entries have to come from the components' own queued
    // registrations.
    for (const char* name : {"Rigidbody2D", "BoxCollider2D", "SpriteRenderer", "Renderer", "Camera", "Toggle",
                             "Text", "ParticleSystem", "AudioSource", "scr_player", "scr_platform",
                             "scr_playerProfile", "scr_controlManager", "scr_services", "scr_achievements"})
        EXPECT_NE(Registry::Find(name), nullptr) << name;
    EXPECT_TRUE(Registry::Find("BoxCollider2D")->IsA(*Registry::Find("Collider2D")));
    EXPECT_TRUE(Registry::Find("Toggle")->IsA(*Registry::Find("Selectable")));
}

// The lookups by type tag find what the casts find: a registered type, through a registered base,
// and a type never registered.
TEST(ComponentRegistration, LookupsByTagFindWhatTheCastsFind) {
    // Never given to the registry; a component of such a type must still be found by its own tag.
    struct Unregistered : Component {};
    Registry::RegisterQueued();
    World world;
    GameObject& o = world.CreateObject("o");
    auto* derived = o.AddComponent<RegTestDerived>();
    auto* loose = o.AddComponent<Unregistered>();
    GameObject& empty = world.CreateObject("empty");
    EXPECT_EQ(GetComponentByTag<RegTestDerived>(o), derived);
    EXPECT_EQ(GetComponentByTag<RegTestBase>(o), derived) << "through the registered base";
    EXPECT_EQ(GetComponentByTag<Unregistered>(o), loose);
    EXPECT_TRUE(IsComponentOf<Unregistered>(*loose));
    // Sharing Component as a base is not enough to count as a RegTestBase.
    EXPECT_FALSE(IsComponentOf<RegTestBase>(*loose));
    EXPECT_EQ(GetComponentByTag<RegTestDerived>(empty), nullptr);
    // A registered type that the object does not have gives null, not an error.
    EXPECT_EQ(GetComponentByTag<scr_sceneManager>(o), nullptr);
}

TEST(ComponentRegistration, GameEnumerationsDumpByNameAndReadNameOrNumber) {
    Registry::RegisterQueued();
    const StaticInfo* gameMode = Registry::FindStatic("scr_sceneManager.gameMode");
    const StaticInfo* control = Registry::FindStatic("scr_controlManager.currentController");
    ASSERT_NE(gameMode, nullptr);
    ASSERT_NE(control, nullptr);
    // These are program-wide statics that the cases below overwrite, so their values are noted
    // first.
    const mode modeBefore = scr_sceneManager::gameMode;
    const auto controlBefore = scr_controlManager::currentController;

    struct Case {
        const StaticInfo* target;
        json in;
        json dumped;
    };
    // A name or a number is accepted, but the value is dumped as a name: 4 reads back as "market",
    // 1 as "gamepad".
    const Case cases[] = {{gameMode, "ingame", "ingame"},
                          {gameMode, 4, "market"},
                          {control, "tilt", "tilt"},
                          {control, 1, "gamepad"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.dump());
        ASSERT_EQ(c.target->set(c.in), std::nullopt);
        EXPECT_EQ(c.target->get(), c.dumped);
    }
    // An unknown name, the number just past the accepted 4, a negative one and a fraction: each
    // must return an error.
    for (const json& bad : {json("flying"), json(5), json(-1), json(1.5)})
        EXPECT_NE(gameMode->set(bad), std::nullopt) << bad.dump();

    scr_sceneManager::gameMode = modeBefore;
    scr_controlManager::currentController = controlBefore;
}

}  // namespace
}  // namespace qw::test
