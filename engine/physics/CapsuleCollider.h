/*
 * Supplies a capsule shape to the collider base, with its axis chosen by number. Setters store
 * first and then call ShapeChanged, because the rebuild needs the new values.
 */
#pragma once
// A capsule around `center`: `height` from end to end along the axis `direction` (0 x, 1 y, 2 z), round
// ends of `radius`.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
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
    float Height() const { return m_height; }
    void SetHeight(float height) {
        m_height = height;
        ShapeChanged();
    }
    int Direction() const { return m_direction; }
    void SetDirection(int axis) {
        // An axis outside 0 to 2 falls back to 1, the y axis; SetDirection(5) stores 1.
        m_direction = axis >= 0 && axis <= 2 ? axis : 1;
        ShapeChanged();
    }

    ColliderShape Shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Capsule;
        s.center = m_center;
        s.radius = m_radius;
        s.height = m_height;
        // Checked again because Fields hands out m_direction itself, so a value set through a
        // visitor never passes SetDirection.
        s.direction = m_direction >= 0 && m_direction <= 2 ? m_direction : 1;
        return s;
    }

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", m_center);
        v("radius", m_radius);
        v("height", m_height);
        v("direction", m_direction);
    }

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.f;
    int m_direction = 1;
};

}  // namespace engine
