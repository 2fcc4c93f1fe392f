#pragma once
// Base of every collider: a shape on its object's layer, solid or a trigger volume, with a bounciness and a
// friction. A collider is part of its world's physics while it is enabled on an active object; it leaves when
// it is disabled, deactivated or destroyed (pooled objects included), and a trigger volume or contact it was
// in ends with an exit notice to the other side.
//
// Poses are taken from the transforms before every fixed step and by Physics::SyncTransforms(); a collider
// that joins takes its pose at once. Queries in between see the poses as they were then.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct TriangleMesh;

namespace bullet {
struct BodyRecord;
}

// The geometry of a collider in its object's space, before the object's scale.
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one;  // box
    float radius = 0.5f;          // sphere, capsule
    float height = 2.f;           // capsule, end to end
    int direction = 1;            // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const TriangleMesh> mesh;
};

// Where a collider's shape is in the world: its centre, rotation and its object's scale.
struct ColliderPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one;
};

class Collider : public Component {
public:
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);
    float Friction() const { return m_friction; }
    void SetFriction(float friction);

    // The enabled Rigidbody of this collider's object that moves it, or null.
    Rigidbody* AttachedRigidbody() const;
    // True while the collider is part of the physics.
    bool InPhysics() const { return m_record != nullptr; }
    // The world box around the shape, at the pose of the last sync.
    Bounds GetBounds() const;
    const ColliderPose& Pose() const { return m_pose; }

    virtual ColliderShape Shape() const = 0;
    // Appends the shape's surface as world-space triangles at the transform's current pose (the navigation
    // bake reads static geometry through it). Curved shapes come as a coarse polyhedron around them.
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

    template <class V>
    void Fields(V& v) {
        v("isTrigger", m_isTrigger);
        v("bounciness", m_bounciness);
        v("friction", m_friction);
    }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A derived class changed its shape: the physics rebuilds it.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool m_isTrigger = false;
    float m_bounciness = 0.f;
    float m_friction = 0.6f;

    PhysicsWorld* m_physics = nullptr;
    bullet::BodyRecord* m_record = nullptr;
    std::uint64_t m_id = 0;  // creation order in its world's physics; queries break ties by it
    ColliderPose m_pose;
};

}  // namespace engine
