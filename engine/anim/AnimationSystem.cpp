/*
 * Keeps two lists, animators and clip players, and moves them on with the world's clock. Animators
 * join in OnEnable and leave in OnDisable; OnPhase then picks which of them the phase concerns and
 * which delta time they get.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(World& world) {
    return world.EnsureFacility<AnimationSystem>();
}

void AnimationSystem::Add(Animator& animator) {
    m_animators.Add(animator);
}
void AnimationSystem::Remove(Animator& animator) {
    m_animators.Remove(animator);
}
void AnimationSystem::Add(Animation& player) {
    m_players.Add(player);
}
void AnimationSystem::Remove(Animation& player) {
    m_players.Remove(player);
}

void AnimationSystem::OnPhase(FramePhase phase) {
    const FrameClock& clock = m_world.Clock();
    // The list as it was when the phase began: events may enable, disable or destroy animators.
    for (auto& ref : m_animators.Snapshot()) {
        Animator* a = ref.Get();
        if (!a || !a->IsActiveAndEnabled()) {
            continue;
        }
        // An animator advances in only one of the two phases, so it never gets both the fixed and
        // the frame time.
        bool physics = a->UpdateMode() == AnimatorUpdateMode::AnimatePhysics;
        if (phase == FramePhase::FixedStep && physics) {
            a->Advance(static_cast<float>(clock.FixedDeltaTime()));
        } else if (phase == FramePhase::Update && !physics) {
            bool unscaled = a->UpdateMode() == AnimatorUpdateMode::UnscaledTime;
            a->Advance(static_cast<float>(unscaled ? clock.UnscaledDeltaTime() : clock.DeltaTime()));
        }
    }
    // Clip players have no update mode here: they run on scaled frame time, after the animators.
    if (phase != FramePhase::Update) {
        return;
    }
    for (auto& ref : m_players.Snapshot()) {
        if (Animation* p = ref.Get(); p && p->IsActiveAndEnabled()) {
            p->Advance(static_cast<float>(clock.DeltaTime()));
        }
    }
}

}  // namespace engine
