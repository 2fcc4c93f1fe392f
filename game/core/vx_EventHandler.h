#pragma once
// The event hub: fifteen events through which a component announces something (the local player died, a kill score
// was earned, a gadget was switched on) to whoever listens. The handler lists belong to the world, outlive scene
// changes and are never cleared as a whole; listeners subscribe while enabled:
//
//     void OnEnable() override  { vx_EventHandler::OnKill() += Slot(&vx_UIReferences::OnKill); }
//     void OnDisable() override { vx_EventHandler::OnKill() -= Slot(&vx_UIReferences::OnKill); }
//     vx_EventHandler::OnKillEvent("Killed", 50, true, 1);
//
// A raise calls the listeners in subscription order as they were when it started; the same listener subscribed
// twice runs twice; removal takes the last equal subscription; a raise without listeners does nothing.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/core/Team.h"

namespace game {

class PlayerManager;     // the actor handle of a player, bot or drone
struct vx_OnDamageInfo;  // the damage record handed to players, bots and drones

class vx_EventHandler {
public:
    vx_EventHandler() = delete;

    // (killer text, victim text, weapon or cause text, team name text)
    using KillFeedEvent = engine::Event<const std::string&, const std::string&, const std::string&, const std::string&>;
    using ItemsPickUp = engine::Event<std::int32_t>;  // (amount)
    using AmmoKit = engine::Event<std::int32_t>;      // (clips)
    // (score-event text, amount, isKill, KillType)
    using NewKill = engine::Event<const std::string&, std::int32_t, bool, std::int32_t>;
    using RoundEnd = engine::Event<>;
    using SmallImpact = engine::Event<>;
    using GetDamage = engine::Event<const vx_OnDamageInfo&>;
    using LocalPlayerDeath = engine::Event<>;
    using LocalPlayerSpawn = engine::Event<>;
    using LocalPlayerShake = engine::Event<>;
    using CCTVScan = engine::Event<>;
    using JoinTeam = engine::Event<>;
    using ChangeWeapon = engine::Event<std::int32_t>;        // (weapon id)
    using GadgetActive = engine::Event<std::int32_t, bool>;  // (id, active)
    // (actor, spawning, owner's team)
    using RemoteActorsChangeEvent = engine::Event<PlayerManager*, bool, Team>;

    // The world's handler lists, in declaration order.
    static KillFeedEvent& OnKillFeed();
    static ItemsPickUp& OnPickUp();
    static AmmoKit& OnKitAmmo();
    static NewKill& OnKill();
    static RoundEnd& OnRoundEnd();
    static SmallImpact& OnSmallImpact();
    static GetDamage& OnDamage();
    static LocalPlayerDeath& OnLocalPlayerDeath();
    static LocalPlayerSpawn& OnLocalPlayerSpawn();
    static LocalPlayerShake& OnLocalPlayerShake();
    static CCTVScan& OnCCTVScan();
    static JoinTeam& OnJoinTeam();
    static ChangeWeapon& OnChangeWeapon();
    static GadgetActive& OnGadgetActive();
    static RemoteActorsChangeEvent& RemoteActorsChange();

    // The raises.
    static void KillEvent(const std::string& kl, const std::string& kd, const std::string& hw,
                          const std::string& t_team);
    static void PickUpEvent(std::int32_t t_amount);
    static void OnAmmo(std::int32_t clips);
    static void OnKillEvent(const std::string& t_type, std::int32_t t_amount, bool isKill = false,
                            std::int32_t KillType = 0);
    static void OnRoundEndEvent();
    static void OnSmallImpactEvent();
    static void eDamage(const vx_OnDamageInfo& e);
    static void PlayerLocalDeathEvent();
    static void PlayerLocalSpawnEvent();
    static void PlayerLocalShakeEvent();
    static void CCTVScanEvent();
    static void OnJoinTeamEvent();
    static void ChangeWeaponEvent(std::int32_t GunID);
    static void GadgetActiveEvent(std::int32_t ID, bool active);
    static void OnRemoteActorChange(PlayerManager* actor, bool spawning, Team Owner);
};

}  // namespace game
