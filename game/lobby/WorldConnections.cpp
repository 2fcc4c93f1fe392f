/*
 * Looks up the current world's network anew on each call and caches nothing, so the result follows
 * whichever world is current at that moment.
 */
#include "game/lobby/WorldConnections.h"

#include "engine/core/World.h"
#include "engine/net/Network.h"

namespace game {

backend::client::Gateway* CurrentGateway() {
    engine::net::Network* network = engine::net::Network::Of(engine::World::Current());
    return network ? &network->Backend() : nullptr;
}

const relay::RelayClient* CurrentRelay() {
    const engine::net::Network* network = engine::net::Network::Of(engine::World::Current());
    return network ? &network->Relay() : nullptr;
}

}  // namespace game
