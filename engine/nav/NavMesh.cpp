/*
 * Forwards path and position queries to the NavigationSystem of whichever world is current at the
 * call, and maps built-in area names to indices.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine::NavMesh {

bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    return NavigationSystem::Of(World::Current()).CalculatePath(source, target, areaMask, path);
}

bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask) {
    return NavigationSystem::Of(World::Current()).SamplePosition(position, hit, maxDistance, areaMask);
}

// Returns an index, not a mask: "Jump" is 2, so its mask is 1 << 2 = 4. Check for -1 before
// shifting.
int GetAreaFromName(std::string_view name) {
    if (name == "Walkable") {
        return 0;
    }
    if (name == "Not Walkable") {
        return 1;
    }
    if (name == "Jump") {
        return 2;
    }
    return -1;
}

}  // namespace engine::NavMesh
