#pragma once
// The surfaces the world is drawn with, as triangles with normals: unit shapes that a model matrix sizes and
// places, and a triangle-mesh asset flat-shaded.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
struct TriangleMesh;
}

namespace engine::window {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

namespace ShapeMeshes {
// A cube of side 1 around the origin.
MeshData Box();
// A sphere of radius 1 around the origin, `segments` around and segments / 2 from pole to pole (at least 6).
MeshData Sphere(int segments);
// The side of a cylinder of radius 1 along Y, from -0.5 to 0.5 (a capsule's middle; its ends are spheres).
MeshData Cylinder(int segments);
// Every triangle with its own face normal.
MeshData FlatShaded(const TriangleMesh& mesh);
}  // namespace ShapeMeshes

}  // namespace engine::window
