#pragma once
#include <optional>
#include <string>

#include "platform/core/field_traits.hpp"
#include "platform/core/math.hpp"

namespace qw {

// Per-renderer drawing state that effects and fades write: a colour multiplied into the tint,
// a texture offset for scrolling and a queue that overrides sorting.
struct Material {
    static constexpr int kDefaultQueue = 3000;
    Color color = Color::white();
    Vector2 mainTextureOffset;        // in texture widths/heights; the texture wraps
    int renderQueue = kDefaultQueue;  // higher queues draw after lower ones, whatever the layers say
    bool operator==(const Material&) const = default;
};

// A renderer's colour times its material's, channel by channel.
inline Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// {"color": [r, g, b, a], "mainTextureOffset": [u, v], "renderQueue": n}, every key optional.
template <>
struct FieldTraits<Material> : NoRefs<Material> {
    static const char* name() { return "Material"; }
    static std::optional<std::string> check(const json& j, const LoadContext& ctx);
    static void assign(Material& v, const json& j, const LoadContext& ctx);
    static json dump(const Material& v);
};

}  // namespace qw
