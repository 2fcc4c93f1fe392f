#pragma once
// Clients of one room with bots on the first map: the match screens and players of the interface's fixture, and
// each client's bot manager, bots and their copies.
#include <string>
#include <vector>

#include "HudMatch.h"
#include "game/core/Team.h"

namespace game {
class vx_AIMananger;
class vx_PlayerDamageManager;
class vx_AIShooterAgent;
}  // namespace game

namespace bottest {

class BotMatch : public hudtest::HudMatch {
public:
    using HudMatch::HudMatch;

    // The room settings of these tests: a team death match of 10 places with bots on, difficulty 1.
    static game::MatchRoomSettings Room(game::GameMode mode = game::GameMode::TDM, std::int32_t maxPlayers = 10);

    game::vx_AIMananger* Bots(std::size_t client);
    // World i's live bot objects (the master's bots, or the copies of another client), in scene order.
    std::vector<game::vx_AIShooterAgent*> Agents(std::size_t client);
    // World i's live bot named `name`; null when none.
    game::vx_AIShooterAgent* Agent(std::size_t client, const std::string& name);
    // The number of world i's records of that team.
    std::int32_t RecordsOf(std::size_t client, game::Team team);
    // The client that is the room's master now.
    std::size_t Master();
    // A player's lethal hit on a bot as `shooter`'s client sends it, through the bot's damage entry.
    bool ShootBot(std::size_t shooter, const std::string& bot, std::int32_t damage = 500);
    // Every client in the room holds the master's records, to the text.
    bool RecordsAgree();
    // The same within a second (the master's news takes a moment), frame by frame while bots fight on.
    bool RecordsAgreeSoon();
    // The master's bots do not engage anyone (they still wander): what a test does to them is all that happens.
    void Pacify();
    // World i's newest kill-feed line as "killer > killed", plain.
    std::string LastFeedLine(std::size_t client);
    // The local soldier's damage manager of world i; null without a live soldier.
    game::vx_PlayerDamageManager* OwnSoldier(std::size_t client);
};

}  // namespace bottest
