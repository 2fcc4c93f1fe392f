#pragma once
// Static level geometry from a triangle mesh asset (`sharedMesh`, assets/<name>.json), or a mesh set in code.
// A mesh collider never moves with a Rigidbody: it follows its transform like any static collider.
#include <memory>

#include "engine/files/AssetRef.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const TriangleMesh>& SharedMesh() const { return m_mesh; }
    // A mesh that fails TriangleMesh::Validate is refused with a log line and the collider stays without one.
    void SetSharedMesh(std::shared_ptr<const TriangleMesh> mesh);

    ColliderShape Shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Mesh;
        s.mesh = m_mesh;
        return s;
    }

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("sharedMesh", m_meshAsset);
    }

    void Awake() override;

private:
    AssetRef<TriangleMesh> m_meshAsset;
    std::shared_ptr<const TriangleMesh> m_mesh;
};

}  // namespace engine
