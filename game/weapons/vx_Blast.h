#pragma once
// An explosion, on a pooled object: radial damage (Normal), a camera shake only (Shake) or a blinding flash
// (Flash). Every device that sees it shakes, rings and dirties the local
// player's view; only the device that owns it deals damage or pings (a copy is `isNetwork`). It deals its effect
// 0.1 s after it is switched on and returns to its ring after `DisappearIn`.
//
//     pools->SpawnExplosionPool("Blast_Normal", position, rotation, [&](vx_Blast& b) { b.SetUp("Frag", 100, false); });
//
// Each use starts from the values authored on its template: what the last user set does not carry over.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/EnumNames.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class Transform;
}

namespace game {

class MatchReferences;
class PlayerManager;
class vx_GameManager;

enum class ExplosionType : std::int32_t { Normal = 0, Shake = 1, Flash = 2 };

constexpr std::array<std::pair<ExplosionType, std::string_view>, 3> EnumNames(ExplosionType) {
    return {{{ExplosionType::Normal, "Normal"}, {ExplosionType::Shake, "Shake"}, {ExplosionType::Flash, "Flash"}}};
}

class vx_Blast : public vx_NetworkHelper {
public:
    // A flash blinds only a viewer who faces it within this angle.
    static constexpr float kFlashViewAngle = 50;

    ExplosionType m_Type = ExplosionType::Normal;
    float explosionDamage = 50;  // at the centre; a flash's strength
    float explosionRadius = 50;
    float ShakeRadius = 50;
    float DisappearIn = 3;
    bool DoubleDamage = false;
    engine::LayerMask FlashCheckLayer;
    engine::Ref<MatchReferences> m_MatchRef;

    std::string WeaponName;
    bool isNetwork = false;
    bool isFromBot = false;
    std::int32_t AIViewID = 0;
    Team AITeam = Team::None;
    bool NoCover = false;
    std::vector<PlayerManager*> PlayersInRange;

    template <class V>
    void Fields(V& v) {
        v("m_Type", m_Type);
        v("explosionDamage", explosionDamage);
        v("explosionRadius", explosionRadius);
        v("ShakeRadius", ShakeRadius);
        v("DisappearIn", DisappearIn);
        v("DoubleDamage", DoubleDamage);
        v("FlashCheckLayer", FlashCheckLayer);
        v("m_MatchRef", m_MatchRef);
    }
    template <class M>
    static void Methods(M& m) {
        m("DoEffect", &vx_Blast::DoEffect);
    }

    void SetUp(const std::string& name, float damage, bool remote);
    void AISetUp(std::int32_t viewId, Team team);

    void DoEffect();
    void ApplyShake();
    void DoDamage();
    void DoFlashBang();
    bool CanSeeFlash();
    // explosionDamage x (radius - distance) / radius, truncated, within [0, explosionDamage].
    std::int32_t CalculatePlayerDamage(const engine::Transform& target) const;
    std::int32_t FalloffAt(float distance) const;
    void GetPlayersInRange();
    bool isMyInRange();

private:
    struct Authored {
        float explosionDamage = 50;
        std::string WeaponName;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Init();

    vx_GameManager* m_Manager();
    // The local player's actor handle and its object; null without a local player.
    PlayerManager* LocalActor();
    engine::GameObject* LocalObject();
    // Nothing stands between the blast and the point, or the first thing hit belongs to `target`.
    bool ClearLine(engine::Vector3 point, const engine::GameObject& target, float length, engine::LayerMask mask) const;
    float Multiplier() const { return DoubleDamage ? 2.f : 1.f; }

    Authored m_Authored;
};

}  // namespace game
