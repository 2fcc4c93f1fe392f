#pragma once
// Runs an AnimatorController on its object: parameters set by name or hash, one current state per layer,
// Play and CrossFade, transitions, clip events, root motion and an inverse-kinematics pass. Headless it poses
// nothing, but its timings are exact: a state's normalized time advances by frame time x animator speed x
// state speed / clip length, and each clip event calls its method (GameObject::SendMessage) in the frame in which
// the play passes its time. The world's AnimationSystem advances every enabled animator after the frame's
// Update callbacks (Update phase; AnimatePhysics: each fixed step; UnscaledTime: by unscaled frame time).
//
// Per frame: states advance and transitions are taken; then root motion: with ApplyRootMotion the object moves
// by DeltaPosition and turns by DeltaRotation (from the base layer's clips), and OnAnimatorMove is called on
// its components (a component that moves the object itself leaves ApplyRootMotion off and reads the deltas);
// then OnAnimatorIK(layer) for each layer with an IK pass, where components set the IK goals; last, the clip
// events of the frame are sent. When disabled (unless KeepStateOnDisable) it goes back to its default states
// and parameter values.
//
// Scene fields: "Controller" (an AnimatorController asset), "ApplyRootMotion", "Speed", "UpdateMode" (Normal,
// AnimatePhysics, UnscaledTime), "KeepStateOnDisable".
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/files/AssetRef.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

constexpr std::array<std::pair<AnimatorUpdateMode, std::string_view>, 3> EnumNames(AnimatorUpdateMode) {
    return {{{AnimatorUpdateMode::Normal, "Normal"},
             {AnimatorUpdateMode::AnimatePhysics, "AnimatePhysics"},
             {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}}};
}

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0;  // unwrapped: 2.5 is halfway through the third loop
    float length = 0;          // seconds of one play at the state's speed
    float speed = 1;
    bool loop = false;
    // The state's name, or "Layer.State".
    bool IsName(std::string_view name) const {
        int h = AnimatorController::Hash(name);
        return h == shortNameHash || h == fullPathHash;
    }
};

// A parameter or state named by its name or by its hash (Animator::StringToHash); the name, when given, is
// only used for the call.
class AnimatorKey {
public:
    AnimatorKey(int hash) : m_hash(hash) {}
    AnimatorKey(std::string_view name) : m_hash(AnimatorController::Hash(name)), m_name(name) {}
    AnimatorKey(const char* name) : AnimatorKey(std::string_view(name)) {}
    AnimatorKey(const std::string& name) : AnimatorKey(std::string_view(name)) {}
    int Hash() const { return m_hash; }
    // The name in quotes, or the hash, for messages.
    std::string Describe() const;

private:
    int m_hash;
    std::string_view m_name;
};

class Animator : public Component {
public:
    // Play and CrossFade with this time keep a state that is already playing where it is.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    static int StringToHash(std::string_view name) { return AnimatorController::Hash(name); }

    bool HasController() const { return m_controller != nullptr; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    // ---- parameters (an undeclared or mismatched parameter is logged once and ignored) ----
    void SetFloat(AnimatorKey parameter, float value);
    float GetFloat(AnimatorKey parameter) const;
    void SetInteger(AnimatorKey parameter, int value);
    int GetInteger(AnimatorKey parameter) const;
    void SetBool(AnimatorKey parameter, bool value);
    bool GetBool(AnimatorKey parameter) const;  // triggers too
    void SetTrigger(AnimatorKey parameter);
    void ResetTrigger(AnimatorKey parameter);

    // ---- states (layer -1: the first layer that has the state; an unknown state is logged and ignored) ----
    void Play(AnimatorKey state, int layer = -1, float normalizedTime = kKeepTime);
    // A blend into the state over `normalizedDuration` of the current state's length.
    void CrossFade(AnimatorKey state, float normalizedDuration, int layer = -1, float normalizedOffset = kKeepTime);
    void CrossFadeInFixedTime(AnimatorKey state, float seconds, int layer = -1, float normalizedOffset = kKeepTime);

    // The state a layer is in (the source while a transition runs), the one it is going to, and whether a
    // transition runs. Empty infos for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::string CurrentStateName(int layer) const;
    bool HasState(int layer, int stateHash) const;
    // Seconds of one play of a state's clip at speed 1 (0 for an unknown state).
    float StateLength(std::string_view state, int layer = -1) const;

    int LayerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    bool ApplyRootMotion() const { return m_applyRootMotion; }
    void SetApplyRootMotion(bool on) { m_applyRootMotion = on; }
    // The root motion of the last update, in world space.
    Vector3 DeltaPosition() const { return m_deltaPosition; }
    Quaternion DeltaRotation() const { return m_deltaRotation; }

    // ---- inverse kinematics, set inside OnAnimatorIK; weights go back to 0 before each pass ----
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

    // Default states and parameter values again.
    void Rebind();
    // Advances by `deltaTime` seconds (the AnimationSystem calls it every frame).
    void Advance(float deltaTime);

    template <class V>
    void Fields(V& v) {
        v("Controller", m_controllerRef);
        v("ApplyRootMotion", m_applyRootMotion);
        v("Speed", m_speed);
        v("UpdateMode", m_updateMode);
        v("KeepStateOnDisable", m_keepStateOnDisable);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct StatePlay {
        int state = -1;
        double time = 0;  // normalized, unwrapped
        bool entered = true;
    };
    struct LayerRun {
        StatePlay current, next;
        bool inTransition = false;
        double duration = 0, elapsed = 0;  // seconds of the transition
        float weight = 1;
    };
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct IKGoalState {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0, rotationWeight = 0;
    };

    const AnimatorLayer* Layer(int layer) const;
    // The value of a declared parameter of one of `types`; null (logged once) otherwise.
    const ParameterValue* Parameter(AnimatorKey key, std::initializer_list<AnimatorParameterType> types) const;
    ParameterValue* Parameter(AnimatorKey key, std::initializer_list<AnimatorParameterType> types) {
        return const_cast<ParameterValue*>(std::as_const(*this).Parameter(key, types));
    }
    // The layer to use for a state: `layer`, or the first that has the state; -1 when none has it.
    int LayerFor(int stateHash, int layer) const;
    AnimatorStateInfo Info(int layer, const StatePlay& p) const;
    // Moves a play on by dt seconds of animator time; collects events and, on the base layer, root motion.
    void Step(int layer, StatePlay& p, double dt, float weight, std::vector<FiredEvent>& events, Vector3& move,
              float& turn);
    void StartTransition(int layer, int to, double seconds, float offset);
    bool ConditionsHold(const AnimatorTransition& t) const;
    static bool ExitTimePassed(const AnimatorTransition& t, double from, double to, bool loop, bool entered);
    void TryTransitions(int layer, double from, double to, bool entered);
    IKGoalState& Goal(AvatarIKGoal goal) { return m_ik[static_cast<std::size_t>(goal)]; }
    const IKGoalState& Goal(AvatarIKGoal goal) const { return m_ik[static_cast<std::size_t>(goal)]; }
    void Warn(const std::string& what) const;
    // The layer for the state (see LayerFor); -1, logged once, when there is none.
    int LayerOf(AnimatorKey state, int layer, const char* call) const;
    // Starts a blend (or a switch, for 0 seconds) unless the layer already is in or going to the state.
    void BlendInto(int layer, int state, double seconds, float normalizedOffset);

    AssetRef<AnimatorController> m_controllerRef;
    std::shared_ptr<AnimatorController> m_controller;
    bool m_applyRootMotion = false;
    float m_speed = 1;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    bool m_keepStateOnDisable = false;

    std::vector<LayerRun> m_layers;
    std::vector<ParameterValue> m_parameters;
    std::array<IKGoalState, 4> m_ik{};
    Vector3 m_deltaPosition;
    Quaternion m_deltaRotation;
    mutable std::set<std::string> m_warned;
};

}  // namespace engine
