// Network instantiation through the pool hook, and without one through the world's templates.
#include <gmock/gmock.h>

#include "NetFixture.h"

namespace nettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts three worlds in one room: Alice is world 0 and, having created the room, the master; Bob is
// world 1 and Cleo world 2. Bridges are not installed by SetUp, so that a test can also run on the
// worlds' templates alone.
class NetInstantiation : public NetFixture {
protected:
    void SetUp() override {
        // A failed ASSERT inside a helper returns only from that helper. The wrapper makes it end
        // SetUp as well, so no test goes on with a half-built room.
        ASSERT_NO_FATAL_FAILURE(Start({"Alice", "Bob", "Cleo"}));
        ASSERT_NO_FATAL_FAILURE(MeetInRoom());
    }
    void TearDown() override {
        // The worlds hold plain pointers to the bridges, and m_bridges is destroyed before the
        // base class's harness. Unhooking here keeps the worlds from calling into a dead bridge
        // while they shut down. With no bridges installed the loop does nothing.
        for (std::size_t i = 0; i < m_bridges.size(); ++i) {
            H().Net(W(i)).RemovePoolBridge(m_bridges[i].get());
        }
    }
    // A soldier bridge on every world.
    const std::vector<std::unique_ptr<SoldierBridge>>& InstallBridges() {
        for (std::size_t i = 0; i < 3; ++i) {
            m_bridges.push_back(std::make_unique<SoldierBridge>(W(i)));
            // The pointer stays good when the vector grows, because only the unique_ptr moves and
            // not the bridge it owns.
            H().Net(W(i)).SetPoolBridge(m_bridges.back().get());
        }
        return m_bridges;
    }
    // The views of an object in hierarchy order, as ids.
    static std::vector<std::int32_t> ViewIds(engine::GameObject& object) {
        std::vector<std::int32_t> ids;
        for (auto* view : object.GetComponentsInChildren<engine::net::NetworkViewComponent>(true)) {
            ids.push_back(view->ViewId());
        }
        return ids;
    }
    engine::GameObject* InstantiateAt(std::size_t world, std::string_view name) {
        // The free functions of engine::net take no world, so the scope picks the one they act in.
        // Without it the call would not be tied to the player under test.
        engine::World::Scope scope(W(world));
        return engine::net::Instantiate(name, engine::Vector3(1, 0, 2), engine::Quaternion::identity);
    }
    // Gives null when the world has no view of that id, which lets tests check that a copy is
    // gone.
    engine::GameObject* FindObject(std::size_t world, std::int32_t viewId) {
        engine::World::Scope scope(W(world));
        engine::net::NetworkViewComponent* view = engine::net::FindView(viewId);
        return view ? &view->GetGameObject() : nullptr;
    }

    std::vector<std::unique_ptr<SoldierBridge>> m_bridges;
};

TEST_F(NetInstantiation, AnInstalledHookMakesTheObjectOnEveryWorldWithTheSameViewIds) {
    const auto& bridges = InstallBridges();
    engine::GameObject* mine = InstantiateAt(1, "Soldier");
    ASSERT_NE(mine, nullptr) << "the object comes back at once";
    const std::vector<std::int32_t> ids = ViewIds(*mine);
    // Two views: one on the Soldier root and one on its Head child, in that order.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_GE(ids[0], 1000) << "instantiated views take ids of the owner's block, above the scene views";
    // Active before its set-up ran, set up with the ids already given, the owner named.
    EXPECT_THAT(mine->GetComponent<SetupProbe>()->setups,
                ElementsAre(fmt::format("Soldier view {} by Bob active=true mine=true", ids[0])));

    H().Step(2);
    // World 1 is left out because its object was made inside the Instantiate call; these two got
    // theirs from the network.
    for (std::size_t i : {0u, 2u}) {
        EXPECT_THAT(bridges[i]->events, ElementsAre("out")) << i;
        engine::GameObject* copy = FindObject(i, ids[0]);
        ASSERT_NE(copy, nullptr) << i;
        EXPECT_EQ(ViewIds(*copy), ids) << i;
        EXPECT_EQ(copy->GetTransform().Position(), engine::Vector3(1, 0, 2));
        EXPECT_THAT(copy->GetComponent<SetupProbe>()->setups,
                    ElementsAre(fmt::format("Soldier view {} by Bob active=true mine=false", ids[0])));
        // The child gets its own set-up call with the second id, so the ids have to be matched to
        // the views in hierarchy order on every copy.
        EXPECT_THAT(copy->GetTransform().Children()[0]->GetGameObject().GetComponent<SetupProbe>()->setups,
                    ElementsAre(fmt::format("Head view {} by Bob active=true mine=false", ids[1])));
        const relay::Player* owner = copy->GetComponent<engine::net::NetworkViewComponent>()->Owner();
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->nickname, "Bob");
    }

    // Destroy by its owner: back to every world's hook, the views gone.
    {
        engine::World::Scope scope(W(1));
        EXPECT_TRUE(engine::net::Destroy(*mine));
    }
    EXPECT_THAT(bridges[1]->events, ElementsAre("out", "back")) << "the owner's copy goes back at once";
    H().Step(2);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_THAT(bridges[i]->events, ElementsAre("out", "back")) << i;
        EXPECT_EQ(FindObject(i, ids[0]), nullptr) << i;
        EXPECT_EQ(FindObject(i, ids[1]), nullptr) << i;
    }

    // The pooled object serves the next instantiation, with ids of the new owner and a fresh set-up.
    engine::GameObject* again = InstantiateAt(2, "Soldier");
    ASSERT_NE(again, nullptr);
    H().Step(2);
    for (std::size_t i = 0; i < 3; ++i) {
        // Two hand-outs but one object made in each world: the second came from the bridge's idle
        // list.
        EXPECT_EQ(bridges[i]->made, 1) << i;
    }
    const std::vector<std::int32_t> newIds = ViewIds(*again);
    EXPECT_NE(newIds, ids);
    engine::GameObject* bobsCopy = FindObject(1, newIds[0]);
    // The same pointer now plays another part: first Bob's own object, now his copy of one that
    // Cleo owns.
    ASSERT_EQ(bobsCopy, mine) << "Bob's pooled object is reused for Cleo's";
    ASSERT_FALSE(mine->GetComponent<SetupProbe>()->setups.empty());
    // Only the last line is compared, since pooling does not empty the probe and the line from
    // Bob's time is still in front of it.
    EXPECT_EQ(mine->GetComponent<SetupProbe>()->setups.back(),
              fmt::format("Soldier view {} by Cleo active=true mine=false", newIds[0]));
}

TEST_F(NetInstantiation, OnlyTheOwnerOrTheMasterDestroysAndALeavingPlayerTakesItsObjectsAlong) {
    const auto& bridges = InstallBridges();
    engine::GameObject* cleos = InstantiateAt(2, "Soldier");
    ASSERT_NE(cleos, nullptr);
    H().Step(2);
    engine::GameObject* bobsCopy = FindObject(1, ViewIds(*cleos).front());
    ASSERT_NE(bobsCopy, nullptr);
    {
        engine::World::Scope scope(W(1));
        // The refusal must also leave the object alone. Had it gone back to the pool here, the
        // event lists below would hold one "back" too many.
        EXPECT_FALSE(engine::net::Destroy(*bobsCopy)) << "Bob neither owns it nor is the master";
    }
    ASSERT_TRUE(R(2).LeaveRoom());
    H().Step(3);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_THAT(bridges[i]->events, ElementsAre("out", "back")) << i;
    }
    EXPECT_THAT(bridges[2]->events, ElementsAre("out", "back")) << "leaving returns one's own copies as well";
}

TEST_F(NetInstantiation, WithoutAHookTheWorldsTemplatesServeAndUnknownNamesGiveNothing) {
    engine::GameObject* box = InstantiateAt(0, "NetBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name(), "NetBox(Clone)");
    const std::int32_t id = box->GetComponent<engine::net::NetworkViewComponent>()->ViewId();
    H().Step(2);
    engine::GameObject* copy = FindObject(1, id);
    ASSERT_NE(copy, nullptr);
    EXPECT_THAT(copy->GetComponent<SetupProbe>()->setups,
                ElementsAre(fmt::format("NetBox(Clone) view {} by Alice active=true mine=false", id)));

    // The second name would lead out of the templates folder to the scene file the fixture really
    // wrote, so it must fail because of its form and not because the file is absent.
    for (const char* name : {"Nowhere", "../scenes/NetArena", ""}) {
        EXPECT_EQ(InstantiateAt(0, name), nullptr) << name;
    }
    // Without a hook the objects are destroyed and not pooled, so the raw pointers may dangle
    // afterwards. The Refs are taken beforehand and turn false once their object is gone.
    const engine::Ref<engine::GameObject> mine(box), theirs(copy);
    {
        engine::World::Scope scope(W(0));
        EXPECT_TRUE(engine::net::Destroy(*box));
    }
    H().Step(2);
    EXPECT_FALSE(mine);
    EXPECT_FALSE(theirs);
}

}  // namespace
}  // namespace nettest
