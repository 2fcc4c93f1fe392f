// The gun's throwables and launchers: the grenade slot's quick use, the throw and launch routines, the projectile
// that leaves the muzzle, the under-barrel launcher's shot and a launcher's loaded-round models.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"
#include "game/modes/InteractibleItem.h"
#include "game/modes/vx_ItemManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/WeaponAnimation.h"
#include "game/weapons/vx_Grenade.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

void vx_Gun::GrenadeFire() {
    // The flag covers the time before FireGrenade sets nextFireTime. While the pin is being pulled
    // the cooldown alone would let a second throw start.
    if (grenadeFired || !(nextFireTime < engine::Time::CurrentTime())) {
        return;
    }
    grenadeFired = true;
    StartCoroutine("ThrowGrenade");
}

void vx_Gun::FastGrenadeFire(std::function<void()> callback) {
    StartCoroutine(IEFastGrenade(std::move(callback)));
}

// Quick use from the grenade slot: throw, wait for the animations, put the weapon away, then call
// back. A weapon of another type skips the throw and the wait and goes straight to the end.
engine::Routine vx_Gun::IEFastGrenade(std::function<void()> callback) {
    if (Info.Type == GunType::Grenade) {
        StartCoroutine("ThrowGrenade");
        float wait = Animat ? Animat->GetFireLength() : 0;
        if (HasPinOffAnim && Animat) {
            // The pin animation runs before the throw, so its length is added: 0.5 for the pin and
            // 1.0 for the throw make a wait of 1.5.
            wait += WeaponAnimation::GetAnimLength(Animat->PinOffAnim, 1);
        }
        co_await engine::WaitForSeconds(wait);
    }
    // The throw and launch routines end here: a grenade leaves the hand only if its delay passed in the wait.
    StopCoroutine("ThrowGrenade");
    StopCoroutine("FireGrenade");
    isFiring = false;
    GetGameObject().SetActive(false);
    if (callback) {
        callback();
    }
}

engine::Routine vx_Gun::ThrowGrenade() {
    if (HasPinOffAnim && Animat) {
        Animat->PinOff();
        co_await engine::WaitForSeconds(WeaponAnimation::GetAnimLength(Animat->PinOffAnim, 1));
    }
    StartCoroutine("FireGrenade");
}

engine::Routine vx_Gun::FireGrenade() {
    isFiring = true;
    // Set before the release delay, so the delay is part of the interval. With a FireRate of 2 and
    // a DelayFire of 0.5, the next throw is possible 1.5 after the release.
    nextFireTime = engine::Time::CurrentTime() + Info.FireRate;
    if (Animat) {
        Animat->Fire();
    }
    co_await engine::WaitForSeconds(DelayFire);
    FireOneProjectile();
    --bulletsLeft;
    if (Info.Type == GunType::Grenade) {
        OnLauncherNotAmmo();
    }
    Kick();
    UpdateDisplay();
    PlayFireAudio();
    isFiring = false;
    if (bulletsLeft <= 0 && numberOfClips > 0 && AutoReload()) {
        // DelayFire has already passed, so only the rest of the animation is waited for: a length
        // of 1.2 and a delay of 0.5 leave 0.7 before the reload.
        co_await engine::WaitForSeconds((Animat ? Animat->GetFireLength() : 0) - DelayFire);
        Reload();
    }
}

// Spawns one projectile and sets it up. Without a damage argument it uses Info.Damage; the
// under-barrel launcher passes its own.
void vx_Gun::FireOneProjectile(std::optional<float> damage) {
    if (!m_enable) {
        return;
    }
    engine::Transform* body = PlayerBody();
    // Starts from a fresh value so that no field of the previous shot is carried over.
    t_info = vx_BulletSettings{};
    t_info.WeaponName = Info.Name;
    t_info.Damage = damage.value_or(static_cast<float>(Info.Damage));
    t_info.Position = body ? body->Position() : GetTransform().Position();
    t_info.MaxSpread = maxSpread;
    t_info.Spread = spread;
    t_info.Speed = Info.BulletSpeed;
    t_info.isNetwork = false;

    MatchReferences* hub = m_MatchRef();
    CustomPoolManager* pools = hub ? hub->m_PoolManager.Get() : nullptr;
    const engine::Transform& origin = muzzlePoint ? *muzzlePoint : GetTransform();
    const engine::Transform* holder = GetTransform().Parent();
    const engine::Vector3 position = origin.Position();
    // The position comes from the muzzle but the direction from the weapon's parent, so turning
    // the muzzle point does not turn the shot.
    const engine::Quaternion rotation = holder ? holder->Rotation() : GetTransform().Rotation();
    vx_Grenade* projectile = pools ? pools->SpawnGrenadePool(Info.Projectile, position, rotation) : nullptr;
    newNoobTube = projectile;
    grenadeFired = false;
    if (!projectile) {
        return;
    }
    vx_PlayerSync* own = PlayerSync();
    if (projectile->m_Col && own && own->m_CController) {
        // Keeps the new projectile from colliding with the thrower's own body as it leaves the
        // hand.
        engine::Physics::IgnoreCollision(*projectile->m_Col, *own->m_CController);
    }
    if (own) {
        // Passes on the same spread, position and rotation that the local projectile was spawned
        // with.
        own->IsFireGrenade(GunID, spread, position, rotation);
    }
    // The hub needs no test here: a projectile exists only if the pool did, and the pool was
    // reached through the hub.
    vx_ItemManager* items = hub->ItemManager.Get();
    if (items && projectile->m_InteractItem) {
        items->AddInteractibleItem(*projectile->m_InteractItem, true);
    }
    relay::RelayClient* client = Client();
    projectile->SetUp(t_info, GunID, LocalName(), client ? client->LocalActor() : 0);
}

// Has its own counter and reserve, but shares nextFireTime with the main barrel, so each holds
// back the other. It tests neither cooldown nor ammunition; the caller must.
void vx_Gun::UnderBarrelFire() {
    FireOneProjectile(kUnderBarrelDamage);
    if (Animat) {
        Animat->FireUnderBarrel();
    }
    --UBbulletsLeft;
    if (UBMuzzleFlash) {
        UBMuzzleFlash->Play();
    }
    UpdateDisplay();
    if (UBbulletsLeft <= 0 && UnderBarrelAmmo > 0) {
        Reload();
    }
    PlayFireAudio();
    nextFireTime = engine::Time::CurrentTime() + Info.FireRate;
    Kick();
}

void vx_Gun::OnLauncherNotAmmo() {
    // A reload counts as loaded, so the round models show during the reload while bulletsLeft is
    // still 0. They are hidden only when the launcher is empty and idle.
    const bool loaded = bulletsLeft > 0 || isReloading;
    for (const engine::Ref<engine::GameObject>& round : OnAmmoLauncher) {
        if (round) {
            round->SetActive(loaded);
        }
    }
}

}  // namespace game
