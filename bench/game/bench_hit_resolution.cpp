// Hit resolution per shot on the first map, in µs: a soldier of a running match fires from its eye along a line
// of ten players' bodies. The hitscan shot is one ray walked by layer and tag with its damage worked out (the
// figure; "hit share" is the share of shots that hit a body, so a shot that misses cannot pass for a fast one);
// the shotgun volley is one such ray per pellet. The baselines, in the same run: the engine's all-hits ray of the
// same shot, and a bare Bullet ray through the same colliders (the map's and the bodies') in a world of Bullet's
// own. Goal: a hitscan shot in at most 2 µs.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "NetHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriangleMesh.h"
#include "game/core/MatchEntry.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace {

// The bodies stand 2.5 apart from z = -46, so the tenth is at z = -23.5. That is 26.5 from the
// soldier at z = -50, well within kShotLength.
constexpr int kBodies = 10;
constexpr float kShotLength = 100;  // a gun's reach
constexpr double kGoalMicroseconds = 2;

// Microseconds per iteration of the last baseline run, for the ratios of the figures.
double g_bareBulletUs = 0, g_engineRayUs = 0;

// Timing starts at construction, so a Stopwatch is declared after the Range is built and right
// before the loop; otherwise the match setup would count as ray time. Microseconds divides by the
// iteration count, which must not be zero.
class Stopwatch {
public:
    double Microseconds(std::int64_t iterations) const {
        const auto elapsed = std::chrono::steady_clock::now() - m_start;
        return std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(iterations);
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

btVector3 Bt(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

// The engine's solid colliders on the layers of a mask, each as a Bullet object at its pose of the last sync, in a
// collision world of their own.
class BareBulletWorld {
public:
    // Triggers and colliders on layers outside the mask are left out, so a ray here meets the same
    // kind of solids as the shot. The poses are copied once: a collider that moves later does not
    // move in this world.
    BareBulletWorld(const std::vector<engine::Collider*>& colliders, engine::LayerMask mask)
        : m_dispatcher(&m_configuration), m_world(&m_dispatcher, &m_broadphase, &m_configuration) {
        for (engine::Collider* c : colliders) {
            if (!c->IsTrigger() && mask.Contains(c->GetGameObject().Layer())) {
                Add(*c);
            }
        }
        m_world.updateAabbs();
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;
    // The objects leave the world while they still exist. m_objects is declared after m_world and
    // so is destroyed before it, and the world's own destructor walks the objects it still lists.
    ~BareBulletWorld() {
        for (auto& o : m_objects) {
            m_world.removeCollisionObject(o.get());
        }
    }

    // The count is of hits, not of distinct objects: Bullet reports a hit for each mesh triangle
    // the ray crosses, so one mesh can add several. The direction is normalized first, which makes
    // length the true reach.
    int RayAll(engine::Vector3 from, engine::Vector3 direction, float length) {
        const btVector3 a = Bt(from), b = Bt(from + direction.Normalized() * length);
        btCollisionWorld::AllHitsRayResultCallback hits(a, b);
        m_world.rayTest(a, b, hits);
        return hits.m_collisionObjects.size();
    }

private:
    void Add(const engine::Collider& c) {
        const engine::ColliderShape shape = c.Shape();
        const engine::ColliderPose& pose = c.Pose();
        const engine::Vector3 s = pose.scale;
        std::unique_ptr<btCollisionShape> made;
        switch (shape.kind) {
            case engine::ColliderShape::Kind::Box:
                // Bullet takes half extents: a side of 2 at scale 3 is 6 long and is passed as 3.
                made = std::make_unique<btBoxShape>(
                    btVector3(shape.size.x * s.x, shape.size.y * s.y, shape.size.z * s.z) * 0.5f);
                break;
            case engine::ColliderShape::Kind::Sphere:
                // A sphere cannot stretch, so the largest axis of the scale sets its radius: 0.5
                // at scale (1, 2, 1) gives 1.
                made = std::make_unique<btSphereShape>(shape.radius * std::fmax(s.x, std::fmax(s.y, s.z)));
                break;
            case engine::ColliderShape::Kind::Capsule:
                made = Capsule(shape, s);
                break;
            case engine::ColliderShape::Kind::Mesh:
                made = Mesh(shape, s);
                break;
        }
        // Mesh returns null for a collider with no triangles, and such a collider gets no object.
        if (!made) {
            return;
        }
        auto object = std::make_unique<btCollisionObject>();
        // The object keeps a bare pointer to its shape. Moving the unique_ptr into m_shapes below
        // leaves the shape at the same address, so the pointer stays valid.
        object->setCollisionShape(made.get());
        const engine::Quaternion q = pose.rotation;
        object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(pose.position)));
        m_world.addCollisionObject(object.get());
        m_shapes.push_back(std::move(made));
        m_objects.push_back(std::move(object));
    }
    // The scale along the capsule's axis stretches its height, and the larger of the other two
    // scales its radius. With direction 1, radius 0.5, height 2 and scale (1, 2, 3), along is 2
    // and across is 3, so the radius becomes 1.5 and the cylinder 2 * 2 - 2 * 1.5 = 1.
    static std::unique_ptr<btCollisionShape> Capsule(const engine::ColliderShape& shape, engine::Vector3 s) {
        const float along = std::fabs(s[shape.direction]);
        // The remainder wraps round to the two other axes: direction 2 gives axes 0 and 1.
        const float across =
            std::fmax(std::fabs(s[(shape.direction + 1) % 3]), std::fabs(s[(shape.direction + 2) % 3]));
        const float radius = shape.radius * across;
        // Bullet's capsule height leaves out the two round caps, so both radii come off. A capsule
        // shorter than its caps is held at 0 and becomes a sphere.
        const float cylinder = std::fmax(shape.height * along - 2 * radius, 0.f);
        switch (shape.direction) {
            case 0:
                return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            case 2:
                return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            // Bullet's plain capsule stands along Y, which is direction 1.
            default:
                return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    // Not static like Capsule, because the triangle data must outlive the call: the shape refers
    // to the btTriangleMesh without owning it, so m_meshes keeps it.
    std::unique_ptr<btCollisionShape> Mesh(const engine::ColliderShape& shape, engine::Vector3 s) {
        if (!shape.mesh || shape.mesh->triangles.empty()) {
            return nullptr;
        }
        auto mesh = std::make_unique<btTriangleMesh>();
        const auto& v = shape.mesh->vertices;
        const auto& t = shape.mesh->triangles;
        // Indices are read in threes, and the bound drops an incomplete triple at the end.
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            // The scale goes into the vertices here, since the object's transform in Add carries
            // just rotation and position.
            auto at = [&](int k) { return Bt(engine::Vector3::Scale(v[static_cast<std::size_t>(k)], s)); };
            mesh->addTriangle(at(t[i]), at(t[i + 1]), at(t[i + 2]));
        }
        auto made = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        m_meshes.push_back(std::move(mesh));
        return made;
    }

    // The order of these members matters. The world holds pointers to the dispatcher, broadphase
    // and configuration, so they are built before it and destroyed after it.
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btCollisionWorld m_world;
    // Destruction runs backwards through these three: objects, then the shapes they point at, then
    // the triangle data the mesh shapes point at.
    std::vector<std::unique_ptr<btTriangleMesh>> m_meshes;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_objects;
};

// A running match on the first map with one client, whose soldier stands with a gun model at the south end of
// the map looking north, along a line of ten bodies.
class Range {
public:
    // Builds the whole scene or throws, so a Range that exists has its gun, manager and bare world
    // set, and the accessors need no null checks.
    explicit Range(const char* model) : m_h({.seed = 3}), m_world(m_h.AddClient("Shooter")) {
        relay::RelayClient& relay = harness::NetHarness::Net(m_world).Relay();
        m_entry = std::make_unique<game::MatchEntry>(m_world, relay);
        // The conditions run from left to right and stop at the first failure: the room is made
        // after the sign-in, and the wait ends once the relay is in the room and the map's manager
        // can be found.
        if (!m_h.SignInAndConnect(m_world, "Shooter") || !m_entry->CreateRoom("Bench", {}) ||
            !m_h.RunUntil([&] { return relay.InRoom() && Manager(); }, 10)) {
            throw std::runtime_error("the client did not get into the match");
        }
        m_h.RunFor(1.0);
        {
            engine::World::Scope scope(m_world);
            Manager()->SpawnPlayer(false);
        }
        if (!m_h.RunUntil([&] { return Soldier() != nullptr; }, 10)) {
            throw std::runtime_error("the soldier did not spawn");
        }
        m_h.RunFor(1.0);
        // This scope outlives the constructor's steps: apart from the break below, the world stays
        // current until the destructor, which lets the benchmark loops cast rays and fire without
        // opening one.
        m_scope = std::make_unique<engine::World::Scope>(m_world);
        game::vx_UtilityHelper::LockCursor(true);
        game::vx_FirstPersonController& soldier = *Soldier();
        engine::Transform& body = soldier.GetTransform().Root();
        body.SetPositionAndRotation({-4, 1.05f, -50}, engine::Quaternion::identity);
        soldier.m_MouseLook.Init(body, *soldier.PlayerCamera);
        for (int i = 0; i < kBodies; ++i) {
            // The offset cycles through -0.04, 0 and 0.04 as i % 3 goes 0, 1, 2, so the bodies
            // stand almost, but not exactly, behind one another.
            const float aside = static_cast<float>(i % 3 - 1) * 0.04f;
            engine::Instantiate(engine::TemplateRef{"PlayerBody"},
                                engine::Vector3{-4 + aside, 0.05f, -46.f + 2.5f * static_cast<float>(i)},
                                engine::Quaternion::Euler(0, 180, 0));
        }
        m_manager = m_world.FindObjectOfType<game::vx_GunManager>();
        engine::GameObject* gun =
            m_manager ? engine::Instantiate(engine::TemplateRef{model}, &m_manager->GetTransform()) : nullptr;
        // Covers both a missing gun manager and a template that gave no object, as gun is null in
        // either case.
        if (!gun) {
            throw std::runtime_error("no gun model");
        }
        gun->SetActive(false);
        m_gun = gun->GetComponent<game::vx_Gun>();
        m_gun->GManager = m_manager;
        m_gun->InitWeapon(true);
        // The scope is closed while the harness steps the world, then opened again for the sync
        // and for the benchmark that follows.
        m_scope.reset();
        m_h.RunFor(0.5);
        m_scope = std::make_unique<engine::World::Scope>(m_world);
        // The bare world copies each pose as of the last sync, so this must come before it is
        // built, or it could hold poses from before the latest moves.
        engine::Physics::SyncTransforms();
        m_bare = std::make_unique<BareBulletWorld>(engine::PhysicsWorld::Of(m_world).Colliders(), Mask());
    }
    Range(const Range&) = delete;
    Range& operator=(const Range&) = delete;
    // The scope and the match entry both use the world that came from m_h, so they go first; m_h,
    // the first member, is destroyed last.
    ~Range() {
        m_scope.reset();
        m_entry.reset();
    }

    game::vx_Gun& Gun() { return *m_gun; }
    engine::Transform& Eye() { return *m_manager->CameraPosition(); }
    // The bare world is built with this mask and the engine ray is cast with it, which keeps the
    // two baselines comparable.
    engine::LayerMask Mask() const { return m_manager->HitMask; }
    BareBulletWorld& Bare() { return *m_bare; }
    // The shot hit a player's body.
    bool HitABody() const {
        // Reads the list as the last FireOneShot left it, so it has to be asked after each shot
        // and before the next.
        for (const game::BulletHit& hit : m_gun->m_GunShotList) {
            if (hit.kind == game::BulletHitKind::BodyPart) {
                return true;
            }
        }
        return false;
    }

private:
    // Null until the map's hub exists, which makes it usable as a wait condition. It opens its own
    // scope because the constructor also calls it while none is held.
    game::vx_GameManager* Manager() {
        engine::World::Scope scope(m_world);
        game::MatchReferences* hub = m_world.FindObjectOfType<game::MatchReferences>();
        return hub ? hub->m_Manager.Get() : nullptr;
    }
    game::vx_FirstPersonController* Soldier() {
        engine::World::Scope scope(m_world);
        return m_world.FindObjectOfType<game::vx_FirstPersonController>();
    }

    // Must stay ahead of m_world, which is bound to the client that m_h adds in the initializer
    // list.
    harness::NetHarness m_h;
    engine::World& m_world;
    std::unique_ptr<game::MatchEntry> m_entry;
    std::unique_ptr<engine::World::Scope> m_scope;
    game::vx_GunManager* m_manager = nullptr;
    game::vx_Gun* m_gun = nullptr;
    std::unique_ptr<BareBulletWorld> m_bare;
};

void BM_BareBulletRay(benchmark::State& state) {
    Range range("firstperson/AR15_Default");
    // The eye is read once and the world is not stepped in the loop, so every iteration casts the
    // same ray.
    const engine::Vector3 from = range.Eye().Position(), direction = range.Eye().Forward();
    std::int64_t hits = 0;
    Stopwatch watch;
    for (auto _ : state) {
        hits += range.Bare().RayAll(from, direction, kShotLength);
    }
    // The library may call this function several times while it looks for an iteration count; each
    // call overwrites the figure, and the last one stays.
    g_bareBulletUs = watch.Microseconds(state.iterations());
    state.counters["hits/ray"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

void BM_EngineRayAllHits(benchmark::State& state) {
    Range range("firstperson/AR15_Default");
    const engine::Vector3 from = range.Eye().Position(), direction = range.Eye().Forward();
    // Kept outside the loop so that its storage can be reused from ray to ray.
    std::vector<engine::RaycastHit> hits;
    std::int64_t found = 0;
    Stopwatch watch;
    for (auto _ : state) {
        found += engine::Physics::RaycastNonAlloc(from, direction, hits, kShotLength, range.Mask());
    }
    g_engineRayUs = watch.Microseconds(state.iterations());
    state.counters["hits/ray"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
    // Zero means the bare baseline has not run, for instance when a filter left it out. The ratio
    // is then omitted instead of dividing by zero.
    if (g_bareBulletUs > 0) {
        state.counters["x_bare_bullet"] = g_engineRayUs / g_bareBulletUs;
    }
}

void BM_HitscanShot(benchmark::State& state) {
    Range range("firstperson/AR15_Default");
    // Set once before the loop, so the shots start from the gun's base spread.
    range.Gun().spread = range.Gun().Info.BaseSpread;
    std::int64_t reached = 0, hitBody = 0;
    Stopwatch watch;
    for (auto _ : state) {
        range.Gun().FireOneShot();
        reached += static_cast<std::int64_t>(range.Gun().m_GunShotList.size());
        // This walk through the hit list is inside the timed loop, so its cost is part of the
        // reported shot.
        hitBody += range.HitABody() ? 1 : 0;
    }
    const double us = watch.Microseconds(state.iterations());
    state.counters["colliders/shot"] =
        benchmark::Counter(static_cast<double>(reached), benchmark::Counter::kAvgIterations);
    state.counters["hit_share"] = benchmark::Counter(static_cast<double>(hitBody), benchmark::Counter::kAvgIterations);
    // Printed beside the result for comparison; a slower shot does not fail the run.
    state.counters["goal_us"] = kGoalMicroseconds;
    if (g_bareBulletUs > 0) {
        state.counters["bare_bullet_us"] = g_bareBulletUs;
        state.counters["x_bare_bullet"] = us / g_bareBulletUs;
    }
}

// One iteration is a whole volley, so the reported time covers all its pellets and must be divided
// by the pellets counter to compare it with a single shot.
void BM_ShotgunVolley(benchmark::State& state) {
    Range range("firstperson/Remington870_Default");
    game::vx_Gun& gun = range.Gun();
    gun.spread = gun.Info.MaxSpread;
    // At least one pellet, so that the loop fires and the division for hit_share is never by zero.
    const std::int32_t pellets = std::max(1, gun.Info.PelletsPerShot);
    std::int64_t hitBody = 0;
    for (auto _ : state) {
        for (std::int32_t i = 0; i < pellets; ++i) {
            gun.FireOneShot();
            hitBody += range.HitABody() ? 1 : 0;
        }
    }
    state.counters["pellets"] = pellets;
    // Divided by pellets here and by iterations in the counter: 600 hits from 100 volleys of 8
    // give 75, then 0.75.
    state.counters["hit_share"] =
        benchmark::Counter(static_cast<double>(hitBody) / pellets, benchmark::Counter::kAvgIterations);
}

}  // namespace

// The baselines first: the figures read them.
BENCHMARK(BM_BareBulletRay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineRayAllHits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitscanShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotgunVolley)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
