// The first map drawn from a spawned player's eyes, offscreen: the world is there, the crosshair at the centre,
// and the score and timer texts are drawn in their rectangles.
#include <gtest/gtest.h>

#include <set>

#include "PictureProbe.h"
#include "PlayerMatch.h"
#include "engine/ui/InterfaceDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"

namespace {

using playertest::PlayerMatch;
using rendertest::At;
using rendertest::Rgb;

constexpr int kBob = PlayerMatch::kBob;

// The rectangle of an interface element on the screen.
engine::Rect ScreenRect(engine::World& world, const std::string& path) {
    engine::GameObject& object = engine::InterfaceDriver(world).Get(path);
    const std::array<engine::Vector3, 4> c = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return engine::Rect::MinMax({c[0].x, c[0].y}, {c[2].x, c[2].y});
}

TEST(FirstMapPicture, ASpawnedPlayerSeesTheMapTheCrosshairTheScoresAndTheTimer) {
    PlayerMatch match;
    ASSERT_TRUE(match.Start()) << match.Harness().Trace();
    engine::World& world = match.World(kBob);
    std::string error;
    engine::window::WindowRenderer* renderer = engine::window::Attach(
        world, {.kind = engine::window::VideoKind::Offscreen, .width = 640, .height = 360}, error);
    ASSERT_NE(renderer, nullptr) << error;
    match.RunFor(0.5);
    const std::optional<engine::PixelImage> frame = renderer->LastFrame();
    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(frame->width, 640);

    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < frame->height; y += 7) {
        for (int x = 0; x < frame->width; x += 7) {
            const Rgb c = At(*frame, x, y);
            colours.insert({c.r / 16, c.g / 16, c.b / 16});
        }
    }
    EXPECT_GT(colours.size(), 12u) << "the map is drawn, not one flat colour";

    // The crosshair's strokes around the centre are white; the centre itself is open.
    const int cx = frame->width / 2, cy = frame->height / 2;
    int white = 0;
    for (int dy = -24; dy <= 24; ++dy) {
        for (int dx = -24; dx <= 24; ++dx) {
            white += At(*frame, cx + dx, cy + dy).Near({255, 255, 255}, 10) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20) << "the crosshair at the centre";
    EXPECT_FALSE(At(*frame, cx, cy).Near({255, 255, 255}, 10));

    // The texts against what is behind them: the same frame with the texts hidden (and the final scores, which
    // repeat the scores in the same place).
    const std::vector<std::string> texts = {"MatchUI/Hud/TwoTeamsScoreboard/Team1Score",
                                            "MatchUI/Hud/TwoTeamsScoreboard/Team2Score", "MatchUI/Hud/Time"};
    engine::InterfaceDriver ui(world);
    for (const std::string& path : texts) {
        EXPECT_FALSE(ui.TextOf(path).empty()) << path;
        ui.Get(path).SetActive(false);
    }
    ui.Get("MatchUI/Hud/FinalScores").SetActive(false);
    match.RunFor(match.Harness().FrameTime());
    const std::optional<engine::PixelImage> bare = renderer->LastFrame();
    ASSERT_TRUE(bare.has_value());
    for (const std::string& path : texts) {
        const engine::Rect r = ScreenRect(world, path);
        int changed = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                changed += !At(*frame, x, y).Near(At(*bare, x, y), 16) ? 1 : 0;
            }
        }
        EXPECT_GT(changed, 30) << path << ": its glyphs are drawn";
        ui.Get(path).SetActive(true);
    }
}

}  // namespace
