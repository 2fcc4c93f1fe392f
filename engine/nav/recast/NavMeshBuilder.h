#pragma once
// The bake: walkable polygons from world-space triangles, with off-mesh links, as one Detour tile.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::recast {

struct BuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;
    float agentSlope = 45.f;  // degrees
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    float minRegionArea = 2.f;  // square metres; smaller islands are dropped
};

struct LinkInput {
    Vector3 start, end;
    float radius = 0.5f;
    bool bidirectional = true;
    std::uint8_t area = 0;
    std::uint16_t flags = 0;
    unsigned int userId = 0;
};

struct BuildInput {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;
    std::vector<LinkInput> links;
};

// The largest grid side the bake accepts, in cells (memory stays bounded whatever a map says).
inline constexpr int kMaxGridSide = 4096;

// Detour tile data of the baked mesh; empty with `error` when nothing walkable comes out or the input is bad.
std::vector<unsigned char> BuildNavMeshData(const BuildInput& input, const BuildSettings& settings, std::string& error);
// A digest of everything the bake reads: the same digest gives the same mesh.
std::uint64_t HashInput(const BuildInput& input, const BuildSettings& settings);
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed = 1469598103934665603ull);

}  // namespace engine::recast
