// The movement that needs a drawn weapon, on the first map under the touch controls: running, the super sprint
// and its charge, the slide after a second of running, the vault over a marked obstacle, what the gun and the lean
// forbid, and the look's sensitivity per weapon kind and while aiming.
#include <gtest/gtest.h>

#include "ArmedMatch.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "game/player/HeadManager.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"

using namespace game;
using playertest::PlayerMatch;
using weapontest::ArmedMatch;

namespace {

constexpr int kBob = PlayerMatch::kBob;

// Starts a new match for each test, so preferences and positions are set up again every time. The
// fatal check in SetUp keeps a test body from running on a match that did not start, and prints
// the trace.
struct Moves : testing::Test {
    void SetUp() override { ASSERT_TRUE(armed.match.Start()) << armed.match.Harness().Trace(); }

    vx_FirstPersonController& Bob() { return *armed.match.Controller(kBob); }
    engine::Transform& BobBody() { return armed.match.Player(kBob, kBob)->GetTransform(); }
    // Writes the preference from within Bob's world, so it lands in his settings. The tests use 0
    // where a full stick should lead to Sprinting and 2 where it should stop at Running.
    void SprintType(int type) {
        armed.match.In(kBob, [&] {
            engine::PlayerPrefs::SetInt("mobile.settings.tacticalsprint", type);
            return 0;
        });
    }
    // Bob stands at a point of the ground looking along +z.
    void Place(engine::Vector3 position) { armed.Place(kBob, position, position + engine::Vector3{0, 0.7f, 10}); }
    void HoldStick(engine::Vector2 share) { armed.match.HoldStick(kBob, share); }
    void Gadget(std::int32_t id) { armed.Gadget(kBob, id); }

    ArmedMatch armed;
};

}  // namespace

// The stick stays fully forward through the run and the aim, so the drop from running at 6 to
// walking at 2 comes from aiming alone.
TEST_F(Moves, AFullStickRunsWithADrawnGunAndAnAimedGunWalksSlowly) {
    SprintType(2);
    Place({-4, 1.05f, -40});
    HoldStick({0, 1});
    armed.match.RunFor(1.5);
    EXPECT_EQ(Bob().State, PlayerState::Running);
    EXPECT_NEAR(Bob().speed(), 6, 0.1) << "the operator's running speed";
    vx_Gun& rifle = *armed.Drawn(kBob);
    EXPECT_EQ(rifle.GetTransform().LocalPosition(), rifle.RunPos) << "the rifle moved to its running pose";
    armed.WeaponAction(kBob, 1);  // aim
    armed.match.RunFor(0.1);
    EXPECT_EQ(Bob().State, PlayerState::Walking);
    EXPECT_FLOAT_EQ(Bob().speed(), 2);
    // Waits a little longer than the gun's own aim time, because the pose is compared exactly and
    // has to have arrived.
    armed.match.RunFor(rifle.AimTime + 0.1f);
    EXPECT_EQ(rifle.GetTransform().LocalPosition(), rifle.AimPos) << "and to its aimed pose";
    // The same action leaves the aim again. The stick is released too, as a held stick would bring
    // the running pose back instead of the default one.
    armed.WeaponAction(kBob, 1);
    armed.match.Release(kBob);
    armed.match.RunFor(1.2);
    EXPECT_EQ(rifle.GetTransform().LocalPosition(), rifle.DefaultPos) << "and back to its default pose";
}

// Times are checked from both sides of the limit: sprinting at 3.5 s and only running at 4.2 s,
// then no charge after 3.5 s of rest and a charge again after 4.2 s.
TEST_F(Moves, TheSuperSprintLastsFourSecondsAndItsChargeRefillsWhileNotRunning) {
    SprintType(0);
    Place({-4, 1.05f, -52});
    HoldStick({0, 1});
    armed.match.RunFor(1.0);
    EXPECT_EQ(Bob().State, PlayerState::Sprinting);
    armed.match.Release(kBob);
    armed.match.RunFor(0.2);
    EXPECT_GE(Bob().SprintTimer, Bob().SprintDuration) << "a sprint ended early keeps its charge";

    // Starts from the same spot again, so the longer run has the whole stretch ahead of it.
    Place({-4, 1.05f, -52});
    HoldStick({0, 1});
    armed.match.RunFor(3.5);
    EXPECT_EQ(Bob().State, PlayerState::Sprinting);
    armed.match.RunFor(0.7);
    EXPECT_EQ(Bob().State, PlayerState::Running) << "after 4 s the sprint is spent";
    EXPECT_LT(Bob().SprintTimer, 0.1f);
    armed.match.Release(kBob);
    armed.match.RunFor(3.5);
    EXPECT_FALSE(Bob().CanSuperSprint()) << "still recharging";
    armed.match.RunFor(0.7);
    EXPECT_TRUE(Bob().CanSuperSprint());
}

// The stick is held throughout, so only the time spent running separates the two outcomes: 0.5 s
// before the first press gives a crouch, 1.2 s before the last one gives a slide.
TEST_F(Moves, ACrouchAfterASecondOfRunningSlides) {
    SprintType(2);
    Place({-4, 1.05f, -44});
    HoldStick({0, 1});
    armed.match.RunFor(0.5);
    armed.Tap(kBob, "StanceButton");
    armed.match.RunFor(0.1);
    EXPECT_TRUE(Bob().Crouching && !Bob().Sliding) << "less than a second of running crouches";
    // Pressing the button again stands Bob up, and he runs on with the stick still forward.
    armed.Tap(kBob, "StanceButton");
    armed.match.RunFor(1.2);
    armed.Tap(kBob, "StanceButton");
    armed.match.RunFor(0.1);
    EXPECT_EQ(Bob().State, PlayerState::Sliding);
    // Faster than the running speed of 6, so this cannot be the run carried on.
    EXPECT_FLOAT_EQ(Bob().speed(), 7);
    armed.match.RunFor(0.8);
    EXPECT_FALSE(Bob().Sliding || Bob().Crouching) << "the slide ends standing";
    armed.match.Release(kBob);
}

TEST_F(Moves, RunningIntoAMarkedWallVaultsOverIt) {
    SprintType(2);
    Place({-12, 1.05f, -21});
    HoldStick({0, 1});
    bool vaulted = false;
    // Steps single frames and remembers whether the vault was ever seen, since its state may be
    // over by the time Bob is past the wall. The loop ends at z = -17 or after 150 frames, so a
    // player stuck at the wall fails the checks instead of hanging the test.
    for (int i = 0; i < 150 && BobBody().Position().z < -17; ++i) {
        armed.match.Harness().Step(1);
        vaulted = vaulted || Bob().State == PlayerState::Vaulting;
    }
    EXPECT_TRUE(vaulted);
    EXPECT_GT(BobBody().Position().z, -17.4f) << "beyond the wall, which ends at -17.8";
    armed.match.Release(kBob);
    armed.match.RunFor(0.5);
    EXPECT_NE(Bob().State, PlayerState::Vaulting);
}

// The lean is in place before the stick moves. The same full stick makes Bob run in the tests
// without a lean, so walking here is the lean's doing.
TEST_F(Moves, ALeanKeepsThePlayerFromRunning) {
    SprintType(2);
    Place({-4, 1.05f, -44});
    Gadget(6);
    armed.match.RunFor(0.4);
    HoldStick({0, 1});
    armed.match.RunFor(0.5);
    EXPECT_EQ(Bob().State, PlayerState::Walking);
    armed.match.Release(kBob);
}

// The vertical setting is a share of the horizontal one: 3 * 0.5 = 1.5. While aiming, the weapon
// class's own value takes over, scaled by the field of view over 75, so the rifle at about 50 gets
// 1.5 * 50 / 75 = 1.
TEST_F(Moves, LookSensitivityFollowsTheWeaponKindAndTheAim) {
    armed.match.In(kBob, [] {
        engine::PlayerPrefs::SetFloat("mobile.settings.sensitivity", 3);
        engine::PlayerPrefs::SetInt("mobile.settings.separateaimsensitivity", 1);
        engine::PlayerPrefs::SetFloat("mobile.settings.sensitivity.aim.0", 1.5f);
        engine::PlayerPrefs::SetFloat("mobile.settings.sensitivity.aim.1", 4);
        engine::PlayerPrefs::SetFloat("mobile.settings.Ysensitivity", 0.5f);
        return 0;
    });
    armed.match.RunFor(0.5);
    MouseLook& look = Bob().m_MouseLook;
    EXPECT_NEAR(look.XSensitivity, 3, 1e-3);
    EXPECT_NEAR(look.YSensitivity, 1.5f, 1e-3);
    // Enters the aim or leaves it, then waits a second so that the field of view has settled
    // before it is read.
    auto aimToggle = [&] {
        armed.WeaponAction(kBob, 1);
        armed.match.RunFor(1.0);
    };
    aimToggle();
    // Read from the camera and reused below, so the sensitivity is checked against the actual zoom
    // even when that is slightly off 50.
    const float fov = armed.Guns(kBob)->PlayerCamera()->FieldOfView();
    EXPECT_NEAR(fov, 50, 0.5) << "the rifle's aimed field of view";
    EXPECT_NEAR(look.XSensitivity, 1.5f * fov / 75, 1e-3) << "the rifle class's aim sensitivity";
    // Leaves the aim before switching, so that the next toggle enters it with the pistol.
    aimToggle();
    armed.SwitchWeapon(kBob);
    armed.match.RunFor(1.0);
    aimToggle();
    EXPECT_NEAR(look.XSensitivity, 4 * armed.Guns(kBob)->PlayerCamera()->FieldOfView() / 75, 1e-3)
        << "the pistol class's";
}
