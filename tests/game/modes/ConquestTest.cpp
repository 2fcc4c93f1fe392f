// Conquest through four players on the first map: a strict majority captures a point in 7 s, a tie pauses it, the
// owner's majority holds the other side's progress and never takes its own point again, a player leaving the room
// is out of every point; owned points earn their team 5 every 3 s on the master alone, also after a master switch,
// and those raises and the kills' raises all count; a lead of more than 100 at half the maximum brings a UAV. The
// snapshot text is read as written.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModesMatch.h"
#include "engine/core/Time.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/modes/ConquestManager.h"
#include "game/modes/ConquestPointBase.h"

namespace {

using game::CovertPointStatus;
using game::Team;
using namespace modestest;

constexpr float kStand = 1.05f;

class Conquest : public ::testing::Test {
protected:
    void Begin(std::int32_t maxScore = 500) {
        ASSERT_TRUE(m.Start({.mode = game::GameMode::Conquest, .timeRoom = 300, .maxScore = maxScore}))
            << m.H().Trace();
        ASSERT_TRUE(m.ToAction()) << m.Errors();
        recon = m.OnTeam(Team::Recon);
        delta = m.OnTeam(Team::Delta);
    }
    void Enter(std::size_t client, std::int32_t point, float dx = 0) {
        const engine::Vector3 at = m.PointPosition(client, point);
        m.Place(client, {at.x + dx, at.y + kStand, at.z});
    }
    void Out(std::size_t client) { m.Place(client, {-30 + 2 * static_cast<float>(client), kStand, -50}); }
    game::ConquestPointInfo& Info(std::size_t client, std::int32_t point) {
        return m.Conquest(client)->objetivePoints[static_cast<std::size_t>(point)];
    }
    bool OwnedEverywhere(std::int32_t point, Team team) {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (m.Relay(i).InRoom() && Info(i, point).TeamOwner != team) {
                return false;
            }
        }
        return true;
    }
    float Progress(std::int32_t point) { return Info(kAlice, point).pointBase->takingProgress; }
    std::int32_t Score(Team team) { return game::PlayerProperties::GetRoomScore(*m.Relay(kAlice).CurrentRoom(), team); }
    std::int32_t ScoreAt(std::size_t client, Team team) {
        return game::PlayerProperties::GetRoomScore(*m.Relay(client).CurrentRoom(), team);
    }
    void Capture(std::size_t client, std::int32_t point) {
        Enter(client, point);
        ASSERT_TRUE(m.Play([&] { return OwnedEverywhere(point, m.TeamOf(client)); }, 9));
        Out(client);
    }

    ModesMatch m;
    std::vector<std::size_t> recon, delta;
};

TEST_F(Conquest, AStrictMajorityCapturesInSevenSecondsScoringFiveEveryTwoSecondsAndOneHundredAtTheEnd) {
    Begin();
    Enter(delta[0], 0);
    const double entered = m.H().Time();
    ASSERT_TRUE(m.Play([&] { return OwnedEverywhere(0, Team::Delta); }, 9));
    EXPECT_NEAR(m.H().Time() - entered, 7, 0.6);
    m.H().RunFor(0.5);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(Info(i, 0).pointStatus, CovertPointStatus::Taked) << i;
        EXPECT_FALSE(m.LinesWith(i, "kill Blue Team Secured ALPHA").empty()) << "the master's feed line, " << i;
    }
    EXPECT_EQ(m.CountScores(delta[0], "Point Secured 100"), 1u);
    EXPECT_EQ(m.CountScores(delta[1], "Point Secured 100"), 0u) << "only for those inside";
    EXPECT_EQ(m.CountScores(delta[0], " 5"), 4u) << "at once, then at 2, 4 and 6 s";
    EXPECT_FALSE(m.LinesWith(delta[0], "point captured 50%").empty());
    EXPECT_FALSE(m.LinesWith(recon[0], "point A Blue").empty()) << "the point's owner on the screen";

    // The owner coming back alone changes nothing.
    Enter(delta[1], 0);
    m.H().RunFor(2);
    EXPECT_EQ(Info(kAlice, 0).pointStatus, CovertPointStatus::Taked);
    EXPECT_FALSE(Info(kAlice, 0).pointBase->IsCapturing());
    EXPECT_EQ(m.CountScores(delta[1], "Point Secured 100"), 0u);
}

TEST_F(Conquest, ATiePausesTheOwnersMajorityHoldsAndALeaverIsOutOfThePoint) {
    Begin();
    Capture(delta[0], 1);
    // 1-0 for the attackers of the point.
    Enter(recon[0], 1);
    m.H().RunFor(3);
    EXPECT_NEAR(Progress(1), 3.5f / 7, 0.05f) << "3 s, and the half second of walking in";
    // 1-1: paused, and the one who came in sees it contested.
    Enter(delta[0], 1, 2);
    m.H().RunFor(0.5);
    const float paused = Progress(1);
    m.H().RunFor(2);
    EXPECT_FLOAT_EQ(Progress(1), paused);
    EXPECT_FALSE(m.LinesWith(delta[0], "CONTESTED").empty());
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(Info(i, 1).pointStatus, CovertPointStatus::Contested) << i;
    }
    // 2-1 for the owner: the attackers' progress is held, the owner takes nothing.
    Enter(delta[1], 1, -2);
    m.H().RunFor(2);
    EXPECT_FLOAT_EQ(Progress(1), paused);
    EXPECT_FALSE(Info(kAlice, 1).pointBase->IsCapturing());
    EXPECT_EQ(m.CountScores(delta[1], "Point Secured 100"), 0u);

    // The owners leave the room one by one: 1-1 pauses, 0-1 resumes the attackers' capture from where it stood.
    const std::size_t first = delta[0] == kAlice ? delta[1] : delta[0];
    const std::int32_t firstActor = m.Relay(first).LocalActor();
    m.Leave(first);
    m.H().RunFor(1);
    EXPECT_FLOAT_EQ(Progress(1), paused);
    Out(kAlice == first ? delta[1] : kAlice);
    const double resumed = m.H().Time();
    ASSERT_TRUE(m.Play([&] { return OwnedEverywhere(1, Team::Recon); }, 8));
    EXPECT_NEAR(m.H().Time() - resumed, 7 * (1 - paused), 0.7);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        if (i != first) {
            const auto& inside = Info(i, 1).team1ActorsIn;
            EXPECT_EQ(std::find(inside.begin(), inside.end(), firstActor), inside.end()) << "the leaver is out, " << i;
        }
    }
}

TEST_F(Conquest, OwnedPointsEarnFiveEveryThreeSecondsOnTheMasterAloneAlsoAfterASwitch) {
    Begin();
    for (std::int32_t point = 0; point < 3; ++point) {
        Capture(delta[0], point);
    }
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.Conquest(i)->IsInvoking("ManageTickets"), m.Relay(i).IsMasterClient()) << i;
    }
    const std::int32_t before = Score(Team::Delta);
    m.H().RunFor(9.05);
    EXPECT_EQ(Score(Team::Delta) - before, 45) << "15 a tick for three points";
    EXPECT_EQ(Score(Team::Recon), 0);

    // The master leaves; the next one runs its own ticket timer, and only one.
    m.Leave(kAlice);
    ASSERT_TRUE(m.Play([&] { return m.Relay(kBob).IsMasterClient(); }, 3));
    m.H().RunFor(0.5);
    const std::int32_t after = ScoreAt(kBob, Team::Delta);
    m.H().RunFor(9);
    const std::int32_t gained = ScoreAt(kBob, Team::Delta) - after;
    EXPECT_GE(gained, 30);
    EXPECT_LE(gained, 45);
    EXPECT_EQ(gained % 15, 0);
}

TEST_F(Conquest, KillRaisesAndTicketRaisesAtTheSameMomentAllCount) {
    Begin();
    Capture(delta[0], 0);
    const std::size_t killer = delta[0] == kAlice ? delta[1] : delta[0];
    ASSERT_FALSE(m.Relay(killer).IsMasterClient());
    const std::int32_t before = Score(Team::Delta);
    // A kill's raise from another client every frame for 4 s, across at least one ticket tick of the master.
    int raises = 0;
    for (int frame = 0; frame < 240; ++frame) {
        {
            engine::World::Scope scope(m.World(killer));
            m.Rules(killer)->IncreaseScore(Team::Delta, false);
        }
        ++raises;
        m.H().Step(1);
    }
    m.H().RunFor(3);
    const std::int32_t ticks = (Score(Team::Delta) - before - raises) / 5;
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(Score(Team::Delta) - before, raises + 5 * ticks) << "none of the raises lost";
}

TEST(ConquestSnapshot, TheLinesAreWrittenAndReadAsOneLinePerPoint) {
    const auto lines = game::ConquestManager::ParseSnapshot("3|1|4|\n0|0||\n1|2|5,7|6\n");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ((*lines)[0].status, CovertPointStatus::Taked);
    EXPECT_EQ((*lines)[0].owner, Team::Delta);
    EXPECT_EQ((*lines)[0].delta, std::vector<std::int32_t>{4});
    EXPECT_TRUE((*lines)[0].others.empty());
    EXPECT_EQ((*lines)[1].status, CovertPointStatus::Untaked);
    EXPECT_TRUE((*lines)[1].delta.empty() && (*lines)[1].others.empty());
    EXPECT_EQ((*lines)[2].delta, (std::vector<std::int32_t>{5, 7}));
    EXPECT_EQ((*lines)[2].others, std::vector<std::int32_t>{6});
    for (const char* bad : {"3|1|4\n", "9|0||\n", "1|7||\n", "1|1|x|\n", "1|1|2,,3|\n", "a|1||\n"}) {
        EXPECT_FALSE(game::ConquestManager::ParseSnapshot(bad)) << bad;
    }
    EXPECT_TRUE(game::ConquestManager::ParseSnapshot(""));
}

class ConquestUAV : public ::testing::TestWithParam<std::pair<std::int32_t, bool>> {};

TEST_P(ConquestUAV, ALeadOfMoreThanAHundredAtHalfTheMaximumGivesTheTrailingTeamAUAV) {
    const auto [trailing, uav] = GetParam();
    ModesMatch m;
    ASSERT_TRUE(m.Start({.mode = game::GameMode::Conquest, .timeRoom = 300, .maxScore = 240})) << m.H().Trace();
    ASSERT_TRUE(m.ToAction());
    {
        engine::World::Scope scope(m.World(kAlice));
        m.Rules(kAlice)->IncreaseSpecificScore(Team::Recon, trailing);
    }
    m.H().RunFor(0.5);
    {
        engine::World::Scope scope(m.World(kAlice));
        m.Rules(kAlice)->IncreaseSpecificScore(Team::Delta, 120);
    }
    m.H().RunFor(1);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.Hub(i)->RoomMenu->IsUAVActive(), uav && m.TeamOf(i) == Team::Recon) << i;
    }
    // The announcements wait their turn behind the lead and half-way ones.
    m.H().RunFor(14);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        const bool recon = m.TeamOf(i) == Team::Recon;
        EXPECT_EQ(m.LinesWith(i, "announce UAV ONLINE").size(), uav && recon ? 1u : 0u) << i;
        EXPECT_EQ(m.LinesWith(i, "announce ENEMY UAV ONLINE").size(), uav && !recon ? 1u : 0u) << i;
    }
    m.H().RunFor(16);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_FALSE(m.Hub(i)->RoomMenu->IsUAVActive()) << i;
        EXPECT_EQ(m.LinesWith(i, "announce UAV OFFLINE").size(), uav ? 1u : 0u) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Leads, ConquestUAV,
                         ::testing::Values(std::pair<std::int32_t, bool>{0, true},      // a lead of 120
                                           std::pair<std::int32_t, bool>{20, false}));  // a lead of 100

}  // namespace
