/*
 * Answers questions about a hit or contact by forwarding them to its collider. The pointer is
 * dereferenced unchecked, so it must be set before any of these calls.
 */
#include "engine/physics/ColliderInfo.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

GameObject& ColliderInfo::GetGameObject() const {
    return collider->GetGameObject();
}
Transform& ColliderInfo::GetTransform() const {
    return collider->GetTransform();
}
Rigidbody* ColliderInfo::AttachedRigidbody() const {
    return collider->AttachedRigidbody();
}

// The topmost transform of the hierarchy, which may belong to another object than the collider's.
Transform& RaycastHit::Root() const {
    return collider->GetTransform().Root();
}
int RaycastHit::Layer() const {
    return collider->GetGameObject().Layer();
}
const std::string& RaycastHit::Tag() const {
    return collider->GetGameObject().Tag();
}

}  // namespace engine
