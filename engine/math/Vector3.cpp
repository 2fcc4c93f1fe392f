/*
 * Implements the Vector3 operations that need more than simple component arithmetic. Slerp and
 * RotateTowards share one scheme: take the turn axis from the cross product, rotate the unit start
 * direction with a Quaternion, then apply a length computed separately. Both leave that scheme
 * when an input is almost zero or the cross product gives no usable axis.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Quaternion.h"

namespace engine {

// Each axis is damped by itself, so maxSpeed applies per axis and not to the length of the whole
// vector.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return {Mathf::SmoothDamp(current.x, target.x, currentVelocity.x, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, currentVelocity.y, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, currentVelocity.z, smoothTime, maxSpeed, deltaTime)};
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float ma = a.Magnitude(), mb = b.Magnitude();
    if (ma < 1e-6f || mb < 1e-6f) {
        return Lerp(a, b, t);
    }
    Vector3 axis = Cross(a, b);
    float angle = Angle(a, b);
    if (axis.SqrMagnitude() < 1e-12f) {
        if (Dot(a, b) > 0.f) {
            return Lerp(a, b, t);
        }
        // Opposite vectors have no unique turn axis, so one perpendicular to a is built. Up serves
        // unless a is almost vertical, where that cross product would vanish too; then right is
        // used.
        axis = Cross(std::fabs(a.y) < 0.99f * ma ? up : right, a);
    }
    Vector3 dir = Quaternion::AngleAxis(angle * t, axis) * (a / ma);
    // Length is blended linearly apart from direction: lengths 1 and 3 at t = 0.5 give 2.
    return dir * Mathf::LerpUnclamped(ma, mb, t);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float mc = current.Magnitude(), mt = target.Magnitude();
    float magnitude = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    if (mc < 1e-6f || mt < 1e-6f) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    float angle = Angle(current, target) * Mathf::Deg2Rad;
    // Taking the smaller angle keeps the turn from passing the target.
    float step = std::fmin(angle, maxRadiansDelta);
    Vector3 axis = Cross(current, target);
    if (axis.SqrMagnitude() < 1e-12f) {
        return target.Normalized() * magnitude;
    }
    Vector3 dir = Quaternion::AngleAxis(step * Mathf::Rad2Deg, axis) * (current / mc);
    return dir * magnitude;
}

}  // namespace engine
