#pragma once
// The relay's hook for network instantiation: every networked object (player, bot, drone) this client makes or
// removes comes from and goes back to the object-pool facility by template name, and is a fresh copy of the
// settings asset's template when the facility has none idle. Only the settings asset's three network
// templates are made: any other name is refused and logged.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/net/PoolBridge.h"

namespace engine::net {
class Network;
}

namespace game {

class NetworkSmartPoolBridge : public engine::Component, public engine::net::PoolBridge {
public:
    engine::GameObject* Instantiate(std::string_view templateId, const engine::Vector3& position,
                                    const engine::Quaternion& rotation) override;
    void Destroy(engine::GameObject& PoolObj) override;

private:
    // Installed from the scene's wake-up on, so that the joiner's replay, which the match start-up releases
    // before the first Start, already goes through the pool.
    void Awake() override;
    void OnDestroy() override;

    engine::net::Network* m_network = nullptr;
};

}  // namespace game
