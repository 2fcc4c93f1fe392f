// The local player's movement under fingers on the touch controls: state and speed by stick and stance, the
// jump's rate and refusals, landings and fall damage, the look's pitch limits, and the stream that shows the
// movement on the other clients.
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "PlayerMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformChanges.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Slider.h"
#include "game/core/MatchReferences.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"

namespace {

using game::PlayerState;
using playertest::PlayerMatch;

constexpr int kAlice = PlayerMatch::kAlice;
constexpr int kBob = PlayerMatch::kBob;
const std::string kControls = "MatchUI/TouchControls/";

class Movement : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(match.Start()) << match.Harness().Trace(); }

    game::vx_FirstPersonController& Bob() { return *match.Controller(kBob); }
    engine::Transform& BobBody() { return match.Player(kBob, kBob)->GetTransform(); }
    // Bob stands at a point, facing +z, and settles on the ground.
    void Place(engine::Vector3 position) {
        match.In(kBob, [&] {
            BobBody().SetPositionAndRotation(position, engine::Quaternion::identity);
            Bob().m_MouseLook.Init(BobBody(), *Bob().PlayerCamera);
            return 0;
        });
        match.RunFor(0.5);
    }
    // A tap with a second finger, so a finger may stay on the stick meanwhile.
    void Tap(const std::string& button) { match.PressFor(kBob, kControls + button, 0, 1); }
    // The stance button held for a crouch (a tap) or for prone (past a fifth of a second).
    void ChangeStance(bool prone) { match.PressFor(kBob, kControls + "StanceButton", prone ? 0.3 : 0.05, 1); }
    void HoldStick(engine::Vector2 share) { match.HoldStick(kBob, share); }
    // Jumps Bob took from tapping the jump button to `seconds` later.
    int TapJumpAndCount(double seconds) {
        int jumps = 0;
        float last = Bob().lastJumpTime;
        auto count = [&] {
            jumps += Bob().lastJumpTime != last ? 1 : 0;
            last = Bob().lastJumpTime;
        };
        match.PressAt(kBob, match.CenterOf(kBob, kControls + "JumpButton"), 1);
        count();
        match.Release(kBob, 1);
        count();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            match.Harness().Step(1);
            count();
        }
        return jumps;
    }

    PlayerMatch match;
};

TEST_F(Movement, StickAndStanceDecideStateAndSpeed) {
    enum class Stance { Stand, Crouch, Prone };
    struct Case {
        const char* name;
        Stance stance;
        engine::Vector2 stick;
        PlayerState state;
        float speed;
        engine::Vector3 travel;  // per second, in the body's frame
    };
    // The player carries its rifle: the walk speed is 4 less the rifle's weight of 0.35, and a stick beyond the run
    // threshold runs (the weapon tests cover running).
    const Case cases[] = {
        {"standing still", Stance::Stand, {0, 0}, PlayerState::Idle, 3.65f, {0, 0, 0}},
        {"walking", Stance::Stand, {0, 0.8f}, PlayerState::Walking, 3.65f, {0, 0, 2.92f}},
        {"walking at half stick", Stance::Stand, {0, 0.5f}, PlayerState::Walking, 3.65f, {0, 0, 1.825f}},
        {"walking back", Stance::Stand, {0, -1}, PlayerState::Walking, 3.65f, {0, 0, -3.65f}},
        {"sideways stays idle", Stance::Stand, {1, 0}, PlayerState::Idle, 3.65f, {3.65f, 0, 0}},
        {"crouched still", Stance::Crouch, {0, 0}, PlayerState::Crouching, 2, {0, 0, 0}},
        {"crouched forward", Stance::Crouch, {0, 1}, PlayerState::Crouching, 2, {0, 0, 2}},
        {"prone still", Stance::Prone, {0, 0}, PlayerState::Proning, 1.5f, {0, 0, 0}},
        {"prone forward", Stance::Prone, {0, 1}, PlayerState::Proning, 1.5f, {0, 0, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place({-4, 1.05f, -42});
        if (c.stance != Stance::Stand) {
            ChangeStance(c.stance == Stance::Prone);
        }
        match.RunFor(0.6);
        if (c.stick != engine::Vector2::zero) {
            HoldStick(c.stick);
        }
        match.RunFor(0.2);
        engine::Vector3 from = BobBody().Position();
        match.RunFor(1.0);
        engine::Vector3 travel = BobBody().Position() - from;
        EXPECT_EQ(Bob().State, c.state);
        EXPECT_FLOAT_EQ(Bob().speed(), c.speed);
        EXPECT_NEAR(travel.x, c.travel.x, 0.15);
        EXPECT_NEAR(travel.z, c.travel.z, 0.15);
        match.Release(kBob);
        match.RunFor(0.1);
        EXPECT_EQ(Bob().m_Input, engine::Vector2::zero);
        if (c.stance != Stance::Stand) {
            ChangeStance(c.stance == Stance::Prone);
        }
        match.RunFor(0.3);
        ASSERT_EQ(Bob().State, PlayerState::Idle);
    }
}

TEST_F(Movement, EachStanceHasItsColliderAndCameraHeight) {
    struct Case {
        const char* name;
        double hold;  // on the stance button
        float height;
        float centerY;
        float camera;
    };
    const Case cases[] = {
        {"crouch", 0.05, 1.4f, -0.3f, 0.2f},
        {"stand again", 0.05, 2, 0, 0.7f},
        {"prone", 0.3, 0.3f, -0.7f, -0.8f},
        {"crouch from prone", 0.05, 1.4f, -0.3f, 0.2f},
    };
    Place({-4, 1.05f, -42});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match.PressFor(kBob, kControls + "StanceButton", c.hold);
        match.RunFor(1.0);
        EXPECT_FLOAT_EQ(Bob().m_CharacterController->Height(), c.height);
        EXPECT_FLOAT_EQ(Bob().m_CharacterController->Center().y, c.centerY);
        EXPECT_NEAR(Bob().CameraRoot->LocalPosition().y, c.camera, 1e-4);
    }
}

TEST_F(Movement, AJumpWaitsItsGapAndIsRefusedCrouchedOrProne) {
    Place({-4, 1.05f, -42});
    match.RunFor(1.0);
    EXPECT_EQ(TapJumpAndCount(0.3), 1);
    EXPECT_TRUE(Bob().m_Jumping);
    EXPECT_EQ(TapJumpAndCount(2.0), 0) << "a second press within 0.82 s of the first jumps nothing";
    EXPECT_FALSE(Bob().m_Jumping);
    EXPECT_EQ(Bob().State, PlayerState::Idle) << "a landing stands the player";
    EXPECT_EQ(TapJumpAndCount(2.0), 1);

    for (bool prone : {false, true}) {
        SCOPED_TRACE(prone ? "prone" : "crouched");
        ChangeStance(prone);
        match.RunFor(1.0);
        EXPECT_EQ(TapJumpAndCount(1.0), 0);
        ChangeStance(prone);
        match.RunFor(0.5);
    }
}

TEST_F(Movement, ALandingEndsTheCrouchAndADropOfMoreThanTenHurts) {
    // Off the edge of the middle platform (2 high), crouched: the landing stands the player up.
    Place({0, 3.05f, 2.5f});
    Tap("StanceButton");
    match.RunFor(0.5);
    ASSERT_EQ(Bob().State, PlayerState::Crouching);
    HoldStick({0, 1});
    match.RunFor(2.5);
    match.Release(kBob);
    match.RunFor(0.3);
    EXPECT_LT(BobBody().Position().y, 1.5f);
    EXPECT_EQ(Bob().State, PlayerState::Idle);
    EXPECT_FALSE(Bob().Crouching);

    struct Case {
        const char* name;
        float drop;
        float healthAbove, healthBelow;  // the landing's damage is five per unit fallen past ten
    };
    const Case cases[] = {
        {"nine units", 9, 99.9f, 100.1f},
        {"twelve units", 12, 38, 42},
        {"fifteen units", 15, 23.5f, 27.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(match.Spawn(kBob, {-4, 1.05f, -47}));
        // A shield held toward the drop blocks nothing: a fall carries no direction.
        match.Player(kBob, kBob)->SetHeldWeaponType(game::GunType::Shield);
        Place({-4, 1.05f + c.drop, -47});
        match.RunFor(3.0);
        float health = match.Damage(kBob, kBob)->health;
        EXPECT_GT(health, c.healthAbove);
        EXPECT_LT(health, c.healthBelow);
        EXPECT_FLOAT_EQ(match.Damage(kAlice, kBob)->health, health) << "the fall reached the other clients";
    }
}

TEST_F(Movement, LookingUpAndDownStopsAtThePitchLimitsAlsoWhileKnocked) {
    struct Case {
        const char* name;
        bool knocked;
        float drag;   // pixels upward
        float pitch;  // the camera's pitch as the engine reports it, 0..360
    };
    const Case cases[] = {
        {"up", false, 1500, 290},
        {"down", false, -1500, 70},
        {"up while knocked", true, 1500, 320},
        {"down while knocked", true, -1500, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.knocked && !match.Damage(kBob, kBob)->Knocked) {
            match.SetHealth(kBob, 10);
            match.RunFor(0.2);
            match.Hit(kAlice, kBob, 20);
            match.RunFor(0.2);
            ASSERT_TRUE(match.Damage(kBob, kBob)->Knocked);
        }
        engine::Vector2 start = match.OpenPointOf(kBob, kControls + "LookPad");
        match.PressAt(kBob, start);
        for (int i = 1; i <= 30; ++i) {
            match.MoveTo(kBob, start + engine::Vector2{0, c.drag * static_cast<float>(i) / 30});
        }
        match.Release(kBob);
        match.RunFor(0.1);
        EXPECT_NEAR(Bob().HeadRotation, c.pitch, 0.05);
        EXPECT_NEAR(match.Player(kAlice, kBob)->HeadRot, c.pitch, 0.05) << "the stream carried the pitch";
    }

    // While the interface's progress bar shows, dragging turns nothing.
    game::vx_UIReferences& ui = *match.In(kBob, [] { return game::MatchReferences::Instance()->UIReferences.Get(); });
    match.In(kBob, [&] {
        ui.ActiveBar =
            &match.World(kBob).CreateGameObject("ActiveBar", &ui.GetTransform()).AddComponent<engine::Slider>();
        return 0;
    });
    float before = Bob().HeadRotation;
    engine::Vector2 start = match.OpenPointOf(kBob, kControls + "LookPad");
    match.PressAt(kBob, start);
    for (int i = 1; i <= 10; ++i) {
        match.MoveTo(kBob, start + engine::Vector2{0, 30.0f * static_cast<float>(i)});
    }
    match.Release(kBob);
    EXPECT_FLOAT_EQ(Bob().HeadRotation, before);
}

TEST_F(Movement, TheStreamShowsTheMovementAndItsStateOnTheOtherClients) {
    Place({-4, 1.05f, -42});
    // The weapon side sets what the stream sends of it: the drawn pistol (id 1), aimed, and a lean to the left.
    match.In(kBob, [] {
        game::vx_TouchHelper::OnSwitchWeapon()();
        return 0;
    });
    match.RunFor(1.0);
    match.In(kBob, [] {
        game::vx_TouchHelper::OnWeaponInteract()(1);
        game::vx_TouchHelper::OnClickGadgetBar()(6);
        return 0;
    });
    HoldStick({0, 1});
    match.RunFor(1.0);
    Tap("StanceButton");
    match.RunFor(1.0);
    match.Release(kBob);
    match.RunFor(1.0);
    for (int viewer : {kAlice, PlayerMatch::kCleo}) {
        SCOPED_TRACE(match.Name(viewer));
        game::vx_PlayerSync& copy = *match.Player(viewer, kBob);
        EXPECT_LT(engine::Vector3::Distance(copy.GetTransform().Position(), BobBody().Position()), 0.05f);
        EXPECT_GT(BobBody().Position().z, -40.5f);
        EXPECT_EQ(copy.UpperState, 4);
        EXPECT_EQ(copy.CurNetGun, 1);
        EXPECT_EQ(copy.PreviousGun, 1);
        EXPECT_FLOAT_EQ(copy.Leaning, -1);
        EXPECT_EQ(copy.m_state, static_cast<int>(PlayerState::Crouching));
        EXPECT_TRUE(copy.IsCrouch());
    }

    // A copy whose body is not shown reads the pose and the weapon, and leaves pitch and body state as they were.
    game::vx_PlayerSync& copy = *match.Player(kAlice, kBob);
    copy.TPInstance->GetGameObject().SetActive(false);
    match.In(kBob, [] {
        game::vx_TouchHelper::OnWeaponInteract()(1);  // the aim ends
        return 0;
    });
    Tap("StanceButton");
    match.RunFor(1.0);
    EXPECT_EQ(copy.UpperState, 0);
    EXPECT_EQ(copy.m_state, static_cast<int>(PlayerState::Crouching));
    EXPECT_EQ(match.Player(PlayerMatch::kCleo, kBob)->m_state, static_cast<int>(PlayerState::Idle));
}

// The controls are the owner's: a copy's controller is switched off, so it never reads this device's touches.
TEST_F(Movement, OnlyTheOwnersControllerRuns) {
    for (int viewer : {kAlice, PlayerMatch::kCleo}) {
        SCOPED_TRACE(match.Name(viewer));
        game::vx_FirstPersonController* copy = match.Player(viewer, kBob)->Controller.Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->Enabled());
    }
    EXPECT_TRUE(Bob().Enabled());
}

// A copy is moved, and its hit boxes synced, only in frames where its smoothed pose moves it: standing still
// it stays put to the bit; moved, it is hit where it stands now and no longer where it stood.
TEST_F(Movement, ACopyMovesOnlyWhenItsPoseDoesAndIsHitWhereItStands) {
    Place({-4, 1.05f, -42});
    match.RunFor(2.0);
    game::vx_PlayerSync& copy = *match.Player(kAlice, kBob);
    engine::Collider* chest = match.In(kAlice, [&] {
        engine::Transform* t = copy.TPInstance->GetTransform().Find("Chest");
        return t ? t->GetGameObject().GetComponent<engine::Collider>() : nullptr;
    });
    ASSERT_NE(chest, nullptr);
    const engine::Vector3 stood = chest->Pose().position;
    for (int frame = 0; frame < 60; ++frame) {
        match.Harness().Step(1);
        ASSERT_FALSE(engine::TransformChanges::Contains(copy.GetTransform())) << "frame " << frame;
        ASSERT_TRUE(engine::Vector3::Identical(chest->Pose().position, stood)) << "frame " << frame;
    }

    HoldStick({0, 1});
    match.RunFor(1.0);
    match.Release(kBob);
    match.RunFor(1.5);
    const engine::Vector3 stands = chest->Pose().position;
    ASSERT_GT(stands.z - stood.z, 1.f);
    auto hitAt = [&](engine::Vector3 target) {
        return match.In(kAlice, [&] {
            engine::RaycastHit hit;
            const engine::Vector3 from = target + engine::Vector3(3, 0, 0);
            const bool found =
                engine::Physics::Raycast(from, target - from, hit, 5.f, engine::LayerMask::GetMask({"HitBox"}));
            return found && &hit.GetTransform().Root() == &copy.GetTransform().Root();
        });
    };
    EXPECT_TRUE(hitAt(stands));
    EXPECT_FALSE(hitAt(stood));
    EXPECT_LT(engine::Vector3::Distance(copy.GetTransform().Position(), BobBody().Position()), 0.05f);
}

}  // namespace
