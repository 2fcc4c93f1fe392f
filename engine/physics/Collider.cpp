/*
 * Ties a collider's life and settings to its world's physics, and works out its bounds and
 * triangles. Enabling adds it and disabling removes it, while changes in between go through
 * ShapeChanged to a rebuild.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine {

void Collider::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Add(*this);
}

void Collider::OnDisable() {
    if (m_physics) {
        m_physics->Remove(*this);
    }
}

void Collider::ShapeChanged() {
    // Without a physics world there is nothing to rebuild; the setter's new value simply stays in
    // its field.
    if (m_physics) {
        m_physics->Rebuild(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again returns early and spares a rebuild.
    if (m_isTrigger == trigger) {
        return;
    }
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    m_bounciness = bounciness;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    m_friction = friction;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A character's record never yields a Rigidbody, and neither does a collider outside the
    // physics.
    if (!m_record || m_record->kind == bullet::BodyKind::Character) {
        return nullptr;
    }
    return m_record->rigidbody;
}

Bounds Collider::GetBounds() const {
    if (m_record) {
        for (const bullet::BodyPart& part : m_record->parts) {
            // One body can hold the parts of several colliders, so the search is for this
            // collider's own part.
            if (part.collider != this) {
                continue;
            }
            btVector3 lo, hi;
            // Uses the last synced pose, not the transform, so the box agrees with what queries
            // see.
            part.Shape()->getAabb(bullet::ToBt(m_pose.position, m_pose.rotation), lo, hi);
            return Bounds::FromMinMax(bullet::FromBt(lo), bullet::FromBt(hi));
        }
    }
    // With no part in the physics, the box is built from the triangles at the transform's current
    // pose instead.
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    AppendTriangles(vertices, indices);
    if (vertices.empty()) {
        // A shape without triangles, such as a mesh collider with no mesh, gives a zero-sized box
        // at the object's position.
        return {GetTransform().Position(), Vector3::zero};
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (Vector3 v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return Bounds::FromMinMax(lo, hi);
}

void Collider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const Transform& t = GetTransform();
    Vector3 position = t.Position();
    Quaternion rotation = t.Rotation();
    ColliderShape shape = Shape();
    // The caller's list may already hold vertices. If it holds 8, first is 8 and only the new ones
    // are moved into the world.
    std::size_t first = vertices.size();
    if (dynamic_cast<const CharacterController*>(this)) {
        // Upright and unscaled: only the centre turns with the object.
        Vector3 center = position + rotation * shape.center;
        // The centre is added to each vertex below, so leaving it in the shape would count it
        // twice.
        shape.center = Vector3::zero;
        bullet::AppendShapeTriangles(shape, Vector3::one, vertices, indices);
        for (std::size_t i = first; i < vertices.size(); ++i) {
            vertices[i] = center + vertices[i];
        }
        return;
    }
    bullet::AppendShapeTriangles(shape, t.LossyScale(), vertices, indices);
    for (std::size_t i = first; i < vertices.size(); ++i) {
        vertices[i] = position + rotation * vertices[i];
    }
}

}  // namespace engine
