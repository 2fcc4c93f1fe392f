/*
 * Each helper picks one client's world by index and either feeds it touches, reads its interface
 * back or acts on its soldiers. Presses go through Tap, which moves the harness on by two steps,
 * while the reads take no time. Calls into game code run inside a World::Scope of the client
 * meant, and LiveCopy is the lookup that both AllPlaying and Shoot rest on.
 */
#include "HudMatch.h"

#include "engine/input/InputSystem.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/ui/InterfaceDriver.h"
#include "game/core/vx_GameManager.h"
#include "game/player/vx_OnDamageInfo.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

namespace hudtest {

// The centre is looked up once, so the finger lifts where it went down even if the press moves or
// hides the element. The step in between gives the touch a frame of its own before the release.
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

// Clients are walked one after another, and each walk takes time, so a later client's menu is
// tested as it stands after the earlier presses. Requiring kWindow0 keeps a menu already past its
// first step from being walked again.
std::vector<std::size_t> HudMatch::SpawnThroughOpenMenus() {
    std::vector<std::size_t> pressed;
    for (std::size_t i = 0; i < Count(); ++i) {
        if (SceneOf(i) == "Outpost" && Visible(i, kMenu) && Visible(i, kWindow0)) {
            SpawnThroughMenu(i, 0, 0);
            pressed.push_back(i);
        }
    }
    return pressed;
}

// isAlive takes no client, so the scope has to be in place before it is called. A client without a
// manager or a soldier counts as not alive.
bool HudMatch::Alive(std::size_t client) {
    game::vx_GameManager* manager = Manager(client);
    engine::World::Scope scope(World(client));
    return manager && manager->OurPlayer && game::vx_GameManager::isAlive();
}

// Checks every viewer and owner pair, nine for three clients, because a soldier can live at home
// before another client holds its copy.
bool HudMatch::AllPlaying() {
    for (std::size_t i = 0; i < Count(); ++i) {
        for (std::size_t j = 0; j < Count(); ++j) {
            if (!Alive(j) || !LiveCopy(i, j)) {
                return false;
            }
        }
    }
    return true;
}

// The owner's actor number identifies the soldier in the viewer's world. Inactive objects are
// passed over, so a pooled soldier is not mistaken for a live one.
game::vx_PlayerDamageManager* HudMatch::LiveCopy(std::size_t viewer, std::size_t owner) {
    engine::World& world = World(viewer);
    engine::World::Scope scope(world);
    const std::int32_t actor = Relay(owner).LocalActor();
    for (game::vx_PlayerSync* sync : world.FindObjectsOfType<game::vx_PlayerSync>()) {
        engine::net::NetworkViewComponent* view = sync->View();
        if (view && view->OwnerActor() == actor && sync->GetGameObject().ActiveInHierarchy() && sync->PDM &&
            !sync->PDM->dead) {
            return sync->PDM.Get();
        }
    }
    return nullptr;
}

// True means the hit was dealt to the killer's copy, not that the victim is dead yet; callers run
// the match on until the death shows.
bool HudMatch::Shoot(std::size_t killer, std::size_t victim, const std::string& weapon) {
    game::vx_PlayerDamageManager* target = LiveCopy(killer, victim);
    if (!target) {
        return false;
    }
    engine::World::Scope scope(World(killer));
    game::vx_OnDamageInfo info;
    info.mDamage = 1000;
    info.mFrom = Relay(killer).LocalPlayer()->nickname;
    info.mWeapon = weapon;
    info.InstaKill = true;
    target->GetDamage(info);
    return true;
}

}  // namespace hudtest
