/*
 * Resolves the match hub on first use and reaches the settings, the event channel and the camera
 * effects from it. The cached hub lives in a static owned by the current world, not in a global,
 * so Instance and SetInstance share one slot per world.
 */
#include "game/core/MatchReferences.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/BotRoster.h"
#include "game/core/CameraEffect.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/vx_FeedManager.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/vx_ItemManager.h"

namespace game {

namespace {
struct HubCache {
    engine::Ref<MatchReferences> cacheinstace;
};

HubCache& Cache() {
    return engine::World::Current().Static<HubCache>();
}
}  // namespace

MatchReferences* MatchReferences::Instance() {
    HubCache& cache = Cache();
    // Entered again on each call while no hub exists, so a caller running every frame then pays
    // for a full scene search.
    if (!cache.cacheinstace) {
        cache.cacheinstace = engine::FindObjectOfType<MatchReferences>();
    }
    return cache.cacheinstace.Get();
}

void MatchReferences::SetInstance(MatchReferences* hub) {
    Cache().cacheinstace = hub;
}

vx_GameData* MatchReferences::m_GameData() {
    return vx_GameData::Instance();
}

vx_NetworkGame* MatchReferences::m_NetworkManager() {
    if (!m_CacheNetworkManager) {
        m_CacheNetworkManager = vx_NetworkGame::Instance();
    }
    return m_CacheNetworkManager.Get();
}

CameraEffect* MatchReferences::m_PostEffect() const {
    // Manager and camera are both checked because either may be absent; the effect is looked up
    // afresh on each call.
    engine::Camera* camera = m_Manager ? m_Manager->m_RoomCamera.Get() : nullptr;
    return camera ? camera->GetComponent<CameraEffect>() : nullptr;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::MatchReferences, "MatchReferences", 0);
