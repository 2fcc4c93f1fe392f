// Keys and the mouse as the game sees them through the key table: each key or button becomes the touch, stick
// deflection or hub event of the on-screen control it stands for, in play; on menus the left button is finger 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayerMatch.h"
#include "engine/files/AssetStore.h"
#include "engine/files/EnumNames.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/window/ControlFingers.h"
#include "game/player/MobileInputManager.h"
#include "game/player/vx_Joystick.h"
#include "game/player/vx_TouchHelper.h"

namespace {

using engine::KeyCode;
using engine::window::ControlFingers;
using engine::window::KeyInput;
using playertest::PlayerMatch;

constexpr int kBob = PlayerMatch::kBob;

// Runs a whole match and puts ControlFingers on top of one player's world. Tests press keys there
// and watch the far end: the hub events, noted as words in the order they arrive, the stick's
// deflection and the touches the game reads. Static accessors of the engine and the game are
// called inside match.In, which runs them for that player.
class KeyMapping : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use fingers
        // without checking it.
        ASSERT_TRUE(match.Start()) << match.Harness().Trace();
        auto table = match.In(kBob, [] { return engine::Resources::Load<engine::window::KeyTable>("KeyBindings"); });
        ASSERT_NE(table, nullptr) << "assets/KeyBindings.json reads";
        fingers = std::make_unique<ControlFingers>(match.World(kBob), table);
        match.In(kBob, [&] {
            // The listeners stay subscribed after this lambda has returned, so each copies this
            // pointer to the fixture's member and does not refer to a local.
            std::vector<std::string>* log = &events;
            using game::vx_TouchHelper;
            vx_TouchHelper::OnJump() += engine::Listener<>(log, [log] { log->push_back("jump"); });
            vx_TouchHelper::OnPause() += engine::Listener<>(log, [log] { log->push_back("pause"); });
            // Crouch and prone arrive as one event; its flag decides which word is noted.
            vx_TouchHelper::OnCrouch() +=
                engine::Listener<bool>(log, [log](bool prone) { log->push_back(prone ? "prone" : "crouch"); });
            vx_TouchHelper::OnWeaponInteract() += engine::Listener<std::int32_t>(
                log, [log](std::int32_t code) { log->push_back("weapon " + std::to_string(code)); });
            vx_TouchHelper::OnSwitchWeapon() += engine::Listener<>(log, [log] { log->push_back("switch"); });
            vx_TouchHelper::OnClickGadgetBar() += engine::Listener<std::int32_t>(
                log, [log](std::int32_t slot) { log->push_back("gadget " + std::to_string(slot)); });
            vx_TouchHelper::PressEvent() +=
                engine::Listener<bool>(log, [log](bool pressed) { log->push_back(pressed ? "press" : "release"); });
            return 0;
        });
    }

    // Frames of the match, the fingers following the cursor and their timers as the window's input does.
    void Frames(int count) {
        // The order within a frame matters: the cursor state decides between play and menus, the
        // timers then advance, and only after that does the match run the frame that reads the
        // touches. The timers get unscaled time, so a changed game speed does not stretch them.
        for (int i = 0; i < count; ++i) {
            playing = fingers->FollowCursor();
            fingers->Tick(match.World(kBob).Clock().UnscaledTime());
            match.RunFor(match.Harness().FrameTime());
        }
    }
    // Three frames give the press or release time to pass through the game before a test looks at
    // the result.
    void Press(KeyInput input, bool down) {
        fingers->Press(input, down);
        Frames(3);
    }
    // Asks the engine's input for its touches, so this is what the game sees and not what
    // ControlFingers believes it holds.
    std::vector<int> HeldFingers() {
        return match.In(kBob, [] {
            std::vector<int> ids;
            for (const engine::Touch& t : engine::Input::Touches()) {
                ids.push_back(t.fingerId);
            }
            return ids;
        });
    }
    game::vx_Joystick& Stick() {
        return *match.In(kBob, [] { return game::MobileInputManager::Instance()->Joystick.Get(); });
    }
    bool FireDown() {
        return match.In(kBob, [] { return game::vx_TouchHelper::Instance()->FireDown; });
    }

    PlayerMatch match;
    // Declared after the match because it is built on the match's world, and so it is destroyed
    // first.
    std::unique_ptr<ControlFingers> fingers;
    std::vector<std::string> events;
    // Result of the latest FollowCursor: true in play, false on menus.
    bool playing = false;
};

TEST_F(KeyMapping, KeysInPlayPressTheirControls) {
    Frames(2);
    ASSERT_TRUE(playing) << "the spawned player's cursor is locked";
    struct Case {
        KeyInput input;
        std::vector<std::string> heard;  // on the hub, from press to release
        // Three frames are a tap. Z is held for 30, long enough to be reported as prone, while C
        // as a tap gives crouch.
        int heldFrames = 3;
    };
    const Case cases[] = {
        {KeyInput::Key(KeyCode::Space), {"jump"}},
        {KeyInput::Key(KeyCode::C), {"crouch"}},
        {KeyInput::Key(KeyCode::Z), {"prone"}, 30},
        {KeyInput::Key(KeyCode::R), {"weapon 2"}},
        {KeyInput::Key(KeyCode::X), {"switch"}},
        {KeyInput::Key(KeyCode::F), {"press", "release"}},
        {KeyInput::Key(KeyCode::Q), {"gadget 6"}},
        {KeyInput::Key(KeyCode::E), {"gadget 7"}},
        {KeyInput::Mouse(1), {"weapon 1"}},
        // The in-match menu, the lobby and the screenshot read these as keys themselves: no finger.
        {KeyInput::Key(KeyCode::Escape), {}},
        {KeyInput::Key(KeyCode::Return), {}},
        {KeyInput::Key(KeyCode::F10), {}},
    };
    for (const Case& c : cases) {
        // Keyboard inputs have a negative mouse button, which picks the kind of label.
        SCOPED_TRACE(c.input.mouseButton >= 0 ? "mouse " + std::to_string(c.input.mouseButton)
                                              : engine::EnumToName(c.input.key));
        // Dropped before each press, so that a case hears only its own events. The whole list is
        // compared afterwards, so an extra or repeated event fails as well.
        events.clear();
        fingers->Press(c.input, true);
        Frames(c.heldFrames);
        fingers->Press(c.input, false);
        Frames(30);  // past the stance button's hold time
        EXPECT_EQ(events, c.heard);
        EXPECT_EQ(HeldFingers(), std::vector<int>{ControlFingers::kLookFinger}) << "only the look pad's finger rests";
    }
}

TEST_F(KeyMapping, TheMovementKeysDragTheStickAndTheMouseTheLookPad) {
    Frames(2);
    ASSERT_TRUE(playing);
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    // A diagonal keeps the length of a straight walk: 0.7 * 0.7071 = 0.495 on each axis. Opposite
    // keys cancel out, and LeftShift pushes the stick to its full 1.
    const float walk = 0.7f, diagonal = 0.7f * 0.70710678f;
    const Case cases[] = {
        {{KeyCode::W}, 0, walk},          {{KeyCode::S}, 0, -walk},
        {{KeyCode::A}, -walk, 0},         {{KeyCode::W, KeyCode::D}, diagonal, diagonal},
        {{KeyCode::W, KeyCode::S}, 0, 0}, {{KeyCode::W, KeyCode::LeftShift}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToName(c.held.front()) + " +" + std::to_string(c.held.size() - 1));
        // The keys go down one after another and stay down, so the stick is checked with the whole
        // combination held.
        for (KeyCode k : c.held) {
            Press(KeyInput::Key(k), true);
        }
        EXPECT_NEAR(Stick().Horizontal(), c.horizontal, 0.01);
        EXPECT_NEAR(Stick().Vertical(), c.vertical, 0.01);
        // The stick has to be back at zero only once the last key of the combination is up.
        for (KeyCode k : c.held) {
            Press(KeyInput::Key(k), false);
        }
        EXPECT_EQ(Stick().InputVector(), engine::Vector3::zero) << "released, the stick is back";
    }
    EXPECT_LT(walk, 0.9f) << "walking stays below the run threshold";

    // The left button holds the fire button; the mouse's motion turns the view.
    Press(KeyInput::Mouse(0), true);
    EXPECT_TRUE(FireDown());
    Press(KeyInput::Mouse(0), false);
    EXPECT_FALSE(FireDown());
    // The second argument is the motion, and it should reach the look input unscaled, as 40 and
    // -10. The lines after it run a single frame, and the look is read directly after that frame.
    fingers->MouseMotion({0, 0}, {40, -10});
    playing = fingers->FollowCursor();
    fingers->Tick(match.World(kBob).Clock().UnscaledTime());
    match.RunFor(match.Harness().FrameTime());
    const engine::Vector2 look = match.In(kBob, [] { return game::MobileInputManager::Instance()->GetInput(10); });
    EXPECT_NEAR(look.x, 40, 1e-3);
    EXPECT_NEAR(look.y, -10, 1e-3);
}

TEST_F(KeyMapping, OnMenusTheLeftButtonIsFingerZeroAndNothingElseTouches) {
    // Freeing the cursor is the only switch to menus here; FollowCursor notices it in the frames
    // that follow.
    match.In(kBob, [] {
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        engine::Cursor::SetVisible(true);
        return 0;
    });
    Frames(2);
    ASSERT_FALSE(playing) << "a free cursor is the menus";
    // Space and W both work a control in play, so the empty list of touches shows that the mode
    // makes the difference. They stay down for the rest of the test.
    Press(KeyInput::Key(KeyCode::Space), true);
    Press(KeyInput::Key(KeyCode::W), true);
    EXPECT_TRUE(HeldFingers().empty()) << "keys press no control on menus";
    EXPECT_EQ(Stick().InputVector(), engine::Vector3::zero);

    // The pause button, pressed with the mouse: a click through the interface system, by finger 0 alone.
    const engine::Vector2 pause = match.CenterOf(kBob, "MatchUI/TouchControls/PauseButton");
    // The pointer is moved before the button goes down, so that the touch begins on the pause
    // button.
    fingers->MouseMotion(pause, engine::Vector2::zero);
    fingers->Press(KeyInput::Mouse(0), true);
    // The button is still held after this frame, because the pointers are inspected in mid-click.
    // If the mouse had a pointer of its own as well, one click could count twice.
    Frames(1);
    const auto& routing = engine::InterfaceSystem::Of(match.World(kBob));
    EXPECT_NE(routing.Pointer(0), nullptr);
    EXPECT_EQ(routing.Pointer(engine::InterfaceSystem::kMousePointer), nullptr) << "not also the mouse's pointer";
    // Cleared between press and release: the one pause expected below must come from letting go,
    // which completes the click.
    events.clear();
    Press(KeyInput::Mouse(0), false);
    EXPECT_EQ(events, (std::vector<std::string>{"pause"}));
}

}  // namespace
