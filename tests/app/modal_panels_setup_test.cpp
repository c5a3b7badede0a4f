// The modal panels' configuration: the game's own file names panels that are in its scenes, and a
// broken file is refused naming the file, the entry and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/modal_panels_setup.hpp"
#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"
#include "support/build_paths.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

// Whether a scene file has an object at that path from a root.
bool SceneHas(const std::string& scene, const std::string& path) {
    // The walk takes one name off the path per round: for "Canvas/a" it looks for Canvas among the
    // scene's root objects, then for a among Canvas's children.
    const nlohmann::json j = ReadJsonFile(fs::path(QW_ASSETS) / "scenes" / (scene + ".json"));
    const nlohmann::json* level = &j["objects"];
    std::size_t from = 0;
    while (true) {
        const std::size_t slash = path.find('/', from);
        const std::string name =
            path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        const nlohmann::json* found = nullptr;
        // There is no break, so among siblings of the same name the last one is followed, and only
        // its children are searched for the rest of the path.
        for (const auto& o : *level)
            if (o.value("name", "") == name) found = &o;
        if (!found) return false;
        if (slash == std::string::npos) return true;
        // Names are still left here, so an object without children is a miss. The check has to
        // come before the lookup, as a const json object must not be indexed with a key it lacks.
        if (!found->contains("children")) return false;
        level = &(*found)["children"];
        from = slash + 1;
    }
}

TEST(ModalPanels, TheGamesFileNamesPanelsAndButtonsOfItsScenes) {
    const auto panels = app::LoadModalPanels(fs::path(QW_ASSETS) / "config" / "panels.json");
    // Keeps the loop below from passing on an empty or cut-down list.
    ASSERT_GE(panels.size(), 8u);
    for (const ModalPanel& p : panels) {
        EXPECT_TRUE(SceneHas(p.scene, p.path)) << p.scene << ": " << p.path;
        // A button's path is relative to its panel, so the two are joined before the lookup. An
        // empty press means there is no button to look for.
        if (!p.press.empty()) {
            EXPECT_TRUE(SceneHas(p.scene, p.path + "/" + p.press))
                << p.scene << ": " << p.path << "/" << p.press;
        }
    }
}

struct BadFile {
    const char* name;
    const char* text;
    const char* message;
};

// Each row breaks one rule. The number in brackets is the entry's place in its scene's list,
// counted from zero, and message is matched as a part of the error text, not the whole.
const BadFile kBadFiles[] = {
    {"not an object", "[]", "field \"(top)\": expected an object"},
    {"a scene's panels not a list", R"({"sc_menu": {}})", "field \"sc_menu\": expected an array"},
    {"an entry not an object", R"({"sc_menu": [3]})", "field \"sc_menu[0]\": expected {"},
    {"an unknown field", R"({"sc_menu": [{"panel": "Canvas/a", "close": "b"}]})",
     "field \"sc_menu[0].close\": unknown field"},
    {"a path not a text", R"({"sc_menu": [{"panel": 4}]})",
     "field \"sc_menu[0].panel\": expected a non-empty text, not 4"},
    {"no panel", R"({"sc_inGame": [{"press": "b"}]})", "field \"sc_inGame[0].panel\": missing"},
    {"press and message both", R"({"sc_menu": [{"panel": "Canvas/a", "press": "b", "message": "C"}]})",
     "field \"sc_menu[0]\": \"press\" and \"message\" both given"},
};

class ModalPanelsFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(ModalPanelsFile, IsRefusedNamingTheFileAndTheField) {
    const TempDir dir;
    const fs::path file = dir.Write("panels.json", GetParam().text);
    try {
        app::LoadModalPanels(file);
        // Reached only when the load returns, which is the failure here. An exception of another
        // type is not caught below, so gtest reports it as a failure too.
        ADD_FAILURE() << "loaded";
    } catch (const ConfigError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(file.string()), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// gtest takes only letters, digits and underscores in a test's name, while the rows' names hold
// spaces and an apostrophe, hence the pass through ParamName.
INSTANTIATE_TEST_SUITE_P(Broken, ModalPanelsFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return ParamName(info.param.name); });

}  // namespace
}  // namespace qw::test
