/*
 * Builds one world's relay, chat and back-end clients and ties them to the engine through small
 * adapters. Frame phases drive the traffic: Deliver runs the relay's dispatch, then chat, then the
 * gateway, and Flush sends what the relay has to send. An instantiation goes from the free
 * function to the relay client, on to the template pool adapter and from there to the installed
 * bridge or the default one; the object travels back as its NetworkObjectLink. The free functions
 * work on the network of World::Current().
 */
#include "engine/net/Network.h"

#include <fmt/format.h>

#include <stdexcept>

#include "backend/client/Gateway.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/files/SceneSystem.h"
#include "engine/net/NetworkObjectLink.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/net/PoolBridge.h"
#include "engine/net/Values.h"
#include "relay/chat/ChatClient.h"

namespace engine::net {

namespace {

// A bridge's exception is logged and counts as "no object".
template <class F>
void Guarded(World& world, const char* what, F&& call) {
    // Nothing thrown by the bridge gets past this point into the relay client. A result the
    // callback was to assign keeps its earlier value, which is how Instantiate ends up with null.
    try {
        call();
    } catch (const std::exception& e) {
        world.Log().Error(fmt::format("Exception in the pool bridge's {}: {}", what, e.what()));
    } catch (...) {
        world.Log().Error(fmt::format("Exception in the pool bridge's {}", what));
    }
}

}  // namespace

// Without an installed bridge: templates by name, destroyed when the relay removes them.
class Network::TemplateBridge final : public PoolBridge {
public:
    explicit TemplateBridge(World& world) : m_world(world) {}
    GameObject* Instantiate(std::string_view templateName, const Vector3& position,
                            const Quaternion& rotation) override {
        return InstantiateTemplate(m_world, templateName, &position, &rotation, nullptr);
    }
    void Destroy(GameObject& object) override {
        // Switched off before it is handed over for destruction, while the object is still certain
        // to be there.
        object.SetActive(false);
        m_world.Destroy(&object);
    }

private:
    World& m_world;
};

class Network::TemplatePoolAdapter final : public relay::TemplatePool {
public:
    explicit TemplatePoolAdapter(Network& network) : m_network(network) {}

    relay::NetworkObject* Instantiate(std::string_view templateName, const relay::Vector3& position,
                                      const relay::Quaternion& rotation) override {
        World& world = m_network.GetWorld();
        // A bridge can be game code, which reaches its world through World::Current(), so the
        // world is made current around the call.
        World::Scope scope(world);
        GameObject* object = nullptr;
        Guarded(world, "Instantiate", [&] {
            object = m_network.GetPoolBridge().Instantiate(templateName, ToEngine(position), ToEngine(rotation));
        });
        // Covers a bridge that threw, one that returned null and one that returned an object
        // already destroyed. The relay gets null in each case.
        if (!IsAlive(object)) {
            world.Log().Warning(fmt::format("Network instantiation: no object for '{}'", templateName));
            return nullptr;
        }
        // A bridge may hand over an inactive object, for example one it keeps for reuse; it is
        // made active before the relay gets its link.
        if (!object->ActiveSelf()) {
            object->SetActive(true);
        }
        return &NetworkObjectLink::Of(*object);
    }

    void Destroy(relay::NetworkObject& object) override {
        World& world = m_network.GetWorld();
        World::Scope scope(world);
        // Only links come back here: they are what Instantiate hands out.
        GameObject& target = static_cast<NetworkObjectLink&>(object).GetGameObject();
        // The object goes back to whichever bridge is installed now, which need not be the one
        // that made it if SetPoolBridge was called in between.
        Guarded(world, "Destroy", [&] { m_network.GetPoolBridge().Destroy(target); });
    }

private:
    Network& m_network;
};

class Network::SceneLoaderAdapter final : public relay::SceneLoader {
public:
    explicit SceneLoaderAdapter(World& world) : m_world(world) {}
    void LoadScene(std::string_view sceneName) override {
        World::Scope scope(m_world);
        m_world.Static<SceneSystem>().LoadScene(sceneName);
    }

private:
    World& m_world;
};

// What happens to the connection and the room, in the world's log (and so in the harness's traces).
class Network::ConnectionLog final : public relay::RelayListener {
public:
    ConnectionLog(World& world, const relay::RelayClient& client) : m_world(world), m_client(client) {}

    void OnConnectedToMaster() override {
        Write(fmt::format("Relay: connected as '{}' in region {}", m_client.Nickname(), m_client.Region()));
    }
    void OnDisconnected(relay::DisconnectCause cause) override {
        if (m_client.LastErrorMessage().empty()) {
            Write(fmt::format("Relay: disconnected ({})", relay::ToString(cause)));
        } else {
            Write(fmt::format("Relay: disconnected ({}: {})", relay::ToString(cause), m_client.LastErrorMessage()));
        }
    }
    void OnJoinedRoom() override {
        const relay::Room* room = m_client.CurrentRoom();
        const relay::Player* local = m_client.LocalPlayer();
        // Both pointers can be null, and then no line is written.
        if (room && local) {
            Write(fmt::format("Relay: in room '{}' as {}", room->name, local->ToString()));
        }
    }
    void OnCreateRoomFailed(relay::ErrorCode code, const std::string& message) override {
        Write(fmt::format("Relay: room not created ({}: {})", relay::ToString(code), message));
    }
    void OnJoinRoomFailed(relay::ErrorCode code, const std::string& message) override {
        Write(fmt::format("Relay: room not joined ({}: {})", relay::ToString(code), message));
    }
    void OnLeftRoom() override { Write("Relay: left the room"); }
    void OnPlayerEnteredRoom(const relay::Player& player) override {
        Write(fmt::format("Relay: {} entered the room", player.ToString()));
    }
    void OnPlayerLeftRoom(const relay::Player& player) override {
        Write(fmt::format("Relay: {} left the room", player.ToString()));
    }
    void OnMasterClientSwitched(const relay::Player& master) override {
        Write(fmt::format("Relay: {} is the master client", master.ToString()));
    }

private:
    void Write(std::string line) { m_world.Log().Info(std::move(line)); }

    World& m_world;
    const relay::RelayClient& m_client;
};

Network::Network(World& world, NetworkEndpoints endpoints) : m_world(world) {
    // Checked before anything is moved out of `endpoints` or built. The clock is not in the list
    // because it has a fallback below.
    if (!endpoints.relay || !endpoints.chat || !endpoints.backend) {
        throw std::invalid_argument("a world's network needs a relay, a chat service and a back end");
    }
    const relay::Clock* clock = endpoints.clock;
    if (!clock) {
        // The relay client is given the clock by reference. m_ownClock is declared before m_relay,
        // so on destruction the fallback clock goes after the client; keep that order. A clock
        // from the endpoints stays the caller's and must outlive this network.
        m_ownClock = std::make_unique<relay::SteadyClock>();
        clock = m_ownClock.get();
    }
    m_relay = std::make_unique<relay::RelayClient>(std::move(endpoints.relay), *clock, endpoints.relaySettings);
    m_chat = std::make_unique<relay::chat::ChatClient>(std::move(endpoints.chat), endpoints.chatSettings);
    m_gateway = std::make_unique<backend::client::Gateway>(std::move(endpoints.backend));
    m_defaultBridge = std::make_unique<TemplateBridge>(world);
    m_pool = std::make_unique<TemplatePoolAdapter>(*this);
    m_sceneLoader = std::make_unique<SceneLoaderAdapter>(world);
    // Needs the finished relay client, whose nickname, region, room and last error it reads when
    // it writes its lines.
    m_log = std::make_unique<ConnectionLog>(world, *m_relay);
    // The relay client receives plain pointers and a reference here, while this class keeps
    // ownership of the adapters and the log.
    m_relay->SetTemplatePool(m_pool.get());
    m_relay->SetSceneLoader(m_sceneLoader.get());
    m_relay->AddListener(*m_log);
}

Network::~Network() {
    // Members are destroyed in reverse order of declaration, so the log and the adapters go before
    // m_relay. Taking them out first keeps the client from holding pointers to destroyed objects
    // while it shuts down.
    m_relay->RemoveListener(*m_log);
    m_relay->SetTemplatePool(nullptr);
    m_relay->SetSceneLoader(nullptr);
}

Network& Network::Attach(World& world, NetworkEndpoints endpoints) {
    // One network per world: Of finds a facility added earlier, and a second Attach throws instead
    // of replacing it.
    if (Of(world)) {
        throw std::logic_error("world '" + world.Options().name + "' has a network already");
    }
    if (world.InFrame()) {
        throw std::logic_error("a network is attached outside the world's frames");
    }
    return world.AddFacility<Network>(world, std::move(endpoints));
}

Network* Network::Of(const World& world) {
    return world.GetFacility<Network>();
}

Network& Network::Current() {
    World& world = World::Current();
    Network* network = Of(world);
    if (!network) {
        throw std::logic_error("world '" + world.Options().name + "' has no network (engine::net::Network::Attach)");
    }
    return *network;
}

void Network::RemovePoolBridge(const PoolBridge* bridge) {
    // The comparison protects a successor: if bridge A was replaced by B, a late removal of A
    // leaves B installed. The default bridge takes over only when the installed one leaves.
    if (m_bridge == bridge) {
        m_bridge = nullptr;
    }
}

PoolBridge& Network::GetPoolBridge() {
    // Chosen anew on each call, so a bridge set in mid-game applies from the next instantiation or
    // removal.
    return m_bridge ? *m_bridge : *m_defaultBridge;
}

void Network::OnPhase(FramePhase phase) {
    // Each part on its own: a handler's exception must not keep the others from their turn.
    auto run = [this](const char* part, auto&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            m_world.Log().Error(fmt::format("Exception escaped the {}: {}", part, e.what()));
        }
    };
    // Handlers for incoming messages run inside these three calls, relay first, so a chat or
    // back-end handler already sees what the relay delivered in this frame.
    if (phase == FramePhase::Deliver) {
        run("relay client's dispatch", [this] { m_relay->DispatchIncoming(); });
        run("chat client's service", [this] { m_chat->Service(); });
        run("back-end gateway's poll", [this] { m_gateway->Poll(); });
    } else if (phase == FramePhase::Flush) {
        // What the frame's code queued on the relay client goes out here; chat and the gateway
        // have no step in this phase.
        run("relay client's send", [this] { m_relay->SendOutgoing(); });
    }
}

relay::RelayClient& Relay() {
    return Network::Current().Relay();
}

relay::chat::ChatClient& Chat() {
    return Network::Current().Chat();
}

backend::client::Gateway& Backend() {
    return Network::Current().Backend();
}

GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        std::uint8_t group, const relay::Value& data) {
    relay::NetworkObject* object =
        Network::Current().Relay().Instantiate(templateName, ToRelay(position), ToRelay(rotation), group, data);
    // The cast turns null into null, so a refused instantiation and an object that is not a link
    // end the same way for the caller.
    auto* link = dynamic_cast<NetworkObjectLink*>(object);
    return link ? &link->GetGameObject() : nullptr;
}

bool Destroy(GameObject& object) {
    auto* link = object.GetComponent<NetworkObjectLink>();
    // An object without a link was not made through the network: the answer is false before
    // Current() is called, so this case does not throw even in a world without a network.
    return link && Network::Current().Relay().Destroy(*link);
}

NetworkViewComponent* FindView(std::int32_t viewId) {
    // Null for an unknown id and also for a relay view that is not an engine component.
    return dynamic_cast<NetworkViewComponent*>(Network::Current().Relay().FindView(viewId));
}

}  // namespace engine::net
