#pragma once
// Base of every networked behaviour: the network view of its object (or of the nearest parent that has
// one), ownership, and the two callbacks the glue makes:
//
//     class vx_PlayerSync : public engine::net::NetworkBehaviour {
//         void OnNetworkInstantiate(const engine::net::MessageInfo& info) override;        // set-up, with the sender
//         void OnNetworkSerializeView(engine::net::NetworkStream& s, const engine::net::MessageInfo& info) override;
//     };
//
// Remote calls need no base: they go to every component of the view's object that has the method by name.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/MessageInfo.h"
#include "engine/net/NetworkStream.h"

namespace engine::net {

class NetworkViewComponent;

class NetworkBehaviour : public Component {
public:
    // The object's view, or the nearest parent's; null when there is none.
    NetworkViewComponent* View() const;
    // The view belongs to the local player (for a scene view: the local player is the master client).
    bool IsMine() const;

    // Every behaviour on the active objects of a network-instantiated object, in hierarchy order, once its views
    // have their ids and before anything else of the network reaches it; `info` names who instantiated it.
    virtual void OnNetworkInstantiate(const MessageInfo& info) { (void)info; }
    // The observed behaviours of a view, in order, at the view's send rate: writing on the owner's device,
    // reading on the others.
    virtual void OnNetworkSerializeView(NetworkStream& stream, const MessageInfo& info) { (void)stream, (void)info; }

private:
    mutable Ref<NetworkViewComponent> m_view;
};

}  // namespace engine::net
