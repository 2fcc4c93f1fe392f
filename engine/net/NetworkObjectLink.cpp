/*
 * Lists an object's network views for the relay and runs the set-up of its behaviours after
 * instantiation. All views get the instantiation data before the first behaviour is called, so a
 * set-up can read it from whichever view it likes.
 */
#include "engine/net/NetworkObjectLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkViewComponent.h"

namespace engine::net {

NetworkObjectLink& NetworkObjectLink::Of(GameObject& object) {
    if (auto* link = object.GetComponent<NetworkObjectLink>()) {
        return *link;
    }
    return object.AddComponent<NetworkObjectLink>();
}

std::vector<relay::NetworkView*> NetworkObjectLink::Views() {
    std::vector<relay::NetworkView*> out;
    for (NetworkViewComponent* view : GetComponentsInChildren<NetworkViewComponent>(true)) {
        out.push_back(view);
    }
    return out;
}

void NetworkObjectLink::OnNetworkInstantiate(const relay::InstantiateInfo& instantiated) {
    Network* network = Network::Of(GetWorld());
    if (!network) {
        return;
    }
    World& world = GetWorld();
    World::Scope scope(world);
    const std::vector<NetworkViewComponent*> views = GetComponentsInChildren<NetworkViewComponent>(true);
    for (NetworkViewComponent* view : views) {
        view->m_instantiationData = instantiated.data;
    }
    // The info names the first view in the list, or no view when the object has none.
    const MessageInfo info =
        MessageInfo::From(instantiated.message, network->Relay(), views.empty() ? nullptr : views.front());
    std::vector<Ref<NetworkBehaviour>> behaviours;
    for (NetworkBehaviour* b : GetComponentsInChildren<NetworkBehaviour>()) {
        behaviours.emplace_back(b);
    }
    // One behaviour's set-up may destroy or deactivate another, so both conditions are tested
    // right before each call instead of when the list is made.
    for (const Ref<NetworkBehaviour>& ref : behaviours) {
        if (NetworkBehaviour* b = ref.Get(); b && b->GetGameObject().ActiveInHierarchy()) {
            world.Guard(*b, "OnNetworkInstantiate", [&] { b->OnNetworkInstantiate(info); });
        }
    }
}

}  // namespace engine::net
