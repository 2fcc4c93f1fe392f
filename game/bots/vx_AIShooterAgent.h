#pragma once
// A bot: a networked soldier that the room's master client creates and simulates and every other client mirrors.
// On the master it wanders the map's navigation mesh, targets the nearest actor of another team, turns toward a
// target it can see, fires bursts of its weapon along a short ray, reloads and vaults the map's links; it streams
// its pose, weapon state, head pitch and velocity. Every other client's copy follows that stream, learns its
// name, team and weapon from the master, and shows its shots. Damage from any client reaches every copy by
// remote call, and every copy marks it dead at zero health; the master books the kill, re-spawns it through the
// bot manager and removes its object.
//
// Remote calls count only from senders that may make them (the server's stamp): "RpcSyncData" only from the
// master; "RpcDoDamage" from a bot only from the master, from a player only from one not on the bot's team.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/AssetRef.h"
#include "engine/files/TemplateRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/BotRoster.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/player/vx_OnDamageInfo.h"
#include "game/weapons/vx_GunInfo.h"

namespace engine {
class AudioSource;
class CharacterController;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class MatchReferences;
class PlayerManager;
class ThirdPersonWeapon;
class vx_AIAnimation;
class vx_AIMananger;
class vx_DrawName;
class vx_GameManager;
class vx_MiniMapItem;

class vx_AIShooterAgent : public vx_NetworkHelper {
public:
    // A weapon the bot can carry: its id, the rounds in the clip, and its record from the weapon table.
    struct AIWeapon {
        std::int32_t GunID = 0;
        std::int32_t Bullets = 30;
        vx_GunInfo Info;

        template <class V>
        void Fields(V& v) {
            v("GunID", GunID);
        }
    };

    static constexpr float kDeathRemoveDelay = 0.2f;  // the object goes, the body stays
    static constexpr float kBurstPause = 2;           // after a burst, on top of the fire interval
    static constexpr std::int32_t kBurstShots = 10;   // the shot that makes the count exceed it ends a burst
    static constexpr float kSpread = 0.03f;           // aimed; three times as much from the hip
    static constexpr std::int32_t kReloadAt = 9;      // rounds or fewer, and no target near
    static constexpr float kApproachSecondsPerMetre = 0.125f;
    static constexpr float kLandingSecondsPerMetre = 0.5f;
    static constexpr float kTargetScanInterval = 0.15f;
    static constexpr float kRemoteFollowRate = 7;
    static constexpr float kHeadHeight = 1.2f;

    // ---- the soldier (creation, naming, stream, damage) ----
    Team AITeam = Team::All;      // All until this client knows the bot's team
    std::int32_t UpperState = 0;  // 0 idle or walking, 1 firing, 2 reloading, 3 sprinting, 5 firing aimed
    float HeadRotation = 0;       // degrees, positive up
    std::vector<AIWeapon> m_AIWeapons;
    AIWeapon Weapon;
    std::int32_t WeaponID = -1;
    engine::Vector3 localVelocity;
    std::int32_t Health = 100;
    engine::Ref<vx_DrawName> DrawName;
    engine::Ref<vx_MiniMapItem> MiniMapItem;
    std::string EnemyIcon, FriendlyIcon;
    engine::Ref<PlayerManager> m_PlayerManager;
    engine::Ref<MatchReferences> m_MatchRef;
    engine::Vector3 correctPlayerPos;
    engine::Quaternion correctPlayerRot;
    bool death = false;
    engine::Ref<engine::Transform> TPRoot;
    engine::Ref<vx_AIAnimation> AIAnim;
    bool isHardCore = false;
    vx_OnDamageInfo RepeatingDamageInfo;
    vx_OnDamageInfo m_info;

    // ---- behaviour (master client) ----
    engine::Ref<engine::NavMeshAgent> nma;
    engine::Ref<engine::CharacterController> cc;
    float reachedDestinationThreshold = 3;
    float wanderingRandomRadius = 10;
    float vaultLength = 2.133f;
    float walkSpeed = 7, walkAngularSpeed = 360;
    float sprintSpeed = 10, sprintAngularSpeed = 720;
    float sprintThreshold = 10;
    float closeEnoughToFocusDistance = 20;
    float AimDownSightRange = 20;
    float lookingSpeed = 10;
    float m_TargetHeadRot = 0;
    float spottingFov = 90;
    float spottingRayDistance = 200;
    float timeBetweenScans = 0.5f;
    std::vector<engine::Ref<PlayerManager>> knownEnemies;
    engine::Ref<PlayerManager> enemyToAttack;
    float ShotTimeDelay = 1;
    engine::LayerMask hitLayers;
    engine::AssetRef<engine::AudioClip> ReloadAudio;
    bool isReloading = false;
    bool IsAimed = false;
    engine::TemplateRef genericParticle, bloodParticle;
    bool wasOffMeshTraverseStarted = false;
    float offMeshLinkStartedAt = 0;
    bool applyRootMotion = false;
    float lastScanForEnemies = 0;
    engine::Ref<engine::AudioSource> FootStepSource;
    std::vector<engine::AssetRef<engine::AudioClip>> FootSteps;
    float lastShot = 0;
    engine::Vector3 m_FireDirection{0, 0, 1};
    std::int32_t ShotCount = 0;
    std::int32_t HitCount = 0;
    float LastCanSeeTime = 0;
    bool LastCanSeeBool = false;
    float LastCouldSeeTime = 0;
    bool LastCouldSeeBool = false;
    engine::NavMeshPath path;
    engine::Vector3 targetVector;
    engine::Quaternion LookAtRot;
    engine::Vector3 LookAtEuler;

    template <class V>
    void Fields(V& v) {
        v("m_AIWeapons", m_AIWeapons);
        v("DrawName", DrawName);
        v("MiniMapItem", MiniMapItem);
        v("EnemyIcon", EnemyIcon);
        v("FriendlyIcon", FriendlyIcon);
        v("m_PlayerManager", m_PlayerManager);
        v("TPRoot", TPRoot);
        v("nma", nma);
        v("cc", cc);
        v("reachedDestinationThreshold", reachedDestinationThreshold);
        v("wanderingRandomRadius", wanderingRandomRadius);
        v("vaultLength", vaultLength);
        v("walkSpeed", walkSpeed);
        v("walkAngularSpeed", walkAngularSpeed);
        v("sprintSpeed", sprintSpeed);
        v("sprintAngularSpeed", sprintAngularSpeed);
        v("sprintThreshold", sprintThreshold);
        v("closeEnoughToFocusDistance", closeEnoughToFocusDistance);
        v("AimDownSightRange", AimDownSightRange);
        v("spottingFov", spottingFov);
        v("spottingRayDistance", spottingRayDistance);
        v("timeBetweenScans", timeBetweenScans);
        v("hitLayers", hitLayers);
        v("ReloadAudio", ReloadAudio);
        v("genericParticle", genericParticle);
        v("bloodParticle", bloodParticle);
        v("FootStepSource", FootStepSource);
        v("FootSteps", FootSteps);
    }
    template <class M>
    static void Methods(M& m) {
        m("RpcSyncData", &vx_AIShooterAgent::RpcSyncData);
        m("RequestRPCdata", &vx_AIShooterAgent::RequestRPCdata);
        m("RpcDoDamage", &vx_AIShooterAgent::RpcDoDamage);
        m("InitAI", &vx_AIShooterAgent::InitAI);
        m("DestroyRpc", &vx_AIShooterAgent::DestroyRpc);
        m("MakeDamageRepeating", &vx_AIShooterAgent::MakeDamageRepeating);
        m("NavigateAround", &vx_AIShooterAgent::NavigateAround);
        m("ExecuteVault", &vx_AIShooterAgent::ExecuteVault);
        m("VaultDone", &vx_AIShooterAgent::VaultDone);
        m("Reload", &vx_AIShooterAgent::Reload);
    }

    // The bot's display name; setting it names the object too. "AISoldier" marks a copy not named yet.
    const std::string& AIName() const { return _ainame; }
    void SetAIName(const std::string& name);
    // On the local player's team.
    bool isFriend() const { return m_isFriend; }
    // The body's model of the current weapon; none before the weapon is set up or without a body.
    ThirdPersonWeapon* WeaponAnim() const;

    // ---- entries of the other subsystems ----
    // A hit of `team` (the attacker's) reaches every client, unless the bot is dead or on that team.
    void DoDamage(std::int32_t damage, const std::string& wn, engine::Vector3 direction, std::int32_t vi, bool fromBot,
                  Team team);
    // A fire or a zone: the record's damage at once and then every second, until cancelled.
    void DoRepeatingDamage(const vx_OnDamageInfo& info);
    void CancelRepeatingDamage();
    // The bot's object goes, through the relay (the pool takes it back on every client).
    void Remove();
    // Team, friend flag and marks again; a copy with no name yet looks for it.
    void RefreshAI();
    // A target that went back to its pool or is now on the bot's team is dropped.
    void CheckTargets();
    void SetWeaponID(std::int32_t id);

    // ---- behaviour, public for the body and the tests ----
    void ScanForEnemies();
    void UpdateSpeed();
    bool CouldSeePlayer(PlayerManager* enemy);
    bool CanSeePlayer(PlayerManager* enemy);
    engine::Vector3 rayDirection(PlayerManager* enemy) const;
    void UpdateAim();
    void ShootDecision();
    void Fire();
    engine::Vector3 GetFireDirection();
    engine::Vector3 GetRandomDestination();
    void UpdateAnimator();
    void UpdateUpperState();
    // The mini-map rule: a team-mate's icon shows; an enemy's only while it fires or the local side's UAV runs.
    void UpdateMiniMapIcon();
    void PlayFootStepAudio();
    engine::Routine VaultDone();
    // The difficulty table: the pause of a copy's fire display after a burst, and the turn and pitch factor.
    static float GetLastShotDelay(std::int32_t difficulty);
    static float GetBotLookSpeed(std::int32_t difficulty);

    // ---- remote calls ----
    void RpcSyncData(const std::string& m_AIName, std::int32_t _health, std::int32_t weaponId,
                     const engine::net::MessageInfo& info);
    void RequestRPCdata(const engine::net::MessageInfo& info);
    void RpcDoDamage(std::int32_t damage, const std::string& wn, engine::Vector3 direction, std::int32_t viewID,
                     bool fromBot, const engine::net::MessageInfo& info);

    void OnNetworkInstantiate(const engine::net::MessageInfo& info) override;
    void OnNetworkSerializeView(engine::net::NetworkStream& stream, const engine::net::MessageInfo& info) override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- the soldier ----
    void SetUpTPModel();
    void InitAI();
    void SendSyncData(const relay::Player* to);
    void NameFrom(const BotRoster::BotsStats& record);
    void OnBotStatUpdate(const BotRoster::BotsStats& record);
    void UpdateBotInfo(BotRoster::BotsStats& record);
    void OnNetworkPlayerConnected(const relay::Player& player);
    void OnSpawn();
    void OnDeath();
    // May `info`'s sender deal this hit? (see the class comment)
    bool MayDamage(bool fromBot, const engine::net::MessageInfo& info) const;
    void Die(const std::string& wn, std::int32_t viewID, bool fromBot, bool byLocalPlayer);
    void CreditKill(const std::string& wn, std::int32_t viewID, bool fromBot, bool byLocalPlayer);
    void DestroyRpc();
    void MakeDamageRepeating();
    void RaiseActorChange(bool spawning);
    void Reset();

    // ---- behaviour ----
    void Simulate();
    void FollowStream();
    // The sight ray from the head point to the enemy's centre: its first hit that is not on the bot itself.
    // 1 when it is the enemy, 0 when something else, -1 with no hits, -2 when every hit was on the bot.
    int SightRay(PlayerManager& enemy);
    void SetIdleState();
    void ApplyHit(const engine::RaycastHit& hit, std::int32_t damage);
    engine::Routine Reload();
    engine::Routine NavigateAround();
    engine::Routine ExecuteVault();
    // The facing across the vault's link, from its start to its end.
    engine::Quaternion VaultFacing() const;
    vx_GameManager* Manager() const;
    vx_AIMananger* BotManager() const;
    // The target is gone: destroyed or back in its pool.
    static bool IsGone(const PlayerManager* actor);

    std::string _ainame = "AISoldier";
    bool m_isFriend = false;
    engine::Ref<ThirdPersonWeapon> m_WeaponAnim;
    std::vector<engine::RaycastHit> m_sightHits;  // reused by the sight tests
};

}  // namespace game
