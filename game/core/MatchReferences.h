#pragma once
// The per-match reference hub: one component in every map scene whose fields, set in the scene, hand out the
// match's managers. Found once by a scene search and cached; a hub of an unloaded scene counts as absent, so the
// next map's first use finds its own.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/NetworkViewComponent.h"

namespace game {

class BotRoster;
class CameraEffect;
class CustomPoolManager;
class vx_FeedManager;
class vx_GameData;
class vx_GameManager;
class vx_ItemManager;
class vx_NetworkGame;
class vx_RoomMenu;
class vx_RoomSettings;
class vx_RoundTime;
class vx_UIReferences;

class MatchReferences : public engine::Component {
public:
    engine::Ref<vx_GameManager> m_Manager;
    engine::Ref<vx_RoundTime> TimeManager;
    engine::Ref<vx_RoomMenu> RoomMenu;
    engine::Ref<vx_RoomSettings> RoomSettings;
    engine::Ref<vx_UIReferences> UIReferences;
    engine::Ref<vx_FeedManager> m_FeedManager;
    engine::Ref<CustomPoolManager> m_PoolManager;
    engine::Ref<vx_ItemManager> ItemManager;
    engine::Ref<BotRoster> AIManager;  // the bot manager; may be absent
    // The match's networked view, for remote calls and view ids that belong to the match, not to a player.
    engine::Ref<engine::net::NetworkViewComponent> m_View;

    template <class V>
    void Fields(V& v) {
        v("m_Manager", m_Manager);
        v("TimeManager", TimeManager);
        v("RoomMenu", RoomMenu);
        v("RoomSettings", RoomSettings);
        v("UIReferences", UIReferences);
        v("m_FeedManager", m_FeedManager);
        v("m_PoolManager", m_PoolManager);
        v("ItemManager", ItemManager);
        v("AIManager", AIManager);
        v("m_View", m_View);
    }

    // The hub of the loaded map; null when the loaded scenes hold none (every use then searches again).
    static MatchReferences* Instance();
    static void SetInstance(MatchReferences* hub);

    // The settings asset (not cached here).
    static vx_GameData* m_GameData();
    // The custom event channel, cached while it lives.
    vx_NetworkGame* m_NetworkManager();
    // The room camera's image effects; null without a room camera or effects on it.
    CameraEffect* m_PostEffect() const;

private:
    engine::Ref<vx_NetworkGame> m_CacheNetworkManager;
};

}  // namespace game
