/*
 * Plugs the object pool into the network layer. Awake registers this component with the world's
 * network, which then calls Instantiate and Destroy on it until OnDestroy withdraws it. Both calls
 * work on the same per-world ObjectPool.
 */
#include "game/core/NetworkSmartPoolBridge.h"

#include "engine/core/Debug.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/net/Network.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/vx_GameData.h"

namespace game {

void NetworkSmartPoolBridge::Awake() {
    m_network = engine::net::Network::Of(GetWorld());
    if (m_network) {
        m_network->SetPoolBridge(this);
    }
}

void NetworkSmartPoolBridge::OnDestroy() {
    // The network holds a plain pointer to this component, so it must be withdrawn before the
    // component goes. Null here means Awake found no network.
    if (m_network) {
        m_network->RemovePoolBridge(this);
    }
}

engine::GameObject* NetworkSmartPoolBridge::Instantiate(std::string_view templateId, const engine::Vector3& position,
                                                        const engine::Quaternion& rotation) {
    const vx_GameData* data = vx_GameData::Instance();
    const engine::TemplateRef* networkTemplate = data ? data->GetNetworkTemplate(templateId) : nullptr;
    // Checked before the pool is asked, so a name the pool knows but the settings do not is still
    // refused.
    if (!networkTemplate) {
        engine::Debug::LogError("Network instantiation of '{}' refused: not a network template of the settings",
                                templateId);
        return nullptr;
    }
    engine::ObjectPool& pool = GetWorld().Static<engine::ObjectPool>();
    if (pool.Has(templateId)) {
        // A known name can still yield null, and then control falls through to the fresh copy
        // below.
        if (engine::GameObject* pooled = pool.Spawn(templateId, position, rotation)) {
            return pooled;
        }
    }
    return engine::Instantiate(*networkTemplate, position, rotation);
}

void NetworkSmartPoolBridge::Destroy(engine::GameObject& PoolObj) {
    GetWorld().Static<engine::ObjectPool>().Despawn(&PoolObj);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::NetworkSmartPoolBridge, "NetworkSmartPoolBridge", -100);
