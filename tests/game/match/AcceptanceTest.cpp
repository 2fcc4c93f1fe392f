// Four clients in one room on the first map: their players spawn and every client sees them, a team death match
// is played to its end by score with kills posted through the match's kill path, then a round-mode match through
// its rounds; after each match's final countdown all four are back in the menu.
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"

namespace {

using game::GameMode;
using game::Team;

class Acceptance : public ::testing::Test {
protected:
    std::set<std::int32_t> Everyone() {
        std::set<std::int32_t> actors;
        for (std::size_t i = 0; i < m.Count(); ++i) {
            actors.insert(m.Relay(i).LocalActor());
        }
        return actors;
    }
    bool AllIn(const std::string& scene) {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            if (m.SceneOf(i) != scene || m.Relay(i).InRoom()) {
                return false;
            }
        }
        return true;
    }
    std::int32_t Score(Team team) { return game::PlayerProperties::GetRoomScore(*m.Relay(0).CurrentRoom(), team); }

    matchtest::MatchFixture m{3};
};

TEST_F(Acceptance, FourPlayersPlayATeamDeathMatchAndARoundModeMatchAndReturnToTheMenu) {
    const std::vector<std::string> names = {"Alice", "Bob", "Cleo", "Dana"};
    game::MatchRoomSettings tdm;
    tdm.maxScore = 10;
    ASSERT_TRUE(m.Players(names, tdm)) << m.H().Trace();
    const Team teams[] = {Team::Delta, Team::Recon, Team::Delta, Team::Recon};
    for (std::size_t i = 0; i < m.Count(); ++i) {
        ASSERT_EQ(m.Manager(i)->LocalPlayerTeam, teams[i]) << i;
        engine::World::Scope scope(m.World(i));
        m.Manager(i)->SpawnPlayer(false);
    }
    m.H().RunFor(2.0);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.PlayerOwners(i), Everyone()) << "every player is seen by " << i;
    }

    // Kills from every client's own kill path until Delta reaches the maximum.
    const std::size_t killers[] = {0, 1, 2, 3, 0, 2, 1, 0, 2, 0, 2, 0, 2};  // ten by Delta, three by Recon
    for (std::size_t killer : killers) {
        m.PostKill(killer, (killer + 1) % 4, "Knife");
        m.H().RunFor(0.5);
    }
    EXPECT_EQ(Score(Team::Delta), 10);
    EXPECT_EQ(Score(Team::Recon), 3);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_TRUE(m.Clock(i)->IsMatchFinish()) << i;
        EXPECT_EQ(m.Rules(i)->GetWinnerName(), Team::Delta) << i;
    }
    EXPECT_EQ(game::PlayerProperties::GetKills(*m.PlayerIn(1, 0)), 5);
    EXPECT_TRUE(m.H().RunUntil([&] { return AllIn("MainMenu"); }, 65)) << "back in the menu after the countdown";

    // The same four meet again for hostage rescue: three rounds of which the last reaches the maximum.
    game::MatchRoomSettings rounds;
    rounds.mode = GameMode::HR;
    rounds.timeRoom = 20;
    rounds.maxScore = 2;
    ASSERT_TRUE(m.Host(m.World(0), rounds, "Room 2")) << m.H().Trace();
    m.H().RunFor(1.0);
    for (std::size_t i = 1; i < m.Count(); ++i) {
        ASSERT_TRUE(m.Join(m.World(i), "Room 2")) << m.H().Trace();
        m.H().RunFor(1.0);
    }
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(0)->CurrentState == 2; }, 60));
    m.H().RunFor(1.0);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_EQ(m.Clock(i)->CurrentState, 2) << i;
        EXPECT_EQ(m.PlayerOwners(i), Everyone()) << "the action phase spawned every soldier, seen by " << i;
    }
    // Round 1: both attackers die.
    for (std::size_t i = 0; i < m.Count(); ++i) {
        if (m.Manager(i)->LocalPlayerTeam == Team::Recon) {
            engine::World::Scope scope(m.World(i));
            game::vx_EventHandler::PlayerLocalDeathEvent();
        }
    }
    m.H().RunFor(0.5);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_TRUE(m.Clock(i)->isFinish) << "round 1 is over for " << i;
    }
    // Rounds 2 and 3 run out of time; the defenders win each, and the third win reaches the maximum.
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(0)->IsMatchFinish(); }, 200)) << m.Errors();
    m.H().RunFor(0.5);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_TRUE(m.Clock(i)->IsMatchFinish()) << i;
    }
    EXPECT_EQ(Score(Team::Delta), 2);
    EXPECT_EQ(Score(Team::Recon), 1);
    EXPECT_TRUE(m.H().RunUntil([&] { return AllIn("MainMenu"); }, 65)) << "back in the menu after the countdown";
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
