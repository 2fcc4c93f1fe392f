#pragma once
// The physics queries and settings of World::Current(), as game code calls them:
//
//     engine::RaycastHit hit;
//     if (engine::Physics::Raycast(origin, forward, hit, 100.f, hitMask)) { ... hit.Tag() ... }
//     auto hits = engine::Physics::RaycastAll(origin, forward, 100.f, hitMask);   // nearest first
//     auto near = engine::Physics::OverlapSphere(blast, 5.f);                     // every layer, stable order
//     engine::Physics::IgnoreCollision(grenadeCollider, throwerController);
//
// A ray never reports a collider it starts inside, and reports each collider once (where it enters it).
// Masks select layers by bit; the default ray mask leaves out "Ignore Raycast" (layer 2).
#include <cstdint>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

namespace Physics {

inline constexpr std::uint32_t kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t DefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
inline constexpr std::uint32_t AllLayers = ~0u;
inline constexpr float kInfinity = Mathf::Infinity;

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             LayerMask mask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every collider on the ray, sorted by distance (equal distances in creation order).
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                   LayerMask mask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The same into a list the caller keeps (cleared first); returns the number of hits.
int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                    LayerMask mask = DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Colliders touching the sphere, in creation order.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Colliders touching a capsule from `start` to `end` (the centres of its round ends), in creation order.
std::vector<Collider*> OverlapCapsule(Vector3 start, Vector3 end, float radius, LayerMask mask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// True when such a capsule touches any collider.
bool CheckCapsule(Vector3 start, Vector3 end, float radius, LayerMask mask = DefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Ignoring lasts until either collider leaves the physics (disabled, deactivated or destroyed).
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
bool GetIgnoreCollision(const Collider& a, const Collider& b);
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

Vector3 Gravity();
void SetGravity(Vector3 gravity);
bool QueriesHitTriggers();
void SetQueriesHitTriggers(bool hit);
// Takes the transforms' current poses now instead of before the next fixed step.
void SyncTransforms();

}  // namespace Physics
}  // namespace engine
