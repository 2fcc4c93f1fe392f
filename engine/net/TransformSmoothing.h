#pragma once
// Pose smoothing of remote copies, for game components, over the relay's TransformSmoother. The settings are
// records with their field declaration, so that a template can tune them:
//
//     engine::net::PositionModel m_PositionModel;                // fields of the component
//     engine::net::TransformSmoother m_Smoother{m_PositionModel, m_RotationModel};
//     // OnNetworkSerializeView: owner            m_Smoother.Write(stream, t.LocalPosition(), t.LocalRotation());
//     //                         remote copy      m_Smoother.Read(stream, info);
//     // Update on a remote copy: t.SetPosition(m_Smoother.SmoothedPosition(t.Position(), Time::DeltaTime()));
#include <array>
#include <string_view>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/MessageInfo.h"
#include "engine/net/NetworkStream.h"
#include "relay/client/TransformSmoother.h"

namespace engine::net {

enum class PositionInterpolation { Disabled, MoveTowards, Lerp };
constexpr std::array<std::pair<PositionInterpolation, std::string_view>, 3> EnumNames(PositionInterpolation) {
    return {{{PositionInterpolation::Disabled, "Disabled"},
             {PositionInterpolation::MoveTowards, "MoveTowards"},
             {PositionInterpolation::Lerp, "Lerp"}}};
}
// Where a remote copy is shown between two stream messages: nowhere past the last one, ahead along the speed
// the owner sent (SynchronizedValues), or ahead along the speed between the last two messages.
enum class PositionExtrapolation { Disabled, SynchronizedValues, EstimatedSpeed };
constexpr std::array<std::pair<PositionExtrapolation, std::string_view>, 3> EnumNames(PositionExtrapolation) {
    return {{{PositionExtrapolation::Disabled, "Disabled"},
             {PositionExtrapolation::SynchronizedValues, "SynchronizedValues"},
             {PositionExtrapolation::EstimatedSpeed, "EstimatedSpeed"}}};
}
enum class RotationInterpolation { Disabled, RotateTowards, Lerp };
constexpr std::array<std::pair<RotationInterpolation, std::string_view>, 3> EnumNames(RotationInterpolation) {
    return {{{RotationInterpolation::Disabled, "Disabled"},
             {RotationInterpolation::RotateTowards, "RotateTowards"},
             {RotationInterpolation::Lerp, "Lerp"}}};
}

struct PositionModel {
    bool SynchronizeEnabled = true;
    PositionInterpolation InterpolateOption = PositionInterpolation::Lerp;
    float InterpolateMoveTowardsSpeed = 10;  // units per second
    float InterpolateLerpSpeed = 10;         // share of the remaining distance per second
    PositionExtrapolation ExtrapolateOption = PositionExtrapolation::Disabled;
    float MaxExtrapolationSeconds = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("SynchronizeEnabled", SynchronizeEnabled);
        v("InterpolateOption", InterpolateOption);
        v("InterpolateMoveTowardsSpeed", InterpolateMoveTowardsSpeed);
        v("InterpolateLerpSpeed", InterpolateLerpSpeed);
        v("ExtrapolateOption", ExtrapolateOption);
        v("MaxExtrapolationSeconds", MaxExtrapolationSeconds);
    }
    relay::PositionSmoothing ToRelay() const;
};

struct RotationModel {
    bool SynchronizeEnabled = true;
    RotationInterpolation InterpolateOption = RotationInterpolation::Lerp;
    float InterpolateRotateTowardsSpeed = 720;  // degrees per second
    float InterpolateLerpSpeed = 10;

    template <class V>
    void Fields(V& v) {
        v("SynchronizeEnabled", SynchronizeEnabled);
        v("InterpolateOption", InterpolateOption);
        v("InterpolateRotateTowardsSpeed", InterpolateRotateTowardsSpeed);
        v("InterpolateLerpSpeed", InterpolateLerpSpeed);
    }
    relay::RotationSmoothing ToRelay() const;
};

class TransformSmoother {
public:
    explicit TransformSmoother(const PositionModel& position = {}, const RotationModel& rotation = {})
        : m_smoother(position.ToRelay(), rotation.ToRelay()) {}

    // Owner: the speed sent with the pose when remote copies extrapolate from it (rotation is not extrapolated).
    void SetSynchronizedSpeed(const Vector3& speed);
    // Owner: writes the pose (what the settings synchronize) into the stream; nothing when it is reading.
    void Write(NetworkStream& stream, const Vector3& position, const Quaternion& rotation) const;
    // Remote copy: takes the pose from the stream; false when it did not hold one (the old target stays).
    bool Read(NetworkStream& stream, const MessageInfo& info);

    bool HasTarget() const { return m_smoother.HasTarget(); }
    // The pose to show this frame, moving from `current` toward the (extrapolated) target.
    Vector3 SmoothedPosition(const Vector3& current, float dt);
    Quaternion SmoothedRotation(const Quaternion& current, float dt) const;

private:
    relay::TransformSmoother m_smoother;
};

}  // namespace engine::net
