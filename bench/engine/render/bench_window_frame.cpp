// The drawn frame of the first map at 1280x720 on Mesa's software renderer (llvmpipe, offscreen), with ten players
// in the match and the match interface on screen: milliseconds per frame, of which drawing and of which the
// game's own logic, and draw calls per frame. llvmpipe's thread count is fixed (LP_NUM_THREADS, 4 unless the
// environment sets it) and printed beside the machine's core count.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "NetHarness.h"
#include "engine/core/World.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"
#include "game/core/MatchEntry.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"

namespace {

game::vx_GameManager* ManagerOf(engine::World& world) {
    engine::World::Scope scope(world);
    game::MatchReferences* hub = world.FindObjectOfType<game::MatchReferences>();
    return hub ? hub->m_Manager.Get() : nullptr;
}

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

void BM_DrawnMatchFrame(benchmark::State& state) {
    harness::NetHarness h({.seed = 3});
    std::vector<std::unique_ptr<game::MatchEntry>> entries;
    if (!EnterMatch(h, 10, entries)) {
        state.SkipWithError("the clients did not get into the match");
        return;
    }
    engine::World& measured = h[0];
    std::string error;
    engine::window::WindowRenderer* renderer = engine::window::Attach(
        measured, {.kind = engine::window::VideoKind::Offscreen, .width = 1280, .height = 720}, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double dt = h.FrameTime();
    double drawSeconds = 0, drawCalls = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        measured.Step(dt);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        drawSeconds += renderer->LastFrameStats().seconds;
        drawCalls += renderer->LastFrameStats().drawCalls;
        for (std::size_t i = 1; i < h.WorldCount(); ++i) {
            h[i].Step(dt);
        }
        h.Services().Step(dt);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = benchmark::Counter(drawSeconds * 1000 / frames);
    state.counters["draw_calls"] = benchmark::Counter(drawCalls / frames);
    state.counters["players"] = 10;
    entries.clear();
}

// The same client's frame without a renderer: the game logic's own cost, the baseline of the drawn frame.
void BM_GameLogicFrame(benchmark::State& state) {
    harness::NetHarness h({.seed = 3});
    std::vector<std::unique_ptr<game::MatchEntry>> entries;
    if (!EnterMatch(h, 10, entries)) {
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
    state.counters["players"] = 10;
    entries.clear();
}

}  // namespace

BENCHMARK(BM_GameLogicFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawnMatchFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    // llvmpipe reads its thread count when the GL starts: fixed before that, so runs compare.
    setenv("LP_NUM_THREADS", "4", 0);
    fmt::print("llvmpipe threads (LP_NUM_THREADS): {}; cores: {}\n", std::getenv("LP_NUM_THREADS"),
               std::thread::hardware_concurrency());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
