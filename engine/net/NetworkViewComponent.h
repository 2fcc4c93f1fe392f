#pragma once
// The network view of an object (registered for files as "NetworkView"): its id, owner and send rate, the
// remote calls that reach the object's components by method name, and the stream of its observed behaviours.
//
//     view->RPC("SyncDamage", relay::RpcTarget::AllBuffered, 25, "Bob", hitPoint, false);
//     view->RpcTo(*player, "OnPingDeployed", position);
//
// Scene views carry a fixed id in the scene file ("ViewID", 1 to 999) and belong to the room's master client;
// network-instantiated views get their ids from the relay client (the field stays 0 in templates).
// An incoming call goes to every component of this object that has the method with fitting parameters (a
// method may take the MessageInfo as one more last parameter); a call nobody takes is dropped quietly.
// `ObservedComponents` lists the stream's behaviours in order; empty, every NetworkBehaviour of this object
// takes part, in component order.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/Values.h"
#include "relay/client/NetworkView.h"
#include "relay/transport/Transport.h"
#include "relay/wire/Protocol.h"

namespace engine::net {

class NetworkBehaviour;
class NetworkStream;

class NetworkViewComponent : public Component, public relay::NetworkView {
public:
    template <class V>
    void Fields(V& v) {
        v("ViewID", m_sceneViewId);
        v("SendRate", m_sendRate);
        v("ObservedComponents", m_observed);
    }

    void Awake() override;

    // The owner as the room knows it; null outside a room.
    const relay::Player* Owner() const;
    bool IsSceneView() const { return m_sceneViewId > 0; }
    // What the instantiating player passed along (null for scene views).
    const relay::Value& InstantiationData() const { return m_instantiationData; }

    void AddObserved(NetworkBehaviour& behaviour);
    // The behaviours whose stream this view carries, in order.
    std::vector<NetworkBehaviour*> Observers() const;

    // Remote calls on this view; false when it cannot be sent (not in a room, view not registered).
    template <class... A>
    bool RPC(std::string_view method, relay::RpcTarget target, A&&... args) {
        return SendCall(method, target, 0, ValuesOf(std::forward<A>(args)...));
    }
    template <class... A>
    bool RpcTo(const relay::Player& player, std::string_view method, A&&... args) {
        return SendCall(method, relay::RpcTarget::Player, player.actorNumber, ValuesOf(std::forward<A>(args)...));
    }
    bool SendCall(std::string_view method, relay::RpcTarget target, std::int32_t targetActor,
                  const relay::ValueArray& args, relay::Delivery delivery = relay::Delivery::Reliable);

    void OnRemoteCall(std::string_view method, const relay::ValueArray& args, const relay::MessageInfo& info) override;
    void OnStreamWrite(relay::StreamWriter& stream) override;
    void OnStreamRead(relay::StreamReader& stream, const relay::MessageInfo& info) override;

private:
    friend class NetworkObjectLink;
    // The relay client of this view's world; null when the world has no network.
    const relay::RelayClient* Client() const;
    // The observed behaviours' turn: writing (no stamp) or reading what `stamp` brought.
    void Serialize(NetworkStream& stream, const relay::MessageInfo* stamp);

    int m_sceneViewId = 0;
    float m_sendRate = 10;
    std::vector<Ref<NetworkBehaviour>> m_observed;
    // Without observed behaviours named, the object's own, found again when its components change: every
    // stream message goes through them.
    mutable std::vector<Ref<NetworkBehaviour>> m_ownBehaviours;
    mutable std::uint64_t m_ownBehavioursVersion = ~std::uint64_t{0};
    relay::Value m_instantiationData;
};

}  // namespace engine::net
