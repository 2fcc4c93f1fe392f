/*
 * Turns triangles and off-mesh links into the bytes of a single Detour tile, and hashes the same
 * input so that a cached result can be matched to it. The bake is a chain in which each step reads
 * what the one before left: voxel spans, a compact field, regions, contours, polygons and a detail
 * mesh. A step that fails ends the bake with an empty vector and a reason in `error`.
 */
#include "engine/nav/recast/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/nav/recast/NavAreas.h"

namespace engine::recast {

namespace {

// Bumped whenever the bake's output for the same input would change.
constexpr std::uint32_t kBakeVersion = 1;

// Recast's objects must go back through its own free functions. With these deleters each early
// return in the bake releases what was made so far.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Recast reports its troubles here; the first error names what failed.
class Context final : public rcContext {
public:
    // Logging stays on because doLog depends on it; the timers are not needed.
    Context() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    // Only the first error is kept, so that later ones cannot hide where the trouble began.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) {
            firstError.assign(msg, static_cast<std::size_t>(len));
        }
    }
};

}  // namespace

// FNV-1a over the bytes. Passing an earlier result as the seed continues that hash, which lets
// HashInput chain several blocks; a block of size 0 returns the seed unchanged.
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = seed;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The bake version goes in first, so raising it changes the hash of the same input. Floats count
// by their bits and the order of vertices, triangles and links matters, so the same map gathered
// in another order gives another hash.
std::uint64_t HashInput(const BuildInput& input, const BuildSettings& s) {
    std::uint64_t h = HashBytes(&kBakeVersion, sizeof kBakeVersion);
    const float settings[] = {s.agentRadius, s.agentHeight, s.agentClimb,   s.agentSlope,
                              s.cellSize,    s.cellHeight,  s.minRegionArea};
    h = HashBytes(settings, sizeof settings, h);
    h = HashBytes(input.vertices.data(), input.vertices.size() * sizeof(float), h);
    h = HashBytes(input.triangles.data(), input.triangles.size() * sizeof(int), h);
    for (const LinkInput& l : input.links) {
        // Fields are copied into plain arrays because hashing the struct itself would take in its
        // padding bytes, whose values are not fixed.
        const float p[] = {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z, l.radius};
        h = HashBytes(p, sizeof p, h);
        const unsigned int rest[] = {l.bidirectional ? 1u : 0u, l.area, l.flags, l.userId};
        h = HashBytes(rest, sizeof rest, h);
    }
    return h;
}

std::vector<unsigned char> BuildNavMeshData(const BuildInput& input, const BuildSettings& s, std::string& error) {
    const int vertexCount = static_cast<int>(input.vertices.size() / 3);
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    if (triangleCount == 0) {
        error = "there is no static geometry to walk on";
        return {};
    }
    // The comparisons are negated so that NaN fails them too. The cell sizes are divisors further
    // down, so they must be clearly above zero.
    if (!(s.cellSize > 0.01f) || !(s.cellHeight > 0.01f) || !(s.agentRadius >= 0) || !(s.agentHeight > 0) ||
        !(s.agentClimb >= 0) || !(s.agentSlope > 0 && s.agentSlope < 90)) {
        error = "the agent or voxel settings are out of range";
        return {};
    }
    // One infinite or NaN vertex would spoil the bounds, and with them the grid size.
    for (float v : input.vertices) {
        if (!std::isfinite(v)) {
            error = "a vertex is not a finite number";
            return {};
        }
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Recast counts in cells here. Height and radius round up and climb rounds down, so the agent
    // is never treated as smaller or more able than it is. With the cells 0.15 across and 0.1
    // high, a radius of 0.5 becomes 4 cells, a height of 2 becomes 20 and a climb of 0.4 becomes
    // 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Square metres become cells: 2 / (0.15 * 0.15) is 88.9, cut to 88. The merge area below is
    // already a number of cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(input.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before anything is allocated for the grid. A side can also be 0: geometry 0.05 wide
    // with cells of 0.15 rounds to no cell at all.
    if (cfg.width > kMaxGridSide || cfg.height > kMaxGridSide || cfg.width <= 0 || cfg.height <= 0) {
        error = "the map is " + std::to_string(cfg.width) + " by " + std::to_string(cfg.height) + " cells; at most " +
                std::to_string(kMaxGridSide) + " a side (make the voxel size larger)";
        return {};
    }

    Context ctx;
    // Joins the name of the step with Recast's first error, if it logged one, and returns the
    // empty result.
    auto fail = [&](const char* step) {
        error = std::string(step) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError);
        return std::vector<unsigned char>();
    };

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return fail("the height field could not be made");
    }
    // Triangles start as not walkable, and the marking changes only those within the slope limit.
    // Steep ones are still rasterized, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), vertexCount, input.triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, input.vertices.data(), vertexCount, input.triangles.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb)) {
        return fail("the triangles could not be rasterized");
    }
    // Low obstacles such as kerbs are made walkable first; the next two filters then take away
    // ledges and places with too little headroom. In another order the first filter could bring
    // back spans the others had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return fail("the compact height field could not be made");
    }
    // The compact field replaces the solid one, whose memory is freed before the later steps.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that a path can
    // be followed by the agent's centre.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
        return fail("the walkable area could not be eroded");
    }
    // rcBuildRegions grows its regions from this field, which must therefore be made after the
    // erosion.
    if (!rcBuildDistanceField(&ctx, *compact)) {
        return fail("the distance field could not be made");
    }
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("the regions could not be made");
    }

    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return fail("the contours could not be made");
    }
    std::unique_ptr<rcPolyMesh, FreePolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        return fail("the polygons could not be made");
    }
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        return fail("the detail mesh could not be made");
    }
    // Recast does not count an empty mesh as an error, so it is caught here.
    if (polys->npolys == 0) {
        error = "nothing is walkable for an agent of this size";
        return {};
    }
    // Recast marks walkable ground with 63, which is past kAreaCount and would get the flag 0,
    // matching no area. Mapped to area 0 it gets the flag 1.
    for (int i = 0; i < polys->npolys; ++i) {
        if (polys->areas[i] == RC_WALKABLE_AREA) {
            polys->areas[i] = kWalkableArea;
        }
        polys->flags[i] = FlagOf(polys->areas[i]);
    }

    // Detour wants links as parallel arrays, with six floats per link for the two ends. `params`
    // only points into them, so they must live until dtCreateNavMeshData returns.
    std::vector<float> linkVerts, linkRadii;
    std::vector<unsigned char> linkDirs, linkAreas;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned int> linkIds;
    for (const LinkInput& l : input.links) {
        linkVerts.insert(linkVerts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        linkRadii.push_back(l.radius);
        linkDirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        linkAreas.push_back(l.area);
        linkFlags.push_back(l.flags);
        linkIds.push_back(l.userId);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConDir = linkDirs.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = static_cast<int>(input.links.size());
    // Unlike the cell counts in `cfg`, these three are in world units.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    std::memcpy(params.bmin, polys->bmin, sizeof params.bmin);
    std::memcpy(params.bmax, polys->bmax, sizeof params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the navigation mesh data could not be made (too many vertices for one tile?)";
        return {};
    }
    // Detour allocated the block, so it is copied out and handed back through dtFree; the caller
    // gets an ordinary vector.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace engine::recast
