#pragma once
// A character's upright capsule moved by Move(motion): it slides along walls, walks up slopes up to
// `slopeLimit` degrees and onto steps up to `stepOffset` high, keeps `skinWidth` from what it touches, and
// reports where it touched (below, sides, above) and each thing it ran into (OnControllerColliderHit on its
// object's components). Other bodies and rays meet it as a capsule; it takes part in trigger volumes.
// `center` is in the object's space (its rotation turns it); sizes are in world units.
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

class CharacterController : public Collider {
public:
    // Moves by `motion` (world units) at once and returns where the capsule touched on the way. Motions
    // shorter than minMoveDistance, and any motion of a disabled or inactive controller, do nothing.
    CollisionFlags Move(Vector3 motion);

    bool IsGrounded() const { return Any(m_flags, CollisionFlags::Below); }
    CollisionFlags Flags() const { return m_flags; }
    // What the last Move did per second of its frame.
    Vector3 Velocity() const { return m_velocity; }

    float Height() const { return m_height; }
    void SetHeight(float height);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    float SlopeLimit() const { return m_slopeLimit; }
    void SetSlopeLimit(float degrees) { m_slopeLimit = degrees; }
    float StepOffset() const { return m_stepOffset; }
    void SetStepOffset(float offset) { m_stepOffset = offset; }
    float SkinWidth() const { return m_skinWidth; }
    void SetSkinWidth(float width) { m_skinWidth = width; }
    float MinMoveDistance() const { return m_minMoveDistance; }
    void SetMinMoveDistance(float distance) { m_minMoveDistance = distance; }

    ColliderShape Shape() const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("slopeLimit", m_slopeLimit);
        v("stepOffset", m_stepOffset);
        v("skinWidth", m_skinWidth);
        v("minMoveDistance", m_minMoveDistance);
        v("center", m_center);
        v("radius", m_radius);
        v("height", m_height);
    }

private:
    friend class PhysicsWorld;

    float m_slopeLimit = 45.f;
    float m_stepOffset = 0.3f;
    float m_skinWidth = 0.08f;
    float m_minMoveDistance = 0.001f;
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.f;

    CollisionFlags m_flags = CollisionFlags::None;
    Vector3 m_velocity;
};

}  // namespace engine
