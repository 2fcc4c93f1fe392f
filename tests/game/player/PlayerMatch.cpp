/*
 * Runs a multiplayer match for tests: each client gets its own world in one shared harness, signs
 * in, enters the room, joins a team and then spawns a player. Client numbers index parallel lists
 * of worlds, names, logs and entries, so Start has to come first and Join after it. Lookups
 * combine a viewer's world with an owner's actor number, which lets a test read or hit one
 * client's copy of another's player. The touch helpers feed a world's input, step the match by a
 * frame and remember where each finger last was.
 */
#include "PlayerMatch.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/files/EnumNames.h"
#include "engine/files/Instantiate.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MatchReferences.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_Ragdoll.h"
#include "relay/client/RelayClient.h"

namespace playertest {
namespace {

const char* kRoom = "Outpost Room";

relay::RelayClient& Relay(engine::World& world) {
    return harness::NetHarness::Net(world).Relay();
}

// The player object of the actor in this world; null when it has none.
game::vx_PlayerSync* FindPlayerOf(engine::World& world, std::int32_t actor) {
    engine::World::Scope scope(world);
    for (game::vx_PlayerSync* sync : world.FindObjectsOfType<game::vx_PlayerSync>()) {
        engine::net::NetworkViewComponent* view = sync->View();
        // Inactive objects are skipped, so a player object that is switched off but still in the
        // world counts as no player.
        if (view && view->OwnerActor() == actor && sync->GetGameObject().ActiveInHierarchy()) {
            return sync;
        }
    }
    return nullptr;
}

}  // namespace

// The seed is read from m_options, not from the moved-from parameter, which relies on m_options
// being declared before m_h in the class.
PlayerMatch::PlayerMatch(Options options) : m_options(std::move(options)), m_h({.seed = m_options.seed}) {}

PlayerMatch::~PlayerMatch() = default;

// All clients enter before the first one spawns, so each spawn is waited for in all three worlds.
// The options need a team for each starting name, as teams.at(i) throws when one is missing, and
// the spawn table likewise has one place per starting client.
bool PlayerMatch::Start() {
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (!Enter(static_cast<int>(i), m_names[i], m_options.teams.at(i))) {
            return false;
        }
    }
    m_h.RunFor(0.5);
    const engine::Vector3 spawns[] = {{-4, 1.05f, -50}, {4, 1.05f, -50}, {0, 1.05f, -46}};
    for (int i = 0; i < static_cast<int>(m_worlds.size()); ++i) {
        if (!Spawn(i, spawns[i])) {
            return false;
        }
    }
    return true;
}

// Call it after Start: the index comes from m_worlds and matches the new name's place in m_names
// only once the three starting clients have entered.
int PlayerMatch::Join(const std::string& name, game::Team team) {
    m_names.push_back(name);
    int client = static_cast<int>(m_worlds.size());
    return Enter(client, name, team) ? client : -1;
}

// The world goes into the list before the rest because In and Manager look it up by client number.
// True means the client is in the room and on its team; it has no player until Spawn.
bool PlayerMatch::Enter(int client, const std::string& name, game::Team team) {
    engine::World& world = m_h.AddClient(name);
    m_worlds.push_back(&world);
    if (!m_h.SignInAndConnect(world, name)) {
        return false;
    }
    m_entries.push_back(std::make_unique<game::MatchEntry>(world, Relay(world)));
    auto log = std::make_unique<ScoreLog>();
    // The listeners keep this raw pointer. It stays valid when m_logs grows, since the vector
    // moves the owning pointers and not the logs themselves.
    ScoreLog* raw = log.get();
    m_logs.push_back(std::move(log));
    In(client, [&] {
        game::vx_EventHandler::OnKill() += engine::Listener<const std::string&, std::int32_t, bool, std::int32_t>(
            raw, [raw](const std::string& text, std::int32_t amount, bool isKill, std::int32_t type) {
                raw->scores.push_back(fmt::format("{} {} {} {}", text, amount, isKill ? "kill" : "-", type));
            });
        game::vx_EventHandler::OnKillFeed() +=
            engine::Listener<const std::string&, const std::string&, const std::string&, const std::string&>(
                raw, [raw](const std::string& killer, const std::string& victim, const std::string& cause,
                           const std::string& side) {
                    raw->feed.push_back(killer + "|" + victim + "|" + cause + "|" + side);
                });
        return 0;
    });
    game::MatchRoomSettings settings;
    settings.mode = m_options.gameMode;
    // Client 0 opens the room and later ones join it by name, so client 0 must be the first to
    // enter.
    bool entered = client == 0 ? m_entries.back()->CreateRoom(kRoom, settings) : m_entries.back()->JoinRoom(kRoom);
    // Being in the room is not enough: RegisterTeam below is called on the manager, and Manager
    // gives null until this world has a MatchReferences that points to one.
    if (!entered || !m_h.RunUntil([&] { return Relay(world).InRoom() && Manager(client); }, 10)) {
        m_h.Note(fmt::format("{} did not get into the match", name));
        return false;
    }
    m_h.RunFor(1.0);
    In(client, [&] {
        Manager(client)->RegisterTeam(team);
        return 0;
    });
    return true;
}

// Waits up to 10 seconds for the death wait to end, 5 for the client's own player and 5 for the
// copies; a timeout notes which of these stuck.
bool PlayerMatch::Spawn(int client, engine::Vector3 position) {
    // A player who died spawns again once its death wait is over, as in a match: the wait ends in the spawn menu,
    // which takes away any soldier the player has.
    auto waiting = [&] {
        return In(client, [&] { return World(client).FindObjectOfType<game::vx_Ragdoll>() != nullptr; });
    };
    if (!m_h.RunUntil([&] { return !waiting(); }, 10.0)) {
        m_h.Note(fmt::format("{} is still waiting after its death", Name(client)));
        return false;
    }
    In(client, [&] {
        Manager(client)->SpawnPlayer(false);
        return 0;
    });
    auto everyoneSees = [&] {
        for (int viewer = 0; viewer < static_cast<int>(m_worlds.size()); ++viewer) {
            game::vx_PlayerSync* copy = Player(viewer, client);
            // The owner's own object needs no update. A copy counts once it has received one, but
            // its position is not compared with the wanted one.
            if (!copy || (viewer != client && !copy->m_ReceivedNetworkUpdate)) {
                return false;
            }
        }
        return true;
    };
    if (!m_h.RunUntil([&] { return Player(client, client) != nullptr; }, 5.0)) {
        m_h.Note(fmt::format("{} did not spawn", Name(client)));
        return false;
    }
    // Moved in the owner's world, before the wait for the copies, so that they have the new place
    // to follow.
    In(client, [&] {
        Player(client, client)->GetTransform().SetPosition(position);
        return 0;
    });
    if (!m_h.RunUntil(everyoneSees, 5.0)) {
        m_h.Note(fmt::format("{}'s player did not reach every client", Name(client)));
        return false;
    }
    // The wait above does not check positions, so this second gives the copies time to reach the
    // new place.
    m_h.RunFor(1.0);
    return true;
}

engine::Vector2 PlayerMatch::CenterOf(int client, const std::string& path) {
    return engine::InterfaceDriver(World(client)).ScreenCenterOf(path);
}

engine::Vector2 PlayerMatch::OpenPointOf(int client, const std::string& path) {
    engine::InterfaceDriver ui(World(client));
    engine::GameObject& target = ui.Get(path);
    engine::Vector2 center = ui.ScreenCenterOf(path);
    engine::Vector2 size = ScreenSizeOf(client, path);
    // Seven inner points each way, none on the edge: on an element 80 pixels wide, column 1 lies
    // 30 left of the centre, column 4 on it and column 7 30 right. The first open point wins, so
    // the result can be off centre even when the centre is open.
    constexpr int kGrid = 8;
    for (int row = 1; row < kGrid; ++row) {
        for (int column = 1; column < kGrid; ++column) {
            engine::Vector2 point = center + engine::Vector2{size.x * (static_cast<float>(column) / kGrid - 0.5f),
                                                             size.y * (static_cast<float>(row) / kGrid - 0.5f)};
            if (ui.TopmostAt(point) == &target) {
                return point;
            }
        }
    }
    return center;
}

engine::Vector2 PlayerMatch::ScreenSizeOf(int client, const std::string& path) {
    engine::GameObject& object = engine::InterfaceDriver(World(client)).Get(path);
    auto* rect = object.GetComponent<engine::RectTransform>();
    engine::Vector3 scale = object.GetTransform().LossyScale();
    // Without a RectTransform the size is zero, which makes OpenPointOf test only the centre and
    // HoldStick hold without an offset.
    engine::Vector2 size = rect ? rect->GetRect().Size() : engine::Vector2::zero;
    return {size.x * scale.x, size.y * scale.y};
}

void PlayerMatch::PressAt(int client, engine::Vector2 screen, int finger) {
    engine::InputSystem::Of(World(client)).FeedTouchDown(finger, screen);
    // Join can add clients after the first touch, so the list is brought up to the number of
    // worlds; points already stored are kept.
    m_fingers.resize(m_worlds.size());
    m_fingers[client][finger] = screen;
    m_h.Step(1);
}

void PlayerMatch::MoveTo(int client, engine::Vector2 screen, int finger) {
    engine::InputSystem::Of(World(client)).FeedTouchMove(finger, screen);
    m_fingers.resize(m_worlds.size());
    m_fingers[client][finger] = screen;
    m_h.Step(1);
}

// Lifts the finger where PressAt or MoveTo last put it, so the release itself adds no movement.
void PlayerMatch::Release(int client, int finger) {
    m_fingers.resize(m_worlds.size());
    engine::InputSystem::Of(World(client)).FeedTouchUp(finger, m_fingers[client][finger]);
    m_h.Step(1);
}

void PlayerMatch::Hold(int client, const std::string& path, engine::Vector2 offset, int finger) {
    engine::Vector2 center = CenterOf(client, path);
    PressAt(client, center, finger);
    // In steps below the drag threshold and then on, as a finger slides.
    constexpr int kSteps = 4;
    // An offset of (0, 80) gives moves to 20, 40, 60 and 80 pixels, one frame each. The finger
    // stays down afterwards until Release is called.
    for (int i = 1; i <= kSteps; ++i) {
        MoveTo(client, center + offset * (static_cast<float>(i) / kSteps), finger);
    }
}

void PlayerMatch::PressFor(int client, const std::string& path, double seconds, int finger) {
    PressAt(client, CenterOf(client, path), finger);
    // PressAt has already stepped one frame with the finger down, so even a tap of 0 seconds is
    // seen before the lift.
    RunFor(seconds);
    Release(client, finger);
}

void PlayerMatch::HoldStick(int client, engine::Vector2 share, int finger) {
    const std::string stick = "MatchUI/TouchControls/Joystick";
    engine::Vector2 size = ScreenSizeOf(client, stick);
    // On a base 200 pixels high, a share of (0, 1) becomes an offset of (0, 100).
    Hold(client, stick, {share.x * size.x * 0.5f, share.y * size.y * 0.5f}, finger);
}

// The actor number comes from the owner's relay client and the search runs in the viewer's world;
// with both the same, the result is the client's own player.
game::vx_PlayerSync* PlayerMatch::Player(int viewer, int owner) {
    return FindPlayerOf(World(viewer), Relay(World(owner)).LocalActor());
}

game::vx_PlayerDamageManager* PlayerMatch::Damage(int viewer, int owner) {
    game::vx_PlayerSync* sync = Player(viewer, owner);
    return sync ? sync->PDM.Get() : nullptr;
}

game::vx_GameManager* PlayerMatch::Manager(int client) {
    engine::World::Scope scope(World(client));
    game::MatchReferences* hub = World(client).FindObjectOfType<game::MatchReferences>();
    return hub ? hub->m_Manager.Get() : nullptr;
}

game::vx_FirstPersonController* PlayerMatch::Controller(int client) {
    game::vx_PlayerSync* sync = Player(client, client);
    return sync ? sync->Controller.Get() : nullptr;
}

void PlayerMatch::Hit(int attacker, int victim, float damage, bool headshot, bool instaKill,
                      const std::string& weapon) {
    // If the attacker's world has no copy of the victim, the hit is only noted in the trace and no
    // damage is dealt.
    game::vx_PlayerDamageManager* target = Damage(attacker, victim);
    if (!target) {
        m_h.Note(fmt::format("{} sees no player of {}", Name(attacker), Name(victim)));
        return;
    }
    In(attacker, [&] {
        game::vx_OnDamageInfo info;
        info.mDamage = damage;
        info.mFrom = Name(attacker);
        info.mWeapon = weapon;
        info.mHeatShot = headshot;
        info.InstaKill = instaKill;
        target->GetDamage(info);
        return 0;
    });
}

// The client must have a player when this is called. Other worlds learn the value through
// SendHealth, so let the match run before relying on it there.
void PlayerMatch::SetHealth(int client, float health) {
    game::vx_PlayerDamageManager* own = Damage(client, client);
    In(client, [&] {
        own->health = health;
        own->SendHealth();
        return 0;
    });
}

}  // namespace playertest
