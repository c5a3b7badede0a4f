#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"

namespace qw {

class Engine;

// Builds scenes and prefabs from JSON. Everything in a file is checked before anything is
// built; a file with errors builds nothing and throws ConfigError listing every problem, each
// naming the file, the object path and the field.
class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine);

    // assets/scenes/<name>.json into the current world (the old scene must already be gone).
    void LoadScene(const std::string& name);
    void LoadSceneFile(const std::filesystem::path& file);
    // The template of assets/prefabs/<name>.json, built once and kept.
    GameObject& Prefab(const std::string& name);
    bool HasPrefab(const std::string& name) const;

    // A file with more objects than this once its prefabs are expanded is refused (ConfigError). No
    // file of ours comes near the default; past it a prefab that fans out into copies of copies would
    // take the memory of the machine. A loader fed arbitrary input sets a lower one to bound its work.
    static constexpr std::size_t kDefaultObjectLimit = 20000;
    void SetObjectLimit(std::size_t limit) { objectLimit_ = limit; }

    // Makes this loader the engine's scene builder.
    static void Install(Engine& engine, SceneLoader& loader);

  private:
    Engine& engine_;
    std::map<std::string, Handle, std::less<>> prefabs_;
    std::map<std::string, nlohmann::json, std::less<>> prefabSources_;
    std::map<std::string, std::string, std::less<>> prefabFiles_;
    std::vector<std::string> loadingPrefabs_;  // to report a prefab that contains itself
    std::size_t objectLimit_ = kDefaultObjectLimit;

    // "a -> b -> a" for a prefab met again while it is being built.
    std::string Cycle(const std::string& name) const;
    const nlohmann::json& PrefabSource(const std::string& name, const std::string& file,
                                       const std::string& where);
    std::vector<GameObject*> Build(const nlohmann::json& roots, const std::string& file, bool asTemplate);
};

}  // namespace qw
