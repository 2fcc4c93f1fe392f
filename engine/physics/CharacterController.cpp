/*
 * Filters a character's move requests before the physics world carries them out, and describes the
 * character as a capsule.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine {

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!InPhysics() || !IsActiveAndEnabled() || !bullet::IsFinite(motion)) {
        return CollisionFlags::None;
    }
    // With the default minimum of 0.001, a motion of 0.0005 ends here. Velocity is zeroed but
    // m_flags stays, so IsGrounded still answers from the earlier move.
    if (motion.Magnitude() < m_minMoveDistance) {
        m_velocity = Vector3::zero;
        return CollisionFlags::None;
    }
    return PhysicsWorld::Of(GetWorld()).Move(*this, motion);
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = m_center;
    s.radius = m_radius;
    s.height = m_height;
    // Axis 1 is y, which keeps the capsule upright.
    s.direction = 1;
    return s;
}

void CharacterController::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CharacterController::SetCenter(Vector3 center) {
    m_center = center;
    ShapeChanged();
}

}  // namespace engine
