/*
 * Turns the relay's virtual callbacks into events kept once per world. Each relay override checks
 * Raises and passes its arguments to the matching event, so listeners depend on the static
 * accessors and not on a particular component. The events share one Events object with the
 * reference to the raising component, which OnEnable claims and OnDisable gives up.
 */
#include "game/core/vx_NetworkCallbacks.h"

#include "engine/core/Ref.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

namespace game {

namespace {
struct Events {
    vx_NetworkCallbacks::EPlayerPropertiesUpdate PlayerPropertiesUpdate;
    vx_NetworkCallbacks::EPlayerLeftRoom PlayerLeftRoom;
    vx_NetworkCallbacks::EPlayerEnteredRoom PlayerEnteredRoom;
    vx_NetworkCallbacks::EMasterClientChanged MasterClientUpdate;
    vx_NetworkCallbacks::ERoomPropertiesUpdate RoomPropertiesUpdate;
    vx_NetworkCallbacks::EEvent LeftRoom;
    // Holds at most one component, which keeps a callback delivered to two enabled copies from
    // reaching listeners twice.
    engine::Ref<vx_NetworkCallbacks> raiser;
};

Events& Hub() {
    return engine::World::Current().Static<Events>();
}
}  // namespace

vx_NetworkCallbacks::EPlayerPropertiesUpdate& vx_NetworkCallbacks::PlayerPropertiesUpdate() {
    return Hub().PlayerPropertiesUpdate;
}
vx_NetworkCallbacks::EPlayerLeftRoom& vx_NetworkCallbacks::PlayerLeftRoom() {
    return Hub().PlayerLeftRoom;
}
vx_NetworkCallbacks::EPlayerEnteredRoom& vx_NetworkCallbacks::PlayerEnteredRoom() {
    return Hub().PlayerEnteredRoom;
}
vx_NetworkCallbacks::EMasterClientChanged& vx_NetworkCallbacks::MasterClientUpdate() {
    return Hub().MasterClientUpdate;
}
vx_NetworkCallbacks::ERoomPropertiesUpdate& vx_NetworkCallbacks::RoomPropertiesUpdate() {
    return Hub().RoomPropertiesUpdate;
}
vx_NetworkCallbacks::EEvent& vx_NetworkCallbacks::LeftRoom() {
    return Hub().LeftRoom;
}

void vx_NetworkCallbacks::OnEnable() {
    engine::net::NetworkCallbacks::OnEnable();
    // The slot is taken only when empty: with A and then B enabled, A stays the raiser and B's
    // callbacks end at Raises.
    if (!Hub().raiser) {
        Hub().raiser = this;
    }
}

void vx_NetworkCallbacks::OnDisable() {
    engine::net::NetworkCallbacks::OnDisable();
    // Without this test a copy that never held the slot would empty it on its way out and silence
    // the component that still raises.
    if (Hub().raiser.Get() == this) {
        Hub().raiser.Reset();
    }
}

bool vx_NetworkCallbacks::Raises() const {
    return Hub().raiser.Get() == this;
}

void vx_NetworkCallbacks::OnLeftRoom() {
    if (Raises()) {
        LeftRoom()();
    }
}
void vx_NetworkCallbacks::OnPlayerEnteredRoom(const relay::Player& player) {
    if (Raises()) {
        PlayerEnteredRoom()(player);
    }
}
void vx_NetworkCallbacks::OnPlayerLeftRoom(const relay::Player& player) {
    if (Raises()) {
        PlayerLeftRoom()(player);
    }
}
void vx_NetworkCallbacks::OnRoomPropertiesUpdate(const relay::Table& changed) {
    if (Raises()) {
        RoomPropertiesUpdate()(changed);
    }
}
void vx_NetworkCallbacks::OnPlayerPropertiesUpdate(const relay::Player& player, const relay::Table& changed) {
    if (Raises()) {
        PlayerPropertiesUpdate()(player, changed);
    }
}
void vx_NetworkCallbacks::OnMasterClientSwitched(const relay::Player& newMaster) {
    if (Raises()) {
        MasterClientUpdate()(newMaster);
    }
}

}  // namespace game

// Registered with the relay before the match components act on its callbacks.
ENGINE_REGISTER_COMPONENT(game::vx_NetworkCallbacks, "vx_NetworkCallbacks", -150);
