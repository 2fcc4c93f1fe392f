#pragma once
// The client's callbacks. Every one runs inside RelayClient::Service (or DispatchIncoming), never elsewhere.
// Override what you need; the rest do nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "relay/client/Records.h"
#include "relay/wire/ErrorCode.h"
#include "relay/wire/Value.h"

namespace relay {

enum class DisconnectCause : uint8_t {
    None,
    ClientRequest,         // Disconnect() was called
    ConnectFailed,         // no server answered
    ConnectionLost,        // the connection dropped
    AuthenticationFailed,  // the ticket, application id or region was refused; see the error code
    ServerFull,
    DroppedByServer,  // a limit or a fault of this client; see the error code
    QueueOverflow,    // too much arrived while the incoming queue was paused
};
std::string_view ToString(DisconnectCause cause);

class RelayListener {
public:
    virtual ~RelayListener() = default;

    // Connection
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause cause) { (void)cause; }

    // Lobby
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& changed) { (void)changed; }
    virtual void OnFriendListUpdate(const std::vector<FriendInfo>& friends) { (void)friends; }

    // Rooms
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(ErrorCode code, const std::string& message) { (void)code, (void)message; }
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(ErrorCode code, const std::string& message) { (void)code, (void)message; }
    // A join that could not even be sent (not connected and ready): "Join Room failed."
    virtual void OnJoinRequestFailed(const std::string& text) { (void)text; }
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const Player& player) { (void)player; }
    virtual void OnPlayerLeftRoom(const Player& player) { (void)player; }
    virtual void OnMasterClientSwitched(const Player& newMaster) { (void)newMaster; }

    // Properties: the changed keys only; a removed key is there with a null value.
    virtual void OnRoomPropertiesUpdate(const Table& changed) { (void)changed; }
    virtual void OnPlayerPropertiesUpdate(const Player& player, const Table& changed) { (void)player, (void)changed; }
    // A write the server refused (an expected value did not match, another player's table, too many keys).
    virtual void OnPropertiesRefused(int32_t targetActor, ErrorCode code, const std::string& message) {
        (void)targetActor, (void)code, (void)message;
    }

    // Custom events, stamped by the server with their real sender.
    virtual void OnEvent(uint8_t code, const Value& content, const MessageInfo& info) {
        (void)code, (void)content, (void)info;
    }

    // Players' voice state and names
    virtual void OnPlayerVoiceChanged(const Player& player) { (void)player; }
    // A nickname change took effect; `player` is null outside a room.
    virtual void OnNicknameChanged(const Player* player, const std::string& nickname) { (void)player, (void)nickname; }
    virtual void OnNicknameRefused(ErrorCode code, const std::string& message) { (void)code, (void)message; }
};

}  // namespace relay
