/*
 * Drives a third-person body from two sources: fields such as state, UpperState and HeadRot that
 * are set from outside, and movement measured from how far PlayerRoot travels between frames.
 * Update passes both to the animator while the body is visible, then measures, then advances the
 * footstep cycle. OnSetUp must run before movement is measured, since it finds PlayerRoot.
 * One-shot and pose methods act on the animator directly, outside that per-frame path, and skip it
 * when there is none.
 */
#include "game/player/vx_PlayerAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tools/Random.h"
#include "game/core/CustomCulling.h"
#include "game/core/HashTableLibrary.h"
#include "game/player/PlayerState.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"

namespace game {
namespace {

// Null when the body, its sync or the controller is absent; callers then keep their step defaults
// or stay silent.
vx_FirstPersonController* ControllerOf(const ThirdPersonInstancer* body) {
    return body && body->m_Sync ? body->m_Sync->Controller.Get() : nullptr;
}

}  // namespace

// The animator's own pose inside the model; an animator on the model's root is placed by the player object.
bool vx_PlayerAnimations::AnimatorBelowRoot() const {
    return m_animator && &m_animator->GetTransform() != &GetTransform();
}

void vx_PlayerAnimations::Awake() {
    if (AnimatorBelowRoot()) {
        // Keeps the authored pose before root motion can shift the animator; OnSetUp puts it back
        // when the body is set up again.
        DefaultAnimatorPos = m_animator->GetTransform().LocalPosition();
        DefaultAnimatorRot = m_animator->GetTransform().LocalRotation();
    }
}

void vx_PlayerAnimations::OnSetUp() {
    PlayerRoot = Instance && Instance->m_Sync ? &Instance->m_Sync->GetTransform() : nullptr;
    if (PlayerRoot) {
        // Without this the first measured frame would count the jump from the old position as
        // movement, giving a huge speed.
        lastPosition = PlayerRoot->Position();
    }
    if (const vx_FirstPersonController* controller = ControllerOf(Instance.Get())) {
        m_StepInterval = controller->m_StepInterval;
        m_RunStepInterval = controller->m_RunStepInterval;
        m_WalkstepLengh = controller->m_WalkstepLengh;
        m_RunstepLenghten = controller->m_RunstepLenghten;
    }
    if (AnimatorBelowRoot()) {
        m_animator->GetTransform().SetLocalPosition(DefaultAnimatorPos);
        m_animator->GetTransform().SetLocalRotation(DefaultAnimatorRot);
    }
    ResetAnimator();
}

void vx_PlayerAnimations::ResetAnimator() {
    if (m_animator) {
        // Takedown and death turn root motion on, so a body being reused must have it off again or
        // its animations would keep moving it.
        m_animator->SetApplyRootMotion(false);
        m_animator->SetBool(HashTableLibrary::Anim_Dead, false);
        m_animator->SetBool(HashTableLibrary::Anim_Knocked, false);
    }
    ResetMovements();
    if (m_animator) {
        m_animator->SetBool(HashTableLibrary::Anim_TakeDown, false);
    }
}

void vx_PlayerAnimations::ResetMovements() {
    // Clears the smoothed values as well as the animator's parameters; otherwise the next
    // FeedAnimator would write the old movement back. The state and UpperState fields are left
    // alone, so a visible body gets them again on its next Update.
    vertical = horizontal = movementSpeed = 0;
    velocity = localVelocity = engine::Vector3::zero;
    if (m_animator) {
        for (int parameter : {HashTableLibrary::Anim_Vertical, HashTableLibrary::Anim_Horizontal,
                              HashTableLibrary::Anim_Speed, HashTableLibrary::Anim_Leaning}) {
            m_animator->SetFloat(parameter, 0);
        }
        m_animator->SetInteger(HashTableLibrary::Anim_State, 0);
        m_animator->SetInteger(HashTableLibrary::Anim_UpperState, 0);
    }
    IsUsingDevice = Sliding = isKnocked = false;
}

bool vx_PlayerAnimations::Visible() const {
    const CustomCulling* culling = Instance ? Instance->CullingManager.Get() : nullptr;
    // A body without a culling manager counts as hidden, so its animator is not fed.
    return culling && culling->IsVisible();
}

void vx_PlayerAnimations::Update() {
    const float dt = engine::Time::DeltaTime();
    // Only the feeding depends on visibility. Measuring goes on for hidden bodies so that their
    // footsteps still sound and lastPosition stays current. The animator sees the movement
    // measured in the previous frame, because feeding comes first.
    if (Visible()) {
        FeedAnimator();
    }
    MeasureMovement(dt);
    ProgressStepCycle(dt);
}

void vx_PlayerAnimations::FeedAnimator() {
    if (!m_animator) {
        return;
    }
    m_animator->SetFloat(HashTableLibrary::Anim_Vertical, vertical);
    m_animator->SetFloat(HashTableLibrary::Anim_Horizontal, horizontal);
    m_animator->SetFloat(HashTableLibrary::Anim_Speed, movementSpeed);
    // HeadRot is 0..360, so a pitch of 350 becomes 10 (looking up) and 20 becomes -20 (looking
    // down).
    m_animator->SetFloat(HashTableLibrary::Anim_LookAngleX, VerAimAngle(HeadRot));
    m_animator->SetFloat(HashTableLibrary::Anim_Leaning, LeaningAmount);
    m_animator->SetInteger(HashTableLibrary::Anim_State, state);
    m_animator->SetInteger(HashTableLibrary::Anim_UpperState, UpperState);
}

void vx_PlayerAnimations::MeasureMovement(float dt) {
    // A frame without time measures nothing.
    if (!PlayerRoot || dt <= 0) {
        return;
    }
    const engine::Vector3 position = PlayerRoot->Position();
    velocity = (position - lastPosition) / dt;
    // Turned into the player's own axes, so z is forward and x is sideways whichever way the
    // player faces.
    localVelocity = PlayerRoot->InverseTransformDirection(velocity);
    localVelocity.y = 0;
    lastPosition = position;
    // Closes a share of the gap each frame, which smooths uneven position updates: at 0.02 s the
    // share is 0.2, so a start from 0 toward 5 gives 1, then 1.8.
    vertical = engine::Mathf::Lerp(vertical, localVelocity.z, dt * 10);
    horizontal = engine::Mathf::Lerp(horizontal, localVelocity.x, dt * 10);
    // The speed is not smoothed and includes vertical motion, unlike localVelocity, whose y is
    // cleared.
    movementSpeed = velocity.Magnitude();
}

void vx_PlayerAnimations::ProgressStepCycle(float dt) {
    const auto body = static_cast<PlayerState>(state);
    // No steps while the feet are off the ground or sliding; the cycle is frozen, not reset, and
    // resumes where it stopped.
    if (body == PlayerState::Jumping || body == PlayerState::Sliding || body == PlayerState::Vaulting ||
        body == PlayerState::Climbing) {
        return;
    }
    const bool running = body == PlayerState::Running;
    if (movementSpeed > 1) {
        const float length = running ? m_RunstepLenghten : m_WalkstepLengh;
        // The cycle grows by speed times (length + 1) per second. Walking at speed 4 with length 1
        // adds 8 per second, so an interval of 5 gives a step about every 0.63 s. At speed 1 or
        // below it stands still.
        m_StepCycle += dt * (length * movementSpeed + movementSpeed);
    }
    if (m_StepCycle <= m_NextStep) {
        return;
    }
    // Measured from the current cycle and not from the old threshold, so a long frame yields one
    // step and no burst of late ones.
    m_NextStep = m_StepCycle + (running ? m_RunStepInterval : m_StepInterval);
    PlayFootStep();
}

void vx_PlayerAnimations::PlayFootStep() {
    vx_FirstPersonController* controller = ControllerOf(Instance.Get());
    engine::AudioSource* source = controller ? controller->m_AudioSource.Get() : nullptr;
    // Two clips are the minimum because the pick below starts at index 1; the clip at index 0 is
    // never chosen here.
    if (!source || controller->m_FootstepSounds.size() < 2) {
        return;
    }
    const auto& clips = controller->m_FootstepSounds;
    source->SetClip(clips[static_cast<std::size_t>(engine::Random::Range(1, static_cast<int>(clips.size())))]);
    source->Play();
}

void vx_PlayerAnimations::PlayFireAnimation(GunType type) {
    if (!m_animator) {
        return;
    }
    // Weapon types without a case play nothing on the body.
    switch (type) {
        case GunType::Machinegun:
            m_animator->Play(HashTableLibrary::Anim_RifleFire, kUpperLayer, 0);
            break;
        case GunType::Pistol:
            m_animator->Play(HashTableLibrary::Anim_PistolFire, kUpperLayer, 0);
            break;
        case GunType::Knife:
            m_animator->Play(HashTableLibrary::Anim_MeleeFire, kUpperLayer, 0);
            break;
        case GunType::Flamer:
            m_animator->Play(HashTableLibrary::Anim_FlameFire, kUpperLayer, 0);
            break;
        case GunType::Shield:
            m_animator->Play(HashTableLibrary::Anim_ShieldFire, kUpperLayer, 0);
            break;
        default:
            break;
    }
}

void vx_PlayerAnimations::PlayC4(bool detonate) {
    if (m_animator) {
        m_animator->Play(detonate ? HashTableLibrary::Anim_DetonateC4 : HashTableLibrary::Anim_DropC4, kUpperLayer, 0);
    }
}

void vx_PlayerAnimations::OnHealPlayer() {
    if (m_animator) {
        m_animator->Play(HashTableLibrary::PlayHealAnim, kHealLayer, 0);
    }
}

void vx_PlayerAnimations::OnGetHit() {
    if (m_animator) {
        // Range excludes its upper bound, so this is an even choice between the left and right
        // reaction.
        m_animator->Play(
            engine::Random::Range(0, 2) == 0 ? HashTableLibrary::Anim_LeftHit : HashTableLibrary::Anim_RightHit,
            kHitLayer, 0);
    }
}

void vx_PlayerAnimations::OnKnockedPlayer(bool knocked) {
    if (m_animator) {
        m_animator->SetBool(HashTableLibrary::Anim_Knocked, knocked);
    }
    // The flags are kept even without an animator. A change of knocked state in either direction
    // also ends device use.
    isKnocked = knocked;
    IsUsingDevice = false;
}

void vx_PlayerAnimations::OnUseTablet(bool use) {
    IsUsingDevice = use;
    if (m_animator) {
        m_animator->SetBool(HashTableLibrary::UseTablet, use);
    }
}

void vx_PlayerAnimations::OnTakeDown(bool active, bool isVictim) {
    if (m_animator) {
        m_animator->SetBool(HashTableLibrary::Anim_TakeDown, active);
        // During a takedown the animation itself moves the body, so root motion follows active and
        // is switched off when the takedown ends.
        m_animator->SetApplyRootMotion(active);
        m_animator->SetInteger(HashTableLibrary::Anim_TakeDownType, isVictim ? 1 : 0);
    }
}

void vx_PlayerAnimations::OnDeath() {
    if (m_animator) {
        m_animator->SetApplyRootMotion(true);
        m_animator->SetBool(HashTableLibrary::Anim_Dead, true);
        // The death type is a float parameter, set to exactly 0 or 1 to choose one of two deaths.
        // Root motion stays on until ResetAnimator.
        m_animator->SetFloat(HashTableLibrary::Anim_DeathType, engine::Random::Range(0, 2) == 0 ? 0.0f : 1.0f);
    }
}

void vx_PlayerAnimations::SetNetworkWeapon(GunType type) {
    cacheWeaponType = type;
    if (m_animator) {
        // The animator receives the enum's numeric value, so renumbering GunType changes what the
        // animator is told.
        m_animator->SetInteger(HashTableLibrary::Anim_GunType, static_cast<int>(type));
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_PlayerAnimations, "vx_PlayerAnimations", 0);
