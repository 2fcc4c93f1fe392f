// The match's object pools (rings and free lists), their timers and the network pool bridge.
#include <gmock/gmock.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"
#include "game/core/NetworkSmartPoolBridge.h"
#include "game/core/PoolTimers.h"
#include "tests/game/GameTestWorld.h"

namespace {

using ::testing::ElementsAre;

// Holds one world with a pool manager and no pools. Each test adds the ring or free list it needs
// and then works through the manager by pool name.
class Pools : public ::testing::Test {
protected:
    Pools() {
        manager = &world.CreateGameObject("Pools").AddComponent<game::CustomPoolManager>();
        root = &world.CreateGameObject("PoolingRoot").GetTransform();
        // Returned free-list objects are parented under this root, so it is set before any test
        // uses a pool.
        manager->PoolingRoot = root;
    }
    // A ring of `count` bodies named "Shell", all switched off.
    game::PoolRigidBodyObject& Shells(int count) {
        // The returned reference points into the manager's own list. No test adds more than one
        // ring, so it is not disturbed by a later insertion.
        game::PoolRigidBodyObject& ring = manager->RigidBodyPool.emplace_back();
        ring.Name = "Shell";
        for (int i = 0; i < count; ++i) {
            engine::GameObject& shell = world.CreateGameObject("Shell");
            // Entries keep their order of creation, which is the order IndexOf reports.
            ring.m_CurrentRigidBody.PoolList.emplace_back(&shell.AddComponent<engine::Rigidbody>());
            shell.SetActive(false);
        }
        return ring;
    }
    // Unlike a ring, this pool starts with no objects; they are made from the template on demand,
    // up to the limit. Pool and template have different names, so a lookup by "Smoke" can only
    // match the pool.
    game::PoolObject& Crates(int limit, bool reuse) {
        game::PoolObject& pool = manager->NetworkPool.emplace_back();
        pool.m_Name = "Smoke";
        pool.m_Template = engine::TemplateRef{"Crate"};
        pool.MaxInstanceCount = limit;
        pool.ReUseInstance = reuse;
        pool.m_Manager = manager;
        return pool;
    }
    // Gives -1 for a body outside the ring, which would stand out in the expected order of
    // hand-outs.
    int IndexOf(const game::PoolRigidBodyObject& ring, const engine::Rigidbody* body) {
        for (std::size_t i = 0; i < ring.m_CurrentRigidBody.PoolList.size(); ++i) {
            if (ring.m_CurrentRigidBody.PoolList[i].Get() == body) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Declared before the scope, since members are built in order and destroyed in reverse: the
    // scope opens on a finished world and closes before that world goes.
    engine::World world{gametest::QuietWorld()};
    engine::World::Scope scope{world};
    game::CustomPoolManager* manager = nullptr;
    engine::Transform* root = nullptr;
};

// The index behaves as if it steps before each use: from 0 to 1, to 2, then round to 0. Nothing is
// returned between the six spawns, so the second round hands out bodies that are still in use.
TEST_F(Pools, ARingHandsOutItsEntriesInTurnStartingAtTheSecond) {
    game::PoolRigidBodyObject& ring = Shells(3);
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) {
        order.push_back(IndexOf(ring, manager->SpawnRigidBodyPool("Shell", {1, 2, 3}, engine::Quaternion::identity)));
    }
    EXPECT_THAT(order, ElementsAre(1, 2, 0, 1, 2, 0));
    EXPECT_EQ(manager->SpawnRigidBodyPool("Casing", {}, engine::Quaternion::identity), nullptr) << "no such ring";
}

// With one entry the step wraps straight back to index 0, so the second spawn gets the same body.
// It must then look newly spawned: on, at the new position and without its old speed.
TEST_F(Pools, ARingOfOneRestartsTheSameObjectEvenWhileInUse) {
    game::PoolRigidBodyObject& ring = Shells(1);
    engine::Rigidbody* first = manager->SpawnRigidBodyPool("Shell", {0, 5, 0}, engine::Quaternion::identity);
    ASSERT_NE(first, nullptr);
    // Gives the body a speed, so that the check for rest after the second spawn has something to
    // detect.
    first->SetVelocity({4, 0, 0});
    engine::Rigidbody* again = manager->SpawnRigidBodyPool("Shell", {2, 5, 0}, engine::Quaternion::identity);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(again->GetTransform().Position(), engine::Vector3(2, 5, 0));
    EXPECT_EQ(again->Velocity(), engine::Vector3::zero) << "a spawned body starts at rest";

    manager->DespawnObject("Shell", *again);
    EXPECT_FALSE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(again->GetTransform().Position(), engine::Vector3::zero);
    // A body that the ring does not hold is moved but stays on.
    engine::Rigidbody& stranger = world.CreateGameObject("Shell").AddComponent<engine::Rigidbody>();
    stranger.GetTransform().SetPosition({9, 9, 9});
    // The stranger shares the ring's name but is not in its list, so being a member, not having
    // the name, decides whether a body is switched off.
    manager->DespawnObject("Shell", stranger);
    EXPECT_TRUE(stranger.GetGameObject().ActiveSelf());
    EXPECT_EQ(stranger.GetTransform().Position(), engine::Vector3::zero);
    (void)ring;
}

// With a limit of 1 the second request gets null while the first object is out. Once that is
// returned, the next request gets the very same object.
TEST_F(Pools, AFreeListStopsAtItsLimitWithoutReuse) {
    Crates(1, false);
    engine::GameObject* first = manager->SpawnNetworkPool("Smoke", {1, 0, 1}, engine::Quaternion::identity);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Smoke");
    EXPECT_EQ(first->GetTransform().Parent(), nullptr) << "handed out outside the pooling root";
    EXPECT_EQ(manager->SpawnNetworkPool("Smoke", {}, engine::Quaternion::identity), nullptr);

    manager->DespawnObject(*first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), root);
    EXPECT_EQ(manager->SpawnNetworkPool("Smoke", {}, engine::Quaternion::identity), first) << "the returned one";
}

// With both objects out, the third request takes back the first one.
TEST_F(Pools, AtTheLimitReuseTakesTheOldestInUseAgainAndAgain) {
    Crates(2, true);
    engine::GameObject* a = manager->SpawnNetworkPool("Smoke", {}, engine::Quaternion::identity);
    engine::GameObject* b = manager->SpawnNetworkPool("Smoke", {}, engine::Quaternion::identity);
    ASSERT_NE(a, b);
    EXPECT_EQ(manager->SpawnNetworkPool("Smoke", {3, 0, 0}, engine::Quaternion::identity), a);
    // Reuse does not move an object to the end of the in-use order: a is still the oldest and is
    // taken again, while b is left alone.
    EXPECT_EQ(manager->SpawnNetworkPool("Smoke", {}, engine::Quaternion::identity), a);
    // The last spawn asked for the origin, so the x of 3 from the spawn before must be gone.
    EXPECT_EQ(a->GetTransform().Position(), engine::Vector3::zero);
}

// If the second return added a once more, the free list would hold it twice and the next two
// spawns would share one object. The limit of 2 leaves room for the second spawn to make a new
// one.
TEST_F(Pools, ASecondReturnOfTheSameObjectFreesItOnce) {
    game::PoolObject& pool = Crates(2, false);
    engine::GameObject* a = manager->SpawnNetworkPool("Smoke", {}, engine::Quaternion::identity);
    manager->DespawnObject(*a);
    manager->DespawnObject(*a);
    EXPECT_EQ(pool.NotInUse.size(), 1u);
    engine::GameObject* first = manager->SpawnNetworkPool("Smoke", {}, engine::Quaternion::identity);
    engine::GameObject* second = manager->SpawnNetworkPool("Smoke", {}, engine::Quaternion::identity);
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a) << "the same object is never handed out twice at once";
}

// The only pool is "Smoke", so nothing matches "Flare". The object is still switched off, but it
// is neither moved nor put under the pooling root.
TEST_F(Pools, AnObjectWhoseNameNoPoolCarriesIsSwitchedOffInPlace) {
    Crates(1, false);
    engine::GameObject& stray = world.CreateGameObject("Flare");
    stray.GetTransform().SetPosition({5, 0, 5});
    manager->DespawnObject(stray);
    EXPECT_FALSE(stray.ActiveSelf());
    EXPECT_EQ(stray.GetTransform().Position(), engine::Vector3(5, 0, 5));
    EXPECT_EQ(stray.GetTransform().Parent(), nullptr);
}

// Runs a 1 s timer on a free-list object next to a 2 s timer on a ring body, and looks between the
// two times and after both.
TEST_F(Pools, TimersReturnTheirObjectsAfterTheirTime) {
    Crates(1, false);
    auto& hub = world.CreateGameObject("Match").AddComponent<game::MatchReferences>();
    // The free-list timer is given only the hub, so the hub must know the manager for the object
    // to find its way back.
    hub.m_PoolManager = manager;
    engine::GameObject* smoke = manager->SpawnNetworkPool("Smoke", {}, engine::Quaternion::identity);
    ASSERT_NE(smoke, nullptr);
    auto& timer = smoke->AddComponent<game::CustomPoolAfter>();
    timer.seconds = 1;
    timer.m_MatchRef = &hub;
    // The timer was added to an object already switched on, before its fields were set. Switching
    // off and on enables it again with the time and the hub in place.
    smoke->SetActive(false);
    smoke->SetActive(true);

    game::PoolRigidBodyObject& ring = Shells(1);
    engine::Rigidbody* shell = ring.m_CurrentRigidBody.PoolList[0].Get();
    auto& pooler = shell->GetGameObject().AddComponent<game::RigidBodyPooler>();
    pooler.Seconds = 2;
    pooler.m_Rigid = shell;
    pooler.m_Pooler = manager;
    // Ring bodies start switched off, so this spawn is what enables the body with its pooler
    // already set up.
    manager->SpawnRigidBodyPool("Shell", {0, 3, 0}, engine::Quaternion::identity);

    // 45 steps of 1/30 s make 1.5 s: past the 1 s timer, short of the 2 s one.
    for (int i = 0; i < 45; ++i) {
        world.Step(1.0 / 30);
    }
    EXPECT_FALSE(smoke->ActiveSelf()) << "back after 1 s";
    EXPECT_TRUE(shell->GetGameObject().ActiveSelf()) << "still out at 1.5 s";
    // 20 more steps bring the total to 65/30, about 2.17 s, just past the second timer.
    for (int i = 0; i < 20; ++i) {
        world.Step(1.0 / 30);
    }
    EXPECT_FALSE(shell->GetGameObject().ActiveSelf());
    // The limit is 1 without reuse, so getting this object again proves that the timer returned it
    // to the free list and did not merely switch it off.
    EXPECT_EQ(manager->SpawnNetworkPool("Smoke", {}, engine::Quaternion::identity), smoke);
}

TEST_F(Pools, TheBridgeServesOnlyTheSettingsNetworkTemplates) {
    auto& bridge = world.CreateGameObject("Bridge").AddComponent<game::NetworkSmartPoolBridge>();

    // No idle player in the facility: a fresh copy of the settings asset's player template.
    engine::GameObject* fresh = bridge.Instantiate("MPlayer", {1, 0, 1}, engine::Quaternion::identity);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Name(), "MPlayer(Clone)");
    // The facility does not count this object as one of its own, so it is a plain copy.
    EXPECT_FALSE(world.Static<engine::ObjectPool>().IsSpawned(fresh));
    EXPECT_EQ(fresh->GetTransform().Position(), engine::Vector3(1, 0, 1));

    // With the facility holding idle players, they come from it and go back to it.
    engine::ObjectPool& pool = world.Static<engine::ObjectPool>();
    pool.Configure(nullptr, {engine::PoolItem{engine::TemplateRef{"MPlayer"}, 1, 0}});
    engine::GameObject* pooled = bridge.Instantiate("MPlayer", {2, 0, 2}, engine::Quaternion::identity);
    ASSERT_NE(pooled, nullptr);
    EXPECT_TRUE(pool.IsSpawned(pooled));
    // Destroy switches a pooled player off and makes it idle again, where the count below finds
    // it.
    bridge.Destroy(*pooled);
    EXPECT_FALSE(pooled->ActiveSelf());
    EXPECT_EQ(pool.IdleCount("MPlayer"), 1);

    // Any other template is refused, even one the world has.
    EXPECT_EQ(bridge.Instantiate("Crate", {}, engine::Quaternion::identity), nullptr);
    // A null result alone could also mean that the copy failed. The log line shows that the bridge
    // refused the template.
    EXPECT_TRUE(world.Log().Contains("Network instantiation of 'Crate' refused"));
}

}  // namespace
