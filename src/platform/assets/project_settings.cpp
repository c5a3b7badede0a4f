/*
 * Holds the project-wide settings: layer names, which layers collide, sorting layers, the fixed
 * step and the drawing scale. Load starts from the defaults and overrides what the file gives,
 * throwing ConfigError at the first bad field. It returns a separate object, so a failed load
 * leaves the active settings alone; they change only when SetActive copies new ones in.
 */
#include "platform/assets/project_settings.hpp"

#include <nlohmann/json.hpp>

#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"
#include "platform/core/field_traits.hpp"

namespace qw {

namespace {
// The error text for "fixedStep" spells these limits out, so the two must change together.
constexpr double kMinFixedStep = 0.001, kMaxFixedStep = 0.1;
ProjectSettings& active() {
    static ProjectSettings s;
    return s;
}
}  // namespace

// Every bit is set, so all layers collide at first and a file only lists the pairs that should
// not.
ProjectSettings::ProjectSettings() {
    collisionMask.fill(0xFFFFFFFFu);
    layerNames[0] = "Default";
}

// Row `a` holds one bit per other layer. The range check comes first because a negative shift, or
// one of 32 or more, is undefined.
bool ProjectSettings::Collides(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collisionMask[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Both layers must be within 0 to 31; Load checks that before calling. Writing both rows keeps
// Collides(a, b) equal to Collides(b, a): switching off 2 and 5 clears bit 5 in row 2 and bit 2 in
// row 5.
void ProjectSettings::SetCollides(int a, int b, bool collide) {
    auto set = [&](int x, int y) {
        auto& m = collisionMask[static_cast<std::size_t>(x)];
        m = collide ? (m | (1u << y)) : (m & ~(1u << y));
    };
    set(a, b);
    set(b, a);
}

// If two layers share a name, the lower number wins; -1 means no layer has it.
int ProjectSettings::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layerNames.size(); ++i)
        if (layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

int ProjectSettings::SortingLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sortingLayers.size(); ++i)
        if (sortingLayers[i] == name) return static_cast<int>(i);
    return -1;
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file) {
    const nlohmann::json j = ReadJsonFile(file);
    const std::string where = file.string();
    // Throws on every call, so the code after a failed check can rely on the value being valid.
    auto fail = [&](const std::string& field, const std::string& what) {
        throw ConfigError(where + ": field \"" + field + "\": " + what);
    };
    ProjectSettings s;
    if (!j.is_object()) fail("(top)", "expected an object");
    if (j.contains("layers")) {
        const auto& layers = j["layers"];
        if (!layers.is_object()) fail("layers", "expected an object of number to name");
        for (const auto& [key, value] : layers.items()) {
            int index = -1;
            // A key that is no number, or too large for an int, makes stoi throw; `index` then
            // stays -1 and the range check below reports it.
            try {
                index = std::stoi(key);
            } catch (...) {
            }
            if (index < 0 || index > 31) fail("layers." + key, "layer numbers run from 0 to 31");
            if (!value.is_string()) fail("layers." + key, "expected a name");
            s.layerNames[static_cast<std::size_t>(index)] = value.get<std::string>();
        }
    }
    if (j.contains("ignoreCollisions")) {
        const auto& pairs = j["ignoreCollisions"];
        if (!pairs.is_array()) fail("ignoreCollisions", "expected an array of [layer, layer] pairs");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& p = pairs[i];
            const std::string field = "ignoreCollisions[" + std::to_string(i) + "]";
            if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer())
                fail(field, "expected [layer, layer]");
            // Both results are tested before they are dereferenced, since a number outside 0 to 31
            // yields none.
            const auto a = detail::WholeNumber(p[0], 0, 31), b = detail::WholeNumber(p[1], 0, 31);
            if (!a || !b) fail(field, "layer numbers run from 0 to 31");
            s.SetCollides(static_cast<int>(*a), static_cast<int>(*b), false);
        }
    }
    if (j.contains("sortingLayers")) {
        const auto& sl = j["sortingLayers"];
        if (!sl.is_array() || sl.empty()) fail("sortingLayers", "expected a non-empty array of names");
        // A given list replaces the default one instead of adding to it. The check above has
        // already refused an empty array, so at least one layer remains.
        s.sortingLayers.clear();
        for (const auto& n : sl) {
            if (!n.is_string()) fail("sortingLayers", "expected names");
            s.sortingLayers.push_back(n.get<std::string>());
        }
    }
    // A step much shorter than a millisecond would make a frame run steps without end; a longer
    // one than a tenth of a second would tunnel everything.
    if (j.contains("fixedStep")) {
        const auto& v = j["fixedStep"];
        // Compared as double, before narrowing: 0.1 as a float is slightly more than 0.1, so
        // testing the float would refuse the upper limit itself.
        if (!v.is_number() || !(v.get<double>() >= kMinFixedStep && v.get<double>() <= kMaxFixedStep))
            fail("fixedStep", "expected seconds from 0.001 to 0.1");
        s.fixedStep = static_cast<float>(v.get<double>());
    }
    if (j.contains("pixelsPerUnit")) {
        const auto& v = j["pixelsPerUnit"];
        if (!v.is_number() || !(v.get<double>() >= 1 && v.get<double>() <= 4096))
            fail("pixelsPerUnit", "expected a number from 1 to 4096");
        s.pixelsPerUnit = static_cast<float>(v.get<double>());
    }
    return s;
}

const ProjectSettings& ProjectSettings::Active() {
    return active();
}
// Assigns into the one shared object, so references from Active stay good and see the new values.
void ProjectSettings::SetActive(const ProjectSettings& s) {
    active() = s;
}

}  // namespace qw
