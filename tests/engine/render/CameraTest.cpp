/*
 * Checks a camera's projection, pixel rectangle, sphere culling and registry lookups against
 * values that can be worked out by hand. One fixture gives each test a fresh world and camera, and
 * the tests change that camera's settings or parent before asking it again. No test steps the
 * world, so every answer has to follow from the settings at once, without a frame in between.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/render/Camera.h"
#include "engine/render/DisplaySettings.h"

using namespace engine;

namespace {

// Screen values here reach 750, where neighbouring floats are about 0.00006 apart, so this leaves
// room for several rounding steps.
constexpr float kTol = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

struct CameraFixture : testing::Test {
    CameraFixture() {
        // The 2:1 display and the 90 degree view fix the numbers below: at depth 10 the view
        // reaches 10 up and 20 sideways. A point at x = 10 therefore lands at 0.5 + 10 / 20 / 2 =
        // 0.75 of the width, pixel 750.
        world.Static<DisplaySettings>().SetResolution(1000, 500, FullScreenMode::Windowed);
        GameObject& go = world.CreateGameObject("Cam");
        camera = &go.AddComponent<Camera>();
        camera->SetFieldOfView(90);  // tan(45) = 1 keeps the numbers round
    }
    World world{enginetest::QuietWorld()};
    // Borrowed from the game object, which lives in the world; the fixture does not delete it.
    Camera* camera = nullptr;
};

TEST_F(CameraFixture, ProjectsWorldPointsToViewportAndScreen) {
    // Both results carry the depth in world units as z. Screen y grows upwards, so the top edge is
    // 500 and the lower-left corner is the origin.
    struct Case {
        Vector3 world, viewport, screen;
        const char* what;
    } cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}, {500, 250, 10}, "straight ahead"},
        {{10, 0, 10}, {0.75f, 0.5f, 10}, {750, 250, 10}, "right: half of the half width (aspect 2)"},
        {{0, 10, 10}, {0.5f, 1, 10}, {500, 500, 10}, "on the top edge"},
        {{-20, -10, 10}, {0, 0, 10}, {0, 0, 10}, "the lower-left corner"},
        {{0, 0, -5}, {0.5f, 0.5f, -5}, {500, 250, -5}, "behind: negative depth"},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, c.what);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, c.what);
    }
}

TEST_F(CameraFixture, FollowsItsPoseAndItsParentAndRoundTrips) {
    GameObject& rig = world.CreateGameObject("Rig");
    rig.GetTransform().SetPosition({100, 0, 0});
    rig.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +X
    // With false the camera's local pose is kept, which puts it at the rig's position and heading.
    // The yaw of 90 turns forward to +X and right to -Z, so (110, 0, -10) is 10 ahead and 10 to
    // the right.
    camera->GetTransform().SetParent(&rig.GetTransform(), false);
    ExpectNear(camera->WorldToViewportPoint({110, 0, 0}), {0.5f, 0.5f, 10}, "ahead of the turned parent");
    ExpectNear(camera->WorldToViewportPoint({110, 0, -10}), {0.75f, 0.5f, 10}, "the parent's right is -Z");
    for (Vector3 p : {Vector3(103, 4, -7), Vector3(150, -20, 33), Vector3(101, 0.5f, 0.25f)}) {
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, "viewport round trip");
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, "screen round trip");
    }
    ViewRay ray = camera->ScreenPointToRay({500, 250});
    ExpectNear(ray.direction, {1, 0, 0}, "the centre ray looks ahead");
    ExpectNear(ray.origin, {100 + camera->NearClipPlane(), 0, 0}, "and starts on the near plane");
}

TEST_F(CameraFixture, PixelRectComesFromTheViewportAndTheTarget) {
    // The rectangle is in fractions of the target: x = 0.5 * 1000 and width = 0.5 * 1000. The
    // square result has aspect 1, and its centre is at 500 + 250 = 750.
    camera->SetViewportRect({0.5f, 0, 0.5f, 1});
    EXPECT_TRUE(camera->PixelRect() == Rect(500, 0, 500, 500));
    EXPECT_FLOAT_EQ(camera->Aspect(), 1);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {750, 250, 10}, "centre of the right half");
    auto target = std::make_shared<RenderTexture>();  // 256 x 256 by default
    camera->SetTargetTexture(target);
    EXPECT_TRUE(camera->PixelRect() == Rect(128, 0, 128, 256));
}

TEST_F(CameraFixture, SeesSpheresInsideItsVolumeMaskAndLayerDistances) {
    camera->SetFarClipPlane(100);
    // A distance of 0 means no limit of its own: layer 0 is still seen at 60, while layer 4 ends
    // at 50.
    std::array<float, 32> cull{};
    cull[4] = 50;
    camera->SetLayerCullDistances(cull);
    camera->SetCullingMask(~(1u << 9));
    // Distances are measured to the slanted side planes. The centre (22, 0, 10) is 2 / sqrt(5) =
    // 0.89 outside the right plane, so radius 0.5 misses and 1.0 reaches in. (0, 12, 10) is 2 /
    // sqrt(2) = 1.41 above the top plane, too far for 1.0.
    struct Case {
        Vector3 center;
        float radius;
        int layer;
        bool seen;
        const char* what;
    } cases[] = {
        {{0, 0, 10}, 0.5f, 0, true, "ahead"},
        {{0, 0, -10}, 0.5f, 0, false, "behind"},
        {{0, 0, 0.1f}, 0.1f, 0, false, "before the near plane"},
        {{0, 0, 0.1f}, 0.3f, 0, true, "reaching past the near plane"},
        {{0, 0, 101}, 0.5f, 0, false, "past the far plane"},
        {{22, 0, 10}, 0.5f, 0, false, "right of the view"},
        {{22, 0, 10}, 1.0f, 0, true, "reaching into the view from the right"},
        {{0, 12, 10}, 1.0f, 0, false, "above the view"},
        {{0, 0, 60}, 0.5f, 4, false, "past the cull distance of its layer"},
        {{0, 0, 40}, 0.5f, 4, true, "within the cull distance of its layer"},
        {{0, 0, 60}, 0.5f, 0, true, "another layer keeps the far plane"},
        {{0, 0, 10}, 0.5f, 9, false, "a layer outside the culling mask"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera->SeesSphere(c.center, c.radius, c.layer), c.seen) << c.what;
    }
}

TEST_F(CameraFixture, MainIsTheFirstEnabledTaggedCameraAndAllAreByDepth) {
    // Main and AllCameras take no world argument; the scope tells them which one to use.
    World::Scope scope(world);
    EXPECT_EQ(Camera::Main(), nullptr) << "no camera is tagged yet";
    GameObject& other = world.CreateGameObject("Other");
    other.SetTag("MainCamera");
    Camera& second = other.AddComponent<Camera>();
    camera->GetGameObject().SetTag("MainCamera");
    // The other object was tagged first, yet the fixture's camera wins: the order of enabling
    // counts, not the order of tagging.
    EXPECT_EQ(Camera::Main(), camera) << "enabled first";
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &second) << "enabled again, now after the other";
    // Lower depth comes first, so -1 precedes 5.
    camera->SetDepth(5);
    second.SetDepth(-1);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&second, camera}));
    // The component's own flag stays untouched; an inactive object is enough to take its camera
    // off the list.
    other.SetActive(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{camera}));
}

}  // namespace
