#pragma once
// A triangle mesh asset (assets/<name>.json): vertices in the object's space and three indices per
// triangle. A triangle faces the side of cross(v1 - v0, v2 - v0); rays from behind pass through it, and the
// navigation bake walks on triangles that face up.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct TriangleMesh {
    static constexpr std::size_t kMaxTriangles = 1u << 20;

    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    template <class V>
    void Fields(V& v) {
        v("vertices", vertices);
        v("triangles", triangles);
    }
    // Empty when the mesh can be used, otherwise why not.
    std::string Validate() const;
    std::size_t TriangleCount() const { return triangles.size() / 3; }
};

}  // namespace engine
