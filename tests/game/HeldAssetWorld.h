#pragma once
// A fixture for the tables a world holds: a world on the test's own asset folder, with an object to run the
// tables' background loads on.
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "tests/engine/TempDir.h"

namespace gametest {

struct RoutineRunner : engine::Component {};

struct HeldAssetWorld : testing::Test {
    // Steps frames until the routine ends, at most `frames` of them.
    void Finish(const engine::RoutineHandle& routine, int frames = 10) {
        for (int i = 0; i < frames && routine.IsRunning(); ++i) {
            world.Step(1.0 / 60);
        }
        ASSERT_FALSE(routine.IsRunning());
    }
    enginetest::TempDir dir;
    engine::World world{QuietWorld(dir.Path())};
    engine::World::Scope scope{world};
    RoutineRunner& runner = world.CreateGameObject("runner").AddComponent<RoutineRunner>();
};

}  // namespace gametest
