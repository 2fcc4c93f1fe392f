/*
 * Keeps the hostage's health, bleeding and animation, and holds it to its carrier. Hits and bleed
 * ticks both end in ApplyDamage, which records who is responsible before the master hands zero
 * health to the manager. The manager's m_Carrier decides in Update whether the hostage follows a
 * player. Reset builds on Stop and also restores status and pose.
 */
#include "game/modes/vx_Hostage.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/core/CustomCulling.h"
#include "game/hud/vx_Hud.h"
#include "game/hud/vx_UCrosshair.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/HostageRescueManager.h"
#include "game/modes/MatchAccess.h"
#include "game/player/vx_PlayerSettings.h"
#include "game/player/vx_PlayerSync.h"

namespace game {

void vx_Hostage::ApplyDamage(float damage, const std::string& from) {
    if (m_Status == HostageState::Dead) {
        return;
    }
    m_Killer = from;
    // Health is not clamped: 10 less a bleed of 15 leaves -5, hence the tests for <= 0. While it
    // stays there, further damage calls the manager again until the status is Dead or health is
    // restored.
    HostageHealth -= damage;
    if (from == LocalName()) {
        if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
            crosshair->OnHit(HostageHealth <= 0);
        }
        modes::Score("Friendly Fire", -5);
    }
    if (HostageHealth <= 0 && Manager && modes::IsMasterClient()) {
        Manager->OnZeroHealth();
    }
}

void vx_Hostage::StartBleeding() {
    // Cancelling first keeps a second start from running two timers. The first tick comes after 3
    // seconds; from full health, 15 a tick passes zero on the seventh, after 21 seconds. The
    // string must match the name registered in Methods.
    CancelInvoke("Bleeding");
    InvokeRepeating("Bleeding", kBleedSeconds, kBleedSeconds);
}

void vx_Hostage::StopBleeding() {
    CancelInvoke("Bleeding");
}

void vx_Hostage::Bleeding() {
    // Passes the recorded name back in, so bleeding keeps the same player responsible.
    ApplyDamage(kBleedDamage, m_Killer);
}

void vx_Hostage::Stop() {
    StopBleeding();
    IsBusy = false;
    HostageHealth = kFullHealth;
    m_Killer.clear();
}

void vx_Hostage::Reset() {
    Stop();
    m_Status = HostageState::Dropped;
    SetAnimState(0);
    if (m_Anim) {
        m_Anim->SetFloat("Horizontal", 0);
        m_Anim->SetFloat("Vertical", 0);
    }
    vertical = 0;
    // Taken from the present position, so a move made before Reset does not count as speed in the
    // next Update.
    lastPosition = GetTransform().Position();
}

void vx_Hostage::SetAnimState(std::int32_t state) {
    if (m_Anim) {
        m_Anim->SetInteger("State", state);
    }
}

void vx_Hostage::Update() {
    // Carried: held at the carrier's carry anchor.
    vx_PlayerSync* carrier = Manager ? Manager->m_Carrier.Get() : nullptr;
    // The hostage is moved before the speed is measured, so the walk animation follows the
    // carrier's movement in the same frame.
    if (carrier && carrier->m_Setting && carrier->m_Setting->FlagPosition) {
        const engine::Transform& anchor = *carrier->m_Setting->FlagPosition;
        GetTransform().SetPositionAndRotation(anchor.Position(), anchor.Rotation());
    }
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 position = GetTransform().Position();
    // A frame without elapsed time would divide by zero; it keeps the last velocity.
    if (dt > 0) {
        velocity = (position - lastPosition) / dt;
        const float forward = engine::Vector3::Dot(velocity, GetTransform().Forward());
        // Smooths the forward speed: at dt 0.02 it closes a fifth of the gap, so from 0 towards 5
        // it moves to 1.
        vertical = engine::Mathf::Lerp(vertical, forward, dt * 10);
    }
    lastPosition = position;
    if (carrier && m_Anim) {
        m_Anim->SetFloat("Vertical", vertical);
    }
}

void vx_Hostage::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player") && Manager) {
        Manager->OnEnterZone(true);
    }
}

void vx_Hostage::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player") && Manager) {
        Manager->OnEnterZone(false);
    }
}

void HostageBodyPart::OnHit(float damage) {
    if (!m_Manager || m_Manager->State() == HostageState::Dead) {
        return;
    }
    // A head hit replaces the weapon's damage with 100, which equals full health.
    m_Manager->OnApplyDamage(IsHead ? 100.f : damage);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_Hostage, "vx_Hostage", 0);
ENGINE_REGISTER_COMPONENT(game::HostageBodyPart, "HostageBodyPart", 0);
