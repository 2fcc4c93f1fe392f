#pragma once
// One first-person weapon of the local player. The gun manager makes one per equipped weapon from the weapon's
// first-person model and keeps it hidden until it is drawn. The drawn gun reads the fire button every frame, fires
// by its kind through the fire gate and interval, resolves its hits by layer and tag and hands the damage to what
// it hit; it aims, reloads from its reserve and applies its attachments to its own copy of the weapon record.
//
// The clock of every fire interval is the game clock (engine::Time::CurrentTime): a weapon fires only when its
// next-fire time is strictly before the clock.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/files/AssetRef.h"
#include "engine/files/TemplateRef.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/player/PlayerState.h"
#include "game/weapons/vx_BulletSettings.h"
#include "game/weapons/vx_GunInfo.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class MatchReferences;
class PlayerManager;
class vx_FirstPersonController;
class vx_GunManager;
class vx_BodyPart;
class vx_Grenade;
class vx_PlayerSync;
class vx_ReadCustom;
class WeaponAnimation;

// What one bullet does to one collider on its ray, in the order the ray meets them.
enum class BulletHitKind {
    BodyPart,      // a player's hit box: damaged
    Hostage,       // a hostage's hit box: the record's damage, through the hostage manager
    BotHitBox,     // a bot's hit box: the bot damaged
    EmptyHitBox,   // a hit-box-tagged collider without its hit box: counts only
    PassThrough,   // another tag on the hit-box layer, or an item that cannot be hit: no effect, no count
    StopSurface,   // the stop layer: stops the bullet without an effect
    BulletProof,   // stops the bullet with an impact
    Destructible,  // a prop: 15 damage and an impact; stops the bullet
    Item,          // an interactive item that can be hit: its hit event and an impact
    Surface,       // anything else: an impact
};

// One collider that a shot reached, with what it did there.
struct BulletHit {
    engine::RaycastHit hit;
    BulletHitKind kind = BulletHitKind::Surface;
    std::int32_t weight = 0;  // what it adds to the shot's count; a shot stops once the count is above 1
    float damage = 0;         // what a player's or a bot's hit box takes
};

class vx_Gun : public vx_NetworkHelper {
public:
    static constexpr float kUnderBarrelDamage = 100;

    // ---- authored on the weapon model ----
    vx_GunInfo Info;  // this instance's own copy of the weapon record
    std::int32_t GunID = 0;
    std::int32_t CrosshairSize = 0;
    engine::AssetRef<engine::AudioClip> TakeSound;
    engine::AssetRef<engine::AudioClip> FireSound;
    engine::AssetRef<engine::AudioClip> KnifeHitSound;
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    engine::Ref<engine::Transform> muzzlePoint;
    engine::Ref<engine::ParticleSystem> MuzzleSmoke;
    engine::TemplateRef ShellTemplate;  // spent case, taken from the match's rigid-body pools by this name
    engine::Ref<engine::Transform> ShellPos;
    bool CanDoAim = false;
    engine::Vector3 AimPos;
    engine::Vector3 AimRot;
    engine::Vector3 AimSize = engine::Vector3::one;
    bool CanDoNVGAim = false;   // a firearm in Night Ops: the night-mode aimed pose
    bool CanIgnoreNVG = false;  // an attachment keeps the normal aimed pose
    engine::Vector3 NVGAimPos;
    engine::Vector3 NVGAimRot;
    engine::Vector3 NVGAimSize = engine::Vector3::one;
    engine::Ref<engine::GameObject> NVG_Laser;
    float AimFog = 50;  // world field of view while aimed
    float DefaultToSprintTime = 0;
    float SprintToDefaultTime = 0;
    float SlideTime = 0;
    float AimTime = 0;
    engine::Vector3 RunPos, RunRot, SlidePos, SlideRot, PronePos, ProneRot, DefaultPos, DefaultRot;
    engine::Vector3 DefaultSize = engine::Vector3::one;
    bool HasRunningAnim = false;
    std::vector<engine::Ref<engine::GameObject>> OnAmmoLauncher;
    bool SplitReloadAnimation = false;  // shell-by-shell reload
    bool HasPinOffAnim = false;
    bool CanChangeFireMode = false;
    bool UseSingle = false;
    engine::AssetRef<engine::AudioClip> UBFireSound;
    engine::Ref<engine::ParticleSystem> UBMuzzleFlash;
    bool UseUnderBarrel = false;
    std::int32_t UnderBarrelAmmo = 3;  // under-barrel reserve rounds
    std::int32_t UBAmmoPerClip = 0;
    bool IsFullBodyShield = false;
    // Authored as a number of magazines; InitWeapon turns it into reserve rounds.
    std::int32_t numberOfClips = 5;
    float DelayFire = 0.85f;
    float spreadPerSecond = 0.2f;  // added in each frame of firing (not scaled by the frame time)
    float decreaseSpreadPerSec = 0.5f;
    engine::Ref<vx_ReadCustom> reader;   // applies attachment statistics and looks
    engine::Ref<vx_ReadCustom> reader1;  // looks only
    engine::Ref<WeaponAnimation> Animat;

    // ---- state ----
    engine::Vector3 CurrentSiz;
    bool isAimed = false;
    bool CanAim = false;
    bool isFiring = false;
    bool isBursting = false;
    bool ActiveUnderBarrel = false;
    std::int32_t UBbulletsLeft = 0;
    std::int32_t bulletsLeft = 0;
    float baseSpread = 1;
    float maxSpread = 4;
    float spread = 0;
    bool isReloading = false;
    float nextFireTime = 0;
    bool m_enable = true;  // false after the match end and on a spectator's copy
    bool DisableInput = false;
    bool alreadyKnife = false;
    bool CanFire = false;
    bool grenadeFired = false;
    engine::Ref<vx_Grenade> newNoobTube;  // the last projectile launched
    vx_BulletSettings t_info;             // its launch record
    bool IsMoving = false;                // the pose routine runs
    bool WasAim = false;
    bool IsAimTransition = false;  // automatic aim raises the sights; firing waits
    float CurrentTime = 0;
    float EndTime = 0;
    float m_TargetTime = 0;
    float CacheSpread = 0;
    engine::Vector2 m_RandomVector;
    engine::Vector3 m_SpreadFireDirection{0, 0, 1};
    std::int32_t HitCount = 0;
    std::int32_t pelletCounter = 0;
    std::vector<BulletHit> m_GunShotList;           // the last shot's hits, nearest first
    PlayerState previousState = PlayerState::Idle;  // movement state at the last pose change
    bool isHit = false;                             // the current strike hit a body
    std::vector<engine::Ref<PlayerManager>> RangeEnemies;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<vx_GunManager> GManager;

    template <class V>
    void Fields(V& v) {
        v("Info", Info);
        v("GunID", GunID);
        v("CrosshairSize", CrosshairSize);
        v("TakeSound", TakeSound);
        v("FireSound", FireSound);
        v("KnifeHitSound", KnifeHitSound);
        v("muzzleFlash", muzzleFlash);
        v("muzzlePoint", muzzlePoint);
        v("MuzzleSmoke", MuzzleSmoke);
        v("ShellTemplate", ShellTemplate);
        v("ShellPos", ShellPos);
        v("CanDoAim", CanDoAim);
        v("AimPos", AimPos);
        v("AimRot", AimRot);
        v("AimSize", AimSize);
        v("NVGAimPos", NVGAimPos);
        v("NVGAimRot", NVGAimRot);
        v("NVGAimSize", NVGAimSize);
        v("NVG_Laser", NVG_Laser);
        v("AimFog", AimFog);
        v("DefaultToSprintTime", DefaultToSprintTime);
        v("SprintToDefaultTime", SprintToDefaultTime);
        v("SlideTime", SlideTime);
        v("AimTime", AimTime);
        v("RunPos", RunPos);
        v("RunRot", RunRot);
        v("SlidePos", SlidePos);
        v("SlideRot", SlideRot);
        v("PronePos", PronePos);
        v("ProneRot", ProneRot);
        v("DefaultPos", DefaultPos);
        v("DefaultRot", DefaultRot);
        v("DefaultSize", DefaultSize);
        v("HasRunningAnim", HasRunningAnim);
        v("OnAmmoLauncher", OnAmmoLauncher);
        v("SplitReloadAnimation", SplitReloadAnimation);
        v("HasPinOffAnim", HasPinOffAnim);
        v("CanChangeFireMode", CanChangeFireMode);
        v("UseSingle", UseSingle);
        v("UBFireSound", UBFireSound);
        v("UBMuzzleFlash", UBMuzzleFlash);
        v("UseUnderBarrel", UseUnderBarrel);
        v("UnderBarrelAmmo", UnderBarrelAmmo);
        v("UBAmmoPerClip", UBAmmoPerClip);
        v("IsFullBodyShield", IsFullBodyShield);
        v("numberOfClips", numberOfClips);
        v("DelayFire", DelayFire);
        v("spreadPerSecond", spreadPerSecond);
        v("decreaseSpreadPerSec", decreaseSpreadPerSec);
        v("reader", reader);
        v("reader1", reader1);
        v("Animat", Animat);
    }
    template <class M>
    static void Methods(M& m) {
        m("PlayMuzzleSmoke", &vx_Gun::PlayMuzzleSmoke);
        m("AimTransitionDelay", &vx_Gun::AimTransitionDelay);
        m("EjectShell", &vx_Gun::EjectShell);
        m("Burst_Fire", &vx_Gun::Burst_Fire);
        m("DrawWeapon", &vx_Gun::DrawWeapon);
        m("ReloadWeapon", &vx_Gun::ReloadWeapon);
        m("ActiveUB", &vx_Gun::ActiveUB);
        m("MoveToPos", &vx_Gun::MoveToPos);
        m("KnifeSendFire", &vx_Gun::KnifeSendFire);
        m("ThrowGrenade", &vx_Gun::ThrowGrenade);
        m("FireGrenade", &vx_Gun::FireGrenade);
    }

    // ---- engine steps ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- firing (per frame and by the touch hub) ----
    void InputUpdate();
    void FireWeapon();
    // The touch hub's held fire button.
    bool FireButton() const;
    // The fire gate: no aim transition under automatic aim, the animation lets the weapon act, a round in the
    // selected magazine, firing allowed and no reload.
    bool m_CanFire() const;
    bool CanAutoAim() const;
    bool AutoReload() const;
    void MachineGun_Fire();
    void Sniper_Fire();
    void ShotGun_Fire();
    engine::Routine Burst_Fire();
    void FireOneShot();
    void OnBulletHit(const BulletHit& hit);
    // The falloff damage of a body hit on that target: full up to MinRange, then falling with the distance to
    // Range, never below MinDamage.
    std::int32_t CalculatePlayerDamage(const engine::Transform& target) const;
    static std::int32_t FalloffDamage(const vx_GunInfo& info, float distance);
    void Kick();
    engine::Vector2 getRandomVector(engine::Vector2 min, engine::Vector2 max) const;
    void PlayFireAudio();
    void PlayMuzzleSmoke();
    void EjectShell();
    // The lower spread bound this frame: halved while crouched, doubled while moving (shotguns excepted).
    float BaseSpread();

    // What the shot's ray reaches, in walking order (up to the hit that lifts the count above 1), with what
    // each collider does and the damage a hit box takes; changes nothing.
    std::vector<BulletHit> ResolveShot(const std::vector<engine::RaycastHit>& hitsNearestFirst);
    static BulletHitKind ClassifyHit(const engine::RaycastHit& hit, std::int32_t& weight);
    // The damage of a bullet on a player's hit box: the head damage on a head box, else the leg damage or the
    // falloff damage, times 2.5 in the hard-core mode.
    float BodyPartDamage(const vx_BodyPart& part);
    // On a bot's hit box: the falloff damage at the box, times 2.5 in the hard-core mode, in whole points (the box
    // itself makes a head hit 100).
    float BotHitBoxDamage(const engine::Transform& box);

    // ---- life cycle ----
    void InitWeapon(bool initial = false);
    void SetUp();
    engine::Routine DrawWeapon();
    void DisableWeapon(bool flag = false);
    void ResetWeapon();
    void ChangeCrosshair();
    void ReadCustomizerData();
    void OnInteractWeapon(std::int32_t code);
    void OnAim();
    void OnReload();
    void OnFireModeChanged();
    void Reload();
    engine::Routine ReloadWeapon();
    bool m_CanReload() const;
    void FinishReload();
    void AddBullet(std::int32_t rounds);
    float GetReloadTime() const;
    void OnActiveUnderBarrel();
    engine::Routine ActiveUB();
    void OnPickUpAmmo(std::int32_t clips);
    void OnRoundEnd();
    void OnParkour();
    void OnMoveToPos();
    engine::Routine MoveToPos();
    void AimTransitionDelay();
    float LerpTime() const;
    bool IsGadget() const { return Info.Type == GunType::C4 || Info.Type == GunType::DeployGadget; }
    // The reserve as whole magazines.
    std::int32_t GetCompactClips() const;
    // The crosshair style of this weapon (an index into the crosshair's style list).
    std::int32_t CrosshairStyle() const;
    bool IsObjectiveMatch();
    bool isHardCore();
    // The local player's side, which the guns' hits on bots name.
    Team LocalTeam() const;
    MatchReferences* m_MatchRef();

    // What the player's network object streams for this weapon: 1 or 5 firing, 4 aiming, 2 reloading, 3 running.
    std::int32_t WeaponStateCode() const;
    void SyncState();

    // ---- throwables and launchers ----
    // The fire button of a launcher or a grenade in a weapon slot: one throw at a time, at the fire interval.
    void GrenadeFire();
    // The quick use of the grenade slot; `callback` hands the drawn weapon back when it ends.
    void FastGrenadeFire(std::function<void()> callback);
    engine::Routine ThrowGrenade();
    engine::Routine FireGrenade();
    // One projectile from the muzzle, told to the other players; `damage` overrides the record's (the
    // under-barrel launcher's 100).
    void FireOneProjectile(std::optional<float> damage = std::nullopt);
    void OnLauncherNotAmmo();

    // ---- melee and flame ----
    void Knife_Fire(float range, float fireRate, bool quick);
    // The quick melee: strikes at once, then after the quick clip hands back the weapon through the callback.
    void FastKnifeFire(float range, float fireRate, std::function<void()> callback);
    void Flamer_Fire();
    void GetRangeEnemies();
    engine::Routine KnifeSendFire();
    // A strike from behind on a healthy enemy that is not knocked down starts a takedown.
    static bool IsTakeDownTarget(float health, bool knocked, engine::Vector3 attackerForward,
                                 engine::Vector3 victimForward);

    // Aimed under night vision, the night-mode pose: a Night Ops firearm without an attachment against it.
    bool CanDoNVGADS() const;

private:
    // One hitscan shot of a machine gun, pistol or shield, or of a sniper rifle (which always plays its fire clip
    // and leaves the spent case to it).
    void HitscanFire(bool sniper);
    // The selected under-barrel launcher's shot: a projectile of 100 instead of a bullet.
    void UnderBarrelFire();
    engine::Routine IEFastKnife(float range, float fireRate, std::function<void()> callback);
    engine::Routine IEFastGrenade(std::function<void()> callback);
    void StrikeProps(float range, std::int32_t propDamage, bool impact);
    void UpdateFlameEffects();
    void PoseBookkeeping();
    vx_FirstPersonController* Controller() const;
    vx_PlayerSync* PlayerSync() const;
    PlayerState MovementState() const;
    bool IsSliding() const;
    bool IsGrounded() const;
    bool IsCrouched() const;
    float MovementSpeedSquared() const;
    engine::LayerMask ShotMask() const;
    void AimBookkeeping();
    void UpdateSpread();
    void AutoReloadCheck();
    void RestartSmokeTimer();
    void UpdateDisplay();
    void SpawnEffect(const engine::TemplateRef& effect, engine::Vector3 position, engine::Vector3 forward) const;
    engine::Transform* ShotOrigin() const;
    engine::Transform* PlayerBody() const;
    // The local position and Euler rotation of the pose the gun moves to: aimed, running, sliding, prone or default.
    std::pair<engine::Vector3, engine::Vector3> TargetPose() const;
    float GetTargetTime() const;

    engine::Ref<MatchReferences> m_CacheMatchRef;
};

}  // namespace game
