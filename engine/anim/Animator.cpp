/*
 * Plays the states of a controller, one run per layer, and turns elapsed time into transitions,
 * root motion, callbacks and clip events. Rebind builds the layer runs and parameter values from
 * the controller, and the other methods find their data by the same indices. Play and the
 * CrossFade calls change a run directly, while the parameter setters only store values that
 * TryTransitions reads in the next Advance. Advance first steps all layers and collects their
 * events, and only then calls into other components, since those calls may disable, rebind or
 * destroy the animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

namespace engine {

std::string AnimatorKey::Describe() const {
    // A key built from a hash carries no name, so the number is all a message can show.
    if (m_name.empty()) {
        return "hash " + std::to_string(m_hash);
    }
    std::string out = "'";
    out.append(m_name);
    out += '\'';
    return out;
}

void Animator::Awake() {
    // With an empty scene field, a controller given earlier through SetController stays in place.
    if (!m_controllerRef.Empty()) {
        m_controller = m_controllerRef.Get();
    }
    Rebind();
}

void Animator::OnEnable() {
    AnimationSystem::Of(GetWorld()).Add(*this);
}

void Animator::OnDisable() {
    AnimationSystem::Of(GetWorld()).Remove(*this);
    // Resetting here rather than in OnEnable lets values set while the animator is disabled
    // survive until it is enabled again.
    if (!m_keepStateOnDisable) {
        Rebind();
    }
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
    // State and parameter indices belong to one controller, so the old runs and values cannot be
    // carried over.
    Rebind();
}

// Fills m_layers and m_parameters in the controller's own order, so one index serves both the
// declaration and its running value. Without a controller both stay empty, and Layer() then
// returns null for every index.
void Animator::Rebind() {
    m_layers.clear();
    m_parameters.clear();
    m_ik = {};
    m_deltaPosition = {};
    m_deltaRotation = Quaternion::identity;
    if (!m_controller) {
        return;
    }
    for (const AnimatorLayer& layer : m_controller->Layers()) {
        LayerRun run;
        run.current.state = layer.defaultState;
        run.weight = m_layers.empty() ? 1.f : layer.Weight;  // the base layer always counts fully
        m_layers.push_back(run);
    }
    for (const AnimatorParameter& p : m_controller->Parameters()) {
        m_parameters.push_back({p.DefaultFloat, p.DefaultInt, p.DefaultBool});
    }
}

void Animator::Warn(const std::string& what) const {
    // insert() reports true only for a text not seen before. After 64 different messages the
    // animator logs nothing more, which also keeps the set from growing when messages vary.
    if (m_warned.size() < 64 && m_warned.insert(what).second) {
        GetWorld().Log().Warning("Animator on '" + GetGameObject().Name() + "': " + what);
    }
}

// ---- parameters ----

const Animator::ParameterValue* Animator::Parameter(AnimatorKey key,
                                                    std::initializer_list<AnimatorParameterType> types) const {
    if (!m_controller) {
        return nullptr;
    }
    int i = m_controller->FindParameter(key.Hash());
    if (i < 0) {
        Warn("no parameter " + key.Describe());
        return nullptr;
    }
    const AnimatorParameter& p = m_controller->Parameters()[static_cast<std::size_t>(i)];
    if (std::find(types.begin(), types.end(), p.Type) == types.end()) {
        Warn("the parameter '" + p.Name + "' is a " + EnumToName(p.Type));
        return nullptr;
    }
    // The declaration's index is also the value's index, because Rebind copies the defaults in the
    // same order.
    return &m_parameters[static_cast<std::size_t>(i)];
}

void Animator::SetFloat(AnimatorKey parameter, float value) {
    if (auto* p = Parameter(parameter, {AnimatorParameterType::Float})) {
        p->f = value;
    }
}
float Animator::GetFloat(AnimatorKey parameter) const {
    auto* p = Parameter(parameter, {AnimatorParameterType::Float});
    return p ? p->f : 0.f;
}
void Animator::SetInteger(AnimatorKey parameter, int value) {
    if (auto* p = Parameter(parameter, {AnimatorParameterType::Int})) {
        p->i = value;
    }
}
int Animator::GetInteger(AnimatorKey parameter) const {
    auto* p = Parameter(parameter, {AnimatorParameterType::Int});
    return p ? p->i : 0;
}
void Animator::SetBool(AnimatorKey parameter, bool value) {
    if (auto* p = Parameter(parameter, {AnimatorParameterType::Bool})) {
        p->b = value;
    }
}
bool Animator::GetBool(AnimatorKey parameter) const {
    // A trigger is kept in the same flag as a bool, so this tells whether it is still waiting to
    // be used.
    auto* p = Parameter(parameter, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
    return p && p->b;
}
// The trigger stays set until a transition with a condition on it is taken, or until ResetTrigger
// or Rebind. Setting it twice before that counts once.
void Animator::SetTrigger(AnimatorKey parameter) {
    if (auto* p = Parameter(parameter, {AnimatorParameterType::Trigger})) {
        p->b = true;
    }
}
void Animator::ResetTrigger(AnimatorKey parameter) {
    if (auto* p = Parameter(parameter, {AnimatorParameterType::Trigger})) {
        p->b = false;
    }
}

// ---- layers and states ----

const AnimatorLayer* Animator::Layer(int layer) const {
    if (!m_controller || layer < 0 || static_cast<std::size_t>(layer) >= m_layers.size()) {
        return nullptr;
    }
    return &m_controller->Layers()[static_cast<std::size_t>(layer)];
}

int Animator::LayerCount() const {
    return static_cast<int>(m_layers.size());
}

std::string Animator::GetLayerName(int layer) const {
    const AnimatorLayer* l = Layer(layer);
    return l ? l->Name : std::string();
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < LayerCount(); ++i) {
        if (Layer(i)->Name == name) {
            return i;
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return Layer(layer) ? m_layers[static_cast<std::size_t>(layer)].weight : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The base layer is left out because Rebind fixes its weight at 1.
    if (Layer(layer) && layer > 0) {
        m_layers[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
    }
}

// A layer of 0 or more is binding: if it lacks the state the result is -1, with no search
// elsewhere. A negative layer searches from the base layer up, so the lowest layer with the state
// wins.
int Animator::LayerFor(int stateHash, int layer) const {
    if (layer >= 0) {
        return Layer(layer) && Layer(layer)->FindState(stateHash) >= 0 ? layer : -1;
    }
    for (int i = 0; i < LayerCount(); ++i) {
        if (Layer(i)->FindState(stateHash) >= 0) {
            return i;
        }
    }
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    return LayerFor(stateHash, layer) >= 0;
}

float Animator::StateLength(std::string_view state, int layer) const {
    int hash = StringToHash(state);
    int l = LayerFor(hash, layer);
    if (l < 0) {
        return 0;
    }
    World::Scope scope(GetWorld());
    return m_controller->LengthOf(l, Layer(l)->FindState(hash));
}

int Animator::LayerOf(AnimatorKey state, int layer, const char* call) const {
    int l = LayerFor(state.Hash(), layer);
    if (l < 0) {
        Warn(std::string(call) + ": no state " + state.Describe() +
             (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
    }
    return l;
}

void Animator::Play(AnimatorKey state, int layer, float normalizedTime) {
    int l = LayerOf(state, layer, "Play");
    if (l < 0) {
        return;
    }
    LayerRun& run = m_layers[static_cast<std::size_t>(l)];
    int s = Layer(l)->FindState(state.Hash());
    // This makes it harmless to call Play every frame with the default time. During a transition
    // the call does act, even for the source state: it ends the blend and starts that state from
    // 0.
    if (normalizedTime == kKeepTime && run.current.state == s && !run.inTransition) {
        return;
    }
    run.inTransition = false;
    // The final true marks the play as just entered, so a clip event exactly at the start time
    // still fires.
    run.current = {s, normalizedTime == kKeepTime ? 0.0 : static_cast<double>(normalizedTime), true};
}

void Animator::BlendInto(int layer, int state, double seconds, float normalizedOffset) {
    const LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    // During a transition the state being blended into is the one compared, so asking for it again
    // does not restart the blend. An explicit offset skips this test and starts the blend anew.
    if (normalizedOffset == kKeepTime && (run.inTransition ? run.next.state : run.current.state) == state) {
        return;
    }
    StartTransition(layer, state, std::max(0.0, seconds), normalizedOffset == kKeepTime ? 0.f : normalizedOffset);
}

void Animator::CrossFade(AnimatorKey state, float normalizedDuration, int layer, float normalizedOffset) {
    int l = LayerOf(state, layer, "CrossFade");
    if (l < 0) {
        return;
    }
    World::Scope scope(GetWorld());
    // The fraction is taken of the state being left, or of the source while a transition runs. A
    // duration of 0.25 from a 2 second state blends for 0.5 seconds.
    double length = m_controller->LengthOf(l, m_layers[static_cast<std::size_t>(l)].current.state);
    BlendInto(l, Layer(l)->FindState(state.Hash()), normalizedDuration * length, normalizedOffset);
}

void Animator::CrossFadeInFixedTime(AnimatorKey state, float seconds, int layer, float normalizedOffset) {
    int l = LayerOf(state, layer, "CrossFadeInFixedTime");
    if (l >= 0) {
        BlendInto(l, Layer(l)->FindState(state.Hash()), seconds, normalizedOffset);
    }
}

void Animator::StartTransition(int layer, int to, double seconds, float offset) {
    LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    if (run.inTransition) {
        // The old source is dropped at once, and the former target keeps the time it has reached.
        run.current = run.next;  // a new blend starts from where the last one was going
    }
    StatePlay target{to, offset, true};
    // Switching at once also keeps a zero duration out of Advance, which divides by it.
    if (seconds <= 0) {
        run.inTransition = false;
        run.current = target;
        return;
    }
    run.next = target;
    run.inTransition = true;
    run.duration = seconds;
    run.elapsed = 0;
}

AnimatorStateInfo Animator::Info(int layer, const StatePlay& p) const {
    AnimatorStateInfo info;
    const AnimatorLayer* l = Layer(layer);
    if (!l || p.state < 0) {
        return info;
    }
    const AnimatorState& s = l->States[static_cast<std::size_t>(p.state)];
    World::Scope scope(GetWorld());
    const AnimationClip* clip = m_controller->ClipOf(layer, p.state);
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.nameHash;
    info.normalizedTime = static_cast<float>(p.time);
    info.speed = s.Speed;
    float length = m_controller->LengthOf(layer, p.state);
    // A clip of 1.2 seconds at state speed -2 reports 0.6. Speed 0 keeps the plain length, since
    // dividing by it has no usable result. The animator's own speed is not counted.
    info.length = s.Speed != 0 ? length / std::fabs(s.Speed) : length;
    info.loop = clip && clip->Loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return Layer(layer) ? Info(layer, m_layers[static_cast<std::size_t>(layer)].current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // next keeps its old contents after a transition ends, so it means something only while one
    // runs.
    if (!IsInTransition(layer)) {
        return {};
    }
    return Info(layer, m_layers[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return Layer(layer) && m_layers[static_cast<std::size_t>(layer)].inTransition;
}

std::string Animator::CurrentStateName(int layer) const {
    const AnimatorLayer* l = Layer(layer);
    int s = l ? m_layers[static_cast<std::size_t>(layer)].current.state : -1;
    return s >= 0 ? l->States[static_cast<std::size_t>(s)].Name : std::string();
}

// ---- inverse kinematics ----

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    Goal(goal).position = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    Goal(goal).rotation = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).rotationWeight = Mathf::Clamp01(weight);
}

// ---- the update ----

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.Conditions) {
        const ParameterValue& v = m_parameters[static_cast<std::size_t>(c.parameter)];
        bool isFloat =
            m_controller->Parameters()[static_cast<std::size_t>(c.parameter)].Type == AnimatorParameterType::Float;
        float number = isFloat ? v.f : static_cast<float>(v.i);
        bool holds = false;
        switch (c.Mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.Threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.Threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is cut to a whole number before comparing, so 2.7 matches the
                // integer 2.
                holds = v.i == static_cast<int>(c.Threshold);
                break;
            case AnimatorConditionMode::NotEquals:
                holds = v.i != static_cast<int>(c.Threshold);
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool Animator::ExitTimePassed(const AnimatorTransition& t, double from, double to, bool loop, bool entered) {
    constexpr double kSlack = 1e-6;  // normalized time adds up float frame times
    double e = t.ExitTime - kSlack;
    if (!loop || e >= 1) {
        // Times are unwrapped, so an exit time of 2.5 on a looping state is reached once, halfway
        // through the third loop.
        return to >= e;  // once reached, the way out stays open
    }
    // A looping state passes the exit time once in every loop.
    double k = std::max(0.0, std::floor(from - e) + 1);
    if (entered && from - e == std::floor(from - e) && from >= e) {
        k = from - e;
    }
    return k + e <= to;
}

// Takes at most one transition, judged on the step just made from `from` to `to`. The caller must
// not be in a transition already, because StartTransition would then replace the current state.
void Animator::TryTransitions(int layer, double from, double to, bool entered) {
    const AnimatorLayer& l = *Layer(layer);
    LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    const AnimationClip* clip = m_controller->ClipOf(layer, run.current.state);
    bool loop = clip && clip->Loop();
    // Exit time and conditions are both checked before anything changes, so a transition that
    // fails either one leaves its triggers set for others or for a later frame.
    auto take = [&](const AnimatorTransition& t) {
        if (t.HasExitTime() && !ExitTimePassed(t, from, to, loop, entered)) {
            return false;
        }
        if (!ConditionsHold(t)) {
            return false;
        }
        // Only the triggers named in the taken transition are used up.
        for (const AnimatorCondition& c : t.Conditions) {
            if (m_controller->Parameters()[static_cast<std::size_t>(c.parameter)].Type ==
                AnimatorParameterType::Trigger) {
                m_parameters[static_cast<std::size_t>(c.parameter)].b = false;
            }
        }
        // Without FixedDuration the duration is a fraction of the state being left: 0.25 of 0.8
        // seconds is 0.2. It has to be worked out before StartTransition, which may replace
        // run.current.
        double seconds = t.FixedDuration ? t.Duration : t.Duration * m_controller->LengthOf(layer, run.current.state);
        StartTransition(layer, t.to, seconds, t.Offset);
        return true;
    };
    // A negative `from` stands for any state. These transitions are tried before the current
    // state's own, and within each group the first in list order that can be taken wins.
    for (const AnimatorTransition& t : l.Transitions) {
        if (t.from < 0 && (t.to != run.current.state || t.CanTransitionToSelf) && take(t)) {
            return;
        }
    }
    for (const AnimatorTransition& t : l.Transitions) {
        if (t.from >= 0 && t.from == run.current.state && take(t)) {
            return;
        }
    }
}

void Animator::Step(int layer, StatePlay& p, double dt, float weight, std::vector<FiredEvent>& events, Vector3& move,
                    float& turn) {
    const AnimatorState& s = Layer(layer)->States[static_cast<std::size_t>(p.state)];
    float length = m_controller->LengthOf(layer, p.state);
    const AnimationClip* clip = m_controller->ClipOf(layer, p.state);
    double before = p.time;
    // Time counts in plays of the clip: 0.1 seconds at state speed 2 on a length of 0.5 adds 0.4.
    // It is never wrapped, which lets events and exit times tell one loop from the next.
    p.time += dt * s.Speed / length;
    if (clip) {
        bool loop = clip->Loop();
        // Both ends are turned back into clip seconds, the unit of the event times.
        for (const AnimationEvent* e : clip->EventsBetween(before * length, p.time * length, loop, p.entered)) {
            // The list is shared by all layers and both sides of a blend, so the limit holds for
            // the whole Advance; events beyond it are dropped.
            if (events.size() < AnimationClip::kMaxEventsPerStep) {
                // The name is copied because the events are sent after callbacks that may replace
                // the controller.
                events.push_back({e->Function, e->Int});
            }
        }
        if (layer == 0 && clip->HasRootMotion()) {
            // A clip that does not loop moves nothing beyond its ends: from 0.9 to 1.2 it yields
            // 0.1 of its motion, where a looping one yields 0.3.
            double a = loop ? before : std::clamp(before, 0.0, 1.0);
            double b = loop ? p.time : std::clamp(p.time, 0.0, 1.0);
            // The weights of the two sides of a blend add up to 1, so their motions mix rather
            // than add in full.
            float share = static_cast<float>(b - a) * weight;
            move += clip->Motion().Position * share;
            turn += clip->Motion().Rotation * share;
        }
    }
    p.entered = false;
}

void Animator::Advance(float deltaTime) {
    if (!m_controller || m_layers.empty()) {
        return;
    }
    // Step and TryTransitions ask the controller for clips and lengths without opening a scope of
    // their own; they rely on this one.
    World::Scope scope(GetWorld());
    std::vector<FiredEvent> events;
    Vector3 move;
    float turn = 0;
    double dt = static_cast<double>(deltaTime) * m_speed;
    for (int l = 0; l < LayerCount(); ++l) {
        LayerRun& run = m_layers[static_cast<std::size_t>(l)];
        if (run.current.state < 0) {
            continue;
        }
        if (run.inTransition) {
            // A negative animator speed plays states backwards, but the blend must still move
            // towards its end.
            run.elapsed += std::fabs(dt);
            // The share is taken after adding this step: 0.05 of 0.2 seconds gives the target 0.25
            // and the source 0.75. Both sides are stepped, so both can fire events.
            float toNext = static_cast<float>(std::min(1.0, run.elapsed / run.duration));
            Step(l, run.current, dt, 1 - toNext, events, move, turn);
            Step(l, run.next, dt, toNext, events, move, turn);
            if (run.elapsed >= run.duration) {
                // The target goes on from the time it reached during the blend. Its own
                // transitions are first tried in the next Advance.
                run.current = run.next;
                run.inTransition = false;
            }
        } else {
            // Step changes both values, and TryTransitions needs them as they were before. It runs
            // only outside a blend, so conditions cannot interrupt a running transition.
            double from = run.current.time;
            bool entered = run.current.entered;
            Step(l, run.current, dt, 1, events, move, turn);
            TryTransitions(l, from, run.current.time, entered);
        }
    }

    // From here on foreign code runs and may destroy this animator, so self is tested before
    // members are used again.
    Ref<Animator> self(this);
    GameObject& go = GetGameObject();
    Transform& t = go.GetTransform();
    // Most states move nothing: the object's world rotation is worked out only for a motion.
    m_deltaPosition = Vector3::Identical(move, Vector3::zero) ? Vector3::zero : t.Rotation() * move;
    // The movement was rotated by the orientation before this turn. The turn is multiplied on the
    // right below, which makes it act in the object's own space.
    m_deltaRotation = turn == 0 ? Quaternion::identity : Quaternion::Euler(0, turn, 0);
    if (m_applyRootMotion && (move != Vector3::zero || turn != 0)) {
        t.SetPosition(t.Position() + m_deltaPosition);
        t.SetRotation(t.Rotation() * m_deltaRotation);
    }
    // To the components whose class has the callback; each one is looked at again before its turn.
    auto callEach = [&](const char* what, bool FrameCallbacks::*has, auto&& call) {
        // The targets are gathered first because a callback may add or remove components, which
        // would upset a loop over the object's own list.
        std::vector<Ref<Component>> targets;
        for (const auto& c : go.Components()) {
            if (c->Type().callbacks.*has) {
                targets.emplace_back(c.get());
            }
        }
        for (auto& target : targets) {
            if (Component* c = target.Get(); c && self) {
                GetWorld().Guard(*c, what, [&] { call(*c); });
            }
        }
    };
    // Called after root motion is applied, so a component sees the object already moved when
    // ApplyRootMotion is on.
    callEach("OnAnimatorMove", &FrameCallbacks::animatorMove, [](Component& c) { c.OnAnimatorMove(); });
    // Only the weights are cleared; positions and rotations keep their last values. This happens
    // once per update, so a later layer's pass sees what an earlier one set.
    for (IKGoalState& g : m_ik) {
        g.positionWeight = g.rotationWeight = 0;
    }
    // The layer count is read anew each time, since a callback may disable the animator or change
    // its controller and so empty or rebuild the layers.
    for (int l = 0; self && l < LayerCount(); ++l) {
        if (Layer(l)->IKPass) {
            callEach("OnAnimatorIK", &FrameCallbacks::animatorIK, [l](Component& c) { c.OnAnimatorIK(l); });
        }
    }

    // Handlers run after all layers have stepped, so a Play or SetTrigger made in one shows its
    // effect on time and transitions in the next Advance.
    if (self) {
        SendAnimationEvents(*this, events,
                            [this](const std::string& f) { Warn("the animation event '" + f + "' has no receiver"); });
    }
}

ENGINE_REGISTER_COMPONENT(engine::Animator, "Animator", 0);

}  // namespace engine
