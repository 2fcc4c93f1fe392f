#include "HudMatch.h"

#include "engine/input/InputSystem.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/ui/InterfaceDriver.h"
#include "game/player/vx_OnDamageInfo.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

namespace hudtest {

void HudMatch::Tap(std::size_t client, const std::string& path) {
    engine::World& world = World(client);
    const engine::Vector2 at = engine::InterfaceDriver(world).ScreenCenterOf(path);
    engine::InputSystem::Of(world).FeedTouchDown(0, at);
    H().Step(1);
    engine::InputSystem::Of(world).FeedTouchUp(0, at);
    H().Step(1);
}

bool HudMatch::Visible(std::size_t client, const std::string& path) {
    return engine::InterfaceDriver(World(client)).IsVisible(path);
}

bool HudMatch::Interactable(std::size_t client, const std::string& path) {
    return engine::InterfaceDriver(World(client)).IsInteractable(path);
}

std::string HudMatch::Text(std::size_t client, const std::string& path) {
    return engine::InterfaceDriver(World(client)).TextOf(path);
}

void HudMatch::SpawnThroughMenu(std::size_t client, int location, int operatorId) {
    for (const std::string& button : game::SpawnMenuPaths::SpawnPresses(location, operatorId)) {
        Tap(client, button);
    }
}

bool HudMatch::Shoot(std::size_t killer, std::size_t victim, const std::string& weapon) {
    engine::World& world = World(killer);
    engine::World::Scope scope(world);
    const std::int32_t actor = Relay(victim).LocalActor();
    for (game::vx_PlayerSync* sync : world.FindObjectsOfType<game::vx_PlayerSync>()) {
        engine::net::NetworkViewComponent* view = sync->View();
        if (view && view->OwnerActor() == actor && sync->GetGameObject().ActiveInHierarchy() && sync->PDM &&
            !sync->PDM->dead) {
            game::vx_OnDamageInfo info;
            info.mDamage = 1000;
            info.mFrom = Relay(killer).LocalPlayer()->nickname;
            info.mWeapon = weapon;
            info.InstaKill = true;
            sync->PDM->GetDamage(info);
            return true;
        }
    }
    return false;
}

}  // namespace hudtest
