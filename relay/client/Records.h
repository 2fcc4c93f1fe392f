#pragma once
// The client's records of the current room, its players and the lobby's room list.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "relay/wire/Value.h"

namespace relay {

struct Player {
    int32_t actorNumber = 0;
    std::string nickname;
    std::string userId;  // the verified display name; visible to every player of the room
    Table props;
    bool isLocal = false;
    bool voiceTransmit = false;  // the player's recorder is switched on
    bool voiceSpeaking = false;

    // "#{0:00} '{1}'": actor number and nickname.
    std::string ToString() const;
};

struct Room {
    std::string name;
    int32_t maxPlayers = 0;
    bool open = false, visible = false;
    Table props;  // a password's text never arrives here: only a marker that one is set
    std::vector<std::string> lobbyKeys;
    std::vector<std::string> expectedUsers;  // places still kept
    int32_t masterActor = 0;
    std::map<int32_t, Player> players;  // actor order
    double createdAt = 0;               // server time of the room's creation

    const Player* FindPlayer(int32_t actor) const;
    const Player* FindPlayer(PlayerRef ref) const { return FindPlayer(ref.actorNumber); }
    const Player* MasterClient() const { return FindPlayer(masterActor); }
    int32_t PlayerCount() const { return static_cast<int32_t>(players.size()); }
    // The players in actor order.
    std::vector<const Player*> PlayerList() const;
};

// One room of the lobby's list.
struct RoomInfo {
    std::string name;
    bool open = false, visible = false;
    bool removedFromList = false;
    int32_t playerCount = 0, maxPlayers = 0;
    Table props;  // only the lobby-listed keys
};

struct FriendInfo {
    std::string userId;
    bool online = false;
    bool inRoom = false;
    std::string roomName;
};

// The server's stamp on an event, a remote call, a stream update or an instantiation.
struct MessageInfo {
    int32_t senderActor = 0;
    bool senderWasMaster = false;
    double serverTime = 0;  // when the server relayed it, seconds since the room's creation
};

}  // namespace relay
