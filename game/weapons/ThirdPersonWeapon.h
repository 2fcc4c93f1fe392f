#pragma once
// One weapon model held by a third-person body: its fire sound with the distance model it is heard by, its
// muzzle point for the body's one muzzle flash, and the grip the body's left hand takes. The body's weapon set
// (ThirdPersonWeaponManager) owns the audio source, the low-pass filter and the flash that its models share.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/files/AssetRef.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class Transform;
}

namespace game {

class ThirdPersonWeaponManager;

// How a fire sound fades with distance: plain roll-off up to a hearing distance, or a fixed range muffled by a
// low-pass filter that closes with distance.
enum class SoundType : std::int32_t { Normal = 0, DistanceCurve = 1 };

constexpr std::array<std::pair<SoundType, std::string_view>, 2> EnumNames(SoundType) {
    return {{{SoundType::Normal, "Normal"}, {SoundType::DistanceCurve, "DistanceCurve"}}};
}

class ThirdPersonWeapon : public vx_NetworkHelper {
public:
    static constexpr float kDistanceCurveRange = 250;
    static constexpr float kOpenCutoff = 22000;

    std::int32_t ID = 0;  // the weapon id, also its place in the body's weapon list
    engine::AssetRef<engine::AudioClip> FireSound;
    engine::Ref<engine::Transform> MuzzlePoint;     // none for weapons without a flash
    engine::Ref<engine::Transform> LeftHandTarget;  // the left hand's grip
    SoundType m_AudioType = SoundType::Normal;
    // Normal: the hearing distance; DistanceCurve: the cutoff's drop in Hz per unit of distance.
    float GunSoundCurve = 1300;
    engine::Ref<ThirdPersonWeaponManager> m_Manager;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("FireSound", FireSound);
        v("MuzzlePoint", MuzzlePoint);
        v("LeftHandTarget", LeftHandTarget);
        v("m_AudioType", m_AudioType);
        v("GunSoundCurve", GunSoundCurve);
        v("m_Manager", m_Manager);
    }

    // The body's muzzle flash goes to this weapon's muzzle point, or off for a weapon without one.
    void SetUp();
    // The distance model applied to the body's source, then the fire sound played from the start.
    void PlayFireSound();
    static constexpr float kNearMissAngle = 25;  // degrees off the muzzle's aim
    static constexpr float kNearMissReach = 50;
    // The flash, and a shot that passes close to the local player suppresses it (never a team-mate's).
    void PlayMuzzleFlash();
    // The filter's cutoff for a shot heard from `distance` under the distance curve.
    float DistanceCutoff(float distance) const;

private:
    static constexpr std::int32_t kLocalPlayerLayer = 16;
    void NearMissTest() const;
};

}  // namespace game
