#pragma once
// One hit box of a bot's body (a collider on the hit-box layer tagged "AI"): a player's bullet or another bot's
// shot hurts the bot that wears the body through it. The head box takes 100 whatever the weapon.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/Team.h"

namespace engine {
class Collider;
}

namespace game {

class vx_AIAnimation;

class vx_AIHitBox : public engine::Component {
public:
    static constexpr std::int32_t kHeadDamage = 100;

    engine::Ref<vx_AIAnimation> AIAnim;
    engine::Ref<engine::Collider> m_Collider;
    bool isHead = false;

    template <class V>
    void Fields(V& v) {
        v("AIAnim", AIAnim);
        v("m_Collider", m_Collider);
        v("isHead", isHead);
    }

    // Sends the hit to every client, unless the body has no bot, the bot is dead or `team` is the bot's.
    void DoDamage(std::int32_t damage, const std::string& wn, engine::Vector3 direction, std::int32_t viewID,
                  bool fromBot, Team team);
};

}  // namespace game
