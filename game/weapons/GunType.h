#pragma once
// The weapon kind, which decides how a gun fires.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

enum class GunType : std::int32_t {
    Shotgun = 0,     // PelletsPerShot rays per shot
    Machinegun = 1,  // one ray per shot, repeating while held
    Sniper = 2,
    Pistol = 3,
    Burst = 4,  // RoundsPerBurst rounds FireRate apart, then BurstFireDelay
    Grenade = 5,
    Knife = 6,
    Flamer = 7,
    Shield = 8,
    C4 = 9,  // placed charge; a second use detonates it
    DeployGadget = 10,
};

constexpr std::array<std::pair<GunType, std::string_view>, 11> EnumNames(GunType) {
    return {{{GunType::Shotgun, "Shotgun"},
             {GunType::Machinegun, "Machinegun"},
             {GunType::Sniper, "Sniper"},
             {GunType::Pistol, "Pistol"},
             {GunType::Burst, "Burst"},
             {GunType::Grenade, "Grenade"},
             {GunType::Knife, "Knife"},
             {GunType::Flamer, "Flamer"},
             {GunType::Shield, "Shield"},
             {GunType::C4, "C4"},
             {GunType::DeployGadget, "DeployGadget"}}};
}

// False for the kinds that take no attachments (Grenade, Knife, Flamer, C4, DeployGadget), true for every other
// value, also one past the named kinds.
constexpr bool IsWeapon(GunType type) {
    switch (type) {
        case GunType::Grenade:
        case GunType::Knife:
        case GunType::Flamer:
        case GunType::C4:
        case GunType::DeployGadget:
            return false;
        default:
            return true;
    }
}

}  // namespace game
