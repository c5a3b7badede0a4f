// Every language's catalogue against English and against the scenes: each text there, the same
// placeholders and plural forms, and every interface label of the scenes drawn in it at the
// reference window size without spilling out of its box or shrinking past reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/register_types.hpp"
#include "platform/assets/message_catalog.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_painter.hpp"
#include "platform/ui/ui_system.hpp"
#include "profile/profile_test_support.hpp"
#include "support/build_paths.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const fs::path kLang = fs::path(QW_ASSETS) / "lang";
// Both parameterized suites run over this list. "pseudo" has no file of its own: Load makes it
// from English.
constexpr const char* kLanguages[] = {"de", "fr", "es", "pt-BR", "it", "pseudo"};
// A translation may be drawn smaller to fit its box, but not so small that it stops being read.
constexpr float kSmallestShrink = 0.6f;

// English is read whatever the code is, because the pseudo language is derived from it.
MessageCatalog Load(const std::string& code) {
    const MessageCatalog en = MessageCatalog::Load(kLang / "en.json", "en");
    return code == "pseudo" ? MessageCatalog::Pseudo(en)
                            : MessageCatalog::Load(kLang / (code + ".json"), code);
}

// Every "text" a scene or prefab file sets.
void CollectTexts(const json& j, std::vector<std::string>& out) {
    // Walks the whole tree depth first. Strings, numbers and other plain values match neither
    // branch, which ends the recursion.
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key == "text" && value.is_string()) out.push_back(value.get<std::string>());
            CollectTexts(value, out);
        }
    } else if (j.is_array()) {
        for (const json& v : j) CollectTexts(v, out);
    }
}

// Adds nothing but the language parameter. Its instantiated tests run under the name
// Languages/Catalogue, so they do not clash with the plain TEST named Catalogue further down.
class Catalogue : public ::testing::TestWithParam<const char*> {};

TEST_P(Catalogue, HasEveryEnglishTextWithItsPlaceholdersAndForms) {
    const MessageCatalog en = MessageCatalog::Load(kLang / "en.json", "en");
    const MessageCatalog lang = Load(GetParam());
    // Together with the loop this proves that the key sets are equal. A catalogue that lacks one
    // text and has one too many passes here, but the loop reports the missing one.
    EXPECT_EQ(lang.size(), en.size()) << "texts English does not have";
    for (const std::string_view key : en.Keys()) {
        const MessageCatalog::Entry* source = en.Find(key);
        const MessageCatalog::Entry* t = lang.Find(key);
        if (!t) {
            // Recorded without stopping, so one run lists all the missing translations of a
            // language.
            ADD_FAILURE() << GetParam() << ": no translation of \"" << key << "\"";
            continue;
        }
        // The key is the English text itself, so its placeholders are the reference for the
        // translation.
        EXPECT_EQ(PlaceholdersOf(t->other), PlaceholdersOf(key)) << GetParam() << ": \"" << key << "\"";
        // A filled "one" in English marks a text with plural forms; the translation then needs its
        // own, with the same placeholders in it.
        if (!source->one.empty()) {
            EXPECT_FALSE(t->one.empty()) << GetParam() << ": \"" << key << "\" needs its plural forms";
            EXPECT_EQ(PlaceholdersOf(t->one), PlaceholdersOf(key)) << GetParam() << ": \"" << key << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Catalogue, ::testing::ValuesIn(kLanguages), [](const auto& info) {
    // GoogleTest allows letters, digits and underscores in a test name, so the hyphen of pt-BR has
    // to go. Comparing with a std::string compares the characters, not the pointers.
    return std::string(info.param == std::string("pt-BR") ? "pt_BR" : info.param);
});

TEST(Catalogue, KnowsEveryTextTheScenesAndPrefabsShow) {
    const MessageCatalog en = MessageCatalog::Load(kLang / "en.json", "en");
    std::vector<std::string> texts;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& file : fs::directory_iterator(fs::path(QW_ASSETS) / folder)) {
            std::ifstream in(file.path());
            // Parsing throws on anything that is not JSON, so the two folders must hold nothing
            // else.
            CollectTexts(json::parse(in), texts);
        }
    // Keeps the test from passing on an empty list, for instance if the "text" key were renamed in
    // the files.
    ASSERT_GT(texts.size(), 50u);
    for (const std::string& text : texts) {
        if (!HasWords(text) || en.Has(text)) continue;
        std::string pattern;
        NumberPattern numbers;
        // A text that is not a key itself may still be covered by its number pattern. PatternOf
        // has to run first, as it fills in the pattern that is then looked up.
        EXPECT_TRUE(PatternOf(text, pattern, numbers) && en.Has(pattern))
            << "not in en.json: \"" << text << "\"";
    }
}

// Measures with the game's fonts and remembers how each label was drawn, by its source text.
class MeasuringPainter : public UiPainter {
  public:
    struct Drawn {
        TextStyle style;
        float width = 0;
        float scale = 1;
    };
    // Keyed by the address of the characters, not by their content, so two labels with equal text
    // keep separate entries. A lookup works only while the label's string has not been changed
    // since the drawing; drawing it again replaces the entry.
    std::map<const char*, Drawn> drawn;

    void DrawSprite(const Rect&, const SpriteRef&, Color) override {}
    void DrawSliced(const Rect&, const SpriteRef&, const SliceBorder&, float, Color) override {}
    // No images are loaded here, so every sprite gets the same made-up size.
    Vector2 SpriteSize(const SpriteRef&) override { return {100, 100}; }
    void DrawText(const TextStyle& style, std::string_view text, Vector2, Vector2, float scale) override {
        // Stored as drawn on screen: a text measured 200 wide at scale 0.5 is kept as 100.
        drawn[text.data()] = {style, MeasureText(style, text).x * scale, scale};
    }
    Vector2 MeasureText(const TextStyle& style, std::string_view text) override {
        // Translating here makes both the layout and the recorded widths follow the active
        // language. The scratch string is a member so that a view into it stays valid while the
        // cache measures.
        const std::string_view shown =
            style.translate ? TranslateText(MessageCatalog::Active(), text, scratch_) : text;
        const TextCache::Texture t = cache_.Measure(style, shown);
        return {static_cast<float>(t.width), static_cast<float>(t.height)};
    }

  private:
    // Created with a null pointer because nothing is drawn from it; it is only asked for sizes.
    TextCache cache_{nullptr};
    std::string scratch_;
};

struct SceneCase {
    const char* scene;
    const char* language;
};

class LabelsFit : public ::testing::TestWithParam<SceneCase> {
  protected:
    void SetUp() override {
        app::RegisterAllTypes();
        ProjectSettings::SetActive(ProjectSettings::Load(fs::path(QW_ASSETS) / "config" / "project.json"));
        Debug::SetEcho(false);
        ASSERT_TRUE(Calendar::SetTimeLocale("C"));
        // A fixed clock and the "C" time locale keep any date shown in a label the same on every
        // run.
        Calendar::SetNow({2025, 3, 14, 9, 30, 0});
        PlayerPrefs::Bind(&store_);
        ResetProfileStatics();
        // The language is active before the scene loads, so texts that components look up while
        // loading are already in it.
        MessageCatalog::SetActive(Load(GetParam().language));
        EngineOptions options;
        options.assets = QW_ASSETS;
        engine_ = std::make_unique<Engine>(options);
        engine_->AddSystem(std::make_unique<AudioSystem>(*engine_, AudioSystemOptions{.loopback = true}));
        UiSystem::Hooks hooks;
        hooks.screenSize = [] { return Vector2{540, 960}; };  // the reference window
        ui_ = &engine_->AddSystem(std::make_unique<UiSystem>(std::move(hooks)));
        loader_ = std::make_unique<SceneLoader>(*engine_);
        SceneLoader::Install(*engine_, *loader_);
        engine_->LoadSceneNow(GetParam().scene);
    }
    void TearDown() override {
        // The engine goes first, while the catalogue and the preferences its components may still
        // use are in place.
        engine_.reset();
        MessageCatalog::SetActive(MessageCatalog());
        PlayerPrefs::Bind(nullptr);
    }

    PreferencesStore store_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneLoader> loader_;
    UiSystem* ui_ = nullptr;
};

TEST_P(LabelsFit, EveryInterfaceLabelStaysInItsBox) {
    std::vector<Text*> labels;
    engine_->world().ForEachComponent([&](Component& c) {
        if (auto* t = dynamic_cast<Text*>(&c)) labels.push_back(t);
    });
    // Without labels the loops below would check nothing and the test would pass.
    ASSERT_FALSE(labels.empty());
    // Every panel at once: they overlap, but each label is laid out in its own box.
    for (Text* t : labels)
        for (GameObject* o = &t->gameObject(); o; o = o->parent()) o->SetActive(true);
    MeasuringPainter painter;
    ui_->Draw(engine_->world(), painter);

    // The pseudo language has to stay within its boxes too, but it is exempt from the limit on
    // shrinking, as nobody has to read it.
    const bool real = std::string(GetParam().language) != "pseudo";
    int checked = 0;
    for (Text* t : labels) {
        // Finds the entry by the label's own character pointer. Labels that were not drawn, or
        // that hold no words, are skipped.
        const auto it = painter.drawn.find(t->text.data());
        if (it == painter.drawn.end() || !HasWords(t->text)) continue;
        ++checked;
        const MeasuringPainter::Drawn& d = it->second;
        // The drawn scale already includes the shrink, so dividing takes it out: drawn at 1.5 with
        // a shrink of 0.75, the natural scale is 2.
        const float natural = d.scale / t->shrink();  // the raster's scale before fitting
        const float boxWidth = t->boxWidth();
        // Measures the untranslated text in the same style and at the natural scale. Translation
        // is switched off because MeasureText would otherwise measure the translation again. The
        // wrap width is in unscaled units: a box of 200 at scale 2 wraps at 100.
        TextStyle source = d.style;
        source.translate = false;
        source.wrapWidth = boxWidth / natural;
        const float own = painter.MeasureText(source, t->text).x * natural;
        const std::string where = t->gameObject().name + " \"" + t->text + "\" in " + GetParam().language;
        // A label whose source text is already wider than its box may be as wide as that source,
        // but no wider. With a box of 200 and a source of 220 the limit is 221, one unit being
        // slack.
        EXPECT_LE(d.width, std::max(boxWidth, own) + 1) << where;
        if (real) {
            EXPECT_GE(t->shrink(), kSmallestShrink) << where << ": shrunk to " << t->shrink();
        }
    }
    EXPECT_GT(checked, 5);
}

// Pairs each of the two scenes with each of the six languages, which makes twelve cases.
std::vector<SceneCase> AllScenesAndLanguages() {
    std::vector<SceneCase> cases;
    for (const char* scene : {"sc_menu", "sc_inGame"})
        for (const char* language : kLanguages) cases.push_back({scene, language});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Scenes, LabelsFit, ::testing::ValuesIn(AllScenesAndLanguages()),
                         [](const auto& info) {
                             std::string name = std::string(info.param.scene) + "_" + info.param.language;
                             // Same naming rule as above: sc_menu in pt-BR becomes sc_menu_pt_BR.
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qw::test
