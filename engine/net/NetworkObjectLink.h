#pragma once
// Joins a network-instantiated object to the relay: added to the object's root the first time the pool bridge
// hands it out (and kept while the object is pooled), it lists the object's views and runs the set-up of its
// behaviours. Game code never adds it.
#include <vector>

#include "engine/core/Component.h"
#include "relay/client/NetworkView.h"

namespace engine::net {

class NetworkObjectLink final : public Component, public relay::NetworkObject {
public:
    // The link of an object, added when it has none.
    static NetworkObjectLink& Of(GameObject& object);

    std::vector<relay::NetworkView*> Views() override;
    void OnNetworkInstantiate(const relay::InstantiateInfo& info) override;
};

}  // namespace engine::net
