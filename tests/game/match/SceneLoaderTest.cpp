// The loading screen: the bar, the hold at 90 %, the switch only once the black layer is opaque, the tips; and
// the utility operations' texts and angles.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/files/SceneSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/vx_SceneLoader.h"
#include "game/core/vx_UtilityHelper.h"
#include "tests/engine/TempDir.h"
#include "tests/game/GameTestWorld.h"

namespace {

// One step at 60 frames a second, so Frames(60) moves the world on by one second.
constexpr double kFrame = 1.0 / 60;

// A scene "From" holding a loader of the scene "To", with a black layer or without, and its tips.
std::string LoaderScene(bool blackLayer, const std::string& tips, bool random) {
    // Without a black layer the key is left out altogether, so the loader's FadeImageCanvas stays
    // unset although the Fade object is still in the scene.
    const std::string fade = blackLayer ? R"(, "FadeImageCanvas": "fade")" : "";
    // The ids tie the loader's fields to the objects below it, so an id has to change in both
    // places. The tips text is pasted in raw and must already be quoted JSON items; an empty text
    // gives an empty list.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Loader", "id": "loader", "components": [{"type": "RectTransform"}, {"type": "vx_SceneLoader", "fields": {
        "RootUI": "root", "FilledImage": "bar", "TipText": "tip", "SceneNameText": "name", "BackgroundImage": "bg",
        "RandomTips": )" +
           std::string(random ? "true" : "false") + R"(, "TipsList": [)" + tips + R"(],
        "SceneList": [{"SceneName": "To", "DisplayName": "THE MAP", "Background": "Map_To"}])" +
           fade + R"(}}],
       "children": [
        {"name": "Root", "id": "root", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}], "children": [
          {"name": "Bg", "id": "bg", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
          {"name": "Name", "id": "name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Tip", "id": "tip", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Bar", "id": "bar", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Fade", "id": "fade", "components": [{"type": "RectTransform"},
          {"type": "CanvasGroup", "fields": {"BlocksRaycasts": false}}]}]}]}]})";
}

class SceneLoaderTest : public ::testing::Test {
protected:
    // Has to run before anything else in a test: world, scope and loader are null until then. Both
    // scene files are written before the world is built over their folder.
    void Make(bool blackLayer = true, const std::string& tips = R"("A", "B", "C")", bool random = false) {
        assets.Write("scenes/From.json", LoaderScene(blackLayer, tips, random));
        assets.Write("scenes/To.json", R"({"objects": [{"name": "Arrived"}]})");
        world = std::make_unique<engine::World>(gametest::QuietWorld(assets.Path()));
        // GetLoader is given no world, so the scope is entered before it is asked.
        scope = std::make_unique<engine::World::Scope>(*world);
        ASSERT_TRUE(world->Static<engine::SceneSystem>().LoadScene("From"));
        loader = game::vx_SceneLoaderUtils::GetLoader();
        ASSERT_NE(loader, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Step(kFrame);
        }
    }
    std::string Scene() const { return world->ActiveScene().Name(); }
    // An alpha runs from 0 to 1, so -1 marks a loader that has no black layer.
    float BlackAlpha() const { return loader->FadeImageCanvas ? loader->FadeImageCanvas->Alpha() : -1; }
    std::string Tip() const { return loader->TipText->GetText(); }

    // Members are destroyed from the last to the first, so the scope closes before its world goes,
    // and the world goes before its asset folder. Keep this order.
    enginetest::TempDir assets;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::World::Scope> scope;
    // Belongs to the scene From and dangles once the scene has switched, so Scene() is read before
    // this pointer is used again.
    game::vx_SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, UnknownSceneIsLoggedAndChangesNothing) {
    Make();
    EXPECT_FALSE(loader->LoadLevel("Nowhere"));
    // Two seconds of frames, so that a load begun by mistake would have time to show.
    Frames(120);
    EXPECT_EQ(Scene(), "From");
    EXPECT_FALSE(loader->RootUI->ActiveSelf());
    EXPECT_TRUE(world->Log().Contains("Not found any scene with this name: Nowhere"));
}

TEST_F(SceneLoaderTest, BarRisesTowardProgressHoldsAtNinetyAndSwitchesOnlyWhenBlack) {
    Make();
    Frames(40);  // the scene came out of black
    EXPECT_LE(BlackAlpha(), 0.f);
    ASSERT_TRUE(loader->LoadLevel("To"));
    EXPECT_TRUE(loader->RootUI->ActiveSelf());
    EXPECT_EQ(loader->SceneNameText->GetText(), "THE MAP");
    EXPECT_EQ(loader->BackgroundImage->Sprite(), "Map_To");
    // The screen fades in over half a second before the load starts.
    Frames(15);
    // 15 frames are a quarter of a second, half of the fade, so no load may have begun.
    EXPECT_EQ(loader->Operation(), nullptr);
    float shown = 0;
    bool sawHold = false;
    // Up to four seconds, one frame at a time, so the bar and the black layer are checked in each
    // frame before the switch.
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        if (Scene() != "From") {
            break;  // the loader went with its scene
        }
        if (const auto& op = loader->Operation()) {
            EXPECT_LE(op->Progress(), 0.9f + 1e-6f) << "the engine holds the scene";
            if (!loader->FinishLoad) {
                // Smoothly toward progress + 0.1, never past it.
                EXPECT_GE(loader->lerpValue, shown);
                // At the hold this bound is 0.9 + 0.1 = 1, a full bar.
                EXPECT_LE(loader->lerpValue, op->Progress() + 0.1f + 1e-6f);
                shown = loader->lerpValue;
            } else {
                sawHold = true;
                // Activation allowed while the layer is still partly clear would let the player
                // see the scenes change.
                EXPECT_FALSE(op->AllowSceneActivation() && BlackAlpha() < 1.f);
            }
        }
    }
    // Makes sure the branch that checks the black layer has really run.
    EXPECT_TRUE(sawHold);
    EXPECT_EQ(Scene(), "To");
}

TEST_F(SceneLoaderTest, WithoutBlackLayerTheSceneSwitchesAtTheHold) {
    Make(/*blackLayer=*/false);
    ASSERT_TRUE(loader->LoadLevel("To"));
    // One second covers the half-second fade and the load, as there is no layer to wait for.
    Frames(60);
    EXPECT_EQ(Scene(), "To");
}

TEST_F(SceneLoaderTest, TipsInListOrder) {
    Make();
    // Keep the scene back so the tips can be watched.
    loader->SceneList.clear();
    // The loader now knows the name, so LoadLevel accepts it, but no such scene file was written.
    // The load never arrives, and the loader stays alive with its tips.
    loader->SceneList.push_back({"Nowhere", "", ""});
    ASSERT_TRUE(loader->LoadLevel("Nowhere"));
    // Starts with the tip shown right after LoadLevel and grows when the text changes, so it holds
    // the order of the tips and not one entry for each frame.
    std::vector<std::string> shown{Tip()};
    for (int i = 0; i < 60 * 30; ++i) {
        Frames(1);
        if (Tip() != shown.back()) {
            shown.push_back(Tip());
        }
    }
    ASSERT_GE(shown.size(), 5u);
    // Five entries reach past the end of the three tips, so the way back from C to A is covered
    // too.
    EXPECT_EQ((std::vector<std::string>(shown.begin(), shown.begin() + 5)),
              (std::vector<std::string>{"A", "B", "C", "A", "B"}));
}

TEST_F(SceneLoaderTest, RandomTipsNeverRepeatAndASingleTipStays) {
    struct Case {
        const char* tips;
        std::size_t atLeastShown;
    };
    // Three tips must give at least four entries in 40 seconds; a single tip has nothing to change
    // to, so one entry is enough.
    for (const Case& c : {Case{R"("A", "B", "C")", 4}, Case{R"("Only")", 1}}) {
        Make(true, c.tips, /*random=*/true);
        loader->SceneList.assign(1, {"Nowhere", "", ""});
        ASSERT_TRUE(loader->LoadLevel("Nowhere"));
        std::vector<std::string> shown{Tip()};
        for (int i = 0; i < 60 * 40; ++i) {
            Frames(1);
            if (Tip() != shown.back()) {
                shown.push_back(Tip());
            }
        }
        EXPECT_GE(shown.size(), c.atLeastShown) << c.tips;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_NE(shown[i], shown[i - 1]);
        }
        EXPECT_FALSE(Tip().empty());
        // Make runs again in the next pass and would replace the world while the old scope is
        // still open, so both are taken down here, the scope first.
        scope.reset();
        world.reset();
    }
}

TEST_F(SceneLoaderTest, AnEmptyTipListShowsNoTip) {
    Make(true, "");
    loader->SceneList.assign(1, {"Nowhere", "", ""});
    ASSERT_TRUE(loader->LoadLevel("Nowhere"));
    Frames(600);
    EXPECT_EQ(Tip(), "");
}

TEST(UtilityHelper, TextsAndAngles) {
    struct Time {
        float seconds;
        const char* shown;
    };
    // 3725 s is 1 h 2 min 5 s: the seconds are cut, not rounded. 25 hours show as 01H, so the
    // hours start again after a day.
    for (auto [seconds, shown] : {Time{3725, "01H:02M"}, {25 * 3600, "01H:00M"}, {59, "00H:00M"}, {0, "00H:00M"}}) {
        EXPECT_EQ(game::vx_UtilityHelper::TimeFormat(seconds), shown) << seconds;
    }
    EXPECT_EQ(game::vx_UtilityHelper::GetDoubleChar(7), "07");
    // 12.6 becomes 13, so here the fraction is not simply cut.
    EXPECT_EQ(game::vx_UtilityHelper::GetDoubleChar(12.6f), "13");
    EXPECT_EQ(game::vx_UtilityHelper::GetThreefoldChar(7), "007");
    EXPECT_EQ(game::vx_UtilityHelper::GetTimeFormat(3, 7), "03:07");
    EXPECT_TRUE(game::vx_UtilityHelper::isMobile());
    // -370 gains a full turn and becomes -10, and 400 loses one and becomes 40. 200 lies within
    // one turn, so it is just clamped to 90.
    EXPECT_FLOAT_EQ(game::vx_UtilityHelper::ClampAngle(-370, -90, 90), -10);
    EXPECT_FLOAT_EQ(game::vx_UtilityHelper::ClampAngle(400, -90, 90), 40);
    EXPECT_FLOAT_EQ(game::vx_UtilityHelper::ClampAngle(200, -90, 90), 90);
    const engine::Vector3 up(0, 1, 0);
    // Forward to right turns clockwise seen from above: up . (forward x right) > 0. The up parts do not count.
    EXPECT_NEAR(game::vx_UtilityHelper::AngleAroundAxis({0, 0, 1}, {1, 5, 0}, up), 90, 1e-3);
    // Right to forward is the same quarter turn the other way round, hence the minus sign.
    EXPECT_NEAR(game::vx_UtilityHelper::AngleAroundAxis({1, 0, 0}, {0, -3, 1}, up), -90, 1e-3);
}

TEST(UtilityHelper, BuildOrderAndForce) {
    engine::World world(gametest::QuietWorld());
    engine::World::Scope scope(world);
    const std::vector<std::string> scenes = game::vx_UtilityHelper::BuildScenes();
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[0], "UserLogin");
    EXPECT_EQ(scenes[1], "MainMenu");
    EXPECT_EQ(scenes[2], "Outpost");
    // An index past the end of the build order is answered with false.
    EXPECT_FALSE(game::vx_UtilityHelper::LoadLevel(99));
    // Both results fit 10 * 1.2 / time scale - 0.2: 12 - 0.2 = 11.8 at full speed and 24 - 0.2 =
    // 23.8 at half speed, so slow motion raises the force.
    EXPECT_FLOAT_EQ(game::vx_UtilityHelper::CorrectForceSize(10), 11.8f);
    engine::Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(game::vx_UtilityHelper::CorrectForceSize(10), 23.8f);
    EXPECT_EQ(game::vx_UtilityHelper::FindNetworkObject(3), nullptr);
}

}  // namespace
