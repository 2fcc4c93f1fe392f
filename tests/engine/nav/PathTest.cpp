/*
 * Queries the walled yard for paths and nearest points and checks the result, the status and the
 * corners against distances worked out from the fixture's boxes. The fixture only lays out
 * colliders and the vault link, so a test has to call Bake before a query can succeed; the last
 * test queries first to show the empty case. A query's return value and its status are separate
 * answers, and the tests check both.
 */
#include "NavFixture.h"

namespace navtest {
namespace {

using Path = Yard;

// Starting at index 1 gives 0 for an empty or one-corner list, without the unsigned wrap that
// size() - 1 would bring.
float Length(const std::vector<Vector3>& corners) {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        total += Vector3::Distance(corners[i - 1], corners[i]);
    }
    return total;
}

TEST_F(Path, GoesAroundAnObstacle) {
    Bake();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    const auto& corners = path.Corners();
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(Vector3::Distance(corners.front(), {-5, 0, 0}), 0.f, 0.2f);
    EXPECT_NEAR(Vector3::Distance(corners.back(), {5, 0, 0}), 0.f, 0.2f);
    bool rounded = false;
    for (Vector3 c : corners) {
        // Either end of the wall will do: the yard is symmetric, so the ways past z = 6 and z = -6
        // are equally long.
        rounded = rounded || std::fabs(c.z) > 6.f;
    }
    EXPECT_TRUE(rounded) << "round an end of the wall";
    // A bend at (0, 6) gives two legs of sqrt(25 + 36), about 7.81 m each and 15.62 m together.
    // Less the slack that is 15.12 m, still far above the 10 m of a straight line through the
    // wall.
    EXPECT_GT(Length(corners), 2 * std::sqrt(25.f + 36.f) - 0.5f);
    // No leg goes through the wall.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        // Lifted half a metre, the ray clears the floor, whose top is y = 0, and still meets the
        // wall, which spans y = 0 to 2.
        Vector3 a = corners[i - 1] + Vector3(0, 0.5f, 0), b = corners[i] + Vector3(0, 0.5f, 0);
        RaycastHit hit;
        if (Physics::Raycast(a, b - a, hit, Vector3::Distance(a, b))) {
            ADD_FAILURE() << "leg " << i << " meets " << hit.collider->Name();
        }
    }
}

TEST_F(Path, CrossesTheLowWallOnlyByItsVaultLink) {
    Bake();
    Vector3 from{-6, 0, 14}, to{6, 0, 14};
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    ASSERT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    // The link's two ends are corners of the path.
    bool start = false, end = false;
    for (Vector3 c : path.Corners()) {
        start = start || Vector3::Distance(c, {-1.2f, 0, 14}) < 0.3f;
        end = end || Vector3::Distance(c, {1.2f, 0, 14}) < 0.3f;
    }
    EXPECT_TRUE(start && end);
    ASSERT_TRUE(NavMesh::CalculatePath(to, from, NavMesh::AllAreas, path)) << "both ways";
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);

    vault->SetActivated(false);
    // A partial path still returns true, so only the status tells that the goal was not reached.
    // The mesh is not baked again: switching the link must act on the next query.
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial) << "switched off, the wall stops the path";
    EXPECT_LT(path.Corners().back().x, 0.f);
    vault->SetActivated(true);
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    // A mask without the link's area ("Jump") leaves it out too.
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, 1 << NavMesh::GetAreaFromName("Walkable"), path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
}

TEST_F(Path, NoPathReachesAnIsland) {
    Bake();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {20, 2, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
    // The floor ends at x = 10, so its nearest point is about 10.2 m from the target. A path that
    // got onto the island's near edge at x = 18 would end only 2 m away.
    EXPECT_GT(Vector3::Distance(path.Corners().back(), {20, 2, 0}), 8.f) << "it ends at the floor's edge";
    EXPECT_LT(path.Corners().back().x, 10.f);
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, -5}, {0, 50, 0}, NavMesh::AllAreas, path))
        << "the target is off the mesh";
    // The path object still held the partial result from above, so a failed query has to reset
    // both status and corners.
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.Corners().empty());
}

TEST_F(Path, SamplePositionFindsTheNearestPointWithinReach) {
    Bake();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0.6f, 3}, hit, 1, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.f, 0.15f);
    EXPECT_NEAR(hit.position.x, 3.f, 1e-3f);
    EXPECT_NEAR(hit.distance, 0.6f, 0.15f);
    EXPECT_EQ(hit.mask, 1 << NavMesh::GetAreaFromName("Walkable"));
    EXPECT_FALSE(NavMesh::SamplePosition({3, 3, 3}, hit, 1, NavMesh::AllAreas)) << "too far above";
    EXPECT_TRUE(NavMesh::SamplePosition({3, 3, 3}, hit, 4, NavMesh::AllAreas));
    // The wall is 1 m thick, so from its centre the open floor starts at least 0.5 m away, beyond
    // the 0.3 m reach.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f, NavMesh::AllAreas)) << "inside the wall";
    // The point lies on the floor; only the area mask rules it out.
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 1, 1 << NavMesh::GetAreaFromName("Jump")));
    EXPECT_FALSE(hit.hit);
}

TEST_F(Path, NothingIsFoundWithoutAMesh) {
    NavMeshPath path;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
    NavMeshSurface& surface = Bake();
    EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    world.Destroy(&surface.GetGameObject());
    NavigationSystem::Of(world).Clear();
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 1, NavMesh::AllAreas));
    EXPECT_FALSE(NavigationSystem::Of(world).Info().has_value());
}

}  // namespace
}  // namespace navtest
