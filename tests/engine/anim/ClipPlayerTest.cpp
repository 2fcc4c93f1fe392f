/*
 * Checks how an Animation component plays, cross-fades and stops clips, and when clip events reach
 * a receiver on the same object. The fixture builds a small project in a temporary directory from
 * three shipped clips and loads a scene with two animated objects. Tests then start clips, step
 * the world in fixed slices through Run and compare the clip states with times and weights that
 * follow from those slices.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AnimReceiver.h"
#include "Recorder.h"
#include "TempDir.h"
#include "engine/anim/Animation.h"
#include "engine/files/SceneSystem.h"

using namespace engine;
using animtest::AnimReceiver;

namespace {

// A file that cannot be opened gives an empty string, so a wrong working directory first shows up
// as an empty clip file.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ClipPlayerFixture : testing::Test {
    ClipPlayerFixture() {
        // The interface clips of the shipped set, used from a scene of the test's own.
        dir.Write("ProjectSettings.json", R"({"layers": ["Default"], "tags": ["Untagged"]})");
        for (const char* clip : {"OnHit", "OnHitBig", "Timer_Count"}) {
            dir.Write(std::string("animation/ui/") + clip + ".json",
                      ReadText("assets/animation/ui/" + std::string(clip) + ".json"));
        }
        // HitMarker turns automatic play off so its tests begin with nothing playing; Timer leaves
        // the flag out and starts by itself.
        dir.Write("scenes/Hud.json", R"({"objects": [
          {"name": "HitMarker", "components": [
            {"type": "Animation", "fields": {"Clips": ["animation/ui/OnHit", "animation/ui/OnHitBig"],
                                             "PlayAutomatically": false}}]},
          {"name": "Timer", "components": [
            {"type": "Animation", "fields": {"Clip": "animation/ui/Timer_Count"}},
            {"type": "test.AnimReceiver"}]}]})");
    }
    // ASSERT_TRUE returns from the function it stands in, which a constructor does not allow, so
    // the scene is loaded here.
    void SetUp() override {
        ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Hud")) << world.Log().Lines().back().text;
        marker = world.Find("HitMarker")->GetComponent<Animation>();
        timer = world.Find("Timer")->GetComponent<Animation>();
    }
    void Run(double seconds, double dt = 0.02) {
        // Rounding keeps the last frame when the division comes out just under a whole number.
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
        }
    }
    enginetest::TempDir dir;
    World world{enginetest::QuietWorld("w", dir.Path())};
    Animation* marker = nullptr;
    Animation* timer = nullptr;
};

TEST_F(ClipPlayerFixture, PlaysByNameStopsAtTheEndAndReportsWhatPlays) {
    EXPECT_FALSE(marker->IsPlaying());
    EXPECT_EQ(marker->GetClipCount(), 2);
    ASSERT_TRUE(marker->Play("OnHit"));
    EXPECT_TRUE(marker->IsPlaying("OnHit"));
    Run(0.2);
    EXPECT_TRUE(marker->IsPlaying());
    EXPECT_NEAR(marker->GetState("OnHit")->time, 0.2f, 1e-4f);
    marker->Play("OnHit");  // already playing: not rewound
    EXPECT_NEAR(marker->GetState("OnHit")->time, 0.2f, 1e-4f);
    // Three more frames reach 0.26 s, just past the clip's end.
    Run(0.06);
    EXPECT_FALSE(marker->IsPlaying()) << "a 0.25 s clip that does not loop";
    EXPECT_FLOAT_EQ(marker->GetState("OnHit")->time, 0) << "and rewinds";

    marker->Play("OnHit");
    marker->Play("OnHitBig");
    EXPECT_FALSE(marker->IsPlaying("OnHit")) << "a play stops the others";
    marker->GetState("OnHitBig")->speed = 2;
    // 11 frames make 0.22 s, or 0.44 s of clip at speed 2; at speed 1 the clip would still be
    // playing.
    Run(0.22);
    EXPECT_FALSE(marker->IsPlaying("OnHitBig")) << "0.4 s at speed 2";
    EXPECT_FALSE(marker->Play("Nope"));
    EXPECT_TRUE(world.Log().Contains("no clip 'Nope'"));
    EXPECT_EQ(marker->GetState("Nope"), nullptr);
}

TEST_F(ClipPlayerFixture, CrossFadeFadesTheOthersOutAndStopsThem) {
    marker->Play("OnHitBig");
    marker->GetState("OnHitBig")->wrapMode = WrapMode::ClampForever;
    marker->CrossFade("OnHit", 0.1f);
    EXPECT_TRUE(marker->IsPlaying("OnHitBig") && marker->IsPlaying("OnHit"));
    // Three frames are 0.06 s of a 0.1 s fade, so the new clip has weight 0.6 and the old one the
    // remaining 0.4.
    Run(0.06);
    EXPECT_NEAR(marker->GetState("OnHit")->weight, 0.6f, 1e-4f);
    EXPECT_NEAR(marker->GetState("OnHitBig")->weight, 0.4f, 1e-4f);
    // 0.12 s in all is past the fade but well inside the 0.4 s clip, so it is the fade that stops
    // OnHitBig.
    Run(0.06);
    EXPECT_FALSE(marker->IsPlaying("OnHitBig"));
    EXPECT_FLOAT_EQ(marker->GetState("OnHit")->weight, 1);
    marker->Stop();
    EXPECT_FALSE(marker->IsPlaying());
}

TEST_F(ClipPlayerFixture, TheDefaultClipPlaysWhenEnabledAndFiresItsEventsEveryLoop) {
    auto* receiver = world.Find("Timer")->GetComponent<AnimReceiver>();
    EXPECT_TRUE(timer->IsPlaying("Timer_Count"));
    Run(3.0, 0.1);
    EXPECT_EQ(receiver->heard.size(), 4u) << "ticks at 0, 1, 2 and 3 s";
    EXPECT_NEAR(receiver->heard[1].time, 1.0, 1e-6);
    timer->GetGameObject().SetActive(false);
    EXPECT_FALSE(timer->IsPlaying());
    // No frame is stepped before the check, so the rewind has to happen on enabling itself.
    timer->GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(timer->GetState("Timer_Count")->time, 0) << "enabled again, it starts over";
}

}  // namespace
