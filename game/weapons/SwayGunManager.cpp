/*
 * Moves the weapon mount with look input, leaning and recoil. Each frame Update eases the position
 * and rotation toward targets built from input and lean. A kick runs as a coroutine that turns the
 * same rotation toward a recoil target, so while it runs both write the rotation and afterwards
 * Update alone brings it back.
 */
#include "game/weapons/SwayGunManager.h"

#include <algorithm>

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tools/Random.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/player/HeadManager.h"
#include "game/player/MobileInputManager.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

void SwayGunManager::Awake() {
    // The authored rest position, which sway offsets are added to.
    def = GetTransform().LocalPosition();
}

void SwayGunManager::WeaponKick(float KickBack, float KickSide) {
    m_TargetRot = {-KickBack, engine::Random::Range(-KickSide, KickSide), 0};
    // Stopping the earlier kick first keeps rapid fire from stacking coroutines; the new one
    // starts from the rotation reached so far.
    StopCoroutine("SmoothKick");
    StartCoroutine("SmoothKick");
}

engine::Routine SwayGunManager::SmoothKick() {
    CurrentTime = engine::Time::CurrentTime();
    EndTime = CurrentTime + KickTime;
    // The weight grows from 0 toward 1: with a KickTime of 0.2 it is 0.25 after 0.05 seconds. The
    // KickTime test rules out a division by zero.
    while (engine::Time::CurrentTime() < EndTime && KickTime > 0) {
        CurrentTime = engine::Time::CurrentTime();
        GetTransform().SetLocalRotation(engine::Quaternion::Slerp(GetTransform().LocalRotation(),
                                                                  engine::Quaternion::Euler(m_TargetRot),
                                                                  1 - (EndTime - CurrentTime) / KickTime));
        co_await engine::NextFrame();
    }
}

void SwayGunManager::Update() {
    if (!vx_UtilityHelper::GetCursorState()) {
        return;
    }
    // The drawn gun's aim, as it changes.
    isAimed = GManager && GManager->CurrentGun && GManager->CurrentGun->isAimed;
    MobileInputManager* input = MobileInputManager::Instance();
    // Without an input manager the sway is zero, so the weapon settles at def.
    const engine::Vector2 d = input ? input->GetInput(SwayAmount()) : engine::Vector2{};
    // The offset runs against the look movement and is limited per axis, so a fast swipe cannot
    // throw the weapon off screen.
    m_FactorXY = {std::clamp(-d.x, -maxAmount, maxAmount), std::clamp(-d.y, -maxAmount, maxAmount)};
    m_FinalPos = def + engine::Vector3{m_FactorXY.x, m_FactorXY.y, 0};
    const engine::Quaternion current = GetTransform().LocalRotation();
    m_FinalRot.x = current.x;
    m_FinalRot.y = current.y - (isAimed || !input ? 0 : input->Horizontal() * HoriMovementValue);
    const HeadManager* head = GManager ? GManager->HeadAnim.Get() : nullptr;
    // Left wins if both lean flags are set.
    m_FinalRot.z = head && head->LeaningLeft ? kLeanRoll : head && head->LeaningRight ? -kLeanRoll : 0;
    const float dt = engine::Time::DeltaTime();
    // Covers a share of the remaining distance: a frame of 0.02 seconds with smooth at 5 closes a
    // tenth of it.
    GetTransform().SetLocalPosition(engine::Vector3::Lerp(GetTransform().LocalPosition(), m_FinalPos, dt * smooth));
    GetTransform().SetLocalRotation(
        engine::Quaternion::Slerp(current, engine::Quaternion::Euler(m_FinalRot), dt * m_ReturnSpeed));
}

void SwayGunManager::Reset() {
    // Comes first, because a running kick would write the rotation again on its next step.
    StopAllCoroutines();
    GetTransform().SetLocalPosition(engine::Vector3::zero);
    GetTransform().SetLocalRotation(engine::Quaternion::identity);
    m_TargetRot = engine::Vector3::zero;
    isAimed = false;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::SwayGunManager, "SwayGunManager", 0);
