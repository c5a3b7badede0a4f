/*
 * Reads and writes a material as a JSON object. check rejects wrong types and unknown keys, assign
 * copies the keys that are present and dump writes all three. assign does no checking of its own,
 * so the JSON has to pass check first.
 */
#include "platform/render/material.hpp"

namespace qw {

std::optional<std::string> FieldTraits<Material>::check(const json& j, const LoadContext& ctx) {
    if (!j.is_object()) return "expected an object with color, mainTextureOffset or renderQueue";
    for (const auto& [key, value] : j.items()) {
        std::optional<std::string> err;
        if (key == "color")
            err = FieldTraits<Color>::check(value, ctx);
        else if (key == "mainTextureOffset")
            err = FieldTraits<Vector2>::check(value, ctx);
        else if (key == "renderQueue")
            err = FieldTraits<int>::check(value, ctx);
        else
            err = "unknown key (expected color, mainTextureOffset or renderQueue)";
        // Stops at the first bad entry and puts its key in front, so a message starts like "color:
        // ".
        if (err) return key + ": " + *err;
    }
    return std::nullopt;
}

void FieldTraits<Material>::assign(Material& v, const json& j, const LoadContext& ctx) {
    // A missing key leaves the field as it was, so a partial object changes only what it names.
    if (auto it = j.find("color"); it != j.end()) FieldTraits<Color>::assign(v.color, *it, ctx);
    if (auto it = j.find("mainTextureOffset"); it != j.end())
        FieldTraits<Vector2>::assign(v.mainTextureOffset, *it, ctx);
    if (auto it = j.find("renderQueue"); it != j.end()) FieldTraits<int>::assign(v.renderQueue, *it, ctx);
}

json FieldTraits<Material>::dump(const Material& v) {
    return {{"color", FieldTraits<Color>::dump(v.color)},
            {"mainTextureOffset", FieldTraits<Vector2>::dump(v.mainTextureOffset)},
            {"renderQueue", v.renderQueue}};
}

}  // namespace qw
