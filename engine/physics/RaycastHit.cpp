/*
 * Answers questions about what a ray, a contact or a character controller touched by asking the
 * stored collider anew at each call, so nothing about the object is cached here.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

// The collider is dereferenced unchecked, here and in the accessors below, so it must point to a
// live Collider.
GameObject& RaycastHit::GetGameObject() const {
    return collider->GetGameObject();
}
Transform& RaycastHit::GetTransform() const {
    return collider->GetTransform();
}
// The climb starts at the collider's own transform, not at the attached rigidbody's.
Transform& RaycastHit::Root() const {
    return collider->GetTransform().Root();
}
int RaycastHit::Layer() const {
    return collider->GetGameObject().Layer();
}
const std::string& RaycastHit::Tag() const {
    return collider->GetGameObject().Tag();
}
// Passed on as it comes: a null from the collider reaches the caller.
Rigidbody* RaycastHit::AttachedRigidbody() const {
    return collider->AttachedRigidbody();
}

GameObject& Collision::GetGameObject() const {
    return collider->GetGameObject();
}
Transform& Collision::GetTransform() const {
    return collider->GetTransform();
}
Rigidbody* Collision::AttachedRigidbody() const {
    return collider->AttachedRigidbody();
}

GameObject& ControllerColliderHit::GetGameObject() const {
    return collider->GetGameObject();
}
Transform& ControllerColliderHit::GetTransform() const {
    return collider->GetTransform();
}
Rigidbody* ControllerColliderHit::AttachedRigidbody() const {
    return collider->AttachedRigidbody();
}

}  // namespace engine
