/*
 * Gives a mesh collider its geometry, checking each mesh before use.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/World.h"

namespace engine {

void MeshCollider::Awake() {
    // A mesh set in code before Awake takes precedence over the asset.
    if (!m_mesh && !m_meshAsset.Empty()) {
        SetSharedMesh(m_meshAsset.Get());
    }
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const TriangleMesh> mesh) {
    if (mesh) {
        if (std::string why = mesh->Validate(); !why.empty()) {
            GetWorld().Log().Error("MeshCollider on '" + Name() + "': the mesh '" + m_meshAsset.name +
                                   "' cannot be used: " + why);
            // Refusal falls through to the assignment, so a previously held mesh is dropped too.
            mesh.reset();
        }
    }
    m_mesh = std::move(mesh);
    ShapeChanged();
}

}  // namespace engine
