// The bots pass to the next master with their statistics when the master leaves, none twice; a copy that missed
// its name asks the master for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "BotMatch.h"
#include "engine/core/GameObject.h"
#include "engine/net/MessageInfo.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/bots/vx_AIMananger.h"
#include "game/bots/vx_AIShooterAgent.h"

namespace {

using bottest::BotMatch;
using game::BotRoster;
using game::Team;

void Kill(BotMatch& m, const std::string& killer, const std::string& victim) {
    const std::size_t master = m.Master();
    game::vx_AIShooterAgent* shooter = m.Agent(master, killer);
    game::vx_AIShooterAgent* target = m.Agent(master, victim);
    ASSERT_TRUE(shooter && target) << killer << " " << victim;
    engine::World::Scope scope(m.World(master));
    target->DoDamage(500, "AK47", shooter->GetTransform().Position(), shooter->View()->ViewId(), true, shooter->AITeam);
}

// Every record of world i has exactly one live bot of its name there, with the record's view id and team, unless
// the bot is dead and waits on the master to come back.
void ExpectEachBotOnce(BotMatch& m, std::size_t client) {
    SCOPED_TRACE("client " + std::to_string(client));
    const auto& waiting = m.Bots(m.Master())->SpawningBots;
    auto queued = [&](const std::string& name) {
        return std::any_of(waiting.begin(), waiting.end(), [&](const auto& pending) { return pending.Name == name; });
    };
    const auto& records = m.Bots(client)->BotsStatistics;
    std::size_t live = 0;
    for (const BotRoster::BotsStats& record : records) {
        game::vx_AIShooterAgent* bot = m.Agent(client, record.Name);
        if (!bot || bot->death) {
            EXPECT_TRUE(queued(record.Name)) << record.Name << " is neither there nor waiting";
            continue;
        }
        ++live;
        EXPECT_FALSE(queued(record.Name)) << record.Name << " is there and waiting";
        EXPECT_EQ(m.CountNamed(client, record.Name), 1u) << record.Name;
        EXPECT_EQ(bot->View()->ViewId(), record.ViewID) << record.Name;
        EXPECT_EQ(bot->AITeam, record.Team) << record.Name;
    }
    std::size_t objects = 0;
    for (game::vx_AIShooterAgent* bot : m.Agents(client)) {
        objects += bot->death ? 0 : 1;
    }
    EXPECT_EQ(objects, live) << "no other bot objects";
}

TEST(BotHandOver, TheNextMasterRecreatesEveryBotOnceWithItsCountersAndTheWaitingOnesAtOnce) {
    BotMatch m;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo"}, BotMatch::Room())) << m.H().Trace();
    m.Pacify();
    const auto& records = m.Bots(0)->BotsStatistics;
    ASSERT_EQ(records.size(), 7u) << "ten places, three players";
    std::vector<std::string> delta, recon;
    for (const BotRoster::BotsStats& r : records) {
        (r.Team == Team::Delta ? delta : recon).push_back(r.Name);
    }
    Kill(m, delta[0], recon[0]);
    m.H().RunFor(1);
    Kill(m, recon[1], delta[1]);  // waiting to come back when the master leaves
    m.H().RunFor(0.5);
    const std::vector<BotRoster::BotsStats> before = m.Bots(0)->BotsStatistics;
    std::map<std::string, std::int32_t> oldViews;
    for (const BotRoster::BotsStats& r : before) {
        oldViews[r.Name] = r.ViewID;
    }

    m.Relay(0).LeaveRoom();
    m.H().RunFor(1);
    ASSERT_EQ(m.Master(), 1u) << "Bob is the master now";
    EXPECT_FALSE(m.Bots(1)->AllBots.empty());
    for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
        SCOPED_TRACE("client " + std::to_string(i));
        const auto& now = m.Bots(i)->BotsStatistics;
        ASSERT_EQ(now.size(), before.size());
        for (std::size_t r = 0; r < now.size(); ++r) {
            EXPECT_EQ(now[r].Name, before[r].Name);
            EXPECT_EQ(now[r].Kills, before[r].Kills);
            EXPECT_EQ(now[r].Deaths, before[r].Deaths);
            EXPECT_EQ(now[r].Score, before[r].Score);
            EXPECT_NE(now[r].ViewID, oldViews[now[r].Name]) << "a new object, announced, " << now[r].Name;
        }
        ExpectEachBotOnce(m, i);
    }
    EXPECT_NE(m.Agent(1, delta[1]), nullptr) << "the waiting bot came back at once";

    // Its first own death goes through the new master's queue like any other.
    m.Pacify();
    Kill(m, delta[0], recon[2]);
    m.H().RunFor(5.5);
    ExpectEachBotOnce(m, 1);
    ExpectEachBotOnce(m, 2);
    EXPECT_TRUE(m.RecordsAgree());
    EXPECT_EQ(m.Errors(), "");
}

TEST(BotHandOver, AClientThatBecomesMasterBeforeItsOwnFillAddsNoBot) {
    BotMatch m;
    ASSERT_TRUE(m.Players({"Alice"}, BotMatch::Room())) << m.H().Trace();
    ASSERT_TRUE(m.Join(m.AddPlayer("Bob")));
    m.H().RunFor(0.3);  // Bob is on Recon, his own fill still to come
    const std::vector<BotRoster::BotsStats> before = m.Bots(0)->BotsStatistics;
    ASSERT_EQ(before.size(), 8u);
    m.Relay(0).LeaveRoom();
    m.H().RunFor(2);
    ASSERT_EQ(m.Master(), 1u);
    const auto& now = m.Bots(1)->BotsStatistics;
    ASSERT_EQ(now.size(), before.size()) << "Alice's place stays empty";
    for (std::size_t r = 0; r < now.size(); ++r) {
        EXPECT_EQ(now[r].Name, before[r].Name);
    }
    ExpectEachBotOnce(m, 1);
    EXPECT_EQ(m.Errors(), "");
}

TEST(BotHandOver, ACopyThatMissedItsNameAsksAndOnlyTheMasterAnswers) {
    BotMatch m;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo"}, BotMatch::Room())) << m.H().Trace();
    m.Pacify();
    const BotRoster::BotsStats record = m.Bots(0)->BotsStatistics.front();
    game::vx_AIShooterAgent* copy = m.Agent(2, record.Name);
    ASSERT_NE(copy, nullptr);
    // Cleo's copy as if its name never came and its record still had the old object's id.
    {
        engine::World::Scope scope(m.World(2));
        copy->SetAIName("AISoldier");
        copy->AITeam = Team::All;
        m.Bots(2)->GetStats(record.Name)->ViewID = 0;
    }

    // Asked of Bob alone, who is not the master: nobody answers.
    {
        engine::World::Scope scope(m.World(1));
        game::vx_AIShooterAgent* bobs = m.Agent(1, record.Name);
        ASSERT_NE(bobs, nullptr);
        engine::net::MessageInfo asking;
        asking.senderActor = m.Relay(2).LocalActor();
        asking.client = &m.Relay(1);
        bobs->RequestRPCdata(asking);
    }
    m.H().RunFor(0.5);
    EXPECT_EQ(copy->AIName(), "AISoldier");

    // Its next refresh asks everyone; the master answers, and the copy takes name, team and record again.
    {
        engine::World::Scope scope(m.World(2));
        copy->RefreshAI();
    }
    m.H().RunFor(0.5);
    EXPECT_EQ(copy->AIName(), record.Name);
    EXPECT_EQ(copy->GetGameObject().Name(), record.Name);
    EXPECT_EQ(copy->AITeam, record.Team);
    EXPECT_EQ(m.Bots(2)->GetStats(record.Name)->ViewID, record.ViewID);
    EXPECT_EQ(m.Agent(2, record.Name), copy);
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
