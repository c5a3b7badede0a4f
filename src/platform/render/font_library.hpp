#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_traits.hpp"
#include "platform/render/sdl_handles.hpp"

namespace qw {

struct FontTag {
    static constexpr const char* kind = "font";
};
using FontRef = AssetRef<FontTag>;

// Opened TrueType fonts by file and pixel size. A font name is looked up in the game's fonts
// folder first, then among the system fonts we know ("comfortaa" is the default face).
class FontLibrary {
  public:
    static constexpr std::string_view kDefaultFont = "comfortaa";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font of that name in that weight, at a pixel size; null when no file can be found or
    // opened (logged once per name).
    TTF_Font* Get(std::string_view name, bool bold, int pixelSize);

    // The file that serves a font name, or empty. `fontsDir` is the game's own fonts folder.
    static std::filesystem::path FindFile(std::string_view name, bool bold,
                                          const std::filesystem::path& fontsDir);

  private:
    struct Face {
        std::string name;
        bool bold = false;
        std::filesystem::path file;
        bool syntheticBold = false;  // no bold file: the regular one, emboldened
        std::vector<std::pair<int, FontPtr>> sizes;
    };
    std::vector<Face> faces_;
    bool ready_ = false;

    Face* FindFace(std::string_view name, bool bold);
};

}  // namespace qw
