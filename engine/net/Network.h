#pragma once
// One device's network: the world's relay client, chat client and back-end gateway, its pool bridge and its
// scene loader. The relay client delivers at the start of each frame (Deliver phase) and sends at its end
// (Flush phase); the chat client and the gateway are polled at the start of each frame. Nothing is delivered
// anywhere else.
//
//     engine::net::Network::Attach(world, services.Endpoints());      // the app or the harness, once per world
//     engine::net::Relay().JoinRoom("Room 1");                         // game code, through World::Current()
//     engine::net::Backend().GetProfile(request, onProfile, onError);
//     engine::net::Chat().Subscribe({"lobby"}, 20);
#include <memory>
#include <string_view>

#include "engine/core/Facility.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetworkEndpoints.h"
#include "relay/client/RelayClient.h"

namespace relay::chat {
class ChatClient;
}
namespace backend::client {
class Gateway;
}

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::net {

class PoolBridge;
class NetworkViewComponent;

class Network final : public Facility {
public:
    // Use Attach.
    Network(World& world, NetworkEndpoints endpoints);
    ~Network() override;

    // Gives `world` its network, outside its frames and before its scenes load (scene views register as they
    // wake); throws std::logic_error when it has one or is in a frame, std::invalid_argument when an endpoint is
    // missing.
    static Network& Attach(World& world, NetworkEndpoints endpoints);
    static Network* Of(const World& world);
    // The network of World::Current(); throws std::logic_error when that world has none.
    static Network& Current();

    World& GetWorld() const { return m_world; }
    relay::RelayClient& Relay() { return *m_relay; }
    const relay::RelayClient& Relay() const { return *m_relay; }
    relay::chat::ChatClient& Chat() { return *m_chat; }
    backend::client::Gateway& Backend() { return *m_gateway; }

    // The game's hook for network instantiation; null brings back the default (templates by name).
    void SetPoolBridge(PoolBridge* bridge) { m_bridge = bridge; }
    // Takes `bridge` out when it is the installed one (for a bridge that goes away).
    void RemovePoolBridge(const PoolBridge* bridge);
    PoolBridge& GetPoolBridge();

    PhaseMask Phases() const override { return {FramePhase::Deliver, FramePhase::Flush}; }
    void OnPhase(FramePhase phase) override;

private:
    class TemplatePoolAdapter;
    class SceneLoaderAdapter;
    class TemplateBridge;
    class ConnectionLog;

    World& m_world;
    std::unique_ptr<relay::Clock> m_ownClock;
    std::unique_ptr<relay::RelayClient> m_relay;
    std::unique_ptr<relay::chat::ChatClient> m_chat;
    std::unique_ptr<backend::client::Gateway> m_gateway;
    std::unique_ptr<TemplateBridge> m_defaultBridge;
    PoolBridge* m_bridge = nullptr;
    std::unique_ptr<TemplatePoolAdapter> m_pool;
    std::unique_ptr<SceneLoaderAdapter> m_sceneLoader;
    std::unique_ptr<ConnectionLog> m_log;
};

// The parts of World::Current()'s network; each throws std::logic_error when that world has none.
relay::RelayClient& Relay();
relay::chat::ChatClient& Chat();
backend::client::Gateway& Backend();

// Network instantiation through the pool bridge: the object at once, its copies on every other device when the
// room's message arrives; null when not in a room or the bridge has no such object.
GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        std::uint8_t group = 0, const relay::Value& data = {});
// The owner or the master client removes a network-instantiated object everywhere; false otherwise.
bool Destroy(GameObject& object);
// The view with that id on World::Current(); null when there is none.
NetworkViewComponent* FindView(std::int32_t viewId);

}  // namespace engine::net
