/*
 * Passes the relay client's callbacks on to a component's virtual overrides. Enabling the
 * component adds its forwarder to the listeners of the world's relay client; disabling or
 * destroying it takes the forwarder out again. A callback goes from the client to the forwarder's
 * method of the same name and from there through one shared wrapper, which checks that the
 * component is alive, enters its world and runs the override under the guard. The network it
 * registered with is remembered, so the removal goes to the client that took the listener.
 */
#include "engine/net/NetworkCallbacks.h"

#include "engine/core/World.h"
#include "engine/net/Network.h"

namespace engine::net {

// The relay client calls listeners directly; this one hands each callback to the component's override inside
// the world's guard, so that a throwing override cannot break the client's dispatch.
class NetworkCallbacks::Forwarder final : public relay::RelayListener {
public:
    explicit Forwarder(NetworkCallbacks& owner) : m_owner(owner) {}

    void OnConnectedToMaster() override {
        Call("OnConnectedToMaster", [&] { m_owner.OnConnectedToMaster(); });
    }
    void OnDisconnected(relay::DisconnectCause cause) override {
        Call("OnDisconnected", [&] { m_owner.OnDisconnected(cause); });
    }
    void OnJoinedLobby() override {
        Call("OnJoinedLobby", [&] { m_owner.OnJoinedLobby(); });
    }
    void OnLeftLobby() override {
        Call("OnLeftLobby", [&] { m_owner.OnLeftLobby(); });
    }
    void OnRoomListUpdate(const std::vector<relay::RoomInfo>& changed) override {
        Call("OnRoomListUpdate", [&] { m_owner.OnRoomListUpdate(changed); });
    }
    void OnFriendListUpdate(const std::vector<relay::FriendInfo>& friends) override {
        Call("OnFriendListUpdate", [&] { m_owner.OnFriendListUpdate(friends); });
    }
    void OnCreatedRoom() override {
        Call("OnCreatedRoom", [&] { m_owner.OnCreatedRoom(); });
    }
    void OnCreateRoomFailed(relay::ErrorCode code, const std::string& message) override {
        Call("OnCreateRoomFailed", [&] { m_owner.OnCreateRoomFailed(code, message); });
    }
    void OnJoinedRoom() override {
        Call("OnJoinedRoom", [&] { m_owner.OnJoinedRoom(); });
    }
    void OnJoinRoomFailed(relay::ErrorCode code, const std::string& message) override {
        Call("OnJoinRoomFailed", [&] { m_owner.OnJoinRoomFailed(code, message); });
    }
    void OnJoinRequestFailed(const std::string& text) override {
        Call("OnJoinRequestFailed", [&] { m_owner.OnJoinRequestFailed(text); });
    }
    void OnLeftRoom() override {
        Call("OnLeftRoom", [&] { m_owner.OnLeftRoom(); });
    }
    void OnPlayerEnteredRoom(const relay::Player& player) override {
        Call("OnPlayerEnteredRoom", [&] { m_owner.OnPlayerEnteredRoom(player); });
    }
    void OnPlayerLeftRoom(const relay::Player& player) override {
        Call("OnPlayerLeftRoom", [&] { m_owner.OnPlayerLeftRoom(player); });
    }
    void OnMasterClientSwitched(const relay::Player& newMaster) override {
        Call("OnMasterClientSwitched", [&] { m_owner.OnMasterClientSwitched(newMaster); });
    }
    void OnRoomPropertiesUpdate(const relay::Table& changed) override {
        Call("OnRoomPropertiesUpdate", [&] { m_owner.OnRoomPropertiesUpdate(changed); });
    }
    void OnPlayerPropertiesUpdate(const relay::Player& player, const relay::Table& changed) override {
        Call("OnPlayerPropertiesUpdate", [&] { m_owner.OnPlayerPropertiesUpdate(player, changed); });
    }
    void OnPropertiesRefused(std::int32_t targetActor, relay::ErrorCode code, const std::string& message) override {
        Call("OnPropertiesRefused", [&] { m_owner.OnPropertiesRefused(targetActor, code, message); });
    }
    void OnEvent(std::uint8_t code, const relay::Value& content, const relay::MessageInfo& stamp) override {
        // The stamp is turned into a MessageInfo inside the guarded call, so an exception from the
        // conversion is handled like one from the override.
        Call("OnEvent", [&] {
            const Network* network = Network::Of(m_owner.GetWorld());
            m_owner.OnEvent(code, content, MessageInfo::From(stamp, network->Relay()));
        });
    }
    void OnPlayerVoiceChanged(const relay::Player& player) override {
        Call("OnPlayerVoiceChanged", [&] { m_owner.OnPlayerVoiceChanged(player); });
    }
    void OnNicknameChanged(const relay::Player* player, const std::string& nickname) override {
        Call("OnNicknameChanged", [&] { m_owner.OnNicknameChanged(player, nickname); });
    }
    void OnNicknameRefused(relay::ErrorCode code, const std::string& message) override {
        Call("OnNicknameRefused", [&] { m_owner.OnNicknameRefused(code, message); });
    }

private:
    template <class F>
    void Call(const char* what, F&& call) {
        // A component that is no longer alive is skipped before its world is asked for.
        if (!m_owner.IsAlive()) {
            return;
        }
        World& world = m_owner.GetWorld();
        // Held until Call returns, so it spans the whole override.
        World::Scope scope(world);
        // The lambdas capture the callback's arguments by reference, so they must run before this
        // returns and cannot be queued for later.
        world.Guard(m_owner, what, call);
    }

    NetworkCallbacks& m_owner;
};

// The forwarder only stores the reference, so it can take *this before the subclass is
// constructed; no callback arrives until OnEnable registers it.
NetworkCallbacks::NetworkCallbacks() : m_forwarder(std::make_unique<Forwarder>(*this)) {}

// Covers a component destroyed while still registered, for example when a subclass's OnDisable
// does not call the base. The body runs before m_forwarder is freed, so the client does not keep a
// listener that is gone.
NetworkCallbacks::~NetworkCallbacks() {
    if (m_registeredWith) {
        m_registeredWith->Relay().RemoveListener(*m_forwarder);
    }
}

void NetworkCallbacks::OnEnable() {
    // A second enable without a disable in between would otherwise add the same forwarder twice.
    if (m_registeredWith) {
        return;
    }
    // Stays null when the world has no network; the next OnEnable then looks again.
    m_registeredWith = Network::Of(GetWorld());
    if (m_registeredWith) {
        m_registeredWith->Relay().AddListener(*m_forwarder);
    }
}

void NetworkCallbacks::OnDisable() {
    if (m_registeredWith) {
        m_registeredWith->Relay().RemoveListener(*m_forwarder);
        // Cleared so that the destructor does not remove the listener a second time and the next
        // OnEnable registers afresh.
        m_registeredWith = nullptr;
    }
}

}  // namespace engine::net
