#pragma once
// The weapon set of a third-person body: its weapon models by weapon id (entries may be empty), the one audio
// source and low-pass filter every model's fire sound plays through, and the one muzzle flash the shown model
// carries. A bot's body shows one model at a time.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class AudioLowPassFilter;
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class ThirdPersonWeapon;

class ThirdPersonWeaponManager : public vx_NetworkHelper {
public:
    std::vector<engine::Ref<ThirdPersonWeapon>> AllWeapons;
    engine::Ref<engine::AudioSource> m_Source;
    engine::Ref<engine::AudioLowPassFilter> LowPassFilter;
    engine::Ref<engine::ParticleSystem> MuzzleFlash;

    template <class V>
    void Fields(V& v) {
        v("AllWeapons", AllWeapons);
        v("m_Source", m_Source);
        v("LowPassFilter", LowPassFilter);
        v("MuzzleFlash", MuzzleFlash);
    }

    // The model of that id; none past the end of the list or for an empty entry.
    ThirdPersonWeapon* GetWeapon(std::int32_t id) const;
    // Hides every model and shows the one of that id (entry 0 for an id past the end).
    void SyncWeapon(std::int32_t id);
    // Where shots are heard from: the local player object, or the room camera without one; null without either.
    engine::Transform* OurPlayer() const;
};

}  // namespace game
