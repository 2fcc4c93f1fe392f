/*
 * Defines the 3D float vector used for positions, directions and velocities. Operators work per
 * component, and the static helpers are built from them together with Dot, Cross and the magnitude
 * functions. Lengths are compared squared where possible, and divisions by a length or squared
 * length in the helpers are guarded by a threshold. SmoothDamp, RotateTowards and Slerp are only
 * declared here, which keeps Quaternion out of this header.
 */
#pragma once
// Left-handed, Y up: forward is +Z, right is +X.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Conversions to and from Vector2 are explicit because they are not neutral: this one puts the
    // point at z = 0, and the reverse drops z.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static const Vector3 zero, one, forward, back, up, down, left, right;

    // Indices are not checked: 0 is x, 1 is y and every other value reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // At a length of 1e-5 or less the result is zero, so test for zero before using it as a
        // direction.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Approximate equality (squared distance below 1e-10), as game code compares positions.
    bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    // The very same floats, without tolerance: what says that a stored value did not change.
    static bool Identical(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments negates the result. Right x up gives (0, 0, 1),
    // which is forward; the length is zero for parallel vectors.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static float Magnitude(Vector3 v) { return v.Magnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
    // Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1,
    // 3, 0).
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // With t outside [0, 1] this extrapolates along the line: t = 2 lands as far beyond b as b is
    // from a.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Returning the target itself avoids overshoot and lets callers compare for arrival; the
        // zero test protects the division below for a negative step.
        if (m <= maxDistanceDelta || m == 0.f) {
            return target;
        }
        return current + d / m * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = Dot(onNormal, onNormal);
        // Dividing by the squared length means onNormal need not be a unit vector. For v (3, 4, 0)
        // and onNormal (2, 0, 0) the factor is 6 / 4 = 1.5, giving (3, 0, 0).
        return sq < Mathf::Epsilon ? zero : onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        float sq = Dot(planeNormal, planeNormal);
        // Subtracts the part along the normal; (3, 4, 0) with normal (2, 0, 0) leaves (0, 4, 0).
        // Without a usable normal, v is returned unchanged.
        return sq < Mathf::Epsilon ? v : v - planeNormal * (Dot(v, planeNormal) / sq);
    }
    // The normal must have unit length, as nothing here divides by it. (1, -1, 0) reflected on up
    // has a dot product of -1 and becomes (1, 1, 0).
    static Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - normal * (2.f * Dot(normal, direction));
    }
    // Unsigned angle in degrees, 0 when either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) {
            return 0.f;
        }
        // The clamp keeps rounding from handing acos a value outside [-1, 1], which would yield
        // NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, negative when the turn from -> to is counter-clockwise seen from the tip of axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Only the side of the axis matters, not its length. Forward to right around up has a
        // cross product of (0, 1, 0), so the angle is +90.
        float sign = Dot(axis, Cross(from, to)) >= 0.f ? 1.f : -1.f;
        return Angle(from, to) * sign;
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};

}  // namespace engine
