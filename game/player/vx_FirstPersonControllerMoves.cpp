// The movement that needs a drawn weapon: running, the time-limited super sprint and its charge, the slide after
// a second of running, and the vault over a marked obstacle.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/core/MatchReferences.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/vx_RoomSettings.h"
#include "game/player/HeadManager.h"
#include "game/player/ParkourObjectInfo.h"
#include "game/player/PlayerOptions.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

namespace {
constexpr float kSlideTime = 0.7f;
// A floor under the player's own sensitivity setting: even at a setting of 0, the stick must pass
// 0.05 forward to run.
constexpr float kForwardDeadZone = 0.05f;
}  // namespace

// Looked up on first use and cached, hence the mutable field. While nothing is found the result is
// null and the search is repeated on the next call, so callers test for null.
vx_GunManager* vx_FirstPersonController::GunManager() const {
    if (!m_GunManager && PlayerSync) {
        m_GunManager = PlayerSync->GetGameObject().GetComponentInChildren<vx_GunManager>(true);
    }
    return m_GunManager.Get();
}

bool vx_FirstPersonController::CanSprint() const {
    const vx_PlayerDamageManager* pdm = DamageManager();
    if (pdm && pdm->IsStickyBombOn) {
        return false;
    }
    const vx_GunManager* guns = GunManager();
    const vx_Gun* gun = guns ? guns->GetCurrentWeapon() : nullptr;
    // A gun implies a gun manager, so the null test on gun also covers the call on guns.
    if (!gun || guns->IsLeaning() || CarriesHostage()) {
        return false;
    }
    if (gun->IsFullBodyShield || gun->isAimed || gun->isFiring || gun->isReloading) {
        return false;
    }
    return State != PlayerState::Knocked && State != PlayerState::Proning;
}

bool vx_FirstPersonController::CarriesHostage() const {
    const MatchReferences* hub = PlayerSync ? PlayerSync->m_MatchRef.Get() : nullptr;
    const vx_RoomSettings* rules = hub ? hub->RoomSettings.Get() : nullptr;
    const relay::RelayClient* client = Client(GetWorld());
    return rules && client && rules->m_GameMode == GameMode::HR && rules->HostageManager &&
           rules->HostageManager->CarrierActorNumber != -1 &&
           rules->HostageManager->CarrierActorNumber == client->LocalActor();
}

// Types 0 and 3 compare the forward stick with a sensitivity setting, type 1 needs the touch hub's
// RunDown flag, and other values never allow the super sprint. Ordinary running does not depend on
// this.
bool vx_FirstPersonController::SprintTypeAllows() const {
    switch (PlayerOptions::CurrentSprintType()) {
        case 0:
            return vertical > PlayerOptions::RunSensitivity();
        case 1: {
            const vx_TouchHelper* hub = vx_TouchHelper::Instance();
            return hub && hub->RunDown;
        }
        case 3:
            return vertical > PlayerOptions::SprintSensitivity();
        default:
            return false;
    }
}

// Picks the state from the stick. Crouching, knocked, prone and jumping are left alone, as they
// end through their own events and not through the stick.
void vx_FirstPersonController::StateStep() {
    const bool keepsState = State == PlayerState::Crouching || State == PlayerState::Knocked ||
                            State == PlayerState::Proning || State == PlayerState::Jumping;
    if (m_Input.Magnitude() > 0) {
        if (!keepsState) {
            // The super sprint is tested before running, because a stick that allows it usually
            // satisfies the running test too.
            if (vertical > kForwardDeadZone && CanSuperSprint() && SprintTypeAllows()) {
                State = PlayerState::Sprinting;
            } else if (vertical > PlayerOptions::RunSensitivity() && vertical > kForwardDeadZone && CanSprint()) {
                State = PlayerState::Running;
            } else {
                // Only the forward axis counts here: a purely sideways stick moves the body but
                // gives Idle.
                State = vertical != 0 ? PlayerState::Walking : PlayerState::Idle;
            }
        }
    } else if (isGrounded() && !keepsState) {
        State = PlayerState::Idle;
    }
    SprintStep();
    // Must follow SprintStep, which finds the start and end of a sprint by comparing the two
    // states.
    previousState = State;
}

void vx_FirstPersonController::SprintStep() {
    if (State == PlayerState::Sprinting) {
        if (previousState != PlayerState::Sprinting) {
            // Started only on entering the sprint; a restart on each frame would never let the
            // wait run out.
            StopCoroutine("SuperSprintCoroutine");
            StartCoroutine("SuperSprintCoroutine");
        }
    } else if (previousState == PlayerState::Sprinting) {
        // Ending the sprint early cancels the wait, so the charge is not emptied. RunDown is
        // cleared as well, so the button has to set it again for the next sprint.
        StopCoroutine("SuperSprintCoroutine");
        if (vx_TouchHelper* hub = vx_TouchHelper::Instance()) {
            hub->RunDown = false;
        }
    }
    const bool moving = State == PlayerState::Running || State == PlayerState::Sprinting;
    // The charge grows by real seconds outside running, sprinting and sliding; once emptied, it
    // needs SprintDuration, 4 by default, to allow another sprint.
    if (!moving && State != PlayerState::Sliding) {
        SprintTimer += engine::Time::DeltaTime();
    }
    const bool wasMoving = previousState == PlayerState::Running || previousState == PlayerState::Sprinting;
    if (!Sliding && moving) {
        // Running and sprinting both add up: 0.6 s of one and 0.4 s of the other reach 1, where a
        // crouch click becomes a slide. Stopping drops the timer back to 0.
        SlidingTimer = std::min(1.f, SlidingTimer + engine::Time::DeltaTime());
    } else if (wasMoving) {
        SlidingTimer = 0;
    }
}

// Emptying the charge makes CanSuperSprint false, so the next StateStep falls back to running or
// walking.
engine::Routine vx_FirstPersonController::SuperSprintCoroutine() {
    co_await engine::WaitForSeconds(SprintDuration);
    SprintTimer = 0;
}

// In the air the speed of the take-off is kept. On the ground the first match sets the speed, then
// a slide and finally a knock-down override it, so the last one wins.
void vx_FirstPersonController::SpeedStep() {
    if (!isGrounded()) {
        return;
    }
    const vx_GunManager* guns = GunManager();
    const vx_Gun* gun = guns ? guns->GetCurrentWeapon() : nullptr;
    // Running and sprinting are approached gradually: at 60 frames per second the blend is about
    // 0.067, so going from 4 toward 6 gives about 4.13 after one frame. The other speeds apply at
    // once.
    const float blend = 4 * engine::Time::DeltaTime();
    if (Proning) {
        SetSpeed(m_ProneSpeed);
    } else if (Crouching || (gun && gun->isAimed)) {
        SetSpeed(m_CrouchSpeed);
    } else if (State == PlayerState::Running) {
        SetSpeed(engine::Mathf::Lerp(speed(), m_RunSpeed, blend));
    } else if (State == PlayerState::Sprinting) {
        SetSpeed(engine::Mathf::Lerp(speed(), m_SprintSpeed, blend));
    } else {
        SetSpeed(Walkspeed());
    }
    if (Sliding) {
        State = PlayerState::Sliding;
        SetSpeed(m_MaxSlidingSpeed);
    }
    if (IsKnockedDown()) {
        State = PlayerState::Knocked;
        SetSpeed(m_KnockedSpeed);
    }
}

// Holds the crouch shape for the length of the slide and then stands the player up. The motion
// itself comes from the Sliding flag, which FixedUpdate reads for the direction and SpeedStep for
// the speed.
engine::Routine vx_FirstPersonController::SlideRoutine() {
    Sliding = true;
    Crouching = true;
    StanceChange();
    co_await engine::WaitForSeconds(kSlideTime);
    SlidingTimer = 0;
    Sliding = false;
    Crouching = false;
    StanceChange();
}

void vx_FirstPersonController::SetWeaponWeight(const vx_Gun& gun) {
    WeaponWeight = gun.Info.Weight;
    if (gun.IsFullBodyShield) {
        Crouching = true;
        Proning = false;
        StanceChange();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Vault

void vx_FirstPersonController::CheckInteractTrigger() {
    if (!isGrounded() || Sliding || State == PlayerState::Sliding || IsKnockedDown() || MoveToStarted) {
        return;
    }
    engine::Transform& body = Character();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(body.Position(), body.Forward(), hit, interactionDistance, HitMask)) {
        return;
    }
    if (State != PlayerState::Running && State != PlayerState::Sprinting) {
        return;
    }
    const ParkourObjectInfo* obstacle = hit.GetGameObject().GetComponent<ParkourObjectInfo>();
    if (obstacle && obstacle->CanVault()) {
        // Stored before the routine starts, since VaultRoutine works out its exit from EndPos.
        EndPos = obstacle->endPosition;
        StartCoroutine(VaultRoutine(obstacle->GetTransform().Forward(), obstacle->speed));
    }
    // Reached on every hit while running or sprinting, whether or not the obstacle can be vaulted.
    if (vx_GunManager* guns = GunManager(); guns && guns->HeadAnim) {
        guns->HeadAnim->OnDisableLean();
    }
}

engine::Routine vx_FirstPersonController::VaultRoutine(engine::Vector3 obstacleForward, float rate) {
    // Set first: it stops Update and FixedUpdate from moving the body, and CheckInteractTrigger
    // from starting a second vault.
    MoveToStarted = true;
    State = PlayerState::Vaulting;
    vx_GunManager* guns = GunManager();
    if (guns && guns->HeadAnim) {
        guns->HeadAnim->ClimbEffect();
    }
    if (guns) {
        guns->OnParkour(true);
    }
    engine::Transform& body = Character();
    const engine::Vector3 start = body.Position();
    // EndPos is an offset, not a world position: z goes along the obstacle's forward, y goes up,
    // and x is not used. With y = 1 and z = 3 the player ends 3 units along and 1 higher.
    const engine::Vector3 exit = start + obstacleForward * EndPos.z + body.Up() * EndPos.y;
    for (float t = 0; t < 1;) {
        // The rate is the inverse of the duration, so 2 takes half a second; it must be above zero
        // for the loop to end. The cap at 1 makes the last step land exactly on the exit.
        t = std::min(1.f, t + engine::Time::DeltaTime() * rate);
        body.SetPosition(engine::Vector3::Lerp(start, exit, t));
        co_await engine::NextFrame();
    }
    State = PlayerState::Idle;
    if (guns) {
        guns->OnParkour(false);
    }
    // Cleared last, so normal movement resumes only after the state and the guns are back.
    MoveToStarted = false;
}

}  // namespace game
