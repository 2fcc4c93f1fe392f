#pragma once
// Base of every networked or match component: owner and connection tests, team and game-mode lookups and the
// room's player lists, all read from the world's relay client.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetworkBehaviour.h"
#include "game/core/GameMode.h"
#include "game/core/Team.h"
#include "relay/client/RelayClient.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace engine::net {
class NetworkViewComponent;
}

namespace game {

class vx_NetworkHelper : public engine::net::NetworkBehaviour {
public:
    // The world's relay client; null when the world has no network.
    static relay::RelayClient* Client(const engine::World& world);
    // The relay client of World::Current(); null without a network.
    static relay::RelayClient* Client();

    // The local player's "Team" text; empty when absent.
    std::string myTeam() const;
    // This object's view belongs to the local client.
    bool isMine() const { return IsMine(); }
    static bool isConnected();
    // Connected and inside a room.
    static bool isRoomReady();

    // The player's "Team" text; empty for no player, no connection or no key.
    static std::string GetTeam(const relay::Player* player);
    // "Recon" and "Delta" give their team, any other text or none All; None for no player or no connection.
    static Team GetTeamEnum(const relay::Player* player);
    // The room's mode, read from "GameMode" the first time it names a mode and kept; TDM outside a room.
    GameMode GetGameMode();
    // The local nickname; "None" without a local player or a connection.
    static std::string LocalName();

    // The room's players in list order. Built afresh on every call: a cached list would keep a player who
    // left when another joined in the meantime.
    static std::vector<const relay::Player*> AllPlayerList();
    // The players whose "Team" text is exactly "Delta" or "Recon"; any other name gives none.
    static std::vector<const relay::Player*> GetPlayersInTeam(std::string_view teamName);

    static engine::net::NetworkViewComponent* FindPlayerView(std::int32_t viewId);
    static engine::GameObject* FindPlayerRoot(std::int32_t viewId);

protected:
    GameMode mGameMode = GameMode::TDM;
    bool GameModeDownloaded = false;
};

}  // namespace game
