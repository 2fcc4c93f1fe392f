// Frame cost of a world: updating objects, live timers and routines, in ns per object per frame.
#include <benchmark/benchmark.h>

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

class Mover : public engine::Component {
public:
    void Update() override { GetTransform().Translate(engine::Vector3::forward * engine::Time::DeltaTime()); }
};

class Ticker : public engine::Component {
public:
    int ticks = 0;
    template <class M>
    static void Methods(M& m) {
        m("Tick", &Ticker::Tick);
    }
    void Tick() { ++ticks; }
    engine::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
};

// A component that takes no part in the frame.
class Inert : public engine::Component {};

}  // namespace

ENGINE_REGISTER_COMPONENT(Mover, "bench.Mover", 0);
ENGINE_REGISTER_COMPONENT(Ticker, "bench.Ticker", 0);

static void BM_WorldFrame(benchmark::State& state) {
    const int updating = static_cast<int>(state.range(0));
    const int timed = static_cast<int>(state.range(1));
    engine::WorldOptions options;
    options.logToConsole = false;
    options.assetsRoot = "/nonexistent";
    engine::World world(options);
    for (int i = 0; i < updating; ++i) {
        engine::GameObject& go = world.CreateGameObject("mover");
        go.AddComponent<Mover>();
        go.AddComponent<Inert>();
    }
    for (int i = 0; i < timed; ++i) {
        auto& ticker = world.CreateGameObject("ticker").AddComponent<Ticker>();
        if (i % 2 == 0) {
            ticker.InvokeRepeating("Tick", 0.f, 0.01f);  // due every frame
        } else {
            ticker.StartCoroutine(ticker.Loop());
        }
    }
    world.Step(1.0 / 60);
    for (auto _ : state) {
        world.Step(1.0 / 60);
    }
    const double objects = updating + timed;
    state.counters["ns_per_object_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objects"] = objects;
}
BENCHMARK(BM_WorldFrame)->Args({1000, 200})->Args({100, 20})->Unit(benchmark::kMicrosecond);

// Baseline in the same run: an empty world's frame, the fixed cost every ratio is taken against.
static void BM_EmptyWorldFrame(benchmark::State& state) {
    engine::WorldOptions options;
    options.logToConsole = false;
    options.assetsRoot = "/nonexistent";
    engine::World world(options);
    for (auto _ : state) {
        world.Step(1.0 / 60);
    }
}
BENCHMARK(BM_EmptyWorldFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
