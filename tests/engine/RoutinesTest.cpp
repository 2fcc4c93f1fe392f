/*
 * Tests coroutines that the world runs on behalf of a component. StartCoroutine runs a routine up
 * to its first wait right away, and a later Step resumes it once that wait is over. Runner's
 * sample routines write to its log, and so does its LateUpdate, which marks a place in the frame
 * and is filtered out where it does not matter. Routines end by finishing, by being stopped, or
 * with their object's deactivation or destruction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Recorder.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Registration.h"

using namespace engine;
using namespace enginetest;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    bool ready = false;

    // Lists the methods that StartCoroutine can find by name. Steps is not among them, so the
    // tests start it by calling it and passing on the Routine.
    template <class M>
    static void Methods(M& m) {
        m("Count", &Runner::Count);
        m("Plain", &Runner::Plain);
    }

    Routine Steps(std::string name) {
        log.push_back(name + ":1");
        co_await NextFrame();
        log.push_back(name + ":2");
        co_await NextFrame();
        log.push_back(name + ":3");
    }
    Routine Count(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("count " + std::to_string(i));
            co_await WaitForSeconds(1.f);
        }
    }
    void Plain() { log.push_back("plain"); }
    Routine Waits() {
        co_await WaitForSeconds(0.5f);
        log.push_back("scaled " + Format(GetWorld().Clock().Time()));
        co_await WaitForSecondsRealtime(0.5f);
        log.push_back("realtime " + Format(GetWorld().Clock().UnscaledTime()));
        co_await WaitUntil([this] { return ready; });
        log.push_back("until");
        co_await WaitForEndOfFrame();
        log.push_back("end of frame");
    }
    Routine Child() {
        log.push_back("child start");
        co_await NextFrame();
        log.push_back("child end");
    }
    Routine Parent() {
        log.push_back("parent start");
        // The child's first part runs at once, inside the same call; the parent goes on after the
        // child's end.
        co_await Child();
        log.push_back("parent end");
    }
    // Taken by value, so the coroutine frame shares ownership and the operation lives at least as
    // long as the wait.
    Routine Awaits(std::shared_ptr<AsyncOperation> op) {
        co_await op;
        log.push_back("operation done");
    }
    Routine StopsItself() {
        log.push_back("before");
        // Called from the routine's own running code, which has to survive it; the routine is not
        // resumed after the next co_await.
        StopAllCoroutines();
        co_await NextFrame();
        log.push_back("never");
    }
    void LateUpdate() override { log.push_back("late"); }

private:
    // Hundredths of a second as a whole number, 0.5 giving 50, so small rounding errors do not
    // reach the compared text.
    static std::string Format(double t) { return std::to_string(std::lround(t * 100)); }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Runner, "test.Runner", 0);

namespace {

struct RoutineFixture : testing::Test {
    World world{QuietWorld()};
    // Members are built in order of declaration: the object needs the world, and the runner needs
    // the object.
    GameObject& go = world.CreateGameObject("R");
    Runner& runner = go.AddComponent<Runner>();
    std::vector<std::string> Without(const std::string& skip) {
        std::vector<std::string> out;
        for (auto& l : runner.log) {
            if (l != skip) {
                out.push_back(l);
            }
        }
        return out;
    }
};

TEST_F(RoutineFixture, FirstStepRunsInsideStartAndRoutinesResumeInStartOrder) {
    runner.StartCoroutine(runner.Steps("a"));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"a:1"}));
    runner.StartCoroutine(runner.Steps("b"));
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(Without("late"), (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2", "a:3", "b:3"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, WaitsOnScaledRealAndConditionAndEndOfFrame) {
    world.Clock().SetTimeScale(0.5);
    runner.StartCoroutine(runner.Waits());
    for (int i = 0; i < 12; ++i) {
        // Step 8 reaches 1.0 s real and 0.5 s scaled, step 12 reaches 1.5 s real; after that the
        // routine waits on ready.
        world.Step(0.125);  // 0.5 s scaled at 1.0 s real; then 0.5 s real
    }
    EXPECT_EQ(Without("late"), (std::vector<std::string>{"scaled 50", "realtime 150"}));
    runner.ready = true;
    runner.log.clear();
    // The condition already holds when the frame runs: until is logged ahead of LateUpdate, and
    // the end-of-frame wait finishes after it in the same frame.
    world.Step(0.125);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"until", "late", "end of frame"}));
}

TEST_F(RoutineFixture, StartByNameWithArgumentAndStopByNameOrHandle) {
    RoutineHandle counting = runner.StartCoroutine("Count", 3);
    EXPECT_TRUE(counting.IsRunning());
    RoutineHandle unnamed = runner.StartCoroutine(runner.Count(5));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"count 0", "count 0"}));
    runner.StopCoroutine("Count");  // only routines started by that name
    EXPECT_FALSE(counting.IsRunning());
    EXPECT_TRUE(unnamed.IsRunning());
    runner.StopCoroutine(unnamed);
    EXPECT_FALSE(unnamed);
    // A method that is not a routine runs as a call; an unknown one is refused.
    EXPECT_FALSE(runner.StartCoroutine("Plain"));
    // The empty handle means that there is no routine to hold, not that the method did not run.
    EXPECT_EQ(runner.log.back(), "plain");
    EXPECT_FALSE(runner.StartCoroutine("Nope"));
    EXPECT_FALSE(runner.StartCoroutine("Count", std::string("three")));
    // The unknown name and the argument of the wrong type; Plain is not counted.
    EXPECT_EQ(world.Log().CountOf("couldn't be started"), 2u);
}

TEST_F(RoutineFixture, AwaitingARoutineWaitsForItsEnd) {
    runner.StartCoroutine(runner.Parent());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"parent start", "child start"}));
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(Without("late"), (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineFixture, AwaitingAnOperationWaitsUntilItIsDone) {
    auto op = std::make_shared<AsyncOperation>();
    runner.StartCoroutine(runner.Awaits(op));
    world.Step(0.1);
    EXPECT_TRUE(Without("late").empty());
    op->Finish();
    world.Step(0.1);
    EXPECT_EQ(Without("late"), (std::vector<std::string>{"operation done"}));
}

TEST_F(RoutineFixture, RoutinesStopOnDeactivateAndRefuseToStartWhileInactive) {
    runner.StartCoroutine(runner.Count(10));
    RoutineHandle h = runner.StartCoroutine(runner.Steps("s"));
    go.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(world.Routines().Count(), 0u);
    EXPECT_FALSE(runner.StartCoroutine(runner.Steps("t")));
    EXPECT_TRUE(world.Log().Contains("inactive"));
    go.SetActive(true);
    runner.log.clear();
    // 2 seconds is longer than Count's wait of 1, so a surviving routine would have logged.
    world.Step(2.0);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"late"})) << "stopped routines do not come back";
}

TEST_F(RoutineFixture, ARoutineCanStopItselfAndDestroyEndsRoutines) {
    runner.StartCoroutine(runner.StopsItself());
    world.Step(0.1);
    EXPECT_EQ(Without("late"), (std::vector<std::string>{"before"}));
    runner.StartCoroutine(runner.Count(100));
    // Called outside a frame, so the waiting routine ends at once, without a Step.
    world.Destroy(&go);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

}  // namespace
