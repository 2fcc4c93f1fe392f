/*
 * Steps small scenes at 0.02 s and checks how bodies move, collide and fall asleep against values
 * worked out by hand. Impulses and velocity changes show in the velocity at once, while continuous
 * forces, moved transforms and MovePosition take effect in the next step, so the order of calls
 * and Steps matters. Contacts are observed through components on the objects: FirstImpact keeps
 * the first one, and ContactLog writes to the world's trace. The determinism test builds two
 * worlds of its own and compares the results bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using Body = PhysicsFixture;

// Keeps the first contact its object was told of.
class FirstImpact : public Component {
public:
    bool seen = false;
    Collision impact;
    // Copies the contact during the callback so that the test can look at the first bounce many
    // steps later; the flag keeps later bounces from overwriting it.
    void OnCollisionEnter(const Collision& c) override {
        if (!seen) {
            impact = c;
        }
        seen = true;
    }
};

TEST_F(Body, AGrenadeBouncesRollsAndComesToRest) {
    // Both sides get a recorder, since the end of the test compares two views of one impact: each
    // names the other collider, and the normals are opposite.
    Floor().GetGameObject().AddComponent<FirstImpact>();
    SphereCollider& shell = Sphere("Grenade", {0, 1.5f, 0}, 0.05f);
    shell.SetBounciness(0.6f);
    auto& body = shell.GetGameObject().AddComponent<Rigidbody>();
    body.SetMass(0.4f);
    body.SetAngularDrag(0.2f);
    auto& impact = shell.GetGameObject().AddComponent<FirstImpact>();
    body.SetVelocity({4, 3, 0});

    float lowest = 10, bounceTop = 0;
    bool fell = false, bounced = false, rested = false;
    // At 50 steps to the second this allows 15 s, and the loop ends early once the body sleeps.
    for (int step = 0; step < 15 * 50 && !rested; ++step) {
        Steps(1);
        Vector3 v = body.Velocity();
        float y = shell.GetTransform().Position().y;
        lowest = std::fmin(lowest, y);
        // The throw itself starts with v.y = 3, which would pass for a bounce. Asking for a real
        // fall first keeps the next condition from firing on the way up.
        if (v.y < -1) {
            fell = true;
        }
        if (fell && v.y > 0.5f) {
            bounced = true;
        }
        if (bounced) {
            bounceTop = std::fmax(bounceTop, y);
        }
        rested = body.IsSleeping();
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(bounceTop, 0.1f);
    EXPECT_LT(bounceTop, 1.5f) << "each bounce loses height";
    ASSERT_TRUE(rested) << "asleep within 15 s";
    Vector3 end = shell.GetTransform().Position();
    EXPECT_NEAR(end.y, 0.05f, 0.01f) << "on the floor";
    EXPECT_GT(end.x, 2.f) << "thrown forward";
    // The centre of a shell of radius 0.05 is at y = 0.05 when it touches the floor, so this lets
    // the contact sink in by up to 0.02.
    EXPECT_GT(lowest, 0.03f) << "never through the floor";
    EXPECT_LT(body.Velocity().Magnitude(), 1e-3f);

    ASSERT_TRUE(impact.seen);
    EXPECT_EQ(impact.impact.collider->Name(), "Floor");
    ASSERT_GE(impact.impact.ContactCount(), 1);
    EXPECT_THAT(impact.impact.GetContact(0).normal, Near(Vector3::up, 1e-3f)) << "towards the grenade";
    EXPECT_NEAR(impact.impact.GetContact(0).point.y, 0.f, 0.02f);
    // The relative velocity is the other side's minus one's own, so a falling grenade and a still
    // floor give a positive y. The throw peaks near 1.5 + 9 / 19.62 = 1.96, and a fall from there
    // reaches about 6 m/s, well above the limit.
    EXPECT_GT(impact.impact.relativeVelocity.y, 3.f) << "seen from the falling grenade, the floor comes up";
    auto& floorSide = *world.Find("Floor")->GetComponent<FirstImpact>();
    ASSERT_TRUE(floorSide.seen);
    EXPECT_EQ(floorSide.impact.collider, &shell);
    EXPECT_THAT(floorSide.impact.GetContact(0).normal, Near(Vector3::down, 1e-3f));
}

TEST_F(Body, ForcesImpulsesAndTorquesAct) {
    SphereCollider& ball = Sphere("Ball", {0, 10, 0}, 0.5f);
    auto& body = ball.GetGameObject().AddComponent<Rigidbody>();
    body.SetMass(2);
    body.SetUseGravity(false);
    // With gravity and angular drag off, the velocities below come from the calls alone.
    body.SetAngularDrag(0);
    // An impulse is divided by the mass: 2 / 2 kg = 1.
    body.AddForce({2, 0, 0}, ForceMode::Impulse);
    EXPECT_THAT(body.Velocity(), Near(Vector3(1, 0, 0), 1e-5f)) << "an impulse acts at once";
    // VelocityChange skips the mass, so 3 arrives whole and adds to the velocity already there.
    body.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_THAT(body.Velocity(), Near(Vector3(1, 0, 3), 1e-5f));
    body.SetVelocity(Vector3::zero);
    body.AddForce({100, 0, 0});  // 2 kg: 50 m/s² for one 0.02 s step
    // Acceleration skips the mass too: 10 m/s² for 0.02 s gives 0.2.
    body.AddForce({0, 10, 0}, ForceMode::Acceleration);
    Steps(1);
    EXPECT_THAT(body.Velocity(), Near(Vector3(1, 0.2f, 0), 1e-4f));
    Steps(1);
    EXPECT_THAT(body.Velocity(), Near(Vector3(1, 0.2f, 0), 1e-4f)) << "forces last one step";

    // Relative forces and torques turn with the body.
    body.SetVelocity(Vector3::zero);
    ball.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The step hands the turned transform to the body, whose rotation the relative calls below
    // apply to their vectors.
    Steps(1);
    body.AddRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
    EXPECT_THAT(body.Velocity(), Near(Vector3(4, 0, 0), 1e-4f)) << "forward is +x after a quarter turn";
    body.AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_THAT(body.AngularVelocity(), Near(Vector3(0, 0, -1), 1e-4f)) << "the body's right is world -z";
    body.SetAngularVelocity(Vector3::zero);
    // How fast it spins depends on the sphere's inertia, so just the direction is checked.
    body.AddTorque({0, 2, 0}, ForceMode::Impulse);
    EXPECT_GT(body.AngularVelocity().y, 0.f);
}

TEST_F(Body, KinematicBodiesIgnoreGravityAndPushDynamicOnes) {
    Floor();
    BoxCollider& crate = Box("Crate", {2, 0.5f, 0}, {1, 1, 1});
    crate.GetGameObject().AddComponent<Rigidbody>();
    BoxCollider& pusher = Box("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    auto& pusherBody = pusher.GetGameObject().AddComponent<Rigidbody>();
    pusherBody.SetIsKinematic(true);
    // Half a second of gravity would drop a free body by about 1.2 m. The crate is checked as
    // well, to show that it does not drift before it is touched.
    Steps(25);
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-6f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 2.f, 1e-3f);
    for (int i = 1; i <= 50; ++i) {
        // Moves of 0.04 m in 0.02 s make 2 m/s, the speed that the last check reads back although
        // nothing set it directly. The targets end at 50 * 0.04 = 2 m.
        pusherBody.MovePosition({i * 0.04f, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 2.f, 1e-5f) << "MovePosition arrives";
    // The pusher's front face ends at x = 2.5 and the crate's centre is half a unit behind its own
    // face, so bare contact puts it at 3; 2.9 leaves room for a little overlap.
    EXPECT_GT(crate.GetTransform().Position().x, 2.9f) << "pushed ahead";
    EXPECT_NEAR(pusherBody.Velocity().Magnitude(), 2.f, 1e-3f);
}

TEST_F(Body, ContactsBeginGoOnAndEndForBothObjects) {
    Box("Crate", {0, 0.5f, 0}, {1, 1, 1}).GetGameObject().AddComponent<ContactLog>();
    Floor();
    SphereCollider& ball = Sphere("Ball", {0, 1.5f, 0}, 0.25f);
    ball.GetGameObject().AddComponent<Rigidbody>();
    ball.GetGameObject().AddComponent<ContactLog>();
    // The ball has 0.25 m to fall, which takes about 0.23 s or 12 steps; the rest of the second is
    // left for touch messages.
    Steps(50);
    // A reference to the trace itself, so clear() below empties what the log components write to.
    auto& lines = enginetest::TraceOf(world).lines;
    auto with = [&](const std::string& part) { return enginetest::TraceOf(world).With(part); };
    ASSERT_FALSE(lines.empty());
    // An entry names the other side as object, tag and root object.
    EXPECT_EQ(lines[0], "Crate: hit Ball/Untagged/Ball");
    EXPECT_EQ(lines[1], "Ball: hit Crate/Untagged/Crate");
    EXPECT_GT(with("touch").size(), 20u);
    // The crate stands on the floor and does keep a log, so this also shows that two static
    // colliders do not report each other.
    EXPECT_TRUE(with("Floor").empty()) << "the floor has no log";
    lines.clear();
    ball.GetTransform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(with("part"),
              (std::vector<std::string>{"Crate: part Ball/Untagged/Ball", "Ball: part Crate/Untagged/Crate"}));
}

TEST_F(Body, IgnoredCollidersPassThroughEachOther) {
    BoxCollider& floor = Floor();
    SphereCollider& ball = Sphere("Ball", {0, 1, 0}, 0.25f);
    ball.GetGameObject().AddComponent<Rigidbody>();
    Physics::IgnoreCollision(ball, floor);
    Steps(50);
    // A second of free fall covers about 4.9 m, from y = 1 to nearly -4, so -1 is passed with room
    // to spare.
    EXPECT_LT(ball.GetTransform().Position().y, -1.f);
}

TEST_F(Body, SeveralCollidersOfOneObjectMoveAsOneBody) {
    Floor();
    GameObject& dumbbell = Object("Dumbbell", {0, 2, 0});
    auto& left = dumbbell.AddComponent<BoxCollider>();
    // The colliders sit 1 m to either side and both reach 0.25 down, the box by half its size and
    // the sphere by its radius, so the dumbbell comes to lie level with its origin at y = 0.25.
    left.SetCenter({-1, 0, 0});
    left.SetSize({0.5f, 0.5f, 0.5f});
    auto& right = dumbbell.AddComponent<SphereCollider>();
    right.SetCenter({1, 0, 0});
    right.SetRadius(0.25f);
    // Added last, so the body has to take up colliders that were there before it.
    auto& body = dumbbell.AddComponent<Rigidbody>();
    EXPECT_EQ(left.AttachedRigidbody(), &body);
    EXPECT_EQ(right.AttachedRigidbody(), &body);
    for (int i = 0; i < 200 && !body.IsSleeping(); ++i) {
        Steps(1);
    }
    EXPECT_NEAR(dumbbell.GetTransform().Position().y, 0.25f, 0.02f) << "lies on the floor";
    RaycastHit hit;
    Vector3 p = dumbbell.GetTransform().Position();
    ASSERT_TRUE(Physics::Raycast(p + Vector3(-1, 5, 0), Vector3::down, hit));
    EXPECT_EQ(hit.collider, &left);
    ASSERT_TRUE(Physics::Raycast(p + Vector3(1, 5, 0), Vector3::down, hit));
    EXPECT_EQ(hit.collider, &right);

    // Without the body the colliders stay where they are, as static geometry.
    body.SetEnabled(false);
    EXPECT_EQ(left.AttachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast(p + Vector3(1, 5, 0), Vector3::down, hit));
    EXPECT_EQ(hit.collider, &right);
}

TEST_F(Body, AMovedTransformCarriesItsBodyAlong) {
    Floor();
    SphereCollider& ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    auto& body = ball.GetGameObject().AddComponent<Rigidbody>();
    for (int i = 0; i < 200 && !body.IsSleeping(); ++i) {
        Steps(1);
    }
    // The wake-up check at the end means something only if the ball did sleep first.
    ASSERT_TRUE(body.IsSleeping());
    ball.GetTransform().SetPosition({10, 3, 0});  // a pooled grenade taken out at a muzzle
    // This step takes over the new position, wakes the body and lets gravity act, so y is already
    // a little below 3.
    Steps(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 10.f, 1e-4f);
    EXPECT_LT(ball.GetTransform().Position().y, 3.f) << "and it falls from there";
    EXPECT_FALSE(body.IsSleeping());
}

// Positions of a few tumbling bodies after some seconds, bit for bit.
std::vector<float> Tumble() {
    // Each run has a world of its own, so nothing in it carries over from one call to the next.
    World w(enginetest::QuietWorld("tumble", "assets"));
    World::Scope scope(w);
    auto& floor = w.CreateGameObject("Floor").AddComponent<BoxCollider>();
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.SetSize({50, 1, 50});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject& go = w.CreateGameObject("Body" + std::to_string(i));
        // Six staggered columns a few tenths apart, with heights from 1 to 1 + 11 * 0.6 = 7.6, put
        // the bodies close enough to meet on the way down, so that contacts take part in the
        // result.
        go.GetTransform().SetPosition({(i % 3) * 0.4f, 1.f + i * 0.6f, (i % 2) * 0.3f});
        go.GetTransform().SetRotation(Quaternion::Euler(i * 17.f, i * 31.f, 0));
        if (i % 2) {
            go.AddComponent<BoxCollider>().SetSize({0.5f, 0.3f, 0.4f});
        } else {
            go.AddComponent<SphereCollider>().SetRadius(0.2f);
        }
        bodies.push_back(&go.AddComponent<Rigidbody>());
        bodies.back()->SetVelocity({0.5f * (i % 4), 0, -0.3f * (i % 3)});
    }
    for (int i = 0; i < 150; ++i) {
        w.Step(0.02);
    }
    // The coordinates are copied out because the bodies go with the world when the function
    // returns.
    std::vector<float> out;
    for (Rigidbody* b : bodies) {
        Vector3 p = b->Position();
        out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
}

TEST(BodyDeterminism, TheSameInputsGiveTheSameMotion) {
    std::vector<float> a = Tumble(), b = Tumble();
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than comparing floats: a difference in the last bit fails, and
    // so would 0 against -0. The sizes are checked first because memcmp reads the same length from
    // both.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace physicstest

namespace physicstest {
namespace {

TEST_F(Body, NumbersThatAreNotFiniteNeverReachTheSimulation) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Floor();
    SphereCollider& ball = Sphere("Ball", {0, 2, 0}, 0.25f);
    auto& body = ball.GetGameObject().AddComponent<Rigidbody>();
    body.SetVelocity({nan, 0, 0});
    body.AddForce({0, nan, 0}, ForceMode::Impulse);
    body.AddTorque({nan, nan, nan});
    // Two of the three coordinates are finite, yet the call is expected to have no effect at all,
    // not to move the ball along the good axes.
    body.MovePosition({nan, 1, 1});
    Steps(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.01f) << "it fell and rests as if nothing was asked";
    EXPECT_TRUE(std::isfinite(body.Velocity().x));

    BoxCollider& crate = Box("Crate", {5, 0.5f, 0}, {1, 1, 1});
    // Here the bad value comes in through the transform and not through a body. The ray at x = 5
    // then shows that the step left the collider where it was.
    crate.GetTransform().SetPosition({nan, 0.5f, 0});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, Vector3::down, hit, 10.f));
    EXPECT_EQ(hit.collider, &crate) << "it keeps its last good pose";
    crate.GetTransform().SetPosition({5, 0.5f, 0});

    GameObject& walker = Object("Walker", {-5, 0.1f, 0});
    auto& cc = walker.AddComponent<CharacterController>();
    cc.SetCenter({0, 1, 0});
    // No step runs after this, so the returned flags and the position, compared exactly, tell what
    // Move itself did.
    EXPECT_EQ(cc.Move({nan, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(walker.GetTransform().Position(), Vector3(-5, 0.1f, 0));
}

}  // namespace
}  // namespace physicstest
