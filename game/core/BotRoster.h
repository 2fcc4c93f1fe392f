#pragma once
// The match's bots as every client keeps them: one statistics record per bot (name, team, kills, deaths, score,
// the view id of its current object) in creation order, each team's places, and the room channel's bot
// messages that keep the records the same on every client. The bot manager (game/bots) derives from it and adds
// what needs the bots themselves: filling the places, re-spawning, deleting and the hand-over to a new master.
// The match core reaches it as the reference hub's AIManager, so the core links without the bots.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"

namespace game {

class BotRoster : public vx_NetworkHelper {
public:
    // One bot's statistics; a new record has zero counters.
    struct BotsStats {
        std::string Name;
        std::int32_t Kills = 0;
        std::int32_t Deaths = 0;
        std::int32_t Score = 0;
        game::Team Team = game::Team::None;
        std::int32_t ViewID = 0;

        bool operator==(const BotsStats&) const = default;
    };
    // One place of a team; empty texts mark it free.
    struct PlayersSlots {
        std::string Player;
        std::string Bot;
    };
    // The commands of the room channel's one-bot message (mt 10, "BotCmd").
    enum class BotCommand : std::int32_t { Kill = 0, Death = 1, Remove = 2, ViewId = 3 };
    // A bot kill's score; a fixed amount, not the settings' score per kill.
    static constexpr std::int32_t kBotKillScore = 50;

    using StatEvent = engine::Event<const BotsStats&>;
    // Raised when a record's view id is announced: every bot copy looks for its own.
    static StatEvent& OnBotStatUpdate();

    std::vector<BotsStats> BotsStatistics;
    std::vector<PlayersSlots> Team1PlayersSlots;  // Delta
    std::vector<PlayersSlots> Team2PlayersSlots;  // Recon

    // The room reset, every client: half the room's maximum players as free places of each team (none below 2).
    void SetUpSlots();
    // 1 s after the room settings are read, every client: the first fill (master client, bots on).
    virtual void SpawnBot() = 0;
    // The end of the match: every bot removed, every record's counters zeroed (master client, bots on).
    virtual void DestroyAllBots() = 0;

    // The whole list from the master ("mt" 9): replaced, then announced record by record, so that copies
    // already there learn their names and teams.
    void GetAllBotsStatsFromNetwork(const std::string& stats);
    // One command from the master ("mt" 10); a name without record changes nothing.
    void SyncBotStat(const std::string& botName, std::int32_t value, std::int32_t cmd);

    // "{0},{1},{2},{3},{4},{5}|" per record: name, kills, deaths, score, team value, view id.
    static std::string StatsText(const std::vector<BotsStats>& records);
    // The records of such a text, up to the first one with fewer than six fields or a field that is no number.
    static std::vector<BotsStats> ParseStats(std::string_view stats);

    BotsStats* GetStats(std::string_view name);
    BotsStats* GetStatsByViewID(std::int32_t viewId);
    // The index of the team's first record; -1 when it has none.
    std::int32_t GetStatIDByTeam(Team team) const;
    std::int32_t GetTeamBotsCount(Team team) const;
};

}  // namespace game
