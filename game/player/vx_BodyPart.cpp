/*
 * Turns a hit on one box into a damage record and hands it to the damage manager of the body's
 * player, reached through Instancer and m_Sync. A break in that chain drops the hit.
 */
#include "game/player/vx_BodyPart.h"

#include "engine/core/Registration.h"
#include "engine/tools/Random.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

namespace game {

vx_PlayerSync* vx_BodyPart::Player() const {
    return Instancer ? Instancer->m_Sync.Get() : nullptr;
}

void vx_BodyPart::GetDamage(float t_damage, const std::string& t_from, const std::string& t_weapon,
                            engine::Vector3 t_direction) {
    GetDamage(t_damage, t_from, t_weapon, t_direction, vx_PlayerDamageManager::RollInstaKill());
}

void vx_BodyPart::GetDamage(float t_damage, const std::string& t_from, const std::string& t_weapon,
                            engine::Vector3 t_direction, bool instaKill) {
    vx_PlayerSync* player = Player();
    if (!player || !player->PDM) {
        return;
    }
    // The record is a reused member, so it is cleared first and nothing of an earlier hit
    // survives.
    e = vx_OnDamageInfo{};
    e.mDamage = t_damage;
    e.mFrom = t_from;
    e.mWeapon = t_weapon;
    e.mDirection = t_direction;
    e.mHeatShot = TakeHeatShot;
    e.InstaKill = instaKill;
    // The leg flag travels beside the record, not in it.
    player->PDM->GetDamage(e, isLeg);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_BodyPart, "vx_BodyPart", 0);
