/*
 * Plays the shipped controllers on one model and checks states, blends, events, parameters, root
 * motion, IK and clocks. The fixture puts an Animator and an AnimReceiver on the same object; Use
 * assigns a controller and Run steps the world in equal frames. Results are read from the
 * animator's queries, from the calls the receiver collected and from the world's log. Expected
 * numbers follow from the clips' lengths and event times, so changing those assets changes what
 * the tests have to expect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimReceiver.h"
#include "Recorder.h"
#include "engine/core/Registration.h"
#include "engine/files/AssetStore.h"

using namespace engine;
using animtest::AnimReceiver;

ENGINE_REGISTER_COMPONENT(animtest::AnimReceiver, "test.AnimReceiver", 0);

namespace {

struct AnimatorFixture : testing::Test {
    // The shipped example set in assets/animation.
    World world{enginetest::QuietWorld("w", "assets")};
    // Members are initialised in declaration order, so world has to stay above these references
    // and model above the two components.
    GameObject& model = world.CreateGameObject("Model");
    Animator& animator = model.AddComponent<Animator>();
    AnimReceiver& receiver = model.AddComponent<AnimReceiver>();

    // Load needs a current world, hence the Scope. The ASSERT requires a void function and ends
    // just this helper, not the calling test.
    void Use(const char* controller) {
        World::Scope scope(world);
        auto c = Resources::Load<AnimatorController>(controller);
        ASSERT_NE(c, nullptr) << world.Log().Lines().back().text;
        animator.SetController(c);
    }
    void Run(double seconds, double dt) {
        // Rounds because a quotient such as 0.24 / 0.02 may land just below 12, and truncating
        // would then lose a frame. An uneven one goes to the nearest count: 3.6 s at 1/7 s is
        // 25.2, so 25 frames.
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
        }
    }
    std::string State(int layer = 0) const { return animator.CurrentStateName(layer); }
};

TEST_F(AnimatorFixture, ReloadEventsFireAtTheirTimesWhateverTheFrameRateAndSpeed) {
    Use("animation/RifleController");
    // The reload clip has events at 0.4, 1.6 and 2.5 s; each arrives in the first frame whose time has
    // passed it (scaled by the animator's speed), exactly once.
    struct Case {
        double dt;
        float speed;
    } cases[] = {{1.0 / 60, 1}, {1.0 / 30, 1}, {1.0 / 7, 1}, {0.25, 1}, {1.0 / 60, 2}, {1.0 / 30, 1.5f}, {0.1, 0.5f}};
    for (const Case& c : cases) {
        World::Scope scope(world);
        // The world is shared by all cases, so the three events of the case before have to go.
        receiver.heard.clear();
        animator.SetSpeed(c.speed);
        double start = world.Clock().FrameTime();
        animator.Play("Reload", 0, 0);
        // 3.6 s of animator time covers the 3 s clip and leaves 0.6 s to get into Idle; dividing
        // by the speed turns it into world time.
        Run(3.6 / c.speed, c.dt);
        std::vector<std::string> expected{"Play 0", "Play 1", "Play 2"};
        ASSERT_EQ(receiver.Names(), expected) << "dt " << c.dt << " speed " << c.speed;
        double eventTimes[] = {0.4, 1.6, 2.5};
        for (int i = 0; i < 3; ++i) {
            // The number of the first frame at or past the event. At dt 0.25 and speed 1, 1.6 s
            // gives 6.4, so frame 7 at 1.75 s. 2.5 s gives exactly 10, and the small subtraction
            // keeps rounding from making that 11.
            double frames = std::ceil(eventTimes[i] / c.speed / c.dt - 1e-6);
            EXPECT_NEAR(receiver.heard[i].time - start, frames * c.dt, 1e-6)
                << "event " << i << " dt " << c.dt << " speed " << c.speed;
        }
        EXPECT_EQ(State(), "Idle") << "the reload ends into idle";
    }
}

TEST_F(AnimatorFixture, ALoopingStateFiresItsEventsEveryLoopAndCatchesUpOnALongFrame) {
    Use("animation/RifleController");
    animator.Play("Super_Sprint", 0, 0);
    // With Sprinting false the controller would leave this state for Idle.
    animator.SetBool("Sprinting", true);
    Run(1.2, 0.05);  // two loops of 0.6 s with steps at 0 and 0.3 of each, and the start of the third
    // Events at 0, 0.3, 0.6, 0.9 and 1.2 s make 5; the one at 0 counts because a first step
    // includes its start. The long step to 2.4 s adds 1.5, 1.8, 2.1 and 2.4.
    EXPECT_EQ(receiver.heard.size(), 5u);
    world.Step(1.2);  // one long frame passes four more
    EXPECT_EQ(receiver.heard.size(), 9u);
    EXPECT_EQ(State(), "Super_Sprint");
}

TEST_F(AnimatorFixture, CrossFadeKeepsTheSourceCurrentUntilTheBlendEnds) {
    Use("animation/RifleController");
    Run(1.0, 0.02);
    ASSERT_EQ(State(), "Idle") << "the draw ends into idle";
    // 0.25 of Idle's 2 s: a blend of 0.5 s.
    animator.CrossFade("Fire", 0.25f);
    EXPECT_TRUE(animator.IsInTransition(0));
    Run(0.4, 0.02);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Fire"));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Base.Fire")) << "the full path names it too";
    EXPECT_EQ(receiver.Names(), (std::vector<std::string>{"Play 3", "EjectShell"}))
        << "the blended-in clip's events fire";
    // Starts at 20 for the 0.4 s already run in frames of 0.02. The limit of 100 ends the loop if
    // the blend never does.
    int frames = 20;
    while (animator.IsInTransition(0) && frames < 100) {
        world.Step(0.02);
        ++frames;
    }
    // The tolerance is just over one frame, since a blend can end only on a frame.
    EXPECT_NEAR(frames * 0.02, 0.5, 0.021);
    EXPECT_EQ(State(), "Fire");
    // The fire clip (0.3 s) was 0.5 s into its play when the blend ended: its exit time has passed.
    world.Step(0.02);
    EXPECT_TRUE(animator.IsInTransition(0));
    Run(0.04, 0.02);
    EXPECT_EQ(State(), "Idle");

    // A cross-fade of 0 switches at once; Play of the playing state with no time keeps it where it is.
    animator.CrossFade("Vault", 0);
    EXPECT_EQ(State(), "Vault");
    Run(0.2, 0.02);
    animator.Play("Vault");
    // 0.2 s gave 0.25 of the clip, and Play without a time left it there. Passing 0 explicitly, as
    // below, restarts the state.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    animator.Play("Vault", 0, 0);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorFixture, ParametersDriveTransitionsAndTriggersAreUsedUp) {
    Use("animation/RifleController");
    Run(1.0, 0.02);
    animator.SetBool("Sprinting", true);
    world.Step(0.02);
    EXPECT_TRUE(animator.IsInTransition(0));
    Run(0.24, 0.02);
    EXPECT_EQ(State(), "Super_Sprint");
    animator.SetBool("Sprinting", false);
    Run(0.24, 0.02);
    EXPECT_EQ(State(), "Idle");

    // Set by hash here and read by name below: both reach the same parameter.
    animator.SetTrigger(Animator::StringToHash("Fire"));
    EXPECT_TRUE(animator.GetBool("Fire"));
    world.Step(0.02);
    EXPECT_EQ(State(), "Fire") << "the any-state transition has no blend";
    EXPECT_FALSE(animator.GetBool("Fire")) << "the transition used the trigger up";
    // 0.4 s is enough for the 0.3 s clip to end. A trigger that was still set would send the
    // any-state transition back into Fire.
    Run(0.4, 0.02);
    EXPECT_EQ(State(), "Idle") << "and it did not fire again";

    animator.SetInteger("GunType", 4);
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("GunType")), 4);
    animator.SetFloat("Recoil", 1);
    animator.SetFloat("Recoil", 2);
    animator.SetFloat("Running", 1);
    // Two writes to the unknown name leave a single log entry, so a script that sets it each frame
    // does not flood the log.
    EXPECT_EQ(world.Log().CountOf("no parameter 'Recoil'"), 1u) << "logged once";
    EXPECT_TRUE(world.Log().Contains("the parameter 'Running' is a Bool"));
    animator.Play("Nowhere");
    EXPECT_TRUE(world.Log().Contains("Play: no state 'Nowhere'"));
    // The refused Play leaves the current state alone.
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, StateLengthsAndSpeedsAreQueried) {
    Use("animation/RifleController");
    EXPECT_FLOAT_EQ(animator.StateLength("Reload"), 3);
    EXPECT_FLOAT_EQ(animator.StateLength("Fire", 0), 0.3f);
    EXPECT_FLOAT_EQ(animator.StateLength("Nowhere"), 0);
    EXPECT_EQ(animator.LayerCount(), 1);
    EXPECT_EQ(animator.GetLayerIndex("Base"), 0);
    auto info = animator.GetCurrentAnimatorStateInfo(0);
    // No step has run yet: setting the controller already puts the layer in its start state.
    EXPECT_TRUE(info.IsName("Draw"));
    EXPECT_FLOAT_EQ(info.length, 0.9f);
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(5).length, 0) << "no such layer";
    World::Scope scope(world);
    AssetRef<AnimationClip> reload{"animation/Rifle_Reload"};
    EXPECT_FLOAT_EQ(reload.Get()->Length(), 3);
    // A reload of 2 s on a 3 s clip runs the animator at 1.5.
    animator.SetSpeed(reload.Get()->Length() / 2.f);
    animator.Play("Reload", 0, 0);
    // 1.96 s at speed 1.5 is 2.94 s of the 3 s clip, or 0.98. Another 0.06 s makes 3.03 s, or
    // 1.01, so the normalized time passes 1 without wrapping.
    Run(1.96, 0.02);
    EXPECT_LT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
    Run(0.06, 0.02);
    EXPECT_GE(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
}

TEST_F(AnimatorFixture, RootMotionMovesTheObjectAlongItsFacing) {
    Use("animation/SoldierController");
    model.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X
    animator.SetApplyRootMotion(true);
    animator.SetFloat("Speed", 1);
    animator.Play("Walk", 0, 0);
    Run(1.0, 0.02);  // the walk: 1.4 m forward per second
    // The receiver's OnAnimatorMove merely counts, so the object moves even though a component
    // implements that callback.
    EXPECT_NEAR(model.GetTransform().Position().x, 1.4f, 1e-3f);
    EXPECT_NEAR(model.GetTransform().Position().z, 0.f, 1e-3f);
    EXPECT_GT(receiver.moves, 40) << "OnAnimatorMove every update";

    // The takedown turns the body a quarter round and sends its two events at 1.5 and 3 s.
    double start = world.Clock().FrameTime();
    animator.SetBool("OnTakeDown", true);
    // 3.1 s leaves 0.1 s after the second event for the switch into the takedown.
    Run(3.1, 0.02);
    // The 90 degrees set at the start plus the quarter turn make 180.
    EXPECT_NEAR(model.GetTransform().EulerAngles().y, 180.f, 0.05f);
    ASSERT_EQ(receiver.Names(), (std::vector<std::string>{"OnTakeDownKill", "OnTakeDownEnd"}));
    EXPECT_GE(receiver.heard[0].time - start, 1.5);
    EXPECT_LE(receiver.heard[0].time - start, 1.5 + 0.041) << "a frame to switch in, a frame to pass the time";

    // Without root motion the object stays, and the motion is still reported.
    Vector3 before = model.GetTransform().Position();
    animator.SetBool("OnTakeDown", false);
    animator.SetApplyRootMotion(false);
    Run(1.0, 0.02);
    EXPECT_EQ(State(), "Walk");
    EXPECT_TRUE(model.GetTransform().Position() == before);
    // The walk's 1.4 m/s over one frame of 0.02 s is 0.028 m, reported although the object was not
    // moved.
    EXPECT_NEAR(animator.DeltaPosition().Magnitude(), 1.4f * 0.02f, 1e-4f);
}

TEST_F(AnimatorFixture, TheIKPassRunsForItsLayerAndGoalsReadBack) {
    Use("animation/SoldierController");
    world.Step(0.02);
    EXPECT_EQ(receiver.ikLayers, (std::vector<int>{1})) << "only the upper-body layer has the pass";
    // These values were set by the receiver in OnAnimatorIK. The right hand was never given a
    // weight and reads 0.
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.75f);
    EXPECT_TRUE(animator.GetIKPosition(AvatarIKGoal::LeftHand) == Vector3(0.1f, 1.2f, 0.4f));
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
    // Playing on layer 1 must leave layer 0 in its own state.
    animator.Play("RifleFire", 1, 0);
    EXPECT_EQ(State(1), "RifleFire");
    EXPECT_EQ(State(0), "Idle");
    Run(0.4, 0.02);
    EXPECT_EQ(State(1), "Aim");
}

TEST_F(AnimatorFixture, UpdateModesPickTheirClock) {
    Use("animation/RifleController");
    world.Clock().SetTimeScale(0);
    animator.Play("Reload", 0, 0);
    Run(0.5, 0.05);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0) << "scaled time stands still";
    animator.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Run(0.6, 0.05);
    // 0.6 s of the 3 s clip is 0.2; the 0.5 s run at time scale 0 added nothing.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    world.Clock().SetTimeScale(1);
    animator.SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    animator.Play("Reload", 0, 0);
    world.Step(0.05);  // two fixed steps of 0.02 are due
    // Just the two fixed steps count, 0.04 s of 3 s; the remaining 0.01 s of the frame does not
    // reach the clip.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.04f / 3, 1e-5f);
}

TEST_F(AnimatorFixture, DisablingRebindsUnlessTheStateIsKept) {
    Use("animation/RifleController");
    Run(1.0, 0.02);
    animator.SetInteger("GunType", 3);
    model.SetActive(false);
    model.SetActive(true);
    // After 1 s the state was past Draw, so being back there, with GunType at 0 again, shows that
    // both states and parameters were reset.
    EXPECT_EQ(State(), "Draw");
    EXPECT_EQ(animator.GetInteger("GunType"), 0);
    Run(1.0, 0.02);
    // Disabling the component alone resets it too, while the object stays active.
    animator.SetEnabled(false);
    world.Step(0.5);
    EXPECT_EQ(State(), "Draw");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0) << "a disabled animator is not advanced";
}

TEST_F(AnimatorFixture, AnEventThatSwitchesTheObjectOffEndsTheFramesEvents) {
    Use("animation/SoldierController");
    receiver.deactivateOnKill = true;
    animator.SetBool("OnTakeDown", true);
    // A short step first lets the takedown begin, so that the long one is spent inside it and
    // reaches both 1.5 and 3 s.
    world.Step(0.02);
    world.Step(3.0);  // passes both events in one frame; the first switches the body off
    EXPECT_EQ(receiver.Names(), (std::vector<std::string>{"OnTakeDownKill"}));
    EXPECT_FALSE(model.ActiveInHierarchy());
}

TEST_F(AnimatorFixture, EventsNobodyTakesAreReportedOnce) {
    Use("animation/RifleController");
    // Has an Animator but no component that takes events, unlike model.
    GameObject& bare = world.CreateGameObject("Bare");
    Animator& other = bare.AddComponent<Animator>();
    {
        World::Scope scope(world);
        other.SetController(Resources::Load<AnimatorController>("animation/RifleController"));
    }
    other.Play("Fire", 0, 0);
    world.Step(0.1);
    other.Play("Fire", 0, 0);
    world.Step(0.1);
    // The event came up in both plays but is logged once.
    EXPECT_EQ(world.Log().CountOf("the animation event 'EjectShell' has no receiver"), 1u);
}

}  // namespace
