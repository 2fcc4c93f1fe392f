#include "game/weapons/WeaponOptions.h"

#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace game::WeaponOptions {

namespace {
bool Flag(const std::string& key, int fallback) {
    return engine::PlayerPrefs::GetInt(key, fallback) == 1;
}

// The class order of the menu's automatic-aim switches.
std::optional<int> AutoAimClass(GunType type) {
    switch (type) {
        case GunType::Machinegun:
        case GunType::Burst:
            return 0;
        case GunType::Pistol:
        case GunType::Shield:
            return 1;
        case GunType::Shotgun:
            return 2;
        case GunType::Sniper:
            return 3;
        default:
            return std::nullopt;
    }
}
// The class order of the menu's aim-sensitivity sliders.
std::optional<int> SensitivityClass(GunType type) {
    switch (type) {
        case GunType::Machinegun:
        case GunType::Burst:
            return 0;
        case GunType::Pistol:
        case GunType::Shield:
            return 1;
        case GunType::Sniper:
            return 2;
        case GunType::Shotgun:
            return 3;
        default:
            return std::nullopt;
    }
}
}  // namespace

bool ShowBlood() {
    return Flag("mobile.settings.showblood", 1);
}

bool IsAutoReload() {
    return Flag("mobile.settings.autoreload", 1);
}

bool IsAutoAim() {
    return Flag("mobile.settings.autoaimbutton", 0);
}

bool CanAutoAim(GunType type) {
    const std::optional<int> kind = AutoAimClass(type);
    return kind && Flag("mobile.settings.autoaimbutton." + std::to_string(*kind), 1);
}

float WeaponFOV() {
    return engine::PlayerPrefs::GetFloat("mobile.settings.fov", 0);
}

float ViewmodelFOV() {
    return engine::PlayerPrefs::GetFloat("mobile.settings.viewfov", 50);
}

float LookSensitivity() {
    return engine::PlayerPrefs::GetFloat("mobile.settings.sensitivity", 3);
}

float AimSensitivity(GunType type) {
    const std::optional<int> kind = SensitivityClass(type);
    if (kind && Flag("mobile.settings.separateaimsensitivity", 0)) {
        return engine::PlayerPrefs::GetFloat("mobile.settings.sensitivity.aim." + std::to_string(*kind), 2);
    }
    return engine::PlayerPrefs::GetFloat("mobile.settings.sensitivity.aim", 2);
}

float VerticalMultiplier() {
    return engine::PlayerPrefs::GetFloat("mobile.settings.Ysensitivity", 1);
}

}  // namespace game::WeaponOptions
