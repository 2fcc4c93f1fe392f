/*
 * Turns baked tile bytes into a Detour mesh with its query object, then answers questions by
 * reading that one tile. Load is the way to get an instance, and the other methods rely on it
 * having succeeded: they read the tile's header and arrays without checks. Off-mesh links are
 * found by a linear search for their user id, and the first match decides the answer.
 */
#include "engine/nav/recast/NavMeshData.h"

#include <DetourAlloc.h>

#include <cmath>
#include <cstring>

namespace engine::recast {

std::unique_ptr<NavMeshData> NavMeshData::Load(const std::vector<unsigned char>& data, std::string& error) {
    // The constructor is private, which rules out make_unique. From here on each early return runs
    // the destructor, which frees whatever was allocated so far.
    std::unique_ptr<NavMeshData> out(new NavMeshData());
    // Kept apart from Detour's copy, which Detour writes polygon links into, so Data() still
    // returns the bytes as they were loaded.
    out->m_data = data;
    out->m_mesh = dtAllocNavMesh();
    out->m_query = dtAllocNavMeshQuery();
    if (!out->m_mesh || !out->m_query) {
        error = "out of memory";
        return nullptr;
    }
    // Detour keeps the tile in place; it gets its own copy, which it frees with the mesh.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy) {
        error = "out of memory";
        return nullptr;
    }
    std::memcpy(copy, data.data(), data.size());
    if (dtStatusFailed(out->m_mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        // A failed init has not taken the buffer over, so it is freed here. After a successful one
        // the mesh owns it, and the query's failure branch below must not free it.
        dtFree(copy);
        error = "the navigation mesh data is not a tile Detour can read";
        return nullptr;
    }
    if (dtStatusFailed(out->m_query->init(out->m_mesh, kMaxSearchNodes))) {
        error = "the navigation mesh query could not be made";
        return nullptr;
    }
    return out;
}

NavMeshData::~NavMeshData() {
    // The query points at the mesh, so it goes first. Both calls accept null, which a Load that
    // ran out of memory can leave behind.
    dtFreeNavMeshQuery(m_query);
    dtFreeNavMesh(m_mesh);
}

const dtMeshTile& NavMeshData::Tile() const {
    // The cast selects Detour's public const getTile; the non-const overload is private. A mesh
    // initialised from a single tile holds it at index 0.
    return *static_cast<const dtNavMesh*>(m_mesh)->getTile(0);
}

int NavMeshData::PolygonCount() const {
    const dtMeshTile& tile = Tile();
    int count = 0;
    for (int i = 0; i < tile.header->polyCount; ++i) {
        // Off-mesh links sit in the same polygon array and are not ground.
        if (tile.polys[i].getType() == DT_POLYTYPE_GROUND) {
            ++count;
        }
    }
    return count;
}

float NavMeshData::WalkableArea() const {
    const dtMeshTile& tile = Tile();
    double total = 0;
    for (int i = 0; i < tile.header->polyCount; ++i) {
        const dtPoly& poly = tile.polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND) {
            continue;
        }
        auto at = [&](int k) {
            const float* v = &tile.verts[static_cast<std::ptrdiff_t>(poly.verts[k]) * 3];
            return Vector3(v[0], v[1], v[2]);
        };
        Vector3 origin = at(0);
        // Splits the convex polygon into a fan of triangles around vertex 0, each worth half its
        // cross product. A flat 2 by 2 square gives k = 1 and 2, each with magnitude 4, so 2 + 2 =
        // 4.
        for (int k = 1; k + 1 < poly.vertCount; ++k) {
            total += Vector3::Cross(at(k) - origin, at(k + 1) - origin).Magnitude() * 0.5;
        }
    }
    return static_cast<float>(total);
}

Vector3 NavMeshData::BoundsMin() const {
    const float* b = Tile().header->bmin;
    return {b[0], b[1], b[2]};
}

Vector3 NavMeshData::BoundsMax() const {
    const float* b = Tile().header->bmax;
    return {b[0], b[1], b[2]};
}

dtPolyRef NavMeshData::LinkPolygon(unsigned int userId) const {
    const dtMeshTile& tile = Tile();
    dtPolyRef base = m_mesh->getPolyRefBase(&tile);
    for (int i = 0; i < tile.header->offMeshConCount; ++i) {
        const dtOffMeshConnection& con = tile.offMeshCons[i];
        if (con.userId != userId) {
            continue;
        }
        // A link that found no polygon at its start has no way onto the mesh.
        const dtPoly& poly = tile.polys[con.poly];
        if (poly.firstLink == DT_NULL_LINK) {
            return 0;
        }
        // The base holds the tile's part of the reference with a polygon index of zero, so OR-ing
        // the index in completes it.
        return base | static_cast<dtPolyRef>(con.poly);
    }
    return 0;
}

int NavMeshData::LinkEnds(unsigned int userId) const {
    const dtMeshTile& tile = Tile();
    for (int i = 0; i < tile.header->offMeshConCount; ++i) {
        const dtOffMeshConnection& con = tile.offMeshCons[i];
        if (con.userId != userId) {
            continue;
        }
        int ends = 0;
        // Detour links the end only after the start, so 0 means the start missed, 1 that only the
        // end did, and 2 that both are joined. The way back of a two-way link hangs on the ground
        // polygon and is not counted here.
        for (unsigned int k = tile.polys[con.poly].firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
            ++ends;
        }
        return ends;
    }
    return 0;
}

}  // namespace engine::recast
