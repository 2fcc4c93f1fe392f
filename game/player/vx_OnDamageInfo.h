#pragma once
// The damage record handed to players, bots and drones by whoever deals the damage.
#include <string>

#include "engine/math/Vector3.h"

namespace game {

struct vx_OnDamageInfo {
    float mDamage = 10;          // sent truncated toward zero
    std::string mFrom;           // the attacker: a player's nickname or a bot's name
    std::string mWeapon;         // a weapon name, or the cause: "Fall", "Bleeding"
    engine::Vector3 mDirection;  // the world position the damage comes from
    bool mHeatShot = false;      // a headshot
    bool InstaKill = false;      // a lethal hit kills instead of knocking down
};

}  // namespace game
