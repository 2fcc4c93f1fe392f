#pragma once
// Where the lobby's services find the world's back-end gateway and relay client: the world's network
// (engine/net). Every call of this folder goes through these two functions.
namespace backend::client {
class Gateway;
}
namespace relay {
class RelayClient;
}

namespace game {

// The gateway of World::Current()'s network; null when that world has no network.
backend::client::Gateway* CurrentGateway();
// The relay client of World::Current()'s network; null when that world has no network.
const relay::RelayClient* CurrentRelay();

}  // namespace game
