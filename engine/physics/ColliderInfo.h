#pragma once
// The collider a hit, a contact or a character's move met, and the ways to what it belongs to.
namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ColliderInfo {
    Collider* collider = nullptr;

    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    Rigidbody* AttachedRigidbody() const;
};

}  // namespace engine
