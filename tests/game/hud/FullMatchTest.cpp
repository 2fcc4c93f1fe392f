// Whole matches driven only through the match screens and the damage protocol: each player presses through the
// spawn menu whenever it opens (in a round mode that ends on the team operator screen each round), a team death
// match's dead come back through it, the match runs to its end, and everyone is back in the menu scene after the
// final countdown.
#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>

#include "HudMatch.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoundTime.h"

namespace {

using game::GameMode;
using game::Team;
using hudtest::kWindow3;

class FullMatch : public ::testing::Test {
protected:
    // Runs for up to `seconds`, pressing through each client's spawn menu when it opens on its first step, until
    // `done`; counts per client the menus it pressed through and the operator screens it reached.
    bool Play(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            if (done()) {
                return true;
            }
            for (std::size_t i : m.SpawnThroughOpenMenus()) {
                ++spawnMenus[i];
                if (m.Visible(i, kWindow3)) {
                    ++operatorScreens[i];
                }
            }
            m.H().RunFor(0.25);
        }
        return done();
    }
    bool AllIn(const std::string& scene) {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (m.SceneOf(i) != scene) {
                return false;
            }
        }
        return true;
    }

    hudtest::HudMatch m;
    int spawnMenus[4] = {0, 0, 0, 0};
    int operatorScreens[4] = {0, 0, 0, 0};
};

TEST_F(FullMatch, TeamDeathMatchToItsScoreAndBackToTheMenu) {
    game::MatchRoomSettings room;
    room.maxScore = 3;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo", "Dan"}, room)) << m.H().Trace();  // Delta, Recon, Delta, Recon
    ASSERT_TRUE(Play([&] { return m.AllPlaying(); }, 20)) << "everyone spawned through the menu";

    // Kills on both sides, each victim back through its spawn menu; Delta's third kill ends the match.
    struct Kill {
        std::size_t killer, victim;
    };
    for (auto [killer, victim] : {Kill{0, 1}, Kill{3, 2}, Kill{2, 3}, Kill{1, 0}}) {
        SCOPED_TRACE("victim " + std::to_string(victim));
        const int menus = spawnMenus[victim];
        ASSERT_TRUE(m.Shoot(killer, victim, "AK47"));
        ASSERT_TRUE(Play([&] { return !m.Alive(victim); }, 1)) << "the victim dies";
        ASSERT_TRUE(Play([&] { return m.AllPlaying(); }, 10)) << "the victim plays again";
        EXPECT_EQ(spawnMenus[victim], menus + 1) << "through its spawn menu";
        EXPECT_EQ(game::PlayerProperties::GetDeaths(*m.PlayerIn(killer, victim)), menus) << "its deaths counted";
    }
    ASSERT_TRUE(m.Shoot(0, 1, "AK47"));
    ASSERT_TRUE(Play([&] { return m.Clock(0)->IsMatchFinish(); }, 5));
    EXPECT_EQ(game::PlayerProperties::GetRoomScore(*m.Relay(0).CurrentRoom(), Team::Delta), 3);
    EXPECT_EQ(game::PlayerProperties::GetRoomScore(*m.Relay(0).CurrentRoom(), Team::Recon), 2);
    EXPECT_EQ(m.Text(0, "MatchUI/FinalNotice/Result/Text"), "ROUND WIN");
    EXPECT_EQ(m.Text(1, "MatchUI/FinalNotice/Result/Text"), "ROUND LOSS");
    EXPECT_TRUE(Play([&] { return AllIn("MainMenu"); }, 70)) << "back in the menu after the countdown";
    EXPECT_EQ(spawnMenus[1], 2) << "the death that ended the match opened no menu";
    EXPECT_EQ(operatorScreens[0] + operatorScreens[1] + operatorScreens[2] + operatorScreens[3], 0)
        << "no operator screen without rounds";
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(FullMatch, RoundModeThroughEachRoundsOperatorScreenAndBackToTheMenu) {
    game::MatchRoomSettings room;
    room.mode = GameMode::HR;
    room.timeRoom = 20;
    room.maxScore = 2;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo"}, room)) << m.H().Trace();
    std::set<int> roundsPlayed;
    ASSERT_TRUE(Play(
        [&] {
            if (m.Clock(0)->CurrentState == 2) {
                roundsPlayed.insert(game::PlayerProperties::GetRoomScore(*m.Relay(0).CurrentRoom(), Team::Delta) +
                                    game::PlayerProperties::GetRoomScore(*m.Relay(0).CurrentRoom(), Team::Recon));
            }
            return m.Clock(0)->IsMatchFinish();
        },
        300))
        << m.Errors();
    EXPECT_GE(roundsPlayed.size(), 2u) << "at least two rounds were played";
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_GE(operatorScreens[i], static_cast<int>(roundsPlayed.size())) << "an operator screen each round, " << i;
    }
    EXPECT_TRUE(Play([&] { return AllIn("MainMenu"); }, 70)) << "back in the menu after the countdown";
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
