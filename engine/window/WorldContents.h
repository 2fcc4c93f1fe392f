#pragma once
// What a frame draws of the world, gathered once for every camera: the solid shapes of the active objects
// (their colliders, or a renderer's bounds where an object has no collider), the lights, and the particle
// systems that play. Trigger volumes and character controllers are not drawn: soldiers show through their hit
// boxes, so stance, lean and falling bodies are seen as they are.
//
// An object's colour is its renderer's first material's "_Color" (grey without one); an object whose renderer
// is disabled is hidden, colliders and all.
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Light.h"
#include "engine/tools/Color.h"

namespace engine {
class World;
struct TriangleMesh;
}  // namespace engine

namespace engine::window {

struct SolidShape {
    enum class Kind { Box, Sphere, Cylinder, Mesh };
    Kind kind = Kind::Box;
    Matrix4x4 model;
    Color color;
    int layer = 0;
    // A sphere around it, for culling.
    Vector3 center;
    float radius = 0;
    std::shared_ptr<const TriangleMesh> mesh;
};

struct LightSource {
    LightType type = LightType::Point;
    Vector3 position;
    Vector3 direction;  // where it shines (directional and spot)
    Color color;
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
};

struct ParticleCloud {
    Vector3 position;
    Color color;
    int layer = 0;
    float time = 0;      // seconds into its play
    float lifetime = 1;  // of one particle
};

struct WorldContents {
    std::vector<SolidShape> solids;
    std::vector<LightSource> lights;
    std::vector<ParticleCloud> particles;

    static WorldContents Gather(World& world);
};

}  // namespace engine::window
