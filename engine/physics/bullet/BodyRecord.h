#pragma once
// One Bullet collision object of a physics world and the colliders that make its shape.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {
class GameObject;
class Rigidbody;
class CharacterController;
}  // namespace engine

namespace engine::bullet {

enum class BodyKind : std::uint8_t {
    Static,     // a solid collider without a body; follows its transform
    Trigger,    // a trigger volume; follows its transform
    Rigid,      // a Rigidbody with the solid colliders of its object
    Character,  // a character controller's capsule
};

// A triangle mesh shape and the arrays it reads.
struct MeshShape {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

struct BodyPart {
    Collider* collider = nullptr;
    ColliderShape geometry;  // what the shape was made from
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshShape> mesh;
    btTransform offset = btTransform::getIdentity();  // from the object's origin to the shape, scale applied

    btCollisionShape* Shape() const { return mesh ? mesh->shape.get() : shape.get(); }
};

struct BodyRecord {
    std::uint32_t index = 0;         // its slot in the world's RecordStore
    std::uint32_t nextOfObject = 0;  // the slot of its object's next record (RecordStore)
    std::uint64_t syncedInPass = 0;  // the sync pass that last took its pose
    BodyKind kind = BodyKind::Static;
    GameObject* object = nullptr;    // null: a free slot
    Rigidbody* rigidbody = nullptr;  // Rigid; for a Trigger, the body of its object that carries it
    CharacterController* character = nullptr;
    std::vector<BodyPart> parts;
    std::unique_ptr<btCompoundShape> compound;  // a Rigid of several parts
    std::unique_ptr<btEmptyShape> empty;        // a Rigid without parts
    std::unique_ptr<btCollisionObject> body;    // a btRigidBody for a Rigid
    // The object's pose when it was last taken from (or written to) its transform.
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one;
    int layer = 0;
    Vector3 velocityBefore;  // a body's velocity before the step: what its contacts of the step met with
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;

    btRigidBody* RigidBody() const { return kind == BodyKind::Rigid ? static_cast<btRigidBody*>(body.get()) : nullptr; }
    bool Dynamic() const;
    // Moved by something other than its transform alone: pairs with static things.
    bool Moves() const { return kind == BodyKind::Rigid || kind == BodyKind::Character || rigidbody != nullptr; }
    // From the object's origin to the collision object (the one part's offset, else none).
    btTransform ObjectToBody() const {
        return parts.size() == 1 && !compound ? parts.front().offset : btTransform::getIdentity();
    }
};

// Makes the shape of one collider at an object scale; false and `error` when it cannot be made.
bool BuildPart(BodyPart& part, Vector3 scale, std::string& error);
// Appends a shape's surface in the object's space (scale applied, pose not) as triangles.
void AppendShapeTriangles(const ColliderShape& shape, Vector3 scale, std::vector<Vector3>& vertices,
                          std::vector<int>& indices);
// Where a shape's centre is in the world for an object pose.
ColliderPose PartPose(const ColliderShape& shape, Vector3 position, Quaternion rotation, Vector3 scale);
// The segment and radius of a capsule shape at a pose.
void CapsuleSegment(const ColliderShape& shape, const ColliderPose& pose, Vector3& a, Vector3& b, float& radius);
// Half sizes of a box and the radius of a sphere at a scale.
Vector3 BoxHalfExtents(const ColliderShape& shape, Vector3 scale);
float SphereRadius(const ColliderShape& shape, Vector3 scale);

}  // namespace engine::bullet
