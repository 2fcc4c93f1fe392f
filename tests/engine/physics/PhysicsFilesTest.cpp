/*
 * Loads scenes, meshes and templates from a directory written afresh for each test, and checks
 * that their colliders enter the physics where objects are made and leave it when the objects go.
 * The fixture writes the files, builds a world on that directory and makes it current, in that
 * order. Tests then load a scene by name and probe it mostly with downward rays, whose hit tells
 * which object stands at a place. Problems with a mesh are looked for in the world's log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PhysicsFixture.h"
#include "TempDir.h"
#include "engine/files/Instantiate.h"
#include "engine/files/SceneSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"

namespace physicstest {
namespace {

// A ramp 2 m wide and 2 m long that rises to 1 m, so its surface is at y = z / 2 from its origin.
const char* kWedge = R"({"vertices": [[-1, 0, 0], [1, 0, 0], [-1, 1, 2], [1, 1, 2], [-1, 0, 2], [1, 0, 2]],
  "triangles": [0, 2, 1, 1, 2, 3, 4, 5, 2, 5, 3, 2, 0, 4, 2, 1, 3, 5, 0, 1, 4, 1, 5, 4]})";

const char* kCrate = R"({"name": "Crate", "layer": "Level",
  "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1], "friction": 0.8}},
                 {"type": "Rigidbody", "fields": {"mass": 20, "angularDrag": 0.1}}]})";

// The ground's top is at y = 0: its centre is at -0.5 and it is 1 m thick. Zone is a trigger of
// radius 3 round the origin, so the crate made at y = 3 falls through it to the ground.
const char* kYard = R"({"objects": [
  {"name": "Ground", "layer": "Level", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
  {"name": "Ramp", "layer": "Level", "position": [5, 0, 0],
   "components": [{"type": "MeshCollider", "fields": {"sharedMesh": "meshes/Wedge"}}]},
  {"name": "Zone", "layer": "Ignore Raycast",
   "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 3}}]},
  {"template": "Crate", "position": [0, 3, 0]}
]})";

class PhysicsFiles : public testing::Test {
public:
    // It returns a value only so that it can initialise a member, which runs it between the making
    // of the directory and of the world.
    static bool Write(const enginetest::TempDir& dir) {
        // The path is relative, so the tests must run from the directory that holds assets.
        std::ifstream settings("assets/ProjectSettings.json");
        dir.Write("ProjectSettings.json", std::string(std::istreambuf_iterator<char>(settings), {}));
        dir.Write("meshes/Wedge.json", kWedge);
        dir.Write("meshes/Broken.json", R"({"vertices": [[0, 0, 0]], "triangles": [0, 1, 2]})");
        dir.Write("templates/Crate.json", kCrate);
        dir.Write("scenes/Yard.json", kYard);
        dir.Write("scenes/Empty.json", R"({"objects": []})");
        dir.Write("scenes/Bad.json", R"({"objects": [{"name": "Odd", "components": [
            {"type": "MeshCollider", "fields": {"sharedMesh": "meshes/Broken"}}]}]})");
        return true;
    }
    // Members are built in the order written and destroyed in reverse: the scope ends first, then
    // the world, and the directory outlives both.
    enginetest::TempDir dir;
    bool written = Write(dir);  // before the world reads the project settings
    World world{enginetest::QuietWorld("files", dir.Path())};
    World::Scope scope{world};
};

TEST_F(PhysicsFiles, AMapsCollidersComeFromItsFileAndGoWithIt) {
    ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Yard")) << world.Log().Lines().back().text;
    RaycastHit hit;
    // The ramp stands at x = 5, so the ray meets it at z = 1, where the surface is 1 / 2 = 0.5
    // high.
    ASSERT_TRUE(Physics::Raycast({5, 5, 1}, Vector3::down, hit));
    EXPECT_EQ(hit.collider->Name(), "Ramp");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f) << "half way up the wedge";
    EXPECT_EQ(hit.Layer(), LayerMask::NameToLayer("Level"));

    GameObject* crate = world.Find("Crate");
    ASSERT_NE(crate, nullptr);
    auto* body = crate->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->Mass(), 20.f);
    EXPECT_FLOAT_EQ(crate->GetComponent<BoxCollider>()->Friction(), 0.8f);
    // 100 steps make two seconds. The crate's centre drops 2.5 m, about 0.7 s of free fall, and
    // the rest is time to settle with its centre half its size above the ground.
    for (int i = 0; i < 100; ++i) {
        world.Step(0.02);
    }
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f) << "fell onto the ground";
    // The crate now lies inside Zone, whose top is at y = 3. Leaving triggers out makes sure the
    // ray reports the crate and not the sphere around it.
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down, hit, 20.f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->Name(), "Crate");

    ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Empty"));
    EXPECT_FALSE(Physics::Raycast({5, 5, 1}, Vector3::down));
    EXPECT_TRUE(PhysicsWorld::Of(world).Colliders().empty());
}

TEST_F(PhysicsFiles, AMeshThatCannotBeUsedIsReportedAndLeftOut) {
    // An unusable mesh does not fail the load. The object's collider is left out, and the log is
    // where the reason shows.
    ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Bad"));
    EXPECT_TRUE(
        world.Log().Contains("MeshCollider on 'Odd': the mesh 'meshes/Broken' cannot be used: the triangle index 1 is "
                             "outside the 1 vertices"));
    EXPECT_TRUE(world.Log().Contains("MeshCollider on 'Odd' is left out of the physics: it has no mesh"));
    EXPECT_TRUE(PhysicsWorld::Of(world).Colliders().empty());
}

TEST_F(PhysicsFiles, CopiesAndTemplatesJoinWhereTheyAreMade) {
    ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Yard")) << world.Log().Lines().back().text;
    GameObject* made = Instantiate(TemplateRef{"Crate"}, Vector3(10, 0.5f, 10), Quaternion::identity);
    ASSERT_NE(made, nullptr);
    GameObject* copy = Instantiate(*made, Vector3(-10, 0.5f, -10), Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    RaycastHit hit;
    // The world is not stepped after the copies are made, so queries must see them at once. The
    // ground reaches 20 m from the origin and lies under both places, so the check is on which
    // object was hit, not just on a hit.
    ASSERT_TRUE(Physics::Raycast({10, 5, 10}, Vector3::down, hit));
    EXPECT_EQ(&hit.GetGameObject(), made);
    ASSERT_TRUE(Physics::Raycast({-10, 5, -10}, Vector3::down, hit));
    EXPECT_EQ(&hit.GetGameObject(), copy);
    EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody>()->Mass(), 20.f);
}

TEST_F(PhysicsFiles, PooledObjectsLeaveWhenDespawnedAndJoinWhereTheyAreSpawned) {
    ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Yard")) << world.Log().Lines().back().text;
    GameObject& idle = world.CreateGameObject("Pool");
    auto& pool = world.Static<ObjectPool>();
    pool.Configure(&idle.GetTransform(), {PoolItem{TemplateRef{"Crate"}, 1, 1}});
    auto crateAt = [](Vector3 where) {
        RaycastHit hit;
        // The ray starts 5 m above the place and is 5.2 m long. For y = 0.5 it ends at 0.3, below
        // the crate's top at 1 and above the ground at 0, so it meets the crate or nothing.
        return Physics::Raycast(where + Vector3(0, 5, 0), Vector3::down, hit, 5.2f) &&
               hit.GetGameObject().Name() == "Crate";
    };
    GameObject* crate = pool.Spawn("Crate", {10, 0.5f, 10}, Quaternion::identity);
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crateAt({10, 0.5f, 10}));
    pool.Despawn(crate);
    EXPECT_FALSE(crateAt({10, 0.5f, 10}));
    GameObject* again = pool.Spawn("Crate", {-10, 0.5f, -10}, Quaternion::identity);
    EXPECT_EQ(again, crate) << "the same object, reused";
    EXPECT_TRUE(crateAt({-10, 0.5f, -10}));
    // Reuse moves the one object, so its collider must be gone from the first place as well as
    // present at the second.
    EXPECT_FALSE(crateAt({10, 0.5f, 10}));
}

}  // namespace
}  // namespace physicstest
