/*
 * Checks how a transform's local values and its parent's pose combine into a world pose, how
 * reparenting and sibling order work, and how changes are collected for others to take. Most tests
 * use one parent that is moved, turned and scaled, with one child below it, so that a mistake in
 * the order of these steps shows in the numbers. The last test goes through TransformChanges,
 * which lists changed transforms until Take hands them over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Recorder.h"

#include "engine/core/TransformChanges.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Allows a small error, since rotations leave rounding in the last digits.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing::Test {
protected:
    TransformTest() : world(enginetest::QuietWorld()) {
        // A turn of 90 degrees about y sends forward (+z) to right (+x), which the expected values
        // below build on.
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
    }
    World world;
    Transform& parent = world.CreateGameObject("Parent").GetTransform();
    Transform& child = world.CreateGameObject("Child", &parent).GetTransform();
};

TEST_F(TransformTest, WorldPoseComposesParentPoseAndScale) {
    child.SetLocalPosition({0, 0, 1});
    // Local z of 1 is scaled to 2, turned onto x and added to the parent's 10, giving 12.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), Vector3::right);
    ExpectNear(child.Right(), Vector3::back);
    ExpectNear(child.LossyScale(), {2, 2, 2});
    child.SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's (10, 0, 0) is (0, 4, 0), and halving for the
    // scale gives (0, 2, 0).
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    child.SetRotation(Quaternion::identity);
    // To cancel the parent's 90 degrees the child needs -90, which is reported as 270.
    ExpectNear(child.LocalEulerAngles(), {0, 270, 0});
    ExpectNear(child.LocalToWorldMatrix().MultiplyPoint3x4(Vector3::zero), child.Position());
}

TEST_F(TransformTest, PointAndDirectionTransformsRoundTrip) {
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalRotation(Quaternion::Euler(20, 40, 60));
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, -2, 5}, Vector3{-3, 7, 0.5f}}) {
        ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);
        ExpectNear(child.InverseTransformDirection(child.TransformDirection(p)), p);
        ExpectNear(child.InverseTransformVector(child.TransformVector(p)), p);
    }
    // A vector is turned and scaled, so its length becomes 2; a direction is just turned and keeps
    // length 1.
    ExpectNear(parent.TransformVector(Vector3::forward), {2, 0, 0});
    ExpectNear(parent.TransformDirection(Vector3::forward), {1, 0, 0});
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
    child.SetPosition({0, 0, 0});
    child.LookAt(Vector3{0, 0, -5});
    ExpectNear(child.Forward(), Vector3::back);
    ExpectNear(child.Up(), Vector3::up);
    child.LookAt(Vector3{3, 3, 0});
    ExpectNear(child.Forward(), Vector3(1, 1, 0).Normalized());
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
    child.SetLocalPosition({0, 0, 1});
    // Hides the fixture's world for the rest of this test.
    Vector3 world = child.Position();
    child.SetParent(nullptr, true);
    ExpectNear(child.Position(), world);
    // With the world pose kept, the parent's scale of 2 has to move into the child's own values.
    ExpectNear(child.LocalScale(), {2, 2, 2});
    child.SetParent(&parent, false);
    // With local values kept, the scale of 2 stays as it is and is now multiplied by the parent's.
    ExpectNear(child.LocalScale(), {2, 2, 2});
    ExpectNear(child.Position(), parent.TransformPoint(child.LocalPosition()));
    // A transform never goes under its own child.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform& b = world.CreateGameObject("B", &parent).GetTransform();
    Transform& c = world.CreateGameObject("C", &parent).GetTransform();
    world.CreateGameObject("Leaf", &c);
    EXPECT_EQ(parent.GetChild(0), &child);
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &c);
    // The order was Child, B, C; moving C to the front pushes B from 1 to 2.
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    EXPECT_EQ(parent.Find("C/Leaf")->GetGameObject().Name(), "Leaf");
    EXPECT_EQ(parent.Find("C/Nope"), nullptr);
    // world.Find takes a path from a root, while Transform::Find starts below the transform it is
    // called on.
    EXPECT_EQ(world.Find("Parent/C/Leaf"), &parent.Find("C/Leaf")->GetGameObject());
    EXPECT_TRUE(parent.Find("C/Leaf")->IsChildOf(parent));
    EXPECT_EQ(&parent.Find("C/Leaf")->Root(), &parent);
}

// What the physics syncs: a transform is listed once when a value of its pose, its parent or its object's layer
// really changes, and a listed transform that goes leaves the list.
TEST_F(TransformTest, ChangesAreListedOnceAndOnlyWhenSomethingChanged) {
    TransformChanges& changes = world.ChangedTransforms();
    std::vector<Transform*> taken;
    child.SetLocalPosition({1, 1, 1});
    EXPECT_EQ(changes.Size(), 0u) << "nothing is listed before tracking is on";
    changes.SetTracking(true);

    struct Case {
        const char* what;
        std::function<void(Transform&)> change;
        bool listed;
    };
    // The cases run in order on the same child and build on its state: the first repeats the
    // position set before tracking began, and the one that takes the parent away comes last.
    const Case cases[] = {
        {"the same position",
         [](Transform& t) {
             t.SetLocalPosition({1, 1, 1});
         },
         false},
        {"the same rotation", [](Transform& t) { t.SetLocalRotation(t.LocalRotation()); }, false},
        {"the same layer", [](Transform& t) { t.GetGameObject().SetLayer(0); }, false},
        {"a new position",
         [](Transform& t) {
             t.SetLocalPosition({1, 2, 1});
         },
         true},
        {"a new rotation",
         [](Transform& t) {
             t.Rotate({0, 10, 0});
         },
         true},
        {"a new scale",
         [](Transform& t) {
             t.SetLocalScale({2, 1, 1});
         },
         true},
        {"a new layer", [](Transform& t) { t.GetGameObject().SetLayer(5); }, true},
        {"a new parent", [&](Transform& t) { t.SetParent(nullptr, false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Take moves the list into taken and empties it, so what an earlier case left behind
        // doesn't count here.
        changes.Take(taken);
        c.change(child);
        c.change(child);  // twice: still listed once
        changes.Take(taken);
        EXPECT_EQ(taken, c.listed ? std::vector<Transform*>{&child} : std::vector<Transform*>{});
        // Taking a transform also clears its mark, or a later change to it couldn't be listed
        // again.
        EXPECT_FALSE(TransformChanges::Contains(child));
    }

    // A root's world pose is its local one.
    parent.SetPosition(parent.Position());
    // Setting a root to its own world pose changes no value, so nothing may be listed.
    parent.SetRotation(parent.Rotation());
    EXPECT_FALSE(TransformChanges::Contains(parent));

    // A listed transform that is destroyed leaves the list; the others stay.
    Transform& other = world.CreateGameObject("Other").GetTransform();
    child.SetLocalPosition({7, 7, 7});
    other.SetLocalPosition({8, 8, 8});
    world.Destroy(&child.GetGameObject());
    // Lets a frame pass after Destroy before the list is read; a pointer to the destroyed child
    // left in it would dangle.
    world.Step(0.01);
    changes.Take(taken);
    EXPECT_EQ(taken, std::vector<Transform*>{&other});
}

}  // namespace
