/*
 * Answers whether a named asset of a kind exists and which path holds it. Has finds the kind's
 * check function in a list; the checks the constructor registers go through FindFile, which
 * searches the root and then the fallback. Registering a kind again swaps its check, so the answer
 * may then come from something other than files.
 */
#include "platform/assets/asset_catalog.hpp"

namespace qw {

// The checks capture this, so the catalogue must stay at its address for as long as they can be
// called.
AssetCatalog::AssetCatalog(std::filesystem::path root, std::filesystem::path fallback)
    : root_(std::move(root)), fallback_(std::move(fallback)) {
    RegisterKind("sprite", [this](std::string_view n) {
        return !FindFile("sprites", n, {".svg", ".png"}).empty();
    });
    RegisterKind("prefab", [this](std::string_view n) { return !FindFile("prefabs", n, {".json"}).empty(); });
    RegisterKind("clip", [this](std::string_view n) {
        return !FindFile("audio", n, {".json", ".wav"}).empty();
    });
    RegisterKind("font", [this](std::string_view n) {
        return !FindFile("fonts", n, {".ttf", ".otf"}).empty();
    });
}

// Chooses a whole folder, not single files: once the root has the folder, the fallback's is not
// offered, however little the root's holds. Without a fallback the root's path comes back even if
// nothing is there.
std::filesystem::path AssetCatalog::Dir(std::string_view sub) const {
    auto own = root_ / sub;
    std::error_code ec;
    if (fallback_.empty() || std::filesystem::is_directory(own, ec)) return own;
    return fallback_ / sub;
}

void AssetCatalog::RegisterKind(std::string kind, Exists exists) {
    for (auto& [k, fn] : kinds_)
        if (k == kind) {
            fn = std::move(exists);
            return;
        }
    kinds_.emplace_back(std::move(kind), std::move(exists));
}

// An unregistered kind counts as not having the asset. A slash passes here; the checks built on
// FindFile refuse it there.
bool AssetCatalog::Has(std::string_view kind, std::string_view name) const {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (const auto& [k, fn] : kinds_)
        if (k == kind) return fn(name);
    return false;
}

std::filesystem::path AssetCatalog::FindFile(std::string_view sub, std::string_view name,
                                             std::initializer_list<std::string_view> extensions) const {
    // Names are plain file names: nothing that could climb out of the asset folder.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return {};
    std::error_code ec;
    for (const auto* base : {&root_, &fallback_}) {
        if (base->empty()) continue;
        // Every extension is tried in one base before the next base, so a sprite's .png in the
        // root wins over an .svg in the fallback.
        for (std::string_view ext : extensions) {
            auto p = *base / sub / (std::string(name) + std::string(ext));
            if (std::filesystem::exists(p, ec)) return p;
        }
    }
    return {};
}

}  // namespace qw
