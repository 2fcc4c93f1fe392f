#pragma once
// Clients in one room on a map, as the lobby brings them there: the first creates the room (closed and hidden,
// with the nine lobby-listed properties) and loads the map; each later one joins once the room is open, with its
// incoming queue paused until the map's rules keeper resumes it. On the harness's virtual time.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NetHarness.h"
#include "engine/core/World.h"
#include "game/core/MatchEntry.h"
#include "relay/client/RelayClient.h"

namespace engine {
class Text;
}

namespace game {
class MatchReferences;
class vx_GameManager;
class vx_RoomSettings;
class vx_RoundTime;
class vx_FeedManager;
class vx_UIReferences;
}  // namespace game

namespace matchtest {

class MatchFixture {
public:
    explicit MatchFixture(std::uint64_t seed = 7);
    ~MatchFixture();

    harness::NetHarness& H() { return m_h; }
    // A signed-in, connected client named `name` with no room yet.
    engine::World& AddPlayer(const std::string& name);
    // Creates the room and enters its map; false (with the trace noted) when the relay refused.
    bool Host(engine::World& world, const game::MatchRoomSettings& settings, const std::string& room = "Room 1");
    // Joins the room by name and enters its map.
    bool Join(engine::World& world, const std::string& room = "Room 1");
    // Adds, then hosts (first) or joins each name in turn, giving each its moment to start up.
    bool Players(const std::vector<std::string>& names, const game::MatchRoomSettings& settings);

    engine::World& World(std::size_t i) { return *m_worlds.at(i); }
    std::size_t Count() const { return m_worlds.size(); }
    relay::RelayClient& Relay(std::size_t i);
    // The match's components of world i (null when its map is not loaded).
    game::MatchReferences* Hub(std::size_t i);
    game::vx_GameManager* Manager(std::size_t i);
    game::vx_RoomSettings* Rules(std::size_t i);
    game::vx_RoundTime* Clock(std::size_t i);
    game::vx_FeedManager* Feed(std::size_t i);
    game::vx_UIReferences* UI(std::size_t i);
    // The name of world i's active scene.
    std::string SceneOf(std::size_t i);
    // The text of the chat line world i showed last.
    std::string LastChatLine(std::size_t i);
    // World i's view of player j (by actor number).
    const relay::Player* PlayerIn(std::size_t i, std::size_t j);
    // The owners (actor numbers) of the player objects world i holds.
    std::set<std::int32_t> PlayerOwners(std::size_t i);
    // The number of objects named `name` in world i's loaded scenes.
    std::size_t CountNamed(std::size_t i, const std::string& name);
    std::string Errors();

    // A kill as the killer's client posts it when the victim's death reaches it: the kill-feed line through the
    // event hub, one more "Kills" on its own player and, in the kill-scoring modes, one more point for its team;
    // and one more "Deaths" on the victim's own client.
    void PostKill(std::size_t killer, std::size_t victim, const std::string& weapon);

private:
    harness::NetHarness m_h;
    std::vector<engine::World*> m_worlds;
    std::vector<std::unique_ptr<game::MatchEntry>> m_entries;
};

}  // namespace matchtest
