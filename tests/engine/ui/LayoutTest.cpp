/*
 * Checks the arithmetic that turns anchors, pivots, size deltas and canvas scale into pixel
 * positions, and the way back from a screen point to an element's local point. The fixture builds
 * a world with one 1920 x 1080 screen canvas whose origin is the lower-left corner, so world x and
 * y read as pixels and expected values are written as sums from the centre (960, 540). The last
 * test builds its own world, because its canvas stands in space and is reached through a camera's
 * perspective.
 */
#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/render/DisplaySettings.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeElement;

namespace {

// x and y are checked separately and without stopping, so a misplaced element reports both of its
// errors in one run.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

// Members initialise in declaration order: canvas is made in world and root is taken from canvas,
// so neither may move above what it uses.
struct LayoutFixture : testing::Test {
    World world{enginetest::QuietWorld()};
    Canvas& canvas = MakeCanvas(world);
    GameObject& root = canvas.GetGameObject();
    RectTransform& RectOf(GameObject& go) { return *go.GetComponent<RectTransform>(); }
    // The local point is measured from the element's pivot, so {0, 0} asks where the pivot lands.
    // The result includes the scale and turns of the parents; z is dropped.
    Vector2 WorldXY(GameObject& go, Vector2 local) {
        Vector3 w = go.GetTransform().TransformPoint({local.x, local.y, 0});
        return {w.x, w.y};
    }
};

TEST_F(LayoutFixture, AScreenCanvasCoversTheScreenInPixels) {
    RectTransform& rect = RectOf(root);
    ExpectNear(rect.Size(), {1920, 1080}, "the canvas is the screen");
    auto corners = rect.GetWorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {0, 0}, "lower-left at the screen's origin");
    ExpectNear({corners[2].x, corners[2].y}, {1920, 1080}, "upper-right");
}

TEST_F(LayoutFixture, AnchorsPivotAndAnchoredPositionPlaceAnElement) {
    GameObject& panel = MakeElement(world, root, "Panel", {0, 0}, {400, 200});
    RectTransform& p = RectOf(panel);
    // Anchored to the panel's lower-left corner, pivot at its own lower-left.
    GameObject& icon = MakeElement(world, panel, "Icon", {0, 0}, {50, 20});
    RectTransform& i = RectOf(icon);
    i.SetAnchorMin({0, 0});
    i.SetAnchorMax({0, 0});
    i.SetPivot({0, 0});
    i.SetAnchoredPosition({10, 5});
    // The panel is centred at (960, 540), so its lower-left corner is (760, 440) and the icon's
    // pivot lands on (770, 445).
    ExpectNear(WorldXY(icon, {0, 0}), {960 - 200 + 10, 540 - 100 + 5}, "pivot 10 right and 5 up of the panel's corner");
    // Stretched across the panel's width, 30 high at its top, 8 in from each side.
    GameObject& bar = MakeElement(world, panel, "Bar", {0, 0}, {0, 0});
    RectTransform& b = RectOf(bar);
    b.SetAnchorMin({0, 1});
    b.SetAnchorMax({1, 1});
    b.SetPivot({0.5f, 1});
    b.SetSizeDelta({-16, 30});
    b.SetAnchoredPosition({0, 0});
    // The anchors span the full 400 across, and 400 - 16 = 384. They meet vertically, so the span
    // there is 0 and the delta alone gives the 30.
    ExpectNear(b.Size(), {384, 30}, "the span of the anchors plus the size delta");
    ExpectNear(WorldXY(bar, {0, 0}), {960, 540 + 100}, "its pivot on the panel's top edge");
    // Scale and a turn about Z come from the Transform.
    panel.GetTransform().SetLocalScale({2, 2, 1});
    // Scaling works from the panel's pivot at its centre: the icon's offset of (-190, -95) doubles
    // to (-380, -190), which gives (580, 350).
    ExpectNear(WorldXY(icon, {0, 0}), {960 - 400 + 20, 540 - 200 + 10}, "scaled with the panel");
    panel.GetTransform().SetLocalScale({1, 1, 1});
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn takes an offset (x, y) to (-y, x). With the scale back at 1, (-190, -95)
    // becomes (95, -190), so the icon lands on (1055, 350).
    ExpectNear(WorldXY(icon, {0, 0}), {960 + 100 - 5, 540 - 200 + 10}, "turned a quarter about the panel's centre");
    // Scaling and turning belong to the Transform and must not leak into the layout values.
    EXPECT_NEAR(p.AnchoredPosition().x, 0, 1e-4f);
}

TEST_F(LayoutFixture, ResizingKeepsChildrenAnchoredAndSetSizeFitsAnyAnchors) {
    GameObject& panel = MakeElement(world, root, "Panel", {0, 0}, {400, 200});
    GameObject& corner = MakeElement(world, panel, "Corner", {0, 0}, {10, 10});
    RectOf(corner).SetAnchorMin({1, 1});
    RectOf(corner).SetAnchorMax({1, 1});
    RectOf(corner).SetAnchoredPosition({-5, -5});
    // The panel grows about its centred pivot, so its top-right corner moves from (200, 100) to
    // (300, 150) off the centre. The child is not touched; only its anchors carry it along.
    RectOf(panel).SetSizeDelta({600, 300});
    EXPECT_TRUE(RectOf(corner).AnchoredPosition() == Vector2(-5, -5));
    ExpectNear(WorldXY(corner, {0, 0}), {960 + 300 - 5, 540 + 150 - 5}, "it followed the top-right corner");
    RectOf(corner).SetAnchorMax({1, 1});
    RectOf(corner).SetAnchorMin({0, 1});
    RectOf(corner).SetSize({120, 10});
    ExpectNear(RectOf(corner).Size(), {120, 10}, "a stretched element sized to a width");
    // SetSize solves for the delta: the anchors now span the panel's 600 width, and 120 - 600 =
    // -480. Vertically the span is 0, so the delta equals the height.
    ExpectNear(RectOf(corner).SizeDelta(), {-480, 10}, "");
}

TEST_F(LayoutFixture, AReferenceResolutionScalesTheCanvasAndResizesFollow) {
    GameObject& hud = MakeElement(world, root, "Hud", {0, 0}, {100, 100});
    RectOf(hud).SetAnchorMin({1, 1});
    RectOf(hud).SetAnchorMax({1, 1});
    RectOf(hud).SetAnchoredPosition({-50, -50});
    // The element is placed before the scale changes, so this also covers laying out existing
    // children again. Width and height both give 1.5 here (1920 / 1280 and 1080 / 720), so the mix
    // of 0.5 has no influence yet.
    canvas.SetReferenceResolution({1280, 720}, 0.5f);
    EXPECT_NEAR(canvas.ScaleFactor(), 1.5f, 1e-5f);
    ExpectNear(RectOf(root).Size(), {1280, 720}, "");
    ExpectNear(WorldXY(hud, {0, 0}), {1920 - 75, 1080 - 75}, "50 canvas units are 75 pixels");
    // A screen twice as wide and half as high: the log-space mix keeps the scale at 1.
    world.Static<DisplaySettings>().SetResolution(2560, 360, FullScreenMode::Windowed);
    // The ratios are 2560 / 1280 = 2 and 360 / 720 = 0.5. Their logarithms cancel at an even mix,
    // giving 1, where a plain average would give 1.25.
    EXPECT_NEAR(canvas.ScaleFactor(), 1.f, 1e-5f);
    ExpectNear(WorldXY(hud, {0, 0}), {2560 - 50, 360 - 50}, "still 50 units in from the top-right corner");
    canvas.SetReferenceResolution({1280, 720}, 0);  // by width
    EXPECT_NEAR(canvas.ScaleFactor(), 2.f, 1e-5f);
}

TEST_F(LayoutFixture, ScreenPointsBecomeLocalPointsAndHitTestsFollowTurns) {
    GameObject& pad = MakeElement(world, root, "Pad", {100, 0}, {200, 100});
    RectTransform& r = RectOf(pad);
    Vector2 local;
    // Screen() counts from the middle of the screen. The pad's pivot is 100 right of it, so (150,
    // 20) is (50, 20) from the pivot.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, uitest::Screen(150, 20), nullptr, local));
    ExpectNear(local, {50, 20}, "relative to the pivot");
    // The pivot stays where it was and the rectangle shifts round it: measured from the screen's
    // middle it now covers 100 to 300 across and 0 to 100 up. The cases below probe just inside
    // and just outside those edges.
    r.SetPivot({0, 0});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, uitest::Screen(150, 20), nullptr, local));
    ExpectNear(local, {50, 20}, "the pivot moved with the anchored position kept: same local point");
    struct Case {
        Vector2 at;
        bool inside;
    } straight[] = {{uitest::Screen(101, 1), true},
                    {uitest::Screen(299, 99), true},
                    {uitest::Screen(301, 50), false},
                    {uitest::Screen(150, -1), false}};
    for (const Case& c : straight) {
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(r, c.at, nullptr), c.inside);
    }
    pad.GetTransform().SetLocalEulerAngles({0, 0, 90});  // now it stands up from its pivot
    // Standing up, the pad covers 0 to 100 across and 0 to 200 up, so this point is now inside and
    // (150, 20), inside before the turn, is not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, uitest::Screen(50, 150), nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, uitest::Screen(150, 20), nullptr));
    // Turned about Y, the pad's plane lies along the line of sight, so the point has no single
    // place on it and the call must return false.
    pad.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, uitest::Screen(100, 0), nullptr, local))
        << "edge-on";
}

TEST(WorldSpaceCanvas, IsHitThroughItsCameraAndProjectsBack) {
    World world(enginetest::QuietWorld());
    GameObject& eye = world.CreateGameObject("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    // At 90 degrees the half height of the view equals the distance, which keeps the sums below
    // easy: 10 m at a distance of 10 m.
    camera.SetFieldOfView(90);
    GameObject& board = world.CreateGameObject("Board");
    Canvas& canvas = board.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::WorldSpace);
    canvas.SetWorldCamera(&camera);
    board.GetComponent<RectTransform>()->SetSizeDelta({4, 2});  // a 4 x 2 m board
    board.GetTransform().SetPosition({0, 0, 10});
    Vector2 centre = RectTransformUtility::WorldToScreenPoint(&camera, board.GetTransform().Position());
    EXPECT_NEAR(centre.x, 960, 1e-2f);
    EXPECT_NEAR(centre.y, 540, 1e-2f);
    Vector2 local;
    // 1 m right of the centre at 10 m: 0.1 of the half height (540 px), 54 px.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*board.GetComponent<RectTransform>(),
                                                                         {960 + 54, 540}, &camera, local));
    EXPECT_NEAR(local.x, 1, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // The plane still crosses the line through the screen point, but at a negative distance, and
    // that must not count as a hit.
    board.GetTransform().SetPosition({0, 0, -10});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*board.GetComponent<RectTransform>(),
                                                                          {960, 540}, &camera, local))
        << "behind the camera";
}

}  // namespace
