/*
 * Carries a takedown from its start to its kill and end, and switches the left hand's inverse
 * kinematics off. SetTakeDownInfo stores the victim and the damage record, OnTakeDownKill hands
 * that record to the victim's damage manager, and OnTakeDownEnd releases the attacker and forgets
 * the victim. A victim still held in m_Sync therefore marks a takedown that has not ended.
 */
#include "game/player/vx_HeatLookAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

ENGINE_REGISTER_COMPONENT(game::vx_HeatLookAnimator, "vx_HeatLookAnimator", 0);

namespace game {

vx_PlayerSync* vx_HeatLookAnimator::Owner() const {
    return Instance ? Instance->m_Sync.Get() : nullptr;
}

void vx_HeatLookAnimator::SetTakeDownInfo(const std::string& attacker, const std::string& weapon,
                                          vx_PlayerSync* victim) {
    m_Sync = victim;
    // Starts from an empty record so nothing of an earlier takedown carries over.
    m_Info = vx_OnDamageInfo{};
    m_Info.mDamage = kTakeDownDamage;
    m_Info.mFrom = attacker;
    m_Info.mWeapon = weapon;
    if (vx_PlayerSync* owner = Owner()) {
        // Holds the attacker's world position, not a unit vector.
        m_Info.mDirection = owner->GetTransform().Position();
    }
    m_Info.InstaKill = true;
}

void vx_HeatLookAnimator::OnTakeDownKill() {
    vx_PlayerSync* owner = Owner();
    if (!owner || !owner->isMine()) {
        return;
    }
    // If the victim has gone, the takedown ends at once.
    if (!m_Sync) {
        OnTakeDownEnd();
        return;
    }
    if (vx_PlayerDamageManager* victim = m_Sync->PDM.Get()) {
        victim->GetDamage(m_Info);
    }
}

void vx_HeatLookAnimator::OnTakeDownEnd() {
    vx_PlayerSync* owner = Owner();
    if (!owner || !owner->isMine()) {
        return;
    }
    owner->OnTakeDownAttacker(false, false);
    m_Sync = nullptr;
}

void vx_HeatLookAnimator::OnDisable() {
    // Covers a body disabled before the end event ran.
    if (m_Sync) {
        m_Sync->OnTakeDownAttacker(false, true);
        m_Sync = nullptr;
    }
}

void vx_HeatLookAnimator::OnAnimatorIK(int layer) {
    if (layer != 1 || !animator) {
        return;
    }
    // The grip of the player's network gun places the left hand; without one the hand is left to the animation.
    animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, 0);
    animator->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, 0);
}

}  // namespace game
