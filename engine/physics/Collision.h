#pragma once
// What the physics facility hands to components: contacts between bodies and the hits of a moving character.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ColliderInfo.h"

namespace engine {

class CharacterController;

// Where a character's capsule touched something during its last Move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool Any(CollisionFlags f, CollisionFlags mask) {
    return (static_cast<std::uint8_t>(f) & static_cast<std::uint8_t>(mask)) != 0;
}

struct ContactPoint {
    Vector3 point;
    Vector3 normal;        // from the other collider towards this one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact seen from one side: `collider` is the other one. Exit notices carry no contact points.
class Collision : public ColliderInfo {
public:
    Vector3 relativeVelocity;  // the other body's velocity minus this one's, at the first contact
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

// One thing a character's capsule ran into during Move, in the order met.
struct ControllerColliderHit : ColliderInfo {
    CharacterController* controller = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0;
};

}  // namespace engine
