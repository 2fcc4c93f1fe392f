/*
 * Checks how a NavMeshAgent finds its way, moves, stops and crosses off-mesh links in a baked
 * yard. A test bakes the mesh, makes an agent at a point, gives it a destination and steps the
 * world until a condition holds. An agent that has arrived drops its path, so most tests wait for
 * HasPath to turn false and then look at the position. The link tests also take control of the
 * crossing and hand it back.
 */
#include "NavFixture.h"

namespace navtest {
namespace {

class Agent : public Yard {
public:
    // The position is set before the component is added, because an agent is put on the mesh where
    // its object stands at that moment.
    NavMeshAgent& Make(Vector3 at) {
        GameObject& go = world.CreateGameObject("Bot");
        go.GetTransform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }
    // Steps until `done` holds, at most `seconds`; false when it never did.
    template <class F>
    bool StepUntil(F done, float seconds) {
        // A step is 0.02 s, so 50 make a second. The condition is tested before each step and once
        // more after the last, so one that already holds costs no step and one met by the last
        // step still counts.
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
            if (done()) {
                return true;
            }
            Steps(1);
        }
        return done();
    }
};

TEST_F(Agent, WalksRoundTheWallAndStopsAtItsDestination) {
    Bake();
    NavMeshAgent& agent = Make({-5, 0, -2});
    ASSERT_TRUE(agent.IsOnNavMesh());
    agent.SetSpeed(4);
    agent.SetAcceleration(20);
    agent.SetAngularSpeed(720);
    ASSERT_TRUE(agent.SetDestination({5, 0, 2}));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathComplete);
    float start = agent.RemainingDistance();
    EXPECT_GT(start, 14.f) << "the way round is longer than the 10.8 m straight line";

    bool crossedWall = false;
    float fastest = 0;
    Vector3 previous = agent.GetTransform().Position();
    bool arrived = StepUntil(
        [&] {
            Vector3 p = agent.GetTransform().Position();
            // The body overlaps the wall when its centre is nearer than half the wall's thickness
            // plus its own radius; 5 cm of slack allow for the precision of the mesh.
            if (std::fabs(p.x) < 0.5f + agent.Radius() - 0.05f && std::fabs(p.z) < 6.f) {
                crossedWall = true;
            }
            // The condition runs once per step, so the distance from the previous call is what the
            // agent covered in 0.02 s. At speed 4 that is 0.08 m.
            fastest = std::fmax(fastest, Vector3::Distance(p, previous) / 0.02f);
            previous = p;
            return !agent.HasPath();
        },
        10);
    ASSERT_TRUE(arrived) << "still " << agent.RemainingDistance() << " m to go";
    EXPECT_FALSE(crossedWall);
    EXPECT_LE(fastest, 4.01f) << "never faster than its speed";
    // The upper bound alone would also pass for an agent that crawls.
    EXPECT_GT(fastest, 3.9f);
    EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), {5, 0, 2}), 0.f, 0.05f);
    EXPECT_EQ(agent.Velocity(), Vector3::zero);
    EXPECT_EQ(agent.RemainingDistance(), 0.f);
    EXPECT_GT(Vector3::Dot(agent.GetTransform().Forward(), Vector3(1, 0, 0)), 0.f) << "it turned to where it went";
}

TEST_F(Agent, StopsShortByItsStoppingDistance) {
    Bake();
    NavMeshAgent& agent = Make({2, 0, -8});
    agent.SetStoppingDistance(2);
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    ASSERT_TRUE(StepUntil([&] { return !agent.HasPath(); }, 10));
    float x = agent.GetTransform().Position().x;
    // The path ends 2 m before x = 8, so the agent comes to rest near x = 6.
    EXPECT_GT(x, 5.9f);
    EXPECT_LT(x, 6.1f);
}

TEST_F(Agent, WaitsOnAVaultLinkUntilTheCrossingIsCompleted) {
    Bake();
    NavMeshAgent& agent = Make({-6, 0, 14});
    // With this off the agent stays at the start of a link until CompleteOffMeshLink is called.
    agent.SetAutoTraverseOffMeshLink(false);
    ASSERT_TRUE(agent.SetDestination({6, 0, 14}));
    ASSERT_TRUE(StepUntil([&] { return agent.IsOnOffMeshLink(); }, 5));
    OffMeshLinkData link = agent.CurrentOffMeshLinkData();
    EXPECT_TRUE(link.valid);
    EXPECT_TRUE(link.activated);
    EXPECT_EQ(link.offMeshLink, vault);
    EXPECT_NEAR(Vector3::Distance(link.startPos, {-1.2f, 0, 14}), 0.f, 0.3f);
    EXPECT_NEAR(Vector3::Distance(link.endPos, {1.2f, 0, 14}), 0.f, 0.3f);
    Vector3 waiting = agent.GetTransform().Position();
    // 50 steps are one second, enough for any drift to show.
    Steps(50);
    EXPECT_TRUE(agent.IsOnOffMeshLink());
    EXPECT_EQ(agent.GetTransform().Position(), waiting) << "it waits at the link";

    // The game takes the body over the wall itself, then hands it back.
    agent.SetUpdatePosition(false);
    agent.GetTransform().SetPosition({0, 1.2f, 14});
    agent.SetNextPosition({0, 1.2f, 14});
    Steps(5);
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(0, 1.2f, 14)) << "with updatePosition off the agent leaves it";
    // Completing puts the agent's own position at the far end of the link; the object follows once
    // the update is on again.
    agent.CompleteOffMeshLink();
    EXPECT_FALSE(agent.IsOnOffMeshLink());
    EXPECT_NEAR(Vector3::Distance(agent.NextPosition(), link.endPos), 0.f, 1e-4f);
    agent.SetUpdatePosition(true);
    ASSERT_TRUE(StepUntil([&] { return !agent.HasPath(); }, 5));
    EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), {6, 0, 14}), 0.f, 0.05f);
}

TEST_F(Agent, CrossesALinkByItselfWhenAllowed) {
    Bake();
    NavMeshAgent& agent = Make({6, 0, 14});
    bool sawLink = false;
    ASSERT_TRUE(agent.SetDestination({-6, 0, 14}));
    ASSERT_TRUE(StepUntil(
        [&] {
            // The crossing is over before the agent arrives, so having seen it must be remembered
            // along the way.
            sawLink = sawLink || agent.IsOnOffMeshLink();
            return !agent.HasPath();
        },
        10));
    EXPECT_TRUE(sawLink);
    EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), {-6, 0, 14}), 0.f, 0.05f);

    // Switched off while the agent stands on it, the link is gone for the next path.
    agent.SetAutoTraverseOffMeshLink(false);
    ASSERT_TRUE(agent.SetDestination({6, 0, 14}));
    ASSERT_TRUE(StepUntil([&] { return agent.IsOnOffMeshLink(); }, 5));
    // This switches off the link component itself, so paths of other agents lose it too.
    agent.ActivateCurrentOffMeshLink(false);
    EXPECT_FALSE(vault->Activated());
    // A crossing already begun can still be completed. It leaves the agent on the side of x = 6,
    // with the link needed to get back now off.
    agent.CompleteOffMeshLink();
    NavMeshPath back;
    ASSERT_TRUE(agent.CalculatePath({-6, 0, 14}, back));
    // The call still succeeds and gives a path that goes only part of the way, so callers have to
    // look at the status.
    EXPECT_EQ(back.Status(), NavMeshPathStatus::PathPartial);
}

TEST_F(Agent, OffTheMeshNothingMoves) {
    NavMeshAgent& early = Make({-5, 0, -5});
    EXPECT_FALSE(early.IsOnNavMesh()) << "no mesh yet";
    EXPECT_FALSE(early.SetDestination({5, 0, 5}));
    Bake();
    EXPECT_TRUE(early.IsOnNavMesh()) << "placed when the mesh came";
    NavMeshAgent& lost = Make({40, 0, 40});
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_FALSE(lost.SetDestination({5, 0, 5}));
    EXPECT_TRUE(lost.Warp({4, 0, 4}));
    EXPECT_TRUE(lost.IsOnNavMesh());
    EXPECT_EQ(lost.GetTransform().Position(), Vector3(4, 0, 4));
    // This agent is on the mesh, so the refusal comes from the destination alone.
    EXPECT_FALSE(early.SetDestination({0, 50, 0})) << "no mesh near the destination";
    early.SetEnabled(false);
    EXPECT_FALSE(early.IsOnNavMesh());
}

}  // namespace
}  // namespace navtest
