/*
 * Keeps a world box as centre and half sizes, deriving its corners on demand.
 */
#pragma once
// An axis-aligned box in world space: centre and half sizes.
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    // Corners (0,0,0) and (2,4,6) give centre (1,2,3) and extents (1,2,3). Min must not exceed max
    // on an axis, or that extent turns negative.
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.f; }
    // Points exactly on a face count as inside.
    bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
};

}  // namespace engine
