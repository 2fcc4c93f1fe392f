/*
 * Follows one finger from press to release and turns it into a stance or weapon request. For the
 * stance button, PressingTime links the timer routine and the release: whichever comes first, the
 * hold time or the release, decides between prone and crouch. The weapon button waits for the
 * release and compares the two positions.
 */
#include "game/player/PlayerActionButton.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/player/PlayerOptions.h"
#include "game/player/vx_TouchHelper.h"

namespace game {

void PlayerActionButton::OnPointerDown(engine::PointerEventData& data) {
    // A second finger is ignored until the first lifts, and OnPointerUp ignores its release too.
    if (m_PointerID != kNoPointer) {
        return;
    }
    m_DownPos = {data.position.x, data.position.y, 0};
    m_PointerID = data.pointerId;
    if (m_Type == ActionType::Crouching) {
        PressingTime = 0;
        StopCoroutine("OnStateChangeTimer");
        StartCoroutine("OnStateChangeTimer");
    }
}

void PlayerActionButton::OnPointerUp(engine::PointerEventData& data) {
    if (data.pointerId != m_PointerID) {
        return;
    }
    PointerUpPos = {data.position.x, data.position.y, 0};
    m_PointerID = kNoPointer;
    if (m_Type == ActionType::Weapon) {
        OnWeaponRelease();
    } else if (PressingTime < kProneHoldTime) {
        // Below the hold time prone has not been asked for yet, so the timer must stop before it
        // does. From 0.2 s on the routine has made its request, and the release adds nothing.
        StopCoroutine("OnStateChangeTimer");
        if (vx_TouchHelper* hub = vx_TouchHelper::Instance()) {
            hub->OnCrouchClicked(false);
        }
    }
}

engine::Routine PlayerActionButton::OnStateChangeTimer() {
    while (PressingTime < kProneHoldTime) {
        co_await engine::NextFrame();
        PressingTime += engine::Time::DeltaTime();
    }
    if (m_PointerID != kNoPointer) {
        if (vx_TouchHelper* hub = vx_TouchHelper::Instance()) {
            hub->OnCrouchClicked(true);
        }
    }
}

void PlayerActionButton::OnWeaponRelease() {
    MatchReferences* hub = MatchReferences::Instance();
    if (!hub || !hub->m_Manager || !hub->m_Manager->OurPlayer) {
        return;
    }
    // Lengths are compared squared: a swipe of 60 by 40 pixels gives 5200 and switches, while 50
    // by 50 gives exactly 5000 and does not.
    if ((PointerUpPos - m_DownPos).SqrMagnitude() > kSwitchSwipeSqr || PlayerOptions::IsSeparateReload()) {
        vx_TouchHelper::OnSwitchWeapon()();
    } else if (vx_TouchHelper* hub = vx_TouchHelper::Instance()) {
        hub->OnInteractWeapon(2);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::PlayerActionButton, "PlayerActionButton", 0);
