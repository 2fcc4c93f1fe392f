// The feed channel: kill-feed lines in the colours of the sides as each client sees them, chat with its team
// audience, the join, leave and new-master lines, and messages whose named sender is not the stamped one.
#include <gmock/gmock.h>

#include <cstdio>
#include <string>

#include "MatchFixture.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_FeedManager.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_EventHandler.h"
#include "game/hud/vx_UIReferences.h"

namespace {

using game::Team;

class Feed : public ::testing::Test {
protected:
    void SetUp() override {
        // Alice and Cleo play Delta, Bob and Dana Recon.
        ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo", "Dana"}, {})) << m.H().Trace();
        engine::World::Scope scope(m.World(0));
        data = game::vx_GameData::Instance();
        ASSERT_NE(data, nullptr);
    }
    // Sends from world i inside its scope.
    template <class F>
    void From(std::size_t i, F&& send) {
        engine::World::Scope scope(m.World(i));
        send(*m.Feed(i));
    }
    std::string Label(std::size_t i) { return game::PlayerProperties::NickNameAndRole(*m.PlayerIn(i, i)); }

    matchtest::MatchFixture m;
    const game::vx_GameData* data = nullptr;
};

TEST_F(Feed, KillLinesTakeTheSideColoursOfEachViewer) {
    EXPECT_EQ(m.Feed(0)->newKillFeed.Killer, "Dana") << "the last joiner announced itself";
    EXPECT_EQ(m.Feed(0)->newKillFeed.Killed, "Join In Match");

    // Alice (Delta) kills Bob (Recon): the killer's team name travels with the line.
    From(0, [&](game::vx_FeedManager& feed) { feed.SendKillFeed(Label(0), Label(1), "Knife", "Delta"); });
    m.H().RunFor(0.3);
    struct Seen {
        std::size_t viewer;
        engine::Color killer, killed;
    };
    const Seen seen[] = {
        {0, data->SelfColor, data->Team2Color},   // the killer itself
        {1, data->Team2Color, data->SelfColor},   // the victim
        {2, data->Team1Color, data->Team2Color},  // the killer's team-mate
        {3, data->Team2Color, data->Team1Color},  // the victim's team-mate
    };
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.viewer);
        const game::KillFeed& line = m.Feed(s.viewer)->newKillFeed;
        EXPECT_EQ(line.Killer, "Alice");
        EXPECT_EQ(line.Killed, "Bob");
        EXPECT_EQ(line.HowKill, "Knife");
        EXPECT_EQ(line.KillerColor, s.killer);
        EXPECT_EQ(line.KilledColor, s.killed);
    }

    // A line without a team is white on both names, and an empty killer shows "Client".
    From(3, [&](game::vx_FeedManager& feed) { feed.SendKillFeed("", "Dana", "Killed In Action", ""); });
    m.H().RunFor(0.3);
    EXPECT_EQ(m.Feed(0)->newKillFeed.Killer, "Client");
    EXPECT_EQ(m.Feed(0)->newKillFeed.KillerColor, engine::Color::white);
    EXPECT_EQ(m.Feed(0)->newKillFeed.KilledColor, engine::Color::white);
}

TEST_F(Feed, TheHubsKillFeedEventTravelsAsALine) {
    From(1, [&](game::vx_FeedManager&) { game::vx_EventHandler::KillEvent(Label(1), Label(2), "FragGrenade", "Recon"); });
    m.H().RunFor(0.3);
    EXPECT_EQ(m.Feed(2)->newKillFeed.Killer, "Bob");
    EXPECT_EQ(m.Feed(2)->newKillFeed.KilledColor, data->SelfColor);
    EXPECT_EQ(m.Feed(2)->newKillFeed.KillerColor, data->Team2Color);
}

TEST_F(Feed, TeamChatReachesOnlyTheSendersSide) {
    From(0, [&](game::vx_FeedManager& feed) {
        feed.ChangeChannel(1);
        feed.SetChat(std::string("hold the bridge"));
        feed.ChangeChannel(0);
        feed.SetChat(std::string("gg"));
    });
    m.H().RunFor(0.3);
    const std::string team = "[Team] <color=#" + data->Team1Color.ToHexRGB() + ">Alice:</color> hold the bridge";
    const std::string all = "<color=#" + data->Team2Color.ToHexRGB() + ">Alice:</color> gg";
    EXPECT_EQ(m.Feed(2)->TeamChatLine, team);
    EXPECT_EQ(m.Feed(2)->ChatLine, team + "\n[All] <color=#" + data->Team1Color.ToHexRGB() + ">Alice:</color> gg");
    EXPECT_EQ(m.Feed(2)->m_UnReadCount, 2) << "the chat window is closed";
    for (std::size_t enemy : {1u, 3u}) {
        EXPECT_EQ(m.Feed(enemy)->ChatLine, "[All] " + all) << enemy;
        EXPECT_EQ(m.Feed(enemy)->TeamChatLine, "") << enemy;
        EXPECT_EQ(m.Feed(enemy)->m_UnReadCount, 1) << enemy;
    }
    const std::string self = "<color=#" + data->SelfColor.ToHexRGB() + ">Alice:</color>";
    EXPECT_THAT(m.Feed(0)->ChatLine, testing::HasSubstr(self)) << "the sender's own name";

    // A chat message that names someone else than its stamped sender is dropped.
    From(3, [&](game::vx_FeedManager&) {
        game::vx_NetworkGame::Instance()->SendDataOverNetwork(
            game::PropertiesKeys::FeedEvent, {{"mt", relay::Value(std::int32_t{1})},
                                              {"sender", relay::Value(relay::PlayerRef{m.Relay(0).LocalActor()})},
                                              {"message", relay::Value("I am Alice")},
                                              {"msgtarget", relay::Value(std::int32_t{0})}});
    });
    m.H().RunFor(0.3);
    EXPECT_THAT(m.Feed(1)->ChatLine, testing::Not(testing::HasSubstr("I am Alice")));
}

TEST_F(Feed, LeavingAndANewMasterPostLocalLines) {
    m.Relay(0).LeaveRoom();  // Alice, the master
    m.H().RunFor(0.5);
    for (std::size_t i : {1u, 2u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.Feed(i)->newKillFeed.Killer, "Alice");
        EXPECT_EQ(m.Feed(i)->newKillFeed.Killed, "Left this Match");
        EXPECT_EQ(m.Feed(i)->newKillFeed.KillerColor, engine::Color::white);
    }
    const relay::Player& master = *m.Relay(1).FindPlayer(m.Relay(1).CurrentRoom()->masterActor);
    char expected[64];
    std::snprintf(expected, sizeof expected, "We have a new masterclient: #%02d '%s'", master.actorNumber,
                  master.nickname.c_str());
    for (std::size_t i : {1u, 2u, 3u}) {
        game::vx_UIReferences* ui = m.UI(i);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(m.LastChatLine(i), expected) << i;
    }
}

}  // namespace
