#include "game/weapons/ThirdPersonWeapon.h"

#include <algorithm>

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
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
        t.SetLocalPosition(MuzzlePoint->LocalPosition());
        t.SetLocalRotation(MuzzlePoint->LocalRotation());
    }
}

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
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ThirdPersonWeapon, "ThirdPersonWeapon", 0);
