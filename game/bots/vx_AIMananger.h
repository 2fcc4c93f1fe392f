#pragma once
// The match's bot manager. On the master client with "withbots" on it fills each team's empty places with bots
// named from the fixed name table, keeps every bot's statistics and announces them to the other clients,
// re-spawns a dead bot 5 s after its death, deletes a bot of the team a player joins, and, when this client
// becomes the new master, re-creates every bot from the statistics (the old master's objects left with it).
// On every client it keeps the statistics (BotRoster).
//
// A client that became master before its own fill holds the room's bots already and fills nothing; each death
// queues its bot with a timer of its own, and a deletion takes away only that bot's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/BotRoster.h"

namespace game {

class MatchReferences;
class vx_AIShooterAgent;

class vx_AIMananger : public BotRoster {
public:
    static constexpr float kRespawnDelay = 5;
    static constexpr float kCheckTargetsDelay = 0.5f;

    // A dead bot waiting to come back, with the routine that brings it back.
    struct PendingBot {
        std::string Name;
        engine::RoutineHandle Timer;
    };

    std::vector<engine::Ref<vx_AIShooterAgent>> AllBots;  // the live bots this client made as master
    engine::Ref<MatchReferences> m_MatchRef;
    std::vector<std::string> BotsNames;  // names not given yet
    std::int32_t DeltaCount = 0, ReconCount = 0;
    std::int32_t bots = 0;                 // places per team of the last fill
    std::vector<PendingBot> SpawningBots;  // oldest death first

    template <class V>
    void Fields(V& v) {
        v("m_MatchRef", m_MatchRef);
    }
    template <class M>
    static void Methods(M& m) {
        m("SendCheckTargetEvent", &vx_AIMananger::SendCheckTargetEvent);
    }

    void SpawnBot() override;
    void DestroyAllBots() override;
    // A new bot of `team` when `agent` is empty, else the bot of that record coming back (its own team).
    vx_AIShooterAgent* SpawnBot(const std::string& agent, Team team);
    // Gives the bot a free place of its team; false when it has one already or none is free.
    bool CheckPlayerSlot(const std::string& name, Team team);

    // ---- the bots' own calls (master client) ----
    void SetBotKill(const std::string& killer);
    void SetBotDeath(const std::string& killed);
    void OnBotDeath(vx_AIShooterAgent* agent, vx_AIShooterAgent* killer);
    void DeleteBot(const std::string& Name);

    // The first live bot of that name; null when none.
    vx_AIShooterAgent* GetBot(const std::string& Name) const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SubscribeAsMaster();
    void OnPlayerEnter(const relay::Player& player);
    void OnNetworkPlayerPropertiesChanged(const relay::Player& player, const relay::Table& changedProps);
    void OnMasterClientSwitch(const relay::Player& newMaster);
    engine::Routine SpawnPendingBot(std::string name);
    void SendCheckTargetEvent();
    // Every other player gets the whole list (mt 9), so copies already there learn their bots.
    void SendStatsToOthers();
    // An object named `name` is still a bot of this world.
    bool HasBotObject(const std::string& name) const;
    bool IsMaster() const;
    bool BotsActive() const;

    bool m_masterHandlers = false;
};

}  // namespace game
