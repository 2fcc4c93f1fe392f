#pragma once
// The relay's room callbacks as six events of the world that any component can subscribe to while enabled:
//
//     void OnEnable() override  { vx_NetworkCallbacks::PlayerLeftRoom() += Slot(&vx_FeedManager::OnLeft); }
//     void OnDisable() override { vx_NetworkCallbacks::PlayerLeftRoom() -= Slot(&vx_FeedManager::OnLeft); }
//
// The events are raised by the first enabled vx_NetworkCallbacks component of the world (the channel object
// carries one; the copy a later scene brings, until it goes, raises nothing). A room player passed to a
// listener is valid only during the call.
#include "engine/core/Event.h"
#include "engine/net/NetworkCallbacks.h"

namespace game {

class vx_NetworkCallbacks : public engine::net::NetworkCallbacks {
public:
    using EPlayerPropertiesUpdate = engine::Event<const relay::Player&, const relay::Table&>;
    using EPlayerLeftRoom = engine::Event<const relay::Player&>;
    using EPlayerEnteredRoom = engine::Event<const relay::Player&>;
    using EMasterClientChanged = engine::Event<const relay::Player&>;
    using ERoomPropertiesUpdate = engine::Event<const relay::Table&>;
    using EEvent = engine::Event<>;

    static EPlayerPropertiesUpdate& PlayerPropertiesUpdate();
    static EPlayerLeftRoom& PlayerLeftRoom();
    static EPlayerEnteredRoom& PlayerEnteredRoom();
    static EMasterClientChanged& MasterClientUpdate();
    static ERoomPropertiesUpdate& RoomPropertiesUpdate();
    static EEvent& LeftRoom();

private:
    void OnEnable() override;
    void OnDisable() override;
    // This component is the one that raises the world's events.
    bool Raises() const;

    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const relay::Player& player) override;
    void OnPlayerLeftRoom(const relay::Player& player) override;
    void OnRoomPropertiesUpdate(const relay::Table& changed) override;
    void OnPlayerPropertiesUpdate(const relay::Player& player, const relay::Table& changed) override;
    void OnMasterClientSwitched(const relay::Player& newMaster) override;
};

}  // namespace game
