#pragma once
// How a client gets into a match until the lobby exists, the way the lobby does it: the room is made closed and
// hidden with the nine lobby-listed properties (the map's rules keeper opens it), and at the join the incoming
// queue is paused and the room's map is loaded, so that the room's kept events and objects reach the match only
// once its rules keeper resumes the queue.
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "game/core/GameMode.h"
#include "relay/client/RelayClient.h"

namespace game {

struct MatchRoomSettings {
    GameMode mode = GameMode::TDM;
    std::string map = "Outpost";
    std::int32_t timeRoom = 600;  // seconds of the action phase
    std::int32_t maxScore = 50;   // kills, points or rounds that end the match
    bool withBots = false;
    std::int32_t botDifficulty = 0;
    bool ranked = false;
    std::int32_t maxPlayers = 10;
    std::string password;         // empty: none; the relay keeps it to itself and checks joins against it
    std::int32_t matchState = 1;  // 0: a ranked room's waiting session before its match
};

class MatchEntry final : public relay::RelayListener {
public:
    MatchEntry(engine::World& world, relay::RelayClient& client);
    ~MatchEntry() override;
    MatchEntry(const MatchEntry&) = delete;
    MatchEntry& operator=(const MatchEntry&) = delete;

    // The room options the lobby creates a room with.
    static relay::RoomOptions LobbyRoomOptions(const MatchRoomSettings& settings);

    bool CreateRoom(const std::string& name, const MatchRoomSettings& settings);
    bool JoinRoom(const std::string& name);
    // The room's map, through the scene's loader when it has one.
    static bool LoadMap(const std::string& map);

private:
    void OnJoinedRoom() override;

    engine::World& m_world;
    relay::RelayClient& m_client;
};

}  // namespace game
