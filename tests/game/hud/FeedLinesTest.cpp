// The match screen's short-lived lines: each kind stays for its own time and then leaves the screen, the oldest
// line is handed out again when every line of its ring is up, and the local player's score events count up a
// running total (twice the amount in the round modes, which always boost) while the "Score" property grows by
// the amount as earned.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "HudMatch.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_EventHandler.h"
#include "game/hud/KillFeed.h"
#include "game/hud/vx_UIReferences.h"

namespace {

using game::GameMode;

constexpr int kRingSize = 4;  // lines of each ring in the map's interface

// The lines of one ring that are on the screen, by index.
std::string Showing(hudtest::HudMatch& m, const std::string& ring) {
    std::string shown;
    for (int i = 0; i < kRingSize; ++i) {
        if (m.Visible(0, ring + "/Line" + std::to_string(i))) {
            shown += std::to_string(i);
        }
    }
    return shown;
}

struct LineKind {
    const char* name;
    std::string ring;
    std::function<void(game::vx_UIReferences&, int)> add;  // adds line n
    std::string textOfFirst;                                 // a part of line 0 and what it reads
    std::string firstReads;
    double stays, goneBy;  // on screen until `stays` seconds, off by `goneBy`
};

class FeedLine : public ::testing::TestWithParam<LineKind> {};

TEST_P(FeedLine, StaysForItsTimeAndTheRingReusesItsOldestLine) {
    const LineKind& c = GetParam();
    hudtest::HudMatch m;
    ASSERT_TRUE(m.Players({"Alice"}, {})) << m.H().Trace();
    auto add = [&](int n) {
        engine::World::Scope scope(m.World(0));
        c.add(*m.UI(0), n);
    };
    // The player's own join notice goes first.
    ASSERT_TRUE(m.H().RunUntil([&] { return Showing(m, c.ring).empty(); }, 5));
    add(0);
    m.H().Step(1);
    const std::string first = Showing(m, c.ring);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(m.Text(0, c.ring + "/Line" + first + "/" + c.textOfFirst), c.firstReads);
    m.H().RunFor(c.stays - 0.1);
    EXPECT_EQ(Showing(m, c.ring), first) << "still up just before its time";
    m.H().RunFor(c.goneBy - c.stays + 0.2);
    EXPECT_EQ(Showing(m, c.ring), "") << "off the screen after its time";

    // One line more than the ring holds: the oldest on the screen is the one handed out again, and it starts
    // its time anew, so it outlives the lines taken after it the first time round.
    constexpr double kApart = 0.2;
    std::string oldest;
    for (int n = 0; n <= kRingSize; ++n) {
        add(n);
        m.H().RunFor(kApart);
        if (n == 0) {
            oldest = Showing(m, c.ring);
        }
    }
    EXPECT_EQ(Showing(m, c.ring), "0123");
    m.H().RunFor(c.goneBy - 1.5 * kApart);
    EXPECT_EQ(Showing(m, c.ring), oldest) << "only the reused line is left";
    m.H().RunFor(kApart);
    EXPECT_EQ(Showing(m, c.ring), "");
    EXPECT_EQ(m.Errors(), "");
}

game::KillFeed Kill(int n) {
    return {"Killer" + std::to_string(n), "Victim", "AK47", engine::Color::white, engine::Color::white};
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FeedLine,
    testing::Values(
        LineKind{"KillFeed", "MatchUI/KillFeed", [](game::vx_UIReferences& ui, int n) { ui.SetKillFeed(Kill(n)); },
                 "Killer", "Killer0", 3.0, 3.15},
        LineKind{"Chat", "MatchUI/ChatLines",
                 [](game::vx_UIReferences& ui, int n) { ui.SetChat("", "[ALL] line " + std::to_string(n)); }, "Text",
                 "[ALL] line 0", 10.0, 11.0},
        LineKind{"Subtitle", "MatchUI/Subtitles",
                 [](game::vx_UIReferences& ui, int n) { ui.SetSubtitle("Team Leader", "Go " + std::to_string(n)); },
                 "Text", "[Team Leader] Go 0", 3.0, 4.0},
        LineKind{"ScoreLine", "MatchUI/ScoreLines",
                 [](game::vx_UIReferences&, int) { game::vx_EventHandler::OnKillEvent("Headshot", 10, false, 0); },
                 "Text", "HEADSHOT", 3.0, 3.05}),
    [](const testing::TestParamInfo<LineKind>& info) { return std::string(info.param.name); });

struct Boost {
    const char* name;
    GameMode mode;
    int factor;  // what a score event counts on the screen and in the running score
};

class ScoreTotal : public ::testing::TestWithParam<Boost> {};

TEST_P(ScoreTotal, CountsUpTheEventsOfOneRunAndStartsFromZeroAfterItsFade) {
    const Boost& c = GetParam();
    const std::string total = "MatchUI/ScoreTotal/Text";
    hudtest::HudMatch m;
    game::MatchRoomSettings room;
    room.mode = c.mode;
    ASSERT_TRUE(m.Players({"Alice"}, room)) << m.H().Trace();
    auto score = [&](int amount) {
        engine::World::Scope scope(m.World(0));
        game::vx_EventHandler::OnKillEvent("Killed", amount, true, 1);
    };
    auto total3 = [](int value) {
        std::string digits = std::to_string(value);
        return "+" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
    };
    const int startingScore = m.UI(0)->ScoreCache;

    score(50);
    m.H().Step(2);
    const std::string midway = m.Text(0, total);
    EXPECT_NE(midway, total3(50 * c.factor)) << "the total counts up rather than jumping";
    score(50);  // a second event while counting carries on to the sum
    m.H().RunFor(1.5);
    EXPECT_EQ(m.Text(0, total), total3(100 * c.factor));
    EXPECT_EQ(m.UI(0)->ScoreCache, startingScore + 100 * c.factor);
    EXPECT_EQ(game::PlayerProperties::GetPlayerScore(*m.PlayerIn(0, 0)), 100) << "the property is never boosted";

    m.H().RunFor(3.5);  // the 2 s wait and the one-second fade
    score(50);
    m.H().RunFor(1.5);
    EXPECT_EQ(m.Text(0, total), total3(50 * c.factor)) << "a new run starts from zero";
    EXPECT_EQ(m.Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, ScoreTotal,
                         testing::Values(Boost{"TeamDeathMatchWithoutBooster", GameMode::TDM, 1},
                                         Boost{"RoundModeAlwaysBoosted", GameMode::HR, 2}),
                         [](const testing::TestParamInfo<Boost>& info) { return std::string(info.param.name); });

}  // namespace
