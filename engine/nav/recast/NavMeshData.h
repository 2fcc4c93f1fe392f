#pragma once
// A loaded navigation mesh: one Detour tile and the query object that searches it.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::recast {

class NavMeshData {
public:
    static constexpr int kMaxSearchNodes = 4096;

    // Null with `error` when Detour refuses the data.
    static std::unique_ptr<NavMeshData> Load(const std::vector<unsigned char>& data, std::string& error);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh& Mesh() const { return *m_mesh; }
    dtNavMeshQuery& Query() const { return *m_query; }
    const std::vector<unsigned char>& Data() const { return m_data; }

    int PolygonCount() const;
    // Area of the walkable polygons, in square metres (their surfaces, slopes included).
    float WalkableArea() const;
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;
    // The polygon of the off-mesh link baked with `userId`; 0 when its start did not reach the mesh.
    dtPolyRef LinkPolygon(unsigned int userId) const;
    // How many of the link's two ends reached the mesh.
    int LinkEnds(unsigned int userId) const;

private:
    NavMeshData() = default;
    const dtMeshTile& Tile() const;

    std::vector<unsigned char> m_data;
    dtNavMesh* m_mesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
};

}  // namespace engine::recast
