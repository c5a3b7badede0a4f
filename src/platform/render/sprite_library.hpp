#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/field_traits.hpp"
#include "platform/core/math.hpp"

namespace qw {

struct SpriteTag {
    static constexpr const char* kind = "sprite";
    static constexpr std::size_t kNameRoom = 40;
};
using SpriteRef = AssetRef<SpriteTag>;

// What is known of a sprite file without drawing it: its natural pixel size and its pivot.
struct SpriteInfo {
    std::string name;
    std::uint32_t slot = UINT32_MAX;  // index in the library, stable for the process
    std::filesystem::path file;
    int width = 0;  // natural pixels (64 per unit)
    int height = 0;
    Vector2 pivot{0.5f, 0.5f};  // fraction of the size, origin bottom left
    bool svg = false;
    bool valid = false;
    std::string bytes;  // the file, read once
    Vector2 sizeUnits(float pixelsPerUnit) const {
        return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
    }
};

// Process-wide table of sprites by name, filled lazily from assets/sprites. Pivots come from the
// artist's table in assets/sprites/README.md (pixels from the top-left corner, or a named spot).
class SpriteLibrary {
  public:
    // Resolves and remembers the slot in the reference; null for an empty or missing sprite.
    static const SpriteInfo* Find(const SpriteRef& ref);
    static const SpriteInfo* Find(std::string_view name);
    static std::uint32_t Slot(std::string_view name);  // UINT32_MAX when missing
    static const SpriteInfo& At(std::uint32_t slot);
    static std::size_t size();
    // Reads every sprite of the folder now, so that one first seen in play (a new season's
    // scenery, an animation frame) costs no file reading and no allocation in that frame.
    static void LoadAll();
    // Forgets everything (tests that switch asset folders).
    static void Reset();
    // Changes whenever slots stop meaning what they meant, so texture caches know to let go.
    static std::uint64_t generation();
};

// Reads one pivot description of the README table: "bottom centre (80, 192): feet", "centre",
// "left centre", "centre row y = 16". Returns the fraction of the size, origin bottom left.
Vector2 ParsePivot(std::string_view text, int width, int height);

}  // namespace qw
