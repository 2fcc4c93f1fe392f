// Hit resolution per shot on the first map with ten players' bodies in the line of fire, in µs: one hitscan ray
// walked by layer and tag with its damage worked out, and a shotgun volley (one ray per pellet). The bare
// all-hits ray of the same shot is the baseline. The map runs as a match: one client in a room of the embedded
// services (without one, the match sends it back to the menu).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "NetHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/physics/Physics.h"
#include "game/core/MatchEntry.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace {

// The first map, ten bodies standing in and around the shooter's line of fire, and a shooter with a gun model.
class Range {
public:
    explicit Range(const char* model) : m_h({.seed = 3}), m_world(m_h.AddClient("Shooter")) {
        relay::RelayClient& relay = harness::NetHarness::Net(m_world).Relay();
        m_entry = std::make_unique<game::MatchEntry>(m_world, relay);
        if (!m_h.SignInAndConnect(m_world, "Shooter") || !m_entry->CreateRoom("Bench", {}) ||
            !m_h.RunUntil([&] { return relay.InRoom() && InMatch(); }, 10)) {
            throw std::runtime_error("the client did not get into the match");
        }
        m_h.RunFor(1.0);
        m_scope = std::make_unique<engine::World::Scope>(m_world);
        game::vx_UtilityHelper::LockCursor(true);
        for (int i = 0; i < 10; ++i) {
            const float side = static_cast<float>(i % 3 - 1) * 0.5f;
            engine::Instantiate(engine::TemplateRef{"PlayerBody"},
                                engine::Vector3{-4 + side, 0.05f, -44.f + 2.5f * static_cast<float>(i)},
                                engine::Quaternion::identity);
        }
        engine::GameObject& shooter = m_world.CreateGameObject("Shooter");
        shooter.GetTransform().SetPosition({-4, 1.05f, -50});
        engine::GameObject& eye = m_world.CreateGameObject("Eye", &shooter.GetTransform());
        eye.GetTransform().SetLocalPosition({0, 0.3f, 0});
        m_manager = &shooter.AddComponent<game::vx_GunManager>();
        m_manager->CameraRoot = &eye.GetTransform();
        m_manager->HitMask = engine::LayerMask::GetMask(
            {"Default", "Level", "HitBox", "Destructible", "StopBullet", "Item", "ItemDrone", "ItemGadget"});
        engine::GameObject* gun = engine::Instantiate(engine::TemplateRef{model}, &shooter.GetTransform());
        if (!gun) {
            throw std::runtime_error("no gun model");
        }
        gun->SetActive(false);
        m_gun = gun->GetComponent<game::vx_Gun>();
        m_gun->GManager = m_manager;
        m_gun->InitWeapon(true);
        m_h.RunFor(0.1);
        engine::Physics::SyncTransforms();
    }
    ~Range() {
        m_scope.reset();
        m_entry.reset();
    }

    game::vx_Gun& Gun() { return *m_gun; }
    engine::Transform& Eye() { return *m_manager->CameraRoot; }
    engine::LayerMask Mask() const { return m_manager->HitMask; }

private:
    bool InMatch() {
        engine::World::Scope scope(m_world);
        return m_world.FindObjectOfType<game::MatchReferences>() != nullptr;
    }

    harness::NetHarness m_h;
    engine::World& m_world;
    std::unique_ptr<game::MatchEntry> m_entry;
    std::unique_ptr<engine::World::Scope> m_scope;
    game::vx_GunManager* m_manager = nullptr;
    game::vx_Gun* m_gun = nullptr;
};

void BM_BareRay(benchmark::State& state) {
    Range range("firstperson/AR15_Default");
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::Physics::RaycastAll(range.Eye().Position(), range.Eye().Forward(), 100, range.Mask()));
    }
}

void BM_HitscanShot(benchmark::State& state) {
    Range range("firstperson/AR15_Default");
    range.Gun().spread = range.Gun().Info.BaseSpread;
    std::int64_t reached = 0;
    for (auto _ : state) {
        range.Gun().FireOneShot();
        reached += static_cast<std::int64_t>(range.Gun().m_GunShotList.size());
    }
    state.counters["colliders/shot"] =
        benchmark::Counter(static_cast<double>(reached), benchmark::Counter::kAvgIterations);
}

void BM_ShotgunVolley(benchmark::State& state) {
    Range range("firstperson/Remington870_Default");
    game::vx_Gun& gun = range.Gun();
    gun.spread = gun.Info.MaxSpread;
    const std::int32_t pellets = std::max(1, gun.Info.PelletsPerShot);
    for (auto _ : state) {
        for (std::int32_t i = 0; i < pellets; ++i) {
            gun.FireOneShot();
        }
    }
    state.counters["pellets"] = pellets;
}

}  // namespace

BENCHMARK(BM_BareRay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitscanShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotgunVolley)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
