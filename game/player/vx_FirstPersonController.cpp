/*
 * Turns touch input into the motion, stance and look of the player's body. Update runs each frame:
 * it reads the controller's velocity, turns the view, then lets InputStep choose the state and the
 * speed. FixedUpdate takes the stored stick and speed, adds jump and gravity, and moves the
 * character controller. The Crouching and Proning flags are the source of the stance: StanceState
 * derives State from them, and ApplyStanceHeight fits the collider and camera to them. Button
 * events only set flags or start routines, so a jump request waits in m_Jump until a physics step
 * uses it.
 */
#include "game/player/vx_FirstPersonController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/OperatorData.h"
#include "game/player/HeadManager.h"
#include "game/player/MobileInputManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace game {
namespace {

// Collider and camera of each stance.
struct StanceShape {
    // Height and centre change together to keep the feet in place: standing gives 0 - 2.0 / 2 =
    // -1, crouching gives -0.3 - 1.4 / 2 = -1.
    float height;
    float centerY;
};
// Squared speed above which the player counts as moving (the crosshair draws in).
constexpr float kMovingSpeedSquared = 0.1f;
constexpr StanceShape kLowShape{0.3f, -0.7f};  // prone and knocked down
constexpr StanceShape kCrouchShape{1.4f, -0.3f};
constexpr StanceShape kStandShape{2.0f, 0.0f};

}  // namespace

// The lower clamp matters for heavy weapons: Walkspeed subtracts the weight, so a weight above the
// walk speed gives 0 and not a backward walk.
void vx_FirstPersonController::SetSpeed(float value) {
    _speed = std::clamp(value, 0.0f, kMaxSpeed);
}

engine::Transform& vx_FirstPersonController::Character() const {
    return myTransform ? *myTransform : GetTransform();
}

// Without a controller the player counts as airborne, so SpeedStep leaves the speed alone and
// stance clicks are ignored.
bool vx_FirstPersonController::isGrounded() const {
    return m_CharacterController && m_CharacterController->IsGrounded();
}

vx_PlayerDamageManager* vx_FirstPersonController::DamageManager() const {
    return PlayerSync ? PlayerSync->PDM.Get() : nullptr;
}

// One true condition is enough. Update then skips the look, InputStep drops the stick, and CanJump
// refuses.
bool vx_FirstPersonController::BlockPlayerInput() const {
    const vx_PlayerDamageManager* pdm = DamageManager();
    const vx_GunManager* guns = GunManager();
    return (pdm && pdm->IsReviveStarted) || (guns && guns->IsReviving) || ForceBlockMovement ||
           (PlayerSync && PlayerSync->TakeDown);
}

// Ground contact is not tested here; FixedUpdate holds the request until the controller is
// grounded. The rate is measured from the last take-off, not from the last press.
bool vx_FirstPersonController::CanJump() const {
    const vx_PlayerDamageManager* pdm = DamageManager();
    return !(pdm && pdm->IsStickyBombOn) && !BlockPlayerInput() && State != PlayerState::Crouching &&
           engine::Time::CurrentTime() - lastJumpTime > JumpMinRate && State != PlayerState::Knocked &&
           State != PlayerState::Proning;
}

void vx_FirstPersonController::Awake() {
    if (CameraRoot) {
        // Taken before a stance can move the camera: its y is the standing camera height, and
        // Reset puts the whole position back.
        defaultCameraRPosition = CameraRoot->LocalPosition();
    }
}

void vx_FirstPersonController::OnNetworkInstantiate(const engine::net::MessageInfo&) {
    if (!isMine()) {
        return;
    }
    m_Jumping = false;
    // Counts as a jump just made, so the first real one has to wait out JumpMinRate.
    lastJumpTime = engine::Time::CurrentTime();
    if (PlayerCamera) {
        m_MouseLook.Init(Character(), *PlayerCamera);
    }
    m_MouseLook.GunManager = GunManager();
    if (vx_GunManager* guns = GunManager()) {
        guns->SetUp();
    }
    const OperatorData* operators = OperatorData::Instance();
    const vx_GunManager* guns = GunManager();
    const std::int32_t op = guns ? guns->CurrentOperator() : 0;
    // An operator index outside the list leaves m_RunSpeed at the value it already has.
    if (operators && op >= 0 && static_cast<std::size_t>(op) < operators->Agents.size()) {
        m_RunSpeed = operators->Agents[static_cast<std::size_t>(op)].RunningSpeed;
    }
}

// Each subscription here needs its matching removal in OnDisable, or a disabled player would go on
// reacting to clicks. The stance is applied again because the camera routine is not started while
// the component is inactive.
void vx_FirstPersonController::OnEnable() {
    vx_EventHandler::OnRoundEnd() += Slot(&vx_FirstPersonController::OnRoundEnd);
    vx_TouchHelper::OnCrouch() += Slot(&vx_FirstPersonController::OnStateChangeClicked);
    vx_TouchHelper::OnJump() += Slot(&vx_FirstPersonController::OnJump);
    StanceChange();
}

void vx_FirstPersonController::OnDisable() {
    vx_EventHandler::OnRoundEnd() -= Slot(&vx_FirstPersonController::OnRoundEnd);
    vx_TouchHelper::OnCrouch() -= Slot(&vx_FirstPersonController::OnStateChangeClicked);
    vx_TouchHelper::OnJump() -= Slot(&vx_FirstPersonController::OnJump);
}

// Prone wins when both flags are set. Jumping, running and being knocked down are not known here,
// so a caller that assigns the result overwrites those states.
PlayerState vx_FirstPersonController::StanceState() const {
    if (Proning) {
        return PlayerState::Proning;
    }
    return Crouching ? PlayerState::Crouching : PlayerState::Idle;
}

void vx_FirstPersonController::Update() {
    if (!m_CharacterController) {
        return;
    }
    Velocity = m_CharacterController->Velocity();
    VelocityMagnitude = Velocity.SqrMagnitude();
    // Zeroing the stick stops walking, while FixedUpdate goes on applying gravity.
    if (!vx_UtilityHelper::GetCursorState()) {
        m_Input = engine::Vector2::zero;
        State = StanceState();
        return;
    }
    bool knocked = IsKnockedDown();
    // The limits are set before LookRotation so that a knock-down narrows the view in the same
    // frame, from 70 up and down to 40 up and 15 down.
    m_MouseLook.MinimumX = knocked ? kKnockedMinPitch : kMinPitch;
    m_MouseLook.MaximumX = knocked ? kKnockedMaxPitch : kMaxPitch;
    if (!BlockPlayerInput()) {
        m_MouseLook.LookRotation();
        if (PlayerCamera) {
            HeadRotation = PlayerCamera->LocalEulerAngles().x;
        }
    }
    vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch();
    // Tested after the look, so the player can still look around once the round has ended but no
    // longer walk.
    if (Finish) {
        if (crosshair) {
            crosshair->OnMove(false);
        }
        m_Input = engine::Vector2::zero;
        State = StanceState();
        return;
    }
    if (crosshair) {
        crosshair->OnMove(VelocityMagnitude > kMovingSpeedSquared);
    }
    // VaultRoutine owns the position and the state until it clears this flag.
    if (MoveToStarted) {
        return;
    }
    InputStep();
    bool grounded = isGrounded();
    // Compares with the last frame's contact, so Landing runs once per touchdown and not on each
    // grounded frame.
    if (!m_PreviouslyGrounded && grounded) {
        Landing();
    }
    // Walking off an edge leaves the downward stick force in y, 10 by default; clearing it lets
    // the fall start from rest. A jump is left out because it would lose its upward speed.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) {
        m_MoveDir.y = 0;
    }
    m_PreviouslyGrounded = grounded;
}

// StateStep must come before SpeedStep, which picks the speed by State. When input is blocked
// SpeedStep still runs, and puts Knocked back over the stance state if the damage manager reports
// the player down.
void vx_FirstPersonController::InputStep() {
    if (BlockPlayerInput()) {
        State = StanceState();
        m_Input = engine::Vector2::zero;
        SpeedStep();
        return;
    }
    MobileInputManager* facade = MobileInputManager::Instance();
    horizontal = facade ? facade->Horizontal() : 0.0f;
    vertical = facade ? facade->Vertical() : 0.0f;
    m_Input = {horizontal, vertical};
    StateStep();
    SpeedStep();
    // Only long vectors are shortened: (1, 1) becomes about (0.71, 0.71), so diagonals are no
    // faster, while a half-pushed stick keeps its lower speed.
    if (m_Input.SqrMagnitude() > 1) {
        m_Input.Normalize();
    }
}

void vx_FirstPersonController::Landing() {
    if (vx_GunManager* guns = GunManager(); guns && guns->HeadAnim) {
        guns->HeadAnim->OnGroundLand();
    }
    falling = false;
    // The fall is measured from the highest point, not from the take-off. With the defaults, a
    // peak of 14 and a landing at 2 give 12, which is over 10, so the damage is 12 * 5 = 60. The
    // threshold only decides whether there is damage; it is not subtracted.
    fallDistance = fallHighestPoint - Character().Position().y;
    if (FallDamage && fallDistance > fallDamageThreshold) {
        if (vx_PlayerDamageManager* pdm = DamageManager()) {
            pdm->GetFallDamage(fallDistance * fallDamageMultiplier);
        }
    }
    m_MoveDir.y = 0;
    m_Jumping = false;
    // Landing ends a crouch, while a prone stance is kept.
    Crouching = false;
    StanceChange();
    State = StanceState();
}

// Skipped during a vault, because Move would work against the positions VaultRoutine sets.
void vx_FirstPersonController::FixedUpdate() {
    if (!m_CharacterController || !m_CharacterController->IsActiveAndEnabled() || MoveToStarted) {
        return;
    }
    engine::Transform& body = Character();
    // A slide ignores the stick and goes straight ahead. With the default sliding speed of 7 this
    // gives 10.5 units per second, as the clamp in SetSpeed limits only _speed.
    desiredMove = Sliding ? body.Forward() * 1.5f : body.Forward() * m_Input.y + body.Right() * m_Input.x;
    m_MoveDir.x = desiredMove.x * _speed;
    m_MoveDir.z = desiredMove.z * _speed;
    float step = engine::Time::FixedDeltaTime();
    if (m_CharacterController->IsGrounded()) {
        // The steady downward push keeps the controller touching the ground on slopes and steps;
        // without it the grounded test would flicker.
        m_MoveDir.y = -m_StickToGroundForce;
        if (m_Jump) {
            m_MoveDir.y = m_JumpSpeed;
            m_Jump = false;
            m_Jumping = true;
            State = PlayerState::Jumping;
            lastJumpTime = engine::Time::CurrentTime();
        }
    } else {
        // Acceleration times step gives a change of velocity; Move below multiplies by the step
        // again to get a distance.
        m_MoveDir += engine::Physics::Gravity() * m_GravityMultiplier * step;
        float height = body.Position().y;
        // The first airborne step starts the record and later ones only raise it, so the rising
        // part of a jump counts toward the fall.
        if (!falling) {
            fallHighestPoint = height;
            falling = true;
        } else {
            fallHighestPoint = std::max(fallHighestPoint, height);
        }
    }
    m_CharacterController->Move(m_MoveDir * step);
}

void vx_FirstPersonController::OnJump() {
    if (CanJump() && !m_Jump) {
        m_Jump = true;
    }
}

void vx_FirstPersonController::OnStateChangeClicked(bool IsProne) {
    const vx_GunManager* guns = GunManager();
    const vx_Gun* gun = guns ? guns->GetCurrentWeapon() : nullptr;
    // The stance changes only on the ground and outside a jump, a knock-down or a slide. A
    // full-body shield keeps the crouch that SetWeaponWeight gave it.
    if (State == PlayerState::Jumping || State == PlayerState::Knocked || State == PlayerState::Sliding ||
        !isGrounded() || (gun && gun->IsFullBodyShield)) {
        return;
    }
    if (IsProne) {
        // Must be cleared, since ApplyStanceHeight uses the low shape for prone only when
        // Crouching is false.
        Crouching = false;
        Proning = !Proning;
        StanceChange();
    } else if (SlidingTimer < 1) {
        Proning = false;
        Crouching = !Crouching;
        StanceChange();
    } else {
        Proning = false;
        // Emptied at once, so the same second of running cannot start another slide.
        SlidingTimer = 0;
        StartCoroutine("SlideRoutine");
    }
}

void vx_FirstPersonController::StanceChange() {
    // Written before the height is applied: IsKnockedDown reads State, so a Knocked value left
    // there no longer counts and the damage manager's flag decides.
    State = StanceState();
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->OnCrouch(Crouching);
    }
    ApplyStanceHeight();
}

// Both sources are needed, because StanceState can overwrite State while the damage manager still
// holds the player down.
bool vx_FirstPersonController::IsKnockedDown() const {
    const vx_PlayerDamageManager* pdm = DamageManager();
    return State == PlayerState::Knocked || (pdm && pdm->Knocked);
}

void vx_FirstPersonController::ApplyStanceHeight() {
    bool knocked = IsKnockedDown();
    StanceShape shape = kStandShape;
    float cameraHeight = defaultCameraRPosition.y;
    // Being knocked down wins over both flags, for the shape and for the camera.
    if ((Proning && !Crouching) || knocked) {
        shape = kLowShape;
        cameraHeight = knocked ? m_KnockedCamraHeight : m_ProneCameraHeight;
    } else if (Crouching) {
        shape = kCrouchShape;
        cameraHeight = m_CrouchCameraHeight;
    }
    if (m_CharacterController) {
        if (m_CharacterController->Height() != shape.height) {
            m_CharacterController->SetHeight(shape.height);
        }
        engine::Vector3 center = m_CharacterController->Center();
        m_CharacterController->SetCenter({center.x, shape.centerY, center.z});
    }
    if (CameraRoot && IsActiveAndEnabled()) {
        // An unfinished camera move is stopped first, or two routines would pull the height toward
        // different targets.
        StopCoroutine("MoveCameraPosition");
        StartCoroutine("MoveCameraPosition", cameraHeight);
    }
}

// Each frame blends from the current height, not from the starting one, so the move speeds up
// toward its end: halfway through, the factor is 0.5 of what is still left. A duration of zero
// skips the loop, and the division with it.
engine::Routine vx_FirstPersonController::MoveCameraPosition(float target) {
    float duration = IsKnockedDown() ? m_KnockedChangeTime : (Proning ? m_ProneChangeTime : m_StateChangeTime);
    float end = engine::Time::CurrentTime() + duration;
    engine::Vector3 position = CameraRoot ? CameraRoot->LocalPosition() : engine::Vector3::zero;
    while (CameraRoot && engine::Time::CurrentTime() < end && duration > 0) {
        float factor = 1 - (end - engine::Time::CurrentTime()) / duration;
        position.y = engine::Mathf::Lerp(position.y, target, factor);
        // Read again each frame so that a sideways shift made elsewhere during the move is kept.
        position.x = CameraRoot->LocalPosition().x;
        CameraRoot->SetLocalPosition(position);
        co_await engine::NextFrame();
    }
    // Sets the exact target, which the loop may stop short of; the camera is tested again because
    // it may have gone during a wait.
    if (CameraRoot) {
        position = CameraRoot->LocalPosition();
        position.y = target;
        CameraRoot->SetLocalPosition(position);
    }
}

// A revived player comes back crouching. The damage manager's Knocked flag must already be cleared
// by then, or ApplyStanceHeight still picks the low shape.
void vx_FirstPersonController::OnKnocked(bool active) {
    State = active ? PlayerState::Knocked : PlayerState::Crouching;
    Crouching = !active;
    ApplyStanceHeight();
}

void vx_FirstPersonController::StandUp() {
    State = PlayerState::Idle;
    Crouching = false;
}

void vx_FirstPersonController::ResetMouseXRotation() {
    StartCoroutine(m_MouseLook.ResetCameraRotation());
}

void vx_FirstPersonController::Reset() {
    // Comes first, so no slide, vault or camera routine can write over the values below. Their
    // closing steps no longer run, which is why Sliding and MoveToStarted are cleared by hand.
    StopAllCoroutines();
    State = PlayerState::Idle;
    previousState = PlayerState::Idle;
    if (CameraRoot) {
        CameraRoot->SetLocalPosition(defaultCameraRPosition);
    }
    m_Input = engine::Vector2::zero;
    horizontal = vertical = 0;
    desiredMove = m_MoveDir = Velocity = engine::Vector3::zero;
    VelocityMagnitude = 0;
    HeadRotation = 0;
    _speed = 0;
    m_MouseLook.Reset();
    Crouching = Proning = false;
    if (vx_PlayerDamageManager* pdm = DamageManager()) {
        // IsKnockedDown also reads this flag, so resetting State alone would leave the player
        // down.
        pdm->Knocked = false;
    }
    WeaponWeight = 0;
    falling = false;
    fallHighestPoint = fallDistance = 0;
    m_Jump = m_Jumping = m_PreviouslyGrounded = Finish = false;
    Sliding = MoveToStarted = false;
    SlidingTimer = 0;
    // A full charge: the super sprint is available at once.
    SprintTimer = SprintDuration;
    lastJumpTime = engine::Time::CurrentTime();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_FirstPersonController, "vx_FirstPersonController", 0);
