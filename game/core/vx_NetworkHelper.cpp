/*
 * Answers questions about the relay client, the local player and the room. The lookups start at
 * one of the two Client overloads and treat a null client as an ordinary case, giving an empty,
 * default or null result. The static lookups without a world argument use the current world, while
 * myTeam and GetGameMode use the component's own. The game mode is cached in each component; the
 * other answers are read afresh on every call.
 */
#include "game/core/vx_NetworkHelper.h"

#include "engine/core/World.h"
#include "engine/files/EnumNames.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/core/PropertiesKeys.h"

namespace game {

namespace {

std::string TeamText(const relay::Player& player) {
    auto it = player.props.find(PropertiesKeys::TeamKey);
    // A "Team" property that is missing and one that is not a string both read as empty text.
    const std::string* text = it == player.props.end() ? nullptr : it->second.As<std::string>();
    return text ? *text : std::string();
}

}  // namespace

relay::RelayClient* vx_NetworkHelper::Client(const engine::World& world) {
    engine::net::Network* network = engine::net::Network::Of(world);
    return network ? &network->Relay() : nullptr;
}

relay::RelayClient* vx_NetworkHelper::Client() {
    // Static callers may run with no current world at all, hence CurrentOrNull and the null
    // result.
    engine::World* world = engine::World::CurrentOrNull();
    return world ? Client(*world) : nullptr;
}

std::string vx_NetworkHelper::myTeam() const {
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* local = client ? client->LocalPlayer() : nullptr;
    return local ? TeamText(*local) : std::string();
}

bool vx_NetworkHelper::isConnected() {
    relay::RelayClient* client = Client();
    return client && client->IsConnected();
}

bool vx_NetworkHelper::isRoomReady() {
    relay::RelayClient* client = Client();
    return client && client->IsConnected() && client->InRoom();
}

std::string vx_NetworkHelper::GetTeam(const relay::Player* player) {
    if (!player || !isConnected()) {
        return {};
    }
    return TeamText(*player);
}

Team vx_NetworkHelper::GetTeamEnum(const relay::Player* player) {
    if (!player || !isConnected()) {
        return Team::None;
    }
    const std::string text = TeamText(*player);
    if (text == "Recon") {
        return Team::Recon;
    }
    if (text == "Delta") {
        return Team::Delta;
    }
    return Team::All;
}

GameMode vx_NetworkHelper::GetGameMode() {
    relay::RelayClient* client = Client(GetWorld());
    if (!client || !client->IsConnected() || !client->InRoom()) {
        return GameMode::TDM;
    }
    // Placed after the room check, so a component that has cached a mode still reports TDM once it
    // is out of the room.
    if (GameModeDownloaded) {
        return mGameMode;
    }
    const relay::Table& props = client->CurrentRoom()->props;
    auto it = props.find(PropertiesKeys::GameModeKey);
    const std::string* name = it == props.end() ? nullptr : it->second.As<std::string>();
    // An absent or unknown name leaves the flag false, so the next call reads the property again
    // instead of keeping the default for good.
    if (name) {
        if (auto mode = engine::EnumFromName<GameMode>(*name)) {
            mGameMode = *mode;
            GameModeDownloaded = true;
        }
    }
    return mGameMode;
}

std::string vx_NetworkHelper::LocalName() {
    relay::RelayClient* client = Client();
    if (!client || !client->IsConnected() || !client->LocalPlayer()) {
        return "None";
    }
    return client->LocalPlayer()->nickname;
}

std::vector<const relay::Player*> vx_NetworkHelper::AllPlayerList() {
    relay::RelayClient* client = Client();
    if (!client || !client->CurrentRoom()) {
        return {};
    }
    return client->CurrentRoom()->PlayerList();
}

std::vector<const relay::Player*> vx_NetworkHelper::GetPlayersInTeam(std::string_view teamName) {
    std::vector<const relay::Player*> players;
    // Turning other names away matters for "": players without a team text would otherwise match
    // it and be returned as a team.
    if (teamName != "Delta" && teamName != "Recon") {
        return players;
    }
    for (const relay::Player* player : AllPlayerList()) {
        if (TeamText(*player) == teamName) {
            players.push_back(player);
        }
    }
    return players;
}

engine::net::NetworkViewComponent* vx_NetworkHelper::FindPlayerView(std::int32_t viewId) {
    // The client itself is not used; its presence stands for a world that has a network.
    return Client() ? engine::net::FindView(viewId) : nullptr;
}

engine::GameObject* vx_NetworkHelper::FindPlayerRoot(std::int32_t viewId) {
    engine::net::NetworkViewComponent* view = FindPlayerView(viewId);
    return view ? &view->GetGameObject() : nullptr;
}

}  // namespace game
