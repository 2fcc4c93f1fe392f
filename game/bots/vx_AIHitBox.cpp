/*
 * Passes a hit on one collider to the bot that wears the body at that moment; once the body has
 * lost its bot, as after a death, hits on it do nothing.
 */
#include "game/bots/vx_AIHitBox.h"

#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "game/bots/vx_AIAnimation.h"
#include "game/bots/vx_AIShooterAgent.h"

namespace game {

void vx_AIHitBox::DoDamage(std::int32_t damage, const std::string& wn, engine::Vector3 direction, std::int32_t viewID,
                           bool fromBot, Team team) {
    vx_AIShooterAgent* bot = AIAnim ? AIAnim->AI.Get() : nullptr;
    if (!bot) {
        return;
    }
    bot->DoDamage(isHead ? kHeadDamage : damage, wn, direction, viewID, fromBot, team);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_AIHitBox, "vx_AIHitBox", 0);
