// A whole headless team death match with bots on the first map, in one process on virtual time: the embedded
// relay and back end, two clients and eight bots in ten places, 600 s of match. Reports how much faster than real
// time it runs and each world's cost per frame, the master (which simulates the bots) and the other client apart.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <chrono>
#include <memory>
#include <vector>

#include "BotMatchEntry.h"
#include "NetHarness.h"
#include "engine/core/World.h"
#include "game/core/MatchEntry.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoundTime.h"

namespace {

constexpr int kClients = 2;
constexpr std::int32_t kMatchSeconds = 600;

using benchgame::HubOf;

// The clients in one room with bots; false when one did not get there.
bool EnterMatch(harness::NetHarness& h, std::vector<std::unique_ptr<game::MatchEntry>>& entries) {
    return benchgame::EnterBotMatch(h, entries, kClients, kMatchSeconds);
}

// A dead player spawns again, as the spawn menu would have it.
void Respawn(engine::World& world) {
    engine::World::Scope scope(world);
    game::MatchReferences* hub = HubOf(world);
    if (hub && hub->m_Manager && !hub->m_Manager->OurPlayer && hub->m_Manager->LocalPlayerTeam != game::Team::None) {
        hub->m_Manager->SpawnPlayer(false);
    }
}

bool Finished(engine::World& world) {
    game::MatchReferences* hub = HubOf(world);
    return hub && hub->TimeManager && hub->TimeManager->IsMatchFinish();
}

void BM_TeamDeathMatchWithBots(benchmark::State& state) {
    for (auto _ : state) {
        harness::NetHarness h({.seed = 5});
        std::vector<std::unique_ptr<game::MatchEntry>> entries;
        if (!EnterMatch(h, entries)) {
            state.SkipWithError("the clients did not get into the match");
            return;
        }
        const double dt = h.FrameTime();
        std::vector<double> worldSeconds(kClients, 0);
        double virtualSeconds = 0;
        std::int64_t frames = 0;
        const auto begin = std::chrono::steady_clock::now();
        while (!(Finished(h[0]) && Finished(h[1])) && virtualSeconds < kMatchSeconds + 30) {
            if (frames % 60 == 0) {
                for (std::size_t i = 0; i < h.WorldCount(); ++i) {
                    Respawn(h[i]);
                }
            }
            for (std::size_t i = 0; i < h.WorldCount(); ++i) {
                const auto start = std::chrono::steady_clock::now();
                h[i].Step(dt);
                worldSeconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            h.Services().Step(dt);
            virtualSeconds += dt;
            ++frames;
        }
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(real);
        state.counters["match_s"] = virtualSeconds;
        state.counters["speedup"] = virtualSeconds / real;
        state.counters["master_us_per_frame"] = worldSeconds[0] / static_cast<double>(frames) * 1e6;
        state.counters["other_us_per_frame"] = worldSeconds[1] / static_cast<double>(frames) * 1e6;
        if (!Finished(h[0])) {
            state.SkipWithError("the match did not end on time");
        }
        entries.clear();
    }
}

}  // namespace

BENCHMARK(BM_TeamDeathMatchWithBots)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
