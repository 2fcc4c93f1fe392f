// What the local player sees and hears of its damage, across three clients: the health bar, the blood, the
// low-health overlay and its breathing, the flash, dirt, ringing ears and suppression, the shield's knock, the
// blood burst, the radio lines at their senders and the friendly-fire warning.
#include <cmath>

#include <gmock/gmock.h>

#include "PlayerMatch.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/files/Instantiate.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CameraEffect.h"
#include "game/core/MatchReferences.h"
#include "game/hud/HudTranscript.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/vx_CameraShaker.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/BlastFeedback.h"
#include "game/weapons/SwayGunManager.h"
#include "game/weapons/ThirdPersonWeapon.h"
#include "game/weapons/ThirdPersonWeaponManager.h"
#include "game/weapons/vx_GunManager.h"

namespace {

using playertest::PlayerMatch;

// Player and Damage take two of these: first the client whose device is looked at, then the player
// whose copy on it is wanted. Damage(kAlice, kBob) is Bob's copy on Alice's device.
constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;

// Alice (Recon) hurts Bob (Delta); Cleo plays beside Bob.
class Feedback : public ::testing::Test {
protected:
    // The options have a default, so most tests get the standard match while a derived fixture can
    // pass another game mode.
    explicit Feedback(PlayerMatch::Options options = {}) : match(std::move(options)) {}
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a match
    // that did not start.
    void SetUp() override { ASSERT_TRUE(match.Start()) << match.Harness().Trace(); }

    // Bob's own copy on his own device, the one that drives his overlays and sounds.
    game::vx_PlayerDamageManager& Bob() { return *match.Damage(kBob, kBob); }
    // The instance differs from client to client, so it is looked up inside In, with that client's
    // world as the current one.
    game::vx_UIReferences& Ui(int client) {
        return *match.In(client, [] { return game::vx_UIReferences::Instance(); });
    }
    // Takes the overlay as a pointer to member, so one helper reads each CanvasGroup of the UI.
    // The client is Bob unless another is named.
    float Alpha(engine::Ref<engine::CanvasGroup> game::vx_UIReferences::*overlay, int client = kBob) {
        return (Ui(client).*overlay)->Alpha();
    }
    engine::AudioLowPassFilter& Ringing() {
        return *match.In(kBob, [] { return game::MatchReferences::Instance()->m_PostEffect()->m_LowPassFiler.Get(); });
    }
    // Runs something as Bob's own device.
    template <class F>
    void AsBob(F&& f) {
        // In passes on what its callable returns, and f returns nothing of use, so the lambda ends
        // with a 0 that nobody reads.
        match.In(kBob, [&] {
            f(Bob());
            return 0;
        });
    }
    // The radio lines `owner`'s copy played on `viewer`'s device, by clip.
    std::vector<std::string> RadioHeard(int viewer, int owner) {
        std::vector<std::string> clips;
        // The history covers the whole match so far, so a test that calls this twice finds the
        // earlier lines again. Entries other than Play are left out.
        for (const engine::PlayedSound& sound : match.Player(viewer, owner)->RadioSource->History()) {
            if (sound.event == engine::SoundEvent::Play) {
                clips.push_back(sound.clip);
            }
        }
        return clips;
    }

    // Bursts in use on Bob's device: those the pool has made less those waiting in it. One made
    // and none idle gives 1; once it is returned, 1 - 1 gives 0.
    int BurstsShowing() {
        return match.In(kBob, [] {
            engine::ObjectPool& pool = engine::World::Current().Static<engine::ObjectPool>();
            return pool.MadeCount("Blood_Effect") - pool.IdleCount("Blood_Effect");
        });
    }

    PlayerMatch match;
};

TEST_F(Feedback, BloodRisesWithEveryHitAndOneFadeDrainsIt) {
    match.Hit(kAlice, kBob, 10);
    match.RunFor(0.1);
    const float afterFirst = Bob().m_alpha;
    // The level starts at 2 and falls by about e^(-0.3) in 0.1 s, which leaves nearly 1.5.
    EXPECT_GT(afterFirst, 1.0f) << "10 damage gives a level of 2, eased toward 0 at 3 per second";
    match.Hit(kAlice, kBob, 10);
    // Waits for the hit itself and not a fixed time, so the level is read before it has drained
    // much. With about 1.5 left over, the second hit brings it to nearly 3.5.
    ASSERT_TRUE(match.Harness().RunUntil([&] { return Bob().health == 80; }, 1.0));
    const float level = Bob().m_alpha;
    EXPECT_GT(level, afterFirst + 1.5f) << "the second hit adds its 2 to what is left";
    EXPECT_FLOAT_EQ(Alpha(&game::vx_UIReferences::BloodScreen), 1) << "fully red while the level is 1 or more";
    // One routine drains the level: two would halve it twice as fast.
    match.RunFor(0.5);
    // One routine leaves e^(-1.5), about 22 percent, after half a second. Two would leave e^(-3),
    // about 5 percent, which is outside the tolerance of a tenth of the level.
    EXPECT_NEAR(Bob().m_alpha, level * std::exp(-3 * 0.5f), level * 0.1f);
    match.RunFor(3);
    // Easing alone only approaches 0, so this equality also requires the routine to set the level
    // to 0 at its end.
    EXPECT_FLOAT_EQ(Bob().m_alpha, 0);
    EXPECT_FLOAT_EQ(Alpha(&game::vx_UIReferences::BloodScreen), 0);
}

TEST_F(Feedback, LowHealthComesWithAHitBelowThirtyAndGoesOnlyWithALaterHit) {
    // The cases share one match and run in order. The second leaves the overlay up at full health,
    // and the third needs that to show that a later hit takes it away.
    struct Case {
        const char* name;
        float health, damage;  // before the hit
        bool heal;             // a regeneration to full after the hit
        float low;             // the overlay 1.2 s after the hit
        bool breathing;
    };
    const Case cases[] = {
        {"hit leaving 29", 49, 20, false, 1, true},
        {"a heal to full leaves the overlay", 49, 20, true, 1, false},
        {"a later hit leaving 30 takes it away", 50, 20, false, 0, false},
        {"hit leaving 30", 50, 20, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two starting values put the hit on either side of the limit: 49 - 20 leaves 29,
        // which is below 30, while 50 - 20 leaves exactly 30, which is not.
        match.SetHealth(kBob, c.health);
        match.RunFor(0.2);
        match.Hit(kAlice, kBob, c.damage);
        // The overlay does not jump to its value, so it gets 1.2 s to arrive before it is compared
        // exactly.
        match.RunFor(1.2);
        if (c.heal) {
            AsBob([](game::vx_PlayerDamageManager& pdm) { pdm.OnRegenerate(); });
            // Regeneration takes its time, so this runs until the routine reports its end, for at
            // most 40 s of match time.
            ASSERT_TRUE(match.Harness().RunUntil([&] { return !Bob().HealthRegeneration; }, 40));
            EXPECT_FLOAT_EQ(Bob().health, 100);
        }
        EXPECT_FLOAT_EQ(Alpha(&game::vx_UIReferences::LowHealth), c.low);
        EXPECT_FLOAT_EQ(Bob().m_lowalpha, c.low);
        EXPECT_EQ(Bob().BreathSource->IsPlaying(), c.breathing) << "a regeneration above 30 stops the breathing";
    }
}

TEST_F(Feedback, TheHealthBarShowsFourSecondsFadesOneAndIsGreenWhileRegenerating) {
    match.Hit(kAlice, kBob, 40);
    ASSERT_TRUE(match.Harness().RunUntil([&] { return Bob().health == 60; }, 1.0));
    // Each wait counts from the check before it, so the bar is read about 0.1, 3.8, 4.5 and 5.1 s
    // after the hit: twice at full, once halfway through the fade and once after it.
    const std::pair<double, float> timeline[] = {{0.1, 1}, {3.7, 1}, {0.7, 0.5f}, {0.6, 0}};
    for (auto [wait, alpha] : timeline) {
        match.RunFor(wait);
        EXPECT_NEAR(Alpha(&game::vx_UIReferences::BarAlpha), alpha, 0.05f);
    }
    // The fill is health over 100. It keeps its value although the bar itself has faded out by
    // now.
    EXPECT_FLOAT_EQ(Ui(kBob).HealthBar->FillAmount(), 0.6f);
    const engine::Color health60 = Ui(kBob).HealthBar->GetColor();
    EXPECT_GT(health60.r, health60.b) << "the health colour of 60, not the green of a regeneration";

    AsBob([](game::vx_PlayerDamageManager& pdm) { pdm.OnRegenerate(); });
    // Long enough for some health to come back, so that the fill has passed 0.6, but short enough
    // for the regeneration to be still running when the colour is read.
    match.RunFor(2);
    EXPECT_FLOAT_EQ(Alpha(&game::vx_UIReferences::BarAlpha), 1) << "shown while regenerating";
    EXPECT_EQ(Ui(kBob).HealthBar->GetColor(), engine::Color::green);
    EXPECT_GT(Ui(kBob).HealthBar->FillAmount(), 0.6f);
}

TEST_F(Feedback, FlashDirtAndRingingEarsRunTheirTimelines) {
    // A flash of 100 gives a level of 20: 2 s fully white and loud, 2 s of fading.
    AsBob([](game::vx_PlayerDamageManager& pdm) { pdm.FlashBang(100); });
    EXPECT_FLOAT_EQ(Bob().FlashSound->Volume(), 1);
    EXPECT_TRUE(Bob().FlashSound->IsPlaying());
    // The waits add up to 1.9, 2.9 and 4.1 s: just before the fade begins, near its middle and
    // just after its end. Overlay and tone must follow the same curve.
    const std::pair<double, float> flash[] = {{1.9, 1}, {1.0, 0.5f}, {1.2, 0}};
    for (auto [wait, alpha] : flash) {
        match.RunFor(wait);
        EXPECT_NEAR(Alpha(&game::vx_UIReferences::Flash), alpha, 0.05f);
        EXPECT_NEAR(Bob().FlashSound->Volume(), alpha, 0.05f);
    }
    EXPECT_FALSE(Bob().FlashSound->IsPlaying());

    // Two flashes add their levels.
    AsBob([](game::vx_PlayerDamageManager& pdm) { pdm.FlashBang(50); });
    match.RunFor(0.5);
    AsBob([](game::vx_PlayerDamageManager& pdm) { pdm.FlashBang(50); });
    // The level drains by 5 a second. The first flash gives 10 and has 7.5 left after half a
    // second, and the second adds 10, which makes 17.5.
    EXPECT_NEAR(Bob().m_Flashalpha, 17.5f, 0.25f) << "within a frame or two of draining";
    EXPECT_FLOAT_EQ(Bob().FlashSound->Volume(), 1) << "the tone restarts with the summed level";

    // Every fade takes its first frame's step as it starts.
    AsBob([](game::vx_PlayerDamageManager& pdm) { pdm.OnDirtEffect(); });
    EXPECT_NEAR(Alpha(&game::vx_UIReferences::DirtScreen), 1, 0.02f);
    // The dirt fades over one second, so half of it is left here and none after the 0.6 s that
    // follow.
    match.RunFor(0.5);
    EXPECT_NEAR(Alpha(&game::vx_UIReferences::DirtScreen), 0.5f, 0.05f);
    match.RunFor(0.6);
    EXPECT_FLOAT_EQ(Alpha(&game::vx_UIReferences::DirtScreen), 0);

    AsBob([](game::vx_PlayerDamageManager& pdm) { pdm.OnEyeRinging(); });
    EXPECT_TRUE(Ringing().Enabled());
    // The cutoff starts at 700 Hz and climbs by EyeRingingSpeed each second. The tolerance is a
    // fiftieth of a second's climb, enough for the step taken on starting.
    EXPECT_NEAR(Ringing().CutoffFrequency(), 700, Bob().EyeRingingSpeed / 50);
    match.RunFor(1);
    EXPECT_NEAR(Ringing().CutoffFrequency(), 700 + Bob().EyeRingingSpeed, 100);
    EXPECT_TRUE(Ringing().Enabled());
    // This is the time of the whole climb from 700 to 10000 Hz. One second of it has already
    // passed, so the cutoff is well beyond the end when the filter is checked.
    match.RunFor((10000 - 700) / Bob().EyeRingingSpeed);
    EXPECT_FALSE(Ringing().Enabled()) << "the filter goes off once the cutoff is past 10000 Hz";
}

// A blast raises its feedback as events; the local player's overlays and ears answer them, another device's don't.
TEST_F(Feedback, ABlastsFlashDirtAndRingingReachTheLocalPlayersOverlays) {
    // The events are raised with Bob's world as the current one, so Alice's overlays, read at the
    // end, must stay at 0.
    match.In(kBob, [] {
        game::BlastFeedback::OnFlashBang()(100);
        game::BlastFeedback::OnDirtEffect()();
        game::BlastFeedback::OnEyeRinging()();
        return 0;
    });
    // The overlay has already taken its first step down when it is read, hence a tolerance instead
    // of an exact 1.
    EXPECT_NEAR(Alpha(&game::vx_UIReferences::Flash), 1, 0.02f);
    EXPECT_NEAR(Alpha(&game::vx_UIReferences::DirtScreen), 1, 0.02f);
    EXPECT_TRUE(Ringing().Enabled());
    EXPECT_FLOAT_EQ(Alpha(&game::vx_UIReferences::Flash, kAlice), 0);
    EXPECT_FLOAT_EQ(Alpha(&game::vx_UIReferences::DirtScreen, kAlice), 0);
}

TEST_F(Feedback, ANearMissPlaysTheFlyByJoltsTheCameraAndSuppressesForASecond) {
    game::vx_CameraShaker& shaker = *match.Controller(kBob)->GunManager()->Shaker;
    AsBob([](game::vx_PlayerDamageManager& pdm) { pdm.OnBulletFly(); });
    // The pitch of the jolt is fixed at -5 while its sideways part varies, so only the range of y
    // is checked.
    EXPECT_FLOAT_EQ(shaker.m_TargetRot.x, -5);
    EXPECT_LE(std::abs(shaker.m_TargetRot.y), 5);
    EXPECT_TRUE(Bob().FlySource->IsPlaying());
    EXPECT_NEAR(Alpha(&game::vx_UIReferences::SuppressFire), 1, 0.02f);
    match.RunFor(0.5);
    EXPECT_NEAR(Alpha(&game::vx_UIReferences::SuppressFire), 0.5f, 0.05f);
    match.RunFor(0.6);
    EXPECT_FLOAT_EQ(Alpha(&game::vx_UIReferences::SuppressFire), 0);
    // Another player's copy on this device is not the local player: nothing.
    match.In(kBob, [&] {
        // Cleo's copy is called on Bob's device. The overlay has just faded to 0, so a response to
        // this call would show up at once.
        match.Damage(kBob, kCleo)->OnBulletFly();
        return 0;
    });
    EXPECT_FLOAT_EQ(Alpha(&game::vx_UIReferences::SuppressFire), 0);
}

// Each case builds a weapon by hand on Bob's device, fires its muzzle flash and reads the overlay
// straight afterwards.
TEST_F(Feedback, AShotPassingCloseSuppressesUnlessATeamMateFiresIt) {
    struct Case {
        const char* name;
        float distance;  // from Bob's eyes
        // Cases at 20 and 30 degrees enclose the angle at which a shot stops counting as close.
        float offAngle;  // degrees the muzzle points away from Bob's eyes
        bool teamMate;   // the weapon is held by Cleo's body
        bool suppressed;
    };
    const Case cases[] = {
        {"aimed at him", 10, 0, false, true},         {"twenty degrees off", 10, 20, false, true},
        {"thirty degrees off", 10, 30, false, false}, {"beyond fifty", 55, 0, false, false},
        {"a team-mate's shot", 10, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Suppression lasts one second, so this wait clears what the case before left; the
        // assertion then makes sure that the overlay starts from 0.
        match.RunFor(1.5);
        ASSERT_FLOAT_EQ(Alpha(&game::vx_UIReferences::SuppressFire), 0);
        match.In(kBob, [&] {
            engine::World& world = engine::World::Current();
            const engine::Transform& eyes = *match.Player(kBob, kBob)->PlayerCamera;
            const engine::Vector3 muzzleAt = eyes.Position() + engine::Vector3{0, 0, c.distance};
            // Only the team-mate case has a holder, Cleo's body; with a null parent the weapon
            // stands in the world by itself and belongs to no team.
            engine::Transform* holder = c.teamMate ? &match.Player(kBob, kCleo)->GetTransform() : nullptr;
            engine::GameObject& set = world.CreateGameObject("Weapons", holder);
            auto& manager = set.AddComponent<game::ThirdPersonWeaponManager>();
            engine::GameObject& flash = world.CreateGameObject("Flash", &set.GetTransform());
            manager.MuzzleFlash = &flash.AddComponent<engine::ParticleSystem>();
            engine::GameObject& model = world.CreateGameObject("Rifle", &set.GetTransform());
            auto& weapon = model.AddComponent<game::ThirdPersonWeapon>();
            // The weapon is wired by hand: its manager supplies the muzzle flash and its muzzle
            // point gives the place and direction of the shot.
            weapon.m_Manager = &manager;
            engine::GameObject& muzzle = world.CreateGameObject("Muzzle", &model.GetTransform());
            weapon.MuzzlePoint = &muzzle.GetTransform();
            // The world position is set after the parenting, so the muzzle is at the wanted
            // distance from Bob's eyes wherever the holder stands.
            muzzle.GetTransform().SetPosition(muzzleAt);
            // Aims the muzzle at the eyes first and then turns it by offAngle about its own up
            // axis; with 0 it points straight at them.
            muzzle.GetTransform().SetRotation(engine::Quaternion::LookRotation(eyes.Position() - muzzleAt) *
                                              engine::Quaternion::Euler(0, c.offAngle, 0));
            weapon.PlayMuzzleFlash();
            // The flash, the model and the muzzle are children of this object, so destroying it
            // removes the whole weapon before the next case.
            engine::Destroy(&set);
            return 0;
        });
        EXPECT_EQ(Alpha(&game::vx_UIReferences::SuppressFire) > 0.5f, c.suppressed);
    }
}

TEST_F(Feedback, AShieldHitKnocksTheWeaponAndCostsNothing) {
    game::vx_PlayerSync& sync = *match.Player(kBob, kBob);
    sync.SetHeldWeaponType(game::GunType::Shield);
    // A point 5 units in front of Bob's camera, passed as mDirection below, so the hit comes from
    // the side that the shield faces.
    const engine::Vector3 ahead = sync.PlayerCamera->Position() + sync.PlayerCamera->Forward() * 5;
    match.In(kAlice, [&] {
        game::vx_OnDamageInfo info;
        info.mDamage = 30;
        info.mFrom = match.Name(kAlice);
        info.mWeapon = "AK47";
        info.mDirection = ahead;
        // The damage is given to Bob's copy on Alice's device, as a shot of hers would be, and has
        // to reach Bob's own device before it shows there.
        match.Damage(kAlice, kBob)->GetDamage(info);
        return 0;
    });
    // Kept short so that the sway and the camera shake are read while the knock is still going on.
    match.RunFor(0.05);
    EXPECT_FLOAT_EQ(Bob().health, 100);
    EXPECT_TRUE(Bob().ShieldSource->IsPlaying());
    game::vx_GunManager& guns = *match.Controller(kBob)->GunManager();
    EXPECT_FLOAT_EQ(guns.SwayGun->m_TargetRot.x, -10);
    EXPECT_LE(std::abs(guns.SwayGun->m_TargetRot.y), 10);
    // m_TargetRot is only where the weapon is heading; this checks that its transform has really
    // turned, by more than one degree.
    EXPECT_GT(engine::Quaternion::Angle(guns.SwayGun->GetTransform().LocalRotation(), engine::Quaternion::identity), 1);
    EXPECT_FLOAT_EQ(guns.Shaker->m_TargetRot.x, -guns.Shaker->DamageShakeAmount);
    EXPECT_FLOAT_EQ(Bob().m_alpha, 0) << "no blood for a blocked hit";
}

TEST_F(Feedback, TheBloodBurstFollowsTheBloodOption) {
    for (bool blood : {true, false}) {
        SCOPED_TRACE(blood ? "blood on" : "blood off");
        match.In(kBob, [&] {
            // The option is written with Bob's world as the current one, because the burst is
            // counted on his device.
            engine::PlayerPrefs::SetInt("mobile.settings.showblood", blood ? 1 : 0);
            return 0;
        });
        match.Hit(kAlice, kBob, 5);
        match.RunFor(0.1);
        // Read 0.1 s after the hit, while the burst is still out of its pool; the check after the
        // next wait expects it to be back.
        EXPECT_EQ(BurstsShowing(), blood ? 1 : 0);
        match.RunFor(1.5);
        EXPECT_EQ(BurstsShowing(), 0) << "a burst goes back to its pool";
    }
}

TEST_F(Feedback, RadioLinesPlayOnTheSendersTeamAtMostEveryEightAndTenSeconds) {
    // Hits at 0, 3 and 9 s, each leaving less than 30 from the second on: the hit line at 0 and 9, the
    // low-health line at 3 s only (the next would be due at 13).
    match.Hit(kAlice, kBob, 10);
    match.RunFor(3);
    match.SetHealth(kBob, 40);
    // Lets the new health settle before the next hit, which then leaves 40 - 15 = 25 and brings
    // the low-health line.
    match.RunFor(0.2);
    match.Hit(kAlice, kBob, 15);
    // Brings the third hit to 9 s after the first. That is past the 8 s of the hit line, but only
    // about 6 s after the low-health line, which has to wait 10.
    match.RunFor(5.8);
    match.Hit(kAlice, kBob, 5);
    match.RunFor(2);
    // An entry with a bar names two clips, either of which may be played for that line; the search
    // below accepts a clip found within the entry.
    const std::vector<std::string> expected = {"audio/Radio_TakingFire|audio/Radio_ImHit", "audio/Radio_LowHealth",
                                               "audio/Radio_TakingFire|audio/Radio_ImHit"};
    for (int viewer : {kBob, kCleo}) {
        SCOPED_TRACE(match.Name(viewer));
        std::vector<std::string> heard = RadioHeard(viewer, kBob);
        ASSERT_EQ(heard.size(), expected.size());
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_NE(expected[i].find(heard[i]), std::string::npos) << heard[i];
        }
    }
    EXPECT_TRUE(RadioHeard(kAlice, kBob).empty()) << "an enemy's device hears no radio line";
}

TEST_F(Feedback, ForgedRadioCallsAndUnknownLinesPlayNothing) {
    // The first two cases keep index 2 and change the sender; the other three are sent by Bob
    // himself and change the index.
    struct Case {
        const char* name;
        int sender;
        std::int32_t index;
    };
    const Case cases[] = {{"a team-mate's call on Bob's object", kCleo, 2},
                          {"an enemy's call", kAlice, 2},
                          {"past the records", kBob, 12},
                          {"below the records", kBob, -1},
                          {"the unused line", kBob, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match.In(c.sender, [&] {
            // Calls the RPC directly on the sender's copy of Bob's object, so the receiving side
            // alone has to refuse the line.
            match.Player(c.sender, kBob)->View()->RPC("RadioVoice", relay::RpcTarget::All, c.index);
            return 0;
        });
        match.RunFor(0.3);
        // The histories are never cleared between cases, so both must still be empty after the
        // last one.
        EXPECT_TRUE(RadioHeard(kCleo, kBob).empty());
        EXPECT_TRUE(RadioHeard(kBob, kBob).empty());
    }
}

// The lines the headless client prints for a world.
std::vector<std::string>& TranscriptOf(engine::World& world) {
    // The printing callback holds a share of this vector, so it can go on adding lines after the
    // function has returned.
    auto lines = std::make_shared<std::vector<std::string>>();
    world.AddFacility<game::HudTranscript>([lines](const std::string& line) { lines->push_back(line); });
    // Keeps each vector until the program ends, so the returned reference stays valid even after
    // the world and its callback are gone.
    static std::vector<std::shared_ptr<std::vector<std::string>>> kept;
    kept.push_back(lines);
    return *lines;
}

class AlertLines : public Feedback {};

TEST_F(AlertLines, ANewerAlertReplacesTheShowingOneForItsFullTwoSeconds) {
    std::vector<std::string>& printed = TranscriptOf(match.World(kBob));
    game::vx_UIReferences& ui = Ui(kBob);
    match.In(kBob, [&] {
        ui.ShowAlertText("NO ONE SPOTTED");
        return 0;
    });
    // The first alert would end at 2 s and the second, shown at 1.5 s, ends at 3.5 s. The checks
    // that follow fall at 3.3 s, when it must still show, and at 3.6 s.
    match.RunFor(1.5);
    match.In(kBob, [&] {
        ui.ShowAlertText("YOU'VE BEEN SPOTTED");
        return 0;
    });
    EXPECT_EQ(ui.AlertText->GetText(), "YOU'VE BEEN SPOTTED");
    match.RunFor(1.8);
    EXPECT_TRUE(ui.AlertText->GetGameObject().ActiveSelf()) << "the first alert's end does not hide the second";
    match.RunFor(0.3);
    EXPECT_FALSE(ui.AlertText->GetGameObject().ActiveSelf());
    // The transcript also takes other lines of that world, so the two alerts only have to be among
    // them.
    EXPECT_THAT(printed, ::testing::IsSupersetOf({"alert NO ONE SPOTTED", "alert YOU'VE BEEN SPOTTED"}));
}

class HardcoreFeedback : public Feedback {
protected:
    // Runs the match in the mode in which a hit on a team-mate brings up the warning.
    HardcoreFeedback() : Feedback(PlayerMatch::Options{.gameMode = game::GameMode::HCTDM}) {}
};

TEST_F(HardcoreFeedback, HittingATeamMateShowsTheFriendlyFireWarningForThreeSeconds) {
    std::vector<std::string>& printed = TranscriptOf(match.World(kCleo));
    game::vx_UIReferences& ui = Ui(kCleo);
    match.Hit(kCleo, kBob, 5);
    match.RunFor(0.2);
    EXPECT_TRUE(ui.FriendlyFireUI->ActiveSelf());
    match.RunFor(2.0);
    match.Hit(kCleo, kBob, 5);
    // This check comes 4.7 s after the first hit, whose three seconds ended at 3. The second hit,
    // at 2.2 s, keeps the warning up until 5.2, and the last check at 5.4 finds it gone.
    match.RunFor(2.5);
    EXPECT_TRUE(ui.FriendlyFireUI->ActiveSelf()) << "a later hit restarts the three seconds";
    match.RunFor(0.7);
    EXPECT_FALSE(ui.FriendlyFireUI->ActiveSelf());
    match.Hit(kAlice, kBob, 5);
    match.RunFor(0.2);
    EXPECT_FALSE(Ui(kAlice).FriendlyFireUI->ActiveSelf()) << "hitting an enemy warns of nothing";
    // Two hits landed on the team-mate, but the second only prolonged a warning already on screen,
    // so one line is printed.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "friendly fire warning"), 1) << "once for the one showing";
}

}  // namespace
