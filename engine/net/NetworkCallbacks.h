#pragma once
// Base of a component that hears the relay client's callbacks: registered with the world's relay client while
// it is enabled, it gets them as virtual overrides, inside the frame's Deliver phase. A subclass that overrides
// OnEnable or OnDisable calls the base's first. An exception from an override is logged and goes no further.
//
//     class vx_NetworkCallbacks : public engine::net::NetworkCallbacks {
//         void OnPlayerLeftRoom(const relay::Player& player) override { Hub().PlayerLeftRoom(player); }
//     };
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/MessageInfo.h"
#include "engine/net/NetworkBehaviour.h"
#include "relay/client/RelayListener.h"

namespace engine::net {

class Network;

class NetworkCallbacks : public NetworkBehaviour {
public:
    NetworkCallbacks();
    ~NetworkCallbacks() override;

    void OnEnable() override;
    void OnDisable() override;

    // Connection
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(relay::DisconnectCause cause) { (void)cause; }
    // Lobby
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    virtual void OnRoomListUpdate(const std::vector<relay::RoomInfo>& changed) { (void)changed; }
    virtual void OnFriendListUpdate(const std::vector<relay::FriendInfo>& friends) { (void)friends; }
    // Rooms
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(relay::ErrorCode code, const std::string& message) { (void)code, (void)message; }
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(relay::ErrorCode code, const std::string& message) { (void)code, (void)message; }
    // A join that could not even be sent: "Join Room failed."
    virtual void OnJoinRequestFailed(const std::string& text) { (void)text; }
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const relay::Player& player) { (void)player; }
    virtual void OnPlayerLeftRoom(const relay::Player& player) { (void)player; }
    virtual void OnMasterClientSwitched(const relay::Player& newMaster) { (void)newMaster; }
    // Properties: the changed keys only (a removed key holds null); visible only once the server's change is back.
    virtual void OnRoomPropertiesUpdate(const relay::Table& changed) { (void)changed; }
    virtual void OnPlayerPropertiesUpdate(const relay::Player& player, const relay::Table& changed) {
        (void)player, (void)changed;
    }
    virtual void OnPropertiesRefused(std::int32_t targetActor, relay::ErrorCode code, const std::string& message) {
        (void)targetActor, (void)code, (void)message;
    }
    // Custom events, with the server's stamp.
    virtual void OnEvent(std::uint8_t code, const relay::Value& content, const MessageInfo& info) {
        (void)code, (void)content, (void)info;
    }
    // Voice and names
    virtual void OnPlayerVoiceChanged(const relay::Player& player) { (void)player; }
    virtual void OnNicknameChanged(const relay::Player* player, const std::string& nickname) {
        (void)player, (void)nickname;
    }
    virtual void OnNicknameRefused(relay::ErrorCode code, const std::string& message) { (void)code, (void)message; }

private:
    class Forwarder;
    std::unique_ptr<Forwarder> m_forwarder;
    Network* m_registeredWith = nullptr;
};

}  // namespace engine::net
