#include "game/lobby/WorldConnections.h"

#include "engine/core/World.h"

namespace game {

namespace {
struct Connections {
    backend::client::Gateway* gateway = nullptr;
    const relay::RelayClient* relay = nullptr;
};
}  // namespace

backend::client::Gateway* CurrentGateway() {
    return engine::World::Current().Static<Connections>().gateway;
}

const relay::RelayClient* CurrentRelay() {
    return engine::World::Current().Static<Connections>().relay;
}

void AttachGateway(engine::World& world, backend::client::Gateway* gateway) {
    world.Static<Connections>().gateway = gateway;
}

void AttachRelay(engine::World& world, const relay::RelayClient* client) {
    world.Static<Connections>().relay = client;
}

}  // namespace game
