#pragma once
// A launched projectile, on a pooled object: a timed grenade, an impact round, a toxic mine or a smoke grenade.
// The thrower's device flies the real one; every other device flies a copy (`isNetwork`) whose blast shows its
// effects only, except that the copy of an enemy's mine hurts the local player who walks into it.
//
//     grenade->SetUp(settings, weaponId, LocalName(), localActor);   // launched forward at settings.Speed
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/EnumNames.h"
#include "engine/files/TemplateRef.h"
#include "engine/math/Vector3.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/player/vx_OnDamageInfo.h"
#include "game/weapons/vx_BulletSettings.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class InteractibleItem;
class MatchReferences;
class vx_ItemManager;

enum class ProjectileType : std::int32_t { Timed = 0, Impact = 1, Mine = 2, Smoke = 3 };

constexpr std::array<std::pair<ProjectileType, std::string_view>, 4> EnumNames(ProjectileType) {
    return {{{ProjectileType::Timed, "Timed"},
             {ProjectileType::Impact, "Impact"},
             {ProjectileType::Mine, "Mine"},
             {ProjectileType::Smoke, "Smoke"}}};
}

class vx_Grenade : public vx_NetworkHelper {
public:
    // A stuck mine hurts whoever steps in, every this many seconds.
    static constexpr std::int32_t kMineInterval = 3;

    ProjectileType m_Type = ProjectileType::Timed;
    bool StartTimerWhenHit = false;
    bool AreaDamage = false;
    std::int32_t TimeToExplode = 10;
    std::int32_t TimeToHide = 15;
    engine::TemplateRef explosion;
    engine::LayerMask m_HitMask;
    engine::Ref<engine::AudioSource> m_GrenadeSource;
    engine::Ref<engine::Collider> m_Col;
    engine::Ref<InteractibleItem> m_InteractItem;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<MatchReferences> m_MatchRef;

    std::string mName;
    std::int32_t UserID = 0;
    bool isNetwork = false;
    std::int32_t WeaponID = 0;
    float damage = 0;
    float speed = 75;
    engine::Vector3 velocity;
    bool AIFrom = false;
    std::int32_t AIViewID = 0;
    vx_OnDamageInfo cacheInformation;
    Team AITeam = Team::None;

    template <class V>
    void Fields(V& v) {
        v("m_Type", m_Type);
        v("StartTimerWhenHit", StartTimerWhenHit);
        v("AreaDamage", AreaDamage);
        v("TimeToExplode", TimeToExplode);
        v("TimeToHide", TimeToHide);
        v("explosion", explosion);
        v("m_HitMask", m_HitMask);
        v("m_GrenadeSource", m_GrenadeSource);
        v("m_Col", m_Col);
        v("m_InteractItem", m_InteractItem);
        v("rigid", rigid);
        v("m_MatchRef", m_MatchRef);
    }
    template <class M>
    static void Methods(M& m) {
        m("DetonateCounter", &vx_Grenade::DetonateCounter);
        m("RemoveTimer", &vx_Grenade::RemoveTimer);
        m("OnPickUp", &vx_Grenade::OnPickUp);
        m("OnHit", &vx_Grenade::OnHit);
        m("Reset", &vx_Grenade::Reset);
    }

    void SetUp(const vx_BulletSettings& s, std::int32_t weaponId, const std::string& owner, std::int32_t ownerActor);
    void AISetUp(std::int32_t viewId, Team team);
    void Explode(engine::Vector3 position);
    // Back to its ring, out of the registry; a mine's removal is announced to the other devices.
    void Remove();
    // A copy removed because its owner's device removed the real one: back to its ring, nothing announced.
    void NetRemove();
    void OnPickUp();
    void OnHit();
    void Reset();
    void OnLocalPlayerSpawn();
    bool IsInLayerMask(const engine::GameObject& object) const;
    // A mine that has stuck to a surface.
    bool IsStuck() const;

    engine::Routine DetonateCounter();
    engine::Routine RemoveTimer();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    MatchReferences* Hub() const;
    vx_ItemManager* Items() const;
    void ReturnToPool();
    void LeaveRegistry();
};

}  // namespace game
