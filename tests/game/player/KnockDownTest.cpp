// Knock-down, revive and healing across three clients: the bleeding's ticks and its pause while a team-mate
// revives, the revive's end by completion, by its reviver's silence and by its reviver leaving, and the heal's
// regeneration with the rate at which it tells the others.
#include <gmock/gmock.h>

#include "PlayerMatch.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/MatchReferences.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "relay/client/RelayClient.h"

namespace {

using playertest::PlayerMatch;
using ::testing::Contains;
using ::testing::ElementsAre;

// Starts with Bob knocked down at a known moment and runs simulated time past the bleeding's
// ticks, which fall at 3, 6, 9, 12 and 15 seconds. The waits within a test add up, so changing one
// shifts those after it. Cleo acts through her copy of Bob, the effects are read on Bob's own
// copy, and the other clients' copies show what was sent to them.
constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;

// Alice plays for Recon, Bob and Cleo for Delta: Alice knocks Bob down, Cleo revives him.
class KnockDown : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(match.Start()) << match.Harness().Trace();
        match.SetHealth(kBob, 30);
        match.RunFor(0.3);
        match.Hit(kAlice, kBob, 45);
        // The knock-down happens on Bob's device as the hit arrives; the bleeding counts from there.
        ASSERT_TRUE(match.Harness().RunUntil([&] { return Own().Knocked; }, 1.0));
        // Two more frames let the knock-down reach Cleo's copy; at 60 frames a second they move
        // the bleeding's clock by about 0.03 seconds.
        match.Harness().Step(2);
        ASSERT_TRUE(AtCleo().Knocked);
    }

    game::vx_PlayerDamageManager& Own() { return *match.Damage(kBob, kBob); }
    game::vx_PlayerDamageManager& AtCleo() { return *match.Damage(kCleo, kBob); }
    // Called on Cleo's copy but taking effect on Bob's, so time has to run before the result can
    // be read.
    void Revive(bool started) {
        match.In(kCleo, [&] {
            AtCleo().OnReviveStart(started);
            return 0;
        });
    }

    PlayerMatch match;
};

TEST_F(KnockDown, ABleedingPlayerLosesTwentyEveryThreeSecondsAndDiesAfterFifteen) {
    // The waits add up to 2.9, 3.1, 5.9, 6.1 and 12.1 seconds: just before and after the ticks at
    // 3 and 6, then past those at 9 and 12, which take 60 to 20.
    const std::pair<double, float> ticks[] = {{2.9, 100}, {0.2, 80}, {2.8, 80}, {0.2, 60}, {6.0, 20}};
    for (auto [wait, health] : ticks) {
        match.RunFor(wait);
        EXPECT_FLOAT_EQ(Own().health, health);
        EXPECT_FLOAT_EQ(match.Damage(kAlice, kBob)->health, health) << "every tick reaches the other clients";
    }
    EXPECT_FALSE(Own().dead);
    EXPECT_EQ(match.Controller(kBob)->State, game::PlayerState::Knocked);
    // Reaches 15.1 seconds, where the fifth tick takes the last 20.
    match.RunFor(3.0);
    EXPECT_TRUE(match.Player(kBob, kBob) == nullptr || Own().dead);
    EXPECT_THAT(match.Scores(kAlice).scores, ElementsAre("Knocked Down 25 kill 0", "Confirm Kill 25 kill 0"))
        << "the bleeding's death names the knocker, who scores the kill and no assist";
    EXPECT_THAT(match.Scores(kAlice).feed, Contains("Alice|Bob|Bleeding|Recon"));
}

TEST_F(KnockDown, ARevivePausesTheBleedingAndBringsThePlayerBackWithFifty) {
    match.RunFor(4.0);
    ASSERT_FLOAT_EQ(Own().health, 80);
    game::vx_UIReferences& ui = *match.In(kBob, [] { return game::MatchReferences::Instance()->UIReferences.Get(); });
    engine::GameObject& panel = *match.In(kBob, [&] {
        engine::GameObject& made = match.World(kBob).CreateGameObject("RevivingPanel", &ui.GetTransform());
        // Hidden at first, so that finding it active shows that the revive switched it on.
        made.SetActive(false);
        ui.RevivingPanel = &made;
        ui.RevivingText =
            &match.World(kBob).CreateGameObject("Text", &made.GetTransform()).AddComponent<engine::Text>();
        return &made;
    });
    Revive(true);
    match.RunFor(0.2);
    EXPECT_TRUE(Own().IsReviveStarted);
    EXPECT_FALSE(AtCleo().IsReviveStarted) << "only the knocked player's own copy knows";
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(ui.RevivingText->GetText(), "<color=#18FFFFFF>Cleo</color> IS REVIVING YOU");
    EXPECT_TRUE(match.Controller(kBob)->BlockPlayerInput());
    // Runs from 4.2 to 6.2 seconds. The skipped tick is not made up for: the next loss comes at 9
    // seconds and leaves 60.
    match.RunFor(2.0);
    EXPECT_FLOAT_EQ(Own().health, 80) << "the tick at six seconds was skipped";
    Revive(false);
    match.RunFor(0.2);
    EXPECT_FALSE(Own().IsReviveStarted);
    EXPECT_FALSE(panel.ActiveSelf());
    match.RunFor(3.0);
    EXPECT_FLOAT_EQ(Own().health, 60) << "the bleeding goes on with the same timer";

    Revive(true);
    // This revive spans about 9.4 to 11.9 seconds. Its end and RevivePlayer follow with no time
    // run between them, so the tick at 12 finds Bob already up.
    match.RunFor(2.5);
    Revive(false);
    match.In(kCleo, [&] {
        AtCleo().RevivePlayer(50);
        return 0;
    });
    match.RunFor(0.3);
    for (int viewer : {kAlice, kBob, kCleo}) {
        SCOPED_TRACE(match.Name(viewer));
        EXPECT_FALSE(match.Damage(viewer, kBob)->Knocked);
        EXPECT_FLOAT_EQ(match.Damage(viewer, kBob)->health, 50);
        EXPECT_EQ(match.Damage(viewer, kBob)->m_KnockedAttacker, "");
    }
    EXPECT_EQ(match.Controller(kBob)->State, game::PlayerState::Crouching);
    EXPECT_THAT(match.Scores(kCleo).scores, ElementsAre("Revive Player 50 - 0"));
    EXPECT_THAT(match.Scores(kCleo).feed, ElementsAre("Cleo|Bob|Revived|Delta"));
    // Passes 15 seconds, when a timer still running would have taken another 20.
    match.RunFor(4.0);
    EXPECT_FLOAT_EQ(Own().health, 50) << "a revived player bleeds no more";
}

TEST_F(KnockDown, AReviveThatNeverEndsIsDroppedAndOneWhoseReviverLeavesEnds) {
    Revive(true);
    match.RunFor(0.2);
    ASSERT_TRUE(Own().IsReviveStarted);
    // No end is sent here, so Bob's copy has to drop the revive by itself once the limit has
    // passed.
    match.RunFor(game::vx_PlayerDamageManager::kReviveTimeout + 0.2);
    EXPECT_FALSE(Own().IsReviveStarted);

    Revive(true);
    match.RunFor(0.2);
    ASSERT_TRUE(Own().IsReviveStarted);
    // The check below tells leaving from the timeout only while kReviveTimeout is longer than the
    // 0.7 seconds run since this revive began.
    harness::NetHarness::Net(match.World(kCleo)).Relay().LeaveRoom();
    match.RunFor(0.5);
    EXPECT_FALSE(Own().IsReviveStarted);
}

TEST_F(KnockDown, AHealRegeneratesAndTellsTheOthersAtMostEveryTwoSeconds) {
    game::vx_PlayerDamageManager* own = &Own();
    // The revive takes Bob out of the knocked state and sets the 50 health from which the
    // regeneration counts.
    match.In(kCleo, [&] {
        AtCleo().RevivePlayer(50);
        return 0;
    });
    match.RunFor(0.5);
    ASSERT_FALSE(own->Knocked);
    match.In(kBob, [&] {
        own->OnRegenerate();
        return 0;
    });
    // Alice's copy changes only when a health message arrives.
    int messages = 0;
    float seen = match.Damage(kAlice, kBob)->health;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        match.Harness().Step(1);
        float now = match.Damage(kAlice, kBob)->health;
        messages += now != seen ? 1 : 0;
        seen = now;
    }
    // One message every two seconds makes about five in ten seconds; the bounds leave room for one
    // more or less.
    EXPECT_GE(messages, 4);
    EXPECT_LE(messages, 6);
    EXPECT_NEAR(own->health, 80, 1) << "three a second";
    // 50 + 3 * 10 gave 80, and ten more seconds would pass 100, so the regeneration has to stop
    // there and switch itself off.
    match.RunFor(10.0);
    EXPECT_FLOAT_EQ(own->health, 100);
    EXPECT_FALSE(own->HealthRegeneration);
    EXPECT_LT(match.Damage(kAlice, kBob)->health, 100) << "the full health is not sent";

    match.In(kBob, [&] {
        own->health = 60;
        own->OnRegenerate();
        return 0;
    });
    match.RunFor(0.5);
    match.Hit(kAlice, kBob, 10);
    match.RunFor(0.3);
    // Read once the hit has landed; a regeneration still running would add about 3 in the second
    // that follows.
    float afterHit = own->health;
    match.RunFor(1.0);
    EXPECT_FALSE(own->HealthRegeneration);
    EXPECT_FLOAT_EQ(own->health, afterHit) << "damage stops the regeneration";
}

}  // namespace
