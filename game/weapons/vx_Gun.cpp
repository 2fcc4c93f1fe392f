// Firing: the per-frame step, the fire gate and interval, the fire modes, the hitscan ray and the resolution of
// its hits, falloff damage, spread, recoil and the per-shot effects.
#include "game/weapons/vx_Gun.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tools/Random.h"
#include "game/bots/vx_AIHitBox.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/vx_UIReferences.h"
#include "game/loadout/vx_ReadCustom.h"
#include "game/modes/InteractibleItem.h"
#include "game/player/vx_BodyPart.h"
#include "game/player/vx_CameraShaker.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"
#include "game/weapons/WeaponAnimation.h"
#include "game/weapons/WeaponOptions.h"
#include "game/weapons/vx_GunManager.h"

ENGINE_REGISTER_COMPONENT(game::vx_Gun, "vx_Gun", 0);

namespace game {

namespace {

constexpr int kHitBoxLayer = 10;
constexpr int kDestructibleLayer = 14;
constexpr int kStopBulletLayer = 15;
// Length of the hitscan ray for every gun; Info.Range does not shorten it and merely shapes the
// damage falloff.
constexpr float kShotLength = 100;
constexpr float kSpreadOffset = 0.03f;  // a spread of 1 turns the shot by up to this on each axis
// Scales body, leg and bot damage in hardcore; a player's head shot is left out, see
// BodyPartDamage.
constexpr float kHardCoreMultiplier = 2.5f;
constexpr std::int32_t kBulletPropDamage = 15;

bool IsItemLayer(int layer) {
    return layer >= 17 && layer <= 19;
}

// The kinds left out skip UpdateSpread, so their spread value does not move from frame to frame.
bool IsSpreadKind(GunType type) {
    return type != GunType::Grenade && type != GunType::Knife && type != GunType::Flamer && type != GunType::C4;
}

// The one time source for nextFireTime; setting and testing it must use the same clock.
float Clock() {
    return engine::Time::CurrentTime();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Per frame

void vx_Gun::Awake() {
    myTransform = &GetTransform();
    m_SpreadFireDirection.z = 1;
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch(); crosshair && GManager) {
        crosshair->SetBlock(false);
    }
}

// AimBookkeeping runs before the gate, so it goes on while the cursor test fails or the gun is
// disabled. After that the order matters: InputUpdate settles isAimed and isFiring, and both
// SyncState and UpdateSpread read them in the same frame.
void vx_Gun::Update() {
    AimBookkeeping();
    if (!vx_UtilityHelper::GetCursorState() || !m_enable) {
        return;
    }
    if (!DisableInput) {
        InputUpdate();
    }
    SyncState();
    if (IsSpreadKind(Info.Type)) {
        UpdateSpread();
    }
    PoseBookkeeping();
}

bool vx_Gun::FireButton() const {
    const vx_TouchHelper* hub = vx_TouchHelper::Instance();
    return hub && hub->FireDown;
}

// Both the player's option and the gun's type must allow it.
bool vx_Gun::CanAutoAim() const {
    return WeaponOptions::IsAutoAim() && WeaponOptions::CanAutoAim(Info.Type);
}

bool vx_Gun::AutoReload() const {
    return WeaponOptions::IsAutoReload();
}

void vx_Gun::InputUpdate() {
    const bool held = FireButton();
    if (held) {
        // With auto aim the press first raises the gun. m_CanFire refuses while IsAimTransition is
        // set, so the FireWeapon call just below does nothing until that flag falls. Once isAimed
        // is true, holding the button does not set it again.
        if (CanAutoAim() && !isAimed) {
            IsAimTransition = true;
        }
        if (!UseSingle) {
            FireWeapon();
        }
    }
    // Reloading, sliding and being airborne each force the aim down. With auto aim the aim follows
    // the button; without it no branch is taken and isAimed keeps the value it had.
    if (!CanAim || !CanDoAim) {
        isAimed = false;
    } else if (isReloading || IsSliding() || !IsGrounded()) {
        isAimed = false;
    } else if (CanAutoAim()) {
        isAimed = held;
    }
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {  // the cursor test passed in Update
        crosshair->OnAim(isAimed);
    }
    // Runs before isFiring is updated below, so the flame and its sound follow the trigger one
    // frame late.
    if (Info.Type == GunType::Flamer) {
        UpdateFlameEffects();
    }
    // Evaluated after FireWeapon, so the gate sees the ammunition left after the shot: firing the
    // last round leaves bulletsLeft at 0 and isFiring false in that same frame. Grenades, knives
    // and C4 do not take isFiring from the button here.
    if (Info.Type != GunType::Grenade && Info.Type != GunType::Knife && Info.Type != GunType::C4) {
        isFiring = held && m_CanFire();
    }
}

// Called each frame for a flamer, so the IsPlaying tests make it start and stop the particles and
// the looping sound once instead of restarting them every frame.
void vx_Gun::UpdateFlameEffects() {
    engine::AudioSource* source = GManager ? GManager->Source.Get() : nullptr;
    if (isFiring) {
        if (muzzleFlash && !muzzleFlash->IsPlaying()) {
            muzzleFlash->Play();
        }
        if (source && !source->IsPlaying()) {
            source->SetClip(FireSound);
            source->SetLoop(true);
            source->Play();
        }
        return;
    }
    if (muzzleFlash && muzzleFlash->IsPlaying()) {
        muzzleFlash->Stop();
    }
    if (source && source->IsPlaying()) {
        source->SetLoop(false);
        source->Stop();
    }
}

// The order of the tests sets the priority. Firing beats everything and splits into 5 (aimed) and
// 1; then come aiming as 4, reloading as 2, running as 3 and 0 for the rest. A player who reloads
// while running and aiming therefore reports 2. The result goes to vx_PlayerSync as a bare number,
// so renumbering changes what its readers see.
std::int32_t vx_Gun::WeaponStateCode() const {
    if (isFiring) {
        return isAimed ? 5 : 1;
    }
    if (isAimed && !isReloading) {
        return 4;
    }
    if (isReloading) {
        return 2;
    }
    if (MovementState() == PlayerState::Running) {
        return 3;
    }
    return 0;
}

void vx_Gun::SyncState() {
    if (vx_PlayerSync* sync = PlayerSync()) {
        sync->WeaponState = WeaponStateCode();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Fire gate and fire modes

bool vx_Gun::m_CanFire() const {
    if (CanAutoAim() && IsAimTransition) {
        return false;
    }
    if (Animat && Animat->CanNotInteractWeapon()) {
        return false;
    }
    const bool loaded = ActiveUnderBarrel ? UBbulletsLeft >= 1 : bulletsLeft >= 1;
    return loaded && CanFire && !isReloading;
}

void vx_Gun::FireWeapon() {
    // A shotgun that loads shell by shell may be fired mid-reload once one shell is in. This has
    // to come before the gate, which refuses while isReloading is set.
    if (Info.Type == GunType::Shotgun && isReloading && bulletsLeft >= 1 && SplitReloadAnimation) {
        if (Animat) {
            Animat->StopShotGunReload();
        }
        FinishReload();
    }
    if (!m_CanFire()) {
        return;
    }
    switch (Info.Type) {
        case GunType::Shotgun:
            ShotGun_Fire();
            break;
        case GunType::Machinegun:
        case GunType::Pistol:
            MachineGun_Fire();
            break;
        case GunType::Sniper:
            Sniper_Fire();
            break;
        case GunType::Burst:
            // The burst runs as a coroutine over several frames while the button may stay held;
            // without this guard each frame would start another burst on top of it.
            if (!isBursting) {
                StartCoroutine("Burst_Fire");
            }
            break;
        case GunType::Grenade:
            if (!grenadeFired) {
                GrenadeFire();
            }
            break;
        case GunType::Knife:
            if (!alreadyKnife) {
                Knife_Fire(Info.Range, Info.FireRate, false);
            }
            break;
        case GunType::Flamer:
            Flamer_Fire();
            break;
        // A full body shield leaves no room for shooting and strikes like a knife; another shield
        // shoots along the pistol's path.
        case GunType::Shield:
            if (!IsFullBodyShield) {
                MachineGun_Fire();
            } else if (!alreadyKnife) {
                Knife_Fire(Info.Range, Info.FireRate, false);
            }
            break;
        // The fire button does nothing through this path for these two kinds.
        case GunType::C4:
        case GunType::DeployGadget:
            break;
    }
}

void vx_Gun::MachineGun_Fire() {
    HitscanFire(false);
}

void vx_Gun::Sniper_Fire() {
    HitscanFire(true);
}

void vx_Gun::HitscanFire(bool sniper) {
    // The test is strict, so a shot at exactly nextFireTime waits for the next frame. Returning
    // here spends no ammunition and plays nothing, which lets FireWeapon be called on every frame
    // the button is held.
    if (!(nextFireTime < Clock())) {
        return;
    }
    // Leaves before the main magazine and the interval below are touched; UnderBarrelFire is in
    // charge of its own shot.
    if (ActiveUnderBarrel) {
        UnderBarrelFire();
        return;
    }
    FireOneShot();
    if (Animat) {
        // A rifle shows no fire animation while aimed; a pistol or shield has its aimed one; a sniper always fires.
        if (sniper) {
            Animat->Fire();
        } else if (Info.Type == GunType::Machinegun) {
            if (!isAimed) {
                Animat->Fire();
            }
        } else if (isAimed) {
            Animat->AimFire();
        } else {
            Animat->Fire();
        }
    }
    // The round is taken off before UpdateDisplay and AutoReloadCheck, since both must see the new
    // count: the last round brings it to 0, which is what triggers the reload.
    --bulletsLeft;
    if (muzzleFlash) {
        muzzleFlash->Play();
    }
    RestartSmokeTimer();
    if (!sniper) {
        EjectShell();  // a sniper's clip ejects its case
    }
    UpdateDisplay();
    AutoReloadCheck();
    PlayFireAudio();
    // Counted from now rather than from the previous due time, so a late frame is not made up for.
    // With a FireRate of 0.1, a shot at 5.00 s allows the next one after 5.10 s, on the first
    // frame that comes later.
    nextFireTime = Clock() + Info.FireRate;
    // Recoil comes after the ray, so it disturbs the next shot and not this one.
    Kick();
}

void vx_Gun::ShotGun_Fire() {
    pelletCounter = 0;
    if (!(nextFireTime < Clock())) {
        return;
    }
    // A count of zero or less still fires one pellet. Each pellet is a full FireOneShot with its
    // own random direction, but the whole shot costs one shell and one kick: 8 pellets cast 8 rays
    // and lower bulletsLeft by 1. As FireOneShot clears its results first, m_GunShotList and
    // HitCount describe the last pellet afterwards.
    const std::int32_t pellets = std::max(1, Info.PelletsPerShot);
    for (; pelletCounter < pellets; ++pelletCounter) {
        FireOneShot();
    }
    if (muzzleFlash) {
        muzzleFlash->Play();
    }
    RestartSmokeTimer();
    if (Animat) {
        Animat->Fire();
    }
    nextFireTime = Clock() + Info.FireRate;
    --bulletsLeft;
    Kick();
    PlayFireAudio();
    UpdateDisplay();
    AutoReloadCheck();
}

// FireRate is the pause after each round and BurstFireDelay the pause after the burst. With 3
// rounds, 0.1 s and 0.5 s, shots fall at about 0, 0.1 and 0.2 s, the burst ends at 0.3 s and the
// next may start after 0.8 s. A magazine that runs dry cuts the burst short. If the interval has
// not passed yet, the outer loop is skipped and nothing is fired.
engine::Routine vx_Gun::Burst_Fire() {
    std::int32_t shots = 0;
    while (nextFireTime < Clock()) {
        while (shots < Info.RoundsPerBurst && bulletsLeft >= 1) {
            isBursting = true;
            FireOneShot();
            ++shots;
            --bulletsLeft;
            if (Animat && !isAimed) {
                Animat->Fire();
            }
            if (muzzleFlash) {
                muzzleFlash->Play();
            }
            Kick();
            UpdateDisplay();
            EjectShell();
            RestartSmokeTimer();
            PlayFireAudio();
            co_await engine::WaitForSeconds(Info.FireRate);
        }
        // Moving nextFireTime up to now or later makes the strict outer test fail, which ends the
        // loop after one burst, even with a delay of zero.
        nextFireTime = Clock() + Info.BurstFireDelay;
        AutoReloadCheck();
    }
    isBursting = false;
}

// Must be called after the shot's round has been taken off. Without a spare clip, or with the
// option off, the gun stays empty.
void vx_Gun::AutoReloadCheck() {
    if (bulletsLeft <= 0 && numberOfClips > 0 && AutoReload()) {
        Reload();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The shot and its hits

BulletHitKind vx_Gun::ClassifyHit(const engine::RaycastHit& hit, std::int32_t& weight) {
    const int layer = hit.Layer();
    const std::string& tag = hit.Tag();
    engine::GameObject& object = hit.GetGameObject();
    if (layer == kHitBoxLayer) {
        if (tag == "BodyPart") {
            weight = 1;
            if (object.GetComponent<HostageHitBox>()) {
                return BulletHitKind::Hostage;
            }
            return object.GetComponent<vx_BodyPart>() ? BulletHitKind::BodyPart : BulletHitKind::EmptyHitBox;
        }
        if (tag == "AI") {
            weight = 1;
            return object.GetComponent<vx_AIHitBox>() ? BulletHitKind::BotHitBox : BulletHitKind::EmptyHitBox;
        }
        weight = 0;
        return BulletHitKind::PassThrough;
    }
    if (layer == kStopBulletLayer) {
        weight = 3;
        return BulletHitKind::StopSurface;
    }
    if (tag == "BulletProof") {
        weight = 3;
        return BulletHitKind::BulletProof;
    }
    if (layer == kDestructibleLayer) {
        weight = 2;
        return BulletHitKind::Destructible;
    }
    // An object on these layers without an InteractibleItem falls through and counts as a plain
    // surface.
    if (IsItemLayer(layer)) {
        if (const InteractibleItem* item = object.GetComponent<InteractibleItem>()) {
            weight = item->CanHit ? 1 : 0;
            return item->CanHit ? BulletHitKind::Item : BulletHitKind::PassThrough;
        }
    }
    weight = 1;
    return BulletHitKind::Surface;
}

float vx_Gun::BodyPartDamage(const vx_BodyPart& part) {
    // A head shot is a fixed value: neither distance nor the hardcore multiplier changes it.
    if (part.TakeHeatShot) {
        return static_cast<float>(Info.HeadDamage);
    }
    // Legs take a fixed base, the rest of the body the falloff by distance; hardcore scales both.
    // A falloff result of 33 becomes 82.5, and the fraction is kept.
    const float base = part.isLeg ? static_cast<float>(Info.LegDamage)
                                  : static_cast<float>(CalculatePlayerDamage(part.GetTransform()));
    return base * (isHardCore() ? kHardCoreMultiplier : 1.f);
}

// Unlike a player's body part, the result is cut to a whole number, since DoDamage takes an
// integer: 33 in hardcore gives 82.5 and then 82. Head hits get no special treatment here.
float vx_Gun::BotHitBoxDamage(const engine::Transform& box) {
    return std::trunc(static_cast<float>(CalculatePlayerDamage(box)) * (isHardCore() ? kHardCoreMultiplier : 1.f));
}

// Walks the hits until the bullet is used up and only records them; FireOneShot applies the damage
// afterwards. The input must be sorted, or a target behind a wall could use up the bullet first.
// The limit is tested before a hit is taken, so the hit that passes it still counts: a thin
// surface (1) and a player behind it (1) are both hit, and a third object is not. A destructible
// (2) in front ends the walk at once.
std::vector<BulletHit> vx_Gun::ResolveShot(const std::vector<engine::RaycastHit>& hitsNearestFirst) {
    std::vector<BulletHit> walked;
    std::int32_t count = 0;
    for (const engine::RaycastHit& hit : hitsNearestFirst) {
        if (count > 1) {
            break;
        }
        BulletHit entry;
        entry.hit = hit;
        entry.kind = ClassifyHit(hit, entry.weight);
        if (entry.kind == BulletHitKind::BodyPart) {
            entry.damage = BodyPartDamage(*hit.GetGameObject().GetComponent<vx_BodyPart>());
        } else if (entry.kind == BulletHitKind::BotHitBox) {
            entry.damage = BotHitBoxDamage(hit.GetTransform());
        }
        count += entry.weight;
        walked.push_back(entry);
    }
    return walked;
}

void vx_Gun::FireOneShot() {
    HitCount = 0;
    m_GunShotList.clear();
    engine::Transform* camera = ShotOrigin();
    if (camera) {
        // The random offsets are sideways parts of a direction with forward length 1. A spread of
        // 2 gives up to 0.06 on each axis, about 3.4 degrees, and a spread of 0 fires straight
        // along the camera.
        engine::Vector3 local{spread * engine::Random::Range(-kSpreadOffset, kSpreadOffset),
                              spread * engine::Random::Range(-kSpreadOffset, kSpreadOffset), 1};
        m_SpreadFireDirection = local;
        const engine::Vector3 direction = camera->TransformDirection(local);
        std::vector<engine::RaycastHit> hits =
            engine::Physics::RaycastAll(camera->Position(), direction, kShotLength, ShotMask());
        const engine::Vector3 body = PlayerBody() ? PlayerBody()->Position() : camera->Position();
        // RaycastAll promises no order, so the hits are sorted here for ResolveShot. The ray
        // starts at the camera, but nearness is measured from the player's body; without a body
        // the camera stands in.
        std::stable_sort(hits.begin(), hits.end(), [&](const engine::RaycastHit& a, const engine::RaycastHit& b) {
            return engine::Vector3::Distance(body, a.point) < engine::Vector3::Distance(body, b.point);
        });
        m_GunShotList = ResolveShot(hits);
        for (const BulletHit& hit : m_GunShotList) {
            HitCount += hit.weight;
            OnBulletHit(hit);
        }
    }
    // Runs for each call, even when there was no camera and no ray was cast; for a shotgun that
    // means once per pellet.
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->OnFire();
    }
}

// Applies one resolved hit. The component lookups on the first three kinds are used without a test
// because ClassifyHit has already found those components on the same object.
void vx_Gun::OnBulletHit(const BulletHit& shot) {
    const engine::RaycastHit& hit = shot.hit;
    engine::GameObject& object = hit.GetGameObject();
    switch (shot.kind) {
        case BulletHitKind::BodyPart:
            object.GetComponent<vx_BodyPart>()->GetDamage(shot.damage, LocalName(), Info.Name,
                                                          PlayerBody() ? PlayerBody()->Position() : engine::Vector3());
            break;
        case BulletHitKind::Hostage:
            // A hostage takes the gun's full base damage, with no falloff and no hardcore
            // multiplier.
            object.GetComponent<HostageHitBox>()->OnHit(static_cast<float>(Info.Damage));
            break;
        case BulletHitKind::BotHitBox: {
            object.GetComponent<vx_AIHitBox>()->DoDamage(static_cast<std::int32_t>(shot.damage), Info.Name,
                                                         PlayerBody() ? PlayerBody()->Position() : engine::Vector3(),
                                                         vx_GameManager::m_view(), false, LocalTeam());
            break;
        }
        case BulletHitKind::Destructible:
        case BulletHitKind::BulletProof:
        case BulletHitKind::Surface:
            // Without a GManager an empty reference is passed, and SpawnEffect does nothing with
            // it.
            SpawnEffect(GManager ? GManager->genericParticle : engine::TemplateRef{}, hit.point, hit.normal);
            break;
        case BulletHitKind::Item:
            if (InteractibleItem* item = object.GetComponent<InteractibleItem>()) {
                item->OnHit();
            }
            SpawnEffect(GManager ? GManager->genericParticle : engine::TemplateRef{}, hit.point, hit.normal);
            break;
        case BulletHitKind::EmptyHitBox:
        case BulletHitKind::PassThrough:
        case BulletHitKind::StopSurface:
            break;
    }
    // Blood also shows on a hit box that carries no damage component, so the shooter sees a hit
    // although nothing is hurt. It depends on the player's blood option.
    const bool countedHitBox = shot.kind == BulletHitKind::BodyPart || shot.kind == BulletHitKind::BotHitBox ||
                               shot.kind == BulletHitKind::EmptyHitBox || shot.kind == BulletHitKind::Hostage;
    if (countedHitBox && GManager && !GManager->bloodParticle.Empty() && WeaponOptions::ShowBlood()) {
        engine::ObjectPool& pool = engine::World::Current().Static<engine::ObjectPool>();
        pool.Spawn(GManager->bloodParticle.name, hit.point,
                   engine::Quaternion::FromToRotation(engine::Vector3::up, hit.normal));
    }
}

// Distance runs from the gun to the target object's own position, not to the point the ray struck.
std::int32_t vx_Gun::CalculatePlayerDamage(const engine::Transform& target) const {
    const float d = engine::Vector3::Distance(GetTransform().Position(), target.Position());
    return FalloffDamage(Info, d);
}

// Full damage below MinRange, then a straight line that reaches zero at Range, cut to a whole
// number and held at MinDamage or more. With Damage 40, Range 100, MinRange 10 and MinDamage 5, a
// target at 5 takes 40, at 25 takes 30 and at 100 or beyond takes 5. The line is measured from
// zero, so damage steps down to 36 at exactly 10. A Range of zero gives MinDamage once MinRange is
// reached.
std::int32_t vx_Gun::FalloffDamage(const vx_GunInfo& info, float distance) {
    if (distance < static_cast<float>(info.MinRange)) {
        return info.Damage;
    }
    const float scaled = info.Range > 0 ? (info.Range - distance) / info.Range * static_cast<float>(info.Damage) : 0;
    // std::clamp needs its lower bound not to exceed its upper one; the std::max keeps that true
    // when MinDamage is set above Damage.
    return std::clamp(static_cast<std::int32_t>(scaled), info.MinDamage, std::max(info.MinDamage, info.Damage));
}

void vx_Gun::SpawnEffect(const engine::TemplateRef& effect, engine::Vector3 position, engine::Vector3 forward) const {
    if (effect.Empty()) {
        return;
    }
    engine::World::Current().Static<engine::ObjectPool>().Spawn(effect.name, position,
                                                                engine::Quaternion::LookRotation(forward));
}

// ---------------------------------------------------------------------------------------------------------------
// Spread, recoil and effects

float vx_Gun::BaseSpread() {
    float lower = baseSpread;
    if (IsCrouched()) {
        lower *= 0.5f;
    }
    if (Info.Type != GunType::Shotgun && MovementSpeedSquared() > 0.1f) {
        lower *= 2;
    }
    CacheSpread = lower;
    return lower;
}

// The floor is worked out anew each time, so starting to move lifts a resting spread at once,
// while stopping lets it sink back step by step. Crouching slows the growth during fire but not
// the recovery.
void vx_Gun::UpdateSpread() {
    const float lower = BaseSpread();
    if (isFiring) {
        spread += IsCrouched() ? spreadPerSecond * 0.5f : spreadPerSecond;
    } else {
        spread -= decreaseSpreadPerSec;
    }
    // Lower bound first, as the spread's clamp always has: a lower bound above the cap wins.
    if (spread < lower) {
        spread = lower;
    } else if (spread > maxSpread) {
        spread = maxSpread;
    }
}

// Picks each axis on its own within its limits, then halves both for a crouching or prone player:
// limits of 1 and 2 give between 0.5 and 1. The stance comes from the movement state here, not
// from the crosshair as in IsCrouched.
engine::Vector2 vx_Gun::getRandomVector(engine::Vector2 min, engine::Vector2 max) const {
    engine::Vector2 v{engine::Random::Range(min.x, max.x), engine::Random::Range(min.y, max.y)};
    const PlayerState state = MovementState();
    if (state == PlayerState::Crouching || state == PlayerState::Proning) {
        v.x *= 0.5f;
        v.y *= 0.5f;
    }
    return v;
}

void vx_Gun::Kick() {
    m_RandomVector = getRandomVector(Info.recoilPerShotMin, Info.recoilPerShotMax);
    if (!GManager) {
        return;
    }
    GManager->StartWeaponRecoil(m_RandomVector);
    if (vx_CameraShaker* shaker = GManager->Shaker.Get()) {
        shaker->PlayKickBack(Info.WeaponKickAmount);
        // Aiming takes a fixed 0.1 off the shake, so 0.5 becomes 0.4.
        shaker->CameraShake(Info.KickBackAmount, Info.KickSideAmount,
                            isAimed ? Info.ShakeAmount - 0.1f : Info.ShakeAmount);
    }
}

void vx_Gun::PlayFireAudio() {
    if (!GManager || !GManager->Source) {
        return;
    }
    // This is the same source the flamer loops its sound on, so a clip set here replaces the one
    // it held.
    GManager->Source->SetClip(ActiveUnderBarrel ? UBFireSound : FireSound);
    GManager->Source->Play();
}

// Each shot cancels the pending smoke and waits a full second again, so smoke rises once after the
// firing ends: shots at 0, 0.1 and 0.2 s give a single puff at 1.2 s. Without the cancel every
// shot would bring its own.
void vx_Gun::RestartSmokeTimer() {
    if (MuzzleSmoke) {
        MuzzleSmoke->Stop();
    }
    CancelInvoke("PlayMuzzleSmoke");
    Invoke("PlayMuzzleSmoke", 1);
}

void vx_Gun::PlayMuzzleSmoke() {
    if (MuzzleSmoke) {
        MuzzleSmoke->Play();
    }
}

// Purely visual: a missing template, eject point or pool, or a pool that hands out no body, means
// no case and the shot goes on.
void vx_Gun::EjectShell() {
    if (!GManager || ShellTemplate.Empty() || !ShellPos) {
        return;
    }
    MatchReferences* hub = m_MatchRef();
    CustomPoolManager* pools = hub ? hub->m_PoolManager.Get() : nullptr;
    if (!pools) {
        return;
    }
    engine::Rigidbody* shell =
        pools->SpawnRigidBodyPool(ShellTemplate.name, ShellPos->Position(), ShellPos->Rotation());
    if (!shell) {
        return;
    }
    shell->AddRelativeForce({60, 70, 0});
    shell->AddRelativeTorque({500, 20, 800});
    // Starts from the gun's own local rotation and adds a random turn of up to 90 degrees either
    // way, so successive cases do not all lie alike.
    shell->GetTransform().SetLocalRotation(
        GetTransform().LocalRotation() *
        engine::Quaternion::AngleAxis(engine::Random::Range(-90.f, 90.f), engine::Vector3::up));
}

void vx_Gun::UpdateDisplay() {
    if (GManager) {
        GManager->UIUpdate();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// What the gun reads of its player

vx_FirstPersonController* vx_Gun::Controller() const {
    return GManager ? GManager->controller.Get() : nullptr;
}

vx_PlayerSync* vx_Gun::PlayerSync() const {
    return GManager ? GManager->PlayerSync.Get() : nullptr;
}

// Without a controller the helpers here describe a player standing still on the ground: idle, not
// sliding, not crouched, speed 0.
PlayerState vx_Gun::MovementState() const {
    const vx_FirstPersonController* c = Controller();
    return c ? c->State : PlayerState::Idle;
}

bool vx_Gun::IsSliding() const {
    const vx_FirstPersonController* c = Controller();
    return c && c->Sliding;
}

bool vx_Gun::IsGrounded() const {
    const vx_FirstPersonController* c = Controller();
    // Defaults to true, unlike its neighbours, because InputUpdate drops the aim of a player who
    // is off the ground.
    return !c || c->isGrounded();
}

bool vx_Gun::IsCrouched() const {
    // The movement hands its crouch to the crosshair; without a crosshair the movement itself tells.
    if (const vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        return crosshair->isCrouch;
    }
    const vx_FirstPersonController* c = Controller();
    return c && c->Crouching;
}

float vx_Gun::MovementSpeedSquared() const {
    const vx_FirstPersonController* c = Controller();
    return c ? c->VelocityMagnitude : 0;
}

// May be null, so callers choose their own fallback: FireOneShot uses the camera and OnBulletHit a
// default vector.
engine::Transform* vx_Gun::PlayerBody() const {
    const vx_FirstPersonController* c = Controller();
    return c ? &c->GetTransform() : nullptr;
}

// A null result means FireOneShot casts no ray, yet the firing modes still spend the round and
// play the effects.
engine::Transform* vx_Gun::ShotOrigin() const {
    return GManager ? GManager->CameraPosition() : nullptr;
}

engine::LayerMask vx_Gun::ShotMask() const {
    return GManager ? GManager->HitMask : engine::LayerMask{};
}

}  // namespace game
