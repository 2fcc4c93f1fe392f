/*
 * Builds triangle lists on the CPU: vertices with a position and a normal, and indices that join
 * them three at a time. Box, Sphere and Cylinder compute unit shapes from nothing but a segment
 * count, while FlatShaded unpacks an existing mesh. Vertices are shared between triangles only
 * where the normal may be shared too, so flat faces repeat their corners and round ones do not.
 */
#include "engine/window/ShapeMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/TriangleMesh.h"

namespace engine::window::ShapeMeshes {

// Gives 24 vertices and 36 indices, since a cube corner needs a separate normal for each of its
// three faces. On all six faces u cross v is -n, so swapping the two axes of one face would turn
// its winding against the others.
MeshData Box() {
    MeshData out;
    // Each face: its normal and two axes spanning it.
    const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                                 {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& face : faces) {
        const Vector3 n = face[0], u = face[1], v = face[2];
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (auto [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
            // The normal moves the face out from the centre and a, b pick the corner: the +X face
            // with a = b = -1 gives (0.5, -0.5, -0.5).
            out.vertices.push_back({(n + u * a + v * b) * 0.5f, n});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            out.indices.push_back(base + i);
        }
    }
    return out;
}

// Lays a grid of rows from the +Y pole down and joins neighbouring rows. With 8 segments there are
// 4 rings, so 5 rows of 9 vertices, 45 in all.
MeshData Sphere(int segments) {
    segments = std::max(segments, 6);
    const int rings = segments / 2;
    MeshData out;
    for (int r = 0; r <= rings; ++r) {
        const float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's place, so that a + 1 below stays in its own row
        // at the seam.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            out.vertices.push_back({n, n});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + row;
            // Next to a pole one triangle of each pair has two corners at the same point and
            // covers no area.
            out.indices.insert(out.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return out;
}

MeshData Cylinder(int segments) {
    segments = std::max(segments, 6);
    MeshData out;
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        Vector3 n(std::cos(phi), 0, std::sin(phi));
        // Vertices go in pairs, even index below and odd above, so column s starts at 2 * s;
        // column 1 uses 2, 3, 4 and 4, 3, 5. The closing pair repeats the first.
        out.vertices.push_back({{n.x, -0.5f, n.z}, n});
        out.vertices.push_back({{n.x, 0.5f, n.z}, n});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = 2 * s;
        out.indices.insert(out.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    return out;
}

MeshData FlatShaded(const TriangleMesh& mesh) {
    MeshData out;
    const auto count = static_cast<int>(mesh.vertices.size());
    // One or two indices left over at the end form no triangle and are ignored.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
        // A triangle naming a vertex that does not exist is skipped and the rest still come out.
        // The test must precede the casts, which would turn -1 into a huge index.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) {
            continue;
        }
        const Vector3 a = mesh.vertices[static_cast<std::size_t>(i0)];
        const Vector3 b = mesh.vertices[static_cast<std::size_t>(i1)];
        const Vector3 c = mesh.vertices[static_cast<std::size_t>(i2)];
        // The order of the indices decides which side the normal points to.
        const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), {{a, n}, {b, n}, {c, n}});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
    }
    return out;
}

}  // namespace engine::window::ShapeMeshes
