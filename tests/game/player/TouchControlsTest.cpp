// The touch controls as a finger works them: the stick's vector and its one finger, the look pad's delta and
// who holds it, the stance button's hold time, the weapon button's swipe and the interact button's edges.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerMatch.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/InterfaceDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/player/FP_TouchPad.h"
#include "game/player/MobileInputManager.h"
#include "game/player/PressE.h"
#include "game/player/vx_Joystick.h"
#include "game/player/vx_TouchHelper.h"

namespace {

using playertest::PlayerMatch;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays a running match with simulated fingers on Bob's on-screen controls, then reads the
// controls, the look delta and the events the touch hub raised. The fixture starts the match first
// and then subscribes a log to the hub's events from inside Bob's world. The stance, weapon and
// interact tests compare that log, while the stick and look pad tests read the components
// directly. Touches are told apart by a finger number, which is 0 where a test leaves it out, so a
// test with two fingers has to name the second.
constexpr int kBob = PlayerMatch::kBob;
const std::string kControls = "MatchUI/TouchControls/";

// What the touch hub raised in Bob's world.
struct HubLog {
    // Holds the events in the order they were raised and grows until a test clears it, so a test
    // that loops over cases empties it before each one.
    std::vector<std::string> events;
};

class TouchControls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(match.Start()) << match.Harness().Trace();
        match.In(kBob, [&] {
            // The listeners copy this pointer, because the local is gone once the lambda returns
            // while the fixture's log lasts for the whole test. It also serves as the first
            // argument of each listener.
            HubLog* log = &hub;
            game::vx_TouchHelper::OnCrouch() +=
                engine::Listener<bool>(log, [log](bool prone) { log->events.push_back(prone ? "prone" : "crouch"); });
            game::vx_TouchHelper::OnWeaponInteract() += engine::Listener<std::int32_t>(
                log, [log](std::int32_t code) { log->events.push_back("weapon " + std::to_string(code)); });
            game::vx_TouchHelper::OnSwitchWeapon() +=
                engine::Listener<>(log, [log] { log->events.push_back("switch"); });
            game::vx_TouchHelper::PressEvent() += engine::Listener<bool>(
                log, [log](bool pressed) { log->events.push_back(pressed ? "press" : "release"); });
            return 0;
        });
    }

    game::vx_Joystick& Stick() {
        return *engine::InterfaceDriver(match.World(kBob))
                    .Get(kControls + "Joystick")
                    .GetComponent<game::vx_Joystick>();
    }
    game::FP_TouchPad& Pad() {
        return *engine::InterfaceDriver(match.World(kBob)).Get(kControls + "LookPad").GetComponent<game::FP_TouchPad>();
    }
    game::vx_TouchHelper& Hub() {
        return *match.In(kBob, [] { return game::vx_TouchHelper::Instance(); });
    }
    // The delta is returned by value out of Bob's world, so it can be compared outside it.
    engine::Vector2 LookDelta() {
        return match.In(kBob, [] { return game::MobileInputManager::Instance()->GetInput(10); });
    }

    PlayerMatch match;
    HubLog hub;
};

TEST_F(TouchControls, TheStickGivesAVectorOfAtMostLengthOneAndKeepsItsKnobAtTheEdge) {
    struct Case {
        const char* name;
        engine::Vector2 offset;  // share of the base's size
        engine::Vector2 input;   // (x, z)
    };
    // The input is the offset divided by half the base: 0.25 of the size gives 0.5, and 0.5 would
    // already be the rim. The diagonal (1, 1) becomes (2, 2) and is scaled back to length one,
    // about 0.707 on each axis; clamping each axis on its own would give (1, 1) and fail.
    const Case cases[] = {
        {"centre", {0, 0}, {0, 0}},
        {"quarter right", {0.25f, 0}, {0.5f, 0}},
        {"quarter back", {0, -0.25f}, {0, -0.5f}},
        {"far right", {2, 0}, {1, 0}},
        {"far diagonal", {1, 1}, {std::sqrt(0.5f), std::sqrt(0.5f)}},
    };
    // This size places the finger on the screen. The knob is checked against the base's own rect
    // instead, since its anchored position is measured in the units of the interface.
    engine::Vector2 size = match.ScreenSizeOf(kBob, kControls + "Joystick");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match.Hold(kBob, kControls + "Joystick", {c.offset.x * size.x, c.offset.y * size.y});
        EXPECT_NEAR(Stick().Horizontal(), c.input.x, 1e-3);
        EXPECT_NEAR(Stick().Vertical(), c.input.y, 1e-3);
        engine::Vector2 knob = Stick().StickRect->AnchoredPosition();
        engine::Vector2 base = Stick().backImage->GetComponent<engine::RectTransform>()->GetRect().Size();
        // Full input puts the knob half a base away from the centre, which is the rim. An input of
        // 0.5 moves it by a quarter of the base.
        EXPECT_NEAR(knob.x, c.input.x * base.x * 0.5f, 0.01);
        EXPECT_NEAR(knob.y, c.input.y * base.y * 0.5f, 0.01);
        // Letting go in every pass checks the return to the centre and also frees the stick, which
        // would otherwise ignore a new finger in the next case.
        match.Release(kBob);
        EXPECT_EQ(Stick().InputVector(), engine::Vector3::zero);
        EXPECT_EQ(Stick().StickRect->AnchoredPosition(), engine::Vector2::zero);
    }
}

TEST_F(TouchControls, TheStickFollowsOnlyTheFingerThatTookIt) {
    engine::Vector2 size = match.ScreenSizeOf(kBob, kControls + "Joystick");
    match.Hold(kBob, kControls + "Joystick", {0.25f * size.x, 0}, 0);
    // The second finger lands on the opposite side, where it would read -0.5, so an unchanged 0.5
    // shows that it was ignored.
    match.Hold(kBob, kControls + "Joystick", {-0.25f * size.x, 0.25f * size.y}, 1);
    EXPECT_NEAR(Stick().Horizontal(), 0.5f, 1e-3);
    // Lifting the ignored finger must not centre the stick, so a release has to be matched against
    // the finger that holds it.
    match.Release(kBob, 1);
    EXPECT_NEAR(Stick().Horizontal(), 0.5f, 1e-3);
    EXPECT_EQ(Stick().lastId, 0);
    match.Release(kBob, 0);
    EXPECT_EQ(Stick().lastId, game::vx_Joystick::kNoPointer);
}

TEST_F(TouchControls, TheLookPadReportsTheLastFramesMovementOfItsFinger) {
    engine::Vector2 start = match.OpenPointOf(kBob, kControls + "LookPad");
    match.PressAt(kBob, start);
    // Two moves tell the last frame's movement from the total: the second goes from 30 to 60 and
    // reads 30, where a sum since the press would read 60.
    match.MoveTo(kBob, start + engine::Vector2{30, 0});
    match.MoveTo(kBob, start + engine::Vector2{60, -12});
    // Sensitivity 10 reads the pixels as they are (x 10 x 0.1).
    EXPECT_NEAR(LookDelta().x, 30, 1e-3);
    EXPECT_NEAR(LookDelta().y, -12, 1e-3);
    match.RunFor(0.05);
    EXPECT_EQ(LookDelta(), engine::Vector2::zero) << "a resting finger turns nothing";

    match.PressAt(kBob, start + engine::Vector2{-200, 100}, 1);
    // The ignored finger travels 100 pixels, so a pad that followed it would show a clear delta.
    match.MoveTo(kBob, start + engine::Vector2{-100, 100}, 1);
    EXPECT_EQ(Pad().lastId, 0) << "a second finger on a held pad is ignored";
    EXPECT_EQ(LookDelta(), engine::Vector2::zero);
    match.Release(kBob, 1);
    match.Release(kBob, 0);
    EXPECT_FALSE(Pad().IsPressed());
}

TEST_F(TouchControls, AFingerFromAClickThroughButtonSteersUntilAFingerOnThePadTakesOver) {
    engine::Vector2 fire = match.CenterOf(kBob, kControls + "FireButton");
    match.PressAt(kBob, fire, 0);
    EXPECT_TRUE(Hub().FireDown);
    // The flag marks the pad as held on behalf of a button. That is what lets a finger on the pad
    // take over below, while a pad held by a finger of its own ignores a second one.
    EXPECT_TRUE(Pad().PressedByButton);
    match.MoveTo(kBob, fire + engine::Vector2{0, 25}, 0);
    // Only the step from 25 to 45 counts, which gives 20 and not the 45 pixels since the press.
    match.MoveTo(kBob, fire + engine::Vector2{0, 45}, 0);
    EXPECT_NEAR(LookDelta().y, 20, 1e-3) << "the button's finger steers the view";

    engine::Vector2 pad = match.OpenPointOf(kBob, kControls + "LookPad");
    match.PressAt(kBob, pad, 1);
    EXPECT_EQ(Pad().lastId, 1);
    EXPECT_FALSE(Pad().PressedByButton);
    // Finger 0 is still down on the button and moves another 45 pixels, none of which may reach
    // the view.
    match.MoveTo(kBob, fire + engine::Vector2{0, 90}, 0);
    EXPECT_EQ(LookDelta(), engine::Vector2::zero) << "the button's finger no longer steers";
    match.Release(kBob, 0);
    EXPECT_FALSE(Hub().FireDown);
    EXPECT_EQ(Pad().lastId, 1) << "lifting the button's finger leaves the pad to its new finger";
}

TEST_F(TouchControls, TheStanceButtonCrouchesOnATapAndGoesProneAfterAFifthOfASecond) {
    struct Case {
        const char* name;
        double hold;
        // The complete log after the release, so a hold must raise prone alone and not a crouch as
        // well. The check does not tell whether prone came during the hold or at its end.
        std::vector<std::string> atRelease;
    };
    const Case cases[] = {
        {"tap", 0.1, {"crouch"}},
        {"hold", 0.4, {"prone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub.events.clear();
        match.PressFor(kBob, kControls + "StanceButton", c.hold);
        // After the tap this brings the time since the press to 0.4 s, past the 0.2 s limit, so a
        // hold timer left running by the release would show up as an extra event.
        match.RunFor(0.3);
        EXPECT_EQ(hub.events, c.atRelease);
    }
}

TEST_F(TouchControls, TheWeaponButtonReloadsAfterAShortSwipeAndSwitchesAfterALongOne) {
    struct Case {
        const char* name;
        float swipe;  // pixels
        bool separateReload;
        std::string raised;
    };
    // The 70 and 72 pixel cases close in on the border between reload and switch. With the
    // separate reload button on, even a tap switches.
    const Case cases[] = {
        {"tap", 0, false, "weapon 2"},
        {"short swipe", 70, false, "weapon 2"},
        {"long swipe", 72, false, "switch"},
        {"tap, separate reload", 0, true, "switch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub.events.clear();
        match.In(kBob, [&] {
            // Written in every case, also as 0, so that no case depends on a value stored earlier,
            // and before the press so that the whole gesture runs under it.
            engine::PlayerPrefs::SetInt("mobile.settings.reloadbutton", c.separateReload ? 1 : 0);
            return 0;
        });
        engine::Vector2 button = match.CenterOf(kBob, kControls + "WeaponButton");
        match.PressAt(kBob, button);
        match.MoveTo(kBob, button + engine::Vector2{0, c.swipe});
        match.Release(kBob);
        EXPECT_THAT(hub.events, ElementsAre(c.raised));
    }
}

TEST_F(TouchControls, TheInteractButtonRaisesOnlyItsEdges) {
    match.PressAt(kBob, match.CenterOf(kBob, kControls + "InteractButton"));
    match.In(kBob, [&] {
        // The finger has already set this state, so setting it again must add no second press. The
        // call with false after the release checks the same for the other edge.
        Hub().SetPressE(true);
        return 0;
    });
    EXPECT_TRUE(Hub().PressingE);
    match.Release(kBob);
    match.In(kBob, [&] {
        Hub().SetPressE(false);
        return 0;
    });
    EXPECT_EQ(hub.events, (std::vector<std::string>{"press", "release"}));

    match.PressAt(kBob, match.CenterOf(kBob, kControls + "InteractButton"));
    engine::InterfaceDriver(match.World(kBob)).Get(kControls + "InteractButton").SetActive(false);
    EXPECT_FALSE(Hub().PressingE) << "hiding the prompt lets go without an event";
    // Two events from the first press and release plus the new press make three; a release raised
    // by hiding the button would make four.
    EXPECT_EQ(hub.events.size(), 3U);
}

}  // namespace
