/*
 * Bridges the engine's smoothing settings and math types to the relay's transform smoother. The
 * models become relay records by value when a TransformSmoother is constructed, so editing a model
 * afterwards does not reach a smoother that already exists. From then on the owner's pose goes out
 * through Write, a remote copy takes it in through Read, and the Smoothed calls turn it into what
 * is shown each frame.
 */
#include "engine/net/TransformSmoothing.h"

#include "engine/net/Values.h"

namespace engine::net {

// The records' options are the relay's, in the relay's order.
static_assert(static_cast<int>(PositionInterpolation::Lerp) ==
              static_cast<int>(relay::PositionSmoothing::Interpolation::Lerp));
static_assert(static_cast<int>(PositionInterpolation::MoveTowards) ==
              static_cast<int>(relay::PositionSmoothing::Interpolation::MoveTowards));
static_assert(static_cast<int>(PositionExtrapolation::EstimatedSpeed) ==
              static_cast<int>(relay::PositionSmoothing::Extrapolation::EstimatedSpeed));
static_assert(static_cast<int>(PositionExtrapolation::SynchronizedValues) ==
              static_cast<int>(relay::PositionSmoothing::Extrapolation::SynchronizedValues));
static_assert(static_cast<int>(RotationInterpolation::Lerp) ==
              static_cast<int>(relay::RotationSmoothing::Interpolation::Lerp));
static_assert(static_cast<int>(RotationInterpolation::RotateTowards) ==
              static_cast<int>(relay::RotationSmoothing::Interpolation::RotateTowards));

relay::PositionSmoothing PositionModel::ToRelay() const {
    relay::PositionSmoothing s;
    s.synchronize = SynchronizeEnabled;
    // The cast carries only the number across: MoveTowards is 1 and Lerp is 2 here, and the
    // asserts above stop the build if the relay numbers them differently. Reordering either enum
    // therefore needs both sides changed.
    s.interpolation = static_cast<relay::PositionSmoothing::Interpolation>(InterpolateOption);
    s.moveSpeed = InterpolateMoveTowardsSpeed;
    s.lerpRate = InterpolateLerpSpeed;
    s.extrapolation = static_cast<relay::PositionSmoothing::Extrapolation>(ExtrapolateOption);
    s.maxExtrapolationSeconds = MaxExtrapolationSeconds;
    return s;
}

relay::RotationSmoothing RotationModel::ToRelay() const {
    relay::RotationSmoothing s;
    s.synchronize = SynchronizeEnabled;
    s.interpolation = static_cast<relay::RotationSmoothing::Interpolation>(InterpolateOption);
    s.turnSpeed = InterpolateRotateTowardsSpeed;
    s.lerpRate = InterpolateLerpSpeed;
    return s;
}

void TransformSmoother::SetSynchronizedSpeed(const Vector3& speed) {
    m_smoother.SetSynchronizedSpeed(net::ToRelay(speed));
}

void TransformSmoother::Write(NetworkStream& stream, const Vector3& position, const Quaternion& rotation) const {
    // The writer is null while the stream is reading, so one serialize callback can call this in
    // either direction.
    if (relay::StreamWriter* writer = stream.Writer()) {
        m_smoother.Write(*writer, net::ToRelay(position), net::ToRelay(rotation));
    }
}

bool TransformSmoother::Read(NetworkStream& stream, const MessageInfo& info) {
    relay::StreamReader* reader = stream.Reader();
    // The null test must come first, since the reader is dereferenced after it. The server time
    // goes along with the pose to the relay smoother.
    return reader && m_smoother.Read(*reader, info.serverTime);
}

Vector3 TransformSmoother::SmoothedPosition(const Vector3& current, float dt) {
    return ToEngine(m_smoother.SmoothedPosition(net::ToRelay(current), dt));
}

Quaternion TransformSmoother::SmoothedRotation(const Quaternion& current, float dt) const {
    return ToEngine(m_smoother.SmoothedRotation(net::ToRelay(current), dt));
}

}  // namespace engine::net
