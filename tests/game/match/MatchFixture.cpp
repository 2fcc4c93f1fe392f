/*
 * Builds a running match out of simulated clients, one engine world each, and lets tests drive and
 * inspect it by client index. An index is the order of AddPlayer calls, which append to m_worlds
 * and m_entries together, so the two vectors must stay parallel. Players takes each name through
 * AddPlayer and then Host or Join, which run the harness until that client is in the room and its
 * world has a MatchReferences object. The match accessors go through that object, so they give
 * null while the world has none. Calls that depend on the current world, such as
 * vx_NetworkGame::Instance, need a World::Scope around them.
 */
#include "MatchFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/files/EnumNames.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_FeedManager.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "engine/ui/Text.h"
#include "game/core/UIPoolManager.h"
#include "game/hud/vx_ChatUI.h"
#include "game/hud/vx_UIReferences.h"

namespace matchtest {

namespace {
// The time a client is given to load the map and choose its team before the next one joins.
constexpr double kStartUpSeconds = 1.0;
}  // namespace

MatchFixture::MatchFixture(std::uint64_t seed) : m_h({.seed = seed}) {}

MatchFixture::~MatchFixture() {
    // A destructor's body runs before its members are destroyed, so the entries, each built on a
    // world and its relay, go while the harness still exists.
    m_entries.clear();
}

engine::World& MatchFixture::AddPlayer(const std::string& name) {
    engine::World& world = m_h.AddClient(name);
    if (!m_h.SignInAndConnect(world, name)) {
        // A failed sign-in leaves only a note; the world still takes an index.
        m_h.Note("could not sign in " + name);
    }
    m_worlds.push_back(&world);
    m_entries.push_back(std::make_unique<game::MatchEntry>(world, harness::NetHarness::Net(world).Relay()));
    return world;
}

relay::RelayClient& MatchFixture::Relay(std::size_t i) {
    return harness::NetHarness::Net(World(i)).Relay();
}

// Matches by address and gives worlds.size() when nothing matches. Host and Join index m_entries
// with the result, so their world must come from this fixture's AddPlayer.
std::size_t IndexOf(const std::vector<engine::World*>& worlds, const engine::World& world) {
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        if (worlds[i] == &world) {
            return i;
        }
    }
    return worlds.size();
}

bool MatchFixture::Host(engine::World& world, const game::MatchRoomSettings& settings, const std::string& room) {
    const std::size_t i = IndexOf(m_worlds, world);
    if (!m_entries[i]->CreateRoom(room, settings)) {
        return false;
    }
    // Being in the room is not enough: Manager, Clock and the others give null until the hub
    // object exists too.
    return m_h.RunUntil([&] { return Relay(i).InRoom() && Hub(i); }, 10);
}

bool MatchFixture::Join(engine::World& world, const std::string& room) {
    const std::size_t i = IndexOf(m_worlds, world);
    if (!m_entries[i]->JoinRoom(room)) {
        return false;
    }
    return m_h.RunUntil([&] { return Relay(i).InRoom() && Hub(i); }, 10);
}

// The first name hosts and the rest join one at a time, with a pause after each. It stops at the
// first failure, so later names get no index.
bool MatchFixture::Players(const std::vector<std::string>& names, const game::MatchRoomSettings& settings) {
    for (std::size_t n = 0; n < names.size(); ++n) {
        engine::World& world = AddPlayer(names[n]);
        if (!(n == 0 ? Host(world, settings) : Join(world))) {
            m_h.Note("could not bring " + names[n] + " into the match");
            return false;
        }
        m_h.RunFor(kStartUpSeconds);
    }
    return true;
}

// Searched afresh on each call, so the result follows scene changes.
game::MatchReferences* MatchFixture::Hub(std::size_t i) {
    engine::World::Scope scope(World(i));
    return World(i).FindObjectOfType<game::MatchReferences>();
}

game::vx_GameManager* MatchFixture::Manager(std::size_t i) {
    game::MatchReferences* hub = Hub(i);
    return hub ? hub->m_Manager.Get() : nullptr;
}

game::vx_RoomSettings* MatchFixture::Rules(std::size_t i) {
    game::MatchReferences* hub = Hub(i);
    return hub ? hub->RoomSettings.Get() : nullptr;
}

game::vx_RoundTime* MatchFixture::Clock(std::size_t i) {
    game::MatchReferences* hub = Hub(i);
    return hub ? hub->TimeManager.Get() : nullptr;
}

game::vx_FeedManager* MatchFixture::Feed(std::size_t i) {
    game::MatchReferences* hub = Hub(i);
    return hub ? hub->m_FeedManager.Get() : nullptr;
}

game::vx_UIReferences* MatchFixture::UI(std::size_t i) {
    game::MatchReferences* hub = Hub(i);
    return hub ? hub->UIReferences.Get() : nullptr;
}

std::string MatchFixture::LastChatLine(std::size_t i) {
    game::vx_UIReferences* ui = UI(i);
    game::UIPoolManager* pools = ui ? ui->PoolManager.Get() : nullptr;
    if (!pools || pools->ChatUIList.PoolList.empty()) {
        return {};
    }
    // The pool's own index picks the line, which need not be the last element of the list.
    game::vx_ChatUI* line = pools->ChatUIList.PoolList[static_cast<std::size_t>(pools->ChatUIList.Index())].Get();
    return line && line->m_Text ? line->m_Text->GetText() : std::string();
}

std::string MatchFixture::SceneOf(std::size_t i) {
    return World(i).ActiveScene().Name();
}

// Client i's view of client j: the actor number comes from j's relay, the lookup happens in i's.
const relay::Player* MatchFixture::PlayerIn(std::size_t i, std::size_t j) {
    return Relay(i).FindPlayer(Relay(j).LocalActor());
}

// A set, so two player objects of one owner count once; a comparison shows missing or extra
// owners, not duplicates.
std::set<std::int32_t> MatchFixture::PlayerOwners(std::size_t i) {
    std::set<std::int32_t> owners;
    World(i).ForEachObject(
        [&](engine::GameObject& object) {
            auto* view = object.GetComponent<engine::net::NetworkViewComponent>();
            // A live player object carries its owner's nickname; what marks it is its network object.
            if (view && !view->IsSceneView() && object.GetComponent("vx_PlayerSync")) {
                owners.insert(view->OwnerActor());
            }
        },
        false);
    return owners;
}

std::size_t MatchFixture::CountNamed(std::size_t i, const std::string& name) {
    std::size_t count = 0;
    World(i).ForEachObject(
        [&](engine::GameObject& object) {
            if (object.Name() == name) {
                ++count;
            }
        },
        false);
    return count;
}

// Empty when no added world has logged an error; otherwise one "name: text" line for each.
std::string MatchFixture::Errors() {
    std::string out;
    for (engine::World* world : m_worlds) {
        for (const engine::LogLine& line : world->Log().Lines()) {
            if (line.level == engine::LogLevel::Error) {
                out += world->Options().name + ": " + line.text + "\n";
            }
        }
    }
    return out;
}

void MatchFixture::PostKill(std::size_t killer, std::size_t victim, const std::string& weapon) {
    {
        engine::World::Scope scope(World(killer));
        const relay::Player& self = *PlayerIn(killer, killer);
        const game::Team team = Manager(killer)->LocalPlayerTeam;
        game::vx_EventHandler::KillEvent(game::PlayerProperties::NickNameAndRole(self),
                                         game::PlayerProperties::NickNameAndRole(*PlayerIn(killer, victim)), weapon,
                                         engine::EnumToName(team));
        game::PlayerProperties::PostKill(*game::vx_NetworkGame::Instance()->Counters(), self, 1);
        // The kill is counted either way; only the team score depends on the room's rules. With
        // killers 0 and 2 on Delta posting five kills each, Delta scores 10.
        if (Rules(killer)->CanIncreaeScoreByKill()) {
            Rules(killer)->IncreaseScore(team, false);
        }
    }
    // The death is posted from the victim's world, so the killer's scope has to end first.
    engine::World::Scope scope(World(victim));
    game::PlayerProperties::PostDeaths(*game::vx_NetworkGame::Instance()->Counters(), *PlayerIn(victim, victim), 1);
}

}  // namespace matchtest
