#include "HudMatch.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/InterfaceDriver.h"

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
    Tap(client, kSpawnPanel + "/Location" + std::to_string(location));
    Tap(client, kWindow0 + "/Next");
    Tap(client, kWindow1 + "/DefenderPanel/Operator" + std::to_string(operatorId));
    Tap(client, kWindow1 + "/Next");
    Tap(client, kWindow2 + "/Confirm");
}

}  // namespace hudtest
