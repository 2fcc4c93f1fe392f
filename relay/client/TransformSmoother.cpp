/*
 * Packs an owner's pose into a stream and turns the last pose received into gradual motion on the
 * remote copies. Write and Read walk the settings in the same order, so both ends must agree on
 * what is synchronized and whether a speed is sent. Read stores a new target and restarts its age;
 * the Smoothed functions then step from the pose shown now toward that target. Until a Read has
 * succeeded they return the pose they are given.
 */
#include "relay/client/TransformSmoother.h"

#include <algorithm>
#include <cmath>

namespace relay {

namespace {

Vector3 Add(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 Sub(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 Scale(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Length(Vector3 a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion Normalized(Quaternion q) {
    const float n = std::sqrt(Dot(q, q));
    return n > 0 ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : Quaternion{};
}

// Normalized linear interpolation along the shorter arc.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    // A quaternion and its negation are the same rotation; flipping one when the dot product is
    // negative avoids turning the long way round.
    if (Dot(a, b) < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

float AngleDegrees(Quaternion a, Quaternion b) {
    // The dot product of unit quaternions is the cosine of half the angle, so 0.7071 gives 2 * 45
    // = 90 degrees. Rounding can push it just above 1, where acos would return NaN.
    const float d = std::min(1.f, std::fabs(Dot(Normalized(a), Normalized(b))));
    return 2.f * std::acos(d) * 57.29578f;
}

}  // namespace

void TransformSmoother::Write(StreamWriter& stream, const Vector3& position, const Quaternion& rotation) const {
    if (m_positionSettings.synchronize) {
        stream.WritePosition(position);
        if (m_positionSettings.extrapolation == PositionSmoothing::Extrapolation::SynchronizedValues) {
            stream.Write(m_sentSpeed);
        }
    }
    if (m_rotationSettings.synchronize) {
        stream.WriteRotation(rotation);
    }
}

bool TransformSmoother::Read(StreamReader& stream, double serverTime) {
    // Values are read into locals and stored only at the end, so a stream that fails halfway
    // leaves the old target whole.
    Vector3 position = m_targetPosition, speed = m_speed;
    Quaternion rotation = m_targetRotation;
    if (m_positionSettings.synchronize) {
        if (!stream.Read(position)) {
            return false;
        }
        switch (m_positionSettings.extrapolation) {
            case PositionSmoothing::Extrapolation::SynchronizedValues:
                if (!stream.Read(speed)) {
                    return false;
                }
                break;
            case PositionSmoothing::Extrapolation::EstimatedSpeed: {
                // Moving 2 units in 0.1 s gives 20 units per second. The first target, or one
                // whose time has not advanced, gets zero speed instead of a division by zero or a
                // reversed one.
                const double dt = serverTime - m_targetTime;
                speed = m_hasTarget && dt > 0 ? Scale(Sub(position, m_targetPosition), static_cast<float>(1 / dt))
                                              : Vector3{};
                break;
            }
            case PositionSmoothing::Extrapolation::Disabled:
                speed = {};
                break;
        }
    }
    if (m_rotationSettings.synchronize && !stream.Read(rotation)) {
        return false;
    }
    m_targetPosition = position;
    m_speed = speed;
    m_targetRotation = rotation;
    m_targetTime = serverTime;
    m_sinceTarget = 0;
    m_hasTarget = true;
    return true;
}

Vector3 TransformSmoother::SmoothedPosition(const Vector3& current, float dt) {
    if (!m_hasTarget || !m_positionSettings.synchronize) {
        return current;
    }
    // Adds up the target's age, so call this once per frame for each copy.
    m_sinceTarget += std::max(0.f, dt);
    Vector3 target = m_targetPosition;
    if (m_positionSettings.extrapolation != PositionSmoothing::Extrapolation::Disabled) {
        // The cap stops a copy from running on when updates cease: at speed 4 and a cap of 0.5 s
        // it leads the target by at most 2 units.
        target = Add(target, Scale(m_speed, std::min(m_sinceTarget, m_positionSettings.maxExtrapolationSeconds)));
    }
    switch (m_positionSettings.interpolation) {
        case PositionSmoothing::Interpolation::Disabled:
            return target;
        case PositionSmoothing::Interpolation::MoveTowards: {
            const Vector3 delta = Sub(target, current);
            const float distance = Length(delta);
            const float step = m_positionSettings.moveSpeed * std::max(0.f, dt);
            // Snapping within one step prevents overshoot and a division by zero. With moveSpeed
            // 10 and dt 0.02 the step is 0.2, a fifth of a distance of 1.
            return distance <= step || distance == 0 ? target : Add(current, Scale(delta, step / distance));
        }
        case PositionSmoothing::Interpolation::Lerp: {
            // A rate of 10 and dt of 0.02 cover 20% of the gap; a long frame of 0.2 s would give
            // 2, which the clamp turns into arriving exactly.
            const float t = std::clamp(m_positionSettings.lerpRate * dt, 0.f, 1.f);
            return Add(current, Scale(Sub(target, current), t));
        }
    }
    return target;
}

Quaternion TransformSmoother::SmoothedRotation(const Quaternion& current, float dt) const {
    if (!m_hasTarget || !m_rotationSettings.synchronize) {
        return current;
    }
    switch (m_rotationSettings.interpolation) {
        case RotationSmoothing::Interpolation::Disabled:
            return m_targetRotation;
        case RotationSmoothing::Interpolation::RotateTowards: {
            const float angle = AngleDegrees(current, m_targetRotation);
            const float step = m_rotationSettings.turnSpeed * std::max(0.f, dt);
            // An angle of 90 degrees and a step of 18 give a share of 0.2.
            return angle <= step || angle == 0 ? m_targetRotation : Nlerp(current, m_targetRotation, step / angle);
        }
        case RotationSmoothing::Interpolation::Lerp:
            return Nlerp(current, m_targetRotation, std::clamp(m_rotationSettings.lerpRate * dt, 0.f, 1.f));
    }
    return m_targetRotation;
}

}  // namespace relay
