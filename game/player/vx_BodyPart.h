#pragma once
// One hit box of a player's third-person body (a collider on the hit-box layer tagged "BodyPart"): guns, melee
// and projectiles hurt the player that owns the body through it. The head box takes headshots; leg hits pass
// any shield.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/player/vx_OnDamageInfo.h"

namespace game {

class ThirdPersonInstancer;
class vx_PlayerSync;

class vx_BodyPart : public engine::Component {
public:
    engine::Ref<ThirdPersonInstancer> Instancer;
    bool TakeHeatShot = false;
    bool isLeg = false;
    vx_OnDamageInfo e;

    template <class V>
    void Fields(V& v) {
        v("Instancer", Instancer);
        v("TakeHeatShot", TakeHeatShot);
        v("isLeg", isLeg);
    }

    // The player this box belongs to; null for a body without a player.
    vx_PlayerSync* Player() const;
    // A lethal hit of this call kills instead of knocking down one time in four...
    void GetDamage(float t_damage, const std::string& t_from, const std::string& t_weapon, engine::Vector3 t_direction);
    // ... or as `instaKill` says (a bot's shots always kill).
    void GetDamage(float t_damage, const std::string& t_from, const std::string& t_weapon, engine::Vector3 t_direction,
                   bool instaKill);
};

}  // namespace game
