#pragma once
// The game's tunable settings, one authored asset ("GameData") shared by the match, the lobby and the menus:
// score values, colours, the game-mode table, sounds, the networked object templates and the staff table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files/EnumNames.h"
#include "engine/files/TemplateRef.h"
#include "engine/tools/Color.h"
#include "engine/tools/Gradient.h"
#include "game/core/GameMode.h"
#include "game/core/Rarity.h"
#include "game/core/SoundRecords.h"

namespace game {

// A map scene playable in a game mode.
struct AllLevel {
    std::string m_SceneName;

    template <class V>
    void Fields(V& v) {
        v("m_SceneName", m_SceneName);
    }
};

struct GameModeSetting {
    GameMode m_GameMode = GameMode::TDM;
    std::vector<AllLevel> m_Scene;

    template <class V>
    void Fields(V& v) {
        v("m_GameMode", m_GameMode);
        v("m_Scene", m_Scene);
    }
};

// Staff roles; the in-match interface opens its moderator panel for DEV, MOD and GM.
enum class Role : std::int32_t { DEV = 0, MOD = 1, CM = 2, GM = 3, CC = 4 };

constexpr std::array<std::pair<Role, std::string_view>, 5> EnumNames(Role) {
    return {{{Role::DEV, "DEV"}, {Role::MOD, "MOD"}, {Role::CM, "CM"}, {Role::GM, "GM"}, {Role::CC, "CC"}}};
}

// One staff member of the staff table.
struct GameTeamInfo {
    std::string UserName;
    Role m_Role = Role::MOD;
    engine::Color m_Color;  // colour of the role tag

    template <class V>
    void Fields(V& v) {
        v("UserName", UserName);
        v("m_Role", m_Role);
        v("m_Color", m_Color);
    }
};

class vx_GameData {
public:
    std::int32_t ScorePerKill = 50;
    std::int32_t HeadShotScoreBonus = 25;
    float PlayerRespawnTime = 5;
    engine::Color Team1Color = engine::Color::blue;   // Delta
    engine::Color Team2Color = engine::Color::green;  // Recon
    engine::Color SelfColor = engine::Color::green;
    engine::Color ClanColor = engine::Color::yellow;
    engine::Gradient HealthColorGradient;
    std::vector<engine::Color> RarityColor;  // indexed by Rarity
    std::string m_TutorialScene;
    std::string m_TrainingAreaScene;
    std::vector<std::int32_t> RankedGameModes;  // indexes into m_GameModes
    std::vector<GameModeSetting> m_GameModes;
    std::vector<AudioLibrary> HitMarkerSounds;
    std::string HitMarkMetalSound;
    std::vector<AudioLibrary> KillSounds;  // clip number KillType of the chosen set plays on a kill
    engine::TemplateRef PlayerTemplate;
    engine::TemplateRef DroneTemplate;
    engine::TemplateRef AITemplate;
    std::vector<GameTeamInfo> GameTeam;  // the staff table

    // Run-time result of the latest CheckPlayerName of any caller; not authored.
    std::optional<GameTeamInfo> CurrentTeamUser;

    // The world's settings asset, loaded on first use and kept; null while "GameData" cannot be loaded (every
    // call tries again).
    static vx_GameData* Instance();

    // The player, bot or drone template (in that order of preference) whose name is exactly `m_ID`; null for
    // any other name.
    const engine::TemplateRef* GetNetworkTemplate(std::string_view m_ID) const;
    // The colour of a rarity in the world's settings asset; white for a rarity the asset has no colour for.
    static engine::Color GetRarityColor(Rarity m_Rarity);

    // Makes the first staff entry named exactly `pName` the current team user; clears it when none is.
    bool CheckPlayerName(std::string_view pName);
    // The current team user's role tag, " <color=#RRGGBBAA>[ROLE]</color>", or empty.
    std::string RolePrefix() const;

    // The first staff entry named exactly `name`, without touching CurrentTeamUser.
    const GameTeamInfo* FindTeamUser(std::string_view name) const;
    static std::string RoleTag(const GameTeamInfo& user);
    // The clan tag "<color=#RRGGBBAA>[name]</color>" in the clan colour, the name escaped; empty for no clan.
    std::string ClanTag(std::string_view clanName) const;

    template <class V>
    void Fields(V& v) {
        v("ScorePerKill", ScorePerKill);
        v("HeadShotScoreBonus", HeadShotScoreBonus);
        v("PlayerRespawnTime", PlayerRespawnTime);
        v("Team1Color", Team1Color);
        v("Team2Color", Team2Color);
        v("SelfColor", SelfColor);
        v("ClanColor", ClanColor);
        v("HealthColorGradient", HealthColorGradient);
        v("RarityColor", RarityColor);
        v("m_TutorialScene", m_TutorialScene);
        v("m_TrainingAreaScene", m_TrainingAreaScene);
        v("RankedGameModes", RankedGameModes);
        v("m_GameModes", m_GameModes);
        v("HitMarkerSounds", HitMarkerSounds);
        v("HitMarkMetalSound", HitMarkMetalSound);
        v("KillSounds", KillSounds);
        v("PlayerTemplate", PlayerTemplate);
        v("DroneTemplate", DroneTemplate);
        v("AITemplate", AITemplate);
        v("GameTeam", GameTeam);
    }
};

}  // namespace game
