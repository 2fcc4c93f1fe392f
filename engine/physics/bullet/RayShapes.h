#pragma once
// Exact ray tests against the primitive shapes, in world space. `direction` is unit length; a hit is where
// the ray enters the shape, at a distance in [0, maxDistance]. A ray that starts inside a shape finds
// nothing of it.
#include <optional>

#include "engine/math/Quaternion.h"

namespace engine::bullet {

struct ShapeHit {
    float distance;
    Vector3 normal;
};

std::optional<ShapeHit> RayBox(Vector3 origin, Vector3 direction, float maxDistance, Vector3 center,
                               Quaternion rotation, Vector3 halfExtents);
std::optional<ShapeHit> RaySphere(Vector3 origin, Vector3 direction, float maxDistance, Vector3 center, float radius);
// A capsule is the points within `radius` of the segment a-b.
std::optional<ShapeHit> RayCapsule(Vector3 origin, Vector3 direction, float maxDistance, Vector3 a, Vector3 b,
                                   float radius);

}  // namespace engine::bullet
