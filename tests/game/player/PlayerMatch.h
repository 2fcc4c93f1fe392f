#pragma once
// A match of three clients on the first map, on virtual time, entered as the lobby enters one: each world has
// the map with its interface and touch controls, and its own player object spawned by its match manager. Alice
// plays for Recon, Bob and Cleo for Delta, unless a test gives other sides.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NetHarness.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/GameMode.h"
#include "game/core/MatchEntry.h"
#include "game/core/Team.h"
#include "game/player/vx_OnDamageInfo.h"

namespace game {
class vx_GameManager;
class vx_PlayerDamageManager;
class vx_PlayerSync;
class vx_FirstPersonController;
}  // namespace game

namespace playertest {

// Every kill-score event and kill-feed line a world's event hub raised, as text.
struct ScoreLog {
    std::vector<std::string> scores;  // "Killed 50 kill 1"
    std::vector<std::string> feed;    // "killer|victim|cause|team"
};

class PlayerMatch {
public:
    struct Options {
        game::GameMode gameMode = game::GameMode::TDM;
        std::vector<game::Team> teams = {game::Team::Recon, game::Team::Delta, game::Team::Delta};
        std::uint64_t seed = 5;
    };
    static constexpr int kAlice = 0, kBob = 1, kCleo = 2;

    explicit PlayerMatch(Options options);
    PlayerMatch() : PlayerMatch(Options{}) {}
    ~PlayerMatch();

    // False (with the trace noted) when a client could not sign in, join or spawn.
    bool Start();
    // One more client joins the running match on `team` without spawning; its index, or -1.
    int Join(const std::string& name, game::Team team);

    harness::NetHarness& Harness() { return m_h; }
    engine::World& World(int client) { return *m_worlds.at(client); }
    const std::string& Name(int client) const { return m_names.at(client); }
    // `owner`'s player object as the world of `viewer` sees it; null when it has none.
    game::vx_PlayerSync* Player(int viewer, int owner);
    game::vx_PlayerDamageManager* Damage(int viewer, int owner);
    game::vx_FirstPersonController* Controller(int client);
    game::vx_GameManager* Manager(int client);
    ScoreLog& Scores(int client) { return *m_logs.at(client); }

    // Spawns (or spawns again, once its death wait is over) the client's player through its match manager, moves
    // it to `position` and waits until every world has its copy there.
    bool Spawn(int client, engine::Vector3 position);
    // A hit that `attacker` deals to `victim` through its copy of the victim (the record form).
    void Hit(int attacker, int victim, float damage, bool headshot = false, bool instaKill = false,
             const std::string& weapon = "AK47");
    // The owner of `client`'s player sets its health and sends it to the others.
    void SetHealth(int client, float health);
    void RunFor(double seconds) { m_h.RunFor(seconds); }

    // Fingers on a client's screen; each takes effect with the next frame of the match.
    engine::Vector2 CenterOf(int client, const std::string& path);
    // A point of the element where it is the top-most element, so a finger there reaches it; its centre when
    // none is found.
    engine::Vector2 OpenPointOf(int client, const std::string& path);
    void PressAt(int client, engine::Vector2 screen, int finger = 0);
    void MoveTo(int client, engine::Vector2 screen, int finger = 0);
    void Release(int client, int finger = 0);
    // A finger pressed on the element and held at `offset` pixels from its centre.
    void Hold(int client, const std::string& path, engine::Vector2 offset, int finger = 0);
    // A finger on the button for `seconds` (0: a tap), then lifted.
    void PressFor(int client, const std::string& path, double seconds, int finger = 0);
    // The stick held at a share of its base's half size from its centre ((0, 1): fully forward).
    void HoldStick(int client, engine::Vector2 share, int finger = 0);
    // The on-screen size of an element, in pixels.
    engine::Vector2 ScreenSizeOf(int client, const std::string& path);
    // Runs inside the world's scope.
    template <class F>
    auto In(int client, F&& f) {
        engine::World::Scope scope(World(client));
        return f();
    }

private:
    bool Enter(int client, const std::string& name, game::Team team);

    Options m_options;
    harness::NetHarness m_h;
    std::vector<engine::World*> m_worlds;
    std::vector<std::string> m_names = {"Alice", "Bob", "Cleo"};
    std::vector<std::unique_ptr<ScoreLog>> m_logs;
    std::vector<std::unique_ptr<game::MatchEntry>> m_entries;
    std::vector<std::map<int, engine::Vector2>> m_fingers;
};

}  // namespace playertest
