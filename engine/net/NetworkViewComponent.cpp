#include "engine/net/NetworkViewComponent.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RelayArgs.h"

namespace engine::net {

void NetworkViewComponent::Awake() {
    SetSendRate(m_sendRate);
    if (m_sceneViewId <= 0) {
        return;
    }
    Network* network = Network::Of(GetWorld());
    if (network && !network->Relay().RegisterSceneView(*this, m_sceneViewId)) {
        GetWorld().Log().Warning(
            fmt::format("NetworkView '{}': scene view id {} is taken or out of range", Name(), m_sceneViewId));
    }
}

const relay::Player* NetworkViewComponent::Owner() const {
    const Network* network = Network::Of(GetWorld());
    return network ? network->Relay().FindPlayer(OwnerActor()) : nullptr;
}

void NetworkViewComponent::AddObserved(NetworkBehaviour& behaviour) {
    m_observed.emplace_back(&behaviour);
}

std::vector<NetworkBehaviour*> NetworkViewComponent::Observers() const {
    if (m_observed.empty()) {
        return GetComponents<NetworkBehaviour>();
    }
    std::vector<NetworkBehaviour*> out;
    for (const Ref<NetworkBehaviour>& observed : m_observed) {
        if (NetworkBehaviour* b = observed.Get()) {
            out.push_back(b);
        }
    }
    return out;
}

bool NetworkViewComponent::SendCall(std::string_view method, relay::RpcTarget target, std::int32_t targetActor,
                                    const relay::ValueArray& args, relay::Delivery delivery) {
    Network* network = Network::Of(GetWorld());
    if (!network) {
        return false;
    }
    World::Scope scope(GetWorld());
    return network->Relay().Rpc(*this, method, target, args, targetActor, delivery);
}

void NetworkViewComponent::OnRemoteCall(std::string_view method, const relay::ValueArray& args,
                                        const relay::MessageInfo& stamp) {
    Network* network = Network::Of(GetWorld());
    if (!network) {
        return;
    }
    World& world = GetWorld();
    World::Scope scope(world);
    const relay::RelayClient& client = network->Relay();
    const MessageInfo info = MessageInfo::From(stamp, client, this);
    const RelayArgs plain(args, client);
    const RelayArgs withInfo(args, client, &info);
    // The targets are taken first: a handler may add or destroy components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : GetGameObject().Components()) {
        if (c->Type().methods.Has(method)) {
            targets.emplace_back(c.get());
        }
    }
    const std::string name(method);
    for (const Ref<Component>& target : targets) {
        if (Component* c = target.Get()) {
            world.Guard(*c, name.c_str(), [&] {
                if (!c->CallMethod(name, plain)) {
                    c->CallMethod(name, withInfo);
                }
            });
        }
    }
}

void NetworkViewComponent::OnStreamWrite(relay::StreamWriter& stream) {
    Network* network = Network::Of(GetWorld());
    if (!network) {
        return;
    }
    World& world = GetWorld();
    World::Scope scope(world);
    const relay::RelayClient& client = network->Relay();
    const MessageInfo info{client.LocalActor(), client.IsMasterClient(), client.ServerTime(), this, &client};
    NetworkStream writer(stream);
    for (NetworkBehaviour* b : Observers()) {
        world.Guard(*b, "OnNetworkSerializeView", [&] { b->OnNetworkSerializeView(writer, info); });
    }
}

void NetworkViewComponent::OnStreamRead(relay::StreamReader& stream, const relay::MessageInfo& stamp) {
    Network* network = Network::Of(GetWorld());
    if (!network) {
        return;
    }
    World& world = GetWorld();
    World::Scope scope(world);
    const MessageInfo info = MessageInfo::From(stamp, network->Relay(), this);
    NetworkStream reader(stream);
    for (NetworkBehaviour* b : Observers()) {
        world.Guard(*b, "OnNetworkSerializeView", [&] { b->OnNetworkSerializeView(reader, info); });
    }
}

}  // namespace engine::net

ENGINE_REGISTER_COMPONENT(engine::net::NetworkViewComponent, "NetworkView", -100);
