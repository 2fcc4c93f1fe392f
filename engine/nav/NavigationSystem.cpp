/*
 * Keeps one world's navigation mesh in step with its loaded scene and answers queries on it.
 * Loading a scene leads to Build, which gathers colliders and links, takes the mesh from the cache
 * or bakes it, and then has the agents placed again. Queries go through Plan, which both
 * CalculatePath and callers with a known polygon use. The mesh, its links and the version number
 * belong together: a link's index in m_links is its user id in the mesh, and the version rises
 * whenever the mesh is replaced or dropped, so that older paths can be recognised.
 */
#include "engine/nav/NavigationSystem.h"

#include <fmt/format.h>

#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/files/AssetNames.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/nav/recast/NavMeshBuilder.h"
#include "engine/nav/recast/NavMeshCache.h"
#include "engine/nav/recast/NavMeshData.h"
#include "engine/nav/recast/QueryFilter.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Longest chain of polygons a plan keeps; it also sizes the corner buffers, so all of Plan's
// working arrays have a fixed size on the stack.
constexpr int kMaxPathPolygons = 256;
// How far from a path's ends the mesh is looked for.
constexpr float kEndSearch[3] = {1.f, 2.f, 1.f};

// Detour passes a point as three consecutive floats, x, y, z.
Vector3 FromDt(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : m_world(world) {}

// Defined here because the header only declares recast::NavMeshData, and the unique_ptr needs the
// complete type to delete it.
NavigationSystem::~NavigationSystem() = default;

// Looks for the world's existing system first, so repeated calls give the same one.
NavigationSystem& NavigationSystem::Of(World& world) {
    if (auto* nav = world.GetFacility<NavigationSystem>()) {
        return *nav;
    }
    return world.AddFacility<NavigationSystem>(world);
}

void NavigationSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update) {
        return;
    }
    auto dt = static_cast<float>(m_world.Clock().DeltaTime());
    // The agents are copied into Refs first, because an agent's Advance may lead to Add or Remove,
    // which would change m_agents during the loop. An agent that is gone or switched off by the
    // time its turn comes is skipped.
    std::vector<Ref<NavMeshAgent>> agents;
    for (auto& [id, agent] : m_agents) {
        agents.emplace_back(agent);
    }
    for (auto& handle : agents) {
        if (NavMeshAgent* agent = handle.Get(); agent && agent->IsActiveAndEnabled()) {
            m_world.Guard(*agent, "NavMeshAgent", [&] { agent->Advance(dt); });
        }
    }
}

void NavigationSystem::OnSceneLoaded(Scene& scene) {
    NavMeshSurface* surface = nullptr;
    m_world.ForEachObject(
        [&](GameObject& go) {
            // The first enabled surface of this scene wins; further ones are ignored, as are
            // surfaces of other scenes.
            if (surface || go.GetScene() != &scene) {
                return;
            }
            if (auto* s = go.GetComponent<NavMeshSurface>(); s && s->IsActiveAndEnabled()) {
                surface = s;
            }
        },
        false);
    if (surface) {
        Build(*surface);
    }
}

void NavigationSystem::OnSceneUnloading(Scene& scene) {
    // Unloading another scene leaves the mesh alone. For its own scene the mesh must go now, since
    // m_meshScene is a plain pointer.
    if (m_meshScene == &scene) {
        Clear();
    }
}

// An empty path means that the scene has no cache. That is so when its name cannot serve as a file
// name or when no scenes/<name>.json exists, which keeps cache files from appearing for scenes
// without a map file. The error_code form makes a failed file check count as no file instead of
// throwing.
std::filesystem::path NavigationSystem::CacheFileOf(const Scene& scene) const {
    if (!InvalidAssetName(scene.Name()).empty()) {
        return {};
    }
    std::filesystem::path folder = m_world.Options().assetsRoot / "scenes";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder / (scene.Name() + ".json"), ec)) {
        return {};
    }
    return folder / (scene.Name() + ".navmesh");
}

// Works in three stages: gather the input from the scene, drop the old mesh, then load or bake the
// new one. Members are filled only after the load succeeds, so each failure after Clear leaves the
// system without a mesh.
bool NavigationSystem::Build(NavMeshSurface& surface) {
    World::Scope scope(m_world);
    Scene* scene = surface.GetGameObject().GetScene();
    const NavMeshBuildSettings& s = surface.Settings();
    recast::BuildSettings settings{s.agentRadius, s.agentHeight, s.agentClimb,   s.agentSlope,
                                   s.voxelSize,   s.voxelHeight, s.minRegionArea};
    std::string mapName = scene ? scene->Name() : std::string();

    // One bit per layer left out: layers 3 and 5 give 8 + 32 = 40. An unknown name is only warned
    // about and leaves no bit.
    std::uint32_t excluded = 0;
    for (const std::string& name : surface.ExcludeLayers()) {
        int layer = m_world.Settings().NameToLayer(name);
        if (layer < 0) {
            m_world.Log().Warning(fmt::format("NavMeshSurface of '{}': no layer named '{}'", mapName, name));
        } else {
            excluded |= 1u << layer;
        }
    }
    recast::BuildInput input;
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    for (Collider* c : PhysicsWorld::Of(m_world).Colliders()) {
        const GameObject& go = c->GetGameObject();
        // Only what stays put is baked: triggers, colliders moved by a body and characters would
        // leave false ground or holes. With the mask 40, layer 5 gives (40 >> 5) & 1 = 1 and is
        // skipped, while layer 4 gives 0 and is kept.
        if (go.GetScene() != scene || c->IsTrigger() || c->AttachedRigidbody() ||
            dynamic_cast<const CharacterController*>(c) || ((excluded >> go.Layer()) & 1u)) {
            continue;
        }
        vertices.clear();
        indices.clear();
        c->AppendTriangles(vertices, indices);
        // Each collider numbers its vertices from 0, so its indices are shifted by the vertices
        // already gathered. After a collider with 8 vertices (24 floats) the base is 8, and the
        // triangle 0, 1, 2 becomes 8, 9, 10.
        auto base = static_cast<int>(input.vertices.size() / 3);
        for (Vector3 v : vertices) {
            input.vertices.insert(input.vertices.end(), {v.x, v.y, v.z});
        }
        for (int i : indices) {
            input.triangles.push_back(base + i);
        }
    }
    std::vector<Ref<OffMeshLink>> links;
    m_world.ForEachObject(
        [&](GameObject& go) {
            if (go.GetScene() != scene) {
                return;
            }
            for (OffMeshLink* link : go.GetComponents<OffMeshLink>()) {
                if (!link->IsActiveAndEnabled()) {
                    continue;
                }
                // Without this check EndPosition would fall back to the link's own object and bake
                // a link that may lead nowhere.
                if (!link->EndTransform()) {
                    m_world.Log().Warning("OffMeshLink on '" + go.Name() + "' has no end and is left out");
                    continue;
                }
                recast::LinkInput l;
                l.start = link->StartPosition();
                l.end = link->EndPosition();
                l.radius = settings.agentRadius;
                l.bidirectional = link->BiDirectional();
                // An area outside 0 to 14 is baked as kJumpArea: 15 or -1 becomes 2, whose flag is
                // 4.
                l.area = static_cast<std::uint8_t>(
                    link->Area() >= 0 && link->Area() < recast::kAreaCount ? link->Area() : recast::kJumpArea);
                l.flags = recast::FlagOf(l.area);
                // The id is the link's index in `links`, so it must be taken before the link is
                // appended. Links left out above use up no id.
                l.userId = static_cast<unsigned int>(links.size());
                input.links.push_back(l);
                links.emplace_back(link);
            }
        },
        false);

    // From here on the old mesh is gone, whatever the outcome. The input above is complete by now,
    // and the new links are still in a local list that Clear does not touch.
    Clear();
    // The hash covers the geometry, links and settings but not whether a link is activated, so
    // switching a link does not make the cache stale.
    std::uint64_t hash = recast::HashInput(input, settings);
    std::filesystem::path cache = surface.UseCache() && scene ? CacheFileOf(*scene) : std::filesystem::path();
    std::vector<unsigned char> data;
    bool fromCache = false;
    std::string error;
    if (!cache.empty()) {
        switch (recast::ReadCachedBake(cache, hash, data, error)) {
            case recast::CacheState::Fresh:
                fromCache = true;
                break;
            case recast::CacheState::Damaged:
                m_world.Log().Warning("Navigation cache of '" + mapName +
                                      "' cannot be used and is baked again: " + error);
                break;
            case recast::CacheState::Stale:
                m_world.Log().Info("Navigation cache of '" + mapName + "' is older than the map and is baked again");
                break;
            case recast::CacheState::Missing:
                break;
        }
    }
    if (!fromCache) {
        // A damaged cache may have left its own message here.
        error.clear();
        data = recast::BuildNavMeshData(input, settings, error);
        if (data.empty()) {
            m_world.Log().Error("Navigation mesh of '" + mapName + "' could not be baked: " + error);
            return false;
        }
        // A cache that cannot be written costs only another bake next time; the mesh in `data` is
        // still used.
        if (!cache.empty() && !recast::WriteCachedBake(cache, hash, data, error)) {
            m_world.Log().Warning("Navigation cache of '" + mapName + "' could not be written: " + error);
        }
    }
    // Cached and fresh bytes take the same way through Load.
    auto mesh = recast::NavMeshData::Load(data, error);
    if (!mesh) {
        m_world.Log().Error("Navigation mesh of '" + mapName + "' could not be loaded: " + error);
        return false;
    }
    m_mesh = std::move(mesh);
    m_meshScene = scene;
    m_links = std::move(links);
    m_climb = settings.agentClimb;
    m_voxelHeight = settings.cellHeight;
    // GroundUnder must hit only layers that were baked, so it uses the opposite of the excluded
    // mask.
    m_groundLayers = ~excluded;
    // When a mesh was replaced, Clear has already counted once, so the version goes from 3 to 5,
    // for example. Only a difference matters, not its size.
    ++m_version;
    m_info = {};
    m_info.polygons = m_mesh->PolygonCount();
    m_info.walkableArea = m_mesh->WalkableArea();
    m_info.boundsMin = m_mesh->BoundsMin();
    m_info.boundsMax = m_mesh->BoundsMax();
    m_info.links = static_cast<int>(m_links.size());
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        if (m_mesh->LinkEnds(static_cast<unsigned int>(i)) == 2) {
            ++m_info.linksConnected;
        }
    }
    m_info.fromCache = fromCache;
    // Links are baked as switched on, so the ones switched off get their flag now. This needs
    // m_mesh and m_links to be set.
    ApplyLinkFlags();
    m_world.Log().Info(
        fmt::format("Navigation mesh of '{}' {}: {} polygons, {:.0f} square metres, {} of {} links connected", mapName,
                    fromCache ? "read from its cache" : "baked", m_info.polygons, m_info.walkableArea,
                    m_info.linksConnected, m_info.links));
    // Comes last, so that agents find the new mesh, links and version complete.
    for (auto& [id, agent] : m_agents) {
        agent->Place();
    }
    return true;
}

// The members are emptied before the agents are placed, so Place already sees a system without a
// mesh. Without a mesh to drop, neither the version nor the agents are touched, which makes
// repeated calls harmless to paths.
void NavigationSystem::Clear() {
    bool had = m_mesh != nullptr;
    m_mesh.reset();
    m_meshScene = nullptr;
    m_links.clear();
    m_info = {};
    if (had) {
        ++m_version;
        for (auto& [id, agent] : m_agents) {
            agent->Place();
        }
    }
}

std::optional<NavMeshInfo> NavigationSystem::Info() const {
    if (!m_mesh) {
        return std::nullopt;
    }
    return m_info;
}

void NavigationSystem::ApplyLinkFlags() {
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        if (OffMeshLink* link = m_links[i].Get()) {
            LinkActivationChanged(*link);
        }
    }
}

// Rewrites the flags of the link's polygon in the loaded mesh, so that no bake is needed. A link
// outside the bake, or one without a polygon, changes nothing.
void NavigationSystem::LinkActivationChanged(OffMeshLink& link) {
    if (!m_mesh) {
        return;
    }
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        if (m_links[i].Get() != &link) {
            continue;
        }
        dtPolyRef poly = m_mesh->LinkPolygon(static_cast<unsigned int>(i));
        if (!poly) {
            return;
        }
        auto area = static_cast<std::uint8_t>(link.Area() >= 0 && link.Area() < recast::kAreaCount ? link.Area()
                                                                                                   : recast::kJumpArea);
        // setPolyFlags replaces all flags, so the area bit is given again beside the disabled bit.
        // A jump link has 0x0004 when on and 0x8004 when off. Area bits end at 0x4000, so the two
        // never overlap.
        m_mesh->Mesh().setPolyFlags(
            poly, static_cast<unsigned short>(recast::FlagOf(area) | (link.Activated() ? 0 : recast::kDisabledFlag)));
        return;
    }
}

// Casts from one voxel above the mesh point to two below it: at height 1.0 with voxels of 0.1,
// from 1.1 down to 0.8. Hits on bodies and characters are passed over, as in the bake; with no
// other hit the mesh point itself is returned.
Vector3 NavigationSystem::GroundUnder(Vector3 meshPoint) const {
    std::vector<RaycastHit> hits;
    Vector3 from = meshPoint + Vector3::up * m_voxelHeight;
    PhysicsWorld::Of(m_world).RaycastAll(from, Vector3::down, 3 * m_voxelHeight, m_groundLayers,
                                         QueryTriggerInteraction::Ignore, hits);
    for (const RaycastHit& hit : hits) {
        if (!hit.collider->AttachedRigidbody() && !dynamic_cast<const CharacterController*>(hit.collider)) {
            return hit.point;
        }
    }
    return meshPoint;
}

int NavigationSystem::LinkEndsConnected(const OffMeshLink& link) const {
    if (!m_mesh) {
        return 0;
    }
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        if (m_links[i].Get() == &link) {
            return m_mesh->LinkEnds(static_cast<unsigned int>(i));
        }
    }
    return 0;
}

// Ids past the end of the list, such as any id after Clear, give null, and so does a link whose
// Ref no longer resolves.
OffMeshLink* NavigationSystem::LinkOf(unsigned int userId) const {
    return userId < m_links.size() ? m_links[userId].Get() : nullptr;
}

// Finds the chain of polygons first, then pulls it straight into corners. The path is cleared at
// the start and filled only at the end, so a false return leaves it without corners and
// PathInvalid.
bool NavigationSystem::Plan(unsigned int startPolygon, Vector3 start, Vector3 target, int areaMask,
                            NavMeshPath& path) const {
    path.ClearCorners();
    if (!m_mesh || !startPolygon) {
        return false;
    }
    dtNavMeshQuery& query = m_mesh->Query();
    dtQueryFilter filter = recast::FilterOf(areaMask);
    const float from[3] = {start.x, start.y, start.z};
    const float to[3] = {target.x, target.y, target.z};
    dtPolyRef endRef = 0;
    float endPoint[3];
    query.findNearestPoly(to, kEndSearch, &filter, &endRef, endPoint);
    if (!endRef) {
        return false;
    }
    dtPolyRef polys[kMaxPathPolygons];
    int count = 0;
    if (dtStatusFailed(
            query.findPath(startPolygon, endRef, from, endPoint, &filter, polys, &count, kMaxPathPolygons)) ||
        count == 0) {
        return false;
    }
    // findPath also succeeds when it cannot get to the target's polygon, or when the chain does
    // not fit the buffer; it then ends at another polygon and the path is partial.
    bool complete = polys[count - 1] == endRef;
    float end[3] = {endPoint[0], endPoint[1], endPoint[2]};
    if (!complete) {
        // A partial path must end inside its own last polygon, so the end is moved to the point
        // there nearest the target.
        query.closestPointOnPoly(polys[count - 1], endPoint, end, nullptr);
    }
    float corners[3 * kMaxPathPolygons];
    unsigned char flags[kMaxPathPolygons];
    dtPolyRef refs[kMaxPathPolygons];
    int cornerCount = 0;
    query.findStraightPath(from, end, polys, count, corners, flags, refs, &cornerCount, kMaxPathPolygons);
    for (int i = 0; i < cornerCount; ++i) {
        // Corners lie packed as three floats each: corner 2 starts at index 6.
        path.m_corners.push_back(FromDt(&corners[static_cast<std::ptrdiff_t>(3) * i]));
    }
    path.m_polygons.assign(polys, polys + count);
    path.m_end = FromDt(end);
    path.m_status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    // Polygon references mean something only in the mesh they came from, so the path carries its
    // version.
    path.m_meshVersion = m_version;
    return true;
}

// Finds the polygon under the source, then leaves the rest to Plan. With no polygon in reach
// startRef stays 0, which Plan turns down.
bool NavigationSystem::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const {
    path.ClearCorners();
    if (!m_mesh) {
        return false;
    }
    dtQueryFilter filter = recast::FilterOf(areaMask);
    const float from[3] = {source.x, source.y, source.z};
    dtPolyRef startRef = 0;
    float startPoint[3];
    m_mesh->Query().findNearestPoly(from, kEndSearch, &filter, &startRef, startPoint);
    return Plan(startRef, FromDt(startPoint), target, areaMask, path);
}

bool NavigationSystem::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!m_mesh || !(maxDistance >= 0)) {
        return false;
    }
    dtQueryFilter filter = recast::FilterOf(areaMask);
    const float at[3] = {position.x, position.y, position.z};
    const float reach[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    m_mesh->Query().findNearestPoly(at, reach, &filter, &ref, nearest);
    if (!ref) {
        return false;
    }
    Vector3 point = FromDt(nearest);
    float distance = Vector3::Distance(point, position);
    // The search covers a box, whose corners lie beyond maxDistance. With a limit of 2, a point
    // offset by 1.5 in x and z is inside the box but about 2.12 away, and is refused.
    if (distance > maxDistance) {
        return false;
    }
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    m_mesh->Mesh().getTileAndPolyByRef(ref, &tile, &poly);
    hit.position = point;
    hit.distance = distance;
    // The area number becomes a bit as in an area mask: area 2 gives 4.
    hit.mask = poly ? 1 << poly->getArea() : 0;
    hit.hit = true;
    return true;
}

// Adding an agent twice has no effect. Ids only grow, so the map runs in the order of adding, and
// an agent removed and added again moves to the end. The map holds plain pointers, so an agent
// must be removed before it is destroyed.
void NavigationSystem::Add(NavMeshAgent& agent) {
    for (auto& [id, a] : m_agents) {
        if (a == &agent) {
            return;
        }
    }
    m_agents.emplace(m_nextAgent++, &agent);
    agent.Place();
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
    for (auto it = m_agents.begin(); it != m_agents.end(); ++it) {
        if (it->second == &agent) {
            m_agents.erase(it);
            return;
        }
    }
}

}  // namespace engine
