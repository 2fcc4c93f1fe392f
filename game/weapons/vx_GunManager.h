#pragma once
// The local player's weapon holder: it builds the loadout as first-person guns, draws and switches them, shows
// the ammunition, applies each shot's recoil to the look, eases the cameras' fields of view, and scans four times
// a second for what the crosshair points at and what is in reach. Set up only on the owner's copy of the player.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/files/AssetRef.h"
#include "engine/files/TemplateRef.h"
#include "engine/math/Vector2.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class HeadManager;
class MatchReferences;
class PlayerManager;
class vx_CameraShaker;
class vx_FirstPersonController;
class vx_Gun;
class vx_PlayerSync;

// What the ammunition display shows for the drawn gun.
struct AmmoDisplay {
    std::string AmmoText;      // "27/90", "--/--"
    std::string NoticeText;    // "NO AMMO", "LOW AMMO", or empty
    bool NoticeShown = false;  // the notice shows only outside reloads and the hard-core mode
    std::string Icon;          // the weapon icon's image

    bool operator==(const AmmoDisplay&) const = default;
};

class vx_GunManager : public vx_NetworkHelper {
public:
    std::vector<engine::Ref<vx_Gun>> PlayerEquip = std::vector<engine::Ref<vx_Gun>>(3);
    engine::Ref<vx_Gun> Melee;
    engine::Ref<vx_Gun> Grenade;
    std::int32_t m_Current = 0;
    engine::Ref<vx_Gun> CurrentGun;
    bool CanSwich = false;
    engine::Ref<engine::Transform> CameraRoot;  // origin of every line-of-sight test
    float recoilApplyTime = 0.1f;
    float recoilReturnSpeed = 6;
    engine::TemplateRef genericParticle;
    engine::TemplateRef bloodParticle;
    engine::AssetRef<engine::AudioClip> ADSSound;
    engine::Ref<engine::AudioSource> SecondSource;
    engine::Ref<engine::AudioSource> Source;
    float ScanRate = 0.25f;
    engine::LayerMask CrosshairMask;
    engine::LayerMask HitMask;  // the guns' shots and the line-of-sight test to players
    engine::LayerMask BreachMask;
    engine::LayerMask GadgetDeployMask;
    engine::LayerMask InteractMask;
    std::int32_t isLowBullet = 5;
    std::int32_t isLowBulletSniper = 1;
    float DefaultFog = 75;
    float CurrentFog = 0;
    float DefaultWCFog = 0;
    float CurrentWCFog = 0;
    engine::Ref<HeadManager> HeadAnim;
    engine::Ref<vx_FirstPersonController> controller;
    engine::Ref<vx_PlayerSync> PlayerSync;
    engine::Ref<vx_CameraShaker> Shaker;
    std::vector<engine::Ref<PlayerManager>> RangeEnemies;  // enemies in reach, rebuilt by every reach scan
    AmmoDisplay Display;  // what the ammunition display shows since the last refresh

    template <class V>
    void Fields(V& v) {
        v("m_Current", m_Current);
        v("CameraRoot", CameraRoot);
        v("recoilApplyTime", recoilApplyTime);
        v("recoilReturnSpeed", recoilReturnSpeed);
        v("genericParticle", genericParticle);
        v("bloodParticle", bloodParticle);
        v("ADSSound", ADSSound);
        v("SecondSource", SecondSource);
        v("Source", Source);
        v("ScanRate", ScanRate);
        v("CrosshairMask", CrosshairMask);
        v("HitMask", HitMask);
        v("BreachMask", BreachMask);
        v("GadgetDeployMask", GadgetDeployMask);
        v("InteractMask", InteractMask);
        v("isLowBullet", isLowBullet);
        v("isLowBulletSniper", isLowBulletSniper);
        v("HeadAnim", HeadAnim);
        v("controller", controller);
        v("PlayerSync", PlayerSync);
        v("Shaker", Shaker);
    }
    template <class M>
    static void Methods(M& m) {
        m("WeaponApplyRecoil", &vx_GunManager::WeaponApplyRecoil);
    }

    void Awake() override;
    void Update() override;

    // CurrentGun, or the drawn slot's gun when there is none.
    vx_Gun* GetCurrentWeapon() const;
    // The transform every shot starts from and aims along.
    engine::Transform* CameraPosition() const;
    bool isGunRace();
    bool isHardCore();
    MatchReferences* m_MatchRef() const;

    // Refreshes the ammunition display for the current gun.
    void UIUpdate();
    // The display's content for the current gun; nothing to show without one.
    AmmoDisplay GetAmmoDisplay();
    // The low-ammunition threshold of the current gun; -1 where no notice applies.
    std::int32_t LowBulletCount() const;

    // One shot's recoil: the look's recoil rotation turns to (y about the horizontal axis, -x about the vertical
    // one) over recoilApplyTime; the per-frame return brings it back.
    engine::Routine WeaponApplyRecoil(engine::Vector2 recoil);
    void StartWeaponRecoil(engine::Vector2 recoil);
    // The player leans to either side.
    bool IsLeaning() const;
    // The operator the loadout is built for.
    std::int32_t CurrentOperator() const;
};

}  // namespace game
