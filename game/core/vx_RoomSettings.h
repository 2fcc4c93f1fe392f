#pragma once
// The rules keeper of a map scene: at start-up it resumes the relay's message queue, resets the local player's
// properties and (master client) the team scores, sets up the mode's scene objects, reads the room settings,
// initialises the round clock and opens the room. During the match it keeps the local copies of the team
// scores and reacts to their changes (score display, lead and half-way announcements, match end at the maximum
// score), raises scores, keeps the alive lists of the round modes and decides eliminations, prepares, shows, stops
// and resets the round modes' objective through the mode managers, publishes the ping, and owns the room channel
// (custom event 103) and the game-mode channel's builder and parser (custom event 104).
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/FinishReason.h"
#include "game/core/GameMode.h"
#include "game/core/GameModeMessage.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine::net {
struct MessageInfo;
}

namespace game {

class BombDefuseRules;
class ConquestRules;
class HostageRescueRules;
class MatchReferences;
class RoundObjective;
class SecureAreaRules;

class vx_RoomSettings : public vx_NetworkHelper {
public:
    vx_RoomSettings();
    ~vx_RoomSettings() override;

    // The room channel's message types ("mt" of custom event 103).
    enum class RoomMessage : std::int32_t {
        StartTime = 0,
        RefreshTime = 1,
        RoundState = 2,
        Finish = 3,
        StartRound = 4,
        StartAction = 5,
        RoundFinish = 6,
        LocalDeath = 8,
        AllBotStats = 9,
        BotStats = 10,
    };

    bool IsTutorial = false;
    bool IsTraining = false;
    GameMode m_GameMode = GameMode::TDM;
    std::int32_t MaxScore = 0;
    // The mode managers; an absent one is skipped.
    engine::Ref<SecureAreaRules> CoverPoint;
    engine::Ref<BombDefuseRules> BombDefuse;
    engine::Ref<HostageRescueRules> HostageManager;
    engine::Ref<ConquestRules> ConquestMode;
    engine::Ref<engine::GameObject> OutSide_Area;     // the round modes' outside area, Delta players only
    engine::Ref<engine::GameObject> OutSide_Trigger;  // the hostage mode's extraction trigger, Recon only
    std::vector<engine::Ref<engine::GameObject>> TeamSafeZone;
    std::int32_t Team_1_Score = 0;  // Delta
    std::int32_t Team_2_Score = 0;  // Recon
    engine::Ref<MatchReferences> m_MatchRef;
    std::vector<engine::Ref<engine::GameObject>> OutSideTriggers;
    bool YourTeamLeadSent = false, EnemyTeamLeadSent = false;
    bool YourTeamHalfWaySent = false, EnemyTeamHalfWaySent = false;
    // The alive players of the current round by actor number (a player's record goes when the player leaves).
    std::set<std::int32_t> Team1AlivePlayers;  // Delta
    std::set<std::int32_t> Team2AlivePlayers;  // Recon

    template <class V>
    void Fields(V& v) {
        v("IsTutorial", IsTutorial);
        v("IsTraining", IsTraining);
        v("CoverPoint", CoverPoint);
        v("BombDefuse", BombDefuse);
        v("HostageManager", HostageManager);
        v("ConquestMode", ConquestMode);
        v("OutSide_Area", OutSide_Area);
        v("OutSide_Trigger", OutSide_Trigger);
        v("TeamSafeZone", TeamSafeZone);
        v("m_MatchRef", m_MatchRef);
    }
    template <class M>
    static void Methods(M& m) {
        m("GetPing", &vx_RoomSettings::GetPing);
        m("SpawnBot", &vx_RoomSettings::SpawnBot);
    }

    bool BotsActive() const { return m_BotsActive; }
    std::int32_t BotDifficulty() const { return m_BotDifficulty; }
    bool IsRanked() const { return m_IsRanked; }
    bool IsObjectiveMatch() const { return IsRoundMode(m_GameMode); }
    bool CanIncreaeScoreByKill() const;
    bool IsPlayerInOutSide() const { return !OutSideTriggers.empty(); }

    void Init();
    // The mode's manager, the team safe zones and the outside area off (the waiting state, the end screen).
    void DisableGameModeObject();

    // ---- scores ----
    // Re-reads the team's room score and writes it + 1 (1000 for a nuke) with the relay's compare-and-set,
    // retrying on a refusal, so that raises from several clients all count.
    void IncreaseScore(Team team, bool isNuke);
    // Every client adds the round win to its copy; the master client writes it.
    void IncreaseObjectiveWinner(Team team);
    // The conquest tickets: + amount, the same way as IncreaseScore, so that a kill's raise and a tick's both count.
    void IncreaseSpecificScore(Team team, std::int32_t amount);
    void SwapTeamScore();
    void CheckScore();
    // The gun game: the leader's team; otherwise the team with the higher score, None on a draw.
    Team GetWinnerName() const;
    bool isLosingMatch() const;
    std::string GetStateText(bool win) const;

    // ---- alive lists (round modes) ----
    void GetAlivePlayer();
    // From a snapshot's counts: for each team, in the room's order, players whose object is in the scene.
    void SetAlivePlayers(std::int32_t deltaAlive, std::int32_t reconAlive);
    std::int32_t GetAlivePlayerCount(Team team) const;
    void CheckObjectivePlayer(const relay::Player& player, bool byDeath);
    void CheckAlivePlayers();
    bool IsNoEnemyTeam() const;

    // ---- objective hooks (round modes) ----
    // The round mode's manager; null in the other modes or when the map has none.
    RoundObjective* Objective() const;
    // The objective placed at Delta location `location` and hidden.
    void InitObjective(std::int32_t location);
    void ActiveObjective();
    void ResetObjective(bool eliminated);
    // A Delta client at the start of the action phase: "Hidden Objective" for what was not spotted.
    void CheckVisibleEvent();
    bool IsTargetSpotted() const;
    // Master client: the round mode's snapshot to a newcomer, once the round clock runs.
    void SyncObjectiveMatch(const relay::Player& player);

    // ---- the room channel ----
    void SendStartTimeEvent();
    void SendRefreshTimeEvent(float referenceTime);
    void SendRoundState(std::int32_t state);
    void SendRoundFinishEvent(Team winner, FinishReason reason);
    void SendLocalDeathEvent();
    // The bot manager's statistics: all of them to one player (mt 9), one command to the other clients (mt 10).
    void SendSyncAllBotStats(const relay::Player& player, const std::string& text);
    void SendSyncBotStats(const std::string& botName, std::int32_t value, std::int32_t command);
    // Custom event 103. Messages only the master sends count only when stamped as sent by the master; a local
    // death counts only for its stamped sender; a round finish only as the hostage's rescue by its last carrier.
    void OnMessageReceive(const relay::Table& table, const engine::net::MessageInfo& info);

    // ---- the game-mode channel (custom event 104) ----
    // Snapshots, to one player; the round keys are added here.
    void SendSecureAreaData(const relay::Player& target, float progress, bool contested, bool visible,
                            const std::vector<std::int32_t>& inside);
    void SendBombDefuseData(const relay::Player& target, bool bombActive, std::int32_t activeBombId,
                            std::int32_t bombTimer, bool site0Visible, bool site1Visible, std::int32_t carrier);
    void SendConquestMatchData(const relay::Player& target, const std::string& line);
    void SendHRData(const relay::Player& target, std::int32_t carrier, bool visible, HostageState state,
                    std::int32_t health, const std::string& killer);
    // To every client, the sender too; a "sender" key names the local player.
    void SendPointVisibleEvent();
    void SendBombVisibleEvent(std::int32_t site);
    void SendSecureEvent();
    void SendPlantEvent(std::int32_t site, engine::Vector3 position, engine::Quaternion rotation);
    void SendDefusedEvent();
    void SendDefuserDefusedEvent();
    void SendPointBusyEvent(bool entered);
    void SendPointCountDownEvent(bool started);
    void SendBombStateEvent(std::int32_t site, bool interacting);
    // Null: nobody carries the device.
    void SendDefuserEvent(const relay::Player* target);
    void SendDefuserDropEvent(engine::Vector3 position, engine::Quaternion rotation);
    void SendSyncPointStatus(std::int32_t point, CovertPointStatus status);
    // `injurer`: the master's Injured names who brought the hostage down.
    void SendHostageStatus(HostageState state, const relay::Player* injurer = nullptr);
    void SendHostageDeath(const std::string& killer);
    void SendHostageStateEvent(bool interacting);
    void SendHostageVisibleEvent();
    // Custom event 104, every message checked against the server's stamp and the mode's state before its manager
    // sees it; anything that does not resolve is dropped.
    void OnGameModeReceive(const relay::Table& table, const engine::net::MessageInfo& info);

private:
    void OnEnable() override;
    void OnDisable() override;

    void ResetRoom();
    void GetRoomInfo();
    void GetPing();
    // The bot manager's first fill, 1 s after the room settings were read.
    void SpawnBot();
    void OnNetworkCustomRoomPropertiesChanged(const relay::Table& changed);
    void UpdateScoreDisplay();
    void CheckLead();
    void CheckHalfWay();
    // Master client in Conquest, at the first half-way: a lead of 101 or more gives the trailing team a UAV.
    void CheckUAV();
    void SendGameModeMessage(const relay::Table& table);
    void SendGameModeMessageTo(const relay::Player& target, relay::Table table);
    void AddRoundKeys(relay::Table& table) const;
    // A snapshot's round keys: read (none when one does not resolve), then applied to the clock and alive lists.
    struct RoundKeys;
    std::optional<RoundKeys> ReadRoundKeys(const relay::Table& table) const;
    void ApplyRoundKeys(const RoundKeys& keys);
    void ReceiveGameModeMessage(GameModeMessageType type, const relay::Table& table,
                                const engine::net::MessageInfo& info);
    // Sends the first queued raise (one at a time, so that a refusal names it).
    void SendRaise();
    void OnPropertiesRefused(std::int32_t targetActor);
    Team LocalTeam() const;
    void Announce(std::int32_t common) const;
    void RefreshAliveDisplay() const;

    bool m_BotsActive = false;
    std::int32_t m_BotDifficulty = 0;
    bool m_IsRanked = false;
    // Score raises not yet confirmed, the first in flight; its confirmation carries its token, a refusal sends
    // it again from the room's new value.
    struct PendingRaise;
    std::vector<PendingRaise> m_pendingRaises;
    std::uint32_t m_raiseSequence = 0;
    class RefusalWatch;
    std::unique_ptr<RefusalWatch> m_refusals;
    relay::RelayClient* m_refusalsClient = nullptr;
};

}  // namespace game
