/*
 * Builds rotations from angles, axes and directions, blends them, and converts them back to
 * angles. Quaternions are stored as x, y, z, w, and the formulas expect unit length, so builders
 * and readers normalize where their input may have drifted. A quaternion and its negation are the
 * same rotation, which is why the comparing and blending functions look at the sign of the dot
 * product. Degenerate input such as a zero vector mostly falls back to the identity.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

// EulerAngles reads its angles from this same product order, so the two must change together.
Quaternion Quaternion::Euler(float x, float y, float z) {
    // q = qy * qx * qz: roll first, then pitch, then yaw.
    float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.f) {
        return identity;
    }
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The axes must be perpendicular unit vectors forming a right-handed basis.
static Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    // Rotation matrix with the given columns, converted to a quaternion.
    float m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
    float m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
    float m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves for a component that is large in its case, so s stays well away from zero
    // as a divisor. A half turn about y has diagonal -1, 1, -1 and trace -1; the third branch then
    // gets s = 4 and y = 1.
    if (trace > 0.f) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// forward is kept exactly, while up only steers the roll: y is rebuilt perpendicular to z and x. A
// zero forward gives the identity.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = forward.Normalized();
    if (z.SqrMagnitude() == 0.f) {
        return identity;
    }
    Vector3 x = Vector3::Cross(up, z);
    if (x.SqrMagnitude() < 1e-12f) {
        // Looking straight along `up`: any right vector will do; pick one that is stable.
        x = Vector3::Cross(std::fabs(z.y) < 0.999f ? Vector3::up : Vector3::forward, z);
    }
    x.Normalize();
    Vector3 y = Vector3::Cross(z, x);
    return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.f || b.SqrMagnitude() == 0.f) {
        return identity;
    }
    float d = Vector3::Dot(a, b);
    if (d >= 1.f - 1e-6f) {
        return identity;
    }
    // For opposite vectors both the cross product and 1 + d vanish, so a half turn about any
    // perpendicular axis is used. The second cross product covers a vector lying along right.
    if (d <= -1.f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up, a);
        }
        return AngleAxis(180.f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle); their ratio is
    // tan(angle / 2), so normalizing yields the half-angle form without trigonometric calls.
    return Normalize({c.x, c.y, c.z, 1.f + d});
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) {
        return identity;
    }
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// The absolute value makes q and -q count as equal, keeping the result within 0 to 180.
// Differences below roughly 0.16 degrees read as 0.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fmin(std::fabs(Dot(a, b)), 1.f);
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

// Expects unit quaternions; t outside 0 to 1 extrapolates along the same arc.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating b keeps its rotation but takes the shorter arc.
    if (d < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to 1 the sine used as a divisor below nears zero, so nearly equal rotations are
    // blended linearly and renormalized.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Also guards the division below; rotations this close snap to the target.
    if (angle == 0.f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, std::fmin(1.f, maxDegreesDelta / angle));
}

static float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0.f) {
        d += 360.f;
    }
    // Adding 360 to a tiny negative value can round to exactly 360, which must become 0.
    if (d >= 360.f) {
        d -= 360.f;
    }
    return d;
}

// Returns angles wrapped to 0 up to 360, so a pitch of -30 reads 330. The triple may differ from
// the one given to Euler: (100, 0, 0) comes back as about (80, 180, 180), the same rotation.
Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalize(*this);
    // Elements of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    float r02 = 2.f * (q.x * q.z + q.w * q.y);
    float r12 = 2.f * (q.y * q.z - q.w * q.x);
    float r22 = 1.f - 2.f * (q.x * q.x + q.y * q.y);
    float r10 = 2.f * (q.x * q.y + q.w * q.z);
    float r11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
    float r00 = 1.f - 2.f * (q.y * q.y + q.z * q.z);
    float r20 = 2.f * (q.x * q.z - q.w * q.y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    float sx = Mathf::Clamp(-r12, -1.f, 1.f);
    float x = std::asin(sx), y, z;
    // The limit is reached about a quarter of a degree from straight up or down, where yaw and
    // roll turn about the same axis.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r02, r22);
        z = std::atan2(r10, r11);
    } else {
        // Gimbal lock: roll folds into yaw.
        y = std::atan2(-r20, r00);
        z = 0.f;
    }
    return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Keeps the angle within 0 to 180: 270 degrees about up becomes 90 about the opposite axis.
    if (q.w < 0.f) {
        q = {-q.x, -q.y, -q.z, -q.w};
    }
    degrees = 2.f * std::acos(Mathf::Clamp(q.w, -1.f, 1.f)) * Mathf::Rad2Deg;
    float s = std::sqrt(std::fmax(0.f, 1.f - q.w * q.w));
    // With almost no rotation the axis is undefined, so a fixed unit vector stands in.
    axis = s < 1e-6f ? Vector3::right : Vector3(q.x / s, q.y / s, q.z / s);
}

// Needs a unit quaternion, as the length is not checked; t holds 2(u x v) for both terms.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z).
    Vector3 u(x, y, z);
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
