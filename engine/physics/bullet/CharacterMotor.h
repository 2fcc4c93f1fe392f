#pragma once
// The move of a character's upright capsule through a Bullet world: out of anything it was pushed into, then
// up (and up by the step offset when it walks on the ground), along (sliding along walls, up walkable slopes),
// and down again onto what is below. A step that ends on ground steeper than the slope limit is taken back
// and the move made again without it, so that steep slopes cannot be climbed step by step.
#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine::bullet {

struct MoveSettings {
    float bottom = 1.f;  // from the capsule's centre down to its lowest point
    float skinWidth = 0.08f;
    float slopeLimit = 45.f;  // degrees
    float stepOffset = 0.3f;
};

struct MoveResult {
    Vector3 center;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;  // controller left null
};

class CharacterMotor {
public:
    // `blocks` tells whether the capsule stops at an object; `colliderOf` names the collider of an object's
    // part (the child index of a compound or -1).
    CharacterMotor(btCollisionWorld& world, btCollisionObject& self, const btConvexShape& shape, MoveSettings settings,
                   std::function<bool(const btCollisionObject&)> blocks,
                   std::function<Collider*(const btCollisionObject&, int)> colliderOf);

    MoveResult Move(Vector3 center, Vector3 motion, bool wasGrounded);

private:
    struct Contact {
        float distance;  // along the motion, before the skin is taken off
        Vector3 normal;  // towards the capsule
        Vector3 point;
        Collider* collider;
    };
    struct Attempt {
        Vector3 center;
        CollisionFlags flags = CollisionFlags::None;
        std::vector<ControllerColliderHit> hits;
        bool stepRefused = false;
    };

    // What stopped a move short, and the part of the motion not made.
    struct Blocked {
        Contact contact;
        Vector3 left;
    };

    Attempt Try(Vector3 center, Vector3 motion, float lift);
    // Moves as far along `motion` as the skin allows; the contact that stopped it, if any.
    std::optional<Blocked> Advance(Attempt& at, Vector3 motion);
    // `stepTop`: contacts above this height are walls, however they slant.
    void Slide(Attempt& at, Vector3 motion, float stepTop);
    std::optional<Contact> Cast(Vector3 from, Vector3 motion) const;
    Vector3 Recover(Vector3 center);
    // The slope of the surface just past a contact in the walking direction, seen from above.
    std::optional<Vector3> SurfaceBelow(Vector3 point, Vector3 walkDirection) const;
    bool Walkable(Vector3 normal) const;
    float Gap(Vector3 direction, Vector3 normal) const;
    void Place(Vector3 center);
    void Note(Attempt& at, const Contact& c, Vector3 direction, float length) const;

    btCollisionWorld& m_world;
    btCollisionObject& m_self;
    const btConvexShape& m_shape;
    MoveSettings m_settings;
    std::function<bool(const btCollisionObject&)> m_blocks;
    std::function<Collider*(const btCollisionObject&, int)> m_colliderOf;
};

}  // namespace engine::bullet
