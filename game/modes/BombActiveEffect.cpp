/*
 * Drives the bomb's lights and beep from one cycle counter that grows each frame by the frame time
 * over the current period. The period comes from the bomb manager's remaining time, and the beep
 * is played on the manager's own audio source.
 */
#include "game/modes/BombActiveEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "game/modes/BombDefuseManager.h"

namespace game {

namespace {
constexpr float kShortestCycle = 0.1f;
}  // namespace

void BombActiveEffect::OnEnable() {
    d = 0;
}

void BombActiveEffect::OnDisable() {
    if (m_BombDefuse && m_BombDefuse->m_Sources) {
        m_BombDefuse->m_Sources->Stop();
    }
}

void BombActiveEffect::Update() {
    float period = SequenceRate;
    if (const BombDefuseManager* manager = m_BombDefuse.Get(); manager && manager->DetonationTime > 0) {
        const float left = static_cast<float>(manager->BombTimer) / static_cast<float>(manager->DetonationTime);
        // With 10 of 40 seconds left, left is 0.25 and the default period becomes Lerp(2, 0.1,
        // 0.75) = 0.575 s. Exactly at half time it steps from 2 to 1.05 s.
        if (static_cast<float>(manager->BombTimer) <= static_cast<float>(manager->DetonationTime) * 0.5f) {
            period = engine::Mathf::Lerp(SequenceRate, kShortestCycle, engine::Mathf::Clamp01(1 - left));
        }
    }
    // A SequenceRate of 0 would divide by zero; the cycle stands still instead.
    if (period > 0) {
        d += engine::Time::DeltaTime() / period;
    }
    // At the default maximum of 4, d = 0.25 gives 2, d = 0.5 the peak of 4 and d = 0.75 gives 2
    // again.
    const float intensity = engine::Mathf::PingPong(d * 2 * MaxIntensity, MaxIntensity);
    for (const auto& light : RedLight) {
        if (light) {
            light->SetIntensity(intensity);
        }
    }
    if (d >= 1) {
        d = 0;
        if (m_BombDefuse && m_BombDefuse->m_Sources) {
            m_BombDefuse->m_Sources->Play();
        }
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::BombActiveEffect, "BombActiveEffect", 0);
