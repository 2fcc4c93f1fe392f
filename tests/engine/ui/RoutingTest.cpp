/*
 * Feeds taps, drags, touches and mouse input into a small interface and checks which object hears
 * what, and in which order. Hit testing first finds the topmost element under the point; the press
 * and the drag then look separately, from that element up through its parents, for an object that
 * takes them. Probe components write down the events they get, so most tests compare whole event
 * lists. Screen() counts from the middle of the screen, which matches the positions of elements
 * anchored to the centre.
 */
#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::ClickProbe;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::MakeImage;
using uitest::Probe;
using uitest::Screen;

namespace {

// Later members use earlier ones, so their order matters: the driver, canvas and routing system
// belong to the world declared first.
struct RoutingFixture : testing::Test {
    World world{enginetest::QuietWorld()};
    InterfaceDriver ui{world};
    Canvas& canvas = MakeCanvas(world);
    GameObject& root = canvas.GetGameObject();
    InterfaceSystem& routing = InterfaceSystem::Of(world);
};

TEST_F(RoutingFixture, ThePressGoesToTheTopMostElementUnderThePoint) {
    GameObject& back = MakeImage(world, root, "Back", {0, 0}, {400, 400});
    GameObject& front = MakeImage(world, root, "Front", {100, 0}, {200, 200});  // later sibling: on top
    Probe& backProbe = back.AddComponent<Probe>();
    Probe& frontProbe = front.AddComponent<Probe>();
    // Both images cover this point: Back spans -200 to 200 and Front 0 to 200. They are siblings,
    // not parent and child, so the press that Front takes must not reach Back as well.
    ui.TapAt(Screen(150, 0));
    EXPECT_EQ(frontProbe.events, (std::vector<std::string>{"down 0", "up 0", "click 0"}));
    EXPECT_TRUE(backProbe.events.empty());
    ui.TapAt(Screen(-150, 0));
    EXPECT_EQ(backProbe.events, (std::vector<std::string>{"down 0", "up 0", "click 0"}));

    // Sibling order decides, and a canvas sorted higher covers a lower one.
    front.GetTransform().SetAsFirstSibling();
    // Front is now drawn first and lies underneath, although nothing has moved.
    EXPECT_EQ(ui.TopmostAt(Screen(150, 0)), &back);
    Canvas& popup = MakeCanvas(world, "Popup", 5);
    GameObject& dialog = MakeImage(world, popup.GetGameObject(), "Dialog", {0, 0}, {100, 100});
    EXPECT_EQ(ui.TopmostAt(Screen(0, 0)), &dialog);
    // Below the main canvas, the dialog is hidden behind Back, even though its own canvas was made
    // later.
    popup.SetSortingOrder(-5);
    EXPECT_EQ(ui.TopmostAt(Screen(0, 0)), &back);
    // A text child of a button is hit, and the press goes up to the button.
    GameObject& label = MakeElement(world, back, "Label", {0, 0}, {100, 30});
    label.AddComponent<Text>().SetText("GO");
    ui.TapAt(Screen(0, 0));
    // Three events came from the tap at -150 and three from this one, which landed on the label
    // and was passed up to Back.
    EXPECT_EQ(backProbe.events.size(), 6u);
    // The event data keeps the element that was really hit, not the ancestor that handled the
    // press.
    EXPECT_EQ(backProbe.last.pointerCurrentRaycast.Get(), &label);
}

TEST_F(RoutingFixture, CanvasGroupsEitherBlockOrLetPointersThrough) {
    GameObject& button = MakeImage(world, root, "Button", {0, 0}, {200, 100});
    Button& b = button.AddComponent<Button>();
    int clicks = 0;
    b.OnClick().AddListener(Listener<>(&clicks, [&] { ++clicks; }));
    GameObject& overlay = MakeImage(world, root, "Overlay", {0, 0}, {800, 800});
    CanvasGroup& group = overlay.AddComponent<CanvasGroup>();
    group.SetAlpha(0);  // invisible, and still in the way
    // Tap goes through hit testing at the button's place on the screen and does not call the
    // button directly, so anything lying over it can stop the click.
    ui.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 0);
    group.SetBlocksRaycasts(false);
    ui.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 1);
    // A group that is not interactable keeps its buttons from clicking; they still take the touch.
    CanvasGroup& locked = button.AddComponent<CanvasGroup>();
    // This group sits on the button itself, while the earlier one only covered it. Interactability
    // is a matter for the widget, blocking a matter for hit testing.
    locked.SetInteractable(false);
    ui.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.IsInteractable("Canvas/Button"));
    locked.SetInteractable(true);
    // With the group unlocked again, the button's own flag must be enough to stop the click.
    b.SetInteractable(false);
    ui.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 1);
    b.SetInteractable(true);
    // An image that catches no pointers is passed over; a disabled canvas takes its tree out.
    group.SetBlocksRaycasts(true);
    // The group blocks again here, so only the image's own setting lets the pointer through.
    overlay.GetComponent<Image>()->SetRaycastTarget(false);
    ui.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 2);
    canvas.SetEnabled(false);
    ui.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(ui.IsVisible("Canvas/Button"));
}

TEST_F(RoutingFixture, MasksClipWhatLiesOutsideThem) {
    GameObject& window = MakeImage(world, root, "Window", {0, 0}, {200, 200});
    window.AddComponent<Mask>();
    GameObject& row = MakeImage(world, window, "Row", {0, 100}, {200, 100});  // half of it above the window
    EXPECT_EQ(ui.TopmostAt(Screen(0, 90)), &row) << "inside the window";
    // The row reaches from 50 to 150 up, the window only from -100 to 100. At 120 the row is there
    // but clipped, and the window does not reach that far, so nothing is hit.
    EXPECT_EQ(ui.TopmostAt(Screen(0, 120)), nullptr) << "clipped";
    window.GetComponent<Mask>()->SetEnabled(false);
    EXPECT_EQ(ui.TopmostAt(Screen(0, 120)), &row);
}

TEST_F(RoutingFixture, ADragBeginsPastTheThresholdAndTakesThePressFromAnotherObject) {
    GameObject& list = MakeImage(world, root, "List", {0, 0}, {400, 400});
    Probe& scroller = list.AddComponent<Probe>();  // takes drags
    GameObject& entry = MakeImage(world, list, "Entry", {0, 0}, {300, 50});
    ClickProbe& button = entry.AddComponent<ClickProbe>();  // takes presses and clicks only

    // Within the threshold: no drag, and the entry still clicks.
    ui.PressAt(Screen(0, 0));
    // The distance is measured in a straight line: the square root of 6 * 6 + 6 * 6 is about 8.5,
    // still short of the threshold.
    ui.MoveTo(Screen(6, 6));  // 8.5 px
    ui.Release();
    EXPECT_EQ(button.events, (std::vector<std::string>{"down", "click"}));
    EXPECT_TRUE(scroller.events.empty());

    // Past it: the list drags, the entry gets its pointer-up at the start of the drag and no click.
    button.events.clear();
    ui.PressAt(Screen(0, 0));
    ui.MoveTo(Screen(0, 7));
    ui.MoveTo(Screen(0, 12));
    ui.MoveTo(Screen(0, 30));
    ui.Release();
    EXPECT_EQ(button.events, (std::vector<std::string>{"down"}));
    // The move to 7 is too short and leaves no trace. The move to 12 gives both the begin and the
    // first drag, the move to 30 the second.
    EXPECT_EQ(scroller.events, (std::vector<std::string>{"begin 0", "drag 0", "drag 0", "end 0"}));
    // The press position stays where the finger went down, before the drag began, so a handler can
    // work out the whole distance moved.
    EXPECT_TRUE(scroller.last.pressPosition == Screen(0, 0));
    EXPECT_TRUE(scroller.last.position == Screen(0, 30));

    // The threshold is a setting.
    routing.SetDragThreshold(3);
    scroller.events.clear();
    ui.PressAt(Screen(0, 0));
    // A move of 4 did nothing under the default threshold; with 3 it starts a drag.
    ui.MoveTo(Screen(0, 4));
    ui.Release();
    EXPECT_EQ(scroller.events, (std::vector<std::string>{"begin 0", "drag 0", "end 0"}));
}

TEST_F(RoutingFixture, AClickNeedsTheReleaseOverTheSameTaker) {
    GameObject& a = MakeImage(world, root, "A", {-200, 0}, {100, 100});
    GameObject& b = MakeImage(world, root, "B", {200, 0}, {100, 100});
    Probe& pa = a.AddComponent<Probe>();
    Probe& pb = b.AddComponent<Probe>();
    // Probe takes drags, and a disabled component receives nothing. With it off, A has only the
    // ClickProbe, so the moves below cannot turn into a drag.
    pa.SetEnabled(false);
    ClickProbe& clicks = a.AddComponent<ClickProbe>();
    ui.PressAt(Screen(-200, 0));
    ui.MoveTo(Screen(200, 0));
    ui.Release();
    EXPECT_EQ(clicks.events, (std::vector<std::string>{"down"})) << "released over another button";
    EXPECT_TRUE(pb.events.empty()) << "which neither got the press nor a click";
    ui.PressAt(Screen(-200, 0));
    // This moves about 36 px, well past the threshold. Without a taker there is no drag to cancel
    // the click.
    ui.MoveTo(Screen(-170, 20));  // moved, still over A, and A takes no drags
    ui.Release();
    EXPECT_EQ(clicks.events, (std::vector<std::string>{"down", "down", "click"}));
}

TEST_F(RoutingFixture, SeveralFingersAndTheMouseAreSeparatePointers) {
    GameObject& stick = MakeImage(world, root, "Stick", {-400, 0}, {300, 300});
    GameObject& pad = MakeImage(world, root, "Pad", {400, 0}, {300, 300});
    Probe& ps = stick.AddComponent<Probe>();
    Probe& pp = pad.AddComponent<Probe>();
    InputSystem& input = InputSystem::Of(world);
    input.FeedTouchDown(3, Screen(-400, 0));
    input.FeedTouchDown(8, Screen(400, 0));
    // The presses need a step of their own before the moves are fed, so that both fingers are down
    // when they start to drag.
    ui.Step();
    input.FeedTouchMove(3, Screen(-380, 0));
    input.FeedTouchMove(8, Screen(400, 40));
    ui.Step();
    ASSERT_NE(routing.Pointer(3), nullptr);
    EXPECT_TRUE(routing.Pointer(8)->dragging);
    input.FeedTouchUp(8, Screen(400, 40));
    ui.Step();
    // One object takes both press and drag here, so the click survives, unlike for the list entry,
    // whose drag went to its parent. The end of the drag comes last, after the click.
    EXPECT_EQ(pp.events, (std::vector<std::string>{"down 8", "begin 8", "drag 8", "up 8", "click 8", "end 8"}))
        << "the pad took the press and the drag: the release over it still clicks";
    EXPECT_EQ(ps.events, (std::vector<std::string>{"down 3", "begin 3", "drag 3"})) << "finger 3 still down";
    // A finger's pointer is dropped once its release has been routed, while finger 3 keeps its
    // own.
    EXPECT_EQ(routing.Pointer(8), nullptr);
    input.FeedTouchUp(3, Screen(-380, 0));
    input.FeedMouseMove(Screen(400, 0));
    input.FeedMouseDown(0);
    ui.Step();
    input.FeedMouseUp(0);
    ui.Step();
    EXPECT_EQ(pp.events.back(), "click -1") << "the mouse's left button is pointer -1";
}

TEST_F(RoutingFixture, ASliderFollowsThePointerAtOnce) {
    GameObject& go = MakeImage(world, root, "Volume", {0, 0}, {200, 20});
    Slider& slider = go.AddComponent<Slider>();
    slider.SetMaxValue(100);
    std::vector<float> heard;
    slider.OnValueChanged().AddListener(Listener<float>(&heard, [&](float v) { heard.push_back(v); }));
    ui.PressAt(Screen(-50, 0));
    // The bar is 200 wide and starts at -100, so -50 is a quarter of the way: 25 of 100. The press
    // alone sets the value.
    EXPECT_NEAR(slider.Value(), 25, 1e-3f);
    ui.MoveTo(Screen(-48, 0));  // 2 px: a slider drags without the threshold
    EXPECT_NEAR(slider.Value(), 26, 1e-3f);
    ui.MoveTo(Screen(500, 0));
    ui.Release();
    EXPECT_FLOAT_EQ(slider.Value(), 100) << "held at the end";
    // One call each for 25, 26 and 100. The release changes no value and adds none.
    EXPECT_EQ(heard.size(), 3u);
    slider.SetWholeNumbers(true);
    slider.SetValue(33.4f);
    // Whole numbers round a value set from code too: 33.4 becomes 33.
    EXPECT_FLOAT_EQ(ui.ValueOf("Canvas/Volume"), 33);
}

TEST_F(RoutingFixture, AHandlerThatDestroysItsObjectLeavesRoutingSound) {
    struct Suicidal : Component, PointerDownHandler {
        // Destroys the object in the middle of its own event, while the routing system is still
        // working with it as the pressed object.
        void OnPointerDown(PointerEventData&) override { GetWorld().Destroy(&GetGameObject()); }
    };
    GameObject& go = MakeImage(world, root, "Gone", {0, 0}, {100, 100});
    go.AddComponent<Suicidal>();
    ui.PressAt(Screen(0, 0));
    EXPECT_EQ(world.Find("Canvas/Gone"), nullptr);
    // The pointer's press taker no longer exists, so the release and the next tap must cope with a
    // target that is gone.
    ui.Release();
    ui.TapAt(Screen(0, 0));
    EXPECT_EQ(ui.TopmostAt(Screen(0, 0)), nullptr);
}

}  // namespace
