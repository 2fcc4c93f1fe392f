#pragma once
// The navigation of one World over Recast/Detour: made on first use (NavigationSystem::Of), it holds the mesh
// of the loaded map (baked or read from its cache when the map loads, dropped when it unloads), answers path
// and position queries, and moves the enabled agents along their paths once per frame, after Update.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Facility.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class World;
class NavMeshAgent;
class NavMeshSurface;
class OffMeshLink;

namespace recast {
class NavMeshData;
}

// What a bake made, for tools and logs.
struct NavMeshInfo {
    int polygons = 0;
    float walkableArea = 0;  // square metres
    Vector3 boundsMin, boundsMax;
    int links = 0;           // off-mesh links baked
    int linksConnected = 0;  // of those, the ones whose both ends reached the mesh
    bool fromCache = false;
};

class NavigationSystem final : public Facility {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem& Of(World& world);

    PhaseMask Phases() const override { return {FramePhase::Update}; }
    void OnPhase(FramePhase phase) override;
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

    // Bakes the mesh of `surface`'s scene (see NavMeshSurface); false with a log line when nothing came out.
    bool Build(NavMeshSurface& surface);
    void Clear();
    bool HasMesh() const { return m_mesh != nullptr; }
    std::optional<NavMeshInfo> Info() const;
    // Changed by every bake: paths and agents of an older mesh are void.
    std::uint64_t MeshVersion() const { return m_version; }

    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;
    bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask) const;

    // For the components. A path from a known polygon (an agent's) to the mesh point nearest `target`.
    bool Plan(unsigned int startPolygon, Vector3 start, Vector3 target, int areaMask, NavMeshPath& path) const;
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void LinkActivationChanged(OffMeshLink& link);
    const recast::NavMeshData* Mesh() const { return m_mesh.get(); }
    // How many of a baked link's two ends reached the mesh (0 for a link not in the bake).
    int LinkEndsConnected(const OffMeshLink& link) const;
    // The baked link of an off-mesh connection's user id (null when it is gone).
    OffMeshLink* LinkOf(unsigned int userId) const;
    float AgentClimb() const { return m_climb; }
    // The mesh lies up to one voxel above the geometry it was baked from: the ground under a mesh point.
    Vector3 GroundUnder(Vector3 meshPoint) const;

private:
    std::filesystem::path CacheFileOf(const Scene& scene) const;
    void ApplyLinkFlags();

    World& m_world;
    std::unique_ptr<recast::NavMeshData> m_mesh;
    Scene* m_meshScene = nullptr;
    std::vector<Ref<OffMeshLink>> m_links;
    NavMeshInfo m_info;
    float m_climb = 0.4f;
    float m_voxelHeight = 0.1f;
    std::uint32_t m_groundLayers = ~0u;
    std::uint64_t m_version = 0;
    std::map<std::uint64_t, NavMeshAgent*> m_agents;  // in the order they were enabled
    std::uint64_t m_nextAgent = 1;
};

}  // namespace engine
