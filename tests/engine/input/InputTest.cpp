/*
 * Checks how fed touch, key, mouse and text events turn into the state a game reads each frame.
 * Events wait in a queue until the next world step, and that step applies as many as it can
 * without hiding a press from the game. Tests therefore feed events, call Frame and read the
 * result, either from the InputSystem or through the static Input and Cursor calls, which need a
 * World::Scope. The last test fills the queue, the touch list and the text buffer past their
 * limits.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/files/EnumNames.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

struct InputFixture : testing::Test {
    World world{enginetest::QuietWorld()};
    // Bound to the world above, so the two members must keep this order.
    InputSystem& input = InputSystem::Of(world);
    void Frame(double dt = 1.0 / 60) { world.Step(dt); }
    // Null when the finger is not on the list. Look the finger up again after each frame instead
    // of keeping the pointer.
    const Touch* Finger(int id) const {
        for (const Touch& t : input.Touches()) {
            if (t.fingerId == id) {
                return &t;
            }
        }
        return nullptr;
    }
};

TEST_F(InputFixture, FingersGoThroughTheirPhasesFrameByFrame) {
    input.FeedTouchDown(3, {100, 200});
    EXPECT_TRUE(input.Touches().empty()) << "events wait for the next frame";
    Frame();
    // Has to be an ASSERT, as the lines below dereference the result.
    ASSERT_NE(Finger(3), nullptr);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Began);
    EXPECT_TRUE(Finger(3)->position == Vector2(100, 200));

    input.FeedTouchDown(7, {500, 50});
    input.FeedTouchMove(3, {110, 190});
    input.FeedTouchMove(3, {130, 180});
    Frame();
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].fingerId, 3) << "fingers keep the order they touched down in";
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Moved);
    // From (100, 200) at the last frame to (130, 180) now; the step through (110, 190) does not
    // show by itself.
    EXPECT_TRUE(Finger(3)->deltaPosition == Vector2(30, -20)) << "moves of one frame add up";
    EXPECT_EQ(Finger(7)->phase, TouchPhase::Began);

    Frame();
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);
    EXPECT_TRUE(Finger(3)->deltaPosition == Vector2::zero);

    // The lift brings its own position, which is taken over without a move event before it.
    input.FeedTouchUp(3, {131, 180});
    input.FeedTouchCancel(7);
    Frame();
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Ended);
    EXPECT_TRUE(Finger(3)->position == Vector2(131, 180));
    EXPECT_EQ(Finger(7)->phase, TouchPhase::Canceled);
    // An ended or canceled touch stays readable for one frame and is then removed.
    Frame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(InputFixture, APressAndReleaseBetweenTwoFramesAreSeenInTwoFrames) {
    // A tap that starts and ends between two frames, with a move in between.
    input.FeedTouchDown(1, {10, 10});
    input.FeedTouchMove(1, {40, 10});
    input.FeedTouchUp(1, {40, 10});
    input.FeedKeyDown(KeyCode::Space);
    input.FeedKeyUp(KeyCode::Space);
    input.FeedMouseMove({5, 5});
    input.FeedMouseDown(0);
    input.FeedMouseMove({9, 5});
    input.FeedMouseUp(0);
    // The first frame takes each press and holds back what follows it for the same device. The
    // finger therefore still reads (10, 10) and the mouse (5, 5), the place where its button went
    // down.
    Frame();
    ASSERT_NE(Finger(1), nullptr);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
    EXPECT_TRUE(Finger(1)->position == Vector2(10, 10)) << "the press keeps its own position";
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.MousePosition() == Vector2(5, 5));
    // The second frame applies the moves and releases that were held back.
    Frame();
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
    EXPECT_TRUE(Finger(1)->position == Vector2(40, 10));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.MousePosition() == Vector2(9, 5));
    Frame();
    EXPECT_TRUE(input.Touches().empty());
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
    // Holding events back must not leave any behind once the releases are through.
    EXPECT_EQ(input.QueuedEvents(), 0u);
}

TEST_F(InputFixture, KeysReadDownHeldAndUpThroughTheFacade) {
    World::Scope scope(world);
    // Each key goes through three frames, pressed, held and released, and ends up released, so
    // that AnyKey is false before the next key starts.
    for (KeyCode key : {KeyCode::Escape, KeyCode::Return, KeyCode::KeypadEnter, KeyCode::F10, KeyCode::Space}) {
        input.FeedKeyDown(key);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(key) && Input::GetKey(key) && Input::AnyKeyDown()) << EnumToName(key);
        input.FeedKeyDown(key);  // a repeat of a held key changes nothing
        Frame();
        EXPECT_TRUE(!Input::GetKeyDown(key) && Input::GetKey(key) && !Input::GetKeyUp(key)) << EnumToName(key);
        input.FeedKeyUp(key);
        Frame();
        EXPECT_TRUE(!Input::GetKey(key) && Input::GetKeyUp(key) && !Input::AnyKey()) << EnumToName(key);
    }
    EXPECT_EQ(EnumFromName<KeyCode>("F10"), KeyCode::F10);
}

TEST_F(InputFixture, MoveAxesFollowTheKeysAndEaseOnUnscaledTime) {
    World::Scope scope(world);
    world.Clock().SetTimeScale(0);  // the easing runs on unscaled time
    input.FeedKeyDown(KeyCode::D);
    input.FeedKeyDown(KeyCode::UpArrow);
    Frame(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
    // The axis moves toward its target by 3 per second: 0.1 s gives 0.3. The 0.5 s frame after it
    // would reach 1.8 and is held at 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    // Reversing snaps through zero instead of easing back.
    input.FeedKeyUp(KeyCode::D);
    input.FeedKeyDown(KeyCode::LeftArrow);
    // Easing back from 1 would leave 0.7 after this frame. Starting again from zero gives -0.3 at
    // once.
    Frame(0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    input.FeedKeyDown(KeyCode::D);  // both directions held cancel out
    Frame(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);

    // This first move gets a frame of its own, so the next one is measured from (100, 100) and not
    // from the pointer's starting place.
    input.FeedMouseMove({100, 100});
    Frame();
    input.FeedMouseMove({130, 90});
    Frame();
    // The pointer moved by (30, -10), and the mouse axes report a tenth of that.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump Pad"), 0);
    // The second read shows that an unknown axis gives 0 each time but is logged once.
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump Pad"), 0);
    EXPECT_EQ(world.Log().CountOf("Input axis 'Jump Pad' is not set up"), 1u);
}

TEST_F(InputFixture, CursorStateReadsBackAndTypedTextLastsOneFrame) {
    World::Scope scope(world);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::Visible());
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::Visible());
    Cursor::SetLockState(CursorLockMode::Confined);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);

    input.FeedText("gg ");
    input.FeedText("wp");
    // Both pieces were fed before this frame, so they are joined in the order they came.
    Frame();
    EXPECT_EQ(Input::InputString(), "gg wp");
    Frame();
    EXPECT_EQ(Input::InputString(), "");
}

TEST_F(InputFixture, AFloodOfEventsIsBoundedAndReported) {
    for (std::size_t i = 0; i < InputSystem::kMaxQueuedEvents + 100; ++i) {
        input.FeedMouseMove({float(i), 0});
    }
    // The 100 moves beyond the limit are dropped as they are fed, and so are the touches that
    // follow, since nothing empties the queue before the next frame.
    EXPECT_EQ(input.QueuedEvents(), InputSystem::kMaxQueuedEvents);
    for (int finger = 0; finger < 40; ++finger) {
        input.FeedTouchDown(finger, {0, 0});
    }
    Frame();
    EXPECT_TRUE(world.Log().Contains("events dropped"));
    EXPECT_EQ(input.Touches().size(), 0u) << "the queue was full when the fingers came";
    // The frame has emptied the queue, so this time the touches get in and meet the limit of the
    // touch list instead. Fingers 0 to 15 fill it and finger 16 is turned away.
    for (int finger = 0; finger < 40; ++finger) {
        input.FeedTouchDown(finger, {0, 0});
    }
    Frame();
    EXPECT_EQ(input.Touches().size(), InputSystem::kMaxTouches);
    EXPECT_TRUE(world.Log().Contains("touches; finger 16 ignored"));
    // A long paste reaches the game over several frames, cut between characters, none lost.
    std::string paste;
    for (int i = 0; i < 1500; ++i) {
        paste += "\xC3\xA9";  // 1500 two-byte characters
    }
    input.FeedText(paste);
    std::string received;
    // The paste is 3000 bytes, and four frames have to be enough to deliver it.
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
        EXPECT_LE(input.InputString().size(), InputSystem::kMaxTextPerFrame);
        // Each character is two bytes long, so an odd size would mean that one was cut in half.
        EXPECT_EQ(input.InputString().size() % 2, 0u);
        received += input.InputString();
    }
    EXPECT_EQ(received, paste);
}

}  // namespace
