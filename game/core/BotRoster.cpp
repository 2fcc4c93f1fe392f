/*
 * Holds the bot records as a plain list and turns them into text and back for the network.
 * StatsText writes the list and ParseStats reads it. GetAllBotsStatsFromNetwork replaces the whole
 * list from such a text, while SyncBotStat changes one record found by name. Both report view ids
 * through OnBotStatUpdate. The lookups scan from the front, so the first match wins.
 */
#include "game/core/BotRoster.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/World.h"

namespace game {

namespace {

// Kept through the current world and reached by type, so listeners subscribe to that world's
// event.
struct RosterStatics {
    BotRoster::StatEvent OnBotStatUpdate;
};

// The whole text must be one number: "12x" fails because parsing stops at the x, although out
// already holds 12 by then. Empty or overflowing text fails too.
bool ParseInt(std::string_view text, std::int32_t& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end && !text.empty();
}

// The pieces are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Runs one step past the last character to close the final piece: "a|b|" gives "a", "b" and an
    // empty piece.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

}  // namespace

BotRoster::StatEvent& BotRoster::OnBotStatUpdate() {
    return engine::World::Current().Static<RosterStatics>().OnBotStatUpdate;
}

void BotRoster::SetUpSlots() {
    relay::RelayClient* client = Client(GetWorld());
    const relay::Room* room = client ? client->CurrentRoom() : nullptr;
    const std::int32_t maxPlayers = room ? room->maxPlayers : 0;
    if (maxPlayers < 2) {
        return;
    }
    // Integer division drops an odd place: 5 players give 2 per team.
    for (std::int32_t i = 0; i < maxPlayers / 2; ++i) {
        Team1PlayersSlots.push_back({});
        Team2PlayersSlots.push_back({});
    }
}

std::string BotRoster::StatsText(const std::vector<BotsStats>& records) {
    std::string text;
    for (const BotsStats& r : records) {
        // A record with 2 kills, 1 death, score 100, team value 1 and view id 7 becomes
        // "name,2,1,100,1,7|".
        text += fmt::format("{0},{1},{2},{3},{4},{5}|", r.Name, r.Kills, r.Deaths, r.Score,
                            static_cast<std::int32_t>(r.Team), r.ViewID);
    }
    return text;
}

std::vector<BotRoster::BotsStats> BotRoster::ParseStats(std::string_view stats) {
    std::vector<BotsStats> records;
    for (std::string_view piece : Split(stats, '|')) {
        // The separator after the last record leaves an empty piece, which must not count as a
        // malformed record.
        if (piece.empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = Split(piece, ',');
        BotsStats record;
        std::int32_t team = 0;
        // The team's range is checked before the cast below, so a record never gets a value
        // outside None to All.
        if (fields.size() < 6 || !ParseInt(fields[1], record.Kills) || !ParseInt(fields[2], record.Deaths) ||
            !ParseInt(fields[3], record.Score) || !ParseInt(fields[4], team) || !ParseInt(fields[5], record.ViewID) ||
            team < static_cast<std::int32_t>(Team::None) || team > static_cast<std::int32_t>(Team::All)) {
            break;
        }
        record.Name = std::string(fields[0]);
        record.Team = static_cast<Team>(team);
        records.push_back(std::move(record));
    }
    return records;
}

void BotRoster::GetAllBotsStatsFromNetwork(const std::string& stats) {
    // Replacing the list invalidates pointers handed out earlier by GetStats and GetStatsByViewID.
    BotsStatistics = ParseStats(stats);
    // Announced from a copy of the list: a listener may change the records.
    const std::vector<BotsStats> announced = BotsStatistics;
    for (const BotsStats& record : announced) {
        OnBotStatUpdate()(record);
    }
}

void BotRoster::SyncBotStat(const std::string& botName, std::int32_t value, std::int32_t cmd) {
    auto it = std::find_if(BotsStatistics.begin(), BotsStatistics.end(),
                           [&](const BotsStats& r) { return r.Name == botName; });
    if (it == BotsStatistics.end()) {
        return;
    }
    // Only ViewId reads value; an unknown command changes nothing. A kill takes a record from 2
    // kills and score 100 to 3 and 150.
    switch (static_cast<BotCommand>(cmd)) {
        case BotCommand::Kill:
            ++it->Kills;
            it->Score += kBotKillScore;
            break;
        case BotCommand::Death:
            ++it->Deaths;
            break;
        case BotCommand::Remove:
            // Later records move down one index, so stored indices and pointers no longer fit.
            BotsStatistics.erase(it);
            break;
        case BotCommand::ViewId: {
            it->ViewID = value;
            // A copy, because a listener that changes the list could leave the iterator dangling.
            const BotsStats announced = *it;
            OnBotStatUpdate()(announced);
            break;
        }
        default:
            break;
    }
}

// Null when no record matches; the pointer lasts only until the list changes size or is replaced.
BotRoster::BotsStats* BotRoster::GetStats(std::string_view name) {
    auto it =
        std::find_if(BotsStatistics.begin(), BotsStatistics.end(), [&](const BotsStats& r) { return r.Name == name; });
    return it == BotsStatistics.end() ? nullptr : &*it;
}

// New records start with view id 0, so asking for 0 finds the first one still without another id.
BotRoster::BotsStats* BotRoster::GetStatsByViewID(std::int32_t viewId) {
    auto it = std::find_if(BotsStatistics.begin(), BotsStatistics.end(),
                           [&](const BotsStats& r) { return r.ViewID == viewId; });
    return it == BotsStatistics.end() ? nullptr : &*it;
}

std::int32_t BotRoster::GetStatIDByTeam(Team team) const {
    for (std::size_t i = 0; i < BotsStatistics.size(); ++i) {
        if (BotsStatistics[i].Team == team) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t BotRoster::GetTeamBotsCount(Team team) const {
    return static_cast<std::int32_t>(std::count_if(BotsStatistics.begin(), BotsStatistics.end(),
                                                   [&](const BotsStats& r) { return r.Team == team; }));
}

}  // namespace game
