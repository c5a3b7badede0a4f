/*
 * Turns sprite names into integer slots and keeps one record per loaded sprite, with its bytes,
 * pixel size and pivot. A lookup by name runs through Slot, which checks the asset folder, then
 * the known and missing names, and only then reads a file. When the folder changes or Reset runs,
 * the table is emptied and the generation rises, which tells holders of slots to drop them. The
 * shared state has no lock, so calls must not overlap between threads.
 */
#include "platform/render/sprite_library.hpp"

#include <SDL_image.h>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/render/sdl_handles.hpp"
#include "platform/system/file_access.hpp"
#include "platform/system/log.hpp"

namespace qw {

namespace {

// Lookups by string_view, so asking again for a known name allocates nothing.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// The hash and the equality must both be transparent for find to take a string_view. Inserting
// still needs a std::string key.
template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

// Kept outside Library, where replacing the table would reset it. It starts at 1 while
// SpriteTextures starts at 0, so the first comparison there finds a change.
std::uint64_t g_generation = 1;

struct Library {
    std::filesystem::path dir;
    bool pivotsRead = false;
    NameMap<std::string> pivotText;
    // Held by pointer, so a SpriteInfo handed out earlier stays put when the vector grows.
    std::vector<std::unique_ptr<SpriteInfo>> sprites;
    NameMap<std::uint32_t> bySlot;
    // Only the presence of a name counts; the value is not read.
    NameMap<bool> missing;
    // The catalog the folder was taken from, to tell cheaply that it still holds.
    bool dirKnown = false;
    // Compared by address and never followed, so it may outlast its engine. dirRoot catches
    // another folder behind the same address.
    const AssetCatalog* dirCatalog = nullptr;
    std::string dirRoot;
};

Library& lib() {
    static Library l;
    return l;
}

std::filesystem::path SpriteDir() {
    if (Engine* e = Engine::current()) return e->assets().Dir("sprites");
    return "assets/sprites";
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

void ReadPivots(Library& l) {
    // Set before reading, so a folder without a README is tried once and not again for each
    // sprite.
    l.pivotsRead = true;
    const std::filesystem::path readme = l.dir / "README.md";
    FileRead read = ReadRegularFile(readme);
    if (!read.ok() && !read.missing)
        Debug::LogError("sprites: " + readme.string() + ": " + read.error + "; no pivots read from it");
    for (std::string_view rest = read.bytes; !rest.empty();) {
        const auto newline = rest.find('\n');
        std::string_view v = Trim(rest.substr(0, newline));
        // A last line without a newline uses up the rest, which ends the loop.
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        if (!v.starts_with('|')) continue;
        std::vector<std::string_view> cells;
        v.remove_prefix(1);
        // "| tree | 160x192 | 2.5 x 3 | centre |" gives four cells, with "centre" in cells[3]. The
        // closing bar leaves nothing behind it, so it adds no empty cell.
        while (!v.empty()) {
            const auto bar = v.find('|');
            cells.push_back(Trim(v.substr(0, bar)));
            if (bar == std::string_view::npos) break;
            v.remove_prefix(bar + 1);
        }
        // | sprite | pixels | units | pivot | notes |
        if (cells.size() < 4 || cells[0].empty() || cells[0] == "sprite" || cells[0].starts_with('-'))
            continue;
        // When a name has several rows, the last one wins.
        l.pivotText[std::string(cells[0])] = std::string(cells[3]);
    }
}

// width="160" height="192" on the root element.
bool SvgSize(const std::string& text, int& w, int& h) {
    const auto root = text.find("<svg");
    if (root == std::string::npos) return false;
    const auto end = text.find('>', root);
    const std::string head = text.substr(root, end == std::string::npos ? std::string::npos : end - root);
    // The space in front of the name keeps "width" from matching inside "stroke-width". strtod
    // stops at the first character that is not part of a number, so "160px" reads as 160, and the
    // cast drops a fraction.
    auto attr = [&](const char* name, int& out) {
        const std::string key = std::string(" ") + name + "=\"";
        const auto at = head.find(key);
        if (at == std::string::npos) return false;
        out = static_cast<int>(std::strtod(head.c_str() + at + key.size(), nullptr));
        return out > 0;
    };
    return attr("width", w) && attr("height", h);
}

// Returns a record even on failure; the caller must look at valid. l.dir has to be settled by
// EnsureDir first.
std::unique_ptr<SpriteInfo> Load(Library& l, std::string_view name) {
    auto info = std::make_unique<SpriteInfo>();
    info->name = std::string(name);
    // A slash or ".." could lead out of the sprite folder, so such names stay invalid, without a
    // log line.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return info;
    // The order matters: with both files present, the .svg is taken.
    for (const char* ext : {".svg", ".png"}) {
        auto p = l.dir / (std::string(name) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            info->file = p;
            info->svg = std::string_view(ext) == ".svg";
            break;
        }
        if (std::filesystem::exists(p, ec)) {
            Debug::LogError("sprite " + info->name + " (" + p.string() + "): not a file, drawn as nothing");
            return info;
        }
    }
    if (info->file.empty()) return info;
    FileRead read = ReadRegularFile(info->file);
    if (!read.ok()) {
        Debug::LogError("sprite " + info->name + " (" + info->file.string() + "): " + read.error +
                        ", drawn as nothing");
        return info;
    }
    info->bytes = std::move(read.bytes);
    if (info->svg) {
        info->valid = SvgSize(info->bytes, info->width, info->height);
    }
    // Reached by bitmaps and by SVGs whose root gives no usable size. The picture is decoded just
    // to learn its size and then dropped; the bytes stay for SpriteTextures. The 1 makes
    // IMG_Load_RW close the stream.
    if (!info->valid) {
        SDL_RWops* rw = SDL_RWFromConstMem(info->bytes.data(), static_cast<int>(info->bytes.size()));
        SurfacePtr s(rw ? IMG_Load_RW(rw, 1) : nullptr);
        if (s) {
            info->width = s->w;
            info->height = s->h;
            info->valid = true;
        }
    }
    if (!info->valid) {
        // Asked once per name: a broken file gets one line, not one per frame.
        Debug::LogError("sprite " + info->name + " (" + info->file.string() +
                        "): cannot be decoded, drawn as nothing");
        return info;
    }
    // Read here, since turning pixels into fractions needs the size. A sprite without a row keeps
    // the centre as its pivot.
    if (!l.pivotsRead) ReadPivots(l);
    if (auto it = l.pivotText.find(info->name); it != l.pivotText.end())
        info->pivot = ParsePivot(it->second, info->width, info->height);
    return info;
}

// Runs on every lookup by name (a sprite switched through an animation's frames), so the common
// case builds no path.
void EnsureDir(Library& l) {
    Engine* e = Engine::current();
    const AssetCatalog* catalog = e ? &e->assets() : nullptr;
    if (l.dirKnown && catalog == l.dirCatalog && (!catalog || catalog->root().native() == l.dirRoot)) return;
    auto dir = SpriteDir();
    // Another catalog over the same folder keeps the table, and only the remembered catalog and
    // root are renewed.
    if (dir != l.dir) {
        // A new asset folder: nothing known of the old one holds.
        l = Library{};
        l.dir = std::move(dir);
        ++g_generation;
    }
    l.dirKnown = true;
    l.dirCatalog = catalog;
    l.dirRoot = catalog ? catalog->root().native() : std::string();
}

}  // namespace

// Tries a pixel pair, then a row, then words. The table counts y down from the top and the result
// counts up from the bottom: "(80, 192)" on a 160 x 192 sprite gives x = 80 / 160 = 0.5 and y = 1
// - 192 / 192 = 0.
Vector2 ParsePivot(std::string_view text, int width, int height) {
    // A size of zero or less counts as 1, so the divisions below stay finite.
    const float w = static_cast<float>(width > 0 ? width : 1),
                h = static_cast<float>(height > 0 ? height : 1);
    const auto open = text.find('(');
    if (open != std::string_view::npos) {
        const std::string inner(text.substr(open + 1));
        char* end = nullptr;
        const double x = std::strtod(inner.c_str(), &end);
        // Without a comma after the first number the bracket is no pixel pair, and the other forms
        // are tried.
        if (end && *end == ',') {
            const double y = std::strtod(end + 1, nullptr);
            return {static_cast<float>(x) / w, 1.0f - static_cast<float>(y) / h};
        }
    }
    // "centre row y = 16" on a height of 64 gives 1 - 16 / 64 = 0.75, with x in the middle.
    if (const auto at = text.find("y = "); at != std::string_view::npos) {
        const double y = std::strtod(std::string(text.substr(at + 4)).c_str(), nullptr);
        return {0.5f, 1.0f - static_cast<float>(y) / h};
    }
    // An axis no word mentions stays at the middle, so "left centre" gives (0, 0.5). With opposite
    // words in one text, top and right win because they are tested last.
    Vector2 p{0.5f, 0.5f};
    if (text.find("bottom") != std::string_view::npos) p.y = 0;
    if (text.find("top") != std::string_view::npos) p.y = 1;
    if (text.find("left") != std::string_view::npos) p.x = 0;
    if (text.find("right") != std::string_view::npos) p.x = 1;
    return p;
}

// Slots are handed out by appending and are not reused within a generation, so each stays an index
// into sprites until the table is emptied.
std::uint32_t SpriteLibrary::Slot(std::string_view name) {
    Library& l = lib();
    EnsureDir(l);
    if (auto it = l.bySlot.find(name); it != l.bySlot.end()) return it->second;
    if (l.missing.find(name) != l.missing.end()) return UINT32_MAX;
    const std::string key(name);
    auto info = Load(l, name);
    if (!info->valid) {
        // A remembered failure holds until the table is emptied, so a file added later under this
        // name is not noticed before then.
        l.missing[key] = true;
        return UINT32_MAX;
    }
    const auto slot = static_cast<std::uint32_t>(l.sprites.size());
    info->slot = slot;
    l.sprites.push_back(std::move(info));
    l.bySlot[key] = slot;
    return slot;
}

const SpriteInfo* SpriteLibrary::Find(const SpriteRef& ref) {
    if (ref.name.empty()) return nullptr;
    Library& l = lib();
    // The slot is trusted only while it still names the same sprite.
    if (ref.slot < l.sprites.size() && l.sprites[ref.slot]->name == ref.name)
        return l.sprites[ref.slot].get();
    // A missing sprite leaves UINT32_MAX here, which fails the range check above, so the next call
    // asks Slot again and ends at the missing table.
    ref.slot = Slot(ref.name);
    return ref.slot == UINT32_MAX ? nullptr : l.sprites[ref.slot].get();
}

const SpriteInfo* SpriteLibrary::Find(std::string_view name) {
    const auto slot = Slot(name);
    return slot == UINT32_MAX ? nullptr : lib().sprites[slot].get();
}

// A slot outside the table throws std::out_of_range.
const SpriteInfo& SpriteLibrary::At(std::uint32_t slot) {
    return *lib().sprites.at(slot);
}

std::size_t SpriteLibrary::size() {
    return lib().sprites.size();
}

void SpriteLibrary::LoadAll() {
    Library& l = lib();
    EnsureDir(l);
    std::error_code ec;
    std::vector<std::string> names;
    // A folder that cannot be opened gives an end iterator, so nothing is loaded.
    for (const auto& entry : std::filesystem::directory_iterator(l.dir, ec)) {
        const auto ext = entry.path().extension();
        if (ext == ".svg" || ext == ".png") names.push_back(entry.path().stem().string());
    }
    for (const std::string& name : names) Slot(name);
}

void SpriteLibrary::Reset() {
    // Destroys the records, so pointers from Find and At must not be used afterwards.
    lib() = Library{};
    ++g_generation;
}

std::uint64_t SpriteLibrary::generation() {
    return g_generation;
}

}  // namespace qw
