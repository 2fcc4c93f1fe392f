#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(World& world) {
    return world.EnsureFacility<AnimationSystem>();
}

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}
template <class T>
void RemoveWithDead(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return r.Get() == &item || !r; });
}
}  // namespace

void AnimationSystem::Add(Animator& animator) {
    AddOnce(m_animators, animator);
}
void AnimationSystem::Remove(Animator& animator) {
    RemoveWithDead(m_animators, animator);
}
void AnimationSystem::Add(Animation& player) {
    AddOnce(m_players, player);
}
void AnimationSystem::Remove(Animation& player) {
    RemoveWithDead(m_players, player);
}

void AnimationSystem::OnPhase(FramePhase phase) {
    const FrameClock& clock = m_world.Clock();
    // A list as it was when the phase began: events may enable, disable or destroy animators.
    std::vector<Ref<Animator>> animators = m_animators;
    for (auto& ref : animators) {
        Animator* a = ref.Get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        bool physics = a->UpdateMode() == AnimatorUpdateMode::AnimatePhysics;
        if (phase == FramePhase::FixedStep && physics) {
            a->Advance(static_cast<float>(clock.FixedDeltaTime()));
        } else if (phase == FramePhase::Update && !physics) {
            bool unscaled = a->UpdateMode() == AnimatorUpdateMode::UnscaledTime;
            a->Advance(static_cast<float>(unscaled ? clock.UnscaledDeltaTime() : clock.DeltaTime()));
        }
    }
    if (phase != FramePhase::Update) return;
    std::vector<Ref<Animation>> players = m_players;
    for (auto& ref : players)
        if (Animation* p = ref.Get(); p && p->IsActiveAndEnabled()) p->Advance(static_cast<float>(clock.DeltaTime()));
}

}  // namespace engine
