#pragma once
// What a query found: the collider, where, facing which way and how far along the ray.
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query sees trigger volumes; UseGlobal follows Physics::QueriesHitTriggers() (true by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    int triangleIndex = -1;  // the hit triangle of a mesh collider

    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    Transform& Root() const;  // the top of the hit object's hierarchy
    int Layer() const;
    const std::string& Tag() const;
    Rigidbody* AttachedRigidbody() const;
};

}  // namespace engine
