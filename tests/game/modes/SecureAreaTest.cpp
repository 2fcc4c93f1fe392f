// Secure area through four players on the first map: an attacker alone in the area captures it in 10 s, a
// defender's entry pauses the capture where it is and its leave resumes it, an attacker who entered a contested
// area waits for its own next entry, a second attacker does not speed the capture up, and a contested area halts
// the round clock in the last 10 s.
#include <gtest/gtest.h>

#include "ModesMatch.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_RoundTime.h"
#include "game/modes/vx_SecureAreaManager.h"

namespace {

using game::Team;
using namespace modestest;

// Enter takes only x and z from the area's position and stands the player at this height, so the
// area's own y plays no part in an entry.
constexpr float kStand = 1.05f;

// Each test calls Begin before anything else, because recon and delta are empty until then and the
// tests index straight into them.
class SecureArea : public ::testing::Test {
protected:
    // Starts the match, plays it up to the action phase and only then looks up the teams. It
    // returns void because a failing ASSERT_TRUE leaves its function with a bare return.
    void Begin(std::int32_t timeRoom) {
        ASSERT_TRUE(m.Start({.mode = game::GameMode::CP, .timeRoom = timeRoom, .maxScore = 3})) << m.H().Trace();
        ASSERT_TRUE(m.ToAction()) << m.Errors();
        // Both lists hold client indices, the same numbers that Place, Area and Clock take, and
        // not actor numbers.
        recon = m.OnTeam(Team::Recon);
        delta = m.OnTeam(Team::Delta);
        // The defenders wait away from the area.
        m.Place(delta[0], {-30, kStand, -60});
        m.Place(delta[1], {-26, kStand, -60});
    }
    // Moves a client into the area. dx keeps players who stand inside together from sharing one
    // spot. Moving a player who is already inside is no new entry, so a second entry needs Out
    // first.
    void Enter(std::size_t client, float dx = 0) {
        const engine::Vector3 at = m.AreaPosition(client);
        m.Place(client, {at.x + dx, kStand, at.z + 2});
    }
    // The client index shifts z, which gives each player its own place outside: client 0 stands at
    // z -50 and client 3 at -47.
    void Out(std::size_t client) { m.Place(client, {-34, kStand, -50 + static_cast<float>(client)}); }
    // Reads the capture on Alice's client. The value counts seconds of capture, so 10 minus it is
    // the time still needed.
    float Progress() { return m.Area(kAlice)->Points->CurrentProgress; }
    // True once the clock of every client has finished, so a wait on it lasts until the slowest
    // client has seen the end.
    bool RoundOver() {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (!m.Clock(i)->isFinish) {
                return false;
            }
        }
        return true;
    }
    // Joins outcome and reason with one space, so one comparison covers both texts.
    std::string Result(std::size_t i) {
        return m.Text(i, "MatchUI/FinalNotice/Result/Text") + " " + m.Text(i, "MatchUI/FinalNotice/Result/Reason");
    }

    ModesMatch m;
    std::vector<std::size_t> recon, delta;
};

TEST_F(SecureArea, AnAttackerAloneCapturesInTenSecondsAndTwoAttackersAreNoFaster) {
    Begin(120);
    Enter(recon[0]);
    Enter(recon[1], 1.5f);
    // Taken after both entries, so the measured time starts with two attackers inside. If each of
    // them added progress, the round would end after about 5 s, far outside the accepted 9.2 to
    // 10.8 s.
    const double entered = m.H().Time();
    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 14));
    EXPECT_NEAR(m.H().Time() - entered, 10, 0.8) << "one capture, whoever else came in";
    // RoundOver looks at the clocks alone; this second leaves time for the result texts and score
    // lines that are read next.
    m.H().RunFor(1);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(Result(i), m.TeamOf(i) == Team::Recon ? "ROUND WIN AREA SECURED" : "ROUND LOSS AREA SECURED") << i;
    }
    for (std::size_t i : recon) {
        // The capture's 50 once; the round's own 100 for the winners besides.
        EXPECT_EQ(m.CountScores(i, " 50"), 1u) << i;
        EXPECT_EQ(m.CountScores(i, " 100"), 1u) << i;
    }
    EXPECT_EQ(game::PlayerProperties::GetRoomScore(*m.Relay(0).CurrentRoom(), Team::Recon), 1);
    // Comparing the whole list checks the order too, and that no quarter is announced twice while
    // two attackers stand inside.
    const auto quarters = m.LinesWith(recon[0], "area captured");
    EXPECT_EQ(quarters, (std::vector<std::string>{"area captured 25%", "area captured 50%", "area captured 75%",
                                                  "area captured 100%"}));
}

TEST_F(SecureArea, ADefenderPausesTheCaptureAtSevenSecondsAndItsLeaveResumesIt) {
    Begin(120);
    Enter(recon[0]);
    m.H().RunFor(7);
    Enter(delta[0], 2);
    // The defender's entry has to take effect on Alice's client before the value is read, so a
    // little more than 7 s has been captured: about 7.3, with 6.7 to 7.9 accepted.
    m.H().RunFor(0.5);
    const float paused = Progress();
    EXPECT_NEAR(paused, 7.3f, 0.6f);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_TRUE(m.Area(i)->Points->EffectOn) << "the alarm, " << i;
        EXPECT_FALSE(m.LinesWith(i, "CONTESTED").empty()) << i;
    }
    // Long enough to tell a pause from a slow capture: 7.3 + 4 is past 10, so an unpaused capture
    // would have ended the round here.
    m.H().RunFor(4);
    EXPECT_FLOAT_EQ(Progress(), paused) << "held while contested";
    EXPECT_FALSE(m.Clock(0)->isFinish);
    Out(delta[0]);
    const double resumed = m.H().Time();
    // With 7.3 held, about 2.7 s remain. A capture that began again from 0 would need 10 s and
    // miss this limit of 6.
    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 6));
    EXPECT_NEAR(m.H().Time() - resumed, 10 - paused, 0.8) << "on from where it stood";
    EXPECT_FALSE(m.LinesWith(recon[0], "no longer contested").empty());
}

TEST_F(SecureArea, AnAttackerEnteringBesideADefenderStartsFirstAndPausesAtOnce) {
    Begin(120);
    Enter(delta[0]);
    Enter(recon[0], 2);
    // An unpaused capture would stand near 3 after this wait, which the limit of 0.3 below rules
    // out.
    m.H().RunFor(3);
    EXPECT_TRUE(m.Area(recon[0])->Points->isLocalCovering) << "its start went out before its entry";
    EXPECT_LT(Progress(), 0.3f) << "and the entry paused it";
    Out(delta[0]);
    ASSERT_TRUE(m.Play([&] { return RoundOver(); }, 12));
}

TEST_F(SecureArea, AnAttackerWhoEnteredAContestedAreaCapturesOnlyAfterItsNextEntry) {
    Begin(120);
    Enter(recon[0]);
    m.H().RunFor(1);
    Enter(delta[0], 2);
    m.H().RunFor(0.5);
    // The second attacker comes in while the defender is still inside; that order is what leaves
    // it without a capture of its own.
    Enter(recon[1], -2);
    m.H().RunFor(0.5);
    EXPECT_FALSE(m.Area(recon[1])->Points->isLocalCovering);
    Out(delta[0]);
    m.H().RunFor(1);
    EXPECT_TRUE(m.Area(recon[0])->Points->isLocalCovering) << "the first attacker resumes";
    EXPECT_FALSE(m.Area(recon[1])->Points->isLocalCovering);
    Out(recon[0]);
    m.H().RunFor(1);
    const float stopped = Progress();
    // Two more seconds would add about 2 if the attacker left inside were capturing, so equality
    // shows that nobody is.
    m.H().RunFor(2);
    EXPECT_FLOAT_EQ(Progress(), stopped) << "the one left inside does not capture";
    // Both moves are needed: the player already stands in the area, and only leaving it makes the
    // next move an entry.
    Out(recon[1]);
    Enter(recon[1]);
    m.H().RunFor(1);
    EXPECT_GT(Progress(), stopped) << "until it comes in again";
}

TEST_F(SecureArea, AContestedAreaHaltsTheClockInTheLastTenSeconds) {
    Begin(30);
    // The area is filled with about 4 s to spare before the 10 s mark, so it is already contested
    // when the clock gets there.
    ASSERT_TRUE(m.Play([&] { return m.Clock(0)->CurrentTime < 14; }, 30));
    Enter(recon[0]);
    Enter(delta[0], 2);
    // A contested area does not stop the clock above 10 s, so it still runs from 14 to below 10
    // here.
    ASSERT_TRUE(m.Play([&] { return m.Clock(0)->CurrentTime < 10; }, 6));
    const float held = m.Clock(0)->CurrentTime;
    // A running clock would lose 5 s here, while the check allows a drift of 0.2.
    m.H().RunFor(5);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_NEAR(m.Clock(i)->CurrentTime, held, 0.2f) << "the clock stands, " << i;
        EXPECT_FALSE(m.Clock(i)->isFinish) << i;
    }
    Out(delta[0]);
    m.H().RunFor(1);
    // One second has passed since the defender left; asking for a drop of only 0.5 leaves room for
    // the leave to reach the clock.
    EXPECT_LT(m.Clock(0)->CurrentTime, held - 0.5f) << "and runs again once it is not contested";
}

}  // namespace
