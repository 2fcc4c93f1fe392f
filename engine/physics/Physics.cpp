/*
 * Passes queries and settings on to the PhysicsWorld of whichever World is current at the moment
 * of the call; nothing is kept here between calls. The overloads differ in how the ray is given
 * and how the result comes back: a filled RaycastHit, a plain yes or no, a new list, or a list the
 * caller keeps.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

namespace {
// The lookup is repeated per call, so a change of the current world takes effect at once.
// PhysicsWorld::Of adds the physics to a world that has none yet, which means that even a getter
// can create it.
PhysicsWorld& Current() {
    return PhysicsWorld::Of(World::Current());
}
}  // namespace

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
             QueryTriggerInteraction triggers) {
    // On a miss the caller's `hit` is left as it was, so read it only after a true result.
    return Current().Raycast(origin, direction, maxDistance, mask, triggers, &hit);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, maxDistance, mask, triggers, nullptr);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    return Current().Raycast(ray.origin, ray.direction, maxDistance, mask, triggers, &hit);
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                   QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Current().RaycastAll(origin, direction, maxDistance, mask, triggers, hits);
    return hits;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                   QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, mask, triggers);
}

int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance, LayerMask mask,
                    QueryTriggerInteraction triggers) {
    // Clearing a vector keeps its capacity, so a list reused from call to call grows only when a
    // ray meets more colliders than before.
    return Current().RaycastAll(origin, direction, maxDistance, mask, triggers, hits);
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    Current().OverlapSphere(center, radius, mask, triggers, found);
    return found;
}

std::vector<Collider*> OverlapCapsule(Vector3 start, Vector3 end, float radius, LayerMask mask,
                                      QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    Current().OverlapCapsule(start, end, radius, mask, triggers, found);
    return found;
}

bool CheckCapsule(Vector3 start, Vector3 end, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
    // The mask is handed on explicitly because the two functions have different defaults. A radius
    // of zero or less finds nothing and gives false.
    return !OverlapCapsule(start, end, radius, mask, triggers).empty();
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    Current().IgnoreCollision(a, b, ignore);
}
bool GetIgnoreCollision(const Collider& a, const Collider& b) {
    return Current().GetIgnoreCollision(a, b);
}
void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool GetIgnoreLayerCollision(int layerA, int layerB) {
    return Current().GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Gravity() {
    return Current().Gravity();
}
void SetGravity(Vector3 gravity) {
    Current().SetGravity(gravity);
}
bool QueriesHitTriggers() {
    return Current().QueriesHitTriggers();
}
void SetQueriesHitTriggers(bool hit) {
    Current().SetQueriesHitTriggers(hit);
}
void SyncTransforms() {
    Current().SyncTransforms();
}

}  // namespace engine::Physics
