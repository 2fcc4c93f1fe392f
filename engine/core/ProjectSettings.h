#pragma once
// The layer and tag tables (assets/ProjectSettings.json): 32 layers by number and name, and the known tags.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    static constexpr int kLayerCount = 32;

    // The built-in tables: layers Default, TransparentFX, Ignore Raycast, Water, UI; tags Untagged, Player,
    // MainCamera.
    ProjectSettings();
    // Reads `file`; a missing file gives the built-in tables, a bad one an error naming the file.
    static ProjectSettings Load(const std::filesystem::path& file, std::string& error);

    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed or out-of-range layer.
    const std::string& LayerToName(int layer) const;
    bool HasTag(std::string_view tag) const;
    const std::vector<std::string>& Tags() const { return m_tags; }

private:
    std::array<std::string, kLayerCount> m_layers;
    std::vector<std::string> m_tags;
};

}  // namespace engine
