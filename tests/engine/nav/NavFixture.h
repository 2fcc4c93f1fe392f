#pragma once
// A small walled yard for navigation tests: a 20 m square floor, a wall across its middle with a way round
// each end, a raised island nobody can walk to, and a fenced lane whose low wall only a vault link crosses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace navtest {

using namespace engine;

class Yard : public testing::Test {
public:
    World world{enginetest::QuietWorld("nav", "assets")};
    World::Scope scope{world};
    OffMeshLink* vault = nullptr;

    Yard() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {0, 1, 0}, {1, 2, 12});       // x in [-0.5, 0.5], z in [-6, 6]
        Box("Island", {20, 1.5f, 0}, {4, 1, 4});  // top at y = 2, 8 m from the floor's edge
        // The lane: z from 12 to 16 behind the floor, closed at both sides, cut by a 1 m wall at x = 0.
        Box("Lane", {0, -0.5f, 14}, {20, 1, 4});
        Box("LaneNorth", {0, 1, 16.5f}, {20, 2, 1});
        Box("LaneSouth", {0, 1, 11.5f}, {20, 2, 1});
        Box("LowWall", {0, 0.5f, 14}, {0.4f, 1, 4});
        GameObject& link = world.CreateGameObject("Vault");
        link.GetTransform().SetPosition({0, 0, 14});
        GameObject& start = world.CreateGameObject("Start", &link.GetTransform());
        start.GetTransform().SetLocalPosition({-1.2f, 0, 0});
        GameObject& end = world.CreateGameObject("End", &link.GetTransform());
        end.GetTransform().SetLocalPosition({1.2f, 0, 0});
        vault = &link.AddComponent<OffMeshLink>();
        vault->SetStartTransform(&start.GetTransform());
        vault->SetEndTransform(&end.GetTransform());
    }
    void Box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& go = world.CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        go.AddComponent<BoxCollider>().SetSize(size);
    }
    NavMeshSurface& Bake() {
        auto& surface = world.CreateGameObject("Navigation").AddComponent<NavMeshSurface>();
        EXPECT_TRUE(surface.BuildNavMesh()) << world.Log().Lines().back().text;
        return surface;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(0.02);
        }
    }
};

}  // namespace navtest
