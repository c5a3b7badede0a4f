#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

// Layers, the collision matrix, sorting layers, the fixed step and pixels per unit
// (assets/config/project.json).
struct ProjectSettings {
    std::array<std::string, 32> layerNames{};
    std::array<std::uint32_t, 32> collisionMask{};  // bit b of [a]: layers a and b touch
    std::vector<std::string> sortingLayers{"Default"};
    float fixedStep = 0.02f;
    float pixelsPerUnit = 64;

    ProjectSettings();
    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);
    int LayerIndex(std::string_view name) const;         // -1 when unknown
    int SortingLayerIndex(std::string_view name) const;  // -1 when unknown

    // Throws ConfigError naming the file and the field.
    static ProjectSettings Load(const std::filesystem::path& file);

    static const ProjectSettings& Active();
    static void SetActive(const ProjectSettings& s);
};

}  // namespace qw
