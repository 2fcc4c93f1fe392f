#pragma once
// A map's navigation settings: the agent the mesh is baked for and the voxel size of the bake. When the map
// loads, its mesh is baked from the static colliders of the map's scene (solid colliders without a body, on
// layers not left out) and its off-mesh links, or read from the cache beside the map file
// (scenes/<map>.navmesh) when the cache was made from the same input. BuildNavMesh bakes at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;
    float agentSlope = 45.f;  // degrees
    float voxelSize = 0.15f;  // across
    float voxelHeight = 0.1f;
    float minRegionArea = 2.f;  // square metres: smaller walkable islands are dropped

    template <class V>
    void Fields(V& v) {
        v("agentRadius", agentRadius);
        v("agentHeight", agentHeight);
        v("agentClimb", agentClimb);
        v("agentSlope", agentSlope);
        v("voxelSize", voxelSize);
        v("voxelHeight", voxelHeight);
        v("minRegionArea", minRegionArea);
    }
};

class NavMeshSurface : public Component {
public:
    const NavMeshBuildSettings& Settings() const { return m_settings; }
    void SetSettings(const NavMeshBuildSettings& settings) { m_settings = settings; }
    // Layers whose colliders are not walked on (by name).
    const std::vector<std::string>& ExcludeLayers() const { return m_excludeLayers; }
    void SetExcludeLayers(std::vector<std::string> layers) { m_excludeLayers = std::move(layers); }
    bool UseCache() const { return m_useCache; }
    void SetUseCache(bool use) { m_useCache = use; }

    template <class V>
    void Fields(V& v) {
        m_settings.Fields(v);
        v("excludeLayers", m_excludeLayers);
        v("useCache", m_useCache);
    }

    // False (with the reason in the world's log) when no mesh could be made; the previous mesh is then gone.
    bool BuildNavMesh();
    void OnEnable() override;

private:
    NavMeshBuildSettings m_settings;
    std::vector<std::string> m_excludeLayers;
    bool m_useCache = true;
};

}  // namespace engine
