/*
 * Moves a capsule through a Bullet collision world by sweeping it, keeping a skin between it and
 * what it meets. Move() first pushes it out of overlaps with Recover(); Try() then goes up,
 * sideways and down, each leg through Advance(), which casts, moves and notes the hit. A walking
 * capsule is tried with the step offset as lift, and again without it if the step is refused.
 * Attempt carries the centre, flags and hits of one try, so a refused try can be dropped whole.
 */
#include "engine/physics/bullet/CharacterMotor.h"

#include <cmath>

namespace engine::bullet {

namespace {

// Bounds the sideways and the downward loop alike; a capsule wedged in a corner ends with some
// motion unused.
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
// The most slantwise approach the skin is kept for: closer to parallel, only the sliding along is kept.
constexpr float kMinSlant = 0.05f;

// Keeps the nearest hit that opposes the motion. The fields self, blocks and direction have to be
// set before the sweep, with direction of unit length for the threshold below to hold.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    const std::function<bool(const btCollisionObject&)>* blocks = nullptr;
    btVector3 direction;
    const btCollisionObject* hitObject = nullptr;
    btVector3 normal, point;
    int child = -1;

    // Replaces Bullet's group and mask test, so the blocks predicate alone decides about other
    // objects.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && (*blocks)(*object);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Touching what the capsule moves away from or along does not stop it.
        if (n.dot(direction) > -1e-3f || r.m_hitFraction >= m_closestHitFraction) {
            // Returning the old fraction leaves the search range open, so a surface beyond this
            // one can still be found.
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        hitObject = r.m_hitCollisionObject;
        normal = n;
        point = r.m_hitPointLocal;  // Bullet gives the world point here
        // For a child of a compound Bullet sets the part to -1 and puts the child's index in
        // m_triangleIndex. A triangle of a mesh has a part of 0 or more and yields -1 here.
        child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart < 0 ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

// Keeps the deepest overlap of one contact test. Overlaps of up to 0.0001 are ignored and leave
// push at zero, which is how Recover() knows it is done.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    const std::function<bool(const btCollisionObject&)>* blocks = nullptr;
    btVector3 center;
    float deepest = -1e-4f;
    btVector3 push{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && (*blocks)(*object);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        float d = cp.getDistance();
        if (d >= deepest) {
            return 0;
        }
        // Bullet may report the capsule as either object of the pair.
        const btCollisionObjectWrapper* mine = w0->getCollisionObject() == self ? w0 : w1;
        btVector3 onSelf = mine == w0 ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB();
        btVector3 n = cp.m_normalWorldOnB;
        // Out is towards the capsule's centre from where it is touched.
        if (n.dot(center - onSelf) < 0) {
            n = -n;
        }
        deepest = d;
        // The distance is negative in an overlap: -0.02 gives a push of 0.021, which clears it by
        // 0.001.
        push = n * (-d + 1e-3f);
        return 0;
    }
};

struct ProbeCallback : btCollisionWorld::ClosestRayResultCallback {
    ProbeCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const btCollisionObject* self = nullptr;
    const std::function<bool(const btCollisionObject&)>* blocks = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && (*blocks)(*object);
    }
};

}  // namespace

CharacterMotor::CharacterMotor(btCollisionWorld& world, btCollisionObject& self, const btConvexShape& shape,
                               MoveSettings settings, std::function<bool(const btCollisionObject&)> blocks,
                               std::function<Collider*(const btCollisionObject&, int)> colliderOf)
    : m_world(world),
      m_self(self),
      m_shape(shape),
      m_settings(settings),
      m_blocks(std::move(blocks)),
      m_colliderOf(std::move(colliderOf)) {}

// Both vectors have to be of unit length. A skin of 0.08 gives 0.08 head-on and 0.16 when the dot
// product is -0.5; kMinSlant caps it at 1.6.
float CharacterMotor::Gap(Vector3 direction, Vector3 normal) const {
    // The skin is kept along the normal; moving slantwise, that is further along the motion.
    return m_settings.skinWidth / std::fmax(-Vector3::Dot(direction, normal), kMinSlant);
}

bool CharacterMotor::Walkable(Vector3 normal) const {
    // The small allowance lets a slope exactly at the limit pass despite rounding.
    return normal.y > 0 && Vector3::Angle(normal, Vector3::up) <= m_settings.slopeLimit + 1e-3f;
}

void CharacterMotor::Place(Vector3 center) {
    btTransform t = m_self.getWorldTransform();
    t.setOrigin(ToBt(center));
    m_self.setWorldTransform(t);
}

std::optional<CharacterMotor::Contact> CharacterMotor::Cast(Vector3 from, Vector3 motion) const {
    float length = motion.Magnitude();
    // Also keeps the division below from a zero length.
    if (length < 1e-7f) {
        return std::nullopt;
    }
    Vector3 direction = motion / length;
    // Far enough to find what a slantwise motion comes within the skin of.
    float reach = length + m_settings.skinWidth / kMinSlant;
    SweepCallback cb;
    cb.self = &m_self;
    cb.blocks = &m_blocks;
    cb.direction = ToBt(direction);
    btTransform start(btQuaternion::getIdentity(), ToBt(from));
    btTransform end(btQuaternion::getIdentity(), ToBt(from + direction * reach));
    m_world.convexSweepTest(&m_shape, start, end, cb);
    if (!cb.hitObject) {
        return std::nullopt;
    }
    // The fraction refers to the longer sweep, so it is multiplied by reach, not length. For a
    // head-on motion of 0.1 with a skin of 0.08, a hit at 0.15 counts (0.07 is within the motion)
    // and one at 0.2 does not (0.12 is beyond it).
    Contact contact{cb.m_closestHitFraction * reach, FromBt(cb.normal).Normalized(), FromBt(cb.point),
                    m_colliderOf(*cb.hitObject, cb.child)};
    // Something further than the motion and its skin is not met yet.
    if (contact.distance - Gap(direction, contact.normal) > length) {
        return std::nullopt;
    }
    return contact;
}

// Each round clears the deepest overlap and tests again, because leaving one object can press the
// capsule into another.
Vector3 CharacterMotor::Recover(Vector3 center) {
    for (int i = 0; i < kRecoverIterations; ++i) {
        // The contact test reads the pose from the collision object, so it has to be moved there
        // first.
        Place(center);
        PenetrationCallback cb;
        cb.self = &m_self;
        cb.blocks = &m_blocks;
        cb.center = ToBt(center);
        m_world.contactTest(&m_self, cb);
        if (cb.push.isZero()) {
            break;
        }
        center += FromBt(cb.push);
    }
    return center;
}

// The ray runs from 0.05 above the point to 0.10 below it, shifted 0.02 along walkDirection. An
// empty result means there is no surface that close past the edge.
std::optional<Vector3> CharacterMotor::SurfaceBelow(Vector3 point, Vector3 walkDirection) const {
    Vector3 from = point + walkDirection * 0.02f + Vector3::up * 0.05f;
    Vector3 to = from + Vector3::down * 0.15f;
    ProbeCallback cb(ToBt(from), ToBt(to));
    cb.self = &m_self;
    cb.blocks = &m_blocks;
    m_world.rayTest(ToBt(from), ToBt(to), cb);
    if (!cb.hasHit()) {
        return std::nullopt;
    }
    return FromBt(cb.m_hitNormalWorld).Normalized();
}

void CharacterMotor::Note(Attempt& at, const Contact& c, Vector3 direction, float length) const {
    ControllerColliderHit hit;
    hit.collider = c.collider;
    hit.point = c.point;
    hit.normal = c.normal;
    hit.moveDirection = direction;
    hit.moveLength = length;
    at.hits.push_back(hit);
}

// Returns nothing when the whole motion was free; otherwise stops a Gap() short of the contact and
// hands back the unused motion.
std::optional<CharacterMotor::Blocked> CharacterMotor::Advance(Attempt& at, Vector3 motion) {
    auto contact = Cast(at.center, motion);
    if (!contact) {
        at.center += motion;
        return std::nullopt;
    }
    // Not zero here, because Cast() reports no contact for a motion that short.
    float length = motion.Magnitude();
    Vector3 direction = motion / length;
    // A head-on motion of 1 with a hit at 0.5 and a skin of 0.08 moves 0.42 and leaves 0.58.
    // Already inside the skin, the capsule stays put instead of backing off.
    float moved = Mathf::Clamp(contact->distance - Gap(direction, contact->normal), 0.f, length);
    at.center += direction * moved;
    Note(at, *contact, direction, length);
    return Blocked{*contact, direction * (length - moved)};
}

void CharacterMotor::Slide(Attempt& at, Vector3 motion, float stepTop) {
    Vector3 wanted = motion;
    for (int i = 0; i < kSlideIterations && motion.SqrMagnitude() > 1e-12f; ++i) {
        auto blocked = Advance(at, motion);
        if (!blocked) {
            return;
        }
        Vector3 n = blocked->contact.normal;
        Vector3 left = blocked->left;
        if (Walkable(n) && blocked->contact.point.y <= stepTop) {
            // Walkable ground turns the motion along its slope, upwards too; the same surface
            // touched above stepTop counts as a wall.
            left = Vector3::ProjectOnPlane(left, n);
        } else if (n.y < -0.01f && std::fabs(n.y) > 0.7f) {
            // A ceiling: its normal lies within about 46 degrees of straight down.
            at.flags |= CollisionFlags::Above;
            left = Vector3::ProjectOnPlane(left, n);
        } else {
            // A wall or a slope too steep to walk: only the part along it is left, never a climb.
            at.flags |= CollisionFlags::Sides;
            // Flattening the normal makes a steep slope act like an upright wall. Against a normal
            // of (-1, 0, 0), a remainder of (3, 0, 2) becomes (0, 0, 2).
            Vector3 across = Vector3(n.x, 0, n.z).Normalized();
            if (across.SqrMagnitude() == 0) {
                return;
            }
            left = left - across * Vector3::Dot(left, across);
            left.y = std::fmin(left.y, 0.f);
        }
        // Stops once the rest no longer leads towards the original wish, or two walls in a corner
        // could send the capsule back and forth.
        if (Vector3::Dot(left, wanted) <= 0) {
            return;
        }
        motion = left;
    }
}

// Works on the Attempt alone and leaves the collision object where it is, so it can be repeated
// from the same start.
CharacterMotor::Attempt CharacterMotor::Try(Vector3 center, Vector3 motion, float lift) {
    Attempt at;
    at.center = center;
    Vector3 side(motion.x, 0, motion.z);
    // The highest thing it may step onto: the step offset above the ground it stands on.
    float stepTop = center.y - m_settings.bottom - m_settings.skinWidth + m_settings.stepOffset + 1e-3f;
    float up = std::fmax(motion.y, 0.f);
    float down = std::fmax(-motion.y, 0.f);

    // Up, with the step offset on top of any upward motion.
    float liftUsed = 0;
    if (up + lift > 0) {
        auto blocked = Advance(at, Vector3::up * (up + lift));
        float moved = at.center.y - center.y;
        // Only the rise that came from the lift is taken back on the way down. Without upward
        // motion, a lift of 0.3 stopped after 0.1 counts as 0.1.
        liftUsed = std::fmin(lift, moved);
        // A lift cut short by a low ceiling does not set the flag; only upward motion that was
        // asked for and blocked does.
        if (blocked && moved - liftUsed < up) {
            at.flags |= CollisionFlags::Above;
        }
    }

    Slide(at, side, stepTop);

    // Down by the motion and the step taken, sliding only off what is too steep to stand on.
    Vector3 fall = Vector3::down * (down + liftUsed);
    // With neither downward motion nor lift the loop does not run, so Below stays unset even on
    // the ground.
    for (int i = 0; i < kSlideIterations && fall.SqrMagnitude() > 1e-12f; ++i) {
        auto blocked = Advance(at, fall);
        if (!blocked) {
            break;
        }
        const Contact& contact = blocked->contact;
        if (contact.normal.y > 0) {
            at.flags |= CollisionFlags::Below;
        }
        // On an edge the contact's normal slants: the surface just past the edge decides whether it holds
        // (past it in the walking direction for a step, towards the capsule's middle otherwise).
        bool standable = Walkable(contact.normal);
        if (!standable && contact.normal.y > 0) {
            Vector3 toward =
                liftUsed > 0 ? side : Vector3(at.center.x - contact.point.x, 0, at.center.z - contact.point.z);
            auto surface = SurfaceBelow(contact.point, toward.Normalized());
            standable = surface && Walkable(*surface) && contact.point.y <= stepTop;
        }
        if (liftUsed > 0 && contact.normal.y > 0) {
            // The step is refused if the capsule ends higher than it began on something it cannot
            // stand on, or if the contact lies above stepTop.
            bool climbedSteep = !standable && at.center.y > center.y + 1e-4f;
            if (climbedSteep || contact.point.y > stepTop) {
                at.stepRefused = true;
            }
        }
        if (standable) {
            // Ending the fall here keeps the capsule from creeping down a walkable slope.
            break;
        }
        fall = Vector3::ProjectOnPlane(blocked->left, contact.normal);
        if (fall.y >= 0) {
            break;
        }
    }
    return at;
}

MoveResult CharacterMotor::Move(Vector3 center, Vector3 motion, bool wasGrounded) {
    Vector3 start = Recover(center);
    // In the air or without sideways motion there is no lift, so ledges are not stepped onto.
    bool walking = wasGrounded && (motion.x * motion.x + motion.z * motion.z) > 1e-12f;
    float lift = walking ? std::fmax(m_settings.stepOffset, 0.f) : 0.f;
    Attempt at = Try(start, motion, lift);
    if (lift > 0 && at.stepRefused) {
        // The second try begins again at start, and the centre, flags and hits of the refused one
        // are overwritten.
        at = Try(start, motion, 0.f);
    }
    Place(at.center);
    return {at.center, at.flags, std::move(at.hits)};
}

}  // namespace engine::bullet
