#pragma once
// The settings-menu options the weapons read, as the menu stores them in the preference store (with the menu's
// defaults for a key never written).
#include <cstdint>

#include "game/weapons/GunType.h"

namespace game::WeaponOptions {

bool ShowBlood();
bool IsAutoReload();
bool IsAutoAim();
// Automatic aim is on and allowed for the weapon's class (machine gun and burst, pistol and shield, shotgun,
// sniper); never for the other kinds.
bool CanAutoAim(GunType type);
float WeaponFOV();     // the world field of view is 75 + this
float ViewmodelFOV();  // the weapon camera's field of view

// The look sensitivity, and the aim sensitivity of a weapon kind (its class's own when the separate-sensitivity
// option is on: rifle, pistol and shield, sniper, shotgun).
float LookSensitivity();
float AimSensitivity(GunType type);
float VerticalMultiplier();

}  // namespace game::WeaponOptions
