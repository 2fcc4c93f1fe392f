/*
 * Drives a world by hand with Step and compares the callbacks it makes with exact lists of
 * strings. Recorder components write object name and callback into a trace owned by the world;
 * tests clear it to cut away the setup, then read what a call or a frame added. Fixed-step time
 * left over from one Step carries into the next, so the step sizes decide whether FixedUpdate
 * belongs in an expected list. Small local components change the world from inside their own
 * callbacks, and Ref handles show whether an object is still alive.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace enginetest;

// The last argument is the execution order and the lower number runs first, so EarlyRecorder at
// -100 goes ahead of Recorder at 0.
ENGINE_REGISTER_COMPONENT(enginetest::Recorder, "test.Recorder", 0);
ENGINE_REGISTER_COMPONENT(enginetest::EarlyRecorder, "test.EarlyRecorder", -100);

namespace {

TEST(Lifecycle, CallbacksRunInFrameOrderAcrossFixedSteps) {
    World world(QuietWorld());
    world.CreateGameObject("A").AddComponent<Recorder>();
    auto& trace = TraceOf(world).lines;
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    trace.clear();

    world.Step(0.05);  // two fixed steps of 0.02, 0.01 left over
    EXPECT_EQ(trace,
              (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    trace.clear();
    world.Step(0.03);  // 0.04 accumulated: two more
    EXPECT_EQ(trace, (std::vector<std::string>{"A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    trace.clear();
    world.Step(0.0);  // a frame of dt 0: no fixed step, the frame still runs
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Update", "A.LateUpdate"}));
    World::Scope scope(world);
    EXPECT_EQ(Time::DeltaTime(), 0.f);
    // 0.05 + 0.03 + 0.0: the zero-length frame adds no time but is still counted below as the
    // third frame.
    EXPECT_FLOAT_EQ(Time::CurrentTime(), 0.08f);
    EXPECT_EQ(Time::FrameCount(), 3u);
}

TEST(Lifecycle, FixedStepsFollowScaledTimeAndFixedTimeInsideThem) {
    World world(QuietWorld());
    struct Probe : Component {
        std::vector<float> seen;
        // Inside a fixed step DeltaTime gives the fixed length, so 0.02 is stored here although
        // the scaled frame lasts 0.04.
        void FixedUpdate() override { seen.push_back(Time::DeltaTime()); }
    };
    auto& probe = world.CreateGameObject("P").AddComponent<Probe>();
    world.Clock().SetTimeScale(0.5);
    world.Step(0.08);  // 0.04 of scaled time
    EXPECT_EQ(probe.seen.size(), 2u);
    EXPECT_FLOAT_EQ(probe.seen[0], 0.02f);
    // At scale 0 a whole real second feeds nothing to the fixed steps. Unscaled time still grows
    // to 0.08 + 1.0, while scaled time stays at 0.08 * 0.5.
    world.Clock().SetTimeScale(0);
    world.Step(1.0);
    EXPECT_EQ(probe.seen.size(), 2u);
    EXPECT_DOUBLE_EQ(world.Clock().UnscaledTime(), 1.08);
    EXPECT_DOUBLE_EQ(world.Clock().Time(), 0.04);
}

TEST(Lifecycle, ExecutionOrderPutsAClassFirstInEveryCallback) {
    World world(QuietWorld());
    GameObject& holder = world.CreateGameObject("Holder");
    // Must come before the components are added: under an active parent they would wake as they
    // were added, Late first, and the registered order would not show.
    holder.SetActive(false);
    // Created first, registered with the default order.
    world.CreateGameObject("Late", &holder.GetTransform()).AddComponent<Recorder>();
    world.CreateGameObject("Early", &holder.GetTransform()).AddComponent<EarlyRecorder>();
    // One activation wakes both children, sorted by execution order. Awake and OnEnable run as a
    // pair per component, while Start and the frame callbacks finish for both before the next kind
    // begins.
    holder.SetActive(true);
    world.Step(0.02);
    EXPECT_EQ(TraceOf(world).lines,
              (std::vector<std::string>{"Early.Awake", "Early.OnEnable", "Late.Awake", "Late.OnEnable", "Early.Start",
                                        "Late.Start", "Early.FixedUpdate", "Late.FixedUpdate", "Early.Update",
                                        "Late.Update", "Early.LateUpdate", "Late.LateUpdate"}));
}

TEST(Lifecycle, SetActiveRunsDisableAndEnableBeforeReturning) {
    World world(QuietWorld());
    GameObject& parent = world.CreateGameObject("Parent");
    GameObject& child = world.CreateGameObject("Child", &parent.GetTransform());
    child.AddComponent<Recorder>();
    // Gets Start out of the way and leaves 0.01, half a fixed step. The next 0.01 completes it
    // while the child is inactive, so the third step starts again from nothing and the last list
    // has no FixedUpdate.
    world.Step(0.01);
    auto& trace = TraceOf(world).lines;
    trace.clear();

    parent.SetActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"Child.OnDisable"}));
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    world.Step(0.01);
    EXPECT_EQ(trace.size(), 1u) << "an inactive object gets no frame callbacks";

    parent.SetActive(true);
    EXPECT_EQ(trace.back(), "Child.OnEnable");
    trace.clear();
    world.Step(0.01);
    EXPECT_EQ(trace, (std::vector<std::string>{"Child.Update", "Child.LateUpdate"})) << "Start only once";
}

TEST(Lifecycle, AwakeWaitsForFirstActivationAndStartForEnable) {
    World world(QuietWorld());
    GameObject& go = world.CreateGameObject("Dormant");
    go.SetActive(false);
    auto& rec = go.AddComponent<Recorder>();
    rec.SetEnabled(false);
    EXPECT_TRUE(TraceOf(world).lines.empty());
    // Awake depends on the object being active, not on the component being enabled; OnEnable and
    // Start need both.
    go.SetActive(true);
    EXPECT_EQ(TraceOf(world).lines, (std::vector<std::string>{"Dormant.Awake"}));
    world.Step(0.01);
    EXPECT_EQ(TraceOf(world).lines.size(), 1u) << "a disabled component gets no Start or Update";
    rec.SetEnabled(true);
    // With the 0.01 of the step before, this makes 0.02, hence one FixedUpdate, after Start.
    world.Step(0.01);
    EXPECT_EQ(TraceOf(world).lines,
              (std::vector<std::string>{"Dormant.Awake", "Dormant.OnEnable", "Dormant.Start", "Dormant.FixedUpdate",
                                        "Dormant.Update", "Dormant.LateUpdate"}));
}

TEST(Lifecycle, ComponentMadeDuringUpdateStartsBeforeLateUpdate) {
    World world(QuietWorld());
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) {
                return;
            }
            done = true;
            GetWorld().CreateGameObject("New").AddComponent<Recorder>();
        }
    };
    world.CreateGameObject("S").AddComponent<Spawner>();
    // The new object joins in the middle of the Update pass: it wakes inside AddComponent, gets no
    // Update in this frame, and has its Start before LateUpdate. 0.01 is too short for a fixed
    // step.
    world.Step(0.01);
    EXPECT_EQ(TraceOf(world).lines,
              (std::vector<std::string>{"New.Awake", "New.OnEnable", "New.Start", "New.LateUpdate"}));
}

TEST(Lifecycle, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    World world(QuietWorld());
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override {
            // Turns false once the victim is gone, so the second frame does not ask for its
            // destruction again.
            if (victim) {
                GetWorld().Destroy(victim.Get());
            }
        }
    };
    GameObject& killerObject = world.CreateGameObject("K");
    auto& killer = killerObject.AddComponent<Killer>();
    GameObject& victim = world.CreateGameObject("V");
    world.CreateGameObject("VChild", &victim.GetTransform()).AddComponent<Recorder>();
    victim.AddComponent<Recorder>();
    killer.victim = &victim;
    Ref<GameObject> handle = &victim;
    world.Step(0.01);
    auto& trace = TraceOf(world).lines;
    // Both still had their frame; teardown comes after LateUpdate: all disables, then all destroys.
    EXPECT_EQ(std::vector<std::string>(trace.end() - 4, trace.end()),
              (std::vector<std::string>{"V.OnDisable", "VChild.OnDisable", "V.OnDestroy", "VChild.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.Find("VChild"), nullptr);
    trace.clear();
    world.Step(0.01);
    EXPECT_TRUE(trace.empty()) << "a destroyed object is never called again";
}

// A component that removes its own object while it wakes, outside a frame (a duplicate singleton does): the
// engine and the caller still hold the object, so it goes at the end of the next frame, not under their feet.
TEST(Lifecycle, DestroyFromAwakeOutsideAFrameWaitsForTheNextFrameEnd) {
    World world(QuietWorld());
    struct SelfRemover : Recorder {
        void Awake() override {
            // The base call comes first, so that Awake is in the trace before the object asks for
            // its own removal.
            Recorder::Awake();
            GetWorld().Destroy(&GetGameObject());
        }
    };
    GameObject& go = world.CreateGameObject("Dup");
    auto& remover = go.AddComponent<SelfRemover>();
    Ref<GameObject> handle = &go;
    EXPECT_TRUE(handle) << "still there for the caller of AddComponent";
    EXPECT_TRUE(go.IsDestroyQueued());
    EXPECT_EQ(&remover.GetGameObject(), &go);
    world.Step(0.01);
    EXPECT_FALSE(handle);
    const auto& trace = TraceOf(world).lines;
    EXPECT_EQ(trace.front(), "Dup.Awake");
    EXPECT_EQ(trace.back(), "Dup.OnDestroy");
}

TEST(Lifecycle, PassiveComponentsAreNotInTheFrameLists) {
    EXPECT_FALSE(ComponentTypeOf<Passive>().callbacks.update);
    EXPECT_FALSE(ComponentTypeOf<Passive>().callbacks.fixedUpdate);
    EXPECT_TRUE(ComponentTypeOf<Recorder>().callbacks.update);
    struct OnlyLate : Component {
    private:
        void LateUpdate() override {}
    };
    // A private override cannot be seen and counts as overridden.
    EXPECT_TRUE(ComponentTypeOf<OnlyLate>().callbacks.lateUpdate);
    EXPECT_FALSE(ComponentTypeOf<OnlyLate>().callbacks.update);
}

TEST(Lifecycle, ShutdownSendsQuitThenDestroysEverything) {
    auto world = std::make_unique<World>(QuietWorld());
    GameObject& keep = world->CreateGameObject("Keep");
    keep.AddComponent<Recorder>();
    keep.SetPersistent();
    world->CreateGameObject("Scene").AddComponent<Recorder>();
    world->Step(0.01);
    TraceOf(*world).lines.clear();
    // An explicit call, not the destructor, so that the world and its trace still exist to be read
    // afterwards.
    world->Shutdown();
    auto& trace = TraceOf(*world).lines;
    // Two objects with quit, disable and destroy make six lines; ASSERT, because the indexing
    // below needs them.
    ASSERT_EQ(trace.size(), 6u);
    EXPECT_EQ(trace[0], "Scene.OnApplicationQuit");
    EXPECT_EQ(trace[1], "Keep.OnApplicationQuit");
    EXPECT_EQ(TraceOf(*world).With("OnDestroy").size(), 2u);
}

}  // namespace

namespace {

TEST(Lifecycle, DestroyingAComponentOrLaterLeavesTheRestAlone) {
    World world(QuietWorld());
    GameObject& go = world.CreateGameObject("G");
    auto& rec = go.AddComponent<Recorder>();
    go.AddComponent<EarlyRecorder>();
    Ref<Recorder> handle = &rec;
    world.Step(0.01);
    auto& trace = TraceOf(world).lines;
    trace.clear();
    world.Step(0.01);
    trace.clear();

    world.Destroy(&go.GetTransform());  // refused: a transform goes with its object
    EXPECT_TRUE(world.Log().Contains("Destroying the transform of 'G' is not allowed"));
    // The delay counts from here: after 0.02 it is not over, after 0.02 + 0.04 = 0.06 it is.
    world.Destroy(go.GetComponent<EarlyRecorder>(), 0.05f);
    world.Step(0.02);
    EXPECT_NE(go.GetComponent<EarlyRecorder>(), nullptr) << "not before its delay";
    world.Step(0.04);
    EXPECT_EQ(go.GetComponent<EarlyRecorder>(), nullptr);
    // Both recorders write under the object's name G, so a single line means that the plain
    // Recorder was not destroyed too.
    EXPECT_EQ(TraceOf(world).With("OnDestroy"), (std::vector<std::string>{"G.OnDestroy"}));
    EXPECT_TRUE(handle) << "the other component and the object stay";
    EXPECT_TRUE(go.IsAlive());
}

TEST(Lifecycle, NothingOnADyingObjectIsEnabledAgainByAnotherComponentsLastCallbacks) {
    World world(QuietWorld());
    // A component that, on its way out, turns a sibling back on (as a reset of a player's state may).
    struct Resetter : Component {
        Ref<Component> sibling;
        // Tried in both teardown callbacks, since either could let an enable through.
        void OnDisable() override { sibling->SetEnabled(true); }
        void OnDestroy() override { sibling->SetEnabled(true); }
    };
    GameObject& go = world.CreateGameObject("G");
    auto& rec = go.AddComponent<Recorder>();
    go.AddComponent<Resetter>().sibling = &rec;
    // Disabled before the trace is cleared, so an OnEnable found later can only come from
    // Resetter.
    rec.SetEnabled(false);
    world.Step(0.01);
    auto& trace = TraceOf(world).lines;
    trace.clear();

    Ref<GameObject> handle = &go;
    world.Destroy(&go);
    world.Step(0.01);
    EXPECT_TRUE(TraceOf(world).With("OnEnable").empty()) << "an enable after the teardown began has no disable";
    EXPECT_EQ(TraceOf(world).With("OnDestroy"), (std::vector<std::string>{"G.OnDestroy"}));
    EXPECT_FALSE(handle);
}

}  // namespace
