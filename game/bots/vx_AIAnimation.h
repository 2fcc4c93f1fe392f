#pragma once
// The body a bot wears: its animator (movement, look, hit reactions, the vault, the death pose), its
// third-person weapons, its hit boxes, its sounds and radio voices, and the points the bot shoots and looks
// from. A body is taken from the pool when its bot is created and linked to it; at the bot's death it stays in
// the world 5 s longer in its death pose, without hit boxes, and then goes back to its pool. It runs on every
// client; it also carries the middle phase of the bot's vault and the left hand's grip on the weapon, which the
// animator's every inverse-kinematics pass sets again (the goals last one pass).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/files/AssetRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "game/core/SoundRecords.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class Animator;
class AudioSource;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class ThirdPersonWeaponManager;
class vx_AIHitBox;
class vx_AIShooterAgent;

class vx_AIAnimation : public vx_NetworkHelper {
public:
    static constexpr float kBodyLifetime = 5;  // the death pose stays this long after the bot's death
    static constexpr std::int32_t kThermalGadget = 6;
    static constexpr float kRimOn = 2;
    static constexpr float kTeamRimSize = -3;
    static constexpr float kThermalRimSize = 1.5f;
    static constexpr float kVaultTurnRate = 10;

    std::vector<engine::Ref<engine::Renderer>> CharacterMat;
    engine::AssetRef<engine::Material> TeamMat;    // on the local player's team
    engine::AssetRef<engine::Material> NormalMat;  // enemy
    engine::Ref<ThirdPersonWeaponManager> m_GunManager;
    engine::Ref<engine::Transform> FirePoint;
    engine::Ref<engine::Transform> HeadPoint;
    std::vector<RadioVoice> m_RadioVoice;
    std::vector<engine::AssetRef<engine::AudioClip>> HitsSound;
    engine::AssetRef<engine::AudioClip> DieSound;
    engine::Ref<engine::AudioSource> HitSource;
    engine::Ref<engine::AudioSource> RadioSource;
    std::vector<engine::Ref<vx_AIHitBox>> HitBoxes;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<vx_AIShooterAgent> AI;
    engine::Ref<engine::Transform> CenterPos;
    engine::Vector3 DefaultAnimatorPos;
    engine::Quaternion DefaultAnimatorRot;

    template <class V>
    void Fields(V& v) {
        v("CharacterMat", CharacterMat);
        v("TeamMat", TeamMat);
        v("NormalMat", NormalMat);
        v("m_GunManager", m_GunManager);
        v("FirePoint", FirePoint);
        v("HeadPoint", HeadPoint);
        v("m_RadioVoice", m_RadioVoice);
        v("HitsSound", HitsSound);
        v("DieSound", DieSound);
        v("HitSource", HitSource);
        v("RadioSource", RadioSource);
        v("HitBoxes", HitBoxes);
        v("m_animator", m_animator);
        v("CenterPos", CenterPos);
    }
    template <class M>
    static void Methods(M& m) {
        m("PoolThis", &vx_AIAnimation::PoolThis);
        m("PlayFootStepAudio", &vx_AIAnimation::PlayFootStepAudio);
    }

    // The bot has just linked this body.
    void SetUp();
    // The look by team: the team-mate material and rim, or the enemy material with the thermal rim when the local
    // player's thermal vision is on.
    void Refresh();
    // The hit boxes ignore the local player's own character.
    void IgnoreCollider();
    void UpdateMovements(engine::Vector3 velocity);
    void UpdateLookAngle(float m_Amount);
    void ResetMovements();
    void PlayVaultAnim();
    void OnGetHit();
    // A radio line of that set, unless one plays (bots on the local player's team only).
    void OnPlayRaioVoice(std::int32_t ID);
    // The clips of that radio set; none for a set the body lacks.
    const std::vector<std::string>* GetRadioVoice(std::int32_t ID) const;
    // The bot died: the body leaves it and lies in its death pose until it goes back to its pool.
    void Ragdolled();
    void OnThermalVision(bool active);
    // The left hand's grip on the bot's current weapon; none without a bot or a weapon model.
    engine::Transform* LeftHandTarget() const;
    // The body is pooled again (5 s after the death pose, or at once when its bot is reset alive).
    void PoolThis();
    // A footstep of the walk clip, played by the bot that wears the body.
    void PlayFootStepAudio();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layer) override;

    void ResetAnimator();
    void OnUseGadget(std::int32_t id, bool active);
    void OnDeath();
    void HandsIK();
    void SetRim(bool on, float size, engine::Color color);
};

}  // namespace game
