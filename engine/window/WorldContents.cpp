/*
 * Flattens the world's objects into plain lists that the cameras can draw from without going back
 * to the components. Gather picks one colour per object and passes its usable colliders to
 * AddCollider, which makes one shape of each, or up to three for a capsule. A shape carries a
 * model matrix for its mesh and a world-space sphere for culling; the two have to agree, or a
 * shape in view could be dropped.
 */
#include "engine/window/WorldContents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine::window {

namespace {

constexpr Color kUncoloured{0.62f, 0.62f, 0.6f, 1};

Color ColourOf(const Renderer* renderer) {
    std::shared_ptr<Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    return material && material->HasProperty("_Color") ? material->MainColor() : kUncoloured;
}

// Spheres and capsules stay round under uneven scale, so the longest axis decides: (1, -3, 2)
// gives 3.
float LargestScale(const Transform& t) {
    const Vector3 s = t.LossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void AddBox(std::vector<SolidShape>& out, const Transform& t, Vector3 center, Vector3 size, Color color, int layer) {
    SolidShape s;
    s.kind = SolidShape::Kind::Box;
    // Read from right to left: the mesh is scaled to the box's size, moved to its centre, then
    // placed by the object's transform.
    s.model = t.LocalToWorldMatrix() * Matrix4x4::Translate(center) * Matrix4x4::Scale(size);
    s.color = color;
    s.layer = layer;
    s.center = t.TransformPoint(center);
    // Half the diagonal, which holds at any rotation: a (2, 2, 1) box at scale 1 gets 0.5 * 3 =
    // 1.5.
    s.radius = 0.5f * Vector3::Scale(size, t.LossyScale()).Magnitude();
    out.push_back(std::move(s));
}

void AddSphere(std::vector<SolidShape>& out, Vector3 center, float radius, Color color, int layer) {
    SolidShape s;
    s.kind = SolidShape::Kind::Sphere;
    s.model = Matrix4x4::TRS(center, Quaternion::identity, Vector3(radius, radius, radius));
    s.color = color;
    s.layer = layer;
    s.center = center;
    s.radius = radius;
    out.push_back(std::move(s));
}

void AddCapsule(std::vector<SolidShape>& out, const Transform& t, const CapsuleCollider& c, Color color, int layer) {
    // Turns the cylinder's long axis from Y to the capsule's direction: 0 is X, 1 is Y, 2 is Z.
    // Any other direction falls back to Y below.
    static const Quaternion kAxis[3] = {Quaternion::Euler({0, 0, -90}), Quaternion::identity,
                                        Quaternion::Euler({90, 0, 0})};
    const float scale = LargestScale(t);
    const float radius = c.Radius() * scale;
    // The height includes both round ends. Height 2 with radius 0.5 leaves a middle of 1 and puts
    // the end spheres 0.5 either side of the centre; height 1 leaves none, so no cylinder is made
    // and both spheres fall on the centre.
    const float middle = std::max(c.Height() * scale - 2 * radius, 0.f);
    const Vector3 center = t.TransformPoint(c.Center());
    const Quaternion rotation = t.Rotation() * kAxis[c.Direction() >= 0 && c.Direction() <= 2 ? c.Direction() : 1];
    const Vector3 axis = rotation * Vector3(0, middle * 0.5f, 0);
    if (middle > 0) {
        SolidShape s;
        s.kind = SolidShape::Kind::Cylinder;
        s.model = Matrix4x4::TRS(center, rotation, Vector3(radius, middle, radius));
        s.color = color;
        s.layer = layer;
        s.center = center;
        // A little more than needed, without a square root: radius 0.5 and middle 1 give 1, while
        // the rim lies about 0.71 from the centre.
        s.radius = radius + middle * 0.5f;
        out.push_back(std::move(s));
    }
    AddSphere(out, center + axis, radius, color, layer);
    AddSphere(out, center - axis, radius, color, layer);
}

void AddCollider(std::vector<SolidShape>& out, const Collider& collider, Color color) {
    const Transform& t = collider.GetTransform();
    const int layer = collider.GetGameObject().Layer();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        AddBox(out, t, box->Center(), box->Size(), color, layer);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        AddSphere(out, t.TransformPoint(sphere->Center()), sphere->Radius() * LargestScale(t), color, layer);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        AddCapsule(out, t, *capsule, color, layer);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider); mesh && mesh->SharedMesh()) {
        SolidShape s;
        s.kind = SolidShape::Kind::Mesh;
        s.model = t.LocalToWorldMatrix();
        s.color = color;
        s.layer = layer;
        // Starting from a real vertex keeps the origin out of the bounds when the mesh lies away
        // from it. An empty mesh gets a sphere of radius zero.
        Vector3 min = mesh->SharedMesh()->vertices.empty() ? Vector3::zero : mesh->SharedMesh()->vertices[0];
        Vector3 max = min;
        for (const Vector3& v : mesh->SharedMesh()->vertices) {
            min = Vector3::Min(min, v);
            max = Vector3::Max(max, v);
        }
        s.center = t.TransformPoint((min + max) * 0.5f);
        s.radius = 0.5f * Vector3::Scale(max - min, t.LossyScale()).Magnitude();
        // Sharing ownership keeps the mesh alive for as long as these contents are.
        s.mesh = mesh->SharedMesh();
        out.push_back(std::move(s));
    }
}

}  // namespace

WorldContents WorldContents::Gather(World& world) {
    WorldContents out;
    world.ForEachObject(
        [&](GameObject& object) {
            const Renderer* renderer = object.GetComponent<Renderer>();
            // Leaving here skips the object's light and particles too, not only its shapes.
            if (renderer && !renderer->Enabled()) {
                return;
            }
            const Color color = ColourOf(renderer);
            bool solid = false;
            for (const Collider* collider : object.GetComponents<Collider>()) {
                if (!collider->Enabled() || collider->IsTrigger() ||
                    dynamic_cast<const CharacterController*>(collider)) {
                    continue;
                }
                AddCollider(out.solids, *collider, color);
                solid = true;
            }
            // An object with a particle system gets no box from its renderer's bounds, even while
            // the system is stopped. The lifetime is held to at least 0.05 because the particle
            // pass divides by it.
            if (const auto* particles = object.GetComponent<ParticleSystem>()) {
                if (particles->Enabled() && particles->IsPlaying()) {
                    out.particles.push_back({object.GetTransform().Position(),
                                             ColourOf(object.GetComponent<ParticleSystemRenderer>()), object.Layer(),
                                             particles->Time(), std::max(particles->StartLifetime(), 0.05f)});
                }
            } else if (renderer && !solid) {
                AddBox(out.solids, object.GetTransform(), renderer->BoundsCenter(), renderer->BoundsSize(), color,
                       object.Layer());
            }
            if (const auto* light = object.GetComponent<Light>(); light && light->Enabled()) {
                const Transform& t = object.GetTransform();
                out.lights.push_back({light->Type(), t.Position(), t.Forward(), light->GetColor(), light->Intensity(),
                                      light->Range(), light->SpotAngle()});
            }
        },
        false);
    return out;
}

}  // namespace engine::window
