/*
 * Checks when an AudioSource counts as playing, how loud it is heard and which events it records.
 * The fixture writes clip files that hold just a length, makes sources in a world of its own and
 * steps that world in slices of 0.1 s. Playback is judged by the source's clock and by its history
 * of events, so no test listens to actual sound. The history keeps growing during a test, which is
 * why the expected event strings also list what earlier steps did.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "TempDir.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/files/SceneSystem.h"

using namespace engine;

namespace {

struct AudioFixture : testing::Test {
    AudioFixture() {
        dir.Write("audio/Reload.json", R"({"Length": 2})");
        dir.Write("audio/Shot.json", R"({"Length": 0.5})");
        // A length of 0 is outside the accepted range, which makes this clip exist as a file and
        // still be unusable.
        dir.Write("audio/Broken.json", R"({"Length": 0})");
    }
    // The component is added while the object is inactive and comes alive only with the second
    // SetActive. The source starts without a clip, so a test must call SetClip before it can
    // expect sound.
    AudioSource& NewSource(const std::string& name = "Gun") {
        GameObject& go = world.CreateGameObject(name);
        go.SetActive(false);
        auto& s = go.AddComponent<AudioSource>();
        go.SetActive(true);
        return s;
    }
    void Run(double seconds, double dt = 0.1) {
        // The small margin stops rounding errors from adding a frame: ten additions of 0.1 give
        // slightly less than 1, and a plain t < seconds would then step an eleventh time.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            world.Step(dt);
        }
    }
    // Turns a history into one line that a single comparison can check, such as "Play:audio/Reload
    // Stop:audio/Reload". The names are looked up by the number of the event, so their order must
    // match the enum and a new kind of event needs its name at the same index.
    static std::string Events(const std::vector<PlayedSound>& sounds) {
        static const char* names[] = {"Play", "OneShot", "Stop", "Pause", "UnPause"};
        std::string out;
        for (const auto& s : sounds) {
            out += std::string(out.empty() ? "" : " ") + names[int(s.event)] + ":" + s.clip;
        }
        return out;
    }
    // Must stay above world, which is built from its path; being destroyed in reverse order, the
    // directory also outlives the world.
    enginetest::TempDir dir;
    World world{enginetest::QuietWorld("w", dir.Path())};
    AssetRef<AudioClip> reload{"audio/Reload"}, shot{"audio/Shot"};
};

TEST_F(AudioFixture, AClipPlaysForItsLengthOverThePitchInUnscaledTime) {
    AudioSource& source = NewSource();
    source.SetClip(reload);
    EXPECT_FLOAT_EQ(source.ClipLength(), 2);
    // One second passes before the first Play, so that its recorded time of 1.0 differs from the
    // start of the world.
    Run(1);
    source.Play();
    world.Clock().SetTimeScale(0.25);  // sounds do not slow down with the game
    Run(1.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.5f, 1e-4f);
    // 2.1 s have now passed since Play, more than the 2 s clip. At the time scale of 0.25 only
    // about half a second of game time has.
    Run(0.6);
    EXPECT_FALSE(source.IsPlaying());

    source.SetPitch(2);
    source.Play();
    // 0.9 s at pitch 2 uses up 1.8 s of the clip; the next 0.2 s bring it to 2.2 s, past the end.
    Run(0.9);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.2);
    EXPECT_FALSE(source.IsPlaying()) << "a 2 s clip at pitch 2 lasts 1 s";

    source.SetLoop(true);
    source.SetPitch(1);
    source.Play();
    Run(5.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.5f, 1e-4f) << "5.5 s into a looping 2 s clip";
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    auto history = source.History();
    // Three plays but one stop: a clip that runs out records nothing, only the explicit Stop does.
    EXPECT_EQ(Events(history), "Play:audio/Reload Play:audio/Reload Play:audio/Reload Stop:audio/Reload");
    EXPECT_NEAR(history[0].time, 1.0, 1e-6);
    EXPECT_TRUE(history[2].loop);
    // An entry keeps the values of its own moment: the pitch still reads 2 although it was set
    // back to 1 later.
    EXPECT_FLOAT_EQ(history[1].pitch, 2);
}

TEST_F(AudioFixture, OneShotsLayerOverTheClipAndPauseFreezesTheClip) {
    AudioSource& source = NewSource();
    source.SetClip(reload);
    source.PlayOneShot(shot, 0.5f);
    source.PlayOneShot(shot);
    // No clip was started with Play, so the one-shots alone make the source count as playing.
    EXPECT_TRUE(source.IsPlaying());
    Run(0.6);
    EXPECT_FALSE(source.IsPlaying());
    auto history = source.History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_FLOAT_EQ(history[0].volume, 0.5f);

    source.Play();
    Run(0.5);
    source.Pause();
    // Longer than the rest of the clip, so the clip would have run out if the pause did not hold
    // its time at 0.5 s.
    Run(3);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
    source.UnPause();
    // 0.5 s before the pause and 1.4 s after it make 1.9 s, just short of the end; the next 0.2 s
    // pass it.
    Run(1.4);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Events(source.History()),
              "OneShot:audio/Shot OneShot:audio/Shot Play:audio/Reload Pause:audio/Reload UnPause:audio/Reload");
}

TEST_F(AudioFixture, SourcesFromASceneFilePlayOnEnableAndStopOnDisable) {
    dir.Write("scenes/Range.json", R"({"objects": [
      {"name": "Speaker", "components": [{"type": "AudioSource", "fields": {
         "Clip": "audio/Reload", "Loop": true, "Volume": 0.7, "SpatialBlend": 1, "MinDistance": 2,
         "MaxDistance": 40, "Rolloff": "Linear"}},
       {"type": "AudioLowPassFilter", "enabled": false, "fields": {"CutoffFrequency": 800}}]},
      {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"Clip": "audio/Shot", "PlayOnAwake": false}}]}]})");
    ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Range")) << world.Log().Lines().back().text;
    GameObject* speaker = world.Find("Speaker");
    auto* source = speaker->GetComponent<AudioSource>();
    // No frame has been stepped yet, so play on enable already happens while the scene loads.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(world.Find("Quiet")->GetComponent<AudioSource>()->IsPlaying());
    auto* filter = speaker->GetComponent<AudioLowPassFilter>();
    EXPECT_FALSE(filter->Enabled());
    EXPECT_FLOAT_EQ(filter->CutoffFrequency(), 800);
    // Values below the lowest cutoff are raised to 10 instead of being refused.
    filter->SetCutoffFrequency(1);
    EXPECT_FLOAT_EQ(filter->CutoffFrequency(), 10);
    speaker->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Events(source->History()), "Play:audio/Reload Stop:audio/Reload");
    EXPECT_EQ(world.Static<AudioSystem>().Played().back().object, "Speaker");

    dir.Write("scenes/Bad.json", R"({"objects": [
      {"name": "S", "components": [{"type": "AudioSource", "fields": {"Clip": "audio/Missing"}}]}]})");
    EXPECT_FALSE(world.Static<SceneSystem>().LoadScene("Bad")) << "a clip that is not there is a file error";
}

TEST_F(AudioFixture, HowLoudASourceIsHeardDependsOnDistanceBlendAndTheListener) {
    // The static AudioListener calls further down take no world, so one has to be made current for
    // them.
    World::Scope scope(world);
    GameObject& ears = world.CreateGameObject("Ears");
    ears.AddComponent<AudioListener>();
    AudioSource& source = NewSource();
    source.SetClip(reload);
    source.SetLoop(true);
    source.Play();
    source.SetVolume(0.8f);
    source.SetMinDistance(2);
    source.SetMaxDistance(12);
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0.8f) << "flat: distance does not count";
    source.SetSpatialBlend(1);
    // Logarithmic gives volume * min / distance, with the distance held between min and max: 1 m
    // counts as 2, so 0.8 stays whole, 4 m gives 0.8 * 2 / 4 = 0.4, and 20 m counts as 12. Linear
    // falls from full at min to nothing at max: at 7 m it is (12 - 7) / (12 - 2) = 0.5, which
    // leaves 0.4.
    struct Case {
        AudioRolloff rolloff;
        float distance, heard;
    } cases[] = {{AudioRolloff::Logarithmic, 1, 0.8f},
                 {AudioRolloff::Logarithmic, 4, 0.4f},
                 {AudioRolloff::Logarithmic, 20, 0.8f * 2 / 12},
                 {AudioRolloff::Linear, 7, 0.4f},
                 {AudioRolloff::Linear, 12, 0}};
    for (const Case& c : cases) {
        source.SetRolloff(c.rolloff);
        source.GetTransform().SetPosition({c.distance, 0, 0});
        EXPECT_NEAR(source.AudibleVolume(), c.heard, 1e-5f) << c.distance;
    }
    source.SetSpatialBlend(0.5f);
    source.SetRolloff(AudioRolloff::Linear);
    source.GetTransform().SetPosition({7, 0, 0});
    // Half of the sound is flat and half follows the distance factor of 0.5, so 0.8 * 0.75 = 0.6.
    // The listener volume below halves that to 0.3.
    EXPECT_NEAR(source.AudibleVolume(), 0.8f * (0.5f + 0.5f * 0.5f), 1e-5f);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(source.AudibleVolume(), 0.3f, 1e-5f);
    AudioListener::SetPause(true);
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0);
    // Lifted first, so that the silence checked next comes from the mute alone.
    AudioListener::SetPause(false);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0);
}

TEST_F(AudioFixture, PlayingWithoutAUsableClipIsQuietAndLogged) {
    AudioSource& source = NewSource();
    source.Play();
    source.SetClip(AssetRef<AudioClip>{"audio/Broken"});
    source.Play();
    source.PlayOneShot(AssetRef<AudioClip>{"audio/Nowhere"});
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.History().empty());
    EXPECT_EQ(world.Log().CountOf("has no clip to play"), 2u);
    EXPECT_TRUE(world.Log().Contains("more than 0 and at most 3600 seconds"));
    // The clip is good this time, which leaves the inactive object as the reason for the refusal.
    source.SetClip(reload);
    source.GetGameObject().SetActive(false);
    source.Play();
    source.PlayOneShot(shot);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(world.Log().CountOf("is disabled and cannot play"), 2u);
}

}  // namespace
