#pragma once
// Advances the enabled animators and clip players of one world: after the frame's Update callbacks (Update
// phase) by the frame time, or by unscaled time for UnscaledTime animators; AnimatePhysics animators once per
// fixed step. In the order they were enabled. Added on first use.
#include "engine/core/Facility.h"
#include "engine/core/RefList.h"

namespace engine {

class Animation;
class Animator;
class World;

class AnimationSystem final : public Facility {
public:
    explicit AnimationSystem(World& world) : m_world(world) {}
    static AnimationSystem& Of(World& world);

    PhaseMask Phases() const override { return {FramePhase::FixedStep, FramePhase::Update}; }
    void OnPhase(FramePhase phase) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& player);
    void Remove(Animation& player);

private:
    World& m_world;
    RefList<Animator> m_animators;
    RefList<Animation> m_players;
};

}  // namespace engine
