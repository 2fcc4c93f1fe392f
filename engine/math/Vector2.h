/*
 * Provides the 2D float vector that other math types build on. The length-based operations go
 * through SqrMagnitude, so comparisons can skip the square root, and the interpolating ones add a
 * scaled difference to the start point. Near-zero input is caught by small thresholds in
 * Normalized and Angle, which return zero instead of dividing by a tiny length.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static const Vector2 zero, one, up, down, left, right;

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Vectors no longer than 1e-5 become zero, so callers get either a unit vector or exactly
        // (0, 0), not NaN from 0 / 0.
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    // Approximate equality, as game code compares vectors.
    bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Steps at most maxDelta and lands exactly on the target when it is within reach. From (0, 0)
    // to (3, 4) with maxDelta 2 the distance is 5, so the result is (1.2, 1.6). The m == 0 test
    // keeps a negative maxDelta from dividing by zero.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDelta || m == 0.f) {
            return target;
        }
        return current + d / m * maxDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.SqrMagnitude();
        return sq > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) {
            return 0.f;
        }
        // Rounding can push the quotient just past 1 for parallel vectors, where acos would return
        // NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign of the 2D cross product: right to up gives 1 and so +90, up to right gives -90.
        // Parallel and opposite vectors give 0 and count as positive.
        float sign = from.x * to.y - from.y * to.x >= 0.f ? 1.f : -1.f;
        return Angle(from, to) * sign;
    }
};

inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

// Defined after the struct because a constexpr member of its own type needs the complete type;
// inline lets several source files include the definition.
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};

}  // namespace engine
