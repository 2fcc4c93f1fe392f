// The alive counters and the fallen-player notice of an elimination mode, with four players: each side's icons
// follow the round's deaths on every client, the attackers (drones in the preparation, soldiers only from the
// action phase) count as alive before their soldiers come in, the notice gives both sides' alive numbers with
// each death and only then, and the next round draws every icon alive again.
#include <gmock/gmock.h>

#include <array>
#include <string>

#include "HudMatch.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerProperties.h"
#include "game/core/Team.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_UIReferences.h"

namespace {

using game::Team;

const std::string kAlive = "MatchUI/Hud/Alive";
const std::string kNotice = "MatchUI/Hud/AliveNotice";

// How one icon is drawn: hidden, shown in the dead colour, or shown in its team's colour.
enum class Icon { Hidden, Dead, Alive };

void PrintTo(Icon icon, std::ostream* out) {
    *out << (icon == Icon::Hidden ? "hidden" : icon == Icon::Dead ? "dead" : "alive");
}

class AliveCounters : public ::testing::Test {
protected:
    void SetUp() override {
        game::MatchRoomSettings room;
        room.mode = game::GameMode::SND;
        room.timeRoom = 60;
        room.maxScore = 3;
        ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo", "Dan"}, room)) << m.H().Trace();
        ASSERT_EQ(m.Manager(kAlice)->LocalPlayerTeam, Team::Delta);
        ASSERT_EQ(m.Manager(kBob)->LocalPlayerTeam, Team::Recon);
        ASSERT_EQ(m.Manager(kCleo)->LocalPlayerTeam, Team::Delta);
        ASSERT_EQ(m.Manager(kDan)->LocalPlayerTeam, Team::Recon);
    }

    // Every client presses through its spawn menu when it opens on its first step.
    bool RunUntilState(int state, double seconds) {
        return m.H().RunUntil(
            [&] {
                m.SpawnThroughOpenMenus();
                return m.Clock(kAlice)->CurrentState == state;
            },
            seconds);
    }

    std::array<Icon, 5> Icons(std::size_t client, Team team) {
        game::vx_UIReferences* ui = m.UI(client);
        engine::World::Scope scope(m.World(client));
        const auto& images = team == Team::Delta ? ui->DeltaAlive : ui->ReconAlive;
        const engine::Color alive = game::PlayerProperties::GetTeamColor(team, 0);
        std::array<Icon, 5> drawn{};
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const std::string path = kAlive + (team == Team::Delta ? "/Delta" : "/Recon") + std::to_string(i + 1);
            const engine::Color color = images.at(i)->GetColor();
            if (!m.Visible(client, path)) {
                drawn[i] = Icon::Hidden;
                continue;
            }
            EXPECT_TRUE(color == alive || color == ui->Dead) << path << " in neither colour";
            drawn[i] = color == alive ? Icon::Alive : Icon::Dead;
        }
        return drawn;
    }
    // On every client: Delta's and Recon's icons, and the notice's two numbers ("" while none was shown).
    void ExpectEverywhere(std::array<Icon, 5> delta, std::array<Icon, 5> recon, const std::string& deltaNotice,
                          const std::string& reconNotice) {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            SCOPED_TRACE("client " + std::to_string(i));
            EXPECT_TRUE(m.Visible(i, kAlive));
            EXPECT_EQ(Icons(i, Team::Delta), delta);
            EXPECT_EQ(Icons(i, Team::Recon), recon);
            EXPECT_EQ(m.Text(i, kNotice + "/DeltaAlive"), deltaNotice);
            EXPECT_EQ(m.Text(i, kNotice + "/ReconAlive"), reconNotice);
        }
    }

    static constexpr std::size_t kAlice = 0, kBob = 1, kCleo = 2, kDan = 3;
    static constexpr Icon H = Icon::Hidden, D = Icon::Dead, A = Icon::Alive;
    hudtest::HudMatch m;
};

TEST_F(AliveCounters, FollowTheRoundsDeathsWithANoticePerDeathAndComeBackNextRound) {
    // The players who joined during the selection are counted from the preparation on. The defenders' soldiers
    // come in at the preparation, the attackers' only at the action phase: all are alive.
    ASSERT_TRUE(RunUntilState(1, 30));
    m.H().RunFor(1.0);
    EXPECT_EQ(m.Manager(kBob)->OurPlayer.Get(), nullptr) << "an attacker has no soldier in the preparation";
    ExpectEverywhere({A, A, H, H, H}, {A, A, H, H, H}, "", "");
    ASSERT_TRUE(RunUntilState(2, 40));
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Manager(kBob)->OurPlayer && m.Manager(kDan)->OurPlayer; }, 5));
    m.H().RunFor(1.0);
    SCOPED_TRACE("a spawn is no death");
    ExpectEverywhere({A, A, H, H, H}, {A, A, H, H, H}, "", "");

    // One death on each side, each with its notice.
    ASSERT_TRUE(m.Shoot(kAlice, kDan, "AK47"));
    m.H().RunFor(1.0);
    ExpectEverywhere({A, A, H, H, H}, {A, D, H, H, H}, "2", "1");
    ASSERT_TRUE(m.Shoot(kBob, kCleo, "AK47"));
    m.H().RunFor(1.0);
    ExpectEverywhere({A, D, H, H, H}, {A, D, H, H, H}, "1", "1");

    // The last attacker falls: the round goes to the defenders, and the next round starts with everyone alive.
    ASSERT_TRUE(m.Shoot(kAlice, kBob, "AK47"));
    m.H().RunFor(1.0);
    ExpectEverywhere({A, D, H, H, H}, {D, D, H, H, H}, "1", "0");
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(kAlice)->isFinish; }, 5)) << "an eliminated side loses the round";
    ASSERT_TRUE(m.H().RunUntil([&] { return !m.Clock(kAlice)->isFinish && m.Clock(kAlice)->CurrentState == 0; }, 20));
    m.H().RunFor(0.5);
    ExpectEverywhere({A, A, H, H, H}, {A, A, H, H, H}, "1", "0");
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
