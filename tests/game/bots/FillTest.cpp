// The bot manager's places: the first fill by the room's size and the players already on each team, a bot of a
// team deleted for each player who joins it, and nothing refilled when a player leaves.
#include <gtest/gtest.h>

#include "BotMatch.h"
#include "game/bots/vx_AIMananger.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/PlayerProperties.h"
#include "game/hud/vx_UIReferences.h"

namespace {

using bottest::BotMatch;
using game::Team;

TEST(BotFill, TheFirstFillTakesTheFreePlacesOfEachTeam) {
    struct Case {
        const char* name;
        std::int32_t maxPlayers;
        int players;  // the master first; the others join before its fill
        bool withBots;
        int delta, recon;
    };
    for (const Case c : {Case{"ten places, the master alone on Delta", 10, 1, true, 4, 5},
                         Case{"ten places, a player on each team", 10, 2, true, 4, 4},
                         Case{"six places, the master alone", 6, 1, true, 2, 3},
                         Case{"two places, the master alone", 2, 1, true, 0, 1},
                         Case{"one place: no places at all", 1, 1, true, 0, 0}, Case{"bots off", 10, 2, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        BotMatch m;
        game::MatchRoomSettings room = BotMatch::Room(game::GameMode::TDM, c.maxPlayers);
        room.withBots = c.withBots;
        ASSERT_TRUE(m.Host(m.AddPlayer("Alice"), room)) << m.H().Trace();
        for (int p = 1; p < c.players; ++p) {
            ASSERT_TRUE(m.Join(m.AddPlayer("Bob")));
        }
        m.H().RunFor(1.5);
        EXPECT_EQ(m.RecordsOf(0, Team::Delta), c.delta);
        EXPECT_EQ(m.RecordsOf(0, Team::Recon), c.recon);
        EXPECT_EQ(m.Bots(0)->Team1PlayersSlots.size(),
                  static_cast<std::size_t>(c.maxPlayers < 2 ? 0 : c.maxPlayers / 2));
        EXPECT_TRUE(m.RecordsAgree()) << "every client holds the master's records";
        for (std::size_t i = 1; i < m.Count(); ++i) {
            EXPECT_TRUE(m.Bots(i)->AllBots.empty()) << "only the master makes bots";
        }
        for (std::size_t i = 0; i < m.Count(); ++i) {
            // Every client's bots, the master's own and the copies, carry their record's name and team.
            for (game::vx_AIShooterAgent* bot : m.Agents(i)) {
                const game::BotRoster::BotsStats* record = m.Bots(i)->GetStats(bot->GetGameObject().Name());
                ASSERT_NE(record, nullptr) << "client " << i << " " << bot->GetGameObject().Name();
                EXPECT_EQ(bot->AITeam, record->Team);
            }
        }
        EXPECT_EQ(m.Errors(), "");
    }
}

TEST(BotFill, AJoinerAndASideChangeEachTakeABotsPlaceAndADepartureGivesNoneBack) {
    BotMatch m;
    ASSERT_TRUE(m.Players({"Alice"}, BotMatch::Room())) << m.H().Trace();
    ASSERT_EQ(m.RecordsOf(0, Team::Delta), 4);
    ASSERT_EQ(m.RecordsOf(0, Team::Recon), 5);
    const std::string firstRecon = m.Bots(0)->BotsStatistics[4].Name;

    // Bob joins and is put on Recon: the first Recon bot in the list goes, on every client.
    ASSERT_TRUE(m.Join(m.AddPlayer("Bob")));
    m.H().RunFor(1);
    ASSERT_EQ(game::PlayerProperties::GetPlayerTeam(*m.PlayerIn(0, 1)), Team::Recon);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(m.RecordsOf(i, Team::Recon), 4) << "client " << i;
        EXPECT_EQ(m.RecordsOf(i, Team::Delta), 4) << "client " << i;
        EXPECT_EQ(m.Bots(i)->GetStats(firstRecon), nullptr) << "client " << i;
        EXPECT_EQ(m.Agent(i, firstRecon), nullptr) << "its object went, client " << i;
    }
    EXPECT_TRUE(m.RecordsAgree());

    // Bob changes to Delta: a Delta bot makes room; the place Bob left on Recon stays empty.
    {
        engine::World::Scope scope(m.World(1));
        m.UI(1)->ChangeTeam();
    }
    m.H().RunFor(1);
    ASSERT_EQ(game::PlayerProperties::GetPlayerTeam(*m.PlayerIn(0, 1)), Team::Delta);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(m.RecordsOf(i, Team::Delta), 3) << "client " << i;
        EXPECT_EQ(m.RecordsOf(i, Team::Recon), 4) << "client " << i;
    }

    // Bob leaves: nobody takes his place.
    m.Relay(1).LeaveRoom();
    m.H().RunFor(8);
    EXPECT_EQ(m.RecordsOf(0, Team::Delta), 3);
    EXPECT_EQ(m.RecordsOf(0, Team::Recon), 4);
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
