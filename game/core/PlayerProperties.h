#pragma once
// Typed access to the room's and the room players' custom properties. Reads use the client's copy of the tables
// and never fail: an absent key (or a value of another type) reads as 0, None or the empty text. Writes go to the
// relay and become visible with its echo.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tools/Color.h"
#include "game/core/Team.h"
#include "relay/client/RelayClient.h"

namespace game {

class PendingCounters;

class PlayerProperties {
public:
    PlayerProperties() = delete;

    // The display label: the role tag, the clan tag and the nickname, without separators. The role tag shows only
    // when it is exactly the tag the staff table gives this nickname, the clan tag only in the exact form and
    // colour of a clan tag; the clan name and the nickname are escaped. Every label comparison (mute, own player)
    // compares labels built here.
    static std::string NickNameAndRole(const relay::Player& player);

    static std::int32_t GetPlayerScore(const relay::Player& player);
    static std::int32_t GetKills(const relay::Player& player);
    static std::int32_t GetAssist(const relay::Player& player);
    static std::int32_t GetDeaths(const relay::Player& player);

    // Counter posts: the current value + amount, written to the local player's own table (see PendingCounters).
    static void PostScore(PendingCounters& counters, const relay::Player& player, std::int32_t amount);
    static void PostKill(PendingCounters& counters, const relay::Player& player, std::int32_t amount);
    static void PostAssist(PendingCounters& counters, const relay::Player& player, std::int32_t amount);
    static void PostDeaths(PendingCounters& counters, const relay::Player& player, std::int32_t amount);

    // Delta's score is "Team1Score", Recon's "Team2Score"; any other team has 0.
    static std::int32_t GetRoomScore(const relay::Room& room, Team team);
    // "Delta", "Recon" and "All" give their team; anything else gives None.
    static Team GetPlayerTeam(const relay::Player& player);
    // Delta "Blue", Recon "Red", any other "Global".
    static std::string_view GetTeamName(Team team);
    // Delta Team1Color, Recon Team2Color, All grey, any other white; an alpha above 0 replaces the colour's own.
    static engine::Color GetTeamColor(Team team, float alpha);
    // The display name of a game mode by its value; empty outside 0 to 7.
    static std::string_view GetName(std::int32_t gameMode);
    // The player's team equals the local player's (both read with GetPlayerTeam).
    static bool isTeamMate(const relay::RelayClient& client, const relay::Player& player);
    // The room's players of that team, in the room's player order.
    static std::vector<const relay::Player*> GetPlayersInTeam(const relay::Room& room, Team team);
};

}  // namespace game
