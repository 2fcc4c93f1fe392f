#include "game/core/MatchReferences.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/core/BotRoster.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/vx_FeedManager.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_UIReferences.h"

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

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::MatchReferences, "MatchReferences", 0);
