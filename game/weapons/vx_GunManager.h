#pragma once
// The local player's weapon holder: it builds the loadout as first-person guns, draws and switches them, shows
// the ammunition, applies each shot's recoil to the look, eases the cameras' fields of view, and scans four times
// a second for what the crosshair points at and what is in reach. It is also the player's action hub: the gadget
// bar (quick melee, heal, lean), and the press button that revives a knocked team-mate. Set up only on the owner's
// copy of the player.
#include <cstdint>
#include <functional>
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
class Camera;
class GameObject;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace game {

class HandAnim;
class HeadManager;
class MatchReferences;
class PlayerManager;
class vx_CameraShaker;
class SwayGunManager;
class vx_FirstPersonController;
class vx_GameManager;
class vx_Gun;
class vx_PlayerDamageManager;
class vx_PlayerSync;
class vx_UIReferences;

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
    static constexpr std::int32_t kNoSecondaryOperator = 7;
    static constexpr float kHealCooldown = 10;

    engine::Ref<HandAnim> Hand;
    engine::Ref<engine::Transform> m_HandAnimRoot;
    engine::Ref<engine::GameObject> Knocked_Anim;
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
    engine::Ref<HeadManager> HeadAnim;
    engine::Ref<vx_FirstPersonController> controller;
    engine::Ref<vx_PlayerSync> PlayerSync;
    engine::Ref<vx_CameraShaker> Shaker;
    engine::Ref<SwayGunManager> SwayGun;
    engine::AssetRef<engine::AudioClip> ADSSound;
    engine::Ref<engine::AudioSource> SecondSource;
    engine::Ref<engine::AudioSource> Source;
    float ScanRate = 0.25f;
    static constexpr float kCallOutInterval = 15;  // between two enemy-spotted or two engaging lines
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
    float HealTimer = kHealCooldown;
    std::int32_t DroneCount = 1;
    std::int32_t m_GadgetCount = 0;
    bool IsGadgetActive = false;
    engine::Ref<PlayerManager> CachePlayer;
    std::vector<engine::Ref<PlayerManager>> RangeEnemies;  // enemies in reach, rebuilt by every reach scan
    engine::Ref<PlayerManager> RangeKnocked;               // the knocked team-mate in reach
    std::int32_t NextID = 0;
    float m_LastSpotTime = 0;
    float m_LastEngageTime = 0;
    float LastScan = 0;
    float m_ReviveTimer = 0;
    bool IsReviving = false;
    float ReviveTime = 2.5f;
    engine::Ref<vx_PlayerDamageManager> m_CacheReviveTarget;
    bool WasReviveTarget = false;
    AmmoDisplay Display;  // what the ammunition display shows since the last refresh

    template <class V>
    void Fields(V& v) {
        v("m_HandAnimRoot", m_HandAnimRoot);
        v("Knocked_Anim", Knocked_Anim);
        v("m_Current", m_Current);
        v("CameraRoot", CameraRoot);
        v("recoilApplyTime", recoilApplyTime);
        v("recoilReturnSpeed", recoilReturnSpeed);
        v("genericParticle", genericParticle);
        v("bloodParticle", bloodParticle);
        v("HeadAnim", HeadAnim);
        v("controller", controller);
        v("PlayerSync", PlayerSync);
        v("Shaker", Shaker);
        v("SwayGun", SwayGun);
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
        v("ReviveTime", ReviveTime);
    }
    template <class M>
    static void Methods(M& m) {
        m("WeaponApplyRecoil", &vx_GunManager::WeaponApplyRecoil);
        m("TargetScan", &vx_GunManager::TargetScan);
        m("HealPlayer", &vx_GunManager::HealPlayer);
        m("OnActiveNightVision", &vx_GunManager::OnActiveNightVision);
        m("FillHealTimer", &vx_GunManager::FillHealTimer);
        m("RevivePlayer", &vx_GunManager::RevivePlayer);
    }

    // ---- set-up and reset ----
    // At the local player's instantiation: builds the loadout and takes the room camera.
    void SetUp();
    void SetUpWeaponModels();
    std::int32_t GetBluePrintID(std::int32_t weaponId) const;
    // Pool reset: every weapon and the hands rig go, and every per-life value starts again.
    void Reset();

    // ---- switching and drawing ----
    bool CanSwitchWeapon() const;
    void TakeWeapon(vx_Gun& gun);
    void HideWeapon();
    void ChangeGun(vx_Gun& next, std::int32_t slot);
    // Draws the other slot; returns the slot now drawn.
    std::int32_t SwitchNext();
    void ChangeGunTo(std::int32_t slot);
    // The gun game's level-up: the drawn slot's weapon is replaced in place.
    void ChangeTo(std::int32_t weaponId);
    void ReleaseWeapons();
    void SetActiveUB();
    // Ends every temporary action and shows the current gun again (unless knocked down).
    void OnReturnWeapon();
    void OnParkour(bool start);
    void OnKnocked(bool knocked);
    void ResetCurrentState();

    // ---- queries ----
    // CurrentGun, or the drawn slot's gun when there is none.
    vx_Gun* GetCurrentWeapon() const;
    // The weapon id the other players see: the melee weapon's or the grenade's while shown, else the current gun's.
    std::int32_t GetCurrentGunID() const;
    vx_Gun* GetEquipedWeapon(std::int32_t weaponId) const;
    bool isGunRace();
    bool isHardCore();
    MatchReferences* m_MatchRef() const;
    vx_GameManager* m_Manager() const;
    vx_UIReferences* UIReferences() const;
    // The transform every shot starts from and aims along: the room camera, or the look's camera before one.
    engine::Transform* CameraPosition() const;
    engine::Camera* PlayerCamera() const;
    engine::Camera* WeaponCamera() const;
    // The operator the loadout is built for: the match manager's, or the loadout store's outside a match.
    std::int32_t CurrentOperator() const;
    bool IsKnocked() const;
    bool IsLeaning() const;
    bool HandsShown() const;

    // ---- display ----
    void UIUpdate();
    AmmoDisplay GetAmmoDisplay();
    std::int32_t LowBulletCount() const;

    // ---- recoil and field of view ----
    engine::Routine WeaponApplyRecoil(engine::Vector2 recoil);
    void StartWeaponRecoil(engine::Vector2 recoil);
    void OnChangeFOV(float value);
    void OnChangeViewModelFOV(float value);

    // ---- target scan ----
    engine::Routine TargetScan();
    void CrosshairColor();
    // The aim ray met a hit box: a team-mate's colours the crosshair 1, an enemy's 2.
    void OnSpotTarget(const engine::RaycastHit& hit);
    void ResetCrosshair();
    void GetRangePlayers();
    bool CanHitPlayer(const PlayerManager& actor, std::int32_t reach) const;

    // ---- action hub ----
    void OnUseGadget(std::int32_t id);
    void OnInteract(bool pressed);
    void UpdateReviveTarget();
    void ResetReviveTarget();
    void PlayReviveAnim();
    engine::Routine HealPlayer();
    // The goggles clip, then the in-match menu switches night vision, then the weapon comes back.
    engine::Routine OnActiveNightVision();
    engine::Routine FillHealTimer();
    engine::Routine RevivePlayer();
    bool IsHealReady() const { return HealTimer == kHealCooldown; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    vx_Gun* SlotGun(std::size_t slot) const;
    vx_Gun* MakeWeapon(std::int32_t weaponId, std::int32_t blueprint);
    void SetUpWeapon(vx_Gun& gun);
    void DestroyWeapon(engine::Ref<vx_Gun>& gun);
    void PrepareHandsRig();
    void PrepareHands();
    void EndHands();
    void ShowHands(bool shown);
    bool IsShown(const engine::Ref<vx_Gun>& gun) const;
    void OnSwitchWeapon();
    void QuickMelee();
    // Shows the grenade slot and throws from it; the drawn weapon comes back when the throw ends.
    void QuickGrenade();
    vx_PlayerDamageManager* OwnDamage() const;
    engine::Transform& PlayerRoot() const;
    void PutCameraUnderRoot() const;
};

}  // namespace game
