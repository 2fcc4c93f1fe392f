#pragma once
// The animator driver of a player's third-person body: it feeds the body's animator with what the player's
// stream carries (body state, weapon state, head pitch, lean, weapon type) and with the movement it measures
// from the player object, plays the one-shot animations (fire, knife, charge, heal, hit reactions), switches the
// knocked, tablet, takedown and death poses, and plays the body's footsteps.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/files/AssetRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/weapons/GunType.h"

namespace engine {
class Animator;
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class ThirdPersonInstancer;

class vx_PlayerAnimations : public engine::Component {
public:
    // Animator layers: the upper body (fire), the hit reactions and the heal.
    static constexpr int kUpperLayer = 1, kHitLayer = 3, kHealLayer = 4;

    engine::Ref<engine::Animator> m_animator;
    std::int32_t state = 0;
    engine::Vector3 velocity;
    engine::Vector3 localVelocity;
    float movementSpeed = 0;
    std::int32_t UpperState = 0;
    float HeadRot = 0;  // 0..360, looking down positive
    float LeaningAmount = 0;
    GunType cacheWeaponType = GunType::Machinegun;
    float vertical = 0, horizontal = 0;
    engine::Ref<engine::Transform> PlayerRoot;
    engine::Vector3 lastPosition;
    engine::Ref<ThirdPersonInstancer> Instance;
    float m_StepCycle = 0, m_NextStep = 0;
    float m_StepInterval = 5, m_RunStepInterval = 5, m_WalkstepLengh = 1, m_RunstepLenghten = 0.7f;
    engine::Vector3 DefaultAnimatorPos;
    engine::Quaternion DefaultAnimatorRot;
    bool Sliding = false, isKnocked = false, IsUsingDevice = false;

    template <class V>
    void Fields(V& v) {
        v("m_animator", m_animator);
        v("Instance", Instance);
    }

    void OnSetUp();
    void ResetAnimator();
    void ResetMovements();
    void PlayFireAnimation(GunType type);
    void PlayC4(bool detonate);
    void OnHealPlayer();
    void OnGetHit();
    void OnKnockedPlayer(bool knocked);
    void OnUseTablet(bool use);
    void OnTakeDown(bool active, bool isVictim);
    void OnDeath();
    void SetNetworkWeapon(GunType type);
    GunType GetCurretWeaponType() const { return cacheWeaponType; }
    // The aim angle of a head pitch: looking up positive, down negative.
    static float VerAimAngle(float pitch) { return pitch > 90 ? 360 - pitch : -pitch; }

private:
    void Awake() override;
    void Update() override;
    void FeedAnimator();
    void MeasureMovement(float dt);
    void ProgressStepCycle(float dt);
    void PlayFootStep();
    bool Visible() const;
    bool AnimatorBelowRoot() const;
};

}  // namespace game
