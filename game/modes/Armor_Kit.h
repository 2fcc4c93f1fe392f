#pragma once
// The armour kit an operator drops: spawned on every client through the item registry, it gives each player who
// picks it up one charge of armour. The charges left and whether the local player may still take one are this
// client's own. Outside the round modes it goes back to its pool after 25 s; in them at the round reset.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/vx_NetworkHelper.h"

namespace game {

class InteractibleItem;
class MatchReferences;
class vx_Hud;

class Armor_Kit : public vx_NetworkHelper {
public:
    static constexpr float kLifeTime = 25;
    static constexpr std::int32_t kCharges = 5;

    std::int32_t ArmorPoint = 25;
    std::int32_t ArmorCount = kCharges;
    engine::Ref<vx_Hud> m_Icon;
    engine::Ref<InteractibleItem> m_InteractItem;
    engine::Ref<MatchReferences> m_MatchRef;

    template <class V>
    void Fields(V& v) {
        v("ArmorPoint", ArmorPoint);
        v("ArmorCount", ArmorCount);
        v("m_Icon", m_Icon);
        v("m_InteractItem", m_InteractItem);
        v("m_MatchRef", m_MatchRef);
    }
    template <class M>
    static void Methods(M& m) {
        m("OnPickUp", &Armor_Kit::OnPickUp);
        m("OnHit", &Armor_Kit::OnHit);
        m("OnReset", &Armor_Kit::OnReset);
    }

    void OnPickUp();
    void OnHit();
    // Five charges again, pickable again, back to the pool.
    void OnReset();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine RemoveCountDown();
    void Restore();

    bool m_Returning = false;
};

}  // namespace game
