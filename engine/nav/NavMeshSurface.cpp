#include "engine/nav/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

// The navigation must be there before the map's load is announced, to bake when it is.
void NavMeshSurface::OnEnable() {
    NavigationSystem::Of(GetWorld());
}

bool NavMeshSurface::BuildNavMesh() {
    return NavigationSystem::Of(GetWorld()).Build(*this);
}

}  // namespace engine
