/*
 * Keeps bots alive as records first and objects second: a record in BotsStatistics outlives the
 * networked object that plays it. A fill makes object and record together. A death moves the bot
 * from AllBots to SpawningBots, and when its timer ends a new object is made from the record,
 * which then gets the new view id. A new master takes the same road for records that have no
 * object in its world. Deletion has to clear all three lists, or a waiting timer would still be
 * running for a bot that is gone.
 */
#include "game/bots/vx_AIMananger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/tools/Random.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_FeedManager.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_RoomSettings.h"

namespace game {

void vx_AIMananger::Awake() {
    // A private copy of the name table, because SpawnBot erases each name it gives, so two new
    // bots never draw the same entry.
    BotsNames.assign(vx_GameTexts::RandomNames.begin(), vx_GameTexts::RandomNames.end());
    if (!m_MatchRef) {
        m_MatchRef = MatchReferences::Instance();
    }
}

void vx_AIMananger::OnEnable() {
    // Subscribed on every client, since any of them may become master later; the two other room
    // events matter only to the master and are added by SubscribeAsMaster.
    vx_NetworkCallbacks::MasterClientUpdate() += Slot(&vx_AIMananger::OnMasterClientSwitch);
    if (IsMaster()) {
        SubscribeAsMaster();
    }
}

void vx_AIMananger::OnDisable() {
    vx_NetworkCallbacks::MasterClientUpdate() -= Slot(&vx_AIMananger::OnMasterClientSwitch);
    if (m_masterHandlers) {
        vx_NetworkCallbacks::PlayerEnteredRoom() -= Slot(&vx_AIMananger::OnPlayerEnter);
        vx_NetworkCallbacks::PlayerPropertiesUpdate() -= Slot(&vx_AIMananger::OnNetworkPlayerPropertiesChanged);
        m_masterHandlers = false;
    }
}

// OnEnable and OnMasterClientSwitch can both come here in one session; the flag makes the second
// call do nothing and tells OnDisable whether there is anything to remove.
void vx_AIMananger::SubscribeAsMaster() {
    if (m_masterHandlers) {
        return;
    }
    m_masterHandlers = true;
    vx_NetworkCallbacks::PlayerEnteredRoom() += Slot(&vx_AIMananger::OnPlayerEnter);
    vx_NetworkCallbacks::PlayerPropertiesUpdate() += Slot(&vx_AIMananger::OnNetworkPlayerPropertiesChanged);
}

bool vx_AIMananger::IsMaster() const {
    relay::RelayClient* client = Client(GetWorld());
    return client && client->IsMasterClient();
}

bool vx_AIMananger::BotsActive() const {
    return m_MatchRef && m_MatchRef->RoomSettings && m_MatchRef->RoomSettings->BotsActive();
}

// ---- filling ----

void vx_AIMananger::SpawnBot() {
    relay::RelayClient* client = Client(GetWorld());
    const relay::Room* room = client ? client->CurrentRoom() : nullptr;
    // A client that became master before its fill took the room's bots over: their places are taken, and the
    // place of a player who left stays empty.
    if (!BotsActive() || !IsMaster() || !room || !BotsStatistics.empty()) {
        return;
    }
    // With maxPlayers 10, 2 players in Delta and 1 in Recon, bots is 5, so 3 bots join Delta and 4
    // join Recon. An odd limit rounds down: 9 gives 4 places per team. A count that is zero or
    // negative makes no bot.
    bots = room->maxPlayers / 2;
    DeltaCount = bots - vx_GameManager::GetPlayerInDeltaCount();
    ReconCount = bots - vx_GameManager::GetPlayerInReconCount();
    for (std::int32_t i = 0; i < DeltaCount; ++i) {
        SpawnBot("", Team::Delta);
    }
    for (std::int32_t i = 0; i < ReconCount; ++i) {
        SpawnBot("", Team::Recon);
    }
    // One message with the whole list after both loops; a new bot's record is not announced on its
    // own when it is made.
    SendStatsToOthers();
}

// Makes the networked object first and touches names and records only after it exists, so a failed
// spawn uses up no name and leaves no empty record. A returning bot takes its team from its
// record, which is why callers that bring one back pass Team::None.
vx_AIShooterAgent* vx_AIMananger::SpawnBot(const std::string& agent, Team team) {
    const bool returning = !agent.empty();
    if (returning) {
        const BotsStats* record = GetStats(agent);
        if (!record) {
            return nullptr;
        }
        team = record->Team;
    } else if (BotsNames.empty()) {
        return nullptr;
    }
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    const vx_GameData* data = vx_GameData::Instance();
    engine::Transform* point = manager ? manager->GetAnTeamSpawnPoint(team) : nullptr;
    if (!point || !data) {
        return nullptr;
    }
    engine::GameObject* object =
        engine::net::Instantiate(data->AITemplate.name, point->Position(), point->Rotation(), 0, {});
    vx_AIShooterAgent* bot = object ? object->GetComponent<vx_AIShooterAgent>() : nullptr;
    engine::net::NetworkViewComponent* view = bot ? bot->View() : nullptr;
    if (!bot || !view) {
        return nullptr;
    }
    if (!returning) {
        // The drawn index is used directly on the list, so it must stay below its size; the empty
        // list was turned away above.
        const std::size_t pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(BotsNames.size())));
        const std::string name = BotsNames[pick];
        BotsNames.erase(BotsNames.begin() + static_cast<std::ptrdiff_t>(pick));
        bot->SetAIName(name);
        bot->AITeam = team;
        BotsStats record;
        record.Name = name;
        record.Team = team;
        record.ViewID = view->ViewId();
        BotsStatistics.push_back(record);
        CheckPlayerSlot(name, team);
        if (m_MatchRef && m_MatchRef->m_FeedManager) {
            m_MatchRef->m_FeedManager->OnAIJoined(name, team);
        }
    } else {
        BotsStats* record = GetStats(agent);
        bot->SetAIName(record->Name);
        bot->AITeam = record->Team;
        // The new object has a view id of its own. The record and the other clients' copies of it
        // must follow, because a bot without a name looks itself up by view id.
        record->ViewID = view->ViewId();
        if (m_MatchRef && m_MatchRef->RoomSettings) {
            m_MatchRef->RoomSettings->SendSyncBotStats(record->Name, view->ViewId(),
                                                       static_cast<std::int32_t>(BotCommand::ViewId));
        }
    }
    // Name and team must be set before this: RefreshAI compares the team with the local player's,
    // and asks the other clients for data while the object still carries its pooled name.
    bot->RefreshAI();
    AllBots.push_back(bot);
    return bot;
}

bool vx_AIMananger::CheckPlayerSlot(const std::string& name, Team team) {
    std::vector<PlayersSlots>* slots = team == Team::Delta   ? &Team1PlayersSlots
                                       : team == Team::Recon ? &Team2PlayersSlots
                                                             : nullptr;
    if (!slots || slots->empty()) {
        return false;
    }
    // The whole list is searched for the bot before a place is given. With places [free, "A"], a
    // single pass would put A in the first one as well, and it would hold two.
    for (const PlayersSlots& slot : *slots) {
        if (slot.Bot == name) {
            return false;
        }
    }
    for (PlayersSlots& slot : *slots) {
        if (slot.Player.empty() && slot.Bot.empty()) {
            slot.Bot = name;
            return true;
        }
    }
    return false;
}

void vx_AIMananger::SendStatsToOthers() {
    relay::RelayClient* client = Client(GetWorld());
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    if (!client || !rules) {
        return;
    }
    // The text is built once and sent to each other player in turn; this client already holds the
    // list it was made from.
    const std::string text = StatsText(BotsStatistics);
    for (const relay::Player* player : AllPlayerList()) {
        if (player->actorNumber != client->LocalActor()) {
            rules->SendSyncAllBotStats(*player, text);
        }
    }
}

// ---- statistics ----

void vx_AIMananger::SetBotKill(const std::string& killer) {
    // Names without a record, such as that of a bot deleted in the meantime, are ignored here and
    // in SetBotDeath.
    BotsStats* record = GetStats(killer);
    if (!record) {
        return;
    }
    ++record->Kills;
    record->Score += kBotKillScore;
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    if (rules) {
        rules->SendSyncBotStats(killer, 0, static_cast<std::int32_t>(BotCommand::Kill));
        rules->CheckScore();
    }
}

void vx_AIMananger::SetBotDeath(const std::string& killed) {
    BotsStats* record = GetStats(killed);
    if (!record) {
        return;
    }
    ++record->Deaths;
    if (m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->SendSyncBotStats(killed, 0, static_cast<std::int32_t>(BotCommand::Death));
    }
}

// ---- death, re-spawn and deletion ----

void vx_AIMananger::OnBotDeath(vx_AIShooterAgent* agent, vx_AIShooterAgent* /*killer*/) {
    if (!agent) {
        return;
    }
    std::erase(AllBots, agent);
    // The name is copied because the agent goes back to its pooled name when it is reset, while
    // the timer needs the name for seconds after that.
    const std::string name = agent->AIName();
    SpawningBots.push_back({name, StartCoroutine(SpawnPendingBot(name))});
    Invoke("SendCheckTargetEvent", kCheckTargetsDelay);
}

// The name is taken by value since the routine outlives its caller's string. The wait comes first,
// so OnBotDeath has stored the queue entry by the time it is looked up; an entry that is gone
// means the bot was deleted, and nothing is spawned.
engine::Routine vx_AIMananger::SpawnPendingBot(std::string name) {
    co_await engine::WaitForSeconds(kRespawnDelay);
    auto it = std::find_if(SpawningBots.begin(), SpawningBots.end(),
                           [&](const PendingBot& pending) { return pending.Name == name; });
    if (it == SpawningBots.end()) {
        co_return;
    }
    SpawningBots.erase(it);
    SpawnBot(name, Team::None);
}

void vx_AIMananger::SendCheckTargetEvent() {
    for (const engine::Ref<vx_AIShooterAgent>& bot : AllBots) {
        if (bot) {
            bot->CheckTargets();
        }
    }
}

// The bot may be alive, or dead and waiting, so both lists are searched. The record goes first, so
// nothing that follows can bring the bot back from it.
void vx_AIMananger::DeleteBot(const std::string& Name) {
    auto record =
        std::find_if(BotsStatistics.begin(), BotsStatistics.end(), [&](const BotsStats& r) { return r.Name == Name; });
    if (record == BotsStatistics.end()) {
        return;
    }
    BotsStatistics.erase(record);
    if (m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->SendSyncBotStats(Name, 0, static_cast<std::int32_t>(BotCommand::Remove));
    }
    if (vx_AIShooterAgent* bot = GetBot(Name)) {
        std::erase(AllBots, bot);
        bot->Remove();
    }
    auto pending =
        std::find_if(SpawningBots.begin(), SpawningBots.end(), [&](const PendingBot& p) { return p.Name == Name; });
    if (pending != SpawningBots.end()) {
        // Stops only this bot's timer; other dead bots keep their own.
        StopCoroutine(pending->Timer);
        SpawningBots.erase(pending);
    }
}

void vx_AIMananger::DestroyAllBots() {
    if (!IsMaster() || !BotsActive()) {
        return;
    }
    for (const engine::Ref<vx_AIShooterAgent>& bot : AllBots) {
        if (bot) {
            bot->Remove();
        }
    }
    AllBots.clear();
    // The match is over: no bot comes back.
    for (const PendingBot& pending : SpawningBots) {
        StopCoroutine(pending.Timer);
    }
    SpawningBots.clear();
    // The records stay with their names and teams; only the counts return to zero.
    for (BotsStats& record : BotsStatistics) {
        record.Kills = record.Score = record.Deaths = 0;
    }
}

// ---- the room ----

void vx_AIMananger::OnNetworkPlayerPropertiesChanged(const relay::Player& player, const relay::Table& changedProps) {
    // The event fires for any property, so changes without the team key are dropped. One team
    // change removes at most one bot, the first that GetStatIDByTeam finds in that team.
    if (!BotsActive() || !IsMaster() || changedProps.count(PropertiesKeys::TeamKey) == 0) {
        return;
    }
    const Team team = PlayerProperties::GetPlayerTeam(player);
    if (team != Team::Delta && team != Team::Recon) {
        return;
    }
    const std::int32_t first = GetStatIDByTeam(team);
    if (first >= 0) {
        // Copied on purpose: DeleteBot takes a reference and erases the very record that holds
        // this string.
        const std::string name = BotsStatistics[static_cast<std::size_t>(first)].Name;
        DeleteBot(name);
    }
}

void vx_AIMananger::OnPlayerEnter(const relay::Player& player) {
    relay::RelayClient* client = Client(GetWorld());
    if (!IsMaster() || !client || player.actorNumber == client->LocalActor()) {
        return;
    }
    if (m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->SendSyncAllBotStats(player, StatsText(BotsStatistics));
    }
}

bool vx_AIMananger::HasBotObject(const std::string& name) const {
    // Searches the world and not AllBots, because AllBots lacks the objects another master made.
    for (vx_AIShooterAgent* bot : GetWorld().FindObjectsOfType<vx_AIShooterAgent>()) {
        if (bot->GetGameObject().Name() == name) {
            return true;
        }
    }
    return false;
}

void vx_AIMananger::OnMasterClientSwitch(const relay::Player& newMaster) {
    relay::RelayClient* client = Client(GetWorld());
    if (!BotsActive() || !client || newMaster.actorNumber != client->LocalActor()) {
        return;
    }
    // The names are collected first, so the loop that spawns does not walk the statistics list
    // while spawning works on it.
    std::vector<std::string> names;
    for (const BotsStats& record : BotsStatistics) {
        names.push_back(record.Name);
    }
    for (const std::string& name : names) {
        // A bot whose object is still here is kept. One that was dead under the old master and
        // already removed comes back at once, as its timer ran on the other client.
        if (!HasBotObject(name)) {
            SpawnBot(name, Team::None);
        }
    }
    SubscribeAsMaster();
    // Sent after the spawns, so the list carries the new view ids.
    SendStatsToOthers();
}

// ---- queries ----

vx_AIShooterAgent* vx_AIMananger::GetBot(const std::string& Name) const {
    for (const engine::Ref<vx_AIShooterAgent>& bot : AllBots) {
        if (bot && bot->AIName() == Name) {
            return bot.Get();
        }
    }
    return nullptr;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_AIMananger, "vx_AIMananger", 0);
