#pragma once
// A player's health and the one entry through which anything hurts it. Damage is resolved on the device that
// causes it and travels as "SyncDamage" on the victim's object to every client; every copy applies it, and only
// the victim's owner decides knock-down ("KnockedDown") or death ("Die"). A knocked player bleeds until a
// team-mate revives it ("SyncReviveState", "HealPlayer"); a heal regenerates health, sent now and then
// ("RpcSyncHealth").
//
// A call counts only when the server's stamp names a sender that may make it: damage from the victim's own
// client, from the master client for a bot attacker, or from the attacker it names; knock-down, death and health
// from the owner; revive and heal from a team-mate of the victim.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/AssetRef.h"
#include "engine/files/TemplateRef.h"
#include "engine/math/Vector3.h"
#include "engine/tools/Color.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/player/vx_OnDamageInfo.h"

namespace engine {
class AudioSource;
class Component;
class Object;
class Transform;
}  // namespace engine

namespace game {

class vx_PlayerAnimations;
class vx_PlayerSync;

class vx_PlayerDamageManager : public vx_NetworkHelper {
public:
    // No legitimate hit is larger (a suicide sends 500); larger amounts are cut to it.
    static constexpr std::int32_t kMaxDamage = 500;
    static constexpr float kBleedInterval = 3;
    static constexpr std::int32_t kBleedDamage = 20;
    static constexpr float kKnockedHealth = 100;
    // The reviver's revive time and the margin after which a revive that never ended is dropped.
    static constexpr float kReviveTime = 2.5f;
    static constexpr float kReviveTimeout = kReviveTime + 1.5f;
    static constexpr float kHealthSendInterval = 1;
    // The owner's hit feedback.
    static constexpr float kLowHealth = 30;
    static constexpr float kLowHealthRadioInterval = 10;
    static constexpr float kHealthBarShowLevel = 5;  // full for 4 s, then a 1 s fade
    static constexpr float kEarRingingStart = 700;   // Hz
    static constexpr float kEarRingingEnd = 10000;   // Hz

    bool dead = false;
    bool DamageEnabled = true;
    float health = 100;
    std::int32_t MaxHealth = 100;
    float RegenerationSpeed = 3;
    engine::Ref<vx_PlayerSync> PlayerSync;
    bool HealthRegeneration = false;
    bool isSuscribed = false;
    float LocalDamageGiven = 0;
    bool IsReviveStarted = false;
    bool Knocked = false;
    std::int32_t knockedcount = 0;
    std::string m_KnockedAttacker;
    bool IsStickyBombOn = false;
    vx_OnDamageInfo e;
    float m_LastLowHealthTime = 0;
    float nextHealthSend = 0;

    // What the owner sees and hears of its damage.
    engine::Color CurColor = engine::Color::black;  // the health bar's colour
    engine::Color TargetColor = engine::Color::black;
    float m_alpha = 0;           // blood level
    float m_Flashalpha = 0;      // flash level
    float m_healthbaralpha = 0;  // health bar visibility level
    float m_lowalpha = 0;        // low-health overlay, 0..1
    float m_FadeSpeed = 3;       // blood fade rate
    float m_UIIntensity = 0.2f;  // blood and flash level per point of damage
    engine::TemplateRef BloodParticle;
    engine::Ref<engine::Transform> DamagePos;
    std::vector<engine::AssetRef<engine::AudioClip>> m_ShieldHit;
    std::vector<engine::AssetRef<engine::AudioClip>> m_BulletFly;
    engine::Ref<engine::AudioSource> FlashSound, BreathSource, FlySource, ShieldSource;
    float EyeRingingSpeed = 3000;  // rise of the ear-ringing cutoff, Hz per second

    template <class V>
    void Fields(V& v) {
        v("MaxHealth", MaxHealth);
        v("RegenerationSpeed", RegenerationSpeed);
        v("PlayerSync", PlayerSync);
        v("m_FadeSpeed", m_FadeSpeed);
        v("m_UIIntensity", m_UIIntensity);
        v("BloodParticle", BloodParticle);
        v("DamagePos", DamagePos);
        v("m_ShieldHit", m_ShieldHit);
        v("m_BulletFly", m_BulletFly);
        v("FlashSound", FlashSound);
        v("BreathSource", BreathSource);
        v("FlySource", FlySource);
        v("ShieldSource", ShieldSource);
        v("EyeRingingSpeed", EyeRingingSpeed);
    }
    template <class M>
    static void Methods(M& m) {
        m("SyncDamage", &vx_PlayerDamageManager::SyncDamage);
        m("KnockedDown", &vx_PlayerDamageManager::KnockedDown);
        m("Die", &vx_PlayerDamageManager::Die);
        m("SyncReviveState", &vx_PlayerDamageManager::SyncReviveState);
        m("HealPlayer", &vx_PlayerDamageManager::HealPlayer);
        m("RpcSyncHealth", &vx_PlayerDamageManager::RpcSyncHealth);
        m("KnockedSyncDamage", &vx_PlayerDamageManager::KnockedSyncDamage);
        m("DestroyPlayer", &vx_PlayerDamageManager::DestroyPlayer);
        m("HealthBarVisibility", &vx_PlayerDamageManager::HealthBarVisibility);
        m("HealthBarColor", &vx_PlayerDamageManager::HealthBarColor);
        m("BloodFade", &vx_PlayerDamageManager::BloodFade);
        m("LowHealthFade", &vx_PlayerDamageManager::LowHealthFade);
        m("ToxicFade", &vx_PlayerDamageManager::ToxicFade);
        m("FlashFade", &vx_PlayerDamageManager::FlashFade);
        m("DirtFade", &vx_PlayerDamageManager::DirtFade);
        m("EarRinging", &vx_PlayerDamageManager::EarRinging);
        m("SuppressionFade", &vx_PlayerDamageManager::SuppressionFade);
    }

    // A lethal hit of this draw kills instead of knocking down (one in four).
    static bool RollInstaKill();
    // The local player killed an enemy, player or bot, and its "Kills" was raised: in the gun game, the climb.
    static void ClimbGunRace();

    // ---- the damage entries, called on the victim's copy on the damaging client ----
    void GetDamage(const vx_OnDamageInfo& info, bool IgnoreShield);
    void GetDamage(const vx_OnDamageInfo& info) { GetDamage(info, false); }
    void GetDamage(float t_damage, const std::string& t_from, const std::string& t_weapon, engine::Vector3 t_direction);
    // Landing damage of the local player: no direction, past any shield.
    void GetFallDamage(float damage);
    void Suicide();
    // Damage every `each` seconds from `source` (a zone or a mine), first at once; `info` is read at every tick
    // and must live as long as the source. One timer per source: starting it again while it runs only takes the
    // new record.
    void DoRepeatingDamage(std::int32_t each, const vx_OnDamageInfo& info, const engine::Component& source,
                           bool IsStickMine = false);
    // Ends the damage of that source only.
    void CancelRepeatingDamage(const engine::Component& source);
    // Ends every repeating damage (the state reset, a mine's removal).
    void CancelRepeatingDamage();

    // ---- knock-down, revive and healing ----
    void KnockedSyncDamage();
    // The reviver's side, on the knocked player's copy.
    void OnReviveStart(bool Started);
    void RevivePlayer(std::int32_t revivehealth);
    void OnRegenerate();
    void OnPickArmor(std::int32_t Amount);
    void OnPickUp(std::int32_t amount);
    void SendHealth();

    // ---- the owner's feedback ----
    // The health bar's fill (and the knocked bar's while knocked).
    void UpdateHealthBar();
    // Shows the bar for 4 s (and a 1 s fade) and refreshes its colour and fill.
    void OnUpdateHealthAlpha();
    // Moves the bar toward green while regenerating, otherwise toward the health colour.
    void OnUpdateHealthBarColor();
    // The blood fade, and the low-health overlay in below 30 health or out at 30 or more.
    void OnBloodEffect();
    void OnToxicEffect(bool Show);
    void FlashBang(std::int32_t damage);
    void OnDirtEffect();
    void OnEyeRinging();
    // A shot passing close: fly-by sound, a camera jolt and the suppression overlay.
    void OnBulletFly();
    // The shield stopped a hit.
    void OnShieldHit();

    // Pool reset of the player object.
    void Reset();

    // ---- remote calls ----
    void SyncDamage(std::int32_t damage, const std::string& from, const std::string& weapon, engine::Vector3 direction,
                    bool isHeatShot, bool ignore, bool InstaKill, const engine::net::MessageInfo& info);
    void KnockedDown(const std::string& t_from, const engine::net::MessageInfo& info);
    void Die(const std::string& from, bool isHeatShot, const std::string& weapon, const engine::net::MessageInfo& info);
    void SyncReviveState(bool IsStarted, const std::string& m_TargetPlayer, const engine::net::MessageInfo& info);
    void HealPlayer(const std::string& t_from, std::int32_t ReviveHealth, const engine::net::MessageInfo& info);
    void RpcSyncHealth(float h, const engine::net::MessageInfo& info);

    void OnNetworkInstantiate(const engine::net::MessageInfo& info) override;

private:
    struct RepeatingDamage {
        engine::Ref<engine::Component> source;
        const vx_OnDamageInfo* info = nullptr;
        engine::RoutineHandle routine;
    };

    void OnDisable() override;
    void Update() override;

    void SendDamage(std::int32_t damage, const std::string& from, const std::string& weapon, engine::Vector3 direction,
                    bool isHeatShot, bool ignore, bool instaKill);
    // The stamped sender of a damage call may deal damage naming `from`.
    bool MayDealDamage(const std::string& from, const engine::net::MessageInfo& info) const;
    bool FromOwner(const engine::net::MessageInfo& info) const;
    // The sender plays on the victim's team.
    bool FromTeamMate(const engine::net::MessageInfo& info) const;
    bool IsTeamMateOfLocal() const;
    const relay::Player* OwnerPlayer() const;
    std::string OwnerLabel() const;
    static std::string LocalLabel();
    void ApplyOwnerHit(float damage);
    void DecideOnLethalHit(const std::string& from, bool isHeatShot, const std::string& weapon, bool instaKill);
    void AddKill(bool isHeatShot, const std::string& weapon);
    // A player killed by a bot scores for the bot's side, on the master client: the kill-feed line and, in the
    // kill-scoring modes, the bot's team score; unless a player knocked the victim down, whose client scores it.
    void CreditBotKill(const std::string& from, const std::string& weapon);
    void EndRevive();
    void ShowRevivingPanel(bool show);
    void StopRegeneration();
    engine::Routine Regeneration();
    engine::Routine RepeatDamage(const engine::Component* key, float each);
    void OnLocalPlayerEntered(const relay::Player& player);
    void OnReviverLeft(const relay::Player& player);
    void OnMatchEnd() { DamageEnabled = false; }
    void OnDamageEvent(const vx_OnDamageInfo& info) { GetDamage(info); }
    engine::Routine HealthBarVisibility();
    engine::Routine HealthBarColor();
    engine::Routine BloodFade();
    engine::Routine LowHealthFade(bool show);
    engine::Routine ToxicFade(bool show);
    engine::Routine FlashFade();
    engine::Routine DirtFade();
    engine::Routine EarRinging();
    engine::Routine SuppressionFade();
    // The owner's copy plays `index` of its body's radio lines to its team.
    void RadioLine(std::int32_t index) const;
    void ResetFeedback();
    vx_PlayerAnimations* BodyAnimations() const;
    // Another player's body flinches at a hit, also one that its shield or a disabled damage stops.
    void PlayHitReaction() const;
    void Unsubscribe();
    void DestroyPlayer();

    std::map<const engine::Component*, RepeatingDamage> m_Repeating;
    engine::RoutineHandle m_Regeneration;
    std::int32_t m_ReviverActor = 0;
    float m_ReviveStartedAt = 0;
};

}  // namespace game
