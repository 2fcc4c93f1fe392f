/*
 * Drives a four-client match on virtual time: it brings the players into a room, gets them through
 * their spawn menus and acts for them at the objectives. A client is known by its index, and the
 * message logs, transcripts and score lists are filled in joining order so that the same index
 * fits them all. Start must succeed before the other calls have a match to work on. Actions and
 * lookups that depend on a client's static state first make its world current with a scope, while
 * waiting is done by running the shared harness.
 */
#include "ModesMatch.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/MatchEntry.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/HudTranscript.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/BombDefuseManager.h"
#include "game/modes/ConquestManager.h"
#include "game/modes/ConquestPointBase.h"
#include "game/modes/HostageRescueManager.h"
#include "game/modes/vx_BombDefuse.h"
#include "game/modes/vx_GunRace.h"
#include "game/modes/vx_Hostage.h"
#include "game/modes/vx_SecureAreaManager.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"
#include "game/weapons/vx_GunManager.h"

namespace modestest {

namespace {
// The time a client is given to load the map and choose its team before the next one joins.
constexpr double kStartUpSeconds = 1.0;
// Play looks at its condition once per step, so a state that lasts less than this can pass unseen.
constexpr double kStep = 0.25;
}  // namespace

// The game-mode messages one relay client delivers.
class ModesMatch::MessageLog final : public relay::RelayListener {
public:
    // Registers itself for its whole life. ModesMatch destroys its members before its HudMatch
    // base, so the logs unregister while the base still exists.
    explicit MessageLog(relay::RelayClient& client) : m_client(client) { m_client.AddListener(*this); }
    ~MessageLog() override { m_client.RemoveListener(*this); }
    void OnEvent(std::uint8_t code, const relay::Value& content, const relay::MessageInfo&) override {
        const relay::Table* table = content.As<relay::Table>();
        auto mt = table ? table->find("mt") : relay::Table::const_iterator{};
        // Content that is not a table, a table without "mt" and an "mt" that is not a 32-bit
        // integer are all passed over, so the dereference below has a value.
        if (code == game::PropertiesKeys::GameModeEvent && table && mt != table->end() &&
            mt->second.As<std::int32_t>()) {
            types.push_back(*mt->second.As<std::int32_t>());
        }
    }
    std::vector<std::int32_t> types;

private:
    relay::RelayClient& m_client;
};

ModesMatch::ModesMatch(std::uint64_t seed) : hudtest::HudMatch(seed) {}

// Defined here because destroying the unique_ptrs needs the complete MessageLog, which the header
// only declares.
ModesMatch::~ModesMatch() = default;

const std::vector<std::int32_t>& ModesMatch::Received(std::size_t client) const {
    return m_received.at(client)->types;
}

void ModesMatch::Watch(std::size_t client) {
    // The log is found later by client index, so this has to run exactly once for each added
    // player, in the order they are added.
    m_received.push_back(std::make_unique<MessageLog>(Relay(client)));
}

std::size_t ModesMatch::Newcomer(const std::string& name) {
    engine::World& world = AddPlayer(name);
    const std::size_t client = Count() - 1;
    // Only the message log is set up. Transcript and Scores have no entry for a newcomer, and
    // their at() throws for its index.
    Watch(client);
    if (!Join(world)) {
        // A failed join is only noted in the trace, and the index is returned all the same.
        H().Note("could not bring " + name + " into the match");
    }
    H().RunFor(kStartUpSeconds);
    return client;
}

bool ModesMatch::Start(const Room& room) {
    game::MatchRoomSettings settings;
    settings.mode = room.mode;
    settings.timeRoom = room.timeRoom;
    settings.maxScore = room.maxScore;
    const std::vector<std::string> names = {"Alice", "Bob", "Cleo", "Dan"};
    for (std::size_t n = 0; n < names.size(); ++n) {
        engine::World& world = AddPlayer(names[n]);
        m_lines.emplace_back();
        m_scores.emplace_back();
        // The callbacks below keep these addresses. Adding to the back of a deque leaves its
        // existing elements in place, whereas a growing vector would move them and leave the
        // earlier clients' callbacks with dangling pointers.
        std::vector<std::string>* lines = &m_lines.back();
        std::vector<std::string>* scores = &m_scores.back();
        // The log and the transcript are attached before the client enters the room, so they also
        // catch what happens while it joins.
        Watch(Count() - 1);
        world.AddFacility<game::HudTranscript>([lines](const std::string& line) { lines->push_back(line); });
        {
            engine::World::Scope scope(world);
            // Stores the text and the amount with a space between, the form CountScores compares
            // against. The scope makes this client's event hub the one subscribed to.
            game::vx_EventHandler::OnKill() += engine::Listener<const std::string&, std::int32_t, bool, std::int32_t>(
                scores, [scores](const std::string& text, std::int32_t amount, bool, std::int32_t) {
                    scores->push_back(fmt::format("{} {}", text, amount));
                });
        }
        // The first player hosts with the chosen settings and the others join that room, so the
        // order of names decides that Alice is client 0 and the host.
        if (!(n == 0 ? Host(world, settings) : Join(world))) {
            H().Note("could not bring " + names[n] + " into the match");
            return false;
        }
        H().RunFor(kStartUpSeconds);
    }
    return true;
}

bool ModesMatch::Play(const std::function<bool()>& done, double seconds) {
    // With 3 seconds and steps of 0.25 this runs 12 steps. The condition is tested before each one
    // and once more at the end, so a change made by the last step still counts.
    for (double t = 0; t < seconds; t += kStep) {
        if (done()) {
            return true;
        }
        SpawnThroughOpenMenus();
        H().RunFor(kStep);
    }
    return done();
}

bool ModesMatch::ToAction(double seconds) {
    // The mode is taken from client 0, as all clients share one room.
    const bool rounds = game::IsRoundMode(Rules(0)->m_GameMode);
    return Play(
        [&] {
            for (std::size_t i = 0; i < Count(); ++i) {
                // In a round mode each client's clock must be in state 2 with its round
                // unfinished. Other modes skip this and depend on AllPlaying alone.
                if (rounds && (Clock(i)->CurrentState != 2 || Clock(i)->isFinish)) {
                    return false;
                }
            }
            return AllPlaying();
        },
        seconds);
}

std::vector<std::size_t> ModesMatch::OnTeam(game::Team team) {
    std::vector<std::size_t> clients;
    for (std::size_t i = 0; i < Count(); ++i) {
        // Reads the side from each client's own manager at the moment of the call, so a list kept
        // by the caller does not follow later changes.
        if (TeamOf(i) == team) {
            clients.push_back(i);
        }
    }
    return clients;
}

game::Team ModesMatch::TeamOf(std::size_t client) {
    return Manager(client)->LocalPlayerTeam;
}

void ModesMatch::Face(std::size_t client, engine::Vector3 point) {
    engine::World::Scope scope(World(client));
    game::vx_GameManager* manager = Manager(client);
    game::vx_PlayerSync* sync = manager->OurPlayer ? manager->OurPlayer->GetComponent<game::vx_PlayerSync>() : nullptr;
    game::vx_FirstPersonController* controller = sync ? sync->Controller.Get() : nullptr;
    game::vx_GunManager* guns = controller ? controller->GunManager() : nullptr;
    // Each link of the chain is checked in turn, so a player who is dead or has not spawned ends
    // in a note and not in a null access.
    engine::Transform* camera = guns ? guns->CameraPosition() : nullptr;
    if (!camera) {
        H().Note(fmt::format("client {} has no soldier to turn", client));
        return;
    }
    const engine::Vector3 d = point - camera->Position();
    // Yaw is 0 along +z and grows toward +x: an offset of (1, 0, 1) gives 45 degrees.
    const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    // Negated because a positive pitch looks down: an offset of (0, 1, 1), a point above, gives
    // -45 degrees.
    const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::Mathf::Rad2Deg;
    // The look targets and the transforms get the same angles, so the two agree when the next
    // frame runs. The body takes only the yaw and the camera only the pitch, which together aim at
    // the point.
    controller->m_MouseLook.m_CharacterTargetRot = engine::Quaternion::Euler(0, yaw, 0);
    controller->m_MouseLook.m_CameraTargetRot = engine::Quaternion::Euler(pitch, 0, 0);
    controller->myTransform->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    controller->PlayerCamera->SetLocalRotation(engine::Quaternion::Euler(pitch, 0, 0));
}

void ModesMatch::Place(std::size_t client, engine::Vector3 position, engine::Vector3 at) {
    {
        engine::World::Scope scope(World(client));
        game::vx_GameManager* manager = Manager(client);
        if (!manager->OurPlayer) {
            H().Note(fmt::format("client {} has no soldier to place", client));
            return;
        }
        // The scope ends with this block, before the harness runs all the worlds.
        manager->OurPlayer->GetTransform().SetPosition(position);
    }
    // Face measures from the camera's position, so the camera first gets time to follow the moved
    // soldier. With the wait after turning, a call costs 0.5 seconds of match time.
    H().RunFor(0.2);
    Face(client, at);
    H().RunFor(0.3);
}

void ModesMatch::Interact(std::size_t client, bool pressed) {
    engine::World::Scope scope(World(client));
    // The event is reached through a static function, and the scope decides whose event that is.
    game::vx_TouchHelper::PressEvent()(pressed);
}

void ModesMatch::Gadget(std::size_t client, std::int32_t slot) {
    engine::World::Scope scope(World(client));
    game::vx_TouchHelper::OnClickGadgetBar()(slot);
}

void ModesMatch::HoldInteract(std::size_t client, double seconds) {
    // The press stays in force while the whole match runs, so the other clients go on playing
    // during the hold.
    Interact(client, true);
    H().RunFor(seconds);
    Interact(client, false);
}

void ModesMatch::Leave(std::size_t client) {
    Relay(client).LeaveRoom();
}

game::BombDefuseManager* ModesMatch::Bomb(std::size_t client) {
    game::vx_RoomSettings* rules = Rules(client);
    // Null when there are no rules, when the reference is empty or when it holds another type. The
    // three lookups after this one work the same way.
    return rules ? dynamic_cast<game::BombDefuseManager*>(rules->BombDefuse.Get()) : nullptr;
}

game::HostageRescueManager* ModesMatch::Hostage(std::size_t client) {
    game::vx_RoomSettings* rules = Rules(client);
    return rules ? dynamic_cast<game::HostageRescueManager*>(rules->HostageManager.Get()) : nullptr;
}

game::vx_SecureAreaManager* ModesMatch::Area(std::size_t client) {
    game::vx_RoomSettings* rules = Rules(client);
    return rules ? dynamic_cast<game::vx_SecureAreaManager*>(rules->CoverPoint.Get()) : nullptr;
}

game::ConquestManager* ModesMatch::Conquest(std::size_t client) {
    game::vx_RoomSettings* rules = Rules(client);
    return rules ? dynamic_cast<game::ConquestManager*>(rules->ConquestMode.Get()) : nullptr;
}

game::vx_GunRace* ModesMatch::Race(std::size_t client) {
    game::vx_UIReferences* ui = UI(client);
    // The race is reached through the client's UI references and not through its room settings.
    return ui ? dynamic_cast<game::vx_GunRace*>(ui->GunRace.Get()) : nullptr;
}

engine::Vector3 ModesMatch::SitePosition(std::size_t client, std::int32_t site) {
    // The manager is not checked, so this is only for a match whose mode has one. An index outside
    // the list throws from at(). The other position lookups also expect their objective to exist.
    return Bomb(client)->AllBomb.at(static_cast<std::size_t>(site))->GetTransform().Position();
}

engine::Vector3 ModesMatch::HostagePosition(std::size_t client) {
    return Hostage(client)->m_Hostage->GetTransform().Position();
}

engine::Vector3 ModesMatch::AreaPosition(std::size_t client) {
    return Area(client)->Points->GetTransform().Position();
}

engine::Vector3 ModesMatch::PointPosition(std::size_t client, std::int32_t point) {
    return Conquest(client)->objetivePoints.at(static_cast<std::size_t>(point)).pointBase->GetTransform().Position();
}

std::vector<std::string> ModesMatch::LinesWith(std::size_t client, const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& line : Transcript(client)) {
        // A case-sensitive search anywhere in the line, and an empty part matches every line.
        if (line.find(part) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

std::size_t ModesMatch::CountScores(std::size_t client, const std::string& score) const {
    std::size_t count = 0;
    for (const std::string& line : Scores(client)) {
        // The whole line must match, amount included: "Hidden Objective 25" does not count "Hidden
        // Objective 250".
        count += line == score ? 1 : 0;
    }
    return count;
}

}  // namespace modestest
