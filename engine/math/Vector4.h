/*
 * Defines a four-component float vector whose w takes part in arithmetic, length, dot product and
 * comparison just like x, y and z. It converts from a Vector3 plus an explicit w, and back by
 * dropping w.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it, so homogeneous coordinates must be divided by the caller
    // first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero, one;

    // Indices are unchecked: anything other than 0, 1 or 2 selects w.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        float m = Magnitude();
        // The length includes w: (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8).
        return m > 1e-5f ? *this / m : Vector4();
    }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    // Equal means closer than 1e-5 over all four components.
    bool operator==(Vector4 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

}  // namespace engine
