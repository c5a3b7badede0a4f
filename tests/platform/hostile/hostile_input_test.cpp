// Hostile files and values: each loader answers every one with its own error naming the file (and
// object and field), short, and nothing crashes, recurses without end or converts out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "app/register_types.hpp"
#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/synth_parse.hpp"
#include "platform/automation/script.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "shared/game_types.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

// n must not be negative: the cast would turn it into a huge size and reserve would throw.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
// Nested("[", "1", "]", 3) gives [[[1]]].
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int n) {
    return Repeat(open, n) + inner + Repeat(close, n);
}

// Holds a prefab reference in a field, the way effect templates are held.
class HostileHolder : public Component {
  public:
    // A value such as "prefab:b" here lets one prefab refer to another without containing it.
    Ref<GameObject> other;
    int count = 0;
    // SetUp runs this for every test, and the prefab cycle test calls SetUp once more per case, so
    // registering the type repeatedly has to work.
    static void Register() {
        Registry::Type<HostileHolder>("HostileHolder")
            .Field("other", &HostileHolder::other)
            .Field("count", &HostileHolder::count);
    }
};

// The loaders as the game calls them; each throws the error type its exit code comes from.
enum class Loader { Script, Scene, Prefab, Config, Sound };
const char* NameOf(Loader l) {
    switch (l) {
        case Loader::Script:
            return "script";
        case Loader::Scene:
            return "scene";
        case Loader::Prefab:
            return "prefab";
        case Loader::Config:
            return "config";
        case Loader::Sound:
            return "sound";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can still
    // warn about an enumerator that was left out.
    return "?";
}

class HostileFiles : public ::testing::Test {
  protected:
    // Can be called again within a test: existing folders are accepted, and the new engine and
    // loader start with an empty world and no prefabs from before.
    void SetUp() override {
        app::RegisterAllTypes();
        HostileHolder::Register();
        for (const char* d : {"scenes", "prefabs", "config", "audio"})
            fs::create_directories(dir_.path() / d);
        EngineOptions o;
        o.assets = dir_.path();
        engine_ = std::make_unique<Engine>(o);
        loader_ = std::make_unique<SceneLoader>(*engine_);
        SceneLoader::Install(*engine_, *loader_);
    }

    // Writes the text where the loader reads it, loads it and returns the error; empty when it loaded.
    // A runtime_error of another kind, or a crash, fails the case.
    std::string Load(Loader l, const std::string& text, std::string* file = nullptr) {
        // Scripts share the audio folder with sounds. That does no harm, since Script::Load gets
        // the full path and the sound parser gets the text.
        const char* sub = l == Loader::Scene    ? "scenes"
                          : l == Loader::Prefab ? "prefabs"
                          : l == Loader::Config ? "config"
                                                : "audio";
        const fs::path path = dir_.path() / sub / "hostile.json";
        dir_.Write(std::string(sub) + "/hostile.json", text);
        // Set before the load, so the caller has the path to compare with when the load throws.
        if (file) *file = path.string();
        try {
            switch (l) {
                case Loader::Script:
                    (void)Script::Load(path);
                    break;
                case Loader::Scene:
                    loader_->LoadSceneFile(path);
                    break;
                case Loader::Prefab:
                    // Every text for this loader goes under the same name, so a prefab that failed
                    // must not be remembered, or the next text would get an old answer.
                    loader_->Prefab("hostile");
                    break;
                case Loader::Config:
                    (void)ProjectSettings::Load(path);
                    break;
                case Loader::Sound:
                    (void)ParseClipDefinitions(text, path.string());
                    break;
            }
        } catch (const UsageError& e) {
            // Handlers are tried from the top, so the two specific types stand before
            // runtime_error, which would otherwise take whatever derives from it. Each one also
            // checks that the error came from a loader allowed to throw it.
            EXPECT_EQ(l, Loader::Script) << "a usage error from the " << NameOf(l) << " loader: " << e.what();
            return e.what();
        } catch (const ConfigError& e) {
            EXPECT_NE(l, Loader::Script) << e.what();
            return e.what();
        } catch (const std::runtime_error& e) {
            // Only the sound parser may throw a plain runtime_error. An exception outside that
            // family is not caught here and fails the test.
            EXPECT_EQ(l, Loader::Sound) << "a bare error from the " << NameOf(l) << " loader: " << e.what();
            return e.what();
        }
        // An empty string means that the text was accepted, so the callers compare err.empty()
        // with what they expect.
        return {};
    }

    TempDir dir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneLoader> loader_;
};

// The tests that go through all loaders use this list, so a new enumerator is not covered until it
// is added here as well as to NameOf.
const Loader kAllLoaders[] = {Loader::Script, Loader::Scene, Loader::Prefab, Loader::Config, Loader::Sound};

TEST_F(HostileFiles, EveryJsonErrorNamesTheFileAndWhereInIt) {
    struct Case {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {"{\"steps\": [1e400]}", "line 1, column 12: number overflow"},  // too large for a double
        {"{\"a\": -1e400}", "line 1, column 7: number overflow"},
        {"{\"a\": [1, 2,\n  ]}", "line 2, column 3"},
        {"", "line 1, column 1"},
        {"{\"a\": \"unterminated", "line 1"},
        {"{} trailing", "line 1, column"},
    };
    // Every loader gets every text, 30 loads in all. Most texts fit no loader's format, so this
    // also shows that broken syntax is reported before the content is judged.
    for (Loader l : kAllLoaders)
        for (const Case& c : cases) {
            std::string file;
            const std::string err = Load(l, c.text, &file);
            EXPECT_NE(err.find(file + ": malformed JSON at " + c.what), std::string::npos)
                << NameOf(l) << " / " << c.text << ": " << err;
            EXPECT_LT(err.size(), 400u) << err;
        }
}

TEST_F(HostileFiles, NestingPastTheLimitIsAnErrorOfEachLoader) {
    const int deep = 100000;  // deep enough to overflow any recursion
    // Plain arrays first, then depth hidden where each format allows free values or children. In
    // the objects case every round opens two levels, an object and its children array, so the 128
    // are passed within 64 rounds.
    const std::string cases[] = {
        Nested("[", "1", "]", deep),
        "{\"steps\": [{\"frame\": 1, \"set\": {\"static\": " + Nested("[", "0", "]", deep) +
            ", \"value\": 1}}]}",
        "{\"objects\": [" + Nested("{\"name\": \"a\", \"children\": [", "{}", "]}", deep) + "]}",
        "{\"sounds\": {\"s\": " + Nested("{\"a\": ", "1", "}", deep) + "}}",
    };
    for (Loader l : kAllLoaders)
        for (const std::string& text : cases) {
            std::string file;
            const std::string err = Load(l, text, &file);
            EXPECT_NE(err.find(file + ": malformed JSON at line 1"), std::string::npos)
                << NameOf(l) << ": " << err;
            EXPECT_NE(err.find("nested deeper than 128 levels"), std::string::npos) << err;
            // The inputs run to hundreds of thousands of characters, so the message cannot be
            // quoting them.
            EXPECT_LT(err.size(), 300u);
        }
    // Within the limit is fine for the reader.
    EXPECT_NO_THROW(ParseJson(Nested("[", "1", "]", kMaxJsonDepth), "ok.json"));
}

TEST_F(HostileFiles, PrefabCyclesAreNamedShortly) {
    // Builds a prefab that leads to another in one of two ways: as a child, which is built into
    // it, or through the holder's field, which only refers to it. prefab("A", "b", true) gives
    // {"name": "A", "children": [{"prefab": "b"}]}.
    auto prefab = [](const std::string& name, const std::string& other, bool asChild) {
        const std::string ref = "{\"prefab\": \"" + other + "\"}";
        return "{\"name\": \"" + name + "\", " +
               (asChild ? "\"children\": [" + ref + "]"
                        : "\"components\": [{\"type\": \"HostileHolder\", \"other\": \"prefab:" + other +
                              "\"}]") +
               "}";
    };
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        const char* cycle;
    };
    // The wording follows the way the cycle closes: "refers to itself" through a field, "contains
    // itself" through a child.
    const Case cases[] = {
        {{{"a", prefab("A", "a", false)}}, "a -> a"},
        {{{"a", prefab("A", "b", false)}, {"b", prefab("B", "a", false)}}, "a -> b -> a"},
        // b is built into a as its child, so the chain of prefabs being built is a, c.
        {{{"a", prefab("A", "b", true)}, {"b", prefab("B", "c", false)}, {"c", prefab("C", "a", false)}},
         "prefab a -> c -> a refers to itself"},
        {{{"a", prefab("A", "a", true)}}, "prefab a -> a contains itself"},
    };
    for (const Case& c : cases) {
        // A fresh loader, because "a" has another text in each case. Files of earlier cases stay
        // on disk, but every case writes all the prefabs that its own chain reaches.
        SetUp();
        for (const auto& [name, text] : c.files) dir_.Write("prefabs/" + name + ".json", text);
        // The scene enters every chain at prefab a, so each expected cycle starts there.
        const std::string scene =
            "{\"objects\": [{\"name\": \"S\", \"components\": [{\"type\": \"HostileHolder\", \"other\": "
            "\"prefab:a\"}]}]}";
        std::string file;
        const std::string err = Load(Loader::Scene, scene, &file);
        EXPECT_NE(err.find(c.cycle), std::string::npos) << err;
        // The scene's own file must be named too, although the cycle lies wholly in the prefabs.
        EXPECT_NE(err.find(file), std::string::npos) << err;
        EXPECT_LT(err.size(), 2000u) << err;
        // A load that fails half-way must leave no object behind in the world.
        EXPECT_TRUE(engine_->world().roots().empty());
    }
}

TEST_F(HostileFiles, ErrorsInsideAPrefabNameThePrefabFile) {
    // 1e12 is far past the largest int, 2147483647, so the fault lies in the prefab while the
    // scene itself is well formed.
    dir_.Write("prefabs/p.json",
               "{\"name\": \"P\", \"components\": [{\"type\": \"HostileHolder\", \"count\": 1e12}]}");
    std::string file;
    const std::string err =
        Load(Loader::Scene, "{\"objects\": [{\"name\": \"I\", \"prefab\": \"p\"}]}", &file);
    // Both places are expected: the scene's file and object "I", where the load began, and the
    // prefab file, where the bad value stands.
    EXPECT_NE(err.find(file + ": object \"I\": field \"HostileHolder.count\""), std::string::npos) << err;
    EXPECT_NE(err.find("(in prefab " + (dir_.path() / "prefabs" / "p.json").string() + ")"),
              std::string::npos)
        << err;
}

// Every kind of number a field or static takes, at and past the ends of what it can hold.
TEST_F(HostileFiles, NumbersOutsideWhatTheirFieldHoldsAreRefused) {
    struct Case {
        const char* type;  // a component type, or "static"
        const char* field;
        const char* value;
        bool ok;
    };
    // Some values fit their type and are refused by the field's own limit: 1e30 is a valid float,
    // and 2000000000 is a valid int for maxParticles. Others sit at an exact edge, such as
    // 2147483647 against 2147483648, or game mode 4 against 5. 4.0 counts as a whole number, 4.5
    // does not.
    const Case cases[] = {
        {"HostileHolder", "count", "2147483647", true},
        {"HostileHolder", "count", "2147483648", false},
        {"HostileHolder", "count", "-2147483649", false},
        {"HostileHolder", "count", "18446744073709551615", false},
        {"HostileHolder", "count", "1e300", false},  // a huge double converts to no integer
        {"HostileHolder", "count", "4.0", true},
        {"HostileHolder", "count", "4.5", false},
        {"static", "scr_playerProfile.carrots", "4294967296", false},
        {"static", "scr_playerProfile.carrots", "24", true},
        {"static", "scr_sceneManager.gameMode", "5", false},
        {"static", "scr_sceneManager.gameMode", "-1", false},
        {"static", "scr_sceneManager.gameMode", "4", true},
        {"static", "scr_sceneManager.currentSeason", "4", false},
        {"static", "scr_sceneManager.currentSeason", "\"winter\"", true},
        {"Camera", "cullingMask", "-1", true},  // every layer
        {"Camera", "cullingMask", "4294967296", false},
        {"Rigidbody2D", "gravityScale", "1e30", false},
        {"Rigidbody2D", "gravityScale", "-3.5", true},
        {"Rigidbody2D", "velocity", "[0, 1e300]", false},
        {"BoxCollider2D", "size", "[1e30, 1]", false},
        {"BoxCollider2D", "size", "[6, 0.5]", true},
        {"BoxCollider2D", "size", "[-1, 1]", false},
        {"CircleCollider2D", "radius", "1e9", false},
        {"ParticleSystem", "maxParticles", "2000000000", false},
        {"ParticleSystem", "maxParticles", "500", true},
        {"SpriteRenderer", "color", "[1, 1, 1e39]", false},
        {"Text", "alignment", "9", false},
        {"Text", "alignment", "\"MiddleRight\"", true},
        // One entry for each season, no more and no fewer.
        {"scr_seasonSprite", "seasonSprite", "[\"sprite:a\", \"sprite:b\", \"sprite:c\"]", false},
        {"scr_weatherManager", "currentWeather", "[null, null, null, null]", true},
        {"scr_weatherManager", "currentWeather", "[null, null, null, null, null]", false},
    };
    const LoadContext none;
    for (const Case& c : cases) {
        const json v = json::parse(c.value);
        std::optional<std::string> err;
        // Made into a string because type is a char pointer, and == on two pointers would compare
        // addresses and not text.
        if (std::string(c.type) == "static") {
            const StaticInfo* s = Registry::FindStatic(c.field);
            ASSERT_TRUE(s) << c.field;
            // Statics outlive the test, so the old value is kept and put back below, whether or
            // not the new one was taken.
            const json before = s->get();
            err = s->set(v);
            if (err) {
                EXPECT_EQ(s->get(), before) << c.field;  // a refused value leaves it as it was
            }
            s->set(before);
        } else {
            const TypeInfo* t = Registry::Find(c.type);
            ASSERT_TRUE(t) << c.type;
            const FieldInfo* f = t->field(c.field);
            // The type's own field wins; its bases are searched only while none has been found.
            // This lets a case name an inherited field under the component that has it.
            for (const TypeInfo* b : t->bases)
                if (!f) f = b->field(c.field);
            ASSERT_TRUE(f) << c.type << "." << c.field;
            // Only judges the value, so no component has to be made.
            err = f->check(v, none);
        }
        // No error text means accepted, so !err has to equal ok.
        EXPECT_EQ(!err, c.ok) << c.type << "." << c.field << " = " << c.value << (err ? ": " + *err : "");
    }
}

TEST_F(HostileFiles, ProjectStepAndScaleStayWhereAFrameCanEnd) {
    struct Case {
        const char* text;
        bool ok;
    };
    // 1e-300 is above zero, so a mere test for a positive step would let it in; at 1e-7, one
    // sixtieth of a second would take some 167,000 steps. 4294967299 is 2^32 + 3 and would become
    // layer 3 if cut to 32 bits.
    const Case cases[] = {
        {"{\"fixedStep\": 0.02}", true},
        {"{\"fixedStep\": 1e-300}", false},
        {"{\"fixedStep\": 1e-7}", false},
        {"{\"fixedStep\": 5}", false},
        {"{\"pixelsPerUnit\": 1e39}", false},
        {"{\"ignoreCollisions\": [[4294967299, 1]]}", false},
        {"{\"layers\": {\"99999999999\": \"x\"}}", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Load(Loader::Config, c.text).empty(), c.ok) << c.text;
}

TEST_F(HostileFiles, ScriptedNumbersAndArgumentsStayInRange) {
    struct Case {
        std::string step;
        bool ok;
    };
    // The touch id 4294967296 is 2^32, which would turn into the ordinary id 0 if cut to 32 bits.
    // The 100 nested arrays stay under the reader's 128 levels even with the four around them, so
    // here the script's own check has to refuse them, and briefly.
    const Case cases[] = {
        {"{\"frame\": 18446744073709551615, \"focus\": true}", false},
        {"{\"frame\": 1, \"tilt\": [0, 0, 1e39]}", false},
        {"{\"frame\": 1, \"touch\": {\"id\": 4294967296, \"phase\": \"began\", \"pos\": [0, 0]}}", false},
        {"{\"frame\": 1, \"touch\": {\"id\": 0, \"phase\": \"began\", \"pos\": [1e300, 0]}}", false},
        {"{\"frame\": 1, \"set\": {\"static\": " + std::string(Nested("[", "0", "]", 100)) +
             ", \"value\": 1}}",
         false},
        {"{\"frame\": 1, \"axis\": 0.5}", true},
    };
    for (const Case& c : cases) {
        // Each step is wrapped as the only one of a script, so an error can come from no other.
        const std::string err = Load(Loader::Script, std::string("{\"steps\": [") + c.step + "]}");
        EXPECT_EQ(err.empty(), c.ok) << c.step << ": " << err;
        EXPECT_LT(err.size(), 300u) << err;
    }
    // from clamps where parse refuses: a float of 1e30 becomes the largest int, because casting it
    // directly is undefined in C++.
    EXPECT_EQ(ValueTraits<int>::from(Value{1e30f}), std::numeric_limits<int>::max());
    EXPECT_EQ(ValueTraits<int>::from(Value{-1e30f}), std::numeric_limits<int>::min());
    // 2^32 does not fit an int, and parse answers with an empty result instead of a clamped one.
    EXPECT_FALSE(ValueTraits<int>::parse(json::parse("4294967296")));
    EXPECT_FALSE(ValueTraits<float>::parse(json::parse("1e300")));
    // An enum takes no number outside its values, but does take a value's name.
    EXPECT_FALSE(ValueTraits<mode>::parse(json::parse("9")));
    EXPECT_TRUE(ValueTraits<mode>::parse(json::parse("\"dead\"")));
}

}  // namespace
}  // namespace qw::test
