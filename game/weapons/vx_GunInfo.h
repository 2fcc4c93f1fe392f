#pragma once
// The stat record of one weapon. The weapon table's records are shared and read-only; every equipped weapon works
// on its own copy, which only its initialisation changes.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/core/Rarity.h"
#include "game/weapons/GunType.h"

namespace engine {
class FieldReader;
class ReadContext;
}  // namespace engine

namespace game {

// One blueprint (skin) of a weapon; its position in the weapon's list is the blueprint index.
struct BluePrintLibrary {
    std::string m_Name;
    std::string ProductKey;
    bool IsLocked = false;
    Rarity m_Rarity = Rarity::Uncommon;
    bool CantPurchase = false;

    bool operator==(const BluePrintLibrary&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_Name", m_Name);
        v("ProductKey", ProductKey);
        v("IsLocked", IsLocked);
        v("m_Rarity", m_Rarity);
        v("CantPurchase", CantPurchase);
    }
};

class vx_GunInfo {
public:
    std::string Name;
    GunType Type = GunType::Machinegun;
    std::int32_t HeadDamage = 0;       // 1-100
    std::int32_t Damage = 0;           // 1-100: body hits up to MinRange; also projectiles, charges and flame
    std::int32_t MinDamage = 0;        // 1-100: body hits at Range
    std::int32_t LegDamage = 0;        // 1-100
    float FireRate = 0.1f;             // 0.01-4 s between shots, burst rounds or strikes
    std::int32_t DetailFireRate = 50;  // 0-100, display only
    float ReloadTime = 2.5f;           // 0.5-10 s
    std::int32_t MinRange = 0;         // 1-700
    float Range = 0;                   // 0.5-700; also the reach of strikes, flame, placing and deploying
    float Weight = 0;                  // 0-2.5, taken off the walk speed while drawn
    std::int32_t BulletsPerClip = 30;  // 0-200
    float KickBackAmount = 0;
    float KickSideAmount = 0;
    float ShakeAmount = 1;
    float WeaponKickAmount = 0;
    engine::Vector2 recoilPerShotMin;
    engine::Vector2 recoilPerShotMax;
    std::string Projectile = "Bullet";  // pool name of what the weapon launches
    float BulletSpeed = 200;
    std::int32_t RoundsPerBurst = 3;
    float BurstFireDelay = 0.5f;
    std::int32_t PelletsPerShot = 5;
    std::int32_t Accuracy = 50;  // 0-100, display only
    float BaseSpread = 1;
    float MaxSpread = 4;
    std::string GunIcon;  // image name
    std::vector<BluePrintLibrary> m_AllTemplates;

    bool IsWeapon() const { return game::IsWeapon(Type); }
    // Field by field (vectors approximately): a weapon model's copy against the table's record.
    bool operator==(const vx_GunInfo&) const = default;

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("Type", Type);
        v("HeadDamage", HeadDamage);
        v("Damage", Damage);
        v("MinDamage", MinDamage);
        v("LegDamage", LegDamage);
        v("FireRate", FireRate);
        v("DetailFireRate", DetailFireRate);
        v("ReloadTime", ReloadTime);
        v("MinRange", MinRange);
        v("Range", Range);
        v("Weight", Weight);
        v("BulletsPerClip", BulletsPerClip);
        v("KickBackAmount", KickBackAmount);
        v("KickSideAmount", KickSideAmount);
        v("ShakeAmount", ShakeAmount);
        v("WeaponKickAmount", WeaponKickAmount);
        v("recoilPerShotMin", recoilPerShotMin);
        v("recoilPerShotMax", recoilPerShotMax);
        v("Projectile", Projectile);
        v("BulletSpeed", BulletSpeed);
        v("RoundsPerBurst", RoundsPerBurst);
        v("BurstFireDelay", BurstFireDelay);
        v("PelletsPerShot", PelletsPerShot);
        v("Accuracy", Accuracy);
        v("BaseSpread", BaseSpread);
        v("MaxSpread", MaxSpread);
        v("GunIcon", GunIcon);
        v("m_AllTemplates", m_AllTemplates);
        if constexpr (std::is_same_v<V, engine::FieldReader>) {
            ReportRangeFaults(v.Context());
        }
    }

private:
    // A file whose record breaks a range does not load: one error per value, naming the weapon and the field.
    void ReportRangeFaults(engine::ReadContext& ctx) const;
};

}  // namespace game
