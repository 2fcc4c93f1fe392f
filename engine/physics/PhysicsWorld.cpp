/*
 * Runs a Bullet simulation behind the engine's colliders and rigidbodies. A Rigidbody's record
 * gathers the solid, non-mesh colliders of its object; other colliders get a record of their own.
 * A fixed step takes in changed transforms, applies requested moves, steps Bullet, writes poses
 * back, collects the touching pairs and last of all runs the callbacks, which may add or remove
 * records. Ray and overlap queries see the poses of the last sync, so a transform changed since
 * then counts only after SyncTransforms or the next step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/TransformChanges.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/CharacterMotor.h"
#include "engine/physics/bullet/PairTracker.h"
#include "engine/physics/bullet/RayShapes.h"
#include "engine/physics/bullet/RecordStore.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

using namespace bullet;

namespace {

// The default ray distance is infinity, and an end point computed from it would not be finite: a
// zero direction component times infinity is NaN. Rays are cut to this length instead.
constexpr float kMaxRayLength = 1e5f;
// Bullet keeps contact points a little apart; closer than this counts as touching.
constexpr float kContactDistance = 0.01f;
// Rolling resistance of round bodies: the lever, as a share of the radius, that the ground holds them back with.
constexpr float kRollingResistance = 0.05f;

// PlaceSingle and BuildRigid set the user pointer before they add an object to Bullet. The
// temporary probe of an overlap query has none, so callers must be ready for null.
BodyRecord* RecordOf(const btCollisionObject* object) {
    return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

// Whether two convex objects touch or overlap, by GJK alone: a trigger needs a yes or a no, not the depth and
// the points that a contact test works out. None when a side is not convex or GJK gives no answer.
std::optional<bool> ConvexOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    // This check is what makes the casts below valid. Compounds, triangle meshes and the empty
    // shape are not convex, so those pairs go to the slower contact test in FindTriggerOverlaps.
    if (!a.getCollisionShape()->isConvex() || !b.getCollisionShape()->isConvex()) {
        return std::nullopt;
    }
    auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
    auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
    const btTransform& poseA = a.getWorldTransform();
    const btTransform& poseB = b.getWorldTransform();
    btGjkEpaSolver2::sResults result;
    // Between the shapes without their margins: the margins are taken off the distance.
    if (btGjkEpaSolver2::Distance(shapeA, poseA, shapeB, poseB, poseB.getOrigin() - poseA.getOrigin(), result)) {
        // A sphere's margin is its whole radius. Two spheres of radius 0.5 with centres 0.9 apart
        // have a core distance of 0.9, which is within 0.5 + 0.5, so they overlap.
        return result.distance <= shapeA->getMargin() + shapeB->getMargin();
    }
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) {
        // The cores already intersect without their margins, so there is no distance to compare
        // and the answer is certain.
        return true;
    }
    return std::nullopt;
}

// Both sides' bounciness and friction count alike: the contact takes their mean.
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet by itself multiplies the two values. With 0.8 and 0.2 the mean gives 0.5, where the
    // product would give 0.16.
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

// Bullet holds these callbacks in globals shared by every dynamics world of the process, so one
// installation serves them all.
void InstallContactRules() {
    static std::once_flag once;
    std::call_once(once, [] {
        gCalculateCombinedRestitutionCallback = &MeanRestitution;
        gCalculateCombinedFrictionCallback = &MeanFriction;
    });
}

// Triggers overlap or not; their exact test runs after the step, so Bullet need not collide them.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Refusing a pair here skips its contact calculation but leaves it in the broadphase's
        // pair array, which is where FindTriggerOverlaps picks it up. Bodies without solid
        // colliders carry the same flag and are skipped too.
        if (!a->hasContactResponse() || !b->hasContactResponse()) {
            return false;
        }
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Bullet recomputes the bounding box of every object in every step. Only simulated bodies move inside a step:
// everything else moves when its pose is synced, and the sync updates its box then.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // The price of skipping the rest is a rule: code that moves an object outside the step must
    // call updateSingleAabb itself, as Sync, ApplyMoves and the character's Move do. Otherwise the
    // broadphase goes on using the old box.
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isStaticOrKinematicObject() && body->isActive()) {
                updateSingleAabb(body);
            }
        }
    }
};

class PairFilter final : public btOverlapFilterCallback {
public:
    // Replaces Bullet's own group and mask test. Bullet asks it when a pair is about to be formed
    // and does not ask again for a pair it already holds, so a change that affects the answer has
    // to be followed by refreshBroadphaseProxy.
    std::function<bool(const BodyRecord*, const BodyRecord*)> pairs;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return pairs(RecordOf(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                     RecordOf(static_cast<const btCollisionObject*>(p1->m_clientObject)));
    }
};

// Gathers the records whose bounding boxes the ray may cross. It is a coarse selection; RayPart
// decides on the real shapes.
struct RayCandidates final : btBroadphaseRayCallback {
    std::vector<BodyRecord*>& out;
    RayCandidates(const btVector3& from, const btVector3& to, std::vector<BodyRecord*>& list) : out(list) {
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a very large inverse in place of a division
            // by zero, as Bullet's box test expects.
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // With a unit direction this is the length of the ray, so boxes beyond its end are left
        // out.
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (BodyRecord* r = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) {
            out.push_back(r);
        }
        // Asks for further candidates. They arrive in tree order, not by distance, so stopping at
        // the first could miss the nearest.
        return true;
    }
};

// Keeps the nearest front-facing triangle. The fraction runs from 0 at the start of the ray to 1
// at its end, and starts at 1 so that a hit has to lie before the end.
struct MeshRay final : btTriangleRaycastCallback {
    MeshRay(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
    bool hit = false;
    btVector3 normal;
    btScalar fraction = 1;
    int triangle = -1;
    btScalar reportHit(const btVector3& n, btScalar f, int, int triangleIndex) override {
        if (f < fraction) {
            hit = true;
            fraction = f;
            normal = n;
            triangle = triangleIndex;
        }
        // Bullet takes the returned value as its new limit, so triangles farther away than this
        // one are skipped from here on.
        return f;
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    Impl(World& w, PhysicsWorld& o)
        : world(w), owner(o), dispatcher(&configuration), dynamics(&dispatcher, &broadphase, &solver, &configuration) {
        InstallContactRules();
        // The lambda holds this Impl's address, so an Impl must stay where it was made.
        // PhysicsWorld keeps it behind a unique_ptr.
        filter.pairs = [this](const BodyRecord* a, const BodyRecord* b) { return ShouldPair(a, b); };
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        // SyncChanged learns of moved objects through this list alone, so tracking has to be on
        // for as long as the physics exists.
        world.ChangedTransforms().SetTracking(true);
    }
    ~Impl() {
        world.ChangedTransforms().SetTracking(false);
        // Bullet refers to the bodies by pointer. They have to leave the world here, before the
        // members are destroyed and the records free them.
        records.ForEach([this](BodyRecord& r) { Detach(r); });
    }

    World& world;
    PhysicsWorld& owner;
    // The order of these members matters. The dynamics world keeps pointers to the configuration,
    // dispatcher, broadphase and solver, so they are declared first: built before it and destroyed
    // after it.
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dynamics;
    PairFilter filter;

    RecordStore records;
    std::vector<std::uint32_t> rigids;             // the slots of the Rigid records
    std::map<std::uint64_t, Collider*> colliders;  // joined colliders by id
    // Pairs of collider ids. Remove erases those of a leaving collider, since ids outlive the
    // membership and an old entry would otherwise come back into force.
    std::set<PairTracker::Key> ignored;
    // One row of 32 bits per layer. IgnoreLayerCollision writes both directions, so a reader needs
    // to look at just one row.
    std::array<std::uint32_t, 32> layerIgnores{};
    PairTracker triggers, contacts;
    // Starts at 1 because an id of 0 marks a collider that has not been given one. Ids rise with
    // the first joining, and sorting by them gives queries their stable order.
    std::uint64_t nextColliderId = 1;
    // The scene being torn down, or null. Its colliders leave without exit callbacks; see
    // TellEnded.
    Scene* unloading = nullptr;
    // Working list of CastRay, kept to save an allocation per ray. It is shared, so two rays must
    // not be cast at the same time.
    std::vector<BodyRecord*> candidates;
    std::uint64_t syncPass = 0;
    std::vector<Transform*> changed;

    // ---- rules ----

    bool LayersIgnored(int a, int b) const {
        // A layer outside 0 to 31 counts as not ignored. The check also has to come before the
        // array access and the shift, which are undefined for such values.
        return a >= 0 && a < 32 && b >= 0 && b < 32 && ((layerIgnores[static_cast<std::size_t>(a)] >> b) & 1u);
    }
    bool Ignored(const Collider& a, const Collider& b) const {
        // The two colliders arrive in either order, so this relies on KeyOf giving the same key
        // both ways.
        return !ignored.empty() && ignored.count(PairTracker::KeyOf(a.m_id, b.m_id));
    }
    bool AllPartsIgnored(const BodyRecord& a, const BodyRecord& b) const {
        // Without parts the loops below would find no counterexample and report everything as
        // ignored, so that case is answered first.
        if (ignored.empty() || a.parts.empty() || b.parts.empty()) {
            return false;
        }
        // One pair still allowed keeps the whole pair of objects. A body of two colliders against
        // a wall of one is dropped only when both of the 2 x 1 combinations are ignored.
        for (const BodyPart& pa : a.parts) {
            for (const BodyPart& pb : b.parts) {
                if (!Ignored(*pa.collider, *pb.collider)) {
                    return false;
                }
            }
        }
        return true;
    }
    // Which pairs Bullet looks at: solid ones where something is simulated, trigger ones where something moves.
    bool ShouldPair(const BodyRecord* a, const BodyRecord* b) const {
        if (!a || !b || a == b) {
            return false;
        }
        if (LayersIgnored(a->layer, b->layer) || AllPartsIgnored(*a, *b)) {
            return false;
        }
        if (a->kind == BodyKind::Trigger || b->kind == BodyKind::Trigger) {
            // Two trigger volumes can pair with each other as well. If neither side moves, no pair
            // is made and so no trigger event arises.
            return a->Moves() || b->Moves();
        }
        return a->Dynamic() || b->Dynamic();
    }
    bool HitsTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && owner.m_queriesHitTriggers);
    }
    static bool Accepts(const Collider& c, LayerMask mask, bool triggersToo) {
        return mask.Contains(c.GetGameObject().Layer()) && (triggersToo || !c.IsTrigger());
    }
    // Turns the index Bullet reports into a collider. For a compound it is the child number, which
    // matches `parts` because BuildRigid adds the children in that order. For a single shape it
    // may be -1 or a triangle number and says nothing about the part, so the first one is taken.
    static Collider* PartCollider(const BodyRecord& r, int index) {
        if (r.parts.empty()) {
            return nullptr;
        }
        if (r.compound && index >= 0 && static_cast<std::size_t>(index) < r.parts.size()) {
            return r.parts[static_cast<std::size_t>(index)].collider;
        }
        return r.parts.front().collider;
    }
    bool Unloading(const Collider& c) const { return unloading && c.GetGameObject().GetScene() == unloading; }
    // Character shapes are built unscaled, and this must agree wherever shapes or part poses are
    // made.
    static Vector3 ShapeScale(const BodyRecord& r) { return r.kind == BodyKind::Character ? Vector3::one : r.scale; }

    // ---- records ----

    void Detach(BodyRecord& r) {
        // A record has no body yet when its shape was refused in PlaceSingle, and DropRecord still
        // comes through here.
        if (!r.body) {
            return;
        }
        if (btRigidBody* rb = r.RigidBody()) {
            dynamics.removeRigidBody(rb);
        } else {
            dynamics.removeCollisionObject(r.body.get());
        }
    }

    // Stores the pose that Sync later compares with the transform to tell whether anything
    // changed.
    void TakePose(BodyRecord& r) {
        Transform& t = r.object->GetTransform();
        r.position = t.Position();
        r.rotation = t.Rotation();
        r.scale = t.LossyScale();
        r.layer = r.object->Layer();
    }

    // Brings the cached collider poses in line with the record. Rays and characters read these
    // poses, so it has to follow every change of the record's position or rotation.
    void UpdateColliderPoses(BodyRecord& r) {
        for (BodyPart& part : r.parts) {
            ColliderPose pose = PartPose(part.geometry, r.position, r.rotation, ShapeScale(r));
            if (r.kind == BodyKind::Character) {
                pose.rotation = Quaternion::identity;  // always upright
            }
            part.collider->m_pose = pose;
        }
    }

    // For anything but a rigid body the result comes from the first part's cached pose.
    // UpdateColliderPoses must therefore run first, or the object lands at its previous place.
    btTransform BodyTransform(const BodyRecord& r) const {
        if (r.kind == BodyKind::Rigid) {
            return ToBt(r.position, r.rotation) * r.ObjectToBody();
        }
        const ColliderPose& pose = r.parts.front().collider->m_pose;
        return ToBt(pose.position, pose.rotation);
    }

    // Makes the shapes of the listed parts and removes those that cannot be built, with an error
    // in the log. Returns false when none is left: PlaceSingle then gives up the record, while
    // BuildRigid carries on with an empty shape.
    bool BuildParts(BodyRecord& r) {
        for (auto it = r.parts.begin(); it != r.parts.end();) {
            std::string error;
            it->geometry = it->collider->Shape();
            if (BuildPart(*it, ShapeScale(r), error)) {
                ++it;
                continue;
            }
            world.Log().Error(fmt::format("{} on '{}' is left out of the physics: {}", it->collider->Type().name,
                                          it->collider->Name(), error));
            it->collider->m_record = nullptr;
            it = r.parts.erase(it);
        }
        return !r.parts.empty();
    }

    BodyRecord& NewRecord(BodyKind kind, GameObject& object) {
        BodyRecord& r = records.Add(kind, object);
        if (kind == BodyKind::Rigid) {
            rigids.push_back(r.index);
        }
        TakePose(r);
        return r;
    }

    // The record is gone after this call, so anything still needed from it must be copied first. A
    // part's back pointer is cleared only if it still points here.
    void DropRecord(BodyRecord& r) {
        Detach(r);
        for (BodyPart& part : r.parts) {
            if (part.collider->m_record == &r) {
                part.collider->m_record = nullptr;
            }
        }
        if (r.kind == BodyKind::Rigid) {
            rigids.erase(std::find(rigids.begin(), rigids.end(), r.index));
        }
        records.Remove(r);
    }

    // A Rigidbody that has not joined the physics is passed over, so its object's colliders are
    // treated as static.
    static Rigidbody* JoinedBodyOf(const GameObject& go) {
        for (Rigidbody* rb : go.GetComponents<Rigidbody>()) {
            if (rb->m_physics) {
                return rb;
            }
        }
        return nullptr;
    }
    // Triggers, character controllers and mesh colliders keep a record of their own even on an
    // object with a Rigidbody.
    static bool MovesWithBody(const Collider& c) {
        if (c.IsTrigger() || dynamic_cast<const CharacterController*>(&c)) {
            return false;
        }
        return c.Shape().kind != ColliderShape::Kind::Mesh;
    }

    // A collider of its own: static geometry, a trigger volume or a character.
    void PlaceSingle(Collider& c) {
        // The character test comes first, so a controller stays a character whatever its trigger
        // setting says.
        BodyKind kind = dynamic_cast<CharacterController*>(&c) ? BodyKind::Character
                        : c.IsTrigger()                        ? BodyKind::Trigger
                                                               : BodyKind::Static;
        BodyRecord& r = NewRecord(kind, c.GetGameObject());
        if (kind == BodyKind::Character) {
            r.character = static_cast<CharacterController*>(&c);
        }
        if (kind == BodyKind::Trigger) {
            // This link is what makes the volume a carried one: it follows the body through
            // SyncCarriedTriggers.
            r.rigidbody = JoinedBodyOf(c.GetGameObject());
        }
        r.parts.emplace_back();
        r.parts.back().collider = &c;
        c.m_record = &r;
        // On failure the collider stays joined but has no record. Colliders() leaves it out, and a
        // later Rebuild can try again.
        if (!BuildParts(r)) {
            DropRecord(r);
            return;
        }
        UpdateColliderPoses(r);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(r.parts.front().Shape());
        object->setUserPointer(&r);
        object->setFriction(c.Friction());
        object->setRestitution(c.Bounciness());
        int flags = 0;
        if (kind == BodyKind::Trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        flags |=
            kind == BodyKind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setCollisionFlags(flags);
        object->setActivationState(DISABLE_DEACTIVATION);
        r.body = std::move(object);
        // Pose, flags and user pointer must all be in place before the object is added: Bullet
        // computes its box from the pose and can call the pair filter during the add, which reads
        // the record through the user pointer.
        r.body->setWorldTransform(BodyTransform(r));
        dynamics.addCollisionObject(r.body.get());
    }

    // A Rigidbody's record from the solid colliders of its object; made again whenever one of them changes.
    void BuildRigid(Rigidbody& rb) {
        // A rebuild must not stop a moving body. The velocities come from the old Bullet body if
        // there is one, otherwise from the values the component holds, which is where Remove
        // leaves them.
        btVector3 linear = ToBt(rb.m_velocity), angular = ToBt(rb.m_angularVelocity);
        BodyRecord* r = rb.m_record;
        if (r) {
            if (btRigidBody* old = r->RigidBody()) {
                linear = old->getLinearVelocity();
                angular = old->getAngularVelocity();
            }
            // Taken apart from the outside in: the world points to the body, and the body points
            // to its shapes.
            Detach(*r);
            r->body.reset();
            r->compound.reset();
            r->empty.reset();
            for (BodyPart& part : r->parts) {
                // Clears the links first and lets the loop below set them again, so a collider
                // that no longer belongs to the body ends up without a record.
                part.collider->m_record = nullptr;
            }
            r->parts.clear();
            TakePose(*r);
        } else {
            r = &NewRecord(BodyKind::Rigid, rb.GetGameObject());
            r->rigidbody = &rb;
            rb.m_record = r;
        }
        for (Collider* c : rb.GetGameObject().GetComponents<Collider>()) {
            if (!c->m_physics || !MovesWithBody(*c)) {
                continue;
            }
            if (c->m_record) {
                // The collider's own static object has to go, or the body would collide with a
                // copy of itself.
                DropRecord(*c->m_record);  // it was static until now
            }
            r->parts.emplace_back();
            r->parts.back().collider = c;
            c->m_record = r;
        }
        BuildParts(*r);
        UpdateColliderPoses(*r);

        btCollisionShape* shape = nullptr;
        if (r->parts.empty()) {
            // A body without solid colliders still falls and can be moved; Bullet needs some shape
            // to hold, and this one touches nothing.
            r->empty = std::make_unique<btEmptyShape>();
            shape = r->empty.get();
        } else if (r->parts.size() == 1) {
            shape = r->parts.front().Shape();
        } else {
            r->compound = std::make_unique<btCompoundShape>(false, static_cast<int>(r->parts.size()));
            for (BodyPart& part : r->parts) {
                r->compound->addChildShape(part.offset, part.Shape());
            }
            shape = r->compound.get();
        }
        bool kinematic = rb.m_isKinematic;
        // Bullet treats a mass of zero as immovable, which is right for a kinematic body. For a
        // simulated one the lower limit prevents that: a mass of 0 becomes 0.0001.
        float mass = kinematic ? 0.f : std::fmax(rb.m_mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            if (r->parts.empty()) {
                // There is no geometry to compute an inertia from. Leaving it at zero would keep
                // the body from turning, as Bullet takes the inverse of zero inertia as zero.
                inertia = btVector3(mass, mass, mass);
            } else {
                shape->calculateLocalInertia(mass, inertia);
            }
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = BodyTransform(*r);
        if (!r->parts.empty()) {
            // Bullet stores friction and restitution per object, not per child shape, so the first
            // collider speaks for the whole body.
            const BodyPart& first = r->parts.front();
            info.m_friction = first.collider->Friction();
            info.m_restitution = first.collider->Bounciness();
            // Round bodies meet a little resistance to rolling, or a rolling ball would never come to rest.
            if (first.geometry.kind == ColliderShape::Kind::Sphere ||
                first.geometry.kind == ColliderShape::Kind::Capsule) {
                // A ball of radius 0.5 gets 0.05 * 0.5 = 0.025.
                info.m_rollingFriction = kRollingResistance * first.geometry.radius;
            }
        }
        info.m_linearDamping = Rigidbody::DampingOf(rb.m_drag);
        info.m_angularDamping = Rigidbody::DampingOf(rb.m_angularDrag);
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(r);
        if (r->parts.empty()) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body is moved by code, so it must not fall asleep between two moves.
            body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            body->setLinearVelocity(linear);
            body->setAngularVelocity(angular);
            // Small fast bodies (grenades) must not pass through thin walls between two steps.
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 half = (hi - lo) * 0.5f;
            float smallest = std::fmax(std::fmin(half.x(), std::fmin(half.y(), half.z())), 1e-3f);
            // The limits follow the smallest half extent. With half extents 0.1, 0.1 and 0.5, a
            // step that moves the body farther than 0.1 is swept with a sphere of radius 0.08. The
            // lower bound of 0.001 keeps the threshold above zero, which would switch the sweep
            // off.
            body->setCcdMotionThreshold(smallest);
            body->setCcdSweptSphereRadius(smallest * 0.8f);
        }
        if (!rb.m_useGravity) {
            // Has to be set before addRigidBody, which gives the world's gravity to bodies without
            // this flag.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        }
        r->body = std::move(body);
        btRigidBody* added = r->RigidBody();
        dynamics.addRigidBody(added);
        if (!rb.m_useGravity) {
            added->setGravity(btVector3(0, 0, 0));
        }
        CarryTriggers(rb.GetGameObject(), &rb);
    }

    // Trigger volumes on a body's object move with it and pair with static things.
    void CarryTriggers(const GameObject& go, Rigidbody* rb) {
        std::vector<std::uint32_t> slots;
        records.OfObject(go, slots);
        for (std::uint32_t slot : slots) {
            BodyRecord* r = records.At(slot);
            if (r->kind == BodyKind::Trigger && r->rigidbody != rb) {
                // The link changes whether the volume counts as moving, and with it the filter's
                // answer for pairs with static geometry. Refreshing the proxy makes Bullet drop
                // the old pairs and ask again.
                r->rigidbody = rb;
                if (r->body) {
                    dynamics.refreshBroadphaseProxy(r->body.get());
                }
            }
        }
    }

    // The caller must have set m_physics before this, because BuildRigid collects only joined
    // colliders and would leave this one out.
    void Place(Collider& c) {
        if (MovesWithBody(c)) {
            if (Rigidbody* rb = JoinedBodyOf(c.GetGameObject())) {
                BuildRigid(*rb);
                return;
            }
        }
        PlaceSingle(c);
    }

    // Takes the collider out of its record. A part of a body cannot be removed alone, so the body
    // is made again without it. That path also clears m_physics, which Rebuild has to restore
    // afterwards.
    void Unplace(Collider& c) {
        BodyRecord* r = c.m_record;
        if (!r) {
            return;
        }
        if (r->kind == BodyKind::Rigid) {
            c.m_record = nullptr;
            c.m_physics = nullptr;  // not a part when the body is made again
            BuildRigid(*r->rigidbody);
            return;
        }
        DropRecord(*r);
    }

    // ---- poses ----

    void Sync(BodyRecord& r) {
        Transform& t = r.object->GetTransform();
        Vector3 p = t.Position();
        Quaternion q = t.Rotation();
        Vector3 s = t.LossyScale();
        if (!IsFinite(p) || !IsFinite(q) || !IsFinite(s)) {
            return;  // keeps its last good pose
        }
        int layer = r.object->Layer();
        // The comparison is exact, so the record must hold what the transform itself returned. A
        // value merely close to it would count as a move in every sync.
        bool moved = !Vector3::Identical(p, r.position) || !Quaternion::Identical(q, r.rotation);
        if (!Vector3::Identical(s, r.scale) && r.kind != BodyKind::Character) {
            // A new scale needs new shapes.
            if (r.kind == BodyKind::Rigid) {
                BuildRigid(*r.rigidbody);
            } else {
                // The collider is read out first because DropRecord ends the life of `r`.
                // Returning right after is part of this: the new record has already taken
                // position, rotation and layer.
                Collider* c = r.parts.front().collider;
                DropRecord(r);
                PlaceSingle(*c);
            }
            return;
        }
        if (moved) {
            r.position = p;
            r.rotation = q;
            UpdateColliderPoses(r);
            r.body->setWorldTransform(BodyTransform(r));
            if (btRigidBody* rb = r.RigidBody(); rb && r.Dynamic()) {
                // Bullet compares this pose with the current one to derive motion. Setting both
                // alike makes the change a jump instead of a very fast movement, and activating
                // lets a sleeping body react to its new place.
                rb->setInterpolationWorldTransform(rb->getWorldTransform());
                rb->activate(true);
            }
            dynamics.updateSingleAabb(r.body.get());
        }
        if (layer != r.layer) {
            r.layer = layer;
            // The pairs were chosen under the old layer, so they have to be formed again.
            dynamics.refreshBroadphaseProxy(r.body.get());
        }
    }

    // The one sync of a step: the records of what changed since the last one, each once. A changed transform
    // stands for its subtree; inactive subtrees hold no records.
    void SyncChanged() {
        world.ChangedTransforms().Take(changed);
        if (changed.empty()) {
            return;
        }
        // A new number makes all earlier marks out of date at once. When both a parent and its
        // child are in the list, the child's records are reached twice and the mark stops the
        // second sync.
        ++syncPass;
        std::vector<std::uint32_t> slots;
        for (Transform* t : changed) {
            SyncSubtree(*t, slots);
        }
    }

    // Syncs an object before its children. `slots` is working storage that the whole walk shares.
    void SyncSubtree(Transform& t, std::vector<std::uint32_t>& slots) {
        GameObject& go = t.GetGameObject();
        if (!go.ActiveInHierarchy()) {
            return;
        }
        if (records.HasRecords(go)) {
            records.OfObject(go, slots);
            for (std::uint32_t slot : slots) {
                // Syncing may make a record again (a new scale) in a slot that another one of the list left.
                BodyRecord* r = records.At(slot);
                // The slot may by now be empty or belong to another object, because a sync that
                // rebuilds a record gives up its slot.
                if (r && r->object == &go && r->syncedInPass != syncPass) {
                    r->syncedInPass = syncPass;
                    Sync(*r);
                }
            }
        }
        // The list is no longer needed at this point, so the recursion may overwrite it.
        for (Transform* child : t.Children()) {
            SyncSubtree(*child, slots);
        }
    }

    // Trigger volumes carried by a body that just moved go with it at once: the step's overlaps see them there.
    void SyncCarriedTriggers(const BodyRecord& body) {
        std::vector<std::uint32_t> slots;
        records.OfObject(*body.object, slots);
        for (std::uint32_t slot : slots) {
            if (BodyRecord* r = records.At(slot); r && r->kind == BodyKind::Trigger && r->rigidbody) {
                Sync(*r);
            }
        }
    }

    // Carries out the moves requested on rigidbodies. It runs after SyncChanged, so a requested
    // move wins over a plain transform change, and before the step, so Bullet can turn a kinematic
    // move into velocity.
    void ApplyMoves() {
        for (std::size_t i = 0; i < rigids.size(); ++i) {
            BodyRecord* r = records.At(rigids[i]);
            if (!r->movePosition && !r->moveRotation) {
                continue;
            }
            btRigidBody* body = r->RigidBody();
            // Position and rotation can be requested separately; the one not given stays as the
            // record has it.
            Vector3 p = r->movePosition.value_or(r->position);
            Quaternion q = r->moveRotation.value_or(r->rotation).Normalized();
            // A request holds for one step. Left in place, it would pin the body there in every
            // later one.
            r->movePosition.reset();
            r->moveRotation.reset();
            r->position = p;
            r->rotation = q;
            body->setWorldTransform(BodyTransform(*r));
            // A kinematic body gets its velocity from the move (Bullet compares with its last pose); a
            // dynamic one is put there.
            if (!r->rigidbody->m_isKinematic) {
                body->setInterpolationWorldTransform(body->getWorldTransform());
            }
            Transform& t = r->object->GetTransform();
            t.SetPositionAndRotation(p, q);
            r->position = t.Position();
            r->rotation = t.Rotation();
            UpdateColliderPoses(*r);
            dynamics.updateSingleAabb(body);
            SyncCarriedTriggers(*r);
        }
    }

    void WriteBack() {
        for (std::size_t i = 0; i < rigids.size(); ++i) {
            BodyRecord* r = records.At(rigids[i]);
            if (!r->Dynamic()) {
                continue;
            }
            btRigidBody* body = r->RigidBody();
            if (!body->isActive()) {
                // A sleeping body has not moved, so its transform is left untouched.
                continue;
            }
            // Undoes BodyTransform, which places the body at object * ObjectToBody. If that offset
            // is 1 up and the unrotated body ends the step at height 5, the object is written at
            // height 4.
            btTransform pose = body->getWorldTransform() * r->ObjectToBody().inverse();
            Transform& t = r->object->GetTransform();
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            // What the transform holds now (a parent may round it) is what the next sync compares with.
            r->position = t.Position();
            r->rotation = t.Rotation();
            UpdateColliderPoses(*r);
            SyncCarriedTriggers(*r);
        }
    }

    // ---- events ----

    struct OverlapTest final : btCollisionWorld::ContactResultCallback {
        // Several contact points between the same two parts fall together in the set, so a pair is
        // reported once.
        std::set<std::pair<int, int>> children;  // part of the first object, part of the second
        const btCollisionObject* first = nullptr;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper*, int, int index1) override {
            if (cp.getDistance() > 0) {
                return 0;  // Bullet also reports points that are merely near
            }
            // Bullet may hand over the two objects in either order. Comparing with `first` keeps
            // the indices on the side they belong to.
            if (w0->getCollisionObject() == first) {
                children.insert({index0, index1});
            } else {
                children.insert({index1, index0});
            }
            return 0;
        }
    };

    // Goes through the pairs whose boxes overlap and settles which trigger volumes are really
    // entered. Convex pairs take the quick GJK answer; compounds, meshes and undecided cases go
    // through a full contact test that also tells the parts apart.
    void FindTriggerOverlaps() {
        btBroadphasePairArray& pairs = dynamics.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            BodyRecord *r0 = RecordOf(o0), *r1 = RecordOf(o1);
            if (!r0 || !r1 || (r0->kind != BodyKind::Trigger && r1->kind != BodyKind::Trigger)) {
                continue;
            }
            if (std::optional<bool> overlap = ConvexOverlap(*o0, *o1)) {
                // A convex object has a single part, since bodies of several parts use a compound,
                // so index 0 names the right collider.
                Collider* a = PartCollider(*r0, 0);
                Collider* b = PartCollider(*r1, 0);
                if (*overlap && a && b && !Ignored(*a, *b)) {
                    triggers.Touch(a->m_id, a, b->m_id, b);
                }
                continue;
            }
            OverlapTest test;
            test.first = o0;
            dynamics.contactPairTest(o0, o1, test);
            for (auto [i0, i1] : test.children) {
                Collider* a = PartCollider(*r0, i0);
                Collider* b = PartCollider(*r1, i1);
                if (a && b && !Ignored(*a, *b)) {
                    triggers.Touch(a->m_id, a, b->m_id, b);
                }
            }
        }
    }

    // Reports the solid contacts of the step from Bullet's manifolds. Trigger volumes do not show
    // up here because the dispatcher refuses to collide them.
    void FindContacts() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            BodyRecord* r0 = RecordOf(m->getBody0());
            BodyRecord* r1 = RecordOf(m->getBody1());
            // A character hears of what it runs into through its moves.
            if (!r0 || !r1 || r0->kind == BodyKind::Character || r1->kind == BodyKind::Character) {
                continue;
            }
            // By now the solver has already taken away the speed of the impact, so the velocities
            // saved before the step are used. With v0 = (0, -10, 0) and v1 = 0, the pair's
            // relative velocity is (0, 10, 0).
            Vector3 v0 = r0->velocityBefore, v1 = r1->velocityBefore;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                if (p.getDistance() > kContactDistance) {
                    // Manifolds also keep points with a gap between the surfaces. A gap of 0.005
                    // still counts as touching, one of 0.02 does not.
                    continue;
                }
                Collider* a = PartCollider(*r0, p.m_index0);
                Collider* b = PartCollider(*r1, p.m_index1);
                if (!a || !b) {
                    continue;
                }
                ContactPoint cp;
                cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                cp.normal = FromBt(p.m_normalWorldOnB);  // Bullet's normal points from the second body to the first
                cp.separation = p.getDistance();
                cp.thisCollider = a;
                cp.otherCollider = b;
                // The pair is recorded as seen from `a`; SeenFrom turns it round for the other
                // side.
                contacts.Touch(a->m_id, a, b->m_id, b, {cp}, v1 - v0);
            }
        }
    }

    // Calls `call` on every enabled component of the collider's object whose class has the notice.
    template <class F>
    void Tell(Collider* target, const char* what, bool FrameCallbacks::*has, F&& call) {
        if (!IsAlive(target) || !target->GetGameObject().ActiveInHierarchy()) {
            return;
        }
        // The handles are collected before the first call, because a callback can add or destroy
        // components and so disturb the list being walked.
        std::vector<Ref<Component>> components;
        for (const auto& c : target->GetGameObject().Components()) {
            if (c->Type().callbacks.*has) {
                components.emplace_back(c.get());
            }
        }
        for (auto& handle : components) {
            Component* c = handle.Get();
            // Checked again just before the call, since an earlier callback may have destroyed or
            // disabled this component.
            if (c && c->IsActiveAndEnabled()) {
                world.Guard(*c, what, [&] { call(*c); });
            }
        }
    }

    void TellTrigger(PairTracker::Phase phase, Collider* target, Collider* other) {
        // The callbacks take the other collider by reference, so a destroyed one cannot be passed
        // on. The target is checked in Tell.
        if (!IsAlive(other)) {
            return;
        }
        switch (phase) {
            case PairTracker::Phase::Enter:
                Tell(target, "OnTriggerEnter", &FrameCallbacks::triggerEnter,
                     [&](Component& c) { c.OnTriggerEnter(*other); });
                break;
            case PairTracker::Phase::Stay:
                Tell(target, "OnTriggerStay", &FrameCallbacks::triggerStay,
                     [&](Component& c) { c.OnTriggerStay(*other); });
                break;
            case PairTracker::Phase::Exit:
                Tell(target, "OnTriggerExit", &FrameCallbacks::triggerExit,
                     [&](Component& c) { c.OnTriggerExit(*other); });
                break;
        }
    }

    // Pairs are stored once, from the side of `a`. For `b` the velocity and the normals change
    // sign and the colliders swap places, so a relative velocity of (0, 10, 0) becomes (0, -10,
    // 0).
    static Collision SeenFrom(const PairTracker::Pair& pair, bool fromA) {
        Collision c;
        c.collider = fromA ? pair.b : pair.a;
        c.relativeVelocity = fromA ? pair.relativeVelocity : -pair.relativeVelocity;
        c.contacts = pair.contacts;
        if (!fromA) {
            for (ContactPoint& p : c.contacts) {
                p.normal = -p.normal;
                std::swap(p.thisCollider, p.otherCollider);
            }
        }
        return c;
    }

    void TellCollision(PairTracker::Phase phase, Collider* target, const Collision& collision) {
        if (!IsAlive(collision.collider)) {
            return;
        }
        switch (phase) {
            case PairTracker::Phase::Enter:
                Tell(target, "OnCollisionEnter", &FrameCallbacks::collisionEnter,
                     [&](Component& c) { c.OnCollisionEnter(collision); });
                break;
            case PairTracker::Phase::Stay:
                Tell(target, "OnCollisionStay", &FrameCallbacks::collisionStay,
                     [&](Component& c) { c.OnCollisionStay(collision); });
                break;
            case PairTracker::Phase::Exit:
                Tell(target, "OnCollisionExit", &FrameCallbacks::collisionExit,
                     [&](Component& c) { c.OnCollisionExit(collision); });
                break;
        }
    }

    // Whether a stepped event still holds when its turn comes (earlier callbacks may have changed things).
    static bool StillDue(PairTracker& tracker, const PairTracker::Event& e) {
        // Asked right before an event is told, not when the list is made. An exit needs no such
        // check, while an enter or a stay depends on what the tracker knows at that moment.
        switch (e.phase) {
            case PairTracker::Phase::Enter:
                return tracker.Begin(e.key);
            case PairTracker::Phase::Stay:
                return tracker.IsBegun(e.key);
            case PairTracker::Phase::Exit:
                return true;
        }
        return false;
    }

    void Dispatch() {
        // Both lists are completed before the first callback runs, so what callbacks change cannot
        // alter which events this step holds. Trigger events come before collisions.
        auto triggerEvents = triggers.Finish();
        auto contactEvents = contacts.Finish();
        for (const auto& e : triggerEvents) {
            // The handles show whether a collider is still alive: the call for one side may
            // destroy either of them before the other side is told.
            Ref<Collider> a(e.pair.a), b(e.pair.b);
            if (!StillDue(triggers, e)) {
                continue;
            }
            TellTrigger(e.phase, a, b);
            TellTrigger(e.phase, b, a);
        }
        for (const auto& e : contactEvents) {
            Ref<Collider> a(e.pair.a), b(e.pair.b);
            if (!StillDue(contacts, e)) {
                continue;
            }
            if (a) {
                TellCollision(e.phase, a, SeenFrom(e.pair, true));
            }
            if (b) {
                TellCollision(e.phase, b, SeenFrom(e.pair, false));
            }
        }
    }

    // The other sides of a leaving collider's trigger volumes and contacts hear that they ended.
    void TellEnded(Collider& leaving) {
        // Both trackers forget the collider before the early return below, so they keep no pointer
        // to it even when nobody is told.
        auto endedTriggers = triggers.Forget(leaving.m_id);
        auto endedContacts = contacts.Forget(leaving.m_id);
        if (world.IsShutDown() || Unloading(leaving)) {
            return;
        }
        Ref<Collider> self(&leaving);
        for (const auto& pair : endedTriggers) {
            Collider* other = pair.a == &leaving ? pair.b : pair.a;
            // An earlier callback in this loop may have destroyed the leaving collider, so `self`
            // is tested for each pair.
            if (!Unloading(*other) && self) {
                TellTrigger(PairTracker::Phase::Exit, other, self);
            }
        }
        for (const auto& pair : endedContacts) {
            bool leavingIsA = pair.a == &leaving;
            Collider* other = leavingIsA ? pair.b : pair.a;
            if (Unloading(*other) || !self) {
                continue;
            }
            // The report goes to the side that stays: when the leaving collider is `a`, the
            // collision is seen from `b`. Its points are cleared because nothing touches any more.
            Collision c = SeenFrom(pair, !leavingIsA);
            c.contacts.clear();
            TellCollision(PairTracker::Phase::Exit, other, c);
        }
    }

    // Bullet files the bodies that stopped moving in a tree of their own and rebalances it only a little each
    // step; a map's statics land there within a step or two and would leave it deep, and every query walks it.
    // Rebuilt whole when it has grown by a quarter, so a body coming to rest now and then costs nothing.
    void BalanceStillTree() {
        // Set 0 of this broadphase holds the moving objects and set 1 those that have come to
        // rest.
        btDbvt& still = broadphase.m_sets[1];
        // When the tree shrinks, the reference shrinks with it, so later growth is measured from
        // the smaller size. From 100 leaves the limit is 100 + 25 + 16 = 141, and the rebuild
        // comes at 142. The fixed 16 keeps small trees from being rebuilt for every few additions.
        if (still.m_leaves < balancedLeaves) {
            balancedLeaves = still.m_leaves;
        } else if (still.m_leaves > balancedLeaves + balancedLeaves / 4 + 16) {
            still.optimizeTopDown();
            balancedLeaves = still.m_leaves;
        }
    }
    int balancedLeaves = 0;  // leaves of the still tree when it was last rebuilt

    // ---- queries ----

    std::optional<ShapeHit> RayPart(const BodyRecord& r, const BodyPart& part, Vector3 origin, Vector3 direction,
                                    float reach, int& triangle) const {
        // Uses the pose of the last sync rather than the live transform, so the exact test agrees
        // with the boxes the broadphase searched.
        const ColliderPose& pose = part.collider->m_pose;
        switch (part.geometry.kind) {
            case ColliderShape::Kind::Box:
                return RayBox(origin, direction, reach, pose.position, pose.rotation,
                              BoxHalfExtents(part.geometry, pose.scale));
            case ColliderShape::Kind::Sphere:
                return RaySphere(origin, direction, reach, pose.position, SphereRadius(part.geometry, pose.scale));
            case ColliderShape::Kind::Capsule: {
                Vector3 a, b;
                float radius = 0;
                ColliderPose scaled = pose;
                if (r.kind == BodyKind::Character) {
                    // The character's shape was built unscaled, and the ray has to meet that same
                    // capsule.
                    scaled.scale = Vector3::one;
                }
                CapsuleSegment(part.geometry, scaled, a, b, radius);
                return RayCapsule(origin, direction, reach, a, b, radius);
            }
            case ColliderShape::Kind::Mesh: {
                // The ray is brought into the mesh's own space by undoing rotation and position.
                // Neither changes lengths, so the fraction found there holds in the world too:
                // 0.25 of a reach of 40 is a distance of 10.
                Quaternion inverse = Quaternion::Inverse(r.rotation);
                Vector3 from = inverse * (origin - r.position);
                Vector3 to = inverse * (origin + direction * reach - r.position);
                MeshRay ray(ToBt(from), ToBt(to));
                part.mesh->shape->performRaycast(&ray, ToBt(from), ToBt(to));
                if (!ray.hit) {
                    return std::nullopt;
                }
                triangle = ray.triangle;
                return ShapeHit{ray.fraction * reach, (r.rotation * FromBt(ray.normal)).Normalized()};
            }
        }
        return std::nullopt;
    }

    void CastRay(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggerInteraction q,
                 RaycastHit* nearest, std::vector<RaycastHit>* all) {
        float length = direction.Magnitude();
        // Written as negations so that NaN is refused along with a zero direction and a negative
        // distance. Dividing by the length would otherwise spoil the whole ray.
        if (!(length > 1e-12f) || !(maxDistance >= 0)) {
            return;
        }
        Vector3 d = direction / length;
        // The default infinite distance becomes 100000 here.
        float reach = std::fmin(maxDistance, kMaxRayLength);
        if (!(reach > 0)) {
            return;  // a ray of no length meets nothing
        }
        bool triggersToo = HitsTriggers(q);
        candidates.clear();
        RayCandidates cb(ToBt(origin), ToBt(origin + d * reach), candidates);
        broadphase.rayTest(ToBt(origin), ToBt(origin + d * reach), cb);
        bool found = false;
        for (BodyRecord* r : candidates) {
            // Crossing the box of an object says nothing about its parts, so each is tested by
            // itself. A body of several colliders can thus give several hits.
            for (const BodyPart& part : r->parts) {
                Collider* c = part.collider;
                if (!Accepts(*c, mask, triggersToo)) {
                    continue;
                }
                // Stays -1 for shapes other than meshes.
                int triangle = -1;
                auto hit = RayPart(*r, part, origin, d, reach, triangle);
                if (!hit) {
                    continue;
                }
                RaycastHit h;
                h.collider = c;
                h.distance = hit->distance;
                h.point = origin + d * hit->distance;
                h.normal = hit->normal;
                h.triangleIndex = triangle;
                if (all) {
                    all->push_back(h);
                } else if (!found || h.distance < nearest->distance ||
                           (h.distance == nearest->distance && c->m_id < nearest->collider->m_id)) {
                    *nearest = h;
                    found = true;
                }
            }
        }
    }

    // Collects the accepted colliders that touch the probe. The map drops repeated contact points,
    // and being sorted by id it also gives the results their order.
    struct OverlapQuery final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        LayerMask mask;
        bool triggersToo = false;
        std::map<std::uint64_t, Collider*> found;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const BodyRecord* r = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!r) {
                return false;
            }
            for (const BodyPart& part : r->parts) {
                // One suitable part is enough to let the object through. A body may mix accepted
                // and refused colliders, so addSingleResult checks the one that was really
                // touched.
                if (Accepts(*part.collider, mask, triggersToo)) {
                    return true;
                }
            }
            return false;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) {
                return 0;
            }
            // The probe can be on either side, and the index that matters is the one belonging to
            // the other object.
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            const BodyRecord* r = RecordOf(other);
            if (!r) {
                return 0;
            }
            Collider* c = PartCollider(*r, probeFirst ? index1 : index0);
            if (c && Accepts(*c, mask, triggersToo)) {
                found.emplace(c->m_id, c);
            }
            return 0;
        }
    };

    void Overlap(btCollisionShape& shape, const btTransform& pose, LayerMask mask, QueryTriggerInteraction q,
                 std::vector<Collider*>& out) {
        // The probe lives on the stack and is not added to the world, so it leaves no pairs behind
        // and appears in no step.
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(pose);
        OverlapQuery query;
        query.probe = &probe;
        query.mask = mask;
        query.triggersToo = HitsTriggers(q);
        dynamics.contactTest(&probe, query);
        out.clear();
        for (auto& [id, c] : query.found) {
            out.push_back(c);
        }
    }

    // Moves a character at once, outside the step: the motor finds how far it gets, then the
    // transform, the record and Bullet's object follow. The callbacks come last. The controller
    // must have a record, which PhysicsWorld::Move checks.
    CollisionFlags Move(CharacterController& cc, Vector3 motion) {
        BodyRecord& r = *cc.m_record;
        // Takes in a transform set by hand since the last sync, so the move starts from there. The
        // reference stays good, because a change of scale does not remake a character's record.
        Sync(r);
        auto* shape = static_cast<btConvexShape*>(r.parts.front().Shape());
        MoveSettings settings;
        // Half the height cannot be less than the radius of the round ends. A height of 1 with a
        // radius of 0.6 gives 0.6, not 0.5.
        settings.bottom = std::fmax(cc.m_height * 0.5f, cc.m_radius);
        settings.skinWidth = std::fmax(cc.m_skinWidth, 1e-3f);
        settings.slopeLimit = cc.m_slopeLimit;
        settings.stepOffset = cc.m_stepOffset;
        auto blocks = [this, &r, &cc](const btCollisionObject& o) {
            const BodyRecord* other = RecordOf(&o);
            if (!other || other == &r || other->kind == BodyKind::Trigger || other->parts.empty()) {
                return false;
            }
            if (LayersIgnored(r.layer, other->layer)) {
                return false;
            }
            // A single part that is not ignored is enough to make the object an obstacle.
            for (const BodyPart& part : other->parts) {
                if (!Ignored(cc, *part.collider)) {
                    return true;
                }
            }
            return false;
        };
        auto colliderOf = [](const btCollisionObject& o, int child) -> Collider* {
            const BodyRecord* other = RecordOf(&o);
            return other ? PartCollider(*other, child) : nullptr;
        };
        CharacterMotor motor(dynamics, *r.body, *shape, settings, blocks, colliderOf);
        Vector3 start = cc.m_pose.position;
        MoveResult result = motor.Move(start, motion, cc.IsGrounded());
        // The motor works with the centre of the shape, while the transform may sit elsewhere.
        // Adding the difference moves both by the same amount without needing to know the offset.
        Vector3 delta = result.center - start;
        Transform& t = r.object->GetTransform();
        t.SetPosition(t.Position() + delta);
        // Read back from the transform so that the next sync sees no change.
        r.position = t.Position();
        UpdateColliderPoses(r);
        r.body->setWorldTransform(BodyTransform(r));
        dynamics.updateSingleAabb(r.body.get());
        double dt = world.Clock().DeltaTime();
        // Based on the distance really covered, not on the motion asked for: 0.1 in a frame of
        // 0.02 is a speed of 5, and a character stopped by a wall has none in that direction. With
        // no time passing the result is zero instead of a division by zero.
        cc.m_velocity = dt > 0 ? delta / static_cast<float>(dt) : Vector3::zero;
        cc.m_flags = result.flags;
        // Velocity and flags are already stored, so callbacks read the new state. One of them may
        // destroy the controller, which the loop checks before using `cc` again.
        Ref<Collider> self(&cc);
        for (ControllerColliderHit& hit : result.hits) {
            if (!self) {
                break;
            }
            hit.controller = &cc;
            if (!IsAlive(hit.collider)) {
                continue;
            }
            Tell(&cc, "OnControllerColliderHit", &FrameCallbacks::controllerColliderHit,
                 [&](Component& c) { c.OnControllerColliderHit(hit); });
        }
        // Taken from the local result, as `cc` may no longer exist after the callbacks.
        return result.flags;
    }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(World& world) : m_impl(std::make_unique<Impl>(world, *this)) {}

// Components can outlive the physics. Clearing their pointers makes them count as not joined, so
// they do not reach into freed records.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [id, c] : m_impl->colliders) {
        c->m_physics = nullptr;
        c->m_record = nullptr;
    }
    for (std::uint32_t slot : m_impl->rigids) {
        bullet::BodyRecord& r = *m_impl->records.At(slot);
        r.rigidbody->m_physics = nullptr;
        r.rigidbody->m_record = nullptr;
    }
}

// Creates the physics on first use, so a world in which nothing asks for it goes without.
PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* physics = world.GetFacility<PhysicsWorld>()) {
        return *physics;
    }
    return world.AddFacility<PhysicsWorld>(world);
}

void PhysicsWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::FixedStep) {
        Simulate(static_cast<float>(m_impl->world.Clock().FixedDeltaTime()));
    }
}

void PhysicsWorld::OnSceneUnloading(Scene& scene) {
    // Marks the scene whose colliders are about to leave, so their departure causes no exit
    // callbacks. OnSceneLoaded and the next step both clear the mark.
    m_impl->unloading = &scene;
}
void PhysicsWorld::OnSceneLoaded(Scene&) {
    m_impl->unloading = nullptr;
}

void PhysicsWorld::Simulate(float dt) {
    // The negated form refuses NaN as well as zero and negative steps.
    if (!(dt > 0)) {
        return;
    }
    Impl& m = *m_impl;
    m.unloading = nullptr;
    m.SyncChanged();
    m.ApplyMoves();
    // Saved after the moves and before the step, for the impact velocities that FindContacts
    // reports.
    for (std::uint32_t slot : m.rigids) {
        bullet::BodyRecord& r = *m.records.At(slot);
        r.velocityBefore = FromBt(r.RigidBody()->getLinearVelocity());
    }
    if (m.rigids.empty()) {
        // Without a body nothing is simulated and nothing touches: only the pairs of the broadphase (the
        // trigger volumes that something entered) are brought up to date, as the step would.
        m.dynamics.computeOverlappingPairs();
    } else {
        // With zero substeps Bullet advances by exactly dt in one go. It neither saves up leftover
        // time nor interpolates poses, so the poses written back are the simulated ones.
        m.dynamics.stepSimulation(dt, 0, dt);
    }
    m.BalanceStillTree();
    m.WriteBack();
    m.FindTriggerOverlaps();
    m.FindContacts();
    // Comes last because callbacks may create, move or destroy bodies, which would disturb the
    // loops over records and manifolds above.
    m.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    m_impl->SyncChanged();
}

Vector3 PhysicsWorld::Gravity() const {
    return FromBt(m_impl->dynamics.getGravity());
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    m_impl->dynamics.setGravity(ToBt(gravity));
    // Bullet passes a new world gravity only to bodies that are awake. Here the sleeping ones get
    // it too and are woken, or they would go on resting under the old one.
    for (std::uint32_t slot : m_impl->rigids) {
        bullet::BodyRecord& r = *m_impl->records.At(slot);
        if (r.rigidbody->m_useGravity && !r.rigidbody->m_isKinematic) {
            r.RigidBody()->setGravity(ToBt(gravity));
            r.RigidBody()->activate(true);
        }
    }
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Both colliders must have joined, since their ids and the later clean-up in Remove depend on
    // it. Otherwise the call has no effect.
    if (!a.m_physics || !b.m_physics || &a == &b) {
        return;
    }
    auto key = bullet::PairTracker::KeyOf(a.m_id, b.m_id);
    if (ignore) {
        m_impl->ignored.insert(key);
    } else {
        m_impl->ignored.erase(key);
    }
    // Pairs formed earlier stay until the proxies are refreshed, so without this a change would go
    // unnoticed while the two objects overlap.
    for (Collider* c : {&a, &b}) {
        if (c->m_record && c->m_record->body) {
            m_impl->dynamics.refreshBroadphaseProxy(c->m_record->body.get());
        }
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return m_impl->Ignored(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        return;
    }
    auto& bits = m_impl->layerIgnores;
    // Called for both orders to keep the table symmetric. For layers 3 and 8 it changes bit 8 of
    // row 3 and bit 3 of row 8.
    auto set = [&](int x, int y) {
        auto& row = bits[static_cast<std::size_t>(x)];
        row = ignore ? row | (1u << y) : row & ~(1u << y);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    m_impl->records.ForEach([&](bullet::BodyRecord& r) {
        if (r.body && (r.layer == layerA || r.layer == layerB)) {
            m_impl->dynamics.refreshBroadphaseProxy(r.body.get());
        }
    });
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return m_impl->LayersIgnored(layerA, layerB);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    RaycastHit nearest;
    m_impl->CastRay(origin, direction, maxDistance, mask, triggers, &nearest, nullptr);
    // CastRay fills `nearest` only when it finds something, so a missing collider means a miss.
    if (!nearest.collider) {
        return false;
    }
    if (hit) {
        *hit = nearest;
    }
    return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
    hits.clear();
    m_impl->CastRay(origin, direction, maxDistance, mask, triggers, nullptr, &hits);
    // One hit per collider: a mesh reports the first triangle its ray meets.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Candidates come in an order set by the broadphase tree. Deciding equal distances by id
        // makes the list the same from call to call.
        return a.distance != b.distance ? a.distance < b.distance : a.collider->m_id < b.collider->m_id;
    });
    return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                                std::vector<Collider*>& colliders) {
    colliders.clear();
    // Refuses a negative radius and NaN. A radius of zero is allowed and tests a point, using a
    // sphere of 0.0001. OverlapCapsule differs here: it finds nothing for zero.
    if (!(radius >= 0)) {
        return 0;
    }
    btSphereShape sphere(std::fmax(radius, 1e-4f));
    m_impl->Overlap(sphere, bullet::ToBt(center, Quaternion::identity), mask, triggers, colliders);
    return static_cast<int>(colliders.size());
}

int PhysicsWorld::OverlapCapsule(Vector3 start, Vector3 end, float radius, LayerMask mask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& colliders) {
    colliders.clear();
    if (!(radius > 0)) {
        return 0;
    }
    Vector3 axis = end - start;
    float length = axis.Magnitude();
    // Bullet's capsule takes the distance between the end centres, not the full height, and stands
    // along y. From (0, 0, 0) to (0, 2, 0) with radius 0.5 the length is 2, the centre (0, 1, 0)
    // and the full height 3.
    btCapsuleShape capsule(radius, length);
    // When both ends coincide there is no direction to turn to, and dividing by the length would
    // fail. The capsule is then a sphere, for which the rotation does not matter.
    Quaternion turn = length > 1e-6f ? Quaternion::FromToRotation(Vector3::up, axis / length) : Quaternion::identity;
    m_impl->Overlap(capsule, bullet::ToBt((start + end) * 0.5f, turn), mask, triggers, colliders);
    return static_cast<int>(colliders.size());
}

std::vector<Collider*> PhysicsWorld::Colliders() const {
    std::vector<Collider*> out;
    for (auto& [id, c] : m_impl->colliders) {
        // A collider whose shape could not be built is joined but has no record, and is left out.
        if (c->m_record) {
            out.push_back(c);
        }
    }
    return out;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.m_physics) {
        return;
    }
    // An id is given once and kept through Remove, so a collider that is disabled and enabled
    // again keeps its place in sorted results.
    if (!collider.m_id) {
        collider.m_id = m_impl->nextColliderId++;
    }
    // Must be set before Place, as BuildRigid passes over colliders that have not joined.
    collider.m_physics = this;
    m_impl->colliders[collider.m_id] = &collider;
    m_impl->Place(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider.m_physics) {
        return;
    }
    m_impl->Unplace(collider);
    collider.m_physics = nullptr;
    collider.m_record = nullptr;
    m_impl->colliders.erase(collider.m_id);
    for (auto it = m_impl->ignored.begin(); it != m_impl->ignored.end();) {
        if (it->first == collider.m_id || it->second == collider.m_id) {
            it = m_impl->ignored.erase(it);
        } else {
            ++it;
        }
    }
    // Comes last because it runs callbacks, which should find the collider already out of the
    // physics.
    m_impl->TellEnded(collider);
}

// Places the collider again after a change. Unlike Remove it leaves ignored pairs and the trackers
// alone, so the rebuild itself ends no contact and tells nobody.
void PhysicsWorld::Rebuild(Collider& collider) {
    if (!collider.m_physics) {
        return;
    }
    m_impl->Unplace(collider);
    collider.m_physics = this;
    m_impl->Place(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.m_physics) {
        return;
    }
    body.m_physics = this;
    // Colliders that stood as static geometry on this object are taken over into the body.
    m_impl->BuildRigid(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (!body.m_physics) {
        return;
    }
    bullet::BodyRecord* r = body.m_record;
    // The collider pointers are copied because DropRecord below destroys the list that holds them.
    std::vector<Collider*> parts;
    if (r) {
        if (btRigidBody* rb = r->RigidBody()) {
            // Saved on the component so that a body which joins again goes on with the speed it
            // had.
            body.m_velocity = bullet::FromBt(rb->getLinearVelocity());
            body.m_angularVelocity = bullet::FromBt(rb->getAngularVelocity());
        }
        for (auto& part : r->parts) {
            parts.push_back(part.collider);
        }
        m_impl->DropRecord(*r);
    }
    body.m_physics = nullptr;
    body.m_record = nullptr;
    // Unlinks the trigger volumes, which stay where they are and no longer count as carried.
    m_impl->CarryTriggers(body.GetGameObject(), nullptr);
    // Its colliders stay as static geometry while they are enabled.
    for (Collider* c : parts) {
        m_impl->PlaceSingle(*c);
    }
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
    if (body.m_physics) {
        m_impl->BuildRigid(body);
    }
}

CollisionFlags PhysicsWorld::Move(CharacterController& controller, Vector3 motion) {
    // A controller can be joined without a record if its shape was refused. Impl::Move uses the
    // record without checking it, so that case ends here.
    if (!controller.m_physics || !controller.m_record) {
        return CollisionFlags::None;
    }
    return m_impl->Move(controller, motion);
}

}  // namespace engine
