#pragma once
// The player match of three clients on the first map, with helpers for the weapons: each client's gun manager,
// facing a point, and the touch controls' weapon buttons.
#include <string>

#include "PlayerMatch.h"
#include "engine/math/Vector3.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace weapontest {

inline const std::string kControls = "MatchUI/TouchControls/";

class ArmedMatch {
public:
    explicit ArmedMatch(playertest::PlayerMatch::Options options = {}) : match(std::move(options)) {}

    // The client's own gun manager; null before its player spawns.
    game::vx_GunManager* Guns(int client);
    game::vx_Gun* Drawn(int client);
    // Turns the client's player (yaw) and camera (pitch) so that its camera looks at `point`.
    void Face(int client, engine::Vector3 point);
    // The centre of `owner`'s body as `viewer`'s world places it.
    engine::Vector3 CenterOf(int viewer, int owner);
    // Puts the client's player at a point of the ground, its camera looking at `at`, and lets the others see it.
    void Place(int client, engine::Vector3 position, engine::Vector3 at);
    // The touch hub's events raised in the client's world: a gadget-bar slot, the press button, a weapon action,
    // the weapon button's switch.
    void Gadget(int client, std::int32_t id);
    void Interact(int client, bool pressed);
    void WeaponAction(int client, std::int32_t code);
    void SwitchWeapon(int client);
    void Press(int client, const std::string& button, int finger = 1);
    void Release(int client, int finger = 1);
    void Tap(int client, const std::string& button);

    playertest::PlayerMatch match;
};

}  // namespace weapontest
