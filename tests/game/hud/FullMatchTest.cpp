// Whole matches of three players driven only through their match screens: each presses through the spawn menu
// whenever it opens (in a round mode that ends on the team operator screen each round), the match runs to its
// end, and all three are back in the menu scene after the final countdown.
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
using hudtest::kMenu;
using hudtest::kWindow0;
using hudtest::kWindow3;

class FullMatch : public ::testing::Test {
protected:
    // Runs for up to `seconds`, pressing through each client's spawn menu when it opens on its first step, until
    // `done`; counts per client the operator screens it reached.
    bool Play(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            if (done()) {
                return true;
            }
            for (std::size_t i = 0; i < m.Count(); ++i) {
                if (m.SceneOf(i) == "Outpost" && m.Visible(i, kMenu) && m.Visible(i, kWindow0)) {
                    m.SpawnThroughMenu(i, 0, 0);
                    if (m.Visible(i, kWindow3)) {
                        ++operatorScreens[i];
                    }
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
    int operatorScreens[3] = {0, 0, 0};
};

TEST_F(FullMatch, TeamDeathMatchToItsScoreAndBackToTheMenu) {
    game::MatchRoomSettings room;
    room.maxScore = 3;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo"}, room)) << m.H().Trace();
    ASSERT_TRUE(Play([&] { return m.PlayerOwners(0).size() == 3; }, 20)) << "everyone spawned through the menu";
    for (int kill = 0; kill < 3; ++kill) {
        m.PostKill(0, 1, "AK47");
        ASSERT_TRUE(Play([&] { return m.Manager(1)->OurPlayer.Get() != nullptr; }, 20)) << "Bob spawns again";
    }
    ASSERT_TRUE(Play([&] { return m.Clock(0)->IsMatchFinish(); }, 5));
    EXPECT_EQ(m.Text(0, "MatchUI/FinalNotice/Result/Text"), "ROUND WIN");
    EXPECT_EQ(m.Text(1, "MatchUI/FinalNotice/Result/Text"), "ROUND LOSS");
    EXPECT_TRUE(Play([&] { return AllIn("MainMenu"); }, 70)) << "back in the menu after the countdown";
    EXPECT_EQ(operatorScreens[0] + operatorScreens[1] + operatorScreens[2], 0) << "no operator screen without rounds";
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
