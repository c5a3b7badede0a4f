/*
 * Writes small scenes and prefabs into a temporary asset folder, loads them through a real engine
 * and checks what was built or which error came out. Each test writes its files, calls Open to
 * make an engine and loader on that folder, then loads a scene by name. Good scenes are checked
 * through the objects found by path and the journal of hooks. Bad ones must throw a single
 * ConfigError, whose text is searched for the place and kind of each fault.
 */
#include "platform/engine/scene_loader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/config_error.hpp"
#include "platform/core/probe.hpp"
#include "platform/engine/engine.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

// A throwaway asset folder with the files a case writes into it.
class AssetDir {
  public:
    AssetDir() {
        // The process id separates test processes and the counter separates folders within one
        // process, so two AssetDir objects never share a path.
        root_ = fs::temp_directory_path() /
                ("qw_scene_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::remove_all(root_);
        for (const char* d : {"scenes", "prefabs", "sprites"}) fs::create_directories(root_ / d);
        // The one sprite that exists, so a reference to sprite:dot resolves while sprite:nope is
        // reported as missing.
        Write("sprites/dot.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
    }
    ~AssetDir() { fs::remove_all(root_); }
    // The folder part of rel must already exist, because a stream does not create folders. The
    // temporary stream closes at the end of the statement, so the text is on file before a load
    // reads it.
    void Write(const std::string& rel, const std::string& text) const { std::ofstream(root_ / rel) << text; }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
    static inline int counter_ = 0;
};

// Holds the kinds of field that Probe lacks: an asset, a reference to a component instead of an
// object, a list of references, a colour and a vector.
class SpriteHolder : public Component {
  public:
    struct Tag {
        // The same word stands before the colon in scene references such as sprite:dot and in the
        // missing sprite message.
        static constexpr const char* kind = "sprite";
    };
    AssetRef<Tag> sprite;
    Ref<Probe> probe;
    std::vector<Ref<GameObject>> list;
    Color tint;
    Vector3 offset;
    static void Register() {
        // These strings are the keys the scene text uses and the names error messages quote, as in
        // SpriteHolder.probe; renaming one breaks the JSON in the tests below.
        Registry::Type<SpriteHolder>("SpriteHolder")
            .Field("sprite", &SpriteHolder::sprite)
            .Field("probe", &SpriteHolder::probe)
            .Field("list", &SpriteHolder::list)
            .Field("tint", &SpriteHolder::tint)
            .Field("offset", &SpriteHolder::offset);
    }
};

class Loading : public ::testing::Test {
  protected:
    void SetUp() override {
        Probe::Register();
        SpriteHolder::Register();
        // The journal is a static shared by the whole process, so entries of earlier tests would
        // otherwise show up in this one.
        Journal().clear();
    }
    // Members are destroyed in reverse order: loader, engine, then the folder they were reading
    // from.
    AssetDir dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SceneLoader> loader;
    // Kept apart from SetUp so that a test can write its files first.
    void Open() {
        EngineOptions o;
        o.assets = dir.root();
        engine = std::make_unique<Engine>(o);
        loader = std::make_unique<SceneLoader>(*engine);
        SceneLoader::Install(*engine, *loader);
    }
};

TEST_F(Loading, BuildsObjectsFieldsReferencesAndPrefabsThenWakesInOrder) {
    dir.Write("prefabs/crate.json",
              R"({"name": "Crate", "layer": 8, "components": [{"type": "Probe", "label": "crate"}],
        "children": [{"name": "Lid", "components": [{"type": "Probe", "label": "lid", "target": "@Crate"}]}]})");
    // The references point both forward and into prefabs. Box names its own child Lid, which
    // exists only once the prefab is expanded, and the list holds an object, a prefab and a null.
    dir.Write("scenes/main.json", R"({"objects": [
        {"name": "Canvas", "position": [1, 2], "rotation": 90, "scale": 2, "children": [
            {"name": "Dialog", "active": false, "components": [{"type": "Probe", "label": "dialog"}]}]},
        {"name": "Holder", "tag": "Player", "components": [{"type": "SpriteHolder", "sprite": "sprite:dot",
            "probe": "@Canvas/Dialog", "list": ["@Canvas", "prefab:crate", null], "tint": "#ff000080",
            "offset": [0, 1, -2]}]},
        {"prefab": "crate", "name": "Box", "position": [5, 0],
         "components": [{"type": "Probe", "label": "box", "target": "@Box/Lid"}]}
    ]})");
    Open();
    engine->LoadSceneNow("main");
    World& w = engine->world();
    GameObject* dialog = w.FindByPath("Canvas/Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->activeSelf());
    auto* holder = w.FindByPath("Holder")->GetComponent<SpriteHolder>();
    EXPECT_EQ(holder->sprite.name, "dot");
    // The text names an object, but the field wants a Probe, so the loader has to look up the
    // component on that object.
    EXPECT_EQ(holder->probe.get(), dialog->GetComponent<Probe>());
    // The null keeps its place in the list instead of being skipped.
    ASSERT_EQ(holder->list.size(), 3u);
    EXPECT_EQ(holder->list[0].get(), w.FindByPath("Canvas"));
    // A prefab reference yields the template itself, not a copy placed in the scene.
    EXPECT_TRUE(holder->list[1]->isTemplate());
    EXPECT_FALSE(holder->list[2]);
    // The last two hex digits of #ff000080 are the alpha: 80 is 128 of 255.
    EXPECT_FLOAT_EQ(holder->tint.a, 128.0f / 255.0f);
    EXPECT_EQ(w.FindByPath("Holder")->tag, "Player");
    GameObject* box = w.FindByPath("Box");
    // The scene entry gives no layer, so the prefab's 8 stands.
    EXPECT_EQ(box->layer(), 8);
    EXPECT_EQ(box->GetComponent<Probe>()->label, "box");  // override merged into the prefab's probe
    EXPECT_EQ(box->GetComponent<Probe>()->target.get(), w.FindByPath("Box/Lid"));
    // Inside the prefab the target is written @Crate, yet this instance is called Box: the
    // reference follows the prefab's root, not its name in the scene.
    EXPECT_EQ(w.FindByPath("Box/Lid")->GetComponent<Probe>()->target.get(), box);
    EXPECT_EQ(w.FindByPath("Canvas")->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_NEAR(w.FindByPath("Canvas")->transform().eulerZ(), 90.0f, 1e-4);
    // Inactive dialog never woke; the rest woke before any Start.
    engine->Frame(1.0 / 30);
    // The first label is box even in Awake, not the prefab's crate, so overrides are in place
    // before an object wakes.
    EXPECT_EQ(Filter({"Awake", "Start"}),
              (std::vector<std::string>{"box:Awake", "lid:Awake", "box:Start", "lid:Start"}));
}

struct BadCase {
    const char* what;
    const char* scene;
    const char* expect;  // every part must be in the one message
};

TEST_F(Loading, EveryKindOfErrorNamesFileObjectAndField) {
    const std::vector<BadCase> cases = {
        {"malformed JSON", "{\"objects\": [\n {\"name\": \"A\",,}\n]}", "bad.json: malformed JSON at line 2"},
        {"unknown type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "bad.json: object \"A/B\": component \"Nope\": unknown component type"},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "lable": "x"}]}]})",
         "bad.json: object \"A\": field \"Probe.lable\": unknown field"},
        {"wrong value type",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "pings": "three"}]}]})",
         "bad.json: object \"A\": field \"Probe.pings\": expected a whole number"},
        {"unresolved reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@Nowhere"}]}]})",
         "bad.json: object \"A\": field \"Probe.target\": unresolved reference @Nowhere"},
        {"component missing on target",
         R"({"objects": [{"name": "A"}, {"name": "H", "components": [{"type": "SpriteHolder", "probe": "@A"}]}]})",
         "bad.json: object \"H\": field \"SpriteHolder.probe\": @A has no Probe"},
        {"missing asset",
         R"({"objects": [{"name": "A", "components": [{"type": "SpriteHolder", "sprite": "sprite:nope"}]}]})",
         "bad.json: object \"A\": field \"SpriteHolder.sprite\": missing sprite nope"},
        {"missing prefab",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "prefab:ghost"}]}]})",
         "bad.json: object \"A\": field \"Probe.target\": missing prefab ghost"},
        {"bad object field", R"({"objects": [{"name": "A", "layer": 40}]})",
         "bad.json: object \"A\": field \"layer\": expected a layer number"},
        {"unknown object field", R"({"objects": [{"name": "A", "colour": 1}]})",
         "bad.json: object \"A\": field \"colour\": unknown field"},
        {"instance of a missing prefab", R"({"objects": [{"prefab": "ghost"}]})",
         "field \"prefab\": missing prefab ghost"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file and gets a new engine and loader, so no objects carry
        // over into the count below.
        dir.Write("scenes/bad.json", c.scene);
        Open();
        try {
            engine->LoadSceneNow("bad");
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_EQ(engine->world().objectCount(), 0u) << c.what << ": a scene with errors builds nothing";
        loader.reset();
        engine.reset();
    }
}

TEST_F(Loading, AllErrorsOfAFileAreReportedTogether) {
    dir.Write(
        "scenes/bad.json",
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "pings": true, "target": "@X"}]}]})");
    Open();
    try {
        engine->LoadSceneNow("bad");
        FAIL();
    } catch (const ConfigError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("Probe.pings"), std::string::npos);
        EXPECT_NE(m.find("Probe.target"), std::string::npos);
    }
}

TEST_F(Loading, APrefabThatContainsItselfIsAnErrorNotARecursion) {
    // The prefab lists itself as a child, so expanding it without a check would never end.
    dir.Write("prefabs/loop.json", R"({"name": "L", "children": [{"prefab": "loop"}]})");
    dir.Write("scenes/main.json", R"({"objects": [{"prefab": "loop"}]})");
    Open();
    EXPECT_THROW(engine->LoadSceneNow("main"), ConfigError);
}

// A loader fed arbitrary input (the fuzz target) bounds its work with a lower limit on the objects a
// file expands to; the count includes every copy a prefab makes.
TEST_F(Loading, AFileThatExpandsPastTheObjectLimitIsRefused) {
    // One pair expands to three objects, the root and its two children, so the four in the scene
    // make 12. A limit of 11 must refuse the file and a limit of 12 must accept it: the limit
    // itself is still allowed.
    dir.Write("prefabs/pair.json", R"({"name": "P", "children": [{"name": "a"}, {"name": "b"}]})");
    dir.Write(
        "scenes/main.json",
        R"({"objects": [{"prefab": "pair"}, {"prefab": "pair"}, {"prefab": "pair"}, {"prefab": "pair"}]})");
    struct Case {
        std::size_t limit;
        bool loads;
    };
    for (const Case& c : {Case{11, false}, Case{12, true}, Case{SceneLoader::kDefaultObjectLimit, true}}) {
        SCOPED_TRACE(c.limit);
        Open();
        // The limit belongs to the loader and Open makes a new one, so it is set again after each
        // Open.
        loader->SetObjectLimit(c.limit);
        if (c.loads) {
            EXPECT_NO_THROW(engine->LoadSceneNow("main"));
            continue;
        }
        try {
            engine->LoadSceneNow("main");
            ADD_FAILURE() << "loaded";
        } catch (const ConfigError& e) {
            // The 11 is the limit of the only refusing case; another refusing case would need its
            // own number here.
            EXPECT_NE(std::string(e.what()).find("more than 11 objects once its prefabs are expanded"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace qw::test
