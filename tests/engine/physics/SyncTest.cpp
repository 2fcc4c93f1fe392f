// The physics records under the step: their store hands a slot that one collider left to the next one without
// mixing the two up, records that leave or come in the middle of a step are met only while they live, and
// shapes rebuilt by the step's one sync keep their neighbours in place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using Names = std::vector<std::string>;

// What a ray along +z from (x, y, 0) hits, nearest first.
Names HitsAt(float x, float y = 0) {
    Names names;
    for (const RaycastHit& h : Physics::RaycastAll({x, y, 0}, {0, 0, 1}, 100)) {
        names.push_back(h.GetGameObject().Name());
    }
    return names;
}

// Runs `then` when its trigger volume is first entered.
class OnEnter : public Component {
public:
    std::function<void()> then;
    void OnTriggerEnter(Collider&) override {
        if (then) {
            std::exchange(then, nullptr)();
        }
    }
};

class Sync : public PhysicsFixture {};

TEST_F(Sync, ASlotThatAColliderLeftServesTheNextWithoutMixingThemUp) {
    BoxCollider& a = Box("A", {0, 0, 10}, {1, 1, 1});
    Box("Wall", {20, 0, 10}, {1, 1, 1});
    a.SetEnabled(false);
    BoxCollider& b = Box("B", {5, 0, 10}, {1, 1, 1});  // in the slot A left

    // Moving the one that left moves nothing; the one in its slot stays where it is.
    a.GetTransform().SetPosition({-5, 0, 10});
    Steps(1);
    EXPECT_EQ(HitsAt(5), Names{"B"});
    EXPECT_EQ(HitsAt(-5), Names{});
    a.SetEnabled(true);
    EXPECT_EQ(HitsAt(-5), Names{"A"});

    b.GetTransform().SetPosition({3, 0, 10});
    Steps(1);
    EXPECT_EQ(HitsAt(3), Names{"B"});
    EXPECT_EQ(HitsAt(-5), Names{"A"});
    EXPECT_EQ(HitsAt(5), Names{});

    // Each leaves and changes only itself.
    a.SetEnabled(false);
    EXPECT_TRUE(b.InPhysics());
    EXPECT_FALSE(a.InPhysics());
    b.SetSize({1, 8, 1});
    EXPECT_EQ(HitsAt(3, 3), Names{"B"});
    EXPECT_EQ(HitsAt(-5), Names{});
    EXPECT_EQ(HitsAt(20), Names{"Wall"});
}

TEST_F(Sync, CollidersThatLeaveOrComeDuringAStepAreMetOnlyWhileTheyAreThere) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.SetIsTrigger(true);
    auto& onEnter = zone.GetGameObject().AddComponent<OnEnter>();
    GameObject& visitor = Object("Visitor", {-5, 0, 0});
    visitor.AddComponent<SphereCollider>().SetRadius(0.5f);
    visitor.AddComponent<Rigidbody>().SetIsKinematic(true);
    visitor.AddComponent<ContactLog>();
    std::vector<BoxCollider*> row;
    for (int i = 0; i < 4; ++i) {
        row.push_back(&Box("Row" + std::to_string(i), {10.f + 2.f * static_cast<float>(i), 0, 10}, {1, 1, 1}));
    }
    // The visitor's entry takes colliders out (in slots before and after the ones the step is at) and puts a new
    // one in a slot they left.
    onEnter.then = [&] {
        row[0]->SetEnabled(false);
        world.Destroy(&row[3]->GetGameObject());
        row[2]->GetGameObject().SetActive(false);
        Box("New", {30, 0, 10}, {1, 1, 1});
    };
    visitor.GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    Steps(1);
    EXPECT_EQ(HitsAt(10), Names{});
    EXPECT_EQ(HitsAt(12), Names{"Row1"});
    EXPECT_EQ(HitsAt(14), Names{});
    EXPECT_EQ(HitsAt(16), Names{});
    EXPECT_EQ(HitsAt(30), Names{"New"});
    EXPECT_EQ(enginetest::TraceOf(world).With("Visitor:"),
              (Names{"Visitor: enter Zone/Untagged/Zone", "Visitor: stay Zone/Untagged/Zone"}));

    // The one left out comes back, the visitor walks on, and the volume lets it go.
    row[2]->GetGameObject().SetActive(true);
    visitor.GetTransform().SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(HitsAt(14), Names{"Row2"});
    EXPECT_EQ(enginetest::TraceOf(world).With("exit"), Names{"Visitor: exit Zone/Untagged/Zone"});
}

TEST_F(Sync, ShapesRebuiltByTheSyncKeepTheirNeighboursInPlace) {
    // A new scale rebuilds a shape; the sync meets the parent's, its child's and a body's in one pass.
    GameObject& crate = Object("Crate", {0, 0, 10});
    crate.AddComponent<BoxCollider>();
    GameObject& lid = Object("Lid", {0, 2, 10}, Quaternion::identity, &crate);
    lid.AddComponent<BoxCollider>();
    GameObject& cart = Object("Cart", {10, 0, 10});
    cart.AddComponent<BoxCollider>();
    cart.AddComponent<SphereCollider>().SetCenter({0, 2, 0});
    cart.AddComponent<Rigidbody>().SetIsKinematic(true);
    Box("Post", {-10, 0, 10}, {1, 1, 1});

    crate.GetTransform().SetLocalScale({4, 1, 1});
    cart.GetTransform().SetLocalScale({3, 1, 1});
    Steps(1);
    EXPECT_EQ(HitsAt(1.5f), Names{"Crate"});
    EXPECT_EQ(HitsAt(1.5f, 2), Names{"Lid"});
    EXPECT_EQ(HitsAt(11.2f), Names{"Cart"});
    EXPECT_EQ(HitsAt(11.2f, 2), Names{"Cart"});
    EXPECT_EQ(HitsAt(-10), Names{"Post"});
    EXPECT_EQ(HitsAt(5), Names{});
}

}  // namespace
}  // namespace physicstest
