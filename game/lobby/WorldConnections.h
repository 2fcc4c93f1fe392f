#pragma once
// Where the lobby's services find the world's back-end gateway and relay client. Every call of this folder goes
// through these two functions, so pointing them at the world's network (once every world has one) changes this
// file only.
//
//     game::AttachGateway(world, &gateway);   // the app or a test; it polls the gateway once a frame
//     if (backend::client::Gateway* gateway = game::CurrentGateway()) { ... }
namespace backend::client {
class Gateway;
}
namespace relay {
class RelayClient;
}
namespace engine {
class World;
}

namespace game {

// The gateway of World::Current(); null when that world has none.
backend::client::Gateway* CurrentGateway();
// The relay client of World::Current(); null when that world has none.
const relay::RelayClient* CurrentRelay();

// Hands a world its gateway or relay client (null takes it back). The owner keeps it alive, polls or services
// it only while the world lives, and takes it back before it goes.
void AttachGateway(engine::World& world, backend::client::Gateway* gateway);
void AttachRelay(engine::World& world, const relay::RelayClient* client);

}  // namespace game
