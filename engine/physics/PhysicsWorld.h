#pragma once
// The physics of one World over Bullet: made on first use (PhysicsWorld::Of), stepped once per fixed step,
// it holds every enabled collider, rigid body and character controller of the world's loaded scenes.
// Each fixed step takes the transforms' poses, simulates, writes the moved bodies back to their transforms
// and then tells the components of both sides about trigger volumes and contacts that began, go on or ended.
// The same calls in the same order give the same results (Bullet is stepped with the fixed step only).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Facility.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class CharacterController;

class PhysicsWorld final : public Facility {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, made when first asked for.
    static PhysicsWorld& Of(World& world);

    PhaseMask Phases() const override { return {FramePhase::FixedStep}; }
    int Order() const override { return -100; }
    void OnPhase(FramePhase phase) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneLoaded(Scene& scene) override;

    // One simulation step of `dt` seconds (the fixed step runs it with the fixed delta time).
    void Simulate(float dt);
    void SyncTransforms();

    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);
    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Queries (see Physics.h). `direction` need not be unit length; a zero direction finds nothing.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
                 RaycastHit* hit);
    int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                   QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
    int OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                      std::vector<Collider*>& colliders);
    int OverlapCapsule(Vector3 start, Vector3 end, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& colliders);

    // Every collider in the physics, in creation order.
    std::vector<Collider*> Colliders() const;

    // For the components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Rebuild(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Rebuild(Rigidbody& body);
    CollisionFlags Move(CharacterController& controller, Vector3 motion);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_queriesHitTriggers = true;
};

}  // namespace engine
