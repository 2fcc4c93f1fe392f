/*
 * Gives the bot cases one client's view of a shared room and lets them act in it: a client index
 * picks the world, hub or relay, and the bots and records are read from there. Lookups that find
 * nothing answer with a null pointer, -1, an empty string or the client count, so a caller must
 * check before going on. The master's client is the reference: its records are what the others are
 * compared with, and its bots are the ones calmed. Searching a world for bots and sending a hit
 * both enter that world's scope first.
 */
#include "BotMatch.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/bots/vx_AIMananger.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/MatchReferences.h"
#include "game/core/UIPoolManager.h"
#include "game/core/vx_GameManager.h"
#include "game/hud/vx_KillFeedUI.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/vx_PlayerDamageManager.h"

namespace bottest {

game::MatchRoomSettings BotMatch::Room(game::GameMode mode, std::int32_t maxPlayers) {
    game::MatchRoomSettings room;
    room.mode = mode;
    room.maxPlayers = maxPlayers;
    room.withBots = true;
    room.botDifficulty = 1;
    return room;
}

game::vx_AIMananger* BotMatch::Bots(std::size_t client) {
    game::MatchReferences* hub = Hub(client);
    return hub ? dynamic_cast<game::vx_AIMananger*>(hub->AIManager.Get()) : nullptr;
}

std::vector<game::vx_AIShooterAgent*> BotMatch::Agents(std::size_t client) {
    engine::World& world = World(client);
    engine::World::Scope scope(world);
    return world.FindObjectsOfType<game::vx_AIShooterAgent>();
}

game::vx_AIShooterAgent* BotMatch::Agent(std::size_t client, const std::string& name) {
    for (game::vx_AIShooterAgent* bot : Agents(client)) {
        if (bot->GetGameObject().Name() == name) {
            return bot;
        }
    }
    return nullptr;
}

std::int32_t BotMatch::RecordsOf(std::size_t client, game::Team team) {
    game::vx_AIMananger* bots = Bots(client);
    // -1 tells a client without a bot manager from one that has no records for that team, which
    // gives 0.
    return bots ? bots->GetTeamBotsCount(team) : -1;
}

std::size_t BotMatch::Master() {
    for (std::size_t i = 0; i < Count(); ++i) {
        if (Relay(i).InRoom() && Relay(i).IsMasterClient()) {
            return i;
        }
    }
    // One past the last index when no client in a room is its master, so callers test for it
    // before indexing.
    return Count();
}

// True means only that the hit was sent, not that the bot died of it.
bool BotMatch::ShootBot(std::size_t shooter, const std::string& bot, std::int32_t damage) {
    game::vx_AIShooterAgent* target = Agent(shooter, bot);
    game::vx_GameManager* manager = Manager(shooter);
    if (!target || !manager) {
        return false;
    }
    engine::World::Scope scope(World(shooter));
    target->DoDamage(damage, "AK47", engine::Vector3::zero, game::vx_GameManager::m_view(), false,
                     manager->LocalPlayerTeam);
    return true;
}

bool BotMatch::RecordsAgree() {
    const std::size_t master = Master();
    if (master == Count() || !Bots(master)) {
        return false;
    }
    const std::string text = game::BotRoster::StatsText(Bots(master)->BotsStatistics);
    for (std::size_t i = 0; i < Count(); ++i) {
        if (!Relay(i).InRoom()) {
            continue;
        }
        // A client in the room without a bot manager counts as disagreeing, while one outside the
        // room is skipped.
        if (!Bots(i) || game::BotRoster::StatsText(Bots(i)->BotsStatistics) != text) {
            return false;
        }
    }
    return true;
}

bool BotMatch::RecordsAgreeSoon() {
    for (int frame = 0; frame < 60; ++frame) {
        if (RecordsAgree()) {
            return true;
        }
        H().Step(1);
    }
    // One more look, because the loop ends on a step whose outcome it has not compared.
    return RecordsAgree();
}

// Acts once, on the bots present at the call, so it has to come after they have spawned. It needs
// a master in the room.
void BotMatch::Pacify() {
    for (game::vx_AIShooterAgent* bot : Agents(Master())) {
        bot->closeEnoughToFocusDistance = 0;
        bot->enemyToAttack = nullptr;
    }
}

std::string BotMatch::LastFeedLine(std::size_t client) {
    game::vx_UIReferences* ui = UI(client);
    game::UIPoolManager* pools = ui ? ui->PoolManager.Get() : nullptr;
    if (!pools || pools->KillFeedList.PoolList.empty()) {
        return {};
    }
    // The newest line sits at Index(), not necessarily at the back of PoolList.
    const game::vx_KillFeedUI* line =
        pools->KillFeedList.PoolList[static_cast<std::size_t>(pools->KillFeedList.Index())].Get();
    if (!line || !line->KillerText || !line->KilledText) {
        return {};
    }
    return engine::RichText::Strip(line->KillerText->GetText()) + " > " +
           engine::RichText::Strip(line->KilledText->GetText());
}

game::vx_PlayerDamageManager* BotMatch::OwnSoldier(std::size_t client) {
    game::vx_GameManager* manager = Manager(client);
    engine::GameObject* soldier = manager ? manager->OurPlayer.Get() : nullptr;
    return soldier ? soldier->GetComponent<game::vx_PlayerDamageManager>() : nullptr;
}

}  // namespace bottest
