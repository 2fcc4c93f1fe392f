#pragma once
// The one handle over a networked actor of the match: registries, spectators, weapons and the interface ask it
// for team, friend flag, health, weapon, head pitch, operator and cosmetics. It answers for a player through
// the player's network object and for a bot through the bot; an actor without either answers neutral values
// (no team, 0, none). A bot has no operator or cosmetics.
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class Transform;
}

namespace game {

class MatchReferences;
class vx_AIShooterAgent;
class vx_PlayerSync;

class PlayerManager : public vx_NetworkHelper {
public:
    bool IsAI = false;
    bool IsDrone = false;
    engine::Ref<engine::Transform> m_HeadTarget;
    engine::Ref<engine::net::NetworkViewComponent> m_View;
    engine::Ref<vx_PlayerSync> m_PlayerSync;
    engine::Ref<vx_AIShooterAgent> m_AI;

    template <class V>
    void Fields(V& v) {
        v("IsAI", IsAI);
        v("IsDrone", IsDrone);
        v("m_HeadTarget", m_HeadTarget);
        v("m_View", m_View);
        v("m_PlayerSync", m_PlayerSync);
        v("m_AI", m_AI);
    }

    Team RemoteTeam() const;
    bool IsFriend() const;
    std::int32_t UpperState() const;
    std::int32_t WeaponID() const;
    float HeadRot() const;
    float Health() const;
    std::int32_t OperatorID() const;
    std::int32_t EmblemID() const;
    std::int32_t KillSignID() const;
    std::int32_t BannerID() const;
    bool isGrounded() const;
    // Squared world speed of the body as its owner moves it; 0 without a body. A bot's: its squared local
    // velocity / 5.
    float GetVelocity() const;
    MatchReferences* m_MatchRef() const;
    // The body's centre point; the handle's own transform without one.
    engine::Transform& m_CenterPos() const;
    // Hides (true) or shows (false) the body (and a bot's weapon) for a first-person spectator.
    void OnSpectate(bool active);

private:
    std::int32_t Cosmetic(std::string_view key) const;
    // The bot behind the handle; null for a player or a drone.
    const vx_AIShooterAgent* Bot() const;
};

}  // namespace game
