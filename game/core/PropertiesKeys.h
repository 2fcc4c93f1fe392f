#pragma once
// Every key of the room and player properties, the lobby's preference keys, the custom event codes and the small
// stored-text formats, in one table. Keys are compared exactly (case matters).
#include <cstdint>
#include <string_view>

namespace game {

struct PropertiesKeys {
    // Room properties. The lobby writes the first nine listed here and has them listed in the relay's lobby.
    static constexpr std::string_view TimeRoomKey = "TimeRoom";  // seconds of the action phase
    static constexpr std::string_view GameModeKey = "GameMode";  // a GameMode name
    static constexpr std::string_view SceneNameKey = "LevelName";
    static constexpr std::string_view RoomMaxScore = "RoomMaxScore";
    static constexpr std::string_view RoomPassworld = "RoomPassworld";
    static constexpr std::string_view WithBotsKey = "withbots";
    static constexpr std::string_view BotDifficulty = "BotDifficulty";
    static constexpr std::string_view Ranked = "RoomRanked";
    static constexpr std::string_view MatchState = "MatchState";   // 0 while a ranked room waits, 1 once it plays
    static constexpr std::string_view StartTimeKey = "StartTime";  // relay clock time the current phase started
    static constexpr std::string_view RoundState = "RoundState";
    static constexpr std::string_view DefendPosition = "DefendPosition";
    static constexpr std::string_view Team1Score = "Team1Score";  // Delta
    static constexpr std::string_view Team2Score = "Team2Score";  // Recon

    // Player properties.
    static constexpr std::string_view TeamKey = "Team";  // a Team name; "None" before a side is chosen
    static constexpr std::string_view KillsKey = "Kills";
    static constexpr std::string_view DeathsKey = "Deaths";
    static constexpr std::string_view AssistKey = "Assist";
    static constexpr std::string_view ScoreKey = "Score";
    static constexpr std::string_view UserRole = "UserRole";  // the staff role tag; absent for other players
    static constexpr std::string_view Ping = "Ping";
    static constexpr std::string_view SpawnPoint = "SpawnPoint";
    static constexpr std::string_view Operator = "OperatorKey";
    static constexpr std::string_view Ready = "IsReady";
    static constexpr std::string_view PrimaryWeapon = "PrimaryWeapon";
    static constexpr std::string_view SecondaryWeapon = "SecondaryWeapon";
    static constexpr std::string_view GadgetWeapon = "GadgetWeapon";
    static constexpr std::string_view TotalScoreKey = "TotalScore";
    static constexpr std::string_view Emblem = "Emblem";
    static constexpr std::string_view KillSign = "KillSign";
    static constexpr std::string_view Banner = "Banner";

    // The message type of a kick in the lobby's party protocol (not a property).
    static constexpr std::string_view KickKey = "Kick";

    // Preference keys of the lobby, and the menu scene.
    static constexpr std::string_view RegionKey = "settings.serverregion";
    static constexpr std::string_view MPKey = "settings.MPMode";
    static constexpr std::string_view PreferredCasual = "settings.casual";
    static constexpr std::string_view PreferredRanked = "settings.ranked";
    static constexpr std::string_view OnDisconnectReturn = "MainMenu";

    // Custom event codes.
    static constexpr std::uint8_t KickPlayerEvent = 101;
    static constexpr std::uint8_t FeedEvent = 102;
    static constexpr std::uint8_t RoomEvent = 103;
    static constexpr std::uint8_t GameModeEvent = 104;
    static constexpr std::uint8_t PlayerEvent = 105;  // reserved: never sent, never handled

    // Stored-text formats.
    static constexpr std::string_view ProfileCustomKey = "ProfileCustom";
    static constexpr std::string_view ProfileCustomPrefix = "{0}-{1}-{2}";  // emblem, kill sign, banner
    static constexpr std::string_view DefaultProfileCustom = "0-0-0";
    static constexpr std::string_view PlayerDataPrefix = "{0}%{1}%{2}%{3}%{4}%{5}%{6}%{7}";
    static constexpr std::string_view CustomizePrefix = "{0}-{1}";  // customizer name, operator id
    static constexpr std::string_view CustomizeKeyPrefix = "{0}-{1}-{2}-{3}-{4}-{5}-{6}-{7}-{8}-{9}-{10}";
    static constexpr std::string_view DefaultCustomizeKey = "0-0-0-0-0-0-0-0-0-0-0";
    static constexpr std::string_view BluePrintKey = "{0}-BluePrint-{1}";     // weapon name, loadout number
    static constexpr std::string_view BluePrintCustomKey = "{0}-Custom-{1}";  // weapon name, blueprint model
};

}  // namespace game
