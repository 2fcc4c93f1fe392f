/*
 * Runs the object pool against real files: a template and a scene are written to a temporary
 * directory, and the world finds them by name. The pool is set up by loading the scene or by a
 * direct Configure call before the first spawn. Spawned and returned objects are then checked for
 * parent, position, active state and identity.
 */
#include <gtest/gtest.h>

#include "FileComponents.h"
#include "TempDir.h"
#include "engine/files/SceneSystem.h"
#include "engine/pool/ObjectPool.h"

using namespace engine;
using namespace enginetest;

namespace {

// Counts its enables, so that a spawn can be seen to restart enable-time behaviour.
struct PoolFixture : testing::Test {
    PoolFixture() {
        dir.Write("templates/Blast.json", R"({"name": "Blast", "components": [{"type": "test.Everything"}]})");
        dir.Write("scenes/Map.json", R"({"objects": [
            {"name": "Pools", "components": [{"type": "ObjectPool", "fields": {"Items": [
                {"Template": "Blast", "Preload": 2, "Limit": 3}]}}]},
            {"name": "Holder"}]})");
    }
    // Declared before the world, so it is built first and removed last, after the world that reads
    // from it.
    TempDir dir;
    World world{QuietWorld("world", dir.Path())};
    ObjectPool& pool = world.Static<ObjectPool>();
};

TEST_F(PoolFixture, SceneDataPreloadsAndSpawnPlacesAndRestartsObjects) {
    ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Map"));
    EXPECT_EQ(pool.MadeCount("Blast"), 2);
    EXPECT_EQ(pool.IdleCount("Blast"), 2);
    Transform* pools = &world.Find("Pools")->GetTransform();
    Transform* holder = &world.Find("Holder")->GetTransform();
    // Lifts the holder off the origin, so that the spawn at (0, 0, 0) under it shows which space
    // the position is in: world space gives y 0, the parent's space would give 10.
    holder->SetPosition({0, 10, 0});

    GameObject* a = pool.Spawn("Blast", {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr) << "outside the facility's own parent";
    EXPECT_TRUE(a->GetTransform().Position() == Vector3(1, 2, 3));
    EXPECT_TRUE(pool.IsSpawned(a));
    GameObject* b = pool.Spawn("Blast", {0, 0, 0}, Quaternion::identity, holder);
    EXPECT_EQ(b->GetTransform().Parent(), holder);
    EXPECT_TRUE(b->GetTransform().Position() == Vector3(0, 0, 0));
    // Two were preloaded and both are out, so this one is new and brings the count to the limit of
    // 3.
    GameObject* c = pool.Spawn("Blast", {0, 0, 0}, Quaternion::identity);
    EXPECT_NE(c, nullptr) << "made lazily up to the limit";
    EXPECT_EQ(pool.Spawn("Blast", {0, 0, 0}, Quaternion::identity), nullptr) << "at the limit";
    EXPECT_EQ(pool.Spawn("Nothing", {0, 0, 0}, Quaternion::identity), nullptr);

    pool.Despawn(b);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->GetTransform().Parent(), pools) << "back under the facility, not keeping its parent";
    EXPECT_FALSE(pool.IsSpawned(b));
    TraceOf(world).lines.clear();
    EXPECT_EQ(pool.Spawn("Blast", {5, 0, 0}, Quaternion::identity), b) << "the returned object is reused";
    EXPECT_TRUE(TraceOf(world).lines.empty()) << "already awake; only enabled again";
    EXPECT_EQ(b->Name(), "Blast");
}

TEST_F(PoolFixture, ForeignObjectsAreDestroyedAndDeadObjectsForgotten) {
    pool.Configure(nullptr, {PoolItem{TemplateRef{"Blast"}, 1, 0}});
    GameObject& stranger = world.CreateGameObject("Stranger");
    Ref<GameObject> handle = &stranger;
    // The pool did not make this object, so it destroys it instead of keeping it; the handle is
    // empty at once, without a Step.
    pool.Despawn(&stranger);
    EXPECT_FALSE(handle);
    pool.Despawn(nullptr);

    GameObject* a = pool.Spawn("Blast", {}, Quaternion::identity);
    ASSERT_NE(a, nullptr);
    // Destroyed without telling the pool: its count must still drop, and the next Spawn must not
    // hand out the dead object.
    world.Destroy(a);
    EXPECT_EQ(pool.MadeCount("Blast"), 0);
    EXPECT_NE(pool.Spawn("Blast", {}, Quaternion::identity), nullptr);
}

TEST_F(PoolFixture, AMissingTemplateGivesNothingAndDoesNotRaise) {
    pool.Configure(nullptr, {PoolItem{TemplateRef{"Ghost"}, 2, 0}});
    // Has answers from the configuration, not from whether the template can be loaded.
    EXPECT_TRUE(pool.Has("Ghost"));
    EXPECT_EQ(pool.Spawn("Ghost", {}, Quaternion::identity), nullptr);
    EXPECT_TRUE(world.Log().Contains("no template named 'Ghost'"));
}

}  // namespace
