/*
 * Restores a third-person body for a new life and plays its reactions to hits and death. Death
 * hides the weapons and Reset shows them again, so a reused body has to pass through SetUp before
 * it is played.
 */
#include "game/player/ThirdPersonInstancer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tools/Random.h"
#include "game/core/CustomCulling.h"
#include "game/player/vx_BodyPartManager.h"
#include "game/player/vx_PlayerAnimations.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/ThirdPersonWeaponManager.h"

namespace game {

void ThirdPersonInstancer::SetUp() {
    Reset();
}

void ThirdPersonInstancer::Reset() {
    if (m_BodyPartManager) {
        m_BodyPartManager->Reset();
    }
    if (m_Animator) {
        m_Animator->ResetAnimator();
        m_Animator->OnSetUp();
    }
    if (WeaponManager) {
        WeaponManager->GetGameObject().SetActive(true);
    }
    // Lets the first hit of the new life speak at once, whatever the previous life left here.
    m_LastHitTime = 0;
}

void ThirdPersonInstancer::OnHitPlayer(bool die) {
    if (die) {
        if (HitSource && !DieSound.Empty()) {
            HitSource->PlayOneShot(DieSound);
        }
        if (WeaponManager) {
            WeaponManager->GetGameObject().SetActive(false);
        }
        return;
    }
    // Hit sounds play from the player's source, while the death sound above uses the body's own.
    engine::AudioSource* source = m_Sync ? m_Sync->HitSource.Get() : nullptr;
    if (source && !HitsSound.empty()) {
        source->PlayOneShot(
            HitsSound[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(HitsSound.size())))]);
    }
    if (m_Sync && m_Sync->isMine()) {
        // A hit at 20 s speaks and stores 28, so further hits stay silent until the clock has
        // passed 28.
        if (const float now = engine::Time::CurrentTime(); now > m_LastHitTime) {
            m_LastHitTime = now + kHitRadioInterval;
            m_Sync->OnRadioVoice(1);
        }
    }
}

const std::vector<std::string>* ThirdPersonInstancer::RadioClips(std::int32_t index) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= m_RadioVoice.size()) {
        return nullptr;
    }
    return &m_RadioVoice[static_cast<std::size_t>(index)].SoundClips;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ThirdPersonInstancer, "ThirdPersonInstancer", 0);
