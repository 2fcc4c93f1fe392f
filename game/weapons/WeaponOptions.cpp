/*
 * Reads weapon settings from the preference store at each call, so a changed option takes effect
 * on the next read. Per-class options map a gun type to a class and append that class's number to
 * the key.
 */
#include "game/weapons/WeaponOptions.h"

#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace game::WeaponOptions {

namespace {
// Only a stored 1 counts as on; any other stored number reads as off.
bool Flag(const std::string& key, int fallback) {
    return engine::PlayerPrefs::GetInt(key, fallback) == 1;
}

// The weapon classes of the menu's per-class settings; the automatic-aim switches and the aim-sensitivity
// sliders list them in different orders.
enum class WeaponClass { Rifle, Pistol, Shotgun, Sniper };

// Types outside the four classes give no value, which each caller must handle.
std::optional<WeaponClass> ClassOf(GunType type) {
    switch (type) {
        case GunType::Machinegun:
        case GunType::Burst:
            return WeaponClass::Rifle;
        case GunType::Pistol:
        case GunType::Shield:
            return WeaponClass::Pistol;
        case GunType::Shotgun:
            return WeaponClass::Shotgun;
        case GunType::Sniper:
            return WeaponClass::Sniper;
        default:
            return std::nullopt;
    }
}

// The enum's own order is the number in the stored key, so reordering WeaponClass would read
// another class's switch: Shotgun is 2, Sniper 3.
std::optional<int> AutoAimClass(GunType type) {
    const std::optional<WeaponClass> kind = ClassOf(type);
    return kind ? std::optional<int>(static_cast<int>(*kind)) : std::nullopt;
}

// The sliders swap the last two classes: Sniper is 2 and Shotgun 3, while Rifle and Pistol keep 0
// and 1.
std::optional<int> SensitivityClass(GunType type) {
    const std::optional<WeaponClass> kind = ClassOf(type);
    if (!kind) {
        return std::nullopt;
    }
    switch (*kind) {
        case WeaponClass::Sniper:
            return 2;
        case WeaponClass::Shotgun:
            return 3;
        default:
            return static_cast<int>(*kind);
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
    // A shotgun reads "mobile.settings.autoaimbutton.2", which is on until the menu stores
    // something else.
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

// With separate sensitivity on, a sniper reads the key ending in ".aim.2". If that key was never
// written the result is 2, not the shared aim value; types without a class use the shared key.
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
