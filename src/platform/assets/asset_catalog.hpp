#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

// Knows where the game's files are and which named assets of each kind exist, so scene files
// can be checked before anything is built. A folder of test scenes may lean on a fallback root
// for what it does not bring itself (sprites, sounds, fonts).
class AssetCatalog {
  public:
    explicit AssetCatalog(std::filesystem::path root, std::filesystem::path fallback = {});

    const std::filesystem::path& root() const { return root_; }
    // The root's folder of that name; the fallback's when the root has none.
    std::filesystem::path Dir(std::string_view sub) const;

    using Exists = std::function<bool(std::string_view name)>;
    // Later registrations of a kind replace earlier ones (a module that loads clips knows better
    // than a file check).
    void RegisterKind(std::string kind, Exists exists);
    bool Has(std::string_view kind, std::string_view name) const;

    // The path of a file-backed asset, trying the extensions in order, in the root and then in the
    // fallback; empty when none exists. Whatever is there counts, a folder or a pipe too: its reader
    // then refuses it by name rather than the asset being quietly taken from elsewhere.
    std::filesystem::path FindFile(std::string_view sub, std::string_view name,
                                   std::initializer_list<std::string_view> extensions) const;

  private:
    std::filesystem::path root_;
    std::filesystem::path fallback_;
    std::vector<std::pair<std::string, Exists>> kinds_;
};

}  // namespace qw
