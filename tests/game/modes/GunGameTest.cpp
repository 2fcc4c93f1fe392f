// The gun game through four players on the first map: every second kill climbs a rung with a level-up, the last
// rung is the operator's melee weapon, the leader line counts rungs from 1 of 11, and the twentieth kill ends the
// match for everyone with the leader's team as winner; equal kills name the lower actor number on every client;
// the end shows the top three.
#include <gtest/gtest.h>

#include "ModesMatch.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/vx_GunRace.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace {

using game::Team;
using namespace modestest;

class GunGame : public ::testing::Test {
protected:
    // Neither limit should end the match first: the tests stay well under 600 seconds, and the
    // twentieth kill comes long before a score of 50. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override {
        ASSERT_TRUE(m.Start({.mode = game::GameMode::GR, .timeRoom = 600, .maxScore = 50})) << m.H().Trace();
        ASSERT_TRUE(m.ToAction()) << m.Errors();
    }
    // Takes the weapon from the soldier's own gun manager and not from the ladder, so it shows
    // whether the climb really changed what is in hand. -1 means no weapon is drawn.
    std::int32_t DrawnWeapon(std::size_t client) {
        game::vx_PlayerSync* sync = m.Manager(client)->OurPlayer->GetComponent<game::vx_PlayerSync>();
        game::vx_Gun* gun = sync->Controller->GunManager()->GetCurrentWeapon();
        return gun ? gun->GunID : -1;
    }
    std::string Leader(std::size_t client) { return m.Text(client, "MatchUI/Hud/GunGame/Leader"); }
    // A kill of the killer's as its client counts one: "Kills" and the climb.
    void CountKill(std::size_t killer, std::size_t victim) {
        m.PostKill(killer, victim, "AK47");
        engine::World::Scope scope(m.World(killer));
        m.Race(killer)->GetNextGun();
    }
    // Compares for equality, so a kill posted too early could carry the count past the awaited
    // value and the wait would time out. Tests therefore let one count arrive before the next is
    // awaited.
    bool AllSee(std::size_t player, std::int32_t kills) {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (game::PlayerProperties::GetKills(*m.PlayerIn(i, player)) != kills) {
                return false;
            }
        }
        return true;
    }

    ModesMatch m;
};

TEST_F(GunGame, EverySecondKillClimbsARungWithALevelUpAndTheLeaderLineFollows) {
    EXPECT_EQ(DrawnWeapon(kAlice), 7) << "the ladder's first rung";
    ASSERT_TRUE(m.Kill(kAlice, kBob));
    ASSERT_TRUE(m.Play([&] { return AllSee(kAlice, 1); }, 2));
    EXPECT_EQ(m.Race(kAlice)->CurrentLocalGun, 0);
    EXPECT_EQ(DrawnWeapon(kAlice), 7);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(Leader(i), "Alice | 1/11") << i;
    }
    // Another victim than before, so this kill does not depend on Bob being back in play.
    ASSERT_TRUE(m.Kill(kAlice, kDan));
    ASSERT_TRUE(m.Play([&] { return AllSee(kAlice, 2); }, 2));
    m.H().RunFor(1);
    EXPECT_EQ(m.Race(kAlice)->CurrentLocalGun, 1);
    EXPECT_EQ(DrawnWeapon(kAlice), 0) << "the second rung's weapon in hand";
    EXPECT_EQ(m.CountNamed(kAlice, "LevelUpEffect"), 1u) << "the level-up effect";
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(Leader(i), "Alice | 2/11") << i;
        EXPECT_EQ(m.Race(i)->CurrentLocalGun, i == kAlice ? 1 : 0) << "each client climbs its own ladder, " << i;
    }
    // Time for a repeated or late announcement to show up before the lines are counted.
    m.H().RunFor(8);
    EXPECT_EQ(m.LinesWith(kAlice, "announce LEVEL UP").size(), 1u);
    EXPECT_TRUE(m.LinesWith(kBob, "announce LEVEL UP").empty());
}

TEST_F(GunGame, TheLastRungIsTheMeleeWeaponAndTheTwentiethKillEndsTheMatchEverywhere) {
    struct Step {
        std::int32_t kills;
        const char* leader;
    };
    // The number shown is kills / 2 + 1: 1 kill gives 0 + 1 = 1, while 18 and 19 both give 9 + 1 =
    // 10. The kills carry over from step to step, so the steps must be in rising order.
    for (const Step step : {Step{1, "Alice | 1/11"}, {18, "Alice | 10/11"}, {19, "Alice | 10/11"}}) {
        while (game::PlayerProperties::GetKills(*m.PlayerIn(kAlice, kAlice)) < step.kills) {
            const std::int32_t next = game::PlayerProperties::GetKills(*m.PlayerIn(kAlice, kAlice)) + 1;
            CountKill(kAlice, kBob);
            ASSERT_TRUE(m.Play([&] { return AllSee(kAlice, next); }, 2));
        }
        m.H().RunFor(0.5);
        for (std::size_t i = 0; i < m.Count(); ++i) {
            EXPECT_EQ(Leader(i), step.leader) << step.kills << " kills, " << i;
        }
    }
    EXPECT_EQ(m.Race(kAlice)->CurrentLocalGun, 9);
    EXPECT_EQ(DrawnWeapon(kAlice), 5) << "the operator's knife, not the ladder's last entry";
    // Lets pending announcements come out first. The count taken next is the baseline for the
    // wrap, and a late level-up would spoil it.
    m.H().RunFor(10);
    const std::size_t levelUps = m.LinesWith(kAlice, "announce LEVEL UP").size();
    EXPECT_FALSE(m.Clock(0)->isFinish);

    CountKill(kAlice, kBob);
    // Twenty kills at two a rung use up rungs 0 to 9, so the climb from 9 lands on 0.
    EXPECT_EQ(m.Race(kAlice)->CurrentLocalGun, 0) << "past the top the ladder wraps";
    ASSERT_TRUE(m.Play(
        [&] {
            for (std::size_t i = 0; i < m.Count(); ++i) {
                if (!m.Clock(i)->IsMatchFinish()) {
                    return false;
                }
            }
            return true;
        },
        2));
    m.H().RunFor(6);
    EXPECT_EQ(m.LinesWith(kAlice, "announce LEVEL UP").size(), levelUps) << "the wrap is no level-up";
    for (std::size_t i = 0; i < m.Count(); ++i) {
        {
            engine::World::Scope scope(m.World(i));
            EXPECT_EQ(m.Rules(i)->GetWinnerName(), Team::Delta) << "Alice's team wins, " << i;
        }
        EXPECT_EQ(m.Text(i, "MatchUI/FinalNotice/Result/Text"), m.TeamOf(i) == Team::Delta ? "ROUND WIN" : "ROUND LOSS")
            << i;
        // By the leader line's count, twenty kills would read 20 / 2 + 1 = 11, but the match is
        // over before that is drawn.
        EXPECT_FALSE(m.LinesWith(i, "leader Alice | 11/11").size()) << "11 is never shown, " << i;
        ASSERT_FALSE(m.LinesWith(i, "top 1. Alice 20 KILLS").empty()) << i;
    }
    // front() needs at least one line, which the ASSERT in the loop has established for Bob too.
    const std::string top = m.LinesWith(kBob, "top ").front();
    EXPECT_NE(top.find(" | 2. "), std::string::npos);
    EXPECT_NE(top.find(" | 3. "), std::string::npos);
}

TEST_F(GunGame, EqualKillsNameTheLowerActorNumberOnEveryClient) {
    // Dan gets his two kills first, so a leader chosen by who reached the count earlier would be
    // Dan and the test would fail.
    for (std::size_t killer : {kDan, kCleo}) {
        CountKill(killer, kAlice);
        CountKill(killer, kBob);
    }
    ASSERT_TRUE(m.Play([&] { return AllSee(kDan, 2) && AllSee(kCleo, 2); }, 2));
    m.H().RunFor(0.5);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(Leader(i), "Cleo | 2/11") << "Cleo came in before Dan, " << i;
        engine::World::Scope scope(m.World(i));
        EXPECT_EQ(m.Race(i)->GetWinnerPlayer()->nickname, "Cleo") << i;
    }
}

}  // namespace
