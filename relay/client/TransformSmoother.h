#pragma once
// Smoothing of a remote copy's pose from its owner's stream. The owner writes its pose (and, when the
// remote copies extrapolate from synchronized values, its speed); each remote copy reads it and asks every
// frame for the pose to show, computed from the pose it shows now. The pose travels in fixed point (within 1 mm
// and 0.01 degree), the speed exactly.
#include "relay/client/Stream.h"
#include "relay/wire/Value.h"

namespace relay {

struct PositionSmoothing {
    enum class Interpolation : uint8_t { Disabled, MoveTowards, Lerp };
    enum class Extrapolation : uint8_t { Disabled, SynchronizedValues, EstimatedSpeed };
    bool synchronize = true;
    Interpolation interpolation = Interpolation::Lerp;
    float moveSpeed = 10;  // units per second for MoveTowards
    float lerpRate = 10;   // share of the remaining distance per second for Lerp
    Extrapolation extrapolation = Extrapolation::Disabled;
    float maxExtrapolationSeconds = 0.5f;
};

struct RotationSmoothing {
    enum class Interpolation : uint8_t { Disabled, RotateTowards, Lerp };
    bool synchronize = true;
    Interpolation interpolation = Interpolation::Lerp;
    float turnSpeed = 720;  // degrees per second for RotateTowards
    float lerpRate = 10;
};

class TransformSmoother {
public:
    TransformSmoother(PositionSmoothing position = {}, RotationSmoothing rotation = {})
        : m_positionSettings(position), m_rotationSettings(rotation) {}

    // Owner: the speed sent with the position when remote copies extrapolate from synchronized values.
    // Rotation is not extrapolated.
    void SetSynchronizedSpeed(const Vector3& speed) { m_sentSpeed = speed; }
    void Write(StreamWriter& stream, const Vector3& position, const Quaternion& rotation) const;
    // Remote copy: false when the stream did not hold what the settings expect; the old target stays then.
    bool Read(StreamReader& stream, double serverTime);

    bool HasTarget() const { return m_hasTarget; }
    // The pose to show this frame, moving from `current` toward the (extrapolated) target.
    Vector3 SmoothedPosition(const Vector3& current, float dt);
    Quaternion SmoothedRotation(const Quaternion& current, float dt) const;

    const PositionSmoothing& PositionSettings() const { return m_positionSettings; }
    const RotationSmoothing& RotationSettings() const { return m_rotationSettings; }

private:
    PositionSmoothing m_positionSettings;
    RotationSmoothing m_rotationSettings;
    Vector3 m_sentSpeed;

    bool m_hasTarget = false;
    Vector3 m_targetPosition, m_speed;
    Quaternion m_targetRotation;
    double m_targetTime = 0;
    float m_sinceTarget = 0;
};

}  // namespace relay
