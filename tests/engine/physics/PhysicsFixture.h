#pragma once
// A world with the project's layers and tags, current for the test's own calls, and quick ways to put
// colliders in it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Recorder.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using namespace engine;

// A closed box of triangles facing out, `size` across, centred on the origin.
inline std::shared_ptr<TriangleMesh> BoxMesh(Vector3 size) {
    auto mesh = std::make_shared<TriangleMesh>();
    Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        mesh->vertices.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    }
    mesh->triangles = {0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6,
                       1, 3, 5, 3, 7, 5, 0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6};
    return mesh;
}

// A ramp rising along +z: `length` long, `rise` high at its far end, `width` wide, its low edge at z = 0.
inline std::shared_ptr<TriangleMesh> Ramp(float length, float rise, float width) {
    auto mesh = std::make_shared<TriangleMesh>();
    float w = width * 0.5f;
    mesh->vertices = {{-w, 0, 0}, {w, 0, 0}, {-w, rise, length}, {w, rise, length}, {-w, 0, length}, {w, 0, length}};
    // Slope, back wall, two sides and the bottom, all facing out.
    mesh->triangles = {0, 2, 1, 1, 2, 3, 4, 5, 2, 5, 3, 2, 0, 4, 2, 1, 3, 5, 0, 1, 4, 1, 5, 4};
    return mesh;
}

class PhysicsFixture : public testing::Test {
public:
    World world{enginetest::QuietWorld("physics", "assets")};
    World::Scope scope{world};

    GameObject& Object(const std::string& name, Vector3 position, Quaternion rotation = Quaternion::identity,
                       GameObject* parent = nullptr) {
        GameObject& go = world.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
        go.GetTransform().SetPositionAndRotation(position, rotation);
        return go;
    }
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size,
                     Quaternion rotation = Quaternion::identity) {
        auto& box = Object(name, position, rotation).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    SphereCollider& Sphere(const std::string& name, Vector3 position, float radius) {
        auto& sphere = Object(name, position).AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }
    CapsuleCollider& Capsule(const std::string& name, Vector3 position, float radius, float height, int axis = 1) {
        auto& capsule = Object(name, position).AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        capsule.SetDirection(axis);
        return capsule;
    }
    MeshCollider& Mesh(const std::string& name, Vector3 position, std::shared_ptr<TriangleMesh> mesh,
                       Quaternion rotation = Quaternion::identity) {
        auto& collider = Object(name, position, rotation).AddComponent<MeshCollider>();
        collider.SetSharedMesh(std::move(mesh));
        return collider;
    }
    // A wide floor whose top is at y = 0.
    BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(0.02);
        }
    }
};

MATCHER_P2(Near, expected, tolerance, "") {
    return (arg - expected).Magnitude() <= tolerance;
}

}  // namespace physicstest

namespace physicstest {

// Writes the trigger and contact notices its object gets into the world's trace:
// "<object>: enter <other>/<other's tag>/<other's root>".
class ContactLog : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Note("hit", *c.collider); }
    void OnCollisionStay(const engine::Collision& c) override { Note("touch", *c.collider); }
    void OnCollisionExit(const engine::Collision& c) override { Note("part", *c.collider); }

private:
    void Note(const char* what, engine::Collider& other) {
        enginetest::TraceOf(GetWorld())
            .Add(Name() + ": " + what + " " + other.Name() + "/" + other.GetGameObject().Tag() + "/" +
                 other.GetTransform().Root().Name());
    }
};

}  // namespace physicstest
