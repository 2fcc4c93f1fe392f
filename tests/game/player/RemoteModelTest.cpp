// Other players' bodies as a device animates them: the aim angle from the head pitch, the hit reactions, the
// knocked and death poses, the one-shots by weapon kind, the footsteps by state and speed, and a respawn far
// away that the body does not take for a run.
#include <functional>
#include <set>

#include <gmock/gmock.h>

#include "PlayerMatch.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/HashTableLibrary.h"
#include "game/core/vx_GameManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerAnimations.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_Ragdoll.h"

namespace {

using game::GunType;
using game::HashTableLibrary;
using game::PlayerState;
using playertest::PlayerMatch;

constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob;

// Each test gets a fresh match with everyone spawned. The helpers look Bob's body up anew on every
// call and do not check for null, so they may be used only while Alice's world has a live copy of
// him.
class RemoteModel : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can count on all players
    // being there.
    void SetUp() override { ASSERT_TRUE(match.Start()) << match.Harness().Trace(); }

    // Bob's body as Alice's device shows it.
    game::ThirdPersonInstancer& BobsBody() { return *match.Player(kAlice, kBob)->TPInstance; }
    game::vx_PlayerAnimations& Driver() { return *BobsBody().m_Animator; }
    engine::Animator& Animator() { return *Driver().m_animator; }
    std::string StateOn(int layer) { return Animator().CurrentStateName(layer); }

    PlayerMatch match;
};

// Needs no match, since VerAimAngle is static; it has its own suite name because GoogleTest does
// not allow TEST and TEST_F in one suite.
TEST(RemoteModelAim, ThePitchGivesTheAimAngleLookingUpPositive) {
    // Pitches past the half turn are wrapped negatives: 350 stands for -10 and gives 10, and 271
    // stands for -89 and gives 89.
    const std::pair<float, float> cases[] = {{0, 0}, {30, -30}, {350, 10}, {90, -90}, {271, 89}};
    for (auto [pitch, angle] : cases) {
        EXPECT_FLOAT_EQ(game::vx_PlayerAnimations::VerAimAngle(pitch), angle) << pitch;
    }
}

TEST_F(RemoteModel, OneShotsPlayByWeaponKindOnTheirLayers) {
    struct Case {
        const char* name;
        std::function<void(game::vx_PlayerAnimations&)> play;
        int layer;
        const char* state;  // nullptr: nothing starts
    };
    const Case cases[] = {
        {"rifle", [](auto& d) { d.PlayFireAnimation(GunType::Machinegun); }, 1, "RifleFire"},
        {"pistol", [](auto& d) { d.PlayFireAnimation(GunType::Pistol); }, 1, "PistolFire"},
        {"knife", [](auto& d) { d.PlayFireAnimation(GunType::Knife); }, 1, "FireKnife"},
        {"flamer", [](auto& d) { d.PlayFireAnimation(GunType::Flamer); }, 1, "FlameFire"},
        {"shield", [](auto& d) { d.PlayFireAnimation(GunType::Shield); }, 1, "Shield_Fire"},
        {"sniper", [](auto& d) { d.PlayFireAnimation(GunType::Sniper); }, 1, nullptr},
        {"charge placed", [](auto& d) { d.PlayC4(false); }, 1, "FireKnife"},
        {"charge set off", [](auto& d) { d.PlayC4(true); }, 1, "FireKnife"},
        {"heal", [](auto& d) { d.OnHealPlayer(); }, 4, "OnHeal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three cases expect FireKnife, two of them in a row, so a state left over from the case
        // before could pass for a new one.
        match.RunFor(1.5);  // every one-shot is over
        // Kept for the sniper case, which expects the layer to stay in the state it was in.
        const std::string before = StateOn(c.layer);
        match.In(kAlice, [&] {
            c.play(Driver());
            return 0;
        });
        match.Harness().Step(1);
        EXPECT_EQ(StateOn(c.layer), c.state ? c.state : before);
    }
}

TEST_F(RemoteModel, HitsFlinchTheBodyEitherWayAndAKnockDownAndRevivePoseIt) {
    // A set, because the side of a single hit is not fixed. The exact comparison below needs both
    // sides to turn up within twelve hits and also fails if a sample catches the layer in some
    // other state.
    std::set<std::string> reactions;
    for (int hit = 0; hit < 12; ++hit) {
        match.Hit(kAlice, kBob, 1);
        match.Harness().Step(2);
        reactions.insert(StateOn(game::vx_PlayerAnimations::kHitLayer));
        // Lets the reaction play out, so the next sample shows the next hit.
        match.RunFor(0.5);
    }
    EXPECT_EQ(reactions, (std::set<std::string>{"Left Hit", "Right Hit"}));

    // Sets health outright, so the twelve points dealt above do not matter: 20 damage against 10
    // health is enough to bring Bob down, here without a headshot.
    match.SetHealth(kBob, 10);
    // Gives the new health time to reach Alice's copy, through which the next hit is dealt.
    match.RunFor(0.3);
    match.Hit(kAlice, kBob, 20);
    match.RunFor(0.3);
    ASSERT_TRUE(match.Damage(kAlice, kBob)->Knocked);
    EXPECT_TRUE(Animator().GetBool(HashTableLibrary::Anim_Knocked));
    EXPECT_TRUE(Driver().isKnocked);
}

TEST_F(RemoteModel, ADeadBodyTakesTheDeathPoseAndItsDriverStops) {
    // Taken while Bob is alive, because the lookup behind Driver() may no longer find his player
    // once he is dead.
    engine::Ref<game::vx_PlayerAnimations> driver = &Driver();
    match.Hit(kAlice, kBob, 500, /*headshot=*/true);
    match.RunFor(0.1);
    ASSERT_TRUE(driver);
    EXPECT_TRUE(driver->m_animator->GetBool(HashTableLibrary::Anim_Dead));
    EXPECT_TRUE(driver->m_animator->ApplyRootMotion());
    const float type = driver->m_animator->GetFloat(HashTableLibrary::Anim_DeathType);
    // Either of the two death types will do; the test does not depend on which was picked.
    EXPECT_TRUE(type == 0 || type == 1);
    // The driver is disabled and will not update the animator again, so a speed left above zero
    // would stay there.
    EXPECT_FLOAT_EQ(driver->m_animator->GetFloat(HashTableLibrary::Anim_Speed), 0);
    EXPECT_FALSE(driver->Enabled());
    // The flags are set at once, but the base layer needs some time to arrive in the pose.
    match.RunFor(0.5);
    EXPECT_EQ(driver->m_animator->CurrentStateName(0), "Death");
}

TEST_F(RemoteModel, FootstepsFollowTheStateAndSpeed) {
    struct Case {
        const char* name;
        PlayerState state;
        float speed;  // metres per second
        bool steps;
    };
    // The silent states move at 6, the same speed as running, so it is the state that mutes them.
    // The slow case walks at 0.8 and shows the opposite: the right state, but too little speed.
    const Case cases[] = {
        {"walking", PlayerState::Walking, 3, true},    {"running", PlayerState::Running, 6, true},
        {"slow", PlayerState::Walking, 0.8f, false},   {"jumping", PlayerState::Jumping, 6, false},
        {"sliding", PlayerState::Sliding, 6, false},   {"vaulting", PlayerState::Vaulting, 6, false},
        {"climbing", PlayerState::Climbing, 6, false},
    };
    game::vx_FirstPersonController& controller = *match.Player(kAlice, kBob)->Controller;
    controller.m_FootstepSounds = {{"audio/Footstep_1"}, {"audio/Footstep_2"}, {"audio/Footstep_3"}};
    engine::AudioSource& source = *controller.m_AudioSource;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source's history carries over from case to case, so only growth since this point
        // counts.
        const std::size_t before = source.History().size();
        match.In(kAlice, [&] {
            // The driver measures this bare object instead of Bob's real root, so the speed comes
            // from the moves below and not from his streamed position.
            engine::GameObject& walker = engine::World::Current().CreateGameObject("Walker");
            Driver().PlayerRoot = &walker.GetTransform();
            // Starts the measurement at the walker's own place; otherwise the first frame would
            // count the distance from the previous root as movement.
            Driver().lastPosition = walker.GetTransform().Position();
            return 0;
        });
        engine::Transform& walker = *Driver().PlayerRoot;
        // Three seconds at 60 frames a second: walking at 3 moves the object 0.05 metres a frame
        // and 9 metres in all.
        for (int frame = 0; frame < 180; ++frame) {
            // Written before every step, so each frame starts from the state of the case even if
            // something else changed it during the last one.
            Driver().state = static_cast<std::int32_t>(c.state);
            walker.SetPosition(walker.Position() + engine::Vector3{0, 0, c.speed / 60});
            match.Harness().Step(1);
        }
        EXPECT_EQ(source.History().size() > before, c.steps);
    }
}

TEST_F(RemoteModel, ARespawnFarAwayIsNoRun) {
    // Puts the last life at a known place, which the distance check at the end compares with.
    ASSERT_TRUE(match.Spawn(kBob, {4, 1.05f, -50}));
    match.RunFor(1);
    match.Hit(kAlice, kBob, 500, /*headshot=*/true);
    match.RunFor(0.5);
    ASSERT_TRUE(match.Harness().RunUntil(
        [&] { return match.In(kBob, [&] { return !match.World(kBob).FindObjectOfType<game::vx_Ragdoll>(); }); }, 10));
    // A new life at a spawn point of the match manager's choosing, watched on Alice's device from its first frame.
    match.In(kBob, [&] {
        // Called directly because PlayerMatch::Spawn would move the player to a given place and
        // run on for a second, past the frames this test has to watch.
        match.Manager(kBob)->SpawnPlayer(false);
        return 0;
    });
    float fastest = 0;
    int framesSeen = 0;
    // The condition also takes the samples: each check with a body present records its speed, and
    // the wait ends after 31 of them or fails after 5 seconds.
    ASSERT_TRUE(match.Harness().RunUntil(
        [&] {
            game::vx_PlayerSync* copy = match.Player(kAlice, kBob);
            if (copy && copy->TPInstance && copy->TPInstance->m_Animator) {
                fastest = std::max(fastest, copy->TPInstance->m_Animator->movementSpeed);
                ++framesSeen;
            }
            return framesSeen > 30;
        },
        5));
    // Without this distance the speed check would prove nothing, since a respawn close by causes
    // no leap in the first place.
    EXPECT_GT(engine::Vector3::Distance(match.Player(kAlice, kBob)->GetTransform().Position(), {4, 1.05f, -50}), 5)
        << "the new life is elsewhere";
    // Settling on its first streamed pose moves it a little; the last life's place would be a leap of metres.
    EXPECT_LT(fastest, 30) << "the body measures from where it was set up, not from the last life";
}

}  // namespace
