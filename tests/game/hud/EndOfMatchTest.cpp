// The end of a match as its players see it: the result notice for five seconds, the best players of the winning
// side after a fade, the final scoreboard after another (a draw goes from the notice straight to the scoreboard);
// and the rewards it credits: the match's score as credits, plus half of it, 500 more on a level-up, all of that
// doubled by the booster, with the win or loss on the record.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <map>
#include <string>

#include "HudMatch.h"
#include "game/core/PlayerProperties.h"
#include "game/core/Team.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_UIReferences.h"
#include "game/lobby/DBManager.h"

namespace {

using game::GameMode;
using game::Team;

const std::string kNotice = "MatchUI/FinalNotice/Result";
const std::string kBestPlayers = "MatchUI/FinalWindows/BestPlayers";
const std::string kScoreboard = "MatchUI/FinalWindows/FinalScoreboard";

struct Ending {
    const char* name;
    int deltaKills;  // TDM to 2: 2 ends it for Delta; 0 lets the time run out on a draw
    std::string aliceNotice, bobNotice, aliceTitle;
    bool bestPlayers;
};

class EndSequence : public ::testing::TestWithParam<Ending> {};

TEST_P(EndSequence, ShowsTheNoticeTheBestPlayersAndTheScoreboardInTurn) {
    const Ending& c = GetParam();
    hudtest::HudMatch m;
    game::MatchRoomSettings room;
    room.maxScore = 2;
    room.timeRoom = 10;
    ASSERT_TRUE(m.Players({"Alice", "Bob"}, room)) << m.H().Trace();  // Delta, Recon
    {
        engine::World::Scope scope(m.World(0));
        for (int i = 0; i < c.deltaKills; ++i) {
            m.Rules(0)->IncreaseScore(Team::Delta, false);
        }
    }
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(0)->IsMatchFinish(); }, 30));
    // When each screen first came up and when the notice went, in seconds from the end.
    std::map<std::string, double> at;
    double now = 0;
    m.H().RunUntil(
        [&] {
            for (const auto& path : {kNotice, kBestPlayers, kScoreboard}) {
                if (m.Visible(0, path) && !at.count(path)) {
                    at[path] = now;
                }
            }
            if (at.count(kNotice) && !m.Visible(0, kNotice) && !at.count("noticeGone")) {
                at["noticeGone"] = now;
            }
            now += 1.0 / 60;
            return at.count(kScoreboard) > 0;
        },
        20);
    ASSERT_TRUE(at.count(kNotice) && at.count(kScoreboard)) << m.Errors();
    EXPECT_NEAR(at[kNotice], 0, 0.1);
    EXPECT_EQ(m.Text(0, kNotice + "/Text"), c.aliceNotice);
    EXPECT_EQ(m.Text(1, kNotice + "/Text"), c.bobNotice);
    EXPECT_NEAR(at["noticeGone"], 6, 0.1) << "five seconds up, then a one-second fade";
    if (c.bestPlayers) {
        ASSERT_TRUE(at.count(kBestPlayers));
        EXPECT_NEAR(at[kBestPlayers], 6, 0.1);
        EXPECT_NEAR(at[kScoreboard], 14, 0.1) << "seven seconds of best players and a fade";
        EXPECT_EQ(m.Text(0, kBestPlayers + "/Player0"), "Alice");
        EXPECT_FALSE(m.Visible(0, kBestPlayers + "/Player1")) << "only the winning side's players";
    } else {
        EXPECT_FALSE(at.count(kBestPlayers)) << "a draw has no best players";
        EXPECT_NEAR(at[kScoreboard], 6, 0.1);
    }
    EXPECT_FALSE(m.Visible(0, kBestPlayers)) << "one final window at a time";
    EXPECT_EQ(m.Text(0, kScoreboard + "/VictoryState"), c.aliceTitle);
    EXPECT_EQ(m.Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(TeamDeathMatch, EndSequence,
                         testing::Values(Ending{"DeltaWins", 2, "ROUND WIN", "ROUND LOSS", "HARD FOUGHT VICTORY", true},
                                         // The result line of a draw is the losing side's.
                                         Ending{"Draw", 0, "ROUND DRAW", "ROUND DRAW", "HEARTBREAKING DEFEAT", false}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

struct Reward {
    const char* name;
    GameMode mode;  // the round modes count as boosted
    int earned;     // the match's score events
    bool won;
    int coins;      // the reward beyond the score's own credits
    bool levelUp;
};

class Rewards : public ::testing::TestWithParam<Reward> {};

TEST_P(Rewards, CreditTheScoreAndItsBonusOnceAndRecordTheResult) {
    const Reward& c = GetParam();
    hudtest::HudMatch m;
    game::MatchRoomSettings room;
    room.mode = c.mode;
    ASSERT_TRUE(m.Players({"Alice"}, room)) << m.H().Trace();  // Delta
    auto in = [&](auto f) {
        engine::World::Scope scope(m.World(0));
        return f();
    };
    auto funds = [&] { return in([] { return game::DBManager::GetInstance()->GetFunds("coins"); }); };
    auto wins = [&] { return in([] { return game::DBManager::Win(); }); };
    auto losses = [&] { return in([] { return game::DBManager::Lose(); }); };
    const std::int32_t fundsBefore = funds(), winsBefore = wins(), lossesBefore = losses();
    in([&] { return game::vx_EventHandler::OnKillEvent("Killed", c.earned, true, 1), 0; });
    m.H().RunFor(0.5);
    ASSERT_EQ(game::PlayerProperties::GetPlayerScore(*m.PlayerIn(0, 0)), c.earned);

    in([&] { return m.UI(0)->SetFinalUI(c.won ? Team::Delta : Team::Recon), 0; });
    m.H().RunFor(0.5);
    game::vx_UIReferences& ui = *m.UI(0);
    EXPECT_EQ(ui.score, c.earned);
    EXPECT_EQ(ui.coins, c.coins);
    EXPECT_EQ(funds() - fundsBefore, c.earned + c.coins);
    EXPECT_EQ(m.Text(0, kScoreboard + "/XPEarned"), "+" + std::to_string(c.earned));
    EXPECT_EQ(m.Text(0, kScoreboard + "/CreditScore"), "+" + std::to_string(c.coins));
    EXPECT_EQ(m.Text(0, kScoreboard + "/CreditEarned"), fmt::format("+{:04}", c.coins));
    EXPECT_EQ(ui.isReachedNewLevel, c.levelUp);
    EXPECT_EQ(m.UI(0)->m_LevelUp->ActiveSelf(), c.levelUp);
    EXPECT_EQ(m.UI(0)->m_BoosterUI->ActiveSelf(), c.mode != GameMode::TDM);
    EXPECT_EQ(wins() - winsBefore, c.won ? 1 : 0);
    EXPECT_EQ(losses() - lossesBefore, c.won ? 0 : 1);
    EXPECT_EQ(m.Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Credits, Rewards,
    testing::Values(Reward{"Half", GameMode::TDM, 1000, true, 500, false},
                    Reward{"HalfRoundedDown", GameMode::TDM, 1001, false, 500, false},
                    Reward{"LevelUp", GameMode::TDM, 2500, true, 1250 + 500, true},
                    Reward{"Boosted", GameMode::HR, 1000, true, 500 * 2, false},
                    // The running score counts double and reaches the next level at 2500.
                    Reward{"BoostedLevelUp", GameMode::HR, 1300, false, (650 + 500) * 2, true}),
    [](const testing::TestParamInfo<Reward>& info) { return std::string(info.param.name); });

}  // namespace
