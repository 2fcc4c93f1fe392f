/*
 * Ties an object's view to the relay client of its world, in both directions. Outgoing calls pass
 * through SendCall to the client, and an incoming call is spread over those components of the
 * object that have the method. Stream writes and reads share one path, which hands the same stream
 * to the observed behaviours in turn. In a world without a network, calls are not sent and
 * incoming calls and streams do nothing.
 */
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
    // Comes before the early return so that views without a scene id also get their send rate from
    // the field.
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

const relay::RelayClient* NetworkViewComponent::Client() const {
    const Network* network = Network::Of(GetWorld());
    return network ? &network->Relay() : nullptr;
}

const relay::Player* NetworkViewComponent::Owner() const {
    const relay::RelayClient* client = Client();
    return client ? client->FindPlayer(OwnerActor()) : nullptr;
}

void NetworkViewComponent::AddObserved(NetworkBehaviour& behaviour) {
    m_observed.emplace_back(&behaviour);
}

std::vector<NetworkBehaviour*> NetworkViewComponent::Observers() const {
    const std::vector<Ref<NetworkBehaviour>>* list = &m_observed;
    if (m_observed.empty()) {
        // The list is rebuilt only when the object's component version differs from the one it was
        // built for. The stored version starts at the largest 64-bit value, so that the first call
        // fills the list.
        if (m_ownBehavioursVersion != GetGameObject().ComponentsVersion()) {
            m_ownBehaviours.clear();
            for (NetworkBehaviour* b : GetComponents<NetworkBehaviour>()) {
                m_ownBehaviours.emplace_back(b);
            }
            m_ownBehavioursVersion = GetGameObject().ComponentsVersion();
        }
        list = &m_ownBehaviours;
    }
    std::vector<NetworkBehaviour*> out;
    for (const Ref<NetworkBehaviour>& observed : *list) {
        // Destroyed behaviours are left out. If all the named ones are gone the result is empty:
        // the object's own behaviours step in only when none were ever named.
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
    const relay::RelayClient* client = Client();
    if (!client) {
        return;
    }
    World& world = GetWorld();
    World::Scope scope(world);
    const MessageInfo info = MessageInfo::From(stamp, *client, this);
    // Two readings of the same arguments: for a call with 3 values, `plain` counts 3 and
    // `withInfo` counts 4, with the MessageInfo at index 3. Both refer to `args` and `info`, so
    // they are valid only during this call.
    const RelayArgs plain(args, *client);
    const RelayArgs withInfo(args, *client, &info);
    // The targets are taken first: a handler may add or destroy components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : GetGameObject().Components()) {
        if (c->Type().methods.Has(method)) {
            targets.emplace_back(c.get());
        }
    }
    // A string_view need not end in a null character, and the guard is given a C string.
    const std::string name(method);
    for (const Ref<Component>& target : targets) {
        if (Component* c = target.Get()) {
            world.Guard(*c, name.c_str(), [&] {
                // The longer form is tried only when the plain one reports false, so a method that
                // took the plain arguments is not called again. A false from the second try is
                // ignored.
                if (!c->CallMethod(name, plain)) {
                    c->CallMethod(name, withInfo);
                }
            });
        }
    }
}

void NetworkViewComponent::OnStreamWrite(relay::StreamWriter& stream) {
    NetworkStream writer(stream);
    Serialize(writer, nullptr);
}

void NetworkViewComponent::OnStreamRead(relay::StreamReader& stream, const relay::MessageInfo& stamp) {
    NetworkStream reader(stream);
    Serialize(reader, &stamp);
}

void NetworkViewComponent::Serialize(NetworkStream& stream, const relay::MessageInfo* stamp) {
    const relay::RelayClient* client = Client();
    if (!client) {
        return;
    }
    World& world = GetWorld();
    World::Scope scope(world);
    // The owner writes under its own name.
    const relay::MessageInfo own{client->LocalActor(), client->IsMasterClient(), client->ServerTime()};
    // A write brings no stamp, so its info carries the local actor, master flag and server time
    // gathered above.
    const MessageInfo info = MessageInfo::From(stamp ? *stamp : own, *client, this);
    for (NetworkBehaviour* b : Observers()) {
        world.Guard(*b, "OnNetworkSerializeView", [&] { b->OnNetworkSerializeView(stream, info); });
    }
}

}  // namespace engine::net

ENGINE_REGISTER_COMPONENT(engine::net::NetworkViewComponent, "NetworkView", -100);
