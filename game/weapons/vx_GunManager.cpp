// The weapon side of the gun manager: the drawn gun, the ammunition display, recoil and fields of view.
#include "game/weapons/vx_GunManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameMode.h"
#include "game/core/MatchReferences.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/player/HeadManager.h"
#include "game/player/vx_CameraShaker.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/vx_Gun.h"

ENGINE_REGISTER_COMPONENT(game::vx_GunManager, "vx_GunManager", 0);

namespace game {

void vx_GunManager::Awake() {
    DefaultFog = 75;
}

void vx_GunManager::Update() {
    if (m_Current >= 0 && static_cast<std::size_t>(m_Current) < PlayerEquip.size()) {
        CurrentGun = PlayerEquip[static_cast<std::size_t>(m_Current)];
    }
    if (controller) {
        MouseLook& look = controller->m_MouseLook;
        look.RecoilValue = engine::Quaternion::Slerp(look.RecoilValue, engine::Quaternion::identity,
                                                     engine::Time::DeltaTime() * recoilReturnSpeed);
    }
}

vx_Gun* vx_GunManager::GetCurrentWeapon() const {
    if (CurrentGun) {
        return CurrentGun.Get();
    }
    if (m_Current >= 0 && static_cast<std::size_t>(m_Current) < PlayerEquip.size()) {
        return PlayerEquip[static_cast<std::size_t>(m_Current)].Get();
    }
    return nullptr;
}

engine::Transform* vx_GunManager::CameraPosition() const {
    if (controller && controller->PlayerCamera) {
        return controller->PlayerCamera.Get();
    }
    return CameraRoot.Get();
}

bool vx_GunManager::isGunRace() {
    return GetGameMode() == GameMode::GR;
}

bool vx_GunManager::isHardCore() {
    return GetGameMode() == GameMode::HCTDM;
}

MatchReferences* vx_GunManager::m_MatchRef() const {
    if (PlayerSync && PlayerSync->m_MatchRef) {
        return PlayerSync->m_MatchRef.Get();
    }
    return MatchReferences::Instance();
}

bool vx_GunManager::IsLeaning() const {
    return HeadAnim && (HeadAnim->LeaningLeft || HeadAnim->LeaningRight);
}

std::int32_t vx_GunManager::CurrentOperator() const {
    const vx_ClassManager* store = vx_ClassManager::Instance();
    return store ? store->m_CurrentOperatorID : 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Ammunition display

std::int32_t vx_GunManager::LowBulletCount() const {
    const vx_Gun* gun = GetCurrentWeapon();
    if (!gun || gun->ActiveUnderBarrel) {
        return -1;
    }
    switch (gun->Info.Type) {
        case GunType::Burst:
        case GunType::Machinegun:
        case GunType::Pistol:
            return gun->Info.Type == GunType::Pistol && gun->Info.BulletsPerClip < 8 ? 3 : isLowBullet;
        case GunType::Shotgun:
        case GunType::Sniper:
            return isLowBulletSniper;
        default:
            return -1;
    }
}

AmmoDisplay vx_GunManager::GetAmmoDisplay() {
    AmmoDisplay display;
    vx_Gun* gun = GetCurrentWeapon();
    if (!gun) {
        return display;
    }
    const bool meleeShown = Melee && Melee->GetGameObject().ActiveSelf();
    if (meleeShown || gun->IsFullBodyShield) {
        display.AmmoText = "--/--";
        display.Icon = gun->IsFullBodyShield && Melee ? Melee->Info.GunIcon : gun->Info.GunIcon;
        return display;
    }
    if (gun->bulletsLeft <= 0 || (gun->ActiveUnderBarrel && gun->UBbulletsLeft <= 0)) {
        display.NoticeText = "NO AMMO";
    } else if (gun->bulletsLeft <= LowBulletCount()) {
        display.NoticeText = "LOW AMMO";
    }
    display.NoticeShown = !display.NoticeText.empty() && !gun->isReloading && !isHardCore();
    if (gun->Info.Type == GunType::Knife) {
        display.AmmoText = "--/--";
    } else if (gun->ActiveUnderBarrel) {
        display.AmmoText = std::to_string(gun->UBbulletsLeft) + "/" + std::to_string(gun->UnderBarrelAmmo);
    } else {
        display.AmmoText = std::to_string(gun->bulletsLeft) + "/" + std::to_string(gun->numberOfClips);
    }
    display.Icon = gun->Info.GunIcon;
    return display;
}

void vx_GunManager::UIUpdate() {
    Display = GetAmmoDisplay();
}

// ---------------------------------------------------------------------------------------------------------------
// Recoil

engine::Routine vx_GunManager::WeaponApplyRecoil(engine::Vector2 recoil) {
    if (!controller) {
        co_return;
    }
    MouseLook& look = controller->m_MouseLook;
    const engine::Quaternion start = look.RecoilValue;
    const engine::Quaternion end = start * engine::Quaternion::Euler(recoil.y, -recoil.x, 0);
    const float rate = recoilApplyTime > 0 ? 1 / recoilApplyTime : 1000;
    float progress = 0;
    while (progress < 1) {
        progress += engine::Time::DeltaTime() * rate;
        look.RecoilValue = engine::Quaternion::Slerp(start, end, std::min(progress, 1.f));
        co_await engine::NextFrame();
    }
}

void vx_GunManager::StartWeaponRecoil(engine::Vector2 recoil) {
    StartCoroutine(WeaponApplyRecoil(recoil));
}

}  // namespace game
