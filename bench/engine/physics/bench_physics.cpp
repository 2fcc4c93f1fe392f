// Physics and navigation on the first map as the game has it (its components linked in, so that the map file
// loads whole): one ray (nearest hit, every hit), one path query, and one fixed step of a full room (ten
// characters walking, twenty bodies tumbling). The map's game components are made but never stepped: without a
// match they would send the world back to the menu, and the figures are the physics' own.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/files/SceneSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

std::unique_ptr<World> Outpost() {
    WorldOptions o;
    o.name = "bench";
    o.logToConsole = false;
    o.assetsRoot = FIRETEAM_SOURCE_ASSETS;
    auto world = std::make_unique<World>(o);
    World::Scope scope(*world);
    if (!world->Static<SceneSystem>().LoadScene("Outpost")) {
        return nullptr;
    }
    // Whole: a component or field the file names and the program lacks would be an error of the load.
    for (const LogLine& line : world->Log().Lines()) {
        if (line.level == LogLevel::Error) {
            return nullptr;
        }
    }
    Physics::SyncTransforms();
    return world;
}

// Rays as a shooter casts them: from head height somewhere on the map, roughly level, 100 m long.
struct Rays {
    std::vector<Vector3> origins, directions;
    explicit Rays(World& world, int count = 1024) {
        for (int i = 0; i < count; ++i) {
            origins.emplace_back(world.Rng().Range(-38.f, 38.f), 1.6f, world.Rng().Range(-68.f, 68.f));
            float yaw = world.Rng().Range(0.f, 360.f), pitch = world.Rng().Range(-10.f, 10.f);
            directions.push_back(Quaternion::Euler(pitch, yaw, 0) * Vector3::forward);
        }
    }
};

// Casts one ray per iteration with `cast`, which gives how many hits it found.
template <class F>
void RayBench(benchmark::State& state, const char* counter, F cast) {
    auto world = Outpost();
    if (!world) {
        return state.SkipWithError("Outpost could not be loaded");
    }
    World::Scope scope(*world);
    Rays rays(*world);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += cast(rays.origins[i], rays.directions[i]);
        i = (i + 1) % rays.origins.size();
    }
    state.counters[counter] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_RaycastNearest(benchmark::State& state) {
    RaycastHit hit;
    RayBench(state, "hit share", [&](Vector3 o, Vector3 d) { return Physics::Raycast(o, d, hit, 100.f) ? 1u : 0u; });
}
BENCHMARK(BM_RaycastNearest);

void BM_RaycastAll(benchmark::State& state) {
    std::vector<RaycastHit> hits;
    RayBench(state, "hits per ray", [&](Vector3 o, Vector3 d) {
        return static_cast<std::size_t>(Physics::RaycastNonAlloc(o, d, hits, 100.f));
    });
}
BENCHMARK(BM_RaycastAll);

void BM_PathQuery(benchmark::State& state) {
    auto world = Outpost();
    if (!world) {
        return state.SkipWithError("Outpost could not be loaded");
    }
    World::Scope scope(*world);
    std::vector<std::pair<Vector3, Vector3>> trips;
    while (trips.size() < 256) {
        NavMeshHit from, to;
        Vector3 a(world->Rng().Range(-38.f, 38.f), 0, world->Rng().Range(-68.f, 68.f));
        Vector3 b(world->Rng().Range(-38.f, 38.f), 0, world->Rng().Range(-68.f, 68.f));
        if (NavMesh::SamplePosition(a, from, 2, NavMesh::AllAreas) &&
            NavMesh::SamplePosition(b, to, 2, NavMesh::AllAreas)) {
            trips.emplace_back(from.position, to.position);
        }
    }
    NavMeshPath path;
    std::size_t i = 0, corners = 0;
    for (auto _ : state) {
        NavMesh::CalculatePath(trips[i].first, trips[i].second, NavMesh::AllAreas, path);
        corners += path.Corners().size();
        i = (i + 1) % trips.size();
    }
    state.counters["corners per path"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

// A character walking in a circle under gravity, as a player's movement moves it every fixed step.
struct Circler {
    CharacterController* controller = nullptr;
    float heading = 0, vertical = 0;
    void Step(float dt) {
        heading += 40.f * dt;
        vertical = controller->IsGrounded() ? -2.f : vertical - 9.81f * dt;
        Vector3 move = Quaternion::Euler(0, heading, 0) * Vector3::forward * 6.f;
        controller->Move(Vector3(move.x * dt, vertical * dt, move.z * dt));
    }
};

void BM_FixedStepOfAFullRoom(benchmark::State& state) {
    auto world = Outpost();
    if (!world) {
        return state.SkipWithError("Outpost could not be loaded");
    }
    World::Scope scope(*world);
    std::vector<Circler> players;
    for (int i = 0; i < 10; ++i) {
        GameObject& player = world->CreateGameObject("Player" + std::to_string(i));
        player.GetTransform().SetPosition(
            {-16.f + 3.5f * static_cast<float>(i), 0.1f, -40.f + 8.f * static_cast<float>(i)});
        auto& cc = player.AddComponent<CharacterController>();
        cc.SetCenter({0, 1, 0});
        cc.SetRadius(0.4f);
        players.push_back({&cc, 36.f * static_cast<float>(i)});
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 20; ++i) {
        GameObject& shell = world->CreateGameObject("Grenade" + std::to_string(i));
        shell.AddComponent<SphereCollider>().SetRadius(0.06f);
        shell.GetComponent<SphereCollider>()->SetBounciness(0.4f);
        bodies.push_back(&shell.AddComponent<Rigidbody>());
    }
    auto throwAll = [&] {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            auto k = static_cast<float>(i);
            bodies[i]->GetTransform().SetPosition({-20.f + 2.f * k, 1.5f, -30.f + 3.f * k});
            bodies[i]->SetVelocity({4.f * std::cos(k), 3.f, 4.f * std::sin(k)});
        }
    };
    throwAll();
    PhysicsWorld& physics = PhysicsWorld::Of(*world);
    constexpr float kStep = 0.02f;
    int steps = 0;
    for (auto _ : state) {
        for (Circler& player : players) {
            player.Step(kStep);
        }
        physics.Simulate(kStep);
        // Throw again before they come to rest, so that every step has moving bodies.
        if (++steps % 100 == 0) {
            state.PauseTiming();
            throwAll();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FixedStepOfAFullRoom)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
