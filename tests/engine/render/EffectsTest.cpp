/*
 * Tests a camera with its effects read from a scene file, then camera shakes and particle systems
 * as time passes. The scene test writes its own project folder and loads it through SceneSystem,
 * while the shake and particle tests build their objects directly in a world. Time moves only
 * through World::Step, so each check looks at a known moment of the simulation.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Recorder.h"
#include "TempDir.h"
#include "engine/files/SceneSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// The path is relative to the working directory. If the file cannot be opened, the result is an
// empty string and no error is raised here.
std::string ShippedProjectSettings() {
    std::ifstream in("assets/ProjectSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CameraRig, EffectsCameraAndLightReadFromASceneAndSwitchByEnabledFlags) {
    enginetest::TempDir dir;
    dir.Write("ProjectSettings.json", ShippedProjectSettings());
    // The scene's TargetTexture refers to this file by name. Half of its 512 width at full height
    // gives the 256 x 256 pixel rectangle expected below.
    dir.Write("Scope.json", R"({"Width": 512, "Height": 256})");
    dir.Write("scenes/Range.json", R"({"objects": [
      {"name": "Room Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"FieldOfView": 75, "NearClipPlane": 0.01, "FarClipPlane": 300,
                                      "CullingMask": 33, "Depth": 2, "TargetTexture": "Scope",
                                      "ViewportRect": {"x": 0, "y": 0, "width": 0.5, "height": 1}}},
        {"type": "ColorGrading", "fields": {"LookupTexture": "SceneLUT"}},
        {"type": "MotionBlur", "enabled": false},
        {"type": "PostProcessor", "fields": {"Bloom": true, "Vignette": true}},
        {"type": "NightVision", "enabled": false},
        {"type": "HeatVision", "enabled": false},
        {"type": "ScanEffect", "enabled": false},
        {"type": "GlitchEffect", "enabled": false},
        {"type": "Exposure", "fields": {"Value": -0.5}}]},
      {"name": "Sun", "components": [{"type": "Light", "fields": {"Type": "Directional", "Intensity": 1.2}}]}]})");
    World world(enginetest::QuietWorld("w", dir.Path()));
    World::Scope scope(world);
    // A failed load prints the last log line, which helps to tell why the scene was refused.
    ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Range")) << world.Log().Lines().back().text;
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 75);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.01f);
    // 33 is 32 + 1, so layers 0 and 5 are drawn.
    EXPECT_EQ(camera->CullingMask(), 33u);
    EXPECT_TRUE(camera->PixelRect() == Rect(0, 0, 256, 256)) << "half of the target texture";
    GameObject& go = camera->GetGameObject();
    EXPECT_EQ(go.GetComponent<ColorGrading>()->LookupTexture(), "SceneLUT");
    EXPECT_TRUE(go.GetComponent<ColorGrading>()->Enabled());
    EXPECT_FALSE(go.GetComponent<NightVision>()->Enabled());
    auto* post = go.GetComponent<PostProcessor>();
    // ChromaticAberration is absent from the scene's fields and keeps its default, off.
    EXPECT_TRUE(post->Bloom() && post->Vignette() && !post->ChromaticAberration());
    EXPECT_FLOAT_EQ(go.GetComponent<Exposure>()->Value(), -0.5f);
    // What a camera-viewer switch does: black-and-white grading, night vision on, glitch when destroyed.
    go.GetComponent<ColorGrading>()->SetLookupTexture("BWLUT");
    go.GetComponent<NightVision>()->SetEnabled(true);
    go.GetComponent<GlitchEffect>()->SetEnabled(true);
    EXPECT_TRUE(go.GetComponent<NightVision>()->IsActiveAndEnabled());
    EXPECT_EQ(world.Find("Sun")->GetComponent<Light>()->Type(), LightType::Directional);
    EXPECT_FLOAT_EQ(world.Find("Sun")->GetComponent<Light>()->Intensity(), 1.2f);

    // The array needs one distance per layer. Three values make the whole load fail instead of
    // being padded to 32.
    dir.Write("scenes/Broken.json", R"({"objects": [
      {"name": "C", "components": [{"type": "Camera", "fields": {"LayerCullDistances": [1, 2, 3]}}]}]})");
    EXPECT_FALSE(world.Static<SceneSystem>().LoadScene("Broken"));
    EXPECT_TRUE(world.Log().Contains("32 numbers"));
}

struct ShakeFixture : testing::Test {
    World world{enginetest::QuietWorld()};
    GameObject& pivot = world.CreateGameObject("Pivot");
    CameraShake& shake = pivot.AddComponent<CameraShake>();
    // The slack of 1e-9 keeps the rounding error of the summed steps from adding one more:
    // Run(0.1) is 6 steps of 1/60. A length that is no multiple of dt is rounded up to a whole
    // step.
    void Run(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            world.Step(dt);
        }
    }
};

TEST_F(ShakeFixture, AnExplosionShakesThenSettlesBackAtRest) {
    // Moves the clock off zero, so that the recorded time of 0.1 cannot be mistaken for an unset
    // one.
    world.Step(0.1);
    shake.Shake("Explosion");
    EXPECT_EQ(shake.ActiveShakes(), 1);
    ASSERT_EQ(shake.History().size(), 1u);
    EXPECT_EQ(shake.History()[0].name, "Explosion");
    EXPECT_NEAR(shake.History()[0].time, 0.1, 1e-9);
    // A shake swings through rest, so a single frame could show almost no turn; the largest angle
    // of 30 frames is what counts.
    float strongest = 0;
    for (int i = 0; i < 30; ++i) {
        world.Step(1.0 / 60);
        strongest = std::max(strongest, Quaternion::Angle(pivot.GetTransform().LocalRotation(), Quaternion::identity));
    }
    EXPECT_GT(strongest, 1.f) << "degrees of turn during the first half second";
    // Together with the 30 steps above this makes 1.7 s, past the 1.5 s fade.
    Run(1.2);
    EXPECT_EQ(shake.ActiveShakes(), 0) << "faded out after 1.5 s";
    EXPECT_TRUE(pivot.GetTransform().LocalPosition() == Vector3::zero);
    EXPECT_TRUE(pivot.GetTransform().LocalRotation() == Quaternion::identity);
    // At rest the pivot is the owner's: a pose set by game code stays.
    pivot.GetTransform().SetLocalPosition({0, 1, 0});
    Run(0.1);
    EXPECT_TRUE(pivot.GetTransform().LocalPosition() == Vector3(0, 1, 0));
}

TEST_F(ShakeFixture, ShakesAddUpStopOnRequestAndUseOwnPresetsFirst) {
    shake.ShakeOnce(1, 5, 0.2f, 0.5f);
    shake.Shake(CameraShake::Preset("Bump"));
    world.Step(0.05);
    EXPECT_EQ(shake.ActiveShakes(), 2);
    // With a time given, the shakes fade within it; 15 steps of 1/60 go past the 0.2 s. The call
    // without a time, further down, ends them at once, with no step needed.
    shake.StopAll(0.2f);
    Run(0.25);
    EXPECT_EQ(shake.ActiveShakes(), 0);
    shake.Shake("Earthquake");
    shake.StopAll();
    EXPECT_EQ(shake.ActiveShakes(), 0);
    // The history counts starts, and stopping removes nothing: ShakeOnce, Bump and Earthquake make
    // 3.
    EXPECT_EQ(shake.History().size(), 3u);
    // No presets were set on this component, so the lookup by name gives the shared preset's
    // magnitude.
    EXPECT_EQ(shake.FindPreset("Explosion").Magnitude, CameraShake::Preset("Explosion").Magnitude);
}

TEST(Shake, IsTheSameForTheSameSeed) {
    // Each run builds its own world from the same options, so nothing carries over from the first
    // to the second.
    auto run = [] {
        World world(enginetest::QuietWorld());
        GameObject& pivot = world.CreateGameObject("Pivot");
        pivot.AddComponent<CameraShake>().Shake("Explosion");
        for (int i = 0; i < 20; ++i) {
            world.Step(1.0 / 60);
        }
        return pivot.GetTransform().LocalEulerAngles();
    };
    Vector3 a = run(), b = run();
    EXPECT_TRUE(a == b);
}

struct ParticleFixture : testing::Test {
    World world{enginetest::QuietWorld()};
    GameObject& root = world.CreateGameObject("Blast");
    // Parented to the root, which is how calls on blast reach sparks.
    GameObject& child = world.CreateGameObject("Sparks", &root.GetTransform());
    ParticleSystem& blast = root.AddComponent<ParticleSystem>();
    ParticleSystem& sparks = child.AddComponent<ParticleSystem>();
};

TEST_F(ParticleFixture, PlayPauseAndStopReachTheChildren) {
    EXPECT_TRUE(blast.IsPlaying() && sparks.IsPlaying()) << "both play on awake";
    blast.Pause();
    EXPECT_TRUE(blast.IsPaused() && sparks.IsPaused());
    world.Step(1);
    EXPECT_FLOAT_EQ(sparks.Time(), 0) << "paused time stands still";
    blast.Play();
    world.Step(0.5);
    EXPECT_NEAR(sparks.Time(), 0.5f, 1e-5f);
    // False limits the stop to this system. Particles emitted during the half second of play are
    // still there, so it is stopped and alive at the same time.
    blast.Stop(false);
    EXPECT_TRUE(blast.IsStopped());
    EXPECT_TRUE(blast.IsAlive()) << "its particles fade after a stop that does not clear";
    EXPECT_TRUE(sparks.IsPlaying()) << "not the children";
    // This time the children are included and the particles are removed at once, so neither system
    // stays alive.
    blast.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(blast.IsAlive() || sparks.IsAlive());
    blast.Play();
    child.SetActive(false);
    EXPECT_TRUE(blast.IsPlaying());
    EXPECT_TRUE(sparks.IsStopped()) << "an inactive child stops";
}

TEST_F(ParticleFixture, AOneShotSystemEmitsForItsDurationAndLivesOnForItsLifetime) {
    // The system already plays from the fixture, so it is switched off while it is set up and
    // starts again from time 0 when the object becomes active.
    root.SetActive(false);
    blast.SetLoop(false);
    blast.SetSimulationSpeed(2);
    root.SetActive(true);
    world.Step(2);  // 4 s of simulation: still emitting (duration 5)
    EXPECT_TRUE(blast.IsEmitting());
    EXPECT_NEAR(blast.Time(), 4, 1e-4f);
    world.Step(1);  // 6 s: done emitting, particles alive for 5 s more
    EXPECT_FALSE(blast.IsEmitting());
    EXPECT_TRUE(blast.IsPlaying());
    // The time stops at the duration of 5, although 6 s have been simulated.
    EXPECT_FLOAT_EQ(blast.Time(), 5);
    // The last particles appear at 5 s and live for 5 s, so all are gone by 10. The steps add up
    // to 5.5 s, which at speed 2 is 11.
    world.Step(2.5);  // 11 s
    EXPECT_FALSE(blast.IsPlaying());
    EXPECT_TRUE(blast.IsStopped());
    EXPECT_TRUE(sparks.IsPlaying()) << "the looping child goes on";
}

}  // namespace
