/*
 * Stores a sphere's centre and radius, describes them as a ColliderShape and reports changes made
 * through its setters with ShapeChanged().
 */
#pragma once
// A sphere of `radius` around `center`; the object's largest scale factor scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) {
        m_center = center;
        ShapeChanged();
    }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        ShapeChanged();
    }

    // The values are unscaled; BuildPart() applies the scale later, so a radius of 0.5 at scale
    // (1, -3, 2) becomes 1.5.
    ColliderShape Shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Sphere;
        s.center = m_center;
        s.radius = m_radius;
        return s;
    }

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", m_center);
        v("radius", m_radius);
    }

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

}  // namespace engine
