// The crosshair on its own: styles, the size it draws toward, the fire kick and its rate, the forced-static
// option, target colours and the hit marker's flash.
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/vx_UCrosshair.h"

using namespace game;

namespace {

// Builds a small crosshair by hand: a root holding five styles, and beside it a hit marker with a
// normal and a big variant. The tests call the crosshair's methods directly and step the world to
// let sizes, colours and alphas move.
class Crosshair : public testing::Test {
protected:
    Crosshair() {
        engine::GameObject& object = world.CreateGameObject("Crosshair");
        object.SetActive(false);  // its fields are set before it wakes, as a scene sets them
        cross = &object.AddComponent<vx_UCrosshair>();
        engine::GameObject& root = world.CreateGameObject("Root", &object.GetTransform());
        rootRect = &root.AddComponent<engine::RectTransform>();
        // This starting size is the one the crosshair takes as its resting size, 50 by 50, and the
        // sizes expected in the tests build on it.
        rootRect->SetSizeDelta({50, 50});
        alpha = &root.AddComponent<engine::CanvasGroup>();
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& styleObject = world.CreateGameObject("Style" + std::to_string(i), &root.GetTransform());
            auto& style = styleObject.AddComponent<vx_UCrosshairInfo>();
            // Styles 1 and 4 are static, and style 1 alone has a different size (10), so a reset
            // to a style's own size can be told from the resting 50.
            style.isStatic = i == 1 || i == 4;
            style.NormalScaleAmount = i == 1 ? 10.f : 50.f;
            style.m_Graphics.emplace_back(&styleObject.AddComponent<engine::Image>());
            style.Manager = cross;
            // Only style 0 starts shown, in step with currentCross being 0 at the start.
            styleObject.SetActive(i == 0);
            cross->Crosshairs.emplace_back(&style);
        }
        engine::GameObject& marker = world.CreateGameObject("HitMarker", &object.GetTransform());
        cross->HitMarkerRoot = &marker.AddComponent<engine::RectTransform>();
        engine::GameObject& normal = world.CreateGameObject("Normal", &marker.GetTransform());
        engine::GameObject& big = world.CreateGameObject("Big", &marker.GetTransform());
        normalMarker = &normal.AddComponent<engine::CanvasGroup>();
        bigMarker = &big.AddComponent<engine::CanvasGroup>();
        // Starts transparent, so that a later alpha of 1 can only come from a kill.
        bigMarker->SetAlpha(0);
        cross->m_HitAlpha = normalMarker;
        cross->m_HitAlphaBig = bigMarker;
        cross->RootContent = rootRect;
        cross->CrossAlpha = alpha;
        // Must stay last: the component wakes here and needs its styles, markers, root and canvas
        // group already assigned.
        object.SetActive(true);
    }

    // Steps whole frames, so the time run is rounded up: 0.06 s is 3.6 frames and runs 4, about
    // 0.067 s.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            world.Step(kFrame);
        }
    }
    // Looks at the style's own active flag, so hiding the root does not change the answer.
    bool StyleShown(int i) { return cross->Crosshairs[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf(); }
    engine::Color StyleColor(int i) {
        return cross->Crosshairs[static_cast<std::size_t>(i)]->m_Graphics.front()->VisibleColor();
    }

    static constexpr double kFrame = 1.0 / 60;
    engine::World world{gametest::QuietWorld()};
    // Declared after the world because members are built in order and destroyed in reverse: the
    // scope needs a living world at both ends.
    engine::World::Scope scope{world};
    vx_UCrosshair* cross = nullptr;
    engine::RectTransform* rootRect = nullptr;
    engine::CanvasGroup* alpha = nullptr;
    engine::CanvasGroup* normalMarker = nullptr;
    engine::CanvasGroup* bigMarker = nullptr;
};

TEST_F(Crosshair, StylesChangeWithinTheirListAndAStaticStyleResetsTheSize) {
    // The five styles have indices 0 to 4, so 5 is just past the end and must leave the current
    // style alone.
    cross->Change(5);
    EXPECT_EQ(cross->currentCross, 0);
    EXPECT_TRUE(StyleShown(0));
    cross->Change(4);
    EXPECT_EQ(cross->currentCross, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(StyleShown(i)) << i;
    }
    EXPECT_TRUE(StyleShown(4));
    cross->Change(1);  // static, 10 wide
    EXPECT_EQ(rootRect->SizeDelta(), (engine::Vector2{10, 10}));
    // The half second after the shot would reveal either an immediate kick or a slow return toward
    // another size.
    cross->OnFire();
    Run(0.5);
    EXPECT_EQ(rootRect->SizeDelta(), (engine::Vector2{10, 10})) << "a static style neither kicks nor draws in";

    // While blocked, Show(false) leaves the root active. The same call after unblocking hides it,
    // which shows that the block was what held it.
    cross->SetBlock(true);
    cross->Show(false);
    EXPECT_TRUE(rootRect->GetGameObject().ActiveSelf()) << "blocked";
    cross->SetBlock(false);
    cross->Show(false);
    EXPECT_FALSE(rootRect->GetGameObject().ActiveSelf());
}

TEST_F(Crosshair, DrawsTowardItsTargetAndKicksAtMostOncePerRate) {
    EXPECT_EQ(cross->InitSizeDelta(), (engine::Vector2{50, 50}));
    // Crouching, moving and the weapon each shift the target and their shifts add up. The size
    // eases toward the sum, hence the 3 s and the tolerance.
    cross->OnCrouch(true);
    cross->OnMove(true);
    cross->OnChangeWeapon(10);
    Run(3);
    EXPECT_NEAR(rootRect->SizeDelta().x, 44, 0.1) << "50 - 8 - 8 + 10";

    // Clears every shift and lets the size settle, so that the kick is measured from the resting
    // 50.
    cross->OnCrouch(false);
    cross->OnMove(false);
    cross->OnChangeWeapon(0);
    Run(3);
    cross->OnFire();
    EXPECT_FLOAT_EQ(rootRect->SizeDelta().x, 75) << "the kick is set at once";
    Run(0.05);
    // Taken after the size has begun to draw in. No frame runs before the next comparison, so any
    // difference could only come from the second shot.
    const float afterFirst = rootRect->SizeDelta().x;
    cross->OnFire();
    EXPECT_FLOAT_EQ(rootRect->SizeDelta().x, afterFirst) << "0.05 s later: no second kick";
    Run(0.06);
    // The result is again exactly 75 although the size had been moving since the first shot: a
    // kick sets the size and does not add to the current one.
    cross->OnFire();
    EXPECT_FLOAT_EQ(rootRect->SizeDelta().x, 75) << "0.11 s after the first: a kick";

    cross->OnAim(true);
    Run(2);
    EXPECT_NEAR(rootRect->SizeDelta().x, 35, 0.1);
    EXPECT_LT(alpha->Alpha(), 0.01f) << "fades out while aiming";
    cross->OnAim(false);
    Run(2);
    EXPECT_GT(alpha->Alpha(), 0.99f);
}

TEST_F(Crosshair, TheForcedStaticOptionHoldsTheSizeButAimingStillFades) {
    // Both preferences must be written before Reset, which applies them at once.
    engine::PlayerPrefs::SetInt("mobile.settings.crosshair-static", 1);
    engine::PlayerPrefs::SetFloat("mobile.settings.crosshair-size", 30);
    cross->Reset();
    EXPECT_EQ(rootRect->SizeDelta(), (engine::Vector2{30, 30}));
    // Everything that moves the size in the other tests is applied together, so a single unchanged
    // size covers them all.
    cross->OnFire();
    cross->OnCrouch(true);
    cross->OnMove(true);
    cross->OnAim(true);
    Run(1);
    EXPECT_EQ(rootRect->SizeDelta(), (engine::Vector2{30, 30}));
    EXPECT_LT(alpha->Alpha(), 0.05f);
}

TEST_F(Crosshair, TargetColoursComeFromTheirSlots) {
    cross->ChangeTargetColor(2);
    Run(0.2);
    EXPECT_EQ(StyleColor(0), engine::Color::red);
    // Sent while the colour is red, so that an ignored kind can be told from one that falls back
    // to white.
    cross->ChangeTargetColor(3);
    Run(0.2);
    EXPECT_EQ(StyleColor(0), engine::Color::red) << "an unknown kind is ignored";
    cross->ChangeTargetColor(1);
    Run(0.2);
    EXPECT_EQ(StyleColor(0), engine::Color::green);
    cross->ChangeTargetColor(0);
    Run(0.2);
    EXPECT_EQ(StyleColor(0), engine::Color::white);
}

TEST_F(Crosshair, RapidHitsHoldTheMarkerAndAKillFlashesTheBigOne) {
    // No frame runs between the hits, so they pile up without decay. A single hit is worth over 20
    // and up to 25, as the kill below shows, which puts three between 60 and 75.
    for (int i = 0; i < 3; ++i) {
        cross->OnHit(false);
    }
    EXPECT_GT(cross->hitDuration, 60);
    EXPECT_LE(cross->hitDuration, 75);
    world.Step(kFrame);
    EXPECT_GT(cross->hitDuration, 55);
    // The alpha is capped at 1 while the value is far higher, so rapid hits keep the marker opaque
    // for longer instead of making it brighter.
    EXPECT_FLOAT_EQ(normalMarker->Alpha(), 1) << "opaque while the value is above 1";
    EXPECT_FLOAT_EQ(bigMarker->Alpha(), 0);
    EXPECT_NE(cross->HitMarkerRoot->GetTransform().LocalRotation(), engine::Quaternion::identity);
    Run(1);
    EXPECT_EQ(cross->HitMarkerRoot->GetTransform().LocalRotation(), engine::Quaternion::identity) << "tilt returns";
    // About 10 s in all bring the value from above 55 to below 1, where the alpha starts to fall;
    // the tilt was already gone after the first second.
    Run(9);
    EXPECT_LT(normalMarker->Alpha(), 1) << "decays";

    const float normalBefore = cross->hitDuration;
    // The big marker has its own value and turns opaque within the call, before any frame is
    // stepped.
    cross->OnHit(true);
    EXPECT_GT(cross->hitDurationBig, 20);
    EXPECT_LE(cross->hitDurationBig, 25);
    EXPECT_FLOAT_EQ(bigMarker->Alpha(), 1);
    EXPECT_LE(cross->hitDuration, normalBefore) << "a kill leaves the normal marker's value alone";
}

}  // namespace
