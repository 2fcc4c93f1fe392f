// The team operator screen of a round mode, reached by presses: each confirmation shows the side's cards with the
// ready marks and the ready count; when the selection time runs out the screen turns to the round start and the
// soldiers spawn; the next round opens the spawn menu and the screen again, from a clean slate.
#include <gmock/gmock.h>

#include "HudMatch.h"
#include "game/core/Team.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoundTime.h"

namespace {

using hudtest::kMenu;
using hudtest::kWindow3;

const std::string kBottomInteract = kMenu + "/OperatorScreen/BottomInteract";
const std::string kRoundStart = kMenu + "/OperatorScreen/RoundStart";

std::string Card(int i, const std::string& part = "") {
    return kWindow3 + "/Card" + std::to_string(i) + (part.empty() ? "" : "/" + part);
}

class OperatorScreen : public ::testing::Test {
protected:
    void SetUp() override {
        game::MatchRoomSettings room;
        room.mode = game::GameMode::HR;
        room.timeRoom = 20;
        room.maxScore = 3;
        ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo"}, room)) << m.H().Trace();  // Delta, Recon, Delta
        ASSERT_EQ(m.Manager(kBob)->LocalPlayerTeam, game::Team::Recon);
    }
    bool MenusOpen() { return m.Visible(kAlice, kMenu) && m.Visible(kBob, kMenu) && m.Visible(kCleo, kMenu); }
    // The spawn menu walked to its confirmation; the defenders' location is locked, so its press does nothing.
    void Confirm(std::size_t client) { m.SpawnThroughMenu(client, 0, 0); }

    static constexpr std::size_t kAlice = 0, kBob = 1, kCleo = 2;
    hudtest::HudMatch m;
};

TEST_F(OperatorScreen, ConfirmationsFillTheSidesCardsAndReadyCountUntilTheRoundStarts) {
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(kAlice)->CurrentState == 0 && MenusOpen(); }, 10));
    ASSERT_GT(m.Clock(kAlice)->CurrentTime, 5.f) << "time left to press through the menu";

    Confirm(kAlice);
    m.H().RunFor(0.5);
    EXPECT_TRUE(m.Visible(kAlice, kMenu)) << "the menu stays up on the operator screen";
    EXPECT_TRUE(m.Visible(kAlice, kWindow3));
    EXPECT_EQ(m.Text(kAlice, kWindow3 + "/Team"), "BLUE TEAM");
    EXPECT_EQ(m.Text(kAlice, kWindow3 + "/ReadyCount"), "1/2");
    EXPECT_TRUE(m.Visible(kAlice, kBottomInteract));
    EXPECT_FALSE(m.Visible(kAlice, kRoundStart));
    EXPECT_EQ(m.Text(kAlice, Card(0, "Player")), "Alice");
    EXPECT_EQ(m.Text(kAlice, Card(0, "Agent")), "Recruit");
    EXPECT_TRUE(m.Visible(kAlice, Card(0, "Loadout/Ready")));
    EXPECT_EQ(m.Text(kAlice, Card(1, "Player")), "Cleo");
    EXPECT_FALSE(m.Visible(kAlice, Card(1, "Loadout/Ready"))) << "Cleo has not confirmed";
    EXPECT_FALSE(m.Visible(kAlice, Card(2))) << "one card per player of the side";
    EXPECT_EQ(m.Manager(kAlice)->OurPlayer.Get(), nullptr) << "no soldier before the selection ends";

    Confirm(kCleo);
    Confirm(kBob);
    m.H().RunFor(0.5);
    EXPECT_EQ(m.Text(kAlice, kWindow3 + "/ReadyCount"), "2/2") << "a team-mate's confirmation refreshes the screen";
    EXPECT_TRUE(m.Visible(kAlice, Card(1, "Loadout/Ready")));
    EXPECT_EQ(m.Text(kCleo, kWindow3 + "/ReadyCount"), "2/2");
    EXPECT_EQ(m.Text(kBob, kWindow3 + "/Team"), "RED TEAM");
    EXPECT_EQ(m.Text(kBob, kWindow3 + "/ReadyCount"), "1/1") << "the other side's players are not on it";
    EXPECT_EQ(m.Text(kBob, Card(0, "Player")), "Bob");
    EXPECT_FALSE(m.Visible(kBob, Card(1)));

    // The selection time runs out: the screen shows the round start, then the soldiers come in.
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(kAlice)->CurrentState != 0; }, 20));
    EXPECT_TRUE(m.Visible(kAlice, kRoundStart));
    EXPECT_FALSE(m.Visible(kAlice, kBottomInteract));
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(kAlice)->CurrentState == 2; }, 40));
    m.H().RunFor(1.0);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_NE(m.Manager(i)->OurPlayer.Get(), nullptr) << i;
        EXPECT_FALSE(m.Visible(i, kMenu)) << i;
    }

    // The next round: the menu and the screen again, with nobody ready yet.
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(kAlice)->isFinish; }, 30));
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(kAlice)->CurrentState == 0 && MenusOpen(); }, 20));
    EXPECT_FALSE(m.Visible(kAlice, kWindow3));
    EXPECT_FALSE(m.Visible(kAlice, kRoundStart));
    Confirm(kBob);
    m.H().RunFor(0.5);
    EXPECT_TRUE(m.Visible(kBob, kWindow3));
    const std::string side = m.Manager(kBob)->LocalPlayerTeam == game::Team::Delta ? "BLUE TEAM" : "RED TEAM";
    EXPECT_EQ(m.Text(kBob, kWindow3 + "/Team"), side);
    EXPECT_THAT(m.Text(kBob, kWindow3 + "/ReadyCount"), testing::StartsWith("1/"));
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
