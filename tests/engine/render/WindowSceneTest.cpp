// The drawing back end on SDL's offscreen driver: a small scene of a camera, a red box straight ahead and a
// canvas, drawn and read back pixel by pixel.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>

#include "../Recorder.h"
#include "../TempDir.h"
#include "PictureProbe.h"
#include "SmallScene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"

using namespace engine;
using rendertest::At;
using rendertest::Center;
using rendertest::Rgb;

namespace {

constexpr int kWidth = 320, kHeight = 240;
using rendertest::IsRed;
using rendertest::kSkyRgb;

// Each test gets a fresh world with an offscreen renderer attached and the small scene built in
// it. Tests change the scene, call Frame and probe the returned picture by screen position. The
// camera and box pointers are shortcuts into the scene, whose objects belong to the world.
class WindowScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer =
            window::Attach(world, {.kind = window::VideoKind::Offscreen, .width = kWidth, .height = kHeight}, error);
        // A failed assertion leaves SetUp here, so scene, camera and box are then still null.
        ASSERT_NE(renderer, nullptr) << error;
        scene = std::make_unique<rendertest::SmallScene>(world);
        camera = scene->camera;
        box = scene->box;
    }

    GameObject& Element(const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
                        GameObject* parent = nullptr) {
        return scene->Element(name, anchor, pivot, position, size, parent);
    }

    // Steps once and returns the picture as a copy, so a test can keep an earlier frame and
    // compare it with a later one. A missing frame is recorded with EXPECT, since ASSERT cannot be
    // used in a function that returns a value, and an empty image is returned.
    PixelImage Frame() {
        world.Step(1.0 / 60);
        std::optional<PixelImage> frame = renderer->LastFrame();
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(PixelImage{});
    }

    // Declared before scene, which keeps a reference to it, so the scene is destroyed first.
    World world{enginetest::QuietWorld()};
    window::WindowRenderer* renderer = nullptr;
    std::unique_ptr<rendertest::SmallScene> scene;
    Camera* camera = nullptr;
    GameObject* box = nullptr;
};

TEST_F(WindowScene, TheBoxAheadTheCornerImageAndTheSky) {
    ASSERT_NE(renderer, nullptr);
    PixelImage frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_TRUE(IsRed(Center(frame))) << Center(frame);
    // The corner square is 40 wide and sits 8 in from the top right, so it covers x 272 to 312 and
    // y 192 to 232. The probe at (300, 220) falls inside it.
    EXPECT_EQ(At(frame, kWidth - 20, kHeight - 20), (Rgb{255, 255, 255}));
    EXPECT_TRUE(At(frame, 10, 10).Near(kSkyRgb, 2)) << At(frame, 10, 10);
    // The box and the square need at least one draw call each.
    EXPECT_GT(renderer->LastFrameStats().drawCalls, 1);
}

TEST_F(WindowScene, WhatTheCameraDoesNotSeeIsNotDrawn) {
    ASSERT_NE(renderer, nullptr);
    // Turned away from the box.
    camera->GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Center(Frame()).Near(kSkyRgb, 2));
    camera->GetTransform().SetEulerAngles({0, 0, 0});
    // Seeing the box again shows that the turn alone had hidden it, before the next way of hiding
    // is tried.
    EXPECT_TRUE(IsRed(Center(Frame())));
    // A mask without the box's layer.
    camera->SetCullingMask(~(1u << 8));
    EXPECT_TRUE(Center(Frame()).Near(kSkyRgb, 2));
    // A cull distance of that layer nearer than the box.
    camera->SetCullingMask(0xFFFFFFFFu);
    std::array<float, 32> distances{};
    // The index is the layer. The box is on layer 8 and its near face is 4.5 from the camera, well
    // beyond 3.
    distances[8] = 3;
    camera->SetLayerCullDistances(distances);
    EXPECT_TRUE(Center(Frame()).Near(kSkyRgb, 2));
    // A disabled renderer hides its object.
    camera->SetLayerCullDistances({});
    box->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_TRUE(Center(Frame()).Near(kSkyRgb, 2));
}

TEST_F(WindowScene, ACameraWithATargetTextureFillsARawImage) {
    ASSERT_NE(renderer, nullptr);
    auto texture = std::make_shared<RenderTexture>();  // 256 x 256
    GameObject& second = world.CreateGameObject("MiniMapEye");
    // Closer to the box than the main camera but on the same line, so the box fills the middle of
    // the small picture too.
    second.GetTransform().SetPosition({0, 1, -3});
    Camera& mini = second.AddComponent<Camera>();
    mini.SetBackgroundColor(Color::green);
    mini.SetTargetTexture(texture);
    mini.SetDepth(-1);
    // The view covers the lower left 100 x 100 pixels, so the middle of the texture lands at (50,
    // 50), and (3, 3) shows a point about 8 texels in from its corner.
    GameObject& view = Element("View", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    view.AddComponent<RawImage>().SetTexture(texture);

    PixelImage frame = Frame();
    EXPECT_TRUE(IsRed(Center(frame))) << "the screen's own camera still draws";
    EXPECT_TRUE(IsRed(At(frame, 50, 50))) << At(frame, 50, 50) << ": the box in the middle of the small picture";
    EXPECT_EQ(At(frame, 3, 3), (Rgb{0, 255, 0})) << "its background at the edge";
    // The viewport rectangle of a camera: the screen's camera on the right half only.
    camera->SetViewportRect({0.5f, 0, 0.5f, 1});
    frame = Frame();
    // The probe at (80, 230) is above the 100 pixel view. The sky has a red value of 51, so a red
    // of 0 means that not even the background was drawn there.
    EXPECT_TRUE(At(frame, kWidth / 4, kHeight - 10).r == 0) << "nothing drawn left of the viewport";
    // The right half runs from x 160 to 320, so the camera's centre, and with it the box, moves to
    // x 240.
    EXPECT_TRUE(IsRed(At(frame, kWidth * 3 / 4, kHeight / 2)));
}

TEST_F(WindowScene, InterfaceGraphicsAsAPersonSeesThem) {
    ASSERT_NE(renderer, nullptr);
    // A half-filled bar, a faded panel, a masked child, and texts with colour tags and an outline.
    GameObject& bar = Element("Bar", {0, 0}, {0, 0}, {10, 200}, {100, 20});
    Image& fill = bar.AddComponent<Image>();
    fill.SetType(ImageType::Filled);
    // The bar runs from x 10 to 110, so half of it ends at 60. The probes at x 30 and 90 lie on
    // either side.
    fill.SetFillAmount(0.5f);
    fill.SetColor(Color::blue);

    GameObject& faded = Element("Faded", {0, 0}, {0, 0}, {150, 200}, {30, 20});
    faded.AddComponent<Image>().SetColor(Color::yellow);
    // The group sits on the same object as the image, so its alpha must act on that object's own
    // graphic as well.
    faded.AddComponent<CanvasGroup>().SetAlpha(0);

    GameObject& window = Element("Window", {0, 0}, {0, 0}, {200, 150}, {40, 40});
    window.AddComponent<Image>().SetColor(Color::black);
    window.AddComponent<Mask>();
    // Placed relative to the window, it covers x 220 to 280 and y 170 to 230, while the window
    // ends at x 240 and y 190. So (230, 180) lies in both, and (250, 200) lies only in the child
    // and must be clipped.
    GameObject& inside = Element("Inside", {0, 0}, {0, 0}, {20, 20}, {60, 60}, &window);
    inside.AddComponent<Image>().SetColor(Color::magenta);

    GameObject& label = Element("Label", {0, 0}, {0, 0}, {10, 20}, {200, 60});
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("<color=#00FF00>GG</color>");
    GameObject& plain = Element("Plain", {0, 0}, {0, 0}, {10, 100}, {200, 60});
    Text& outlined = plain.AddComponent<Text>();
    outlined.SetFontSize(40);
    outlined.SetText("HH");
    outlined.SetColor(Color::white);
    Outline& outline = plain.AddComponent<Outline>();
    outline.SetEffectColor(Color::red);
    outline.SetEffectDistance({2, -2});

    const PixelImage frame = Frame();
    EXPECT_EQ(At(frame, 30, 210), (Rgb{0, 0, 255})) << "filled half";
    EXPECT_TRUE(At(frame, 90, 210).Near(kSkyRgb, 2)) << "empty half";
    EXPECT_TRUE(At(frame, 165, 210).Near(kSkyRgb, 2)) << "a group at alpha 0 hides its subtree";
    EXPECT_EQ(At(frame, 230, 180), (Rgb{255, 0, 255})) << "inside the mask";
    EXPECT_TRUE(At(frame, 250, 200).Near(kSkyRgb, 2)) << "outside the mask: clipped";
    int green = 0, red = 0, white = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = At(frame, x, y);
            // Glyph shapes depend on the font, so matching pixels are counted over a band of rows
            // instead of probed one by one. The bands are the two text boxes: y 20 to 80 for the
            // label and 100 to 160 for the outlined text. The white corner square starts at y 192
            // and so stays out of the white count.
            green += c.Near({0, 255, 0}, 30) && y >= 20 && y < 80 ? 1 : 0;
            red += c.Near({255, 0, 0}, 30) && y >= 100 && y < 160 ? 1 : 0;
            white += c.Near({255, 255, 255}, 30) && y >= 100 && y < 160 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 100) << "the tagged colour";
    EXPECT_GT(white, 100) << "the text";
    EXPECT_GT(red, 50) << "its outline";
}

TEST_F(WindowScene, CameraEffectsArePassesOverThePicture) {
    ASSERT_NE(renderer, nullptr);
    // Taken before any effect is added, as the measure for the vignette checks below.
    const PixelImage plain = Frame();
    NightVision& night = camera->GetGameObject().AddComponent<NightVision>();
    PixelImage frame = Frame();
    EXPECT_GT(At(frame, 10, 10).g, At(frame, 10, 10).r + 40) << "night vision tints the sky green";
    // Switched off so that the next frame differs from the plain one by the vignette alone.
    night.SetEnabled(false);
    PostProcessor& post = camera->GetGameObject().AddComponent<PostProcessor>();
    post.SetVignette(true);
    post.SetVignetteIntensity(1);
    frame = Frame();
    // With the sky's blue at 204 in the plain frame, the corner has to fall below 164.
    EXPECT_LT(At(frame, 1, 1).b, At(plain, 1, 1).b - 40) << "the vignette darkens the corners";
    EXPECT_TRUE(Center(frame).Near(Center(plain), 4)) << "and leaves the middle";
}

TEST_F(WindowScene, ResolutionChangesResizeTheFrameAndRelayTheInterface) {
    ASSERT_NE(renderer, nullptr);
    World::Scope scope(world);
    // The new size is in force by the next step. On 200 x 100 the square covers x 152 to 192 and y
    // 52 to 92, so (180, 80) is inside only if it was laid out again.
    world.Static<DisplaySettings>().SetResolution(200, 100, FullScreenMode::Windowed);
    const PixelImage frame = Frame();
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 100);
    EXPECT_EQ(At(frame, 200 - 20, 100 - 20), (Rgb{255, 255, 255})) << "the corner image follows the corner";
}

TEST_F(WindowScene, ScreenCaptureWritesThePictureAsPng) {
    ASSERT_NE(renderer, nullptr);
    enginetest::TempDir dir;
    const PixelImage frame = Frame();
    // CaptureScreenshot is given only a path, so the world to capture comes from this scope. No
    // step is made between Frame and the capture, so both show the same picture.
    World::Scope scope(world);
    const auto file = dir.Path() / "shot.png";
    ASSERT_EQ(ScreenCapture::CaptureScreenshot(file), CaptureResult::Written);
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the result RGBA whatever the file holds, so its size matches
    // rgba. The last output tells the file's own channel count.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // Copied before the buffer is given back to stb. PNG loses nothing, so every byte can be
    // compared exactly, and a picture written upside down would fail.
    const std::vector<std::uint8_t> decoded(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    EXPECT_EQ(decoded, frame.rgba) << "rows from the top, as drawn";
}

}  // namespace
