// Frame cost of one client in a match on the first map, in µs per frame: its own player object and the other
// clients' players as remote copies that stream at their send rate. One client alone is the baseline.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <chrono>
#include <memory>
#include <vector>

#include "NetHarness.h"
#include "engine/core/World.h"
#include "game/core/MatchEntry.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"

namespace {

game::vx_GameManager* ManagerOf(engine::World& world) {
    engine::World::Scope scope(world);
    game::MatchReferences* hub = world.FindObjectOfType<game::MatchReferences>();
    return hub ? hub->m_Manager.Get() : nullptr;
}

// Clients in one match, each with its spawned player; false when one did not get there.
bool EnterMatch(harness::NetHarness& h, int clients, std::vector<std::unique_ptr<game::MatchEntry>>& entries) {
    for (int i = 0; i < clients; ++i) {
        std::string name = fmt::format("Player{}", i);
        engine::World& world = h.AddClient(name);
        if (!h.SignInAndConnect(world, name)) {
            return false;
        }
        relay::RelayClient& relay = harness::NetHarness::Net(world).Relay();
        entries.push_back(std::make_unique<game::MatchEntry>(world, relay));
        bool entered = i == 0 ? entries.back()->CreateRoom("Bench", {}) : entries.back()->JoinRoom("Bench");
        if (!entered || !h.RunUntil([&] { return relay.InRoom() && ManagerOf(world); }, 10)) {
            return false;
        }
        h.RunFor(1.0);
    }
    for (std::size_t i = 0; i < h.WorldCount(); ++i) {
        engine::World::Scope scope(h[i]);
        ManagerOf(h[i])->SpawnPlayer(false);
    }
    h.RunFor(3.0);
    return true;
}

void BM_ClientFrameWithPlayers(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    harness::NetHarness h({.seed = 3});
    std::vector<std::unique_ptr<game::MatchEntry>> entries;
    if (!EnterMatch(h, clients, entries)) {
        state.SkipWithError("the clients did not get into the match");
        return;
    }
    engine::World& measured = h[0];
    const double dt = h.FrameTime();
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        measured.Step(dt);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        for (std::size_t i = 1; i < h.WorldCount(); ++i) {
            h[i].Step(dt);
        }
        h.Services().Step(dt);
    }
    state.counters["players"] = clients;
    entries.clear();
}

}  // namespace

BENCHMARK(BM_ClientFrameWithPlayers)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
