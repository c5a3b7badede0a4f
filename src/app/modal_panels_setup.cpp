/*
 * Turns a JSON object of scene names into one flat list of modal panels, stopping at the first
 * thing it does not accept. Every check reports through one lambda that throws, so the code after
 * a check can rely on it having held. Scenes come out in the JSON object's key order, and the
 * panels of a scene in the order of their array.
 */
#include "app/modal_panels_setup.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"

namespace qw::app {

std::vector<ModalPanel> LoadModalPanels(const std::filesystem::path& file) {
    const nlohmann::json j = ReadJsonFile(file);
    const std::string where = file.string();
    auto fail = [&](const std::string& field, const std::string& what) {
        throw ConfigError(where + ": field \"" + field + "\": " + what);
    };
    if (!j.is_object()) fail("(top)", "expected an object of scene name to panels");
    std::vector<ModalPanel> panels;
    for (const auto& [scene, list] : j.items()) {
        if (scene.starts_with('_')) continue;  // a note for people
        if (!list.is_array()) fail(scene, "expected an array of panels");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& entry = list[i];
            // Entries count from zero: the second panel of a scene "menu" is reported as menu[1].
            const std::string at = scene + "[" + std::to_string(i) + "]";
            if (!entry.is_object()) fail(at, "expected {\"panel\": path, ...}");
            ModalPanel p;
            p.scene = scene;
            for (const auto& [key, value] : entry.items()) {
                std::string* target = key == "panel"     ? &p.path
                                      : key == "press"   ? &p.press
                                      : key == "message" ? &p.message
                                                         : nullptr;
                if (!target) fail(at + "." + key, "unknown field (panel, press or message)");
                if (!value.is_string() || value.get<std::string>().empty())
                    fail(at + "." + key, "expected a non-empty text, not " + ShortJson(value));
                *target = value.get<std::string>();
            }
            // Empty texts were refused above, so an empty path here means the key was absent.
            if (p.path.empty()) fail(at + ".panel", "missing");
            // Giving neither is accepted, and both fields then stay empty.
            if (!p.press.empty() && !p.message.empty())
                fail(at, "\"press\" and \"message\" both given; Escape does one thing");
            panels.push_back(std::move(p));
        }
    }
    return panels;
}

}  // namespace qw::app
