#pragma once
// Navigation queries of World::Current(), as game code calls them:
//
//     engine::NavMeshPath path;
//     if (engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path)) agent.SetPath(path);
//     engine::NavMeshHit hit;
//     if (engine::NavMesh::SamplePosition(guess, hit, 2 * agentHeight, engine::NavMesh::AllAreas)) goal = hit.position;
//
// Areas: 0 "Walkable", 1 "Not Walkable", 2 "Jump" (off-mesh links by default); a mask has one bit per area.
#include <string_view>

#include "engine/nav/NavMeshPath.h"

namespace engine::NavMesh {

inline constexpr int AllAreas = -1;

// True for a complete or a partial path (the status tells which); false when either end is off the mesh.
bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
// The nearest mesh point within maxDistance of `position`.
bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask);
// -1 for an unknown name.
int GetAreaFromName(std::string_view name);

}  // namespace engine::NavMesh
