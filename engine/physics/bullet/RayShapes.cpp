/*
 * Finds where a ray enters a box, sphere or capsule by solving for the distance directly. Each
 * test first rules out an origin inside or on the shape, so the smaller solution is the entry. The
 * capsule test builds on the sphere test for its two ends.
 */
#include "engine/physics/bullet/RayShapes.h"

#include <cmath>
#include <limits>

namespace engine::bullet {

std::optional<ShapeHit> RayBox(Vector3 origin, Vector3 direction, float maxDistance, Vector3 center,
                               Quaternion rotation, Vector3 halfExtents) {
    // In the box's own frame the faces lie at plus and minus halfExtents on each axis. Rotation
    // keeps lengths, so distances found there hold in the world too.
    Quaternion inverse = Quaternion::Inverse(rotation);
    Vector3 o = inverse * (origin - center);
    Vector3 d = inverse * direction;
    if (std::fabs(o.x) <= halfExtents.x && std::fabs(o.y) <= halfExtents.y && std::fabs(o.z) <= halfExtents.z) {
        return std::nullopt;
    }
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of faces either misses the box or is not limited by them; this
        // also avoids dividing by nearly zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > halfExtents[i]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-halfExtents[i] - o[i]) / d[i];
        float t2 = (halfExtents[i] - o[i]) / d[i];
        float faceSign = -1.f;  // t1 is the face on the negative side
        if (t1 > t2) {
            std::swap(t1, t2);
            faceSign = 1.f;
        }
        // The box is entered where the last pair of faces is crossed: from (-3, 0, 0) along +x at
        // an unrotated box at the origin with half extents 1, t1 = 2 and t2 = 4, so enter is 2 and
        // the normal (-1, 0, 0).
        if (t1 > enter) {
            enter = t1;
            axis = i;
            sign = faceSign;
        }
        leave = std::fmin(leave, t2);
    }
    if (axis < 0 || enter > leave || enter < 0 || enter > maxDistance) {
        return std::nullopt;
    }
    Vector3 n;
    n[axis] = sign;
    return ShapeHit{enter, rotation * n};
}

std::optional<ShapeHit> RaySphere(Vector3 origin, Vector3 direction, float maxDistance, Vector3 center, float radius) {
    Vector3 oc = origin - center;
    float c = oc.SqrMagnitude() - radius * radius;
    if (c <= 0) {
        return std::nullopt;
    }
    float b = Vector3::Dot(oc, direction);
    // With a unit direction the quadratic's leading factor is 1: an origin 3 before the centre and
    // radius 1 give c = 8, b = -3, disc = 1 and t = 2.
    float disc = b * b - c;
    if (disc < 0) {
        return std::nullopt;
    }
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{t, (oc + direction * t) / radius};
}

static float SegmentDistanceSq(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len = ab.SqrMagnitude();
    // A segment of no length counts as the point a.
    float t = len > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len) : 0.f;
    return (p - (a + ab * t)).SqrMagnitude();
}

std::optional<ShapeHit> RayCapsule(Vector3 origin, Vector3 direction, float maxDistance, Vector3 a, Vector3 b,
                                   float radius) {
    if (SegmentDistanceSq(origin, a, b) <= radius * radius) {
        return std::nullopt;
    }
    // The capsule is a cylinder and two spheres; the ray, starting outside all three, enters the union where
    // it enters the first of them.
    std::optional<ShapeHit> best = RaySphere(origin, direction, maxDistance, a, radius);
    if (auto hit = RaySphere(origin, direction, maxDistance, b, radius);
        hit && (!best || hit->distance < best->distance)) {
        best = hit;
    }
    Vector3 ba = b - a, oa = origin - a;
    float baba = Vector3::Dot(ba, ba);
    if (baba > 1e-12f) {
        float bard = Vector3::Dot(ba, direction);
        float baoa = Vector3::Dot(ba, oa);
        float rdoa = Vector3::Dot(direction, oa);
        float oaoa = Vector3::Dot(oa, oa);
        // Quadratic for the endless cylinder, scaled by baba so that the axis need not be
        // normalized. With a = (0, 0, 0), b = (0, 2, 0), radius 1 and a ray from (-3, 1, 0) along
        // +x, qa = 4, qb = -12, qc = 32, h = 16 and t = 2.
        float qa = baba - bard * bard;
        float qb = baba * rdoa - baoa * bard;
        float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
        float h = qb * qb - qa * qc;
        if (qa > 1e-12f && h >= 0) {
            float t = (-qb - std::sqrt(h)) / qa;
            float y = baoa + t * bard;
            // y runs from 0 at a to baba at b; beyond these the spheres form the surface.
            if (t >= 0 && t <= maxDistance && y > 0 && y < baba && (!best || t < best->distance)) {
                Vector3 p = origin + direction * t;
                Vector3 axisPoint = a + ba * (y / baba);
                best = ShapeHit{t, (p - axisPoint).Normalized()};
            }
        }
    }
    return best;
}

}  // namespace engine::bullet
