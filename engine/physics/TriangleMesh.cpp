/*
 * Checks a mesh before its arrays are used and returns the first problem found: list size, then
 * vertex values, then index range.
 */
#include "engine/physics/TriangleMesh.h"

#include <cmath>

namespace engine {

std::string TriangleMesh::Validate() const {
    if (triangles.empty()) {
        return "the mesh has no triangles";
    }
    if (triangles.size() % 3 != 0) {
        return "the triangle list is not a multiple of three indices";
    }
    if (TriangleCount() > kMaxTriangles) {
        return "the mesh has more than " + std::to_string(kMaxTriangles) + " triangles";
    }
    for (const Vector3& p : vertices) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return "a vertex is not a finite number";
        }
    }
    for (int index : triangles) {
        // With 4 vertices the indices 0 to 3 pass; with no vertices at all, the first index
        // already fails.
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return "the triangle index " + std::to_string(index) + " is outside the " +
                   std::to_string(vertices.size()) + " vertices";
        }
    }
    return {};
}

}  // namespace engine
