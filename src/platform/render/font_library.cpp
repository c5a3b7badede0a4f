/*
 * Turns a font name, weight and pixel size into an opened TTF_Font and keeps it for later calls.
 * Get() asks FindFace() for the record of a name and weight; a new record has its file resolved
 * through FindFile(), with fallbacks. Each pixel size is then opened from that file on first use
 * and stored in the record. Failure is remembered as an empty path, so a font that cannot be
 * served is not searched for again.
 */
#include "platform/render/font_library.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "platform/engine/engine.hpp"
#include "platform/system/file_access.hpp"
#include "platform/system/log.hpp"

namespace qw {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for a negative char other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    // The error code overload turns a failed lookup into false instead of an exception.
    return std::filesystem::is_regular_file(p, ec);
}

struct SystemFont {
    std::string_view name;
    std::string_view regular;
    std::string_view bold;
};

// Where the Debian font packages put the faces we use; DejaVu is there on nearly every system.
constexpr std::array kSystemFonts{
    SystemFont{"comfortaa", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
               "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
    SystemFont{"quicksand", "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
               "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
    SystemFont{"dejavu", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
               "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};

std::filesystem::path FontsDir() {
    if (Engine* e = Engine::current()) return e->assets().Dir("fonts");
    // With no engine running the path is empty, and FindFile() goes straight to the system fonts.
    return {};
}

}  // namespace

FontLibrary::FontLibrary() {
    ready_ = TTF_Init() == 0;
    if (!ready_) Debug::LogError(std::string("text: cannot start the font engine: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must go before TTF_Quit; left to the member's own destructor they would be released
    // after it.
    faces_.clear();
    if (ready_) TTF_Quit();
}

std::filesystem::path FontLibrary::FindFile(std::string_view name, bool bold,
                                            const std::filesystem::path& fontsDir) {
    if (name.empty()) name = kDefaultFont;
    // The name becomes part of a path, so one that could lead out of the fonts folder gets no
    // file.
    if (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) return {};
    if (!fontsDir.empty()) {
        for (std::string_view ext : {".ttf", ".otf"}) {
            // A bold request may settle for the regular file; FindFace() notices that and
            // emboldens it.
            if (bold) {
                auto b = fontsDir / (std::string(name) + "-Bold" + std::string(ext));
                if (IsFile(b)) return b;
            }
            auto p = fontsDir / (std::string(name) + std::string(ext));
            if (IsFile(p)) return p;
        }
    }
    for (const SystemFont& f : kSystemFonts) {
        if (!SameName(f.name, name)) continue;
        if (bold && IsFile(std::filesystem::path(f.bold))) return std::filesystem::path(f.bold);
        if (IsFile(std::filesystem::path(f.regular))) return std::filesystem::path(f.regular);
    }
    return {};
}

// The pointer returned holds only until another face is added, since faces_ may then move its
// elements.
FontLibrary::Face* FontLibrary::FindFace(std::string_view name, bool bold) {
    if (name.empty()) name = kDefaultFont;
    for (Face& f : faces_)
        if (f.bold == bold && f.name == name) return &f;
    Face face;
    face.name = std::string(name);
    face.bold = bold;
    const auto dir = FontsDir();
    // Tracks the name whose file is really used, so the synthetic bold test below compares files
    // of that font and not of the one asked for.
    std::string_view served = name;
    face.file = FindFile(served, bold, dir);
    // An unknown name is logged once (with its regular weight), then the default face stands in.
    for (std::string_view fallback : {kDefaultFont, std::string_view("dejavu")}) {
        if (!face.file.empty()) break;
        if (!bold && served == name)
            Debug::LogError("text: no font file for \"" + face.name + "\"; using " + std::string(fallback));
        served = fallback;
        face.file = FindFile(served, bold, dir);
    }
    // When the bold and the regular search end at the same file, there is no bold one.
    face.syntheticBold = bold && !face.file.empty() && face.file == FindFile(served, false, dir);
    faces_.push_back(std::move(face));
    return &faces_.back();
}

TTF_Font* FontLibrary::Get(std::string_view name, bool bold, int pixelSize) {
    if (!ready_ || pixelSize <= 0) return nullptr;
    Face* face = FindFace(name, bold);
    if (face->file.empty()) return nullptr;
    for (auto& [size, font] : face->sizes)
        if (size == pixelSize) return font.get();
    // Opened as every file the game reads is (no pipe or device waited on), then read by the font engine.
    std::string why;
    const int fd = OpenRegularFile(face->file, O_RDONLY, why);
    // Ownership moves from descriptor to stream to SDL_RWops, and a failed step closes what the
    // one before it left. The 1 given to TTF_OpenFontRW makes it close rw, also when opening
    // fails.
    std::FILE* stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (fd >= 0 && !stream) ::close(fd);
    SDL_RWops* rw = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (stream && !rw) std::fclose(stream);
    FontPtr font(rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr);
    if (!font) {
        Debug::LogError("text: cannot open " + face->file.string() + ": " +
                        (why.empty() ? TTF_GetError() : why));
        // Later calls now stop at the empty path check instead of opening and logging again.
        face->file.clear();
        return nullptr;
    }
    if (face->syntheticBold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    face->sizes.emplace_back(pixelSize, std::move(font));
    return face->sizes.back().second.get();
}

}  // namespace qw
