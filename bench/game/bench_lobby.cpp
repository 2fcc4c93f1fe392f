// The lobby with 500 listed rooms, in µs: one room-list update (the dictionary and the browser's rows made
// afresh for the casual rooms) and one matchmaking scan (every listed room tried, none of them joinable). The
// menu scene runs on a client of the embedded services that is not connected: the lobby's data and rows only.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "NetHarness.h"
#include "engine/core/World.h"
#include "engine/files/SceneSystem.h"
#include "game/lobby/vx_Lobby.h"

namespace {

constexpr int kRooms = 500;

// Rooms as the relay lists them: a quarter ranked (no row), the rest full, closed to a search by a password, or of
// another mode than the search prefers.
std::vector<relay::RoomInfo> ListedRooms() {
    std::vector<relay::RoomInfo> rooms;
    for (int i = 0; i < kRooms; ++i) {
        relay::RoomInfo room{"Room " + std::to_string(i), true, true, false, i % 3 == 0 ? 10 : 4, 10, {}};
        room.props = {{"TimeRoom", relay::Value(std::int32_t{300})},
                      {"GameMode", relay::Value(std::string(i % 2 == 0 ? "TDM" : "SND"))},
                      {"LevelName", relay::Value(std::string("Outpost"))},
                      {"RoomMaxScore", relay::Value(std::int32_t{50})},
                      {"RoomPassworld", relay::Value(std::string(i % 5 == 0 ? "*" : ""))},
                      {"RoomRanked", relay::Value(i % 4 == 0)},
                      {"MatchState", relay::Value(std::int32_t{1})}};
        rooms.push_back(std::move(room));
    }
    return rooms;
}

class Menu {
public:
    Menu() : m_h({.seed = 5}), m_world(m_h.AddClient("Bench")) {
        engine::World::Scope scope(m_world);
        if (!m_world.Static<engine::SceneSystem>().LoadScene("MainMenu") || !game::vx_Lobby::Instance()) {
            std::string why;
            for (const engine::LogLine& line : m_world.Log().Lines()) {
                why += "\n" + line.text;
            }
            throw std::runtime_error("the menu scene did not load:" + why);
        }
        m_h.Step(2);
    }
    engine::World& World() { return m_world; }
    game::vx_Lobby& Lobby() {
        engine::World::Scope scope(m_world);
        return *game::vx_Lobby::Instance();
    }
    // The rows an update destroyed go at the end of a frame.
    void Frame() { m_h.Step(1); }

private:
    harness::NetHarness m_h;
    engine::World& m_world;
};

void BM_RoomListUpdate(benchmark::State& state) {
    Menu menu;
    const std::vector<relay::RoomInfo> rooms = ListedRooms();
    game::vx_Lobby& lobby = menu.Lobby();
    for (auto _ : state) {
        engine::World::Scope scope(menu.World());
        lobby.ServerList(rooms);
        state.PauseTiming();
        menu.Frame();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(lobby.CacheRoomList.size());
}
BENCHMARK(BM_RoomListUpdate)->Unit(benchmark::kMicrosecond);

void BM_MatchmakingScan(benchmark::State& state) {
    Menu menu;
    game::vx_Lobby& lobby = menu.Lobby();
    engine::World::Scope scope(menu.World());
    lobby.UpdateCachedRoomList(ListedRooms());
    // A casual search that prefers Conquest: no listed room passes.
    lobby.PrefferedCasual = 6;
    int joinable = 0;
    for (auto _ : state) {
        for (const auto& [name, room] : lobby.AllRoomList) {
            joinable += lobby.CanJoinRoom(&room, false) ? 1 : 0;
        }
        benchmark::DoNotOptimize(joinable);
    }
    state.counters["rooms"] = static_cast<double>(lobby.AllRoomList.size());
}
BENCHMARK(BM_MatchmakingScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
