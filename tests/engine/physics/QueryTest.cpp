/*
 * Casts rays and overlap volumes into small scenes and compares the reports with distances,
 * normals and orders worked out by hand. A test builds its colliders through the fixture, which
 * serves as the suite under two alias names, then calls the static Physics queries. Enabling,
 * disabling and destroying show in the next query, while a changed pose, scale or layer waits for
 * SyncTransforms or a fixed step. The table tests share one world, so they destroy their collider
 * before the next case is built.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using Raycast = PhysicsFixture;

TEST_F(Raycast, HitsEachShapeWhereTheRayEntersIt) {
    struct Case {
        const char* what;
        std::function<Collider&(Raycast&)> make;
        Vector3 origin, direction;
        // Measured in world units along the normalised direction, since the check of the hit point
        // rebuilds it as origin plus unit direction times this value.
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {"box",
         [](Raycast& t) -> Collider& {
             return t.Box("B", {0, 0, 10}, {2, 2, 2});
         },
         {0, 0, 0},
         {0, 0, 1},
         9,
         {0, 0, -1}},
        {"box turned 45 degrees",
         [](Raycast& t) -> Collider& {
             // The turn points an edge at the viewer, at z = 10 - sqrt(2). The origin is 0.3 to
             // the side so that the ray meets one face and not the edge, where two normals would
             // do. There the face lies 0.3 further back, which gives 10.3 - 1.4142 = 8.8858.
             return t.Box("B", {0, 0, 10}, {2, 2, 2}, Quaternion::Euler(0, 45, 0));
         },
         {0.3f, 0, 0},
         {0, 0, 1},
         10.3f - std::sqrt(2.f),
         {0.7071f, 0, -0.7071f}},
        {"box scaled by its object",
         [](Raycast& t) -> Collider& {
             auto& b = t.Box("B", {0, 0, 10}, {2, 2, 2});
             // The scale stretches the depth from 2 to 6, so the near face moves from z = 9 to z =
             // 10 - 3 = 7.
             b.GetTransform().SetLocalScale({1, 1, 3});
             Physics::SyncTransforms();  // a new scale counts from the next sync
             return b;
         },
         {0, 0, 0},
         {0, 0, 1},
         7,
         {0, 0, -1}},
        {"box from above",
         [](Raycast& t) -> Collider& {
             // The top face is at y = 0.5, and 5 - 0.5 = 4.5. The ray comes down at x = z = 1,
             // away from the centre but inside the 4 by 4 face.
             return t.Box("B", {0, 0, 0}, {4, 1, 4});
         },
         {1, 5, 1},
         {0, -1, 0},
         4.5f,
         {0, 1, 0}},
        {"sphere",
         [](Raycast& t) -> Collider& {
             return t.Sphere("S", {0, 0, 10}, 1.5f);
         },
         {0, 0, 0},
         {0, 0, 1},
         8.5f,
         {0, 0, -1}},
        {"sphere off centre",
         [](Raycast& t) -> Collider& {
             // Passing 1 above the centre of a sphere of radius 2, the ray enters sqrt(4 - 1)
             // before z = 10. The normal is the offset from the centre over the radius: (0, 1,
             // -1.732) / 2.
             return t.Sphere("S", {0, 0, 10}, 2);
         },
         {0, 1, 0},
         {0, 0, 1},
         10 - std::sqrt(3.f),
         {0, 0.5f, -0.8660f}},
        {"upright capsule, side",
         [](Raycast& t) -> Collider& {
             // With radius 0.5 and height 2 the straight part covers y = -0.5 to 0.5, so a ray at
             // y = 0.3 meets the side and gets a level normal.
             return t.Capsule("C", {10, 0, 0}, 0.5f, 2);
         },
         {0, 0.3f, 0},
         {1, 0, 0},
         9.5f,
         {-1, 0, 0}},
        {"upright capsule, round end",
         [](Raycast& t) -> Collider& {
             // The height of 2 includes the round ends: the top is at y = 1, not 1.5, hence 5 - 1
             // = 4.
             return t.Capsule("C", {0, 0, 0}, 0.5f, 2);
         },
         {0, 5, 0},
         {0, -1, 0},
         4,
         {0, 1, 0}},
        {"capsule along x, end",
         [](Raycast& t) -> Collider& {
             // The last argument picks the axis, 0 being x. Half the height of 4 reaches back from
             // x = 10 to x = 8.
             return t.Capsule("C", {10, 0, 0}, 0.5f, 4, 0);
         },
         {0, 0, 0},
         {1, 0, 0},
         8,
         {-1, 0, 0}},
        {"mesh ramp",
         [](Raycast& t) -> Collider& {
             // At z = 5 the slope is 2.5 high, hence 10 - 2.5 = 7.5. It climbs 1 for 2 along z, so
             // the normal leans towards -z.
             return t.Mesh("M", {0, 0, 0}, Ramp(10, 5, 4));
         },
         {0, 10, 5},
         {0, -1, 0},
         7.5f,
         Vector3(0, 10, -5).Normalized()},
        {"mesh turned and moved",
         [](Raycast& t) -> Collider& {
             return t.Mesh("M", {0, 0, 20}, BoxMesh({2, 2, 2}), Quaternion::Euler(0, 90, 0));
         },
         {0, 0, 0},
         {0, 0, 1},
         19,
         {0, 0, -1}},
        {"character controller",
         [](Raycast& t) -> Collider& {
             // No radius is set, so the expected 9.5 rests on the controller's default radius of
             // 0.5. The centre is raised to y = 1, where the ray runs.
             auto& cc = t.Object("P", {0, 0, 10}).AddComponent<CharacterController>();
             cc.SetCenter({0, 1, 0});
             return cc;
         },
         {0, 1, 0},
         {0, 0, 1},
         9.5f,
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collider& target = c.make(*this);
        RaycastHit hit;
        // ASSERT leaves the test on a miss, because the checks below read the hit and mean nothing
        // without one.
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.collider, &target);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_THAT(hit.normal, Near(c.normal, 1e-3f));
        EXPECT_THAT(hit.point, Near(c.origin + c.direction.Normalized() * c.distance, 1e-4f));
        // Cut to 0.01 before the expected entry, for example 8.99 for the plain box, the same ray
        // must miss.
        EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, c.distance - 0.01f)) << "the ray stops short";
        world.Destroy(&target.GetGameObject());  // outside a frame: gone at once
    }
}

// Each shape holds the world origin, where the ray starts, and the wall stands beyond it. Neither
// a hit at distance 0 nor the way out through the far side may count.
TEST_F(Raycast, NeverReportsAColliderItStartsInside) {
    struct Case {
        const char* what;
        std::function<Collider&(Raycast&)> make;
    };
    const Case cases[] = {
        {"box",
         [](Raycast& t) -> Collider& {
             return t.Box("Inside", {0, 0, 0}, {2, 2, 2});
         }},
        {"sphere",
         [](Raycast& t) -> Collider& {
             return t.Sphere("Inside", {0, 0, 0.5f}, 1);
         }},
        {"capsule",
         [](Raycast& t) -> Collider& {
             return t.Capsule("Inside", {0, 0.5f, 0}, 0.5f, 2);
         }},
        {"closed mesh",
         [](Raycast& t) -> Collider& {
             // The ray does cross the mesh's surface at z = 1 on its way out, but it meets that
             // face from behind.
             return t.Mesh("Inside", {0, 0, 0}, BoxMesh({2, 2, 2}));
         }},
    };
    BoxCollider& wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collider& inside = c.make(*this);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.collider, &wall) << "the ray goes on to what lies beyond";
        auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].collider, &wall);
        // From outside, the same collider is hit where the ray enters it.
        ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.collider, &inside);
        world.Destroy(&inside.GetGameObject());
    }
}

TEST_F(Raycast, MasksAndTriggerModesChooseWhatIsHit) {
    // Three boxes stand in line, nearest first, and differ in what filters them out: Near and Far
    // by their layers, Volume by being a trigger. The name that comes back thus tells which
    // filters applied.
    BoxCollider& near = Box("Near", {0, 0, 5}, {1, 1, 1});
    near.GetGameObject().SetLayer("Ignore Raycast");
    BoxCollider& volume = Box("Volume", {0, 0, 10}, {1, 1, 1});
    volume.SetIsTrigger(true);
    BoxCollider& far = Box("Far", {0, 0, 15}, {1, 1, 1});
    far.GetGameObject().SetLayer("Level");
    Physics::SyncTransforms();  // the layer set after joining counts from the sync

    // Gives the name of the nearest collider that passes the filters. UseGlobal defers to the
    // switch set by SetQueriesHitTriggers, which is on when the test begins.
    auto first = [](LayerMask mask, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) -> std::string {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, mask, q) ? hit.collider->Name() : "none";
    };
    EXPECT_EQ(first(Physics::DefaultRaycastLayers), "Volume") << "the default mask leaves out Ignore Raycast";
    EXPECT_EQ(first(Physics::AllLayers), "Near");
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore), "Far");
    EXPECT_EQ(first(LayerMask::GetMask({"Level"})), "Far");
    EXPECT_EQ(first(LayerMask::GetMask({"Water"})), "none");
    // With the global switch off the default mode passes through Volume, while the explicit
    // Collide below overrides it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(Physics::DefaultRaycastLayers), "Far");
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide), "Volume");
    // Far begins at z = 15 - 0.5 = 14.5, half a unit beyond the end of this ray.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 14.f, LayerMask::GetMask({"Level"}))) << "too short";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no hit";
}

TEST_F(Raycast, AllHitsComeOnceEachNearestFirst) {
    // Made out of order; two at the same distance keep their creation order.
    Box("C", {0, 0, 30}, {2, 2, 2});
    Mesh("A", {0, 0, 10}, BoxMesh({2, 2, 2}));  // entered and left: one hit
    Sphere("B", {0, 0, 20}, 1);
    Box("B2", {0, 0, 20}, {2, 2, 2});
    Box("Beside", {5, 0, 20}, {2, 2, 2});
    std::vector<std::string> names;
    std::vector<float> distances;
    for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100)) {
        names.push_back(h.collider->Name());
        distances.push_back(h.distance);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "B2", "C"}));
    // B and B2 tie at exactly 20 - 1 = 19, which lets creation order decide between them. The
    // comparison has no tolerance, so a sphere hit off by one rounding step would fail here.
    EXPECT_EQ(distances, (std::vector<float>{9, 19, 19, 29}));
    std::vector<RaycastHit> kept;
    // A length of 25 drops C, whose near face is at 29.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, kept, 25), 3);
    // The colliders all lie behind z = 40. The list still holds three hits from the call before,
    // so the query has to empty it and not merely add nothing.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 40}, {0, 0, 1}, kept), 0);
    EXPECT_TRUE(kept.empty());
}

TEST_F(Raycast, FollowsWhatJoinsLeavesAndMoves) {
    BoxCollider& box = Box("Box", {0, 0, 10}, {2, 2, 2});
    auto hits = [] { return Physics::Raycast({0, 0, 0}, {0, 0, 1}); };
    EXPECT_TRUE(hits());
    box.SetEnabled(false);
    EXPECT_FALSE(hits());
    box.SetEnabled(true);
    EXPECT_TRUE(hits());
    box.GetGameObject().SetActive(false);
    EXPECT_FALSE(hits());
    box.GetGameObject().SetActive(true);
    EXPECT_TRUE(hits());

    // A moved transform counts from the next fixed step (or an explicit sync).
    box.GetTransform().SetPosition({5, 0, 10});
    EXPECT_TRUE(hits());
    Steps(1);
    EXPECT_FALSE(hits());
    box.GetTransform().SetPosition({0, 0, 10});
    Physics::SyncTransforms();
    EXPECT_TRUE(hits());
    // A child collider moves with its parent.
    GameObject& parent = Object("Parent", {0, 0, 0});
    box.GetTransform().SetParent(&parent.GetTransform());
    // The parent stood at the origin, so this lifts the box to y = 10. The box's own transform is
    // not touched; the sync has to find the change through the parent.
    parent.GetTransform().SetPosition({0, 10, 0});
    Physics::SyncTransforms();
    EXPECT_FALSE(hits());
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, 0, 1}));

    // The child goes with its parent, and its collider leaves the queries without a further sync.
    world.Destroy(&parent);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 1}));
}

TEST_F(Raycast, AHitNamesTheObjectItsRootLayerAndTag) {
    GameObject& soldier = Object("Soldier", {0, 0, 10});
    GameObject& head = Object("Head", {0, 1.6f, 10}, Quaternion::identity, &soldier);
    head.SetLayer("HitBox");
    head.SetTag("BodyPart");
    // Layer and tag are set before this collider joins, so the ray sees them with no sync.
    auto& box = head.AddComponent<SphereCollider>();
    box.SetRadius(0.2f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.6f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(&hit.GetGameObject(), &head);
    EXPECT_EQ(&hit.Root(), &soldier.GetTransform());
    // A hit gives the layer as a number; 10 is the index behind the name HitBox.
    EXPECT_EQ(hit.Layer(), 10);
    EXPECT_EQ(hit.Tag(), "BodyPart");
    EXPECT_EQ(hit.AttachedRigidbody(), nullptr);
}

using Overlap = PhysicsFixture;

// The expected lists follow creation, not nearness: First, 2.5 away from the origin, comes before
// Last, which reaches to within 1.8 of it.
TEST_F(Overlap, SphereFindsTouchingCollidersInCreationOrder) {
    Box("First", {3, 0, 0}, {1, 1, 1});       // reaches to x = 2.5
    Sphere("Second", {-2.9f, 0, 0}, 0.5f);    // reaches to x = -2.4
    Box("Outside", {0, 0, 3.6f}, {1, 1, 1});  // starts at z = 3.1
    // Its underside at y = 1.5 is the point of the scene nearest to the origin, which is why the
    // sphere of radius 1.4 further down finds nothing.
    BoxCollider& volume = Box("Volume", {0, 2, 0}, {1, 1, 1});
    volume.SetIsTrigger(true);
    Mesh("Ground", {0, -2.5f, 0}, BoxMesh({10, 1, 10}));  // its top at y = -2
    Capsule("Last", {0, 0, -2.8f}, 0.5f, 2, 2);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        out.reserve(found.size());
        for (Collider* c : found) {
            out.push_back(c->Name());
        }
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3)),
              (std::vector<std::string>{"First", "Second", "Volume", "Ground", "Last"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"First", "Second", "Ground", "Last"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.4f)), (std::vector<std::string>{}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3, LayerMask::GetMask({"Level"}))), (std::vector<std::string>{}));

    // The two points are the centres of the round ends, so the capsule reaches from y = -1.9 - 0.3
    // = -2.2 to 1.8: into the ground, whose top is at -2, and into Volume from 1.5 up.
    EXPECT_EQ(names(Physics::OverlapCapsule({0, -1.9f, 0}, {0, 1.5f, 0}, 0.3f)),
              (std::vector<std::string>{"Volume", "Ground"}));
    EXPECT_EQ(names(Physics::OverlapCapsule({0, -1.9f, 0}, {0, 1.5f, 0}, 0.3f, Physics::AllLayers,
                                            QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Ground"}));
    // The ends reach x = 2.2 + 0.35 = 2.55 on both sides, just past First at 2.5 and Second at
    // -2.4.
    EXPECT_EQ(names(Physics::OverlapCapsule({-2.2f, 0, 0}, {2.2f, 0, 0}, 0.35f)),
              (std::vector<std::string>{"First", "Second"}))
        << "lying along x it reaches both sides";
    EXPECT_TRUE(Physics::CheckCapsule({-2.2f, 0, 0}, {2.2f, 0, 0}, 0.35f));
    // From y = -1.8 to 1.3 it fits between the ground at -2 and Volume at 1.5.
    EXPECT_FALSE(Physics::CheckCapsule({0, -1.5f, 0}, {0, 1, 0}, 0.3f));
}

}  // namespace
}  // namespace physicstest
