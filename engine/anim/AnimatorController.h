#pragma once
// The state machine an Animator runs: parameters, and layers of states (each playing one clip) with the
// transitions between them. Authored as an asset (assets/animation/<Name>.json):
//
//     {"Parameters": [{"Name": "Running", "Type": "Bool"}, {"Name": "GunType", "Type": "Int", "DefaultInt": 1},
//                     {"Name": "Speed", "Type": "Float"}, {"Name": "Fire", "Type": "Trigger"}],
//      "Layers": [{"Name": "Base", "DefaultState": "Idle", "Weight": 1, "IKPass": false,
//        "States": [{"Name": "Idle", "Clip": "animation/Rifle_Idle"},
//                   {"Name": "Fire", "Clip": "animation/Rifle_Fire", "Speed": 1}],
//        "Transitions": [
//          {"From": "Fire", "To": "Idle", "ExitTime": 1, "Duration": 0.1},
//          {"From": "Any", "To": "Fire", "Conditions": [{"Parameter": "Fire", "Mode": "If"}]},
//          {"From": "Idle", "To": "Run", "Conditions": [{"Parameter": "Speed", "Mode": "Greater", "Threshold": 0.5}],
//           "Duration": 0.2, "FixedDuration": true, "Offset": 0}]}]}
//
// A transition is taken when all its conditions hold and, with an "ExitTime" (normalized time of the source
// state; every loop when below 1 on a looping state), when that time is passed. Its "Duration" is in units of
// the source state's length ("FixedDuration": seconds); "Offset" is where the destination starts (normalized).
// Transitions from "Any" are tried first and never lead back into the current state unless
// "CanTransitionToSelf". Condition modes: If, IfNot (bools and triggers), Greater, Less (floats and ints),
// Equals, NotEquals (ints). A taken transition uses up the triggers it tested. A state without a clip lasts 1 s.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/files/AssetRef.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

constexpr std::array<std::pair<AnimatorParameterType, std::string_view>, 4> EnumNames(AnimatorParameterType) {
    return {{{AnimatorParameterType::Float, "Float"},
             {AnimatorParameterType::Int, "Int"},
             {AnimatorParameterType::Bool, "Bool"},
             {AnimatorParameterType::Trigger, "Trigger"}}};
}

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

constexpr std::array<std::pair<AnimatorConditionMode, std::string_view>, 6> EnumNames(AnimatorConditionMode) {
    return {{{AnimatorConditionMode::If, "If"},
             {AnimatorConditionMode::IfNot, "IfNot"},
             {AnimatorConditionMode::Greater, "Greater"},
             {AnimatorConditionMode::Less, "Less"},
             {AnimatorConditionMode::Equals, "Equals"},
             {AnimatorConditionMode::NotEquals, "NotEquals"}}};
}

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultFloat = 0;
    int DefaultInt = 0;
    bool DefaultBool = false;
    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("Type", Type);
        v("DefaultFloat", DefaultFloat);
        v("DefaultInt", DefaultInt);
        v("DefaultBool", DefaultBool);
    }
};

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0;
    int parameter = -1;  // resolved index
    template <class V>
    void Fields(V& v) {
        v("Parameter", Parameter);
        v("Mode", Mode);
        v("Threshold", Threshold);
    }
};

struct AnimatorState {
    std::string Name;
    AssetRef<AnimationClip> Clip;
    float Speed = 1;
    int nameHash = 0, fullPathHash = 0;  // resolved
    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("Clip", Clip);
        v("Speed", Speed);
    }
};

struct AnimatorTransition {
    static constexpr const char* kAnyState = "Any";
    std::string From;
    std::string To;
    float ExitTime = -1;  // negative: none
    float Duration = 0;
    bool FixedDuration = false;
    float Offset = 0;
    bool CanTransitionToSelf = false;
    std::vector<AnimatorCondition> Conditions;
    int from = -1, to = -1;  // resolved state indices; from -1 is "Any"
    bool HasExitTime() const { return ExitTime >= 0; }
    template <class V>
    void Fields(V& v) {
        v("From", From);
        v("To", To);
        v("ExitTime", ExitTime);
        v("Duration", Duration);
        v("FixedDuration", FixedDuration);
        v("Offset", Offset);
        v("CanTransitionToSelf", CanTransitionToSelf);
        v("Conditions", Conditions);
    }
};

struct AnimatorLayer {
    std::string Name;
    std::string DefaultState;
    float Weight = 1;
    bool IKPass = false;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    int defaultState = -1;  // resolved
    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("DefaultState", DefaultState);
        v("Weight", Weight);
        v("IKPass", IKPass);
        v("States", States);
        v("Transitions", Transitions);
    }
    int FindState(int hash) const;
};

class AnimatorController {
public:
    static int Hash(std::string_view name);

    const std::vector<AnimatorParameter>& Parameters() const { return m_parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return m_layers; }
    int FindParameter(int hash) const;
    // The clip of a state (loaded on first use and kept while the controller lives; null without one) and its
    // length in seconds (1 without one).
    const AnimationClip* ClipOf(int layer, int state) const;
    float LengthOf(int layer, int state) const;

    template <class V>
    void Fields(V& v) {
        v("Parameters", m_parameters);
        v("Layers", m_layers);
        if constexpr (requires { v.Context(); }) {
            for (const std::string& e : Resolve()) {
                v.Context().Error(e);
            }
        }
    }

private:
    // Resolves names into indices and hashes; the faults found, one text each.
    std::vector<std::string> Resolve();

    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimatorLayer> m_layers;
    std::vector<int> m_parameterHashes;
    mutable std::vector<std::vector<std::shared_ptr<AnimationClip>>> m_clips;
    mutable std::vector<std::vector<bool>> m_clipLoaded;
};

}  // namespace engine
