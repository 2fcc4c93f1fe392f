// The rules keeper: team scores raised through the kill path, the match end at the maximum score, the end-screen
// titles and the lead and half-way announcements, on clients in one room.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_AnnouncerManager.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_UIReferences.h"

namespace {

using game::GameMode;
using game::Team;

// The announcement titles world i has queued and not yet shown to the end.
std::vector<std::string> Queued(matchtest::MatchFixture& m, std::size_t i) {
    std::vector<std::string> titles;
    for (const game::vx_AnInfo& info : m.UI(i)->m_AnnouncerManager->AllAnnouncerMsg) {
        titles.push_back(info.KillName);
    }
    return titles;
}

std::int32_t RoomScore(matchtest::MatchFixture& m, std::size_t i, Team team) {
    return game::PlayerProperties::GetRoomScore(*m.Relay(i).CurrentRoom(), team);
}

TEST(RulesKeeper, KillsFromSeveralClientsAllCountAndTheMaximumEndsTheMatchEverywhere) {
    matchtest::MatchFixture m;
    game::MatchRoomSettings room;
    room.maxScore = 5;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo", "Dana"}, room)) << m.H().Trace();
    ASSERT_EQ(m.Manager(0)->LocalPlayerTeam, Team::Delta);
    ASSERT_EQ(m.Manager(2)->LocalPlayerTeam, Team::Delta);

    // Alice and Cleo (both Delta) kill in the same frame, twice: the room's compare-and-set keeps all four.
    for (int round = 0; round < 2; ++round) {
        m.PostKill(0, 1, "Knife");
        m.PostKill(2, 3, "FragGrenade");
        m.H().Step(1);
    }
    m.H().RunFor(1.0);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.Rules(i)->Team_1_Score, 4) << i;
        EXPECT_FALSE(m.Clock(i)->IsMatchFinish()) << i;
    }
    EXPECT_EQ(game::PlayerProperties::GetKills(*m.PlayerIn(3, 0)), 2);
    EXPECT_EQ(game::PlayerProperties::GetDeaths(*m.PlayerIn(0, 1)), 2);

    m.PostKill(1, 0, "Knife");  // Recon scores once
    m.PostKill(0, 1, "Knife");  // and Delta reaches the maximum
    m.H().RunFor(1.0);
    EXPECT_EQ(RoomScore(m, 0, Team::Delta), 5);
    EXPECT_EQ(RoomScore(m, 0, Team::Recon), 1);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(m.Clock(i)->IsMatchFinish());
        EXPECT_EQ(m.Rules(i)->GetWinnerName(), Team::Delta);
        const bool won = m.Manager(i)->LocalPlayerTeam == Team::Delta;
        EXPECT_EQ(m.Rules(i)->GetStateText(won), won ? "HARD FOUGHT VICTORY" : "HEARTBREAKING DEFEAT") << "margin 4";
    }
    EXPECT_FALSE(m.Relay(0).CurrentRoom()->open) << "the master closes the room at the end";
    EXPECT_EQ(m.Errors(), "");
}

TEST(RulesKeeper, TitlesFollowTheMarginOfTheMode) {
    matchtest::MatchFixture m;
    ASSERT_TRUE(m.Players({"Alice"}, {})) << m.H().Trace();
    game::vx_RoomSettings& rules = *m.Rules(0);
    struct Case {
        GameMode mode;
        std::int32_t delta, recon;
        const char* win;
        const char* loss;
    };
    const Case cases[] = {
        {GameMode::TDM, 50, 46, "HARD FOUGHT VICTORY", "HEARTBREAKING DEFEAT"},
        {GameMode::TDM, 50, 45, "FLAWLESS VICTORY", "CHOKED DEFEAT"},
        {GameMode::TDM, 50, 20, "FLAWLESS VICTORY", "CHOKED DEFEAT"},
        {GameMode::TDM, 50, 19, "FORFEIT VICTORY", "TOTAL DEFEAT"},
        {GameMode::HR, 4, 3, "HARD FOUGHT VICTORY", "HEARTBREAKING DEFEAT"},
        {GameMode::SND, 3, 4, "HARD FOUGHT VICTORY", "HEARTBREAKING DEFEAT"},
        {GameMode::CP, 5, 2, "FLAWLESS VICTORY", "CHOKED DEFEAT"},
        {GameMode::HR, 5, 1, "FORFEIT VICTORY", "TOTAL DEFEAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta << ":" << c.recon);
        rules.m_GameMode = c.mode;
        rules.Team_1_Score = c.delta;
        rules.Team_2_Score = c.recon;
        EXPECT_EQ(rules.GetStateText(true), c.win);
        EXPECT_EQ(rules.GetStateText(false), c.loss);
    }
}

TEST(RulesKeeper, LeadAndHalfWayAreAnnouncedOnceEachAsTheScoresArrive) {
    matchtest::MatchFixture m;
    game::MatchRoomSettings room;
    room.maxScore = 25;  // half way is 12
    ASSERT_TRUE(m.Players({"Alice", "Bob"}, room)) << m.H().Trace();
    const std::string lead = "YOUR TEAM HAS TAKEN THE LEAD", enemyLead = "THE ENEMY HAS TAKEN THE LEAD";
    const std::string half = "YOUR TEAM IS HALF WAY THERE", enemyHalf = "THE ENEMY IS HALF WAY THERE";
    struct Step {
        std::int32_t delta, recon;
        std::vector<std::string> alice;  // Delta
        std::vector<std::string> bob;    // Recon
    };
    const Step steps[] = {
        {1, 0, {lead}, {enemyLead}},
        {2, 0, {}, {}},
        {2, 3, {enemyLead}, {lead}},
        {11, 3, {lead}, {enemyLead}},
        {12, 3, {half}, {enemyHalf}},
        {12, 12, {}, {}},  // Recon's half way goes unannounced while Delta is at half
        {13, 14, {enemyLead}, {lead}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.delta << ":" << step.recon);
        m.H().RunFor(5.0);  // what was queued before has been shown
        ASSERT_TRUE(Queued(m, 0).empty());
        m.Relay(0).SetRoomProperties({{std::string(game::PropertiesKeys::Team1Score), relay::Value(step.delta)},
                                      {std::string(game::PropertiesKeys::Team2Score), relay::Value(step.recon)}});
        m.H().RunFor(0.3);
        EXPECT_EQ(Queued(m, 0), step.alice);
        EXPECT_EQ(Queued(m, 1), step.bob);
    }
}

TEST(RulesKeeper, TheMasterCountsDownASurrenderAndAJoinerCancelsIt) {
    matchtest::MatchFixture m;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo"}, {})) << m.H().Trace();
    ASSERT_EQ(m.Manager(1)->LocalPlayerTeam, Team::Recon);
    m.H().RunFor(10.0);  // past the level-load guard

    // Bob, the only Recon player, leaves: the master counts down, alone.
    m.Relay(1).LeaveRoom();
    m.H().RunFor(5.5);
    EXPECT_TRUE(m.Clock(0)->ForceEndCounting());
    EXPECT_EQ(m.Clock(0)->m_ForceCountdown, 25);
    EXPECT_FALSE(m.Clock(2)->ForceEndCounting());

    // Dana joins, takes Recon and cancels it: every client restarts the action phase with its full time.
    m.AddPlayer("Dana");
    ASSERT_TRUE(m.Join(m.World(3))) << m.H().Trace();
    m.H().RunFor(1.0);
    EXPECT_FALSE(m.Clock(0)->ForceEndCounting());
    EXPECT_EQ(m.Clock(0)->m_ForceCountdown, 30);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_GT(m.Clock(i)->CurrentTime, 598.f) << i;
    }

    // Dana leaves again: after the full 30 s Delta wins by surrender on the master, and the others play on.
    m.Relay(3).LeaveRoom();
    m.H().RunFor(31.0);
    EXPECT_TRUE(m.Clock(0)->IsMatchFinish());
    EXPECT_FALSE(m.Clock(2)->IsMatchFinish());
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
