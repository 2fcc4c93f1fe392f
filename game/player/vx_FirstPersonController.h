#pragma once
// The local player's movement: the stick through the input facade, the body state with its stances, speed by
// state, jumps, gravity, falls and fall damage on the character controller, the collider and camera height of
// each stance, and the per-frame look. Runs only on the owner's copy (remote copies have it switched off).
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/files/AssetRef.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerState.h"

namespace engine {
class AudioSource;
class CharacterController;
class Transform;
}  // namespace engine

namespace game {

class ParkourObjectInfo;
class vx_Gun;
class vx_GunManager;
class vx_PlayerDamageManager;
class vx_PlayerSync;

class vx_FirstPersonController : public vx_NetworkHelper {
public:
    // Pitch limits of the look (negative looks up).
    static constexpr float kMinPitch = -70, kMaxPitch = 70;
    static constexpr float kKnockedMinPitch = -40, kKnockedMaxPitch = 15;
    static constexpr float kMaxSpeed = 8;

    PlayerState State = PlayerState::Idle;
    PlayerState previousState = PlayerState::Idle;
    bool Crouching = false;
    bool Proning = false;
    bool Finish = false;  // the round has ended
    bool ForceBlockMovement = false;
    bool Sliding = false;
    bool MoveToStarted = false;  // a vault runs

    float m_WalkSpeed = 4;
    // The footstep cycle (its intervals and step lengths) and sounds; a body's footsteps play them too.
    float m_StepInterval = 5;
    float m_RunStepInterval = 5;
    float m_WalkstepLengh = 1;
    float m_RunstepLenghten = 0.7f;
    std::vector<engine::AssetRef<engine::AudioClip>> m_FootstepSounds;
    engine::Ref<engine::AudioSource> m_AudioSource;
    float m_RunSpeed = 6;  // the operator's running speed, taken at set-up
    float m_SprintSpeed = 8;
    float m_MaxSlidingSpeed = 7;
    float m_CrouchSpeed = 2;
    float m_ProneSpeed = 1.5f;
    float m_KnockedSpeed = 1.5f;
    float WeaponWeight = 0;

    float m_JumpSpeed = 5;
    float JumpMinRate = 0.82f;
    float lastJumpTime = 0;
    bool m_Jump = false;
    bool m_Jumping = false;
    float m_StickToGroundForce = 10;
    float m_GravityMultiplier = 2;
    bool FallDamage = true;
    float fallDamageThreshold = 10;
    float fallDamageMultiplier = 5;
    bool falling = false;
    float fallHighestPoint = 0;
    float fallDistance = 0;

    float SlidingTimer = 0;  // seconds of running toward a slide, held at 1
    float SprintDuration = 4;
    float SprintTimer = 4;  // the super sprint's charge

    engine::LayerMask HitMask;  // what the vault test's ray sees
    float interactionDistance = 1;
    engine::Vector3 EndPos;

    engine::Ref<engine::Transform> CameraRoot;
    engine::Ref<engine::Transform> PlayerCamera;  // the camera the look tilts, under CameraRoot
    engine::Vector3 defaultCameraRPosition;
    float m_CrouchCameraHeight = 0.2f;
    float m_ProneCameraHeight = -0.8f;
    float m_KnockedCamraHeight = -0.9f;
    float m_StateChangeTime = 0.25f;
    float m_ProneChangeTime = 0.5f;
    float m_KnockedChangeTime = 1;

    engine::Ref<engine::CharacterController> m_CharacterController;
    engine::Ref<vx_PlayerSync> PlayerSync;
    engine::Ref<engine::Transform> myTransform;  // the character: the player object's root

    engine::Vector2 m_Input;
    float horizontal = 0;
    float vertical = 0;
    engine::Vector3 desiredMove;
    engine::Vector3 m_MoveDir;
    bool m_PreviouslyGrounded = false;
    engine::Vector3 Velocity;
    float VelocityMagnitude = 0;  // squared
    float HeadRotation = 0;       // the camera's local pitch, 0..360
    MouseLook m_MouseLook;

    template <class V>
    void Fields(V& v) {
        v("m_WalkSpeed", m_WalkSpeed);
        v("m_StepInterval", m_StepInterval);
        v("m_RunStepInterval", m_RunStepInterval);
        v("m_WalkstepLengh", m_WalkstepLengh);
        v("m_RunstepLenghten", m_RunstepLenghten);
        v("m_FootstepSounds", m_FootstepSounds);
        v("m_AudioSource", m_AudioSource);
        v("m_StickToGroundForce", m_StickToGroundForce);
        v("m_GravityMultiplier", m_GravityMultiplier);
        v("m_KnockedCamraHeight", m_KnockedCamraHeight);
        v("m_StateChangeTime", m_StateChangeTime);
        v("m_ProneChangeTime", m_ProneChangeTime);
        v("CameraRoot", CameraRoot);
        v("PlayerCamera", PlayerCamera);
        v("m_CharacterController", m_CharacterController);
        v("PlayerSync", PlayerSync);
        v("myTransform", myTransform);
        v("HitMask", HitMask);
    }
    template <class M>
    static void Methods(M& m) {
        m("MoveCameraPosition", &vx_FirstPersonController::MoveCameraPosition);
        m("SuperSprintCoroutine", &vx_FirstPersonController::SuperSprintCoroutine);
        m("SlideRoutine", &vx_FirstPersonController::SlideRoutine);
    }

    float speed() const { return _speed; }
    void SetSpeed(float value);
    bool isGrounded() const;
    bool IsMoving() const { return VelocityMagnitude > 0.1f; }
    float Walkspeed() const { return m_WalkSpeed - WeaponWeight; }
    bool BlockPlayerInput() const;
    bool CanJump() const;
    vx_PlayerDamageManager* DamageManager() const;
    vx_GunManager* GunManager() const;
    // No sticky mine, a drawn gun that is no full-body shield and is neither aimed, firing nor reloading, no lean,
    // and neither knocked down nor prone.
    // Not with a sticky mine, while leaning, carrying the hostage, or with a shield, aimed, firing or reloading
    // gun, or while knocked down or prone.
    bool CanSprint() const;
    bool CarriesHostage() const;
    bool CanSuperSprint() const { return CanSprint() && SprintTimer >= SprintDuration; }
    // Takes the drawn gun's weight off the walk speed; a full-body shield holds the crouch stance.
    void SetWeaponWeight(const vx_Gun& gun);
    // The vault test, run by the gun manager's scan: running into a marked obstacle vaults over it.
    void CheckInteractTrigger();

    // Pool reset of the owner's copy.
    void Reset();
    void StandUp();
    void ResetMouseXRotation();
    // From the damage manager: knocked down (true) and revived (false).
    void OnKnocked(bool active);

    // Listeners of the touch hub and the event hub.
    void OnStateChangeClicked(bool IsProne);
    void OnJump();
    void OnRoundEnd() { Finish = true; }

    void OnNetworkInstantiate(const engine::net::MessageInfo& info) override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    PlayerState StanceState() const;
    void InputStep();
    void StateStep();
    void SpeedStep();
    void Landing();
    // The state, footstep level and icon of the stance, then its collider and camera height.
    void StanceChange();
    void ApplyStanceHeight();
    bool IsKnockedDown() const;
    engine::Routine MoveCameraPosition(float target);
    bool SprintTypeAllows() const;
    void SprintStep();
    engine::Routine SuperSprintCoroutine();
    engine::Routine SlideRoutine();
    engine::Routine VaultRoutine(engine::Vector3 obstacleForward, float rate);

    engine::Transform& Character() const;

    float _speed = 0;
    mutable engine::Ref<vx_GunManager> m_GunManager;
};

}  // namespace game
