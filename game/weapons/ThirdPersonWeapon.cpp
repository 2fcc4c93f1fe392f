/*
 * Plays one weapon model's shot for other viewers through a source, filter and flash that belong
 * to the body's manager. Because those parts are shared, SetUp has to move the flash to this model
 * before PlayMuzzleFlash, and PlayFireSound writes its distance settings again for each shot.
 * PlayMuzzleFlash then runs the near-miss test, which tells the local player's damage manager
 * about a shot aimed close to the camera.
 */
#include "game/weapons/ThirdPersonWeapon.h"

#include <algorithm>

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomMenu.h"
#include "game/player/PlayerManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/weapons/ThirdPersonWeaponManager.h"

namespace game {

void ThirdPersonWeapon::SetUp() {
    engine::ParticleSystem* flash = m_Manager ? m_Manager->MuzzleFlash.Get() : nullptr;
    if (!flash) {
        return;
    }
    flash->GetGameObject().SetActive(MuzzlePoint != nullptr);
    if (MuzzlePoint) {
        engine::Transform& t = flash->GetTransform();
        t.SetParent(&GetTransform(), false);
        // The pose is copied in local terms, so flash and muzzle coincide when the muzzle point is
        // a direct child of this weapon.
        t.SetLocalPosition(MuzzlePoint->LocalPosition());
        t.SetLocalRotation(MuzzlePoint->LocalRotation());
    }
}

// With a curve of 1300, a shot 10 units away gives 22000 - 13000 = 9000; from about 17 units on,
// the clamp holds it at 0.
float ThirdPersonWeapon::DistanceCutoff(float distance) const {
    return std::clamp(kOpenCutoff - distance * GunSoundCurve, 0.f, kOpenCutoff);
}

void ThirdPersonWeapon::PlayFireSound() {
    engine::AudioSource* source = m_Manager ? m_Manager->m_Source.Get() : nullptr;
    if (!source) {
        return;
    }
    engine::AudioLowPassFilter* filter = m_Manager->LowPassFilter.Get();
    if (m_AudioType == SoundType::DistanceCurve) {
        source->SetMaxDistance(kDistanceCurveRange);
        engine::Transform* listener = m_Manager->OurPlayer();
        if (filter) {
            // Without a listener there is no distance to muffle by, so the sound plays unfiltered.
            filter->SetEnabled(listener != nullptr);
            if (listener) {
                filter->SetCutoffFrequency(
                    DistanceCutoff(engine::Vector3::Distance(listener->Position(), GetTransform().Position())));
            }
        }
    } else {
        source->SetMinDistance(1);
        source->SetMaxDistance(GunSoundCurve);
        if (filter) {
            // The filter is shared, so a cutoff left by a DistanceCurve weapon would otherwise
            // muffle this one.
            filter->SetEnabled(false);
        }
    }
    source->SetClip(FireSound);
    source->Play();
}

void ThirdPersonWeapon::PlayMuzzleFlash() {
    if (!MuzzlePoint || !m_Manager || !m_Manager->MuzzleFlash) {
        return;
    }
    m_Manager->MuzzleFlash->Play();
    NearMissTest();
}

void ThirdPersonWeapon::NearMissTest() const {
    // A root without a PlayerManager does not count as a friend, so its shots are still tested.
    const PlayerManager* shooter = GetTransform().Root().GetGameObject().GetComponent<PlayerManager>();
    MatchReferences* hub = MatchReferences::Instance();
    vx_GameManager* manager = hub ? hub->m_Manager.Get() : nullptr;
    vx_RoomMenu* menu = hub ? hub->RoomMenu.Get() : nullptr;
    engine::Camera* camera = vx_GameManager::m_Camera();
    if ((shooter && shooter->IsFriend()) || !manager || !manager->OurPlayer || !menu || !camera) {
        return;
    }
    const engine::Vector3 muzzle = MuzzlePoint->Position();
    const engine::Vector3 toCamera = camera->GetTransform().Position() - muzzle;
    if (engine::Vector3::Angle(MuzzlePoint->Forward(), toCamera) >= kNearMissAngle) {
        return;
    }
    engine::RaycastHit hit;
    // The ray runs to the camera, not along the barrel, and its first hit must be on the local
    // player's layer: an obstacle in the mask stops the effect.
    if (engine::Physics::Raycast(muzzle, toCamera.Normalized(), hit, kNearMissReach, menu->m_PlayerCheckMask) &&
        hit.Layer() == kLocalPlayerLayer) {
        if (auto* pdm = manager->OurPlayer->GetComponent<vx_PlayerDamageManager>()) {
            pdm->OnBulletFly();
        }
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ThirdPersonWeapon, "ThirdPersonWeapon", 0);
