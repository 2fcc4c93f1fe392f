/*
 * Supplies a box shape to the collider base. Setters store the value and then announce the change,
 * so that a body already in the physics is rebuilt from the new Shape().
 */
#pragma once
// A box of `size` around `center`, in its object's space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) {
        m_center = center;
        ShapeChanged();
    }
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size) {
        m_size = size;
        ShapeChanged();
    }

    ColliderShape Shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = m_center;
        s.size = m_size;
        return s;
    }

    template <class V>
    void Fields(V& v) {
        // The base's trigger, bounciness and friction settings are visited first, then the box's
        // own.
        Collider::Fields(v);
        v("center", m_center);
        v("size", m_size);
    }

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::one;
};

}  // namespace engine
