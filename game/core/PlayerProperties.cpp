/*
 * Turns the loosely typed property tables of rooms and players into numbers, teams, labels and
 * colours. Getters go through the small readers at the top, which absorb missing keys and wrong
 * types, so callers need no checks. Counter posts are handed to PendingCounters, and a getter
 * called right after a post still shows the old value until the echo arrives. Nothing is cached
 * here: each call reads the tables and the settings asset again.
 */
#include "game/core/PlayerProperties.h"

#include "engine/files/EnumNames.h"
#include "game/core/GameMode.h"
#include "game/core/PendingCounters.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/RichText.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameTexts.h"

namespace game {

namespace {

// Returns a pointer into the table itself, so it must be used before the table changes; the
// readers below copy the value out at once.
const relay::Value* Find(const relay::Table& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

std::int32_t ReadInt(const relay::Table& table, std::string_view key) {
    const relay::Value* value = Find(table, key);
    return value ? value->Or<std::int32_t>(0) : 0;
}

std::string ReadText(const relay::Table& table, std::string_view key) {
    const relay::Value* value = Find(table, key);
    // As gives null when the stored value is not a string, so a number under a text key reads as
    // no text instead of failing.
    const std::string* text = value ? value->As<std::string>() : nullptr;
    return text ? *text : std::string();
}

// The clan name inside a clan tag of the settings asset's exact form, or nothing.
std::string ClanNameOf(std::string_view tag, const vx_GameData& data) {
    const std::string prefix = "<color=#" + data.ClanColor.ToHexRGBA() + ">[";
    constexpr std::string_view suffix = "]</color>";
    // The length test comes first and rejects an empty name as well; it also keeps the unsigned
    // subtraction below from wrapping. With a prefix of 18 characters and the suffix's 9, a tag of
    // 27 is rejected and one of 30 yields the 3 characters from index 18.
    if (tag.size() <= prefix.size() + suffix.size() || !tag.starts_with(prefix) || !tag.ends_with(suffix)) {
        return {};
    }
    return std::string(tag.substr(prefix.size(), tag.size() - prefix.size() - suffix.size()));
}

}  // namespace

std::string PlayerProperties::NickNameAndRole(const relay::Player& player) {
    std::string label;
    if (const vx_GameData* data = vx_GameData::Instance()) {
        if (const GameTeamInfo* staff = data->FindTeamUser(player.nickname)) {
            const std::string role = vx_GameData::RoleTag(*staff);
            // Players write their own property table, so the stored role is only compared; the
            // text shown is the one built from the staff table.
            if (ReadText(player.props, PropertiesKeys::UserRole) == role) {
                label += role;
            }
        }
        // The stored tag is not appended as it is: only the name is cut out of it, and ClanTag
        // builds the tag anew.
        label += data->ClanTag(ClanNameOf(ReadText(player.props, "ClanKey"), *data));
    }
    return label + EscapeRichText(player.nickname);
}

std::int32_t PlayerProperties::GetPlayerScore(const relay::Player& player) {
    return ReadInt(player.props, PropertiesKeys::ScoreKey);
}

std::int32_t PlayerProperties::GetKills(const relay::Player& player) {
    return ReadInt(player.props, PropertiesKeys::KillsKey);
}

std::int32_t PlayerProperties::GetAssist(const relay::Player& player) {
    return ReadInt(player.props, PropertiesKeys::AssistKey);
}

std::int32_t PlayerProperties::GetDeaths(const relay::Player& player) {
    return ReadInt(player.props, PropertiesKeys::DeathsKey);
}

void PlayerProperties::PostScore(PendingCounters& counters, const relay::Player& player, std::int32_t amount) {
    counters.Post(player, PropertiesKeys::ScoreKey, amount);
}

void PlayerProperties::PostKill(PendingCounters& counters, const relay::Player& player, std::int32_t amount) {
    counters.Post(player, PropertiesKeys::KillsKey, amount);
}

void PlayerProperties::PostAssist(PendingCounters& counters, const relay::Player& player, std::int32_t amount) {
    counters.Post(player, PropertiesKeys::AssistKey, amount);
}

void PlayerProperties::PostDeaths(PendingCounters& counters, const relay::Player& player, std::int32_t amount) {
    counters.Post(player, PropertiesKeys::DeathsKey, amount);
}

std::int32_t PlayerProperties::GetRoomScore(const relay::Room& room, Team team) {
    switch (team) {
        case Team::Delta:
            return ReadInt(room.props, PropertiesKeys::Team1Score);
        case Team::Recon:
            return ReadInt(room.props, PropertiesKeys::Team2Score);
        default:
            return 0;
    }
}

Team PlayerProperties::GetPlayerTeam(const relay::Player& player) {
    // The team is stored by name, so renaming a Team enumerator changes what clients exchange; a
    // name the enum lacks becomes None.
    return engine::EnumFromName<Team>(ReadText(player.props, PropertiesKeys::TeamKey)).value_or(Team::None);
}

std::string_view PlayerProperties::GetTeamName(Team team) {
    switch (team) {
        case Team::Delta:
            return "Blue";
        case Team::Recon:
            return "Red";
        default:
            return "Global";
    }
}

engine::Color PlayerProperties::GetTeamColor(Team team, float alpha) {
    const vx_GameData* data = vx_GameData::Instance();
    engine::Color color = engine::Color::white;
    // Without the settings asset Delta and Recon keep the white set above.
    if (team == Team::Delta && data) {
        color = data->Team1Color;
    } else if (team == Team::Recon && data) {
        color = data->Team2Color;
    } else if (team == Team::All) {
        color = engine::Color::grey;
    }
    // Zero or a negative alpha means "keep the colour's own": Delta with 0.5 gives Team1Color at
    // half opacity, Delta with 0 gives it unchanged.
    if (alpha > 0) {
        color.a = alpha;
    }
    return color;
}

std::string_view PlayerProperties::GetName(std::int32_t gameMode) {
    // The range is tested before the cast, so -1 or 8 never becomes a GameMode. NightOps has to
    // stay the last mode, or later ones would get no name.
    if (gameMode < 0 || gameMode > static_cast<std::int32_t>(GameMode::NightOps)) {
        return {};
    }
    return vx_GameTexts::GetGameModeName(engine::EnumToName(static_cast<GameMode>(gameMode)));
}

// Without a local player the comparison runs against None, so players who have not chosen a side
// match. The local player counts as a team mate too.
bool PlayerProperties::isTeamMate(const relay::RelayClient& client, const relay::Player& player) {
    const relay::Player* local = client.LocalPlayer();
    const Team localTeam = local ? GetPlayerTeam(*local) : Team::None;
    return GetPlayerTeam(player) == localTeam;
}

// The pointers belong to the room: use the list at once rather than keeping it, since a player may
// leave.
std::vector<const relay::Player*> PlayerProperties::GetPlayersInTeam(const relay::Room& room, Team team) {
    std::vector<const relay::Player*> players;
    for (const relay::Player* p : room.PlayerList()) {
        if (GetPlayerTeam(*p) == team) {
            players.push_back(p);
        }
    }
    return players;
}

}  // namespace game
