#pragma once
// A lingering damage zone (gas, fire), pooled: a remote charge leaves it behind. It hurts the local player inside
// it every second unless the player is the bomb's side or an operator immune to zones; on the bomb owner's client
// it also hurts the enemy bots inside. Each zone is its own source of repeating damage, so overlapping zones each
// tick and leaving one ends only its own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/player/vx_OnDamageInfo.h"

namespace game {

class InteractibleItem;
class MatchReferences;
class vx_AIShooterAgent;
class vx_PlayerDamageManager;

class vx_DamageArea : public vx_NetworkHelper {
public:
    // Operators whose kit shields them from every damage zone.
    static constexpr std::int32_t kImmuneOperators[] = {1, 8};
    static constexpr std::int32_t kTickSeconds = 1;

    std::int32_t Damage = 5;
    float LifeTime = 10;
    engine::Ref<InteractibleItem> m_InteractItem;
    engine::Ref<MatchReferences> m_MatchRef;

    bool isPlayerCaused = false;
    bool isNetwork = false;
    vx_OnDamageInfo cacheInformation;
    std::vector<engine::Ref<vx_PlayerDamageManager>> AllHitted;
    std::vector<engine::Ref<vx_AIShooterAgent>> AIHitted;

    template <class V>
    void Fields(V& v) {
        v("Damage", Damage);
        v("LifeTime", LifeTime);
        v("m_InteractItem", m_InteractItem);
        v("m_MatchRef", m_MatchRef);
    }
    template <class M>
    static void Methods(M& m) {
        m("Reset", &vx_DamageArea::Reset);
    }

    // The bomb's record, given before the zone is switched on: the owner's client passes its nickname and false.
    void SetInfo(const std::string& from, bool Network, const std::string& mName);
    void Reset();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    engine::Routine Life();
    MatchReferences* Hub() const;
    vx_PlayerDamageManager* LocalDamage() const;
    void ReturnToPool();
};

}  // namespace game
