#pragma once
// What a query found: the collider, where, facing which way and how far along the ray.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/physics/ColliderInfo.h"

namespace engine {

// Whether a query sees trigger volumes; UseGlobal follows Physics::QueriesHitTriggers() (true by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit : ColliderInfo {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    int triangleIndex = -1;  // the hit triangle of a mesh collider

    Transform& Root() const;  // the top of the hit object's hierarchy
    int Layer() const;
    const std::string& Tag() const;
};

}  // namespace engine
