// A whole team death match with bots: three players and seven bots in ten places play to the room's maximum
// score; every client shows the same bots with the same statistics; the master leaves midway and the next carries
// on with the same bots, none twice; the players left reach one result and the menu scene.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "BotMatch.h"
#include "engine/core/GameObject.h"
#include "game/bots/vx_AIMananger.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"

namespace {

using bottest::BotMatch;
using game::Team;

class BotTeamDeathMatch : public ::testing::Test {
protected:
    // Runs for up to `seconds`, pressing through the spawn menus of the players still in the room, until `done`.
    bool Play(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            if (done()) {
                return true;
            }
            for (std::size_t i = 0; i < m.Count(); ++i) {
                if (m.Relay(i).InRoom() && m.SceneOf(i) == "Outpost" && m.Visible(i, hudtest::kMenu) &&
                    m.Visible(i, hudtest::kWindow0)) {
                    m.SpawnThroughMenu(i, 0, 0);
                }
            }
            m.H().RunFor(0.25);
        }
        return done();
    }
    std::int32_t Scores(std::size_t client) {
        const relay::Room& room = *m.Relay(client).CurrentRoom();
        return game::PlayerProperties::GetRoomScore(room, Team::Delta) +
               game::PlayerProperties::GetRoomScore(room, Team::Recon);
    }
    // The bots' names and teams as a client holds them.
    std::set<std::string> Roster(std::size_t client) {
        std::set<std::string> names;
        for (const game::BotRoster::BotsStats& r : m.Bots(client)->BotsStatistics) {
            names.insert(r.Name + (r.Team == Team::Delta ? " Delta" : " Recon"));
        }
        return names;
    }
    // No live bot of world i bears a name twice, and each is one of its records.
    void ExpectNoBotTwice(std::size_t client) {
        std::set<std::string> seen;
        for (game::vx_AIShooterAgent* bot : m.Agents(client)) {
            if (bot->death) {
                continue;
            }
            EXPECT_TRUE(seen.insert(bot->AIName()).second) << bot->AIName() << " twice on client " << client;
            EXPECT_NE(m.Bots(client)->GetStats(bot->AIName()), nullptr) << bot->AIName() << " on client " << client;
        }
    }

    BotMatch m;
};

TEST_F(BotTeamDeathMatch, PlaysToItsMaximumScoreAcrossAChangeOfMaster) {
    game::MatchRoomSettings room = BotMatch::Room();
    room.maxScore = 12;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo"}, room)) << m.H().Trace();
    ASSERT_EQ(m.Bots(0)->BotsStatistics.size(), 7u);
    const std::set<std::string> roster = Roster(0);

    // Midway: every client holds the same bots and statistics; then the master leaves.
    ASSERT_TRUE(Play([&] { return Scores(0) >= 6; }, 300)) << "bots and players fight: " << Scores(0);
    EXPECT_TRUE(m.RecordsAgreeSoon());
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(Roster(i), roster) << "client " << i;
        ExpectNoBotTwice(i);
    }
    m.Relay(0).LeaveRoom();
    const std::vector<game::BotRoster::BotsStats> handedOver = m.Bots(1)->BotsStatistics;
    ASSERT_TRUE(Play([&] { return m.Master() == 1 && !m.Bots(1)->AllBots.empty(); }, 5));
    for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
        EXPECT_EQ(Roster(i), roster) << "the same bots, client " << i;
        ExpectNoBotTwice(i);
    }
    for (const game::BotRoster::BotsStats& before : handedOver) {
        const game::BotRoster::BotsStats* now = m.Bots(1)->GetStats(before.Name);
        ASSERT_NE(now, nullptr);
        EXPECT_GE(now->Kills, before.Kills) << "counters kept, " << before.Name;
        EXPECT_GE(now->Deaths, before.Deaths) << before.Name;
    }

    // The next master carries on to the maximum score.
    ASSERT_TRUE(Play([&] { return m.Clock(1)->IsMatchFinish() && m.Clock(2)->IsMatchFinish(); }, 400))
        << "scores " << Scores(1);
    EXPECT_GE(std::max(game::PlayerProperties::GetRoomScore(*m.Relay(1).CurrentRoom(), Team::Delta),
                       game::PlayerProperties::GetRoomScore(*m.Relay(1).CurrentRoom(), Team::Recon)),
              12);
    EXPECT_TRUE(m.RecordsAgreeSoon()) << "the same statistics at the end";
    EXPECT_EQ(Roster(1), roster);
    EXPECT_EQ(m.Rules(1)->GetWinnerName(), m.Rules(2)->GetWinnerName()) << "one result";
    EXPECT_NE(m.Rules(1)->GetWinnerName(), Team::None);
    ASSERT_TRUE(Play([&] { return m.SceneOf(1) == "MainMenu" && m.SceneOf(2) == "MainMenu"; }, 80));
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
