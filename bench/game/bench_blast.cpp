// One Normal blast among ten players on the first map: two clients and eight bots in one room, every actor
// within the blast's reach, the blast set off on the first client, which lists the enemies, casts a cover ray to
// each and hands out the damage. Reports the cost of one blast's damage step in microseconds.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BotMatchEntry.h"
#include "NetHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchEntry.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/weapons/vx_Blast.h"

namespace {

constexpr int kClients = 2;
constexpr std::size_t kActors = 10;
constexpr double kBlastInterval = 0.05;

using benchgame::HubOf;

bool EnterMatch(harness::NetHarness& h, std::vector<std::unique_ptr<game::MatchEntry>>& entries) {
    if (!benchgame::EnterBotMatch(h, entries, kClients, 600)) {
        return false;
    }
    // Each client spawns once it has its side; then everyone else is in the first client's registry.
    return h.RunUntil(
        [&] {
            for (std::size_t i = 0; i < h.WorldCount(); ++i) {
                engine::World::Scope scope(h[i]);
                game::vx_GameManager& manager = *HubOf(h[i])->m_Manager;
                if (!manager.OurPlayer && manager.LocalPlayerTeam != game::Team::None) {
                    manager.SpawnPlayer(false);
                }
            }
            return HubOf(h[0])->m_Manager->OurPlayer && HubOf(h[0])->m_Manager->AllPlayersInScene.size() + 1 >= kActors;
        },
        30);
}

void BM_NormalBlastAmongTenPlayers(benchmark::State& state) {
    harness::NetHarness h({.seed = 5});
    std::vector<std::unique_ptr<game::MatchEntry>> entries;
    if (!EnterMatch(h, entries)) {
        state.SkipWithError("the clients and bots did not get into the match");
        return;
    }
    game::MatchReferences* hub = HubOf(h[0]);
    // Wherever they stand on the map, a reach of 200 takes them all in.
    engine::World::Scope scope(h[0]);
    game::vx_Blast* blast = hub->m_PoolManager->SpawnExplosionPool("Blast_Normal", {0, 2, 0},
                                                                   engine::Quaternion::identity, [](game::vx_Blast& b) {
                                                                       b.SetUp("FragGrenade", 0, false);
                                                                       b.explosionRadius = 200;
                                                                   });
    if (!blast) {
        state.SkipWithError("the first map has no Normal blast ring");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            engine::World::Scope inFirst(h[0]);
            blast->DoDamage();
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // The damage calls leave at the relay's pace: twenty blasts a second of match stay within its bound.
        h.RunFor(kBlastInterval);
    }
    state.counters["targets"] = static_cast<double>(blast->PlayersInRange.size());
    entries.clear();
}

}  // namespace

BENCHMARK(BM_NormalBlastAmongTenPlayers)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
