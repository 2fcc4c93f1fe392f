/*
 * Turns collider descriptions into geometry at an object's scale. BuildPart() fills a BodyPart
 * with a Bullet shape and its offset, while AppendShapeTriangles() writes the surface as triangles
 * in the object's space. Sphere and capsule sizes come from the same helpers on both paths, but
 * only BuildPart() raises tiny sizes to a minimum. PartPose() and CapsuleSegment() place a shape
 * in the world for a given pose.
 */
#include "engine/physics/bullet/BodyRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine::bullet {

namespace {

// Lets a mirroring (negative) scale still give positive sizes.
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxOf(Vector3 v) {
    return std::fmax(v.x, std::fmax(v.y, v.z));
}

// Radius and end-to-end height of a capsule after the object's scale.
void ScaledCapsule(const ColliderShape& s, Vector3 scale, float& radius, float& height) {
    // The scale along the axis stretches the height, the larger of the other two the radius.
    // Radius 0.5 and height 2 along y at scale (3, 1, 2) give radius 1.5; the height of 2 is then
    // raised to 3, because it may not be less than two radii.
    Vector3 a = Abs(scale);
    float along = a[s.direction];
    float across = std::fmax(a[(s.direction + 1) % 3], a[(s.direction + 2) % 3]);
    radius = s.radius * across;
    height = std::fmax(s.height * along, 2.f * radius);
}

Vector3 AxisOf(int direction) {
    Vector3 axis;
    axis[direction] = 1.f;
    return axis;
}

}  // namespace

void CapsuleSegment(const ColliderShape& shape, const ColliderPose& pose, Vector3& a, Vector3& b, float& radius) {
    float height = 0;
    ScaledCapsule(shape, pose.scale, radius, height);
    Vector3 axis = pose.rotation * AxisOf(shape.direction);
    float half = height * 0.5f - radius;
    a = pose.position + axis * half;
    b = pose.position - axis * half;
}

// Size (2, 1, 1) at scale (-1, 4, 1) gives (1, 2, 0.5).
Vector3 BoxHalfExtents(const ColliderShape& shape, Vector3 scale) {
    return Abs(Vector3::Scale(shape.size, scale)) * 0.5f;
}

float SphereRadius(const ColliderShape& shape, Vector3 scale) {
    return shape.radius * MaxOf(Abs(scale));
}

bool BodyRecord::Dynamic() const {
    // A Trigger may carry a rigidbody too, so the kind has to be tested as well as the pointer.
    return kind == BodyKind::Rigid && rigidbody && !rigidbody->IsKinematic();
}

ColliderPose PartPose(const ColliderShape& shape, Vector3 position, Quaternion rotation, Vector3 scale) {
    // The centre is scaled before it is turned, because the scale works along the object's own
    // axes.
    return {position + rotation * Vector3::Scale(shape.center, scale), rotation, scale};
}

// The part is emptied first, so a failure leaves it without a shape and with the reason in
// `error`. A mesh collider fills part.mesh and the other kinds part.shape; BodyPart::Shape() picks
// between them.
bool BuildPart(BodyPart& part, Vector3 scale, std::string& error) {
    const ColliderShape& s = part.geometry;
    part.shape.reset();
    part.mesh.reset();
    part.offset = btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(s.center, scale)));
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half = BoxHalfExtents(s, scale);
            // Bullet keeps its margin inside the box; a flat box still needs a little room for it.
            half = Vector3::Max(half, Vector3(1e-3f, 1e-3f, 1e-3f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // A fifth of the thinnest half size, at most 0.04, so the margin cannot use up a thin
            // side: a half size of 0.05 gets 0.01, and 0.2 or more gets 0.04.
            box->setMargin(std::fmin(0.04f, 0.2f * std::fmin(half.x, std::fmin(half.y, half.z))));
            // setMargin keeps the inner size: make the outer one the collider's again.
            box->setImplicitShapeDimensions(ToBt(half) -
                                            btVector3(box->getMargin(), box->getMargin(), box->getMargin()));
            part.shape = std::move(box);
            return true;
        }
        case ColliderShape::Kind::Sphere:
            // The lower limit keeps a zero scale or radius from making a sphere without size.
            part.shape = std::make_unique<btSphereShape>(std::fmax(SphereRadius(s, scale), 1e-4f));
            return true;
        case ColliderShape::Kind::Capsule: {
            float radius = 0, height = 0;
            ScaledCapsule(s, scale, radius, height);
            radius = std::fmax(radius, 1e-4f);
            // Bullet's capsule height counts only the straight part: height 2 with radius 0.5
            // gives 1. Raising a tiny radius just above can make the difference negative, hence
            // the clamp.
            float cylinder = std::fmax(height - 2.f * radius, 0.f);
            if (s.direction == 0) {
                part.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (s.direction == 2) {
                part.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            } else {
                part.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            }
            return true;
        }
        case ColliderShape::Kind::Mesh: {
            if (!s.mesh) {
                error = "it has no mesh";
                return false;
            }
            // The arrays below are read through these indices, so the mesh has to pass before they
            // are built.
            if (std::string why = s.mesh->Validate(); !why.empty()) {
                error = why;
                return false;
            }
            auto mesh = std::make_unique<MeshShape>();
            for (Vector3 v : s.mesh->vertices) {
                Vector3 p = Vector3::Scale(v, scale);
                mesh->vertices.insert(mesh->vertices.end(), {p.x, p.y, p.z});
            }
            // A copy, since the winding may be swapped below and the asset's own list has to stay
            // as it is.
            mesh->indices = s.mesh->triangles;
            // A mirroring scale turns the triangles over; turn them back so that they keep facing out.
            if (scale.x * scale.y * scale.z < 0) {
                for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                    std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
                }
            }
            // Bullet keeps pointers into the two vectors instead of copying them. They have to
            // live as long as the shape and must not be resized after this, which is why MeshShape
            // holds them together.
            mesh->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(s.mesh->vertices.size()), mesh->vertices.data(),
                static_cast<int>(3 * sizeof(btScalar)));
            mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
            mesh->shape->setMargin(0.f);
            // The vertices are already in the object's space with the scale applied, so the offset
            // from the centre set above is replaced.
            part.offset = btTransform::getIdentity();
            part.mesh = std::move(mesh);
            return true;
        }
    }
    error = "unknown shape";
    return false;
}

// Existing entries stay, so several shapes can share the two lists. New indices are shifted by the
// vertices already there: with 8 present, local index 3 is stored as 11.
void AppendShapeTriangles(const ColliderShape& s, Vector3 scale, std::vector<Vector3>& vertices,
                          std::vector<int>& indices) {
    auto base = static_cast<int>(vertices.size());
    std::size_t firstIndex = indices.size();
    auto add = [&](int a, int b, int c) { indices.insert(indices.end(), {base + a, base + b, base + c}); };
    Vector3 center = Vector3::Scale(s.center, scale);
    // Every triangle is wound so that cross(v1 - v0, v2 - v0) points out of the shape.
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // The sign of the scale is kept here, unlike in BoxHalfExtents(): mirroring one axis
            // swaps the corners and turns the box's triangles over, which the swap at the end
            // undoes.
            Vector3 h = Vector3::Scale(s.size, scale) * 0.5f;
            for (int i = 0; i < 8; ++i) {
                // Bits 0, 1 and 2 of the corner number select +x, +y and +z: corner 5 (binary 101)
                // is (h.x, -h.y, h.z).
                vertices.push_back(center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
            }
            add(0, 1, 4), add(1, 5, 4);  // y-
            add(2, 6, 3), add(3, 6, 7);  // y+
            add(0, 4, 2), add(2, 4, 6);  // x-
            add(1, 3, 5), add(3, 7, 5);  // x+
            add(0, 2, 1), add(1, 2, 3);  // z-
            add(4, 5, 6), add(5, 7, 6);  // z+
            break;
        }
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: {
            // An upright capsule (a sphere has no straight part) of rings between two poles, turned onto its axis.
            float radius = 0, half = 0;
            int direction = 1;
            if (s.kind == ColliderShape::Kind::Sphere) {
                radius = SphereRadius(s, scale);
            } else {
                float height = 0;
                ScaledCapsule(s, scale, radius, height);
                half = height * 0.5f - radius;
                direction = s.direction;
            }
            constexpr int kSegments = 12, kRings = 6;
            Quaternion turn = Quaternion::FromToRotation(Vector3::up, AxisOf(direction));
            auto point = [&](float x, float y, float z) { vertices.push_back(center + turn * Vector3(x, y, z)); };
            point(0, radius + half, 0);
            // Counts the rings really written: 5, or 6 with a doubled equator. With the two poles
            // that makes 62 or 74 vertices.
            int rows = 0;
            for (int ring = 1; ring < kRings; ++ring) {
                float polar = Mathf::PI * static_cast<float>(ring) / kRings;
                float ringRadius = std::sin(polar) * radius;
                float y = std::cos(polar) * radius;
                // The equator is doubled when there is a straight part between the two halves.
                int copies = ring == kRings / 2 && half > 0 ? 2 : 1;
                for (int copy = 0; copy < copies; ++copy) {
                    float offset = ring < kRings / 2 || (ring == kRings / 2 && copy == 0 && half > 0) ? half : -half;
                    for (int seg = 0; seg < kSegments; ++seg) {
                        float a = 2.f * Mathf::PI * static_cast<float>(seg) / kSegments;
                        point(ringRadius * std::cos(a), y + offset, ringRadius * std::sin(a));
                    }
                    ++rows;
                }
            }
            point(0, -radius - half, 0);
            // Vertex 0 is the top pole, so the rows start at 1. The remainder closes each ring:
            // at(0, 12) is vertex 1, the same as at(0, 0).
            auto at = [&](int row, int seg) { return 1 + row * kSegments + seg % kSegments; };
            int bottom = 1 + rows * kSegments;
            for (int seg = 0; seg < kSegments; ++seg) {
                add(0, at(0, seg + 1), at(0, seg));
                for (int row = 0; row + 1 < rows; ++row) {
                    add(at(row, seg), at(row, seg + 1), at(row + 1, seg));
                    add(at(row, seg + 1), at(row + 1, seg + 1), at(row + 1, seg));
                }
                add(bottom, at(rows - 1, seg), at(rows - 1, seg + 1));
            }
            break;
        }
        case ColliderShape::Kind::Mesh: {
            // Returns before anything is appended, so an unusable mesh leaves both lists as they
            // were.
            if (!s.mesh || !s.mesh->Validate().empty()) {
                return;
            }
            for (Vector3 v : s.mesh->vertices) {
                // The centre is left out, which matches the identity offset BuildPart() gives a
                // mesh.
                vertices.push_back(Vector3::Scale(v, scale));
            }
            for (std::size_t i = 0; i + 2 < s.mesh->triangles.size(); i += 3) {
                add(s.mesh->triangles[i], s.mesh->triangles[i + 1], s.mesh->triangles[i + 2]);
            }
            break;
        }
    }
    // A mirroring scale turns the triangles over; turn them back so that they keep facing out.
    if (scale.x * scale.y * scale.z < 0) {
        for (std::size_t i = firstIndex; i + 2 < indices.size(); i += 3) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
    }
}

}  // namespace engine::bullet
