#pragma once
// The root of a player's third-person body: the operator's in-match model, spawned under the player's anchor.
// It ties the body's parts to the player, resets them at each spawn, and holds the body's voice: its radio lines
// and its hit and death sounds.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/files/AssetRef.h"
#include "game/core/SoundRecords.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class CustomCulling;
class ThirdPersonWeaponManager;
class vx_BodyPartManager;
class vx_PlayerAnimations;
class vx_PlayerSync;

class ThirdPersonInstancer : public engine::Component {
public:
    static constexpr float kHitRadioInterval = 8;

    engine::Ref<vx_PlayerAnimations> m_Animator;
    engine::Ref<vx_BodyPartManager> m_BodyPartManager;
    engine::Ref<CustomCulling> CullingManager;
    engine::Ref<ThirdPersonWeaponManager> WeaponManager;
    engine::Ref<vx_PlayerSync> m_Sync;     // set when the body is spawned
    std::vector<RadioVoice> m_RadioVoice;  // by radio line index
    std::vector<engine::AssetRef<engine::AudioClip>> HitsSound;
    engine::AssetRef<engine::AudioClip> DieSound;
    engine::Ref<engine::AudioSource> HitSource;  // the body's own source, for the death sound
    engine::Ref<engine::Transform> CenterPos;
    float m_LastHitTime = 0;  // earliest time of the next hit radio line

    template <class V>
    void Fields(V& v) {
        v("m_Animator", m_Animator);
        v("m_BodyPartManager", m_BodyPartManager);
        v("CullingManager", CullingManager);
        v("WeaponManager", WeaponManager);
        v("m_RadioVoice", m_RadioVoice);
        v("HitsSound", HitsSound);
        v("DieSound", DieSound);
        v("HitSource", HitSource);
        v("CenterPos", CenterPos);
    }

    // At each spawn, once parented under its player.
    void SetUp();
    void Reset();
    // A hit on the body (a hit sound, and on the owner's device the hit radio line at most every 8 s), or its
    // death (the death sound, the weapons hidden).
    void OnHitPlayer(bool die);
    // The clips of a radio line; none for an index past the records.
    const std::vector<std::string>* RadioClips(std::int32_t index) const;
};

}  // namespace game
