/*
 * Drives a capsule character against floors, edges, walls, slopes, steps, ceilings and another
 * character, and checks where it ends up and what it reports. A test builds its obstacles, makes
 * the character, sets a wanted speed and steps the world; in the fixed step a component turns that
 * speed and its own gravity into a Move call and keeps the flags and hits for the test to read.
 * The fixture remembers only the component of the character made last, so Make has to come before
 * Walk. Expected resting places include the skin width the controller keeps from surfaces.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"

namespace physicstest {
namespace {

// Moves its character as a game's movement would: a wanted horizontal speed, gravity in the air, a small push
// down on the ground, and a jump when asked.
class Walker : public Component {
public:
    // Wanted velocity in metres per second. Only x and z are read; height is driven by vertical
    // alone.
    Vector3 speed;
    float vertical = 0;
    bool jump = false;
    CollisionFlags last = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;

    void FixedUpdate() override {
        auto* cc = GetComponent<CharacterController>();
        float dt = Time::FixedDeltaTime();
        // IsGrounded tells of the state before this step's Move. On the ground the walker asks for
        // 2 m/s down, 0.04 m a step, which keeps it pressed to the floor. In the air it gains
        // about 0.196 m/s a step, so a fall over an edge starts from -2, not from rest.
        if (cc->IsGrounded()) {
            vertical = jump ? 5.f : -2.f;
        } else {
            vertical -= 9.81f * dt;
        }
        // A jump request lasts one step. If the walker is in the air at that step, the request is
        // dropped, not kept for the landing.
        jump = false;
        last = cc->Move(Vector3(speed.x * dt, vertical * dt, speed.z * dt));
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class Character : public PhysicsFixture {
public:
    Character() { Floor(); }
    // A standard character: 2 m tall, 0.5 m radius, its pivot at its feet.
    CharacterController& Make(Vector3 feet) {
        GameObject& go = Object("Player", feet);
        auto& cc = go.AddComponent<CharacterController>();
        // Half of the 2 m height, so the capsule's bottom is level with the pivot and positions
        // can be read as feet.
        cc.SetCenter({0, 1, 0});
        // The game object owns the walker. After a test destroys that object the pointer must not
        // be used until the next Make replaces it.
        walker = &go.AddComponent<Walker>();
        return cc;
    }
    Vector3 Feet(const CharacterController& cc) { return cc.GetTransform().Position(); }
    void Walk(Vector3 speed, float seconds) {
        // The speed stays set after Walk returns, so later Steps go on walking. Walk with a zero
        // speed is how a test makes the character stand.
        walker->speed = speed;
        // Rounding guards against a quotient that falls just below a whole number, where a plain
        // cast would lose a step: 0.4 s is 20 steps.
        Steps(static_cast<int>(std::lround(seconds / 0.02f)));
    }
    Walker* walker = nullptr;
};

TEST_F(Character, LandsStandsAndWalksOffEdges) {
    auto& cc = Make({0, 2, 0});
    EXPECT_FALSE(cc.IsGrounded());
    // Falling 2 m takes about 0.64 s, so one second leaves time to land and come to rest.
    Steps(50);
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_EQ(cc.Flags(), CollisionFlags::Below);
    EXPECT_NEAR(Feet(cc).y, cc.SkinWidth(), 0.01f) << "it keeps its skin from the floor";
    EXPECT_NEAR(cc.Velocity().Magnitude(), 0.f, 1e-3f);

    Box("Platform", {5, 0.5f, 0}, {4, 1, 4});  // top at y = 1, from x = 3 to 7
    cc.GetTransform().SetPosition({5, 1.2f, 0});
    Walk({}, 0.5f);
    EXPECT_NEAR(Feet(cc).y, 1.f + cc.SkinWidth(), 0.01f);
    // 20 steps of 0.08 m take it from x = 5 to 6.6, still short of the edge at 7.
    Walk({4, 0, 0}, 0.4f);
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(cc.Velocity().x, 4.f, 0.01f) << "velocity is what the move did";
    // Another 1.2 m brings the pivot to about 7.8. That is more than the 0.5 m radius past the
    // edge, so the round bottom has nothing left to rest on.
    Walk({4, 0, 0}, 0.3f);
    EXPECT_FALSE(cc.IsGrounded()) << "over the edge";
    EXPECT_LT(cc.Velocity().y, 0.f);
    Walk({}, 1.f);
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(Feet(cc).y, cc.SkinWidth(), 0.01f);
    EXPECT_GT(Feet(cc).x, 7.4f);
}

TEST_F(Character, SlidesAlongWallsAndHearsOfThem) {
    auto& cc = Make({0, 0.1f, 0});
    BoxCollider& wall = Box("Wall", {2.1f, 1.5f, 0}, {0.2f, 3, 20});  // its face at x = 2
    Steps(5);
    walker->hits.clear();
    Walk({3, 0, 3}, 1.f);
    Vector3 feet = Feet(cc);
    EXPECT_NEAR(feet.x, 2.f - cc.Radius() - cc.SkinWidth(), 0.02f) << "stopped by the wall";
    EXPECT_NEAR(feet.z, 3.f, 0.05f) << "and slid along it";
    EXPECT_TRUE(Any(walker->last, CollisionFlags::Sides));
    EXPECT_TRUE(Any(walker->last, CollisionFlags::Below));
    EXPECT_NEAR(cc.Velocity().x, 0.f, 0.01f);
    bool wallHeard = false;
    for (const ControllerColliderHit& hit : walker->hits) {
        // The floor is reported as well while walking, so hits are filtered by collider before the
        // normal and point are checked.
        if (hit.collider == &wall) {
            wallHeard = true;
            EXPECT_THAT(hit.normal, Near(Vector3(-1, 0, 0), 1e-3f));
            EXPECT_EQ(hit.controller, &cc);
            EXPECT_NEAR(hit.point.x, 2.f, 1e-3f);
        }
    }
    EXPECT_TRUE(wallHeard);
}

TEST_F(Character, ClimbsSlopesUpToItsLimitOnly) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{20, true}, {40, true}, {50, false}, {65, false}}) {
        SCOPED_TRACE(c.degrees);
        // The ramp is 6 m long, so its rise is 6 * tan(angle): about 5.03 m at 40 degrees.
        float rise = 6 * std::tan(c.degrees * Mathf::Deg2Rad);
        MeshCollider& ramp = Mesh("Ramp", {0, 0, 0}, Ramp(6, rise, 6));  // rises along +z from z = 0
        auto& cc = Make({0, 0.1f, -2});
        Steps(5);
        Walk({0, 0, 3}, 1.5f);  // far enough to be 2.5 m up the ramp
        Vector3 feet = Feet(cc);
        if (c.climbs) {
            EXPECT_GT(feet.z, 2.f);
            // The round bottom touches the slope ahead of and below the pivot.
            float above = (cc.Radius() + cc.SkinWidth()) / std::cos(c.degrees * Mathf::Deg2Rad) - cc.Radius();
            // The centre of the round bottom is radius plus skin from the slope, measured at right
            // angles. Dividing by the cosine makes that a height, and taking off the radius goes
            // down to the pivot. At 40 degrees a radius of 0.5 gives 0.5 / 0.766 - 0.5 = 0.15,
            // plus the skin's share.
            EXPECT_NEAR(feet.y, feet.z * std::tan(c.degrees * Mathf::Deg2Rad) + above, 0.03f) << "on the slope";
            EXPECT_TRUE(cc.IsGrounded());
        } else {
            EXPECT_LT(feet.z, 0.5f) << "held at the foot of the slope";
            EXPECT_LT(feet.y, cc.StepOffset()) << "not even one step up it";
        }
        // The next angle is built in the same place, so the old ramp and character have to go
        // first.
        world.Destroy(&ramp.GetGameObject());
        world.Destroy(&cc.GetGameObject());
    }
}

TEST_F(Character, StepsUpOnlyAsHighAsItsStepOffset) {
    for (float height : {0.15f, 0.28f, 0.35f, 0.6f}) {
        SCOPED_TRACE(height);
        // A centre at half the height puts the underside on the floor and the top at exactly the
        // height under test.
        BoxCollider& step = Box("Step", {0, height * 0.5f, 3}, {6, height, 4});  // from z = 1 to 5
        auto& cc = Make({0, 0.1f, 0});
        Steps(5);
        Walk({0, 0, 3}, 1.f);
        Vector3 feet = Feet(cc);
        if (height < cc.StepOffset()) {
            EXPECT_GT(feet.z, 2.f);
            EXPECT_NEAR(feet.y, height + cc.SkinWidth(), 0.02f) << "standing on the step";
        } else {
            // Its round bottom may come a little nearer above a low step.
            EXPECT_LE(feet.z, 1.f - cc.Radius()) << "stopped at its face";
            EXPECT_GE(feet.z, 1.f - cc.Radius() - cc.SkinWidth() - 0.02f);
            EXPECT_NEAR(feet.y, cc.SkinWidth(), 0.02f);
            EXPECT_TRUE(Any(walker->last, CollisionFlags::Sides));
        }
        world.Destroy(&step.GetGameObject());
        world.Destroy(&cc.GetGameObject());
    }
}

TEST_F(Character, AJumpStopsAtTheCeiling) {
    auto& cc = Make({0, 0.1f, 0});
    Box("Ceiling", {0, 3.0f, 0}, {4, 0.2f, 4});  // underside at 2.9
    Steps(5);
    // Only a grounded walker acts on this, which is why the character is given steps to come down
    // first.
    walker->jump = true;
    bool above = false;
    float highest = 0;
    // One step at a time, because last holds just the latest Move and the touch of the ceiling
    // would be overwritten. Without a ceiling, 5 m/s would carry it about 1.27 m up, well over the
    // 0.9 m of room.
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        above = above || Any(walker->last, CollisionFlags::Above);
        highest = std::fmax(highest, Feet(cc).y);
    }
    EXPECT_TRUE(above);
    EXPECT_NEAR(highest, 2.9f - 2.f - cc.SkinWidth(), 0.02f) << "its head stays a skin below";
}

TEST_F(Character, HeightCentreAndEnabledChangeAtRunTime) {
    auto& cc = Make({0, 0.1f, 0});
    Box("Beam", {0, 1.75f, 2}, {6, 0.5f, 0.5f});  // underside at 1.5
    Steps(5);
    Walk({0, 0, 2}, 1.f);
    EXPECT_LT(Feet(cc).z, 1.4f) << "standing, it does not fit under";
    cc.SetHeight(1.2f);
    // Height and centre change together. With the centre left at 1, a 1.2 m capsule would begin
    // 0.4 m above the feet.
    cc.SetCenter({0, 0.6f, 0});
    Walk({0, 0, 2}, 1.5f);
    EXPECT_GT(Feet(cc).z, 2.5f) << "crouched, it passes";
    EXPECT_NEAR(Feet(cc).y, cc.SkinWidth(), 0.02f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Feet(cc) + Vector3(0, 0.6f, -5), Vector3::forward, hit));
    EXPECT_EQ(hit.collider, &cc) << "rays meet the capsule";
    cc.SetEnabled(false);
    Vector3 before = Feet(cc);
    EXPECT_EQ(cc.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_THAT(Feet(cc), Near(before, 1e-6f)) << "a disabled controller does not move";
    // The same ray as before, at 0.6 m above the feet and so under the beam at 1.5 m. The
    // controller was what it met, so a miss shows that disabling took the capsule out of queries.
    EXPECT_FALSE(Physics::Raycast(Feet(cc) + Vector3(0, 0.6f, -5), Vector3::forward, 10.f));
}

TEST_F(Character, GetsOutOfWhatMovedIntoItAndMeetsOtherCharacters) {
    auto& cc = Make({0, 0.1f, 0});
    // A layer of its own keeps the character out of the Default mask used below; otherwise the
    // overlap check would find the character itself.
    cc.GetGameObject().SetLayer("LocalPlayer");
    Steps(5);
    BoxCollider& crate = Box("Crate", {0.6f, 1, 0}, {1, 2, 1});  // 0.4 m into the capsule
    // The wanted speed is zero, but the walker still calls Move in this step, and that is enough
    // to bring it out of the crate.
    Steps(1);
    Vector3 middle = cc.Pose().position;
    EXPECT_FALSE(Physics::CheckCapsule(middle + Vector3(0, -0.5f, 0), middle + Vector3(0, 0.5f, 0), cc.Radius() - 0.01f,
                                       LayerMask::GetMask({"Default"})))
        << "pushed out";
    // The crate's near face is at x = 0.1, so a capsule of radius 0.5 beside it has its pivot at
    // -0.4 or less.
    EXPECT_LT(Feet(cc).x, 0.1f - cc.Radius() + 0.01f);
    world.Destroy(&crate.GetGameObject());

    GameObject& other = Object("Other", {3, 0.1f, 0});
    other.AddComponent<CharacterController>().SetCenter({0, 1, 0});
    Steps(5);
    Walk({3, 0, 0}, 1.f);
    // Two radii of 0.5 and one skin separate the pivots. From about -0.4 the 3 m walk would
    // otherwise reach 2.6.
    EXPECT_NEAR(Feet(cc).x, 3.f - 1.f - cc.SkinWidth(), 0.02f) << "two capsules do not pass through each other";
}

}  // namespace
}  // namespace physicstest
