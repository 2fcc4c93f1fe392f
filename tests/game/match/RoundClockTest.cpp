// The round clock: its timer text, the guards on its zero transitions, the end of a match by time and the way
// back to the menu, a late joiner's clock, and the round cycle of a round mode with its side and score swap.
#include <gmock/gmock.h>

#include <functional>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/FinalNotifierUI.h"
#include "game/hud/vx_UIReferences.h"

namespace {

using game::FinishReason;
using game::GameMode;
using game::Team;

TEST(RoundClock, TimerTextRoundsTheRemainingTimeUp) {
    struct Case {
        float remaining;
        const char* shown;
    };
    for (auto [remaining, shown] : {Case{600, "10:00"}, {599.4f, "10:00"}, {599, "09:59"}, {59.0f, "00:59"},
                                    {5.2f, "00:06"}, {0.3f, "00:01"}}) {
        EXPECT_EQ(game::vx_RoundTime::TimerText(remaining), shown) << remaining;
    }
}

TEST(RoundClock, AMatchEndsByTimeEverywhereAndEveryoneIsBackInTheMenuAfterTheCountdown) {
    matchtest::MatchFixture m;
    game::MatchRoomSettings room;
    room.timeRoom = 20;
    ASSERT_TRUE(m.Players({"Alice", "Bob"}, room)) << m.H().Trace();
    const double start = m.H().Time();
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(0)->IsMatchFinish(); }, 30));
    EXPECT_GT(m.H().Time() - start, 18.0) << "the action phase of 20 s ran out";
    m.H().RunFor(0.2);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_TRUE(m.Clock(i)->IsMatchFinish()) << i;
        EXPECT_EQ(m.Clock(i)->CurrentTime, 0.f) << i;
    }
    EXPECT_EQ(m.UI(0)->FinalCountText->GetText(), "RETURNING TO MAIN MENU IN 60");
    m.H().RunFor(59.0);
    EXPECT_EQ(m.SceneOf(1), "Outpost");
    EXPECT_EQ(m.UI(1)->FinalCountText->GetText(), "RETURNING TO MAIN MENU IN 1");
    m.H().RunFor(3.0);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.SceneOf(i), "MainMenu") << i;
        EXPECT_FALSE(m.Relay(i).InRoom()) << i;
    }
    EXPECT_EQ(m.Errors(), "");
}

TEST(RoundClock, NoTransitionWithinSevenSecondsOfTheLoadOrAcrossAJumpOfTheReference) {
    matchtest::MatchFixture m;
    game::MatchRoomSettings room;
    room.timeRoom = 3;  // ends before Bob has had his map for 7 s
    ASSERT_TRUE(m.Players({"Alice", "Bob"}, room)) << m.H().Trace();
    float bobLoadedFor = 0;
    m.H().RunUntil(
        [&] {
            engine::World::Scope scope(m.World(1));
            bobLoadedFor = engine::Time::TimeSinceLevelLoad();
            return m.Clock(1)->IsMatchFinish();
        },
        20);
    EXPECT_GT(bobLoadedFor, 7.f);
    EXPECT_LT(bobLoadedFor, 7.2f);

    // A reference that moves the remaining time by more than 60 s at once changes nothing.
    matchtest::MatchFixture n;
    room.timeRoom = 600;
    ASSERT_TRUE(n.Players({"Alice", "Bob"}, room)) << n.H().Trace();
    n.H().RunFor(10.0);
    game::vx_RoundTime& clock = *n.Clock(1);
    const float reference = clock.m_Reference;
    clock.m_Reference = reference - 700;
    n.H().RunFor(1.0);
    EXPECT_FALSE(clock.isFinish);
    clock.m_Reference = reference;
    n.H().RunFor(1.0);
    EXPECT_FALSE(clock.isFinish);
    EXPECT_NEAR(clock.CurrentTime, n.Clock(0)->CurrentTime, 0.1f);
}

TEST(RoundClock, ALateJoinerRunsTheSameClock) {
    matchtest::MatchFixture m;
    ASSERT_TRUE(m.Players({"Alice", "Bob"}, {})) << m.H().Trace();
    m.H().RunFor(30.0);
    m.AddPlayer("Cleo");
    ASSERT_TRUE(m.Join(m.World(2))) << m.H().Trace();
    m.H().RunFor(1.0);
    game::vx_RoundTime& late = *m.Clock(2);
    EXPECT_TRUE(late.Initialized);
    EXPECT_EQ(late.CurrentState, 2);
    EXPECT_NEAR(late.CurrentTime, m.Clock(0)->CurrentTime, 0.1f);
    EXPECT_LT(late.CurrentTime, 570.f);
    EXPECT_EQ(m.Manager(2)->LocalPlayerTeam, Team::Delta);
}

// A round-mode match between Alice and Bob, sampled every frame.
class RoundCycle : public ::testing::Test {
protected:
    void SetUp() override {
        game::MatchRoomSettings room;
        room.mode = GameMode::HR;
        room.timeRoom = 20;
        room.maxScore = 2;
        ASSERT_TRUE(m.Players({"Alice", "Bob"}, room)) << m.H().Trace();
    }
    // Runs until `done`, recording each client's round states and round banners as they change.
    void RunUntil(const std::function<bool()>& done, double seconds) {
        m.H().RunUntil(
            [&] {
                for (std::size_t i = 0; i < 2; ++i) {
                    Record(states[i], std::to_string(m.Clock(i)->CurrentState));
                    const game::FinalNotifierUI& notice = *m.UI(i)->FinalNoticeUI;
                    if (notice.RoundRoot->ActiveSelf()) {
                        Record(banners[i], notice.m_RoundText->GetText() + " " + notice.m_SideText->GetText());
                    }
                }
                return done();
            },
            seconds);
    }
    static void Record(std::vector<std::string>& list, const std::string& value) {
        if (list.empty() || list.back() != value) {
            list.push_back(value);
        }
    }
    std::int32_t Score(Team team) { return game::PlayerProperties::GetRoomScore(*m.Relay(0).CurrentRoom(), team); }

    matchtest::MatchFixture m;
    std::vector<std::string> states[2];
    std::vector<std::string> banners[2];
};

TEST_F(RoundCycle, RoundsEndByEliminationAndByTimeAndTheSidesSwapBetweenThem) {
    ASSERT_EQ(m.Manager(0)->LocalPlayerTeam, Team::Delta);
    // Round 1: Bob, the one attacker, dies in the action phase.
    RunUntil([&] { return m.Clock(0)->CurrentState == 2; }, 60);
    ASSERT_EQ(m.Clock(1)->CurrentState, 2);
    m.H().RunFor(2.0);
    {
        engine::World::Scope scope(m.World(1));
        game::vx_EventHandler::PlayerLocalDeathEvent();
    }
    RunUntil([&] { return m.Clock(0)->isFinish; }, 2);
    EXPECT_TRUE(m.Clock(1)->isFinish) << "both decided the round from the death message";
    EXPECT_EQ(m.UI(0)->FinalNoticeUI->m_Text->GetText(), "ROUND WIN");
    EXPECT_EQ(m.UI(1)->FinalNoticeUI->m_Text->GetText(), "ROUND LOSS");
    EXPECT_EQ(m.UI(1)->FinalNoticeUI->m_ReasonText->GetText(),
              game::vx_GameTexts::GetReasonText(FinishReason::Eliminate));

    // Between rounds the sides and the scores swap: Alice now attacks with the round she won.
    RunUntil([&] { return !m.Clock(0)->isFinish; }, 12);
    EXPECT_EQ(m.Manager(0)->LocalPlayerTeam, Team::Recon);
    EXPECT_EQ(m.Manager(1)->LocalPlayerTeam, Team::Delta);
    EXPECT_EQ(Score(Team::Delta), 0);
    EXPECT_EQ(Score(Team::Recon), 1);

    // Round 2 runs out of time: the defenders (Bob) win it, which levels the scores; round 3 the same (Alice
    // defends again) reaches the maximum and ends the match after the result, with no swap.
    RunUntil([&] { return m.Clock(0)->IsMatchFinish(); }, 200);
    ASSERT_TRUE(m.Clock(0)->IsMatchFinish());
    EXPECT_TRUE(m.Clock(1)->IsMatchFinish());
    EXPECT_EQ(Score(Team::Delta), 2);
    EXPECT_EQ(Score(Team::Recon), 1);
    EXPECT_EQ(m.Manager(0)->LocalPlayerTeam, Team::Delta);
    EXPECT_EQ(m.Rules(0)->GetWinnerName(), Team::Delta);

    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(states[i], testing::ElementsAre("0", "1", "2", "0", "1", "2", "0", "1", "2", "0"))
            << "each phase once per round";
    }
    EXPECT_THAT(banners[0], testing::ElementsAre("ROUND 2 ATTACK", "ROUND 3 DEFEND"));
    EXPECT_THAT(banners[1], testing::ElementsAre("ROUND 2 DEFEND", "ROUND 3 ATTACK"));
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
