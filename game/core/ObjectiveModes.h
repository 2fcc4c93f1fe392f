#pragma once
// The game modes as the match core reaches them. Their managers (game/modes) drive the player and the interface,
// so they stand above the match and the player; the rules keeper holds them as scene references of these base
// types, the round clock asks them through it, and the game-mode channel hands them what it received, checked.
//
//     if (RoundObjective* objective = rules->Objective()) { objective->InitTarget(location); }
//     rules->BombDefuse->IsBombActive;  rules->HostageManager->CarrierActorNumber;
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/GameModeMessage.h"
#include "game/core/vx_NetworkHelper.h"

namespace game {

// What the round modes (hostage rescue, secure area, bomb defuse) share: the objective of a round, placed at the
// defended location, shown when the preparation starts, stopped by an elimination and reset between rounds.
class RoundObjective : public vx_NetworkHelper {
public:
    // The objective's scene object: hidden while a round is prepared, shown once the objective is active.
    virtual engine::GameObject* ObjectiveObject() = 0;
    // The round's objective at Delta spawn location `location`.
    virtual void InitTarget(std::int32_t location) = 0;
    // The markers a Delta client sees once the objective is active.
    virtual void ShowDefenderMarkers() = 0;
    // A Delta client at the start of the action phase: "Hidden Objective" for what was not spotted.
    virtual void CheckVisibleOnStart() = 0;
    // The objective was spotted this round.
    virtual bool IsTargetSpotted() const = 0;
    // Master client: the mode's snapshot of the running round, to a newcomer only.
    virtual void SyncData(const relay::Player& target) = 0;
    // A round won by elimination, before its reset.
    virtual void Stop() = 0;
    // Between rounds.
    virtual void Reset() = 0;
};

class BombDefuseRules : public RoundObjective {
public:
    bool IsBombActive = false;             // a planted bomb counts down; the round clock stands still
    std::int32_t m_ActiveBombID = 0;       // the site it is planted at
    std::int32_t BombTimer = 0;            // whole seconds left before it goes off
    std::int32_t CarrierActorNumber = -1;  // who carries the device; -1 nobody

    // The number of bomb sites; a site id of a message is below it.
    virtual std::int32_t SiteCount() const = 0;
    // Master client at the start of the action phase: a random Recon player carries the device.
    virtual void SetDefuser() = 0;

    // The messages, as the channel received and checked them.
    virtual void SyncMatchData(bool bombActive, std::int32_t activeBombId, std::int32_t bombTimer, bool site0Visible,
                               bool site1Visible, std::int32_t carrier) = 0;
    virtual void OnVisibleReceive(std::int32_t site, const relay::Player& sender) = 0;
    virtual void OnActiveDefuser(std::int32_t site, engine::Vector3 position, engine::Quaternion rotation,
                                 const relay::Player& sender) = 0;
    virtual void BombDefused() = 0;
    virtual void DefuserDefused(const relay::Player& sender) = 0;
    virtual void OnSyncBombState(std::int32_t site, bool interacting, const relay::Player& sender) = 0;
    // Null: nobody carries the device (the room had no Recon player).
    virtual void OnSelectDefuser(const relay::Player* player) = 0;
    virtual void OnDropDefuser(engine::Vector3 position, engine::Quaternion rotation) = 0;
};

class HostageRescueRules : public RoundObjective {
public:
    std::int32_t CarrierActorNumber = -1;  // who carries the hostage; -1 nobody (the carrier cannot sprint)
    std::int32_t LastCarrier = -1;         // who carried it last this round: the rescue is that player's to claim

    virtual HostageState State() const = 0;
    // Damage to the hostage as the damaging client sees it: sent to every client.
    virtual void OnApplyDamage(float damage) = 0;

    // The messages, as the channel received and checked them. `injurer` is named by the master's Injured only.
    virtual void OnChangeState(HostageState state, const relay::Player& sender, const relay::Player* injurer) = 0;
    virtual void OnDeath(const std::string& killer) = 0;
    virtual void OnSyncInteractState(bool interacting, const relay::Player& sender) = 0;
    virtual void SyncMatchData(std::int32_t carrier, bool visible, HostageState state, std::int32_t health,
                               const std::string& killer) = 0;
    virtual void OnTargetSighted(const relay::Player& sender) = 0;
};

class SecureAreaRules : public RoundObjective {
public:
    // Both teams stand in the area (as this client counts them); with less than 10 s left it halts the clock.
    virtual bool ObjectiveContested() = 0;

    // The messages, as the channel received and checked them. `inside`: the actor numbers in the area.
    virtual void SyncMatchData(float progress, bool contested, bool visible,
                               const std::vector<std::int32_t>& inside) = 0;
    virtual void OnTargetSighted(const relay::Player& sender) = 0;
    virtual void SyncDomine() = 0;
    virtual void SyncBusy(bool entered, const relay::Player& sender) = 0;
    virtual void RpcCountDown(bool started, const relay::Player& sender) = 0;
};

class ConquestRules : public vx_NetworkHelper {
public:
    // The number of capture points; a point id of a message is below it.
    virtual std::int32_t PointCount() const = 0;

    // The messages, as the channel received and checked them.
    virtual void SyncCoverPointGame(const std::string& status) = 0;
    virtual void RpcChangePointState(std::int32_t point, CovertPointStatus status, const relay::Player& sender) = 0;
};

// A hit box of the hostage: the gun hands it its record's damage.
class HostageHitBox : public engine::Component {
public:
    virtual void OnHit(float damage) = 0;
};

}  // namespace game
