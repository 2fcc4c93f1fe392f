#pragma once
// What a gun hands to the projectile, thrown grenade or placed charge it launches.
#include <string>

#include "engine/math/Vector3.h"

namespace game {

struct vx_BulletSettings {
    std::string WeaponName;  // the cause the kill feed shows
    float Damage = 0;
    engine::Vector3 Position;  // the shooter's position at launch
    float MaxSpread = 0;
    float Spread = 0;
    float Speed = 0;
    bool isNetwork = false;  // a copy built from another client's call: visual only
};

}  // namespace game
